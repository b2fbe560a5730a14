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
struct Painted {
    QImage image;
    bool thinLines = false;
};

Painted paintedAt(const QPainter& like, double scale, int size, QPointF at, QPointF center,
                  const MarkStamp::Painting& paint)
{
    Painted painted{QImage(size, size, QImage::Format_ARGB32_Premultiplied)};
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

// The most a mark's ink in a pixel (its alpha, in levels) may change when it is moved by half a
// phase (a sixteenth of a device pixel) across and down, for a copy to stand for it: what such a
// move changes of an outline's cover of a pixel, 1 - (15/16)^2 of it (31 levels), and a 64th of
// a pixel more for Qt's rounding of its corners (8 levels).
constexpr int mostHalfPhaseChange = 39;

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

// Whether the mark painted at `at` into `stamp` inks within mostHalfPhaseChange of what it inks
// moved by half a phase each way across and down: the farthest a copy of it stands from a mark.
// Qt ends a thin line, and joins two, on pixels it rounds them to: moved by part of a pixel, an
// oblique one may put a quarter of a pixel's ink in the next one (up to 46 levels for an x or a
// chevron at scale 1), a level one changes as an outline would (31 for a cross).
bool standsForHalfAPhaseAway(const QImage& stamp, const QPainter& like, double scale, QPointF at, QPointF center,
                             const MarkStamp::Painting& paint)
{
    constexpr double half = 0.5 / MarkStamp::phasesPerPixel;
    for (const QPointF move : {QPointF(-half, -half), QPointF(half, -half), QPointF(-half, half), QPointF(half, half)}) {
        const Painted moved = paintedAt(like, scale, stamp.width(), at + move, center, paint);
        if (largestAlphaChange(stamp, moved.image) > mostHalfPhaseChange) {
            return false;
        }
    }
    return true;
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

std::optional<MarkStamp> MarkStamp::paint(const QPainter& like, double scale, double reach, QPoint phase,
                                          QPointF center, const Painting& paint)
{
    MarkStamp stamp;
    stamp.centerPixel = static_cast<int>(std::ceil(reach * scale)) + stampMargin;
    const int size = 2 * stamp.centerPixel + 1;
    const QPointF at = QPointF(stamp.centerPixel, stamp.centerPixel) + QPointF(phase) / double(phasesPerPixel);
    Painted painted = paintedAt(like, scale, size, at, center, paint);
    // An outline moved by half a phase changes within mostHalfPhaseChange; a thin line is tried.
    if (painted.thinLines && !standsForHalfAPhaseAway(painted.image, like, scale, at, center, paint)) {
        return std::nullopt;
    }
    stamp.image = std::move(painted.image);
    stamp.rowSpans.reserve(size);
    for (int y = 0; y < size; ++y) {
        stamp.rowSpans.push_back(inkedSpan(stamp.image, y));
        if (stamp.rowSpans.back().first <= stamp.rowSpans.back().second) {
            stamp.inked |= QRect(QPoint(stamp.rowSpans.back().first, y), QPoint(stamp.rowSpans.back().second, y));
        }
    }
    if (inksEdge(stamp)) {
        return std::nullopt;
    }
    // A copy of no pixels where the mark inks none.
    stamp.image = stamp.inked.isEmpty() ? QImage() : stamp.image.copy(stamp.inked);
    stamp.oneColor = oneColorOf(stamp);
    stamp.pixels = reinterpret_cast<const quint32*>(stamp.image.constBits());
    stamp.pixelsPerRow = stamp.image.bytesPerLine() / static_cast<qsizetype>(sizeof(quint32));
    if (stamp.inked.width() <= wordBits) {
        stamp.inkBits = inkBitsOf(stamp);
    }
    return stamp;
}

}
