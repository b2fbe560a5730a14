#include "ChartEngine/types/ThinSliceRun.h"

#include "ChartEngine/foundation/ClippedDrawing.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace Charts {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// A slice narrower than this many device pixels is gathered. Filled alone, a slice a pixel or
// two wide lets the background through the pixels it shares with its neighbours as a hair-thin
// one does, and thousands of them across a picture that shows a part of a large pie took Qt a
// second at scale 2.
constexpr double gatheredWidth = 4;

// A whole circle of slices may add up to a hair more or less than 360 degrees.
constexpr double wholeCircle = 360.0 - 1e-9;

// floor(value) held to [low, high]; a value that is not a number, to `low`.
int heldFloor(double value, int low, int high)
{
    return value >= high ? high : value > low ? int(std::floor(value)) : low;
}

// Per row of `area` (device pixels), the first and last pixel `outline` may touch, a pixel wider
// either way for the antialiasing; first after last where it touches none. An edge with an end
// that is not finite is left out, and a row where an edge's x is not a number is spanned whole.
std::vector<std::pair<int, int>> rowSpans(const QPolygonF& outline, const QRect& area)
{
    std::vector<std::pair<int, int>> spans(std::size_t(area.height()), {INT_MAX, INT_MIN});
    const auto finite = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF p = outline.at(i);
        const QPointF q = outline.at((i + 1) % outline.size());
        if (!finite(p) || !finite(q)) {
            continue;
        }
        const double top = std::min(p.y(), q.y());
        const double bottom = std::max(p.y(), q.y());
        const int from = heldFloor(top, area.top(), area.bottom() + 1);
        const int to = heldFloor(bottom, area.top() - 1, area.bottom());
        for (int row = from; row <= to; ++row) {
            // The edge's x where it enters and leaves the row.
            const auto xAt = [&](double y) {
                return q.y() == p.y() ? p.x() : p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y());
            };
            double a = xAt(std::max(top, double(row)));
            double b = xAt(std::min(bottom, double(row + 1)));
            if (std::isnan(a) || std::isnan(b)) {
                a = -HUGE_VAL;
                b = HUGE_VAL;
            }
            auto& span = spans[std::size_t(row - area.top())];
            span.first = std::min(span.first, heldFloor(std::min(a, b), area.left() - 1, area.right() + 1) - 1);
            span.second = std::max(span.second, heldFloor(std::max(a, b), area.left() - 1, area.right() + 1) + 1);
        }
    }
    for (auto& span : spans) {
        span = {std::max(span.first, area.left()), std::min(span.second, area.right())};
    }
    return spans;
}

// `area` cut to `rect`; a side of `rect` that is not a number leaves the area's.
QRectF narrowed(const QRectF& area, const QRectF& rect)
{
    return QRectF(QPointF(std::max(area.left(), rect.left()), std::max(area.top(), rect.top())),
                  QPointF(std::min(area.right(), rect.right()), std::min(area.bottom(), rect.bottom())));
}

// The image a raster painter paints (a widget's is its window's), or none.
const QPaintDevice* pictureOf(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* picture = engine && engine->type() == QPaintEngine::Raster ? engine->paintDevice() : nullptr;
    return picture && picture->devType() == QInternal::Image ? picture : nullptr;
}

QRgb premultipliedPixel(const std::array<double, 4>& ink)
{
    const double alpha = std::clamp(ink[3], 0.0, 1.0);
    const auto level = [&](double value) { return int(std::clamp(value, 0.0, alpha) * 255 + 0.5); };
    return qRgba(level(ink[0]), level(ink[1]), level(ink[2]), level(alpha));
}

}

ThinSliceRun::ThinSliceRun(const QPainter& painter, QPointF center, double radius, const QRectF& shown,
                           bool gathers)
    : m_center(center)
{
    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    const bool even = device.type() <= QTransform::TxScale && scale > 0 && device.m22() == scale;
    const QPointF deviceCenter = device.map(center);
    const bool finite = std::isfinite(deviceCenter.x()) && std::isfinite(deviceCenter.y())
        && std::isfinite(radius * scale);
    // The farthest corner of what can show, and the pixels its antialiasing reaches beyond it.
    double farthest = 0;
    for (const QPointF corner : {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()}) {
        farthest = std::max(farthest, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    }
    const double reach = shown.isEmpty() ? 0.0 : std::min(radius * scale, farthest * scale + 2);
    if (gathers && even && finite && pictureOf(painter) && reach > 0) {
        m_reach = reach;
        m_widthAngle = gatheredWidth * degreesPerRadian / reach;
    }
}

bool ThinSliceRun::takes(double sweep) const
{
    return sweep >= 0 && sweep < m_widthAngle;
}

void ThinSliceRun::add(double start, double sweep, const QColor& color)
{
    const double alpha = color.alphaF();
    m_slices.push_back({start, sweep, {color.redF() * alpha, color.greenF() * alpha, color.blueF() * alpha, alpha}});
}

double ThinSliceRun::start() const
{
    return m_slices.front().start;
}

double ThinSliceRun::end() const
{
    return m_slices.back().start + m_slices.back().sweep;
}

// The ink of the slices from the run's start up to any angle: a table of it every half device
// pixel along the arc at the run's reach, and between two entries as the slices run.
class ThinSliceRun::InkTable {
public:
    InkTable(const ThinSliceRun& run, double pixelsAlongArc)
        : m_span(std::min(run.end() - run.start(), 360.0))
        , m_whole(m_span >= wholeCircle)
        , m_entries(std::size_t(std::ceil(2 * pixelsAlongArc)) + 2)
        , m_step(m_span / double(m_entries.size() - 1))
    {
        Ink before{};
        std::size_t i = 0;
        const auto& slices = run.m_slices;
        for (std::size_t k = 0; k < m_entries.size(); ++k) {
            const double at = run.start() + double(k) * m_step;
            for (; i < slices.size() && slices[i].start + slices[i].sweep <= at; ++i) {
                for (std::size_t c = 0; c < 4; ++c) {
                    before[c] += slices[i].ink[c] * slices[i].sweep;
                }
            }
            m_entries[k] = before;
            if (i < slices.size() && at > slices[i].start) {
                for (std::size_t c = 0; c < 4; ++c) {
                    m_entries[k][c] += slices[i].ink[c] * (at - slices[i].start);
                }
            }
        }
    }

    // The ink per degree over the angles a pixel `distance` device pixels from the centre spans
    // about `angle` (degrees from the run's start): a window of one pixel, held to the run where
    // it does not go round the whole circle.
    Ink about(double angle, double distance) const
    {
        const double half = std::min(180.0, 0.5 * degreesPerRadian / std::max(distance, 1e-9));
        angle -= 360.0 * std::floor(angle / 360.0);
        if (!m_whole && angle > m_span) {
            angle = angle - m_span < 360.0 - angle ? m_span : 0.0;
        }
        const double from = m_whole ? angle - half : std::max(0.0, angle - half);
        const double to = m_whole ? angle + half : std::min(m_span, angle + half);
        const Ink upTo = inkUpTo(to);
        const Ink before = inkUpTo(from);
        Ink ink;
        for (std::size_t c = 0; c < 4; ++c) {
            ink[c] = (upTo[c] - before[c]) / (to - from);
        }
        return ink;
    }

private:
    // Beyond a whole circle's end the ink goes on round it again.
    Ink inkUpTo(double angle) const
    {
        const double turns = m_whole ? std::floor(angle / 360.0) : 0.0;
        const double position = std::clamp(angle - turns * 360.0, 0.0, m_span) / m_step;
        const auto i = std::min(m_entries.size() - 2, std::size_t(position));
        const double share = position - double(i);
        Ink ink;
        for (std::size_t c = 0; c < 4; ++c) {
            ink[c] = m_entries[i][c] + (m_entries[i + 1][c] - m_entries[i][c]) * share + turns * m_entries.back()[c];
        }
        return ink;
    }

    double m_span;
    bool m_whole;
    std::vector<Ink> m_entries;
    double m_step;
};

void ThinSliceRun::paint(QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const
{
    const QRect area = textureArea(painter, wedge, bounds);
    if (isEmpty() || area.isEmpty()) {
        return;
    }
    const QTransform device = painter.deviceTransform();
    const double span = std::min(end() - start(), 360.0);
    const InkTable table(*this, m_reach * span / degreesPerRadian);
    QBrush brush(texture(table, device.map(m_center), area, rowSpans(wedge.toFillPolygon(device), area)));
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top()) * device.inverted());
    fillClippedPath(painter, wedge, brush, bounds);
}

std::optional<QRectF> ThinSliceRun::shownArea(const QPainter& painter)
{
    std::optional<QRectF> area;
    const auto narrow = [&](const QRectF& rect) { area = area ? narrowed(*area, rect) : rect; };
    if (const QPaintDevice* picture = pictureOf(painter)) {
        narrow(QRectF(0, 0, picture->width(), picture->height()));
    }
    const QRegion systemClip = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    if (!systemClip.isEmpty()) {
        narrow(QRectF(systemClip.boundingRect()));
    }
    if (painter.hasClipping()) {
        narrow(painter.deviceTransform().mapRect(painter.clipBoundingRect()));
    }
    return area;
}

QRect ThinSliceRun::textureArea(const QPainter& painter, const QPainterPath& wedge, const QRectF& bounds)
{
    std::optional<QRectF> area = shownArea(painter);
    if (!pictureOf(painter) || !area) {
        return {};
    }
    // Narrowed in doubles from the picture's finite sides, so that a side far beyond an int's
    // range is cut before it is rounded.
    const QTransform device = painter.deviceTransform();
    const QRectF shown = narrowed(narrowed(*area, device.mapRect(wedge.boundingRect()).adjusted(-1, -1, 1, 1)),
                                  device.mapRect(bounds.adjusted(-1, -1, 1, 1)));
    return shown.width() > 0 && shown.height() > 0 ? shown.toAlignedRect() : QRect();
}

// Each pixel of `area` (device pixels) within its row's span in the ink of the angles it spans.
QImage ThinSliceRun::texture(const InkTable& table, QPointF center, const QRect& area,
                             const std::vector<std::pair<int, int>>& spans) const
{
    QImage texture(area.size(), QImage::Format_ARGB32_Premultiplied);
    texture.fill(Qt::transparent);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y - area.top()));
        const auto [first, last] = spans[std::size_t(y - area.top())];
        for (int x = first; x <= last; ++x) {
            const double dx = x + 0.5 - center.x();
            const double dy = y + 0.5 - center.y();
            // In single precision, twice as quick as in double and still within a thousandth of a
            // pixel at the rim of a pie 10,000 pixels wide.
            const double angle = double(std::atan2(float(dy), float(dx))) * degreesPerRadian - start();
            line[x - area.left()] = premultipliedPixel(table.about(angle, std::sqrt(dx * dx + dy * dy)));
        }
    }
    return texture;
}

}
