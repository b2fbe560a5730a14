#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QTransform>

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
// rim shows a tenth of each of ten slices), by one fill through fillClippedPath, or mixed
// straight into the rows of the painter's picture where nothing else stands between (see
// writableRing), the edges antialiased by the share of each pixel they cover. Filled one by
// one, the slices each cost Qt a run down all their rows, the longer and thinner the dearer: a pie
// of 100,000 slices took it half a minute at 4000 x 3000, and a part of a pie of 20,000 slices a
// few pixels wide a second. The picture differs from theirs where Qt's antialiasing of each
// slice's two edges let the background show between neighbours (a slice a few pixels wide or less
// covers the pixels of its edges only in part, and so does the next one over it), and by what one
// pixel's mix of many slices leaves to rounding.
//
// Each device pixel's centre is taken back through the painter's transform to the pie's angle and
// radius, so that a raster image under any invertible affine transform (turned, sheared, mirrored
// or stretched unevenly) is painted so, and only a circle whose centre and radius are finite;
// elsewhere the run takes no slice. A pixel's colour is the mix of the slices over a device pixel
// along its tangent, two lookups in a table of the ink by angle, four pixels at a time; its angle
// is reckoned every few pixels along a row and taken on a cubic between, up to 256 pixels apart
// far from the centre: a few nanoseconds a pixel, where an arctangent a pixel took some forty.
// The texture covers only the pixels that can show: a pie 10,000 points across drawn in part into
// a picture of 1200 x 600 reckoned every pixel of the pie, 7 s and 390 MB; and none within the
// hole, over which the hole is filled: a part of a pie within its hole reckoned the whole
// picture's.
class ThinSliceRun {
public:
    // The circle of the slices, from `hole` (0 for none) out to `radius`, and the part of the view
    // that can show, in the painter's coordinates; `gathers` false takes no slice.
    ThinSliceRun(const QPainter& painter, QPointF center, double radius, double hole, const QRectF& shown,
                 bool gathers);

    // Whether a slice of `sweep` degrees (as drawn) is narrower than four device pixels as far out
    // as it can show (256 where the centre cannot show), along whichever direction the
    // painter stretches most: at the rim, or nearer where the view shows only the part of the
    // circle about its centre.
    bool takes(double sweep) const;
    // Adds the slice from `start` over `sweep` degrees on screen, after the slices added before.
    void add(double start, double sweep, const QColor& color);
    std::size_t size() const { return m_slices.size(); }
    bool isEmpty() const { return m_slices.empty(); }
    void clear() { m_slices.clear(); }
    // Where the run starts and ends on screen, in degrees.
    double start() const;
    double end() const;

    // Fills `wedge`, the outline of what the run covers, as fillClippedPath does within `bounds`:
    // true where it laid the pixels into the painter's picture itself, false where Qt filled the
    // outline with a texture of them (or nothing could show).
    bool paint(QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const;
    // How many device pixels paint reckons the colours of: those of textureArea within their
    // row's span of the wedge and within a pixel of the ring the slices cover, none within the
    // hole (which is filled over them).
    qint64 reckonedPixels(const QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const;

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
    // How the rows of device pixels are taken back to the pie, about its centre and turned so
    // that the run's middle lies along +x: a pixel's centre through `toPie`, the next one along a
    // row `step` further, its tangent on the device through `tangent`.
    struct Rows {
        QTransform toPie;
        QTransform tangent;
        QPointF step;
    };
    // A ring narrower than this many device pixels across its hole or its whole goes to Qt.
    static constexpr double minimumRingPixels = 8;
    static constexpr double minimumRunPixels = 16;

    Rows rowsFor(const InkTable& table) const;
    // Mixes the pixels `from` to `to` of the row whose pixel 0 has its centre at `origin` into
    // `pixels` (the one of `from` first).
    void paintPiece(const InkTable& table, const Rows& rows, QRgb* pixels, QPointF origin, int from, int to) const;
    QImage texture(const InkTable& table, const QRect& area, const std::vector<std::pair<int, int>>& spans) const;
    // The painter's raster image, where the run may be mixed into it straight, each pixel laid as
    // Qt's fill of the run's outline with the texture would lay it: in a format of premultiplied
    // or no alpha, the painter laying its source over at full opacity with antialiasing, clipped
    // by no more than the rectangle of its device's part, the run a whole ring or its centre
    // beyond `area` (edgesApart), and `area` and a pixel about it within `bounds` widened by a
    // point; else none. Filled by Qt, a part of a pie across a picture at 3 pixels a point cost a
    // tenth more, and 25 MB for its texture.
    QImage* writableRing(QPainter& painter, const QRect& area, const QRectF& bounds) const;
    // Whether the run is a whole circle, or its centre lies two pixels or more beyond `area` and
    // the run is at least minimumRunPixels wide where it can first reach the area: there its
    // edges are straight across every pixel, and few of its pixels lie on them. A pie with a hole
    // has its runs of thin slices about the hole, each a few pixels wide: laid straight, all
    // their pixels on an edge, a pie of 1,000 slices at 3 pixels a point took 170 ms.
    bool edgesApart(const QRect& area) const;
    // An edge of the run, from its centre out along its first or last angle: `normal` points into
    // the run in the turned pie, the distance along it grows by `grows` a device pixel across the
    // edge, whose normal on the device has components of sizes `a` and `b`.
    struct Edge {
        QPointF normal;
        double grows = 1;
        double a = 1;
        double b = 0;

        // The pixels of `piece` (first and last) within a device pixel of the edge.
        std::pair<int, int> nearPixels(QPointF origin, QPointF step, std::pair<int, int> piece) const;
        // The share of the pixel centred at `at` on the run's side of the edge.
        double coverage(QPointF at) const;
    };
    // The run's two edges, and its span in degrees (a whole circle's has no edge).
    struct Edges {
        std::array<Edge, 2> sides;
        double span = 360;

        bool within(QPointF at) const;
        double coverage(QPointF at) const;
    };
    // A row of the picture being painted: its pixels, the mixes of its pixels from `left` on,
    // where its pixel 0's centre lies in the turned pie, the pixels of the ring piece being painted that lie on the
    // ring whole and within a pixel of either edge, and what a pixel of a picture without alpha
    // carries.
    struct Row {
        QRgb* line;
        QRgb* mixed;
        int left;
        QPointF origin;
        std::pair<int, int> whole;
        std::array<std::pair<int, int>, 2> near{};
        QRgb opaque;
    };
    Edges edgesOf(const Rows& rows) const;
    // Where `piece` of `row` is cut (sorted, each within the piece or just past it): where the
    // ring's whole pixels begin and end and about each edge, whose pixels it notes in the row.
    static std::array<int, 8> cutsOf(Row& row, std::pair<int, int> piece, const Rows& rows, const Edges& edges);
    void paintInto(QImage& picture, const InkTable& table, const QRect& area) const;
    // Paints `pixels` (first and last) of `row`, all alike: on an edge of the ring or the run (by
    // the share of them it covers), wholly within the run, or wholly beyond it (left as they are).
    void paintAlike(const InkTable& table, const Rows& rows, const Edges& edges, const Row& row,
                      std::pair<int, int> pixels) const;
    // The pixels of `piece` (first and last) that lie on the ring whole: their centres at least
    // `inside` within it.
    std::pair<int, int> wholePixels(QPointF origin, QPointF step, std::pair<int, int> piece, double inside) const;
    // The share of the device pixel whose centre lies at `at` in the pie (about its centre) that
    // the ring covers, its rim and its hole's edge taken as straight across the pixel.
    double ringCoverage(QPointF at, const QTransform& toPie) const;
    // The pixels of a row's `span` (first and last) within a pixel of the ring, on either side of
    // the hole (first after last where there are none): pixel x's centre lies at `origin` + x
    // `step` in the pie, about its centre.
    std::array<std::pair<int, int>, 2> ringPieces(QPointF origin, QPointF step, std::pair<int, int> span) const;

    QPointF m_center;
    double m_radius;
    double m_hole;
    // From the painter's coordinates to device pixels, and back.
    QTransform m_toDevice;
    QTransform m_toPainter;
    // How many times longer the painter makes a line in the direction it stretches most, and in
    // the direction it stretches least.
    double m_most = 1;
    double m_least = 1;
    // How far from the centre a slice can show, in device pixels along the direction the painter
    // stretches most.
    double m_reach = 0;
    // The widest slice taken, in degrees (0 where the run takes no slice).
    double m_widthAngle = 0;
    std::vector<Slice> m_slices;
};

}
