#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QImage;
class QPainter;
class QPainterPath;
class QRect;

namespace Charts {

// Neighbouring pie slices, each narrower than a few device pixels as far out as they can show,
// gathered to be painted at once: the wedge they cover is filled with each device pixel in the
// colour of the slices over the angle it spans, mixed by their shares of it (as a pixel at the
// rim shows a tenth of each of ten slices), by one fill through fillClippedPath. Filled one by
// one, the slices each cost Qt a run down all their rows: a pie of 100,000 slices took it half a
// minute at 4000 x 3000. The picture differs from theirs where Qt's antialiasing of each slice's
// two edges let the background show between neighbours (a hair-thin slice covers a pixel only in
// part, and so does the next one over it, and so it goes for slices a pixel or two wide), and by
// what one pixel's mix of many slices leaves to rounding.
//
// Only a raster image whose transform only scales both ways alike and moves is painted so (the
// pixels' angles are reckoned on the device), and only a circle whose centre and radius in device
// pixels are finite; elsewhere the run takes no slice. The texture covers only the pixels that can
// show: a pie 10,000 points across drawn in part into a picture of 1200 x 600 reckoned every pixel
// of the pie, 7 s and 390 MB.
class ThinSliceRun {
public:
    // The circle of the slices and the part of the view that can show, in the painter's
    // coordinates; `gathers` false takes no slice.
    ThinSliceRun(const QPainter& painter, QPointF center, double radius, const QRectF& shown, bool gathers);

    // Whether a slice of `sweep` degrees (as drawn) is narrower than four device pixels as far out
    // as it can show: at the rim, or nearer where the view shows only the part of the circle about
    // its centre.
    bool takes(double sweep) const;
    // Adds the slice from `start` over `sweep` degrees on screen, after the slices added before.
    void add(double start, double sweep, const QColor& color);
    std::size_t size() const { return m_slices.size(); }
    bool isEmpty() const { return m_slices.empty(); }
    void clear() { m_slices.clear(); }
    // Where the run starts and ends on screen, in degrees.
    double start() const;
    double end() const;

    // Fills `wedge`, the outline of what the run covers, as fillClippedPath does within `bounds`.
    void paint(QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const;

    // What of the painter's device can show, in device pixels: the part of its raster image (a
    // widget's window) within the system's clip (the widget's part of it) and the painter's clip;
    // none where nothing of these is known.
    static std::optional<QRectF> shownArea(const QPainter& painter);
    // The device pixels whose colours a run reckons to fill `wedge` within `bounds`: those of the
    // wedge, and a pixel about it for the antialiasing, within the bounds widened by a point that
    // can show on the raster image; empty where none can or the painter paints none.
    static QRect textureArea(const QPainter& painter, const QPainterPath& wedge, const QRectF& bounds);

private:
    // Colour components premultiplied by alpha (red, green, blue, alpha), summed over degrees.
    using Ink = std::array<double, 4>;
    struct Slice {
        double start;
        double sweep;
        Ink ink;
    };

    class InkTable;

    QImage texture(const InkTable& table, QPointF center, const QRect& area,
                   const std::vector<std::pair<int, int>>& spans) const;

    QPointF m_center;
    // How far from the centre a slice can show, in device pixels.
    double m_reach = 0;
    // The widest slice taken, in degrees (0 where the run takes no slice).
    double m_widthAngle = 0;
    std::vector<Slice> m_slices;
};

}
