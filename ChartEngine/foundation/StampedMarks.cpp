#include "ChartEngine/foundation/StampedMarks.h"

#include <QPaintEngine>
#include <QRegion>

#include <cmath>
#include <optional>

namespace Charts {

namespace {

// A stamp reaches at most this many device pixels from its centre: a larger mark is drawn as it is.
constexpr double maxStampReach = 256.0;
// The device scales a copy is placed on exactly are quarters up to this: a copy's top-left stands
// on a device pixel exactly within as many pixels of any.
constexpr double maxScale = 16.0;
constexpr int placementSearch = 64;

bool isWhole(double value)
{
    return std::isfinite(value) && value == std::floor(value);
}

// Whether a clip, if any, is one rectangle of device pixels: Qt clips a copy of many marks there
// as it clips each mark.
bool clipsToRectangle(const QPainter& painter)
{
    return !painter.hasClipping() || painter.clipRegion().rectCount() <= 1;
}

// A raster painter drawing over what lies beneath, moved and scaled alike across and down by a
// quarter scale, its own transform a move.
bool isPlainRaster(const QPainter& painter, const QTransform& toDevice, const QTransform& beneath)
{
    const QPaintEngine* engine = painter.paintEngine();
    const double scale = toDevice.m11();
    return engine && engine->type() == QPaintEngine::Raster
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && painter.worldTransform().type() <= QTransform::TxTranslate && toDevice.type() <= QTransform::TxScale
        && scale > 0.0 && scale <= maxScale && toDevice.m22() == scale && isWhole(scale * 4)
        && beneath.m11() == scale && beneath.m22() == scale && isWhole(beneath.dx()) && isWhole(beneath.dy())
        && clipsToRectangle(painter);
}

// Where the painter's coordinates put device coordinate `device` along an axis of `scale` and
// `offset`; none where that place does not map back to it exactly.
std::optional<double> exactPlace(int device, double scale, double offset)
{
    const double place = (device - offset) / scale;
    if (place * scale + offset != device) {
        return std::nullopt;
    }
    return place;
}

// The nearest device coordinate at or before `device` that a place maps to exactly, and that place.
std::optional<std::pair<int, double>> placedAtOrBefore(int device, double scale, double offset)
{
    for (int shift = 0; shift < placementSearch; ++shift) {
        if (const auto place = exactPlace(device - shift, scale, offset)) {
            return std::pair{device - shift, *place};
        }
    }
    return std::nullopt;
}

// `value` in quarters, split into whole pixels and the quarters beyond (0 to 3).
std::pair<int, int> inQuarters(double value)
{
    const auto quarters = static_cast<qint64>(std::llround(value * 4));
    const qint64 whole = quarters >= 0 ? quarters / 4 : -((3 - quarters) / 4);
    return {static_cast<int>(whole), static_cast<int>(quarters - whole * 4)};
}

}

StampedMarks::StampedMarks(QPainter& painter, const QRectF& bounds, MarkStamps& stamps, bool enabled)
    : m_painter(painter)
    , m_bounds(bounds)
    , m_stamps(stamps)
    , m_toDevice(painter.deviceTransform())
{
    if (!enabled || !painter.isActive()) {
        return;
    }
    painter.save();
    painter.resetTransform();
    m_beneath = painter.deviceTransform();
    painter.restore();
    m_scale = m_toDevice.m11();
    m_stamping = isPlainRaster(painter, m_toDevice, m_beneath);
    if (m_stamping) {
        m_stamps.useFor({m_scale, painter.renderHints(), painter.opacity()});
        m_stamps.batch().clear();
    }
}

StampedMarks::~StampedMarks()
{
    flush();
}

bool StampedMarks::copy(const MarkLook& look, QPointF center, const MarkStamp::Painting& paint)
{
    if (!m_stamping) {
        return false;
    }
    if (!fits(look, center)) {
        flush();
        return false;
    }
    const QPointF device = m_toDevice.map(center);
    const auto [x, quarterX] = inQuarters(device.x());
    const auto [y, quarterY] = inQuarters(device.y());
    const MarkStamp* stamp = stampAt(look, QPoint(quarterX, quarterY), center, paint);
    if (!stamp) {
        flush();
        return false;
    }
    const QPoint topLeft(x - stamp->centerPixel, y - stamp->centerPixel);
    m_stamps.batch().push_back({topLeft, stamp});
    m_extent |= QRect(topLeft, stamp->image.size());
    return true;
}

// The mark's reach lies within the bounds (and a point beyond for its pen), where the drawing it
// copies goes to Qt as it is; and a stamp of it is of a size worth keeping.
bool StampedMarks::fits(const MarkLook& look, QPointF center) const
{
    const double reach = look.reach + 1.0;
    return std::isfinite(look.reach) && look.reach >= 0.0 && look.reach * m_scale <= maxStampReach
        && m_bounds.contains(QRectF(center.x() - reach, center.y() - reach, 2 * reach, 2 * reach));
}

const MarkStamp* StampedMarks::stampAt(const MarkLook& look, QPoint quarter, QPointF center,
                                       const MarkStamp::Painting& paint)
{
    MarkStamps::LookStamps* stamps = &m_stamps.stampsOf(look);
    const int index = quarter.y() * 4 + quarter.x();
    if (stamps->refused || stamps->quarters[static_cast<size_t>(index)]) {
        return stamps->quarters[static_cast<size_t>(index)].get();
    }
    if (m_stamps.isFull()) {
        flush();
        m_stamps.clear();
        stamps = &m_stamps.stampsOf(look);
    }
    auto stamp = MarkStamp::paint(m_painter, m_scale, look.reach, quarter, center, paint);
    if (!stamp) {
        stamps->refused = true;
        return nullptr;
    }
    return m_stamps.keep(*stamps, index, std::move(*stamp));
}

void StampedMarks::flush()
{
    auto& batch = m_stamps.batch();
    if (batch.empty()) {
        return;
    }
    const auto left = placedAtOrBefore(m_extent.left(), m_scale, m_beneath.dx());
    const auto top = placedAtOrBefore(m_extent.top(), m_scale, m_beneath.dy());
    QRect area = m_extent;
    area.setTopLeft(QPoint(left ? left->first : area.left(), top ? top->first : area.top()));
    MarkLayer& layer = m_stamps.layer();
    layer.reset(area);
    for (auto placed = batch.crbegin(); placed != batch.crend(); ++placed) {
        layer.layUnder(*placed->stamp, placed->topLeft);
    }
    drawLayer(area);
    batch.clear();
    m_extent = QRect();
}

void StampedMarks::drawLayer(const QRect& area)
{
    QImage image = m_stamps.layer().image();
    image.setDevicePixelRatio(m_scale);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setOpacity(1.0);
    m_painter.drawImage(QPointF((area.left() - m_beneath.dx()) / m_scale, (area.top() - m_beneath.dy()) / m_scale),
                        image);
    m_painter.restore();
}

}
