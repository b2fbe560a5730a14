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
// at the same eighth of a device pixel (its phase): Qt inks a shape moved by whole device pixels
// in the same pixels, moved by as many.
struct MarkStamp {
    // Paints a mark on `painter` centred at a point (in the painter's coordinates).
    using Painting = std::function<void(QPainter& painter, QPointF center)>;

    // The phases of a device pixel, across and down: a copy stands at most half a phase (a
    // sixteenth of a device pixel) from its mark each way.
    static constexpr int phasesPerPixel = 8;

    // The mark `paint` draws at `center`, painted as `like` would paint it there (its render hints,
    // opacity, pen and brush, and a device scale of `scale`), moved to stand `phase` eighths of a
    // device pixel right of and below the top-left corner of the stamp's `centerPixel`. `reach`
    // is how far from its centre the mark inks, in points. None where the mark inks the stamp's
    // edge (it reaches farther than it was said to, and a copy would cut it), and where its
    // drawing ends with a pen that Qt draws as a thin line (a device pixel wide or less) and the
    // mark moved by half a phase inks a pixel by more than an outline so moved could (39 levels):
    // Qt ends and joins thin lines on the pixels it rounds them to, and a copy of the stamp would
    // not stand for the marks of its phase.
    static std::optional<MarkStamp> paint(const QPainter& like, double scale, double reach, QPoint phase,
                                          QPointF center, const Painting& paint);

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

}
