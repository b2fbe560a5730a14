#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QPointF>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Charts {

// One point mark painted once into an image, to be copied wherever a mark of its look stands
// in the same phase of a device pixel: Qt inks a shape moved by whole device pixels in the same
// pixels, moved by as many.
struct MarkStamp {
    // Paints a mark on `painter` centred at a point (in the painter's coordinates).
    using Painting = std::function<void(QPainter& painter, QPointF center)>;

    // The phases of a device pixel across and down for a mark Qt draws as outlines, which it
    // fills: eighths, the nearest to a mark's place, so that a copy stands at most half a phase
    // (a sixteenth of a device pixel) from its mark each way.
    static constexpr int phasesPerPixel = 8;
    // For a mark of lines Qt draws as thin lines (a device pixel wide or less): 32nds, the one a
    // mark's place lies in. Qt places a thin line's ends in 64ths of a device pixel, rounded down
    // (lineEndsPerPixel): a mark whose lines end a whole number of 64ths from its centre inks
    // alike wherever it stands within one. A stamp is painted in the first 64th of its 32nd
    // across and down, and stands for the marks of the other three within mostLineStepChange.
    // Lines whose ends lie off the 64ths (Qt rounds each end on its own) ink otherwise from one
    // part of a 64th to the next, an x of 3.3 pixels by up to 68 levels, and are not stamped: no
    // test at a stamp's corners could tell where.
    static constexpr int thinLinePhasesPerPixel = 32;
    static constexpr int lineEndsPerPixel = 64;
    // The most a mark of thin lines moved by a 64th of a device pixel across, down or both may
    // change a pixel's ink (its alpha, in levels) for its stamp to stand for it: Qt shares a
    // pixel's ink between the two pixels an antialiased thin line passes between by where it
    // passes, so that an oblique line moved a 64th across and down moves by up to two 64ths of a
    // pixel's ink there (8 levels), and its end by one (4).
    static constexpr int mostLineStepChange = 12;

    // Where a stamp stands in its centre pixel: `index` phases of 1 / `perPixel` of a device pixel
    // right of and below the pixel's top-left corner (perPixel is phasesPerPixel or
    // thinLinePhasesPerPixel); for 32nds, `hair` (device pixels, less than half a 64th) within the
    // edges of its first 64th, beyond the rounding of the doubles that place it.
    struct Phase {
        QPoint index;
        int perPixel = phasesPerPixel;
        double hair = 0.0;
    };

    // A mark painted as a stamp: none where the stamp would not stand for the marks of its phase;
    // and whether the mark's drawing ends with a pen Qt draws as a thin line.
    struct Painted;

    // The mark `paint` draws at `center`, painted as `like` would paint it there (its render hints,
    // opacity, pen and brush, and a device scale of `scale`), moved to stand at `phase` of the
    // stamp's `centerPixel`. `reach` is how far from its centre the mark inks, in points. None
    // where the mark inks the stamp's edge (it reaches farther than it was said to, and a copy
    // would cut it). At eighths, none where the drawing ends with a pen Qt draws as a thin line;
    // at 32nds, none where it does not, or where the mark inks otherwise anywhere in the 64th it
    // is painted in (short of the hair), or inks otherwise anywhere in each of the other three
    // 64ths of its 32nd, or inks there a pixel by more than mostLineStepChange otherwise.
    static Painted paint(const QPainter& like, double scale, double reach, const Phase& phase, QPointF center,
                         const Painting& paint);
    // The centre pixel of the stamps of a mark that reaches `reach` points at a device scale of
    // `scale`: a stamp is 2 centerPixel + 1 pixels across and down.
    static int centerPixelFor(double reach, double scale);

    // The pixels of `inked`, premultiplied ARGB: the stamp's pixel (x, y) is the image's pixel
    // (x - inked.left(), y - inked.top()).
    QImage image;
    // The first and last pixel each row of the stamp inks (first > last for a row that inks
    // none), in a square of 2 centerPixel + 1 pixels across and down.
    std::vector<std::pair<int, int>> rowSpans;
    // The pixels the rows' spans reach.
    QRect inked;
    // For a stamp whose inked pixels are at most a word across, one word per row of `inked`: a bit
    // for each pixel of the row that holds ink, counted from the left of `inked`.
    std::vector<quint64> inkBits;
    // The image's pixels (those of `inked`, a row after another) and the pixels from one row to
    // the next.
    const quint32* pixels = nullptr;
    qsizetype pixelsPerRow = 0;
    // The pixel, in both directions, at whose top-left corner the mark's centre stands before the
    // phase's offset.
    int centerPixel = 0;
    // The one colour (unpremultiplied, opaque) that every inked pixel is a share of, within a
    // level's rounding, where the mark is of one colour.
    std::optional<QRgb> oneColor;
};

struct MarkStamp::Painted {
    std::optional<MarkStamp> stamp;
    bool thinLines = false;
};

}
