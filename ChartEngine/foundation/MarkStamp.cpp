#include "ChartEngine/foundation/MarkStamp.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace Charts {

namespace {

// A device pixel around the reach for antialiasing, and one for a pen of a point.
constexpr int stampMargin = 3;

std::pair<int, int> inkedSpan(const QImage& image, int y)
{
    const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
    int first = 0;
    int last = image.width() - 1;
    while (first <= last && row[first] == 0) {
        ++first;
    }
    while (last >= first && row[last] == 0) {
        --last;
    }
    return {first, last};
}

// The colour of the most opaque pixel, where every inked pixel is a share of it.
std::optional<QRgb> oneColorOf(const MarkStamp& stamp)
{
    QRgb most = 0;
    for (int y = 0; y < stamp.image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(y));
        for (int x = 0; x < stamp.image.width(); ++x) {
            most = qAlpha(row[x]) > qAlpha(most) ? row[x] : most;
        }
    }
    const int alpha = qAlpha(most);
    const auto isShare = [&](QRgb pixel) {
        const auto near = [&](int channel, int mostChannel) {
            return std::abs(channel * alpha - mostChannel * qAlpha(pixel)) <= alpha;
        };
        return near(qRed(pixel), qRed(most)) && near(qGreen(pixel), qGreen(most)) && near(qBlue(pixel), qBlue(most));
    };
    for (int y = 0; y < stamp.image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(y));
        if (!std::all_of(row, row + stamp.image.width(), isShare)) {
            return std::nullopt;
        }
    }
    return alpha == 0 ? std::nullopt : std::optional<QRgb>(qUnpremultiply(most) | 0xff000000U);
}

constexpr int wordBits = 64;

std::vector<quint64> inkBitsOf(const MarkStamp& stamp)
{
    std::vector<quint64> bits;
    for (int y = 0; y < stamp.image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(stamp.image.constScanLine(y));
        quint64 word = 0;
        for (int x = 0; x < stamp.image.width(); ++x) {
            word |= quint64(row[x] != 0U) << x;
        }
        bits.push_back(word);
    }
    return bits;
}

// Whether the painter's pen is one Qt draws as a thin line, pixel by pixel (a device pixel wide or
// less), rather than as an outline that it fills.
bool drawsThinLines(const QPainter& painter, double scale)
{
    const QPen& pen = painter.pen();
    return pen.style() != Qt::NoPen && pen.widthF() * (pen.isCosmetic() ? 1.0 : scale) <= 1.0;
}

// The mark `paint` draws at `center`, painted as `like` would paint it there at a device scale
// of `scale`, moved to stand at `at` in an image of `size` pixels across and down; and whether its
// drawing ends with a pen that Qt draws as a thin line.
struct Drawn {
    QImage image;
    bool thinLines = false;
};

Drawn paintedAt(const QPainter& like, double scale, int size, QPointF at, QPointF center,
                const MarkStamp::Painting& paint)
{
    Drawn painted{QImage(size, size, QImage::Format_ARGB32_Premultiplied)};
    painted.image.fill(Qt::transparent);
    QPainter painter(&painted.image);
    painter.setRenderHints(like.renderHints());
    painter.setOpacity(like.opacity());
    painter.setPen(like.pen());
    painter.setBrush(like.brush());
    painter.setTransform(QTransform(scale, 0, 0, scale, at.x() - scale * center.x(), at.y() - scale * center.y()));
    paint(painter, center);
    painted.thinLines = drawsThinLines(painter, scale);
    painter.end();
    return painted;
}

int largestAlphaChange(const QImage& one, const QImage& other)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            largest = std::max(largest, std::abs(qAlpha(a[x]) - qAlpha(b[x])));
        }
    }
    return largest;
}

// Whether the mark painted into `stamp` a hair into the 64th `first` (64ths of a device pixel
// right of and below `corner`) stands for the marks anywhere in the 32nd that 64th starts. Qt
// rounds each coordinate of a line's ends down to a 64th on its own: a mark that inks alike at the
// near and far corners of a 64th (short of the hair) inks alike within it, and so within each 64th
// whose column and row are those of such 64ths. The stamp inks alike at the far corner of its
// 64th; the mark at the near and far corners of the 64th diagonally after it; and the mark in each
// of the other three 64ths within mostLineStepChange of the stamp.
bool standsForIts32nd(const QImage& stamp, const QPainter& like, double scale, QPointF corner, QPoint first,
                      double hair, QPointF center, const MarkStamp::Painting& paint)
{
    constexpr double end = 1.0 / MarkStamp::lineEndsPerPixel;
    const auto drawnIn = [&](QPoint sixtyFourth, bool farCorner) {
        const double within = farCorner ? end - hair : hair;
        const QPointF at = corner + QPointF(sixtyFourth) * end + QPointF(within, within);
        return paintedAt(like, scale, stamp.width(), at, center, paint).image;
    };
    if (drawnIn(first, true) != stamp) {
        return false;
    }
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
        if (largestAlphaChange(stamp, drawnIn(first + step, false)) > MarkStamp::mostLineStepChange) {
            return false;
        }
    }
    const QImage diagonal = drawnIn(first + QPoint(1, 1), false);
    return largestAlphaChange(stamp, diagonal) <= MarkStamp::mostLineStepChange
        && drawnIn(first + QPoint(1, 1), true) == diagonal;
}

bool inksEdge(const MarkStamp& stamp)
{
    const int last = stamp.image.width() - 1;
    const auto inked = [](const std::pair<int, int>& span) { return span.first <= span.second; };
    if (inked(stamp.rowSpans.front()) || inked(stamp.rowSpans.back())) {
        return true;
    }
    for (const auto& span : stamp.rowSpans) {
        if (inked(span) && (span.first == 0 || span.second == last)) {
            return true;
        }
    }
    return false;
}

}

MarkStamp::Painted MarkStamp::paint(const QPainter& like, double scale, double reach, const Phase& phase,
                                    QPointF center, const Painting& paint)
{
    MarkStamp stamp;
    stamp.centerPixel = centerPixelFor(reach, scale);
    const int size = 2 * stamp.centerPixel + 1;
    const QPointF corner(stamp.centerPixel, stamp.centerPixel);
    const QPointF hair(phase.hair, phase.hair);
    const QPointF at = corner + QPointF(phase.index) / double(phase.perPixel) + hair;
    Drawn drawn = paintedAt(like, scale, size, at, center, paint);
    Painted painted{std::nullopt, drawn.thinLines};
    const bool atThinLinePhases = phase.perPixel == thinLinePhasesPerPixel;
    if (drawn.thinLines != atThinLinePhases
        || (atThinLinePhases
            && !standsForIts32nd(drawn.image, like, scale, corner, phase.index * 2, phase.hair, center, paint))) {
        return painted;
    }
    stamp.image = std::move(drawn.image);
    stamp.rowSpans.reserve(size);
    for (int y = 0; y < size; ++y) {
        stamp.rowSpans.push_back(inkedSpan(stamp.image, y));
        if (stamp.rowSpans.back().first <= stamp.rowSpans.back().second) {
            stamp.inked |= QRect(QPoint(stamp.rowSpans.back().first, y), QPoint(stamp.rowSpans.back().second, y));
        }
    }
    if (inksEdge(stamp)) {
        return painted;
    }
    // A copy of no pixels where the mark inks none.
    stamp.image = stamp.inked.isEmpty() ? QImage() : stamp.image.copy(stamp.inked);
    stamp.oneColor = oneColorOf(stamp);
    stamp.pixels = reinterpret_cast<const quint32*>(stamp.image.constBits());
    stamp.pixelsPerRow = stamp.image.bytesPerLine() / static_cast<qsizetype>(sizeof(quint32));
    if (stamp.inked.width() <= wordBits) {
        stamp.inkBits = inkBitsOf(stamp);
    }
    painted.stamp = std::move(stamp);
    return painted;
}

int MarkStamp::centerPixelFor(double reach, double scale)
{
    return static_cast<int>(std::ceil(reach * scale)) + stampMargin;
}

}
