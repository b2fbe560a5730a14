#include "ChartEngine/foundation/StampedMarks.h"

#include <QPaintEngine>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Charts {

namespace {

// A stamp reaches at most this many device pixels from its centre: a larger mark is drawn as it is.
constexpr double maxStampReach = 256.0;
// Marks are copied at device scales up to 16.
constexpr double maxScale = 16.0;
// The whole device pixels tried for the move of the layer of the copies, and the neighbouring
// doubles tried for a unit of one device pixel and for each move.
constexpr int placingSearch = 64;
constexpr int neighbourSearch = 2;
// A stamp costs a mark's drawing and a copy: a pass that has painted this many, one for every
// fourth mark or more, draws the rest of its marks as they are. A look of thin lines moved to
// 32nds of a pixel adds its 1024 phases to them: its first thousand marks stand in almost as many
// 32nds, and its stamps are kept for later passes.
constexpr qint64 manyStamps = 256;
// A look of thin lines is stamped in 32nds where its stamps are at most this many pixels across:
// its 1024 stamps then take at most 17 MB, 16 of them pixels (those of an x of 10 points at scale
// 1, 27 pixels across and inking 11 by 13, about 1 MB).
constexpr int widestThinLineStamp = 64;
// The pixels of a layer at most (64 MB): a batch reaching farther is drawn before the next copy.
constexpr qint64 maxLayerPixels = qint64(1) << 24;
// Copies stand within this many device pixels of the device's origin, far beyond any device, so
// that a copy's pixels, its stamp's and its layer's sizes added, stay well within the int range.
constexpr double maxDevicePlace = double(1 << 24);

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

bool isRaster(const QPainter& painter)
{
    const QPaintEngine* engine = painter.isActive() ? painter.paintEngine() : nullptr;
    return engine && engine->type() == QPaintEngine::Raster;
}

// A raster painter drawing over what lies beneath, moved and scaled alike across and down, its
// own transform a move, each finite.
bool isPlainRaster(const QPainter& painter, const QTransform& toDevice, const QTransform& beneath)
{
    const double scale = toDevice.m11();
    const auto finiteMove = [](const QTransform& transform) {
        return std::isfinite(transform.dx()) && std::isfinite(transform.dy());
    };
    return finiteMove(toDevice) && finiteMove(beneath) && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && painter.worldTransform().type() <= QTransform::TxTranslate && toDevice.type() <= QTransform::TxScale
        && scale > 0.0 && scale <= maxScale && toDevice.m22() == scale && beneath.m11() == scale
        && beneath.m22() == scale && clipsToRectangle(painter);
}

// `value` and the doubles next to it, up to `neighbourSearch` either way.
std::array<double, 2 * neighbourSearch + 1> withNeighbours(double value)
{
    std::array<double, 2 * neighbourSearch + 1> values{value};
    for (int step = 1; step <= neighbourSearch; ++step) {
        values[size_t(2 * step - 1)] = std::nextafter(values[size_t(std::max(0, 2 * step - 3))], -qInf());
        values[size_t(2 * step)] = std::nextafter(values[size_t(2 * step - 2)], qInf());
    }
    return values;
}

// A world transform of `unit` across and down moved by `x`, `y`: whether the painter's device
// transform under it is 1 across and down, and moves whole device pixels across, and down.
struct Placed {
    bool unit;
    bool wholeX;
    bool wholeY;
};

Placed placedUnder(QPainter& painter, double unit, double x, double y)
{
    painter.setWorldTransform(QTransform(unit, 0, 0, unit, x, y));
    const QTransform device = painter.deviceTransform();
    return {device.type() <= QTransform::TxTranslate, isWhole(device.dx()), isWhole(device.dy())};
}

// The world transform pixelWorld() searches for, on a painter whose transform is reset.
std::optional<QTransform> pixelWorldOfReset(QPainter& painter)
{
    const QTransform beneath = painter.deviceTransform();
    const double scale = beneath.m11();
    std::optional<double> unit;
    for (const double candidate : withNeighbours(1.0 / scale)) {
        if (!unit && placedUnder(painter, candidate, 0, 0).unit) {
            unit = candidate;
        }
    }
    std::optional<double> x;
    std::optional<double> y;
    for (int pixel = 0; unit && pixel < placingSearch && !(x && y); ++pixel) {
        const auto movesX = withNeighbours((-pixel - beneath.dx()) / scale);
        const auto movesY = withNeighbours((-pixel - beneath.dy()) / scale);
        for (size_t i = 0; i < movesX.size(); ++i) {
            const Placed placed = placedUnder(painter, *unit, movesX[i], movesY[i]);
            x = !x && placed.wholeX ? movesX[i] : x;
            y = !y && placed.wholeY ? movesY[i] : y;
        }
    }
    if (!x || !y) {
        return std::nullopt;
    }
    const Placed placed = placedUnder(painter, *unit, *x, *y);
    return placed.unit && placed.wholeX && placed.wholeY ? std::optional(QTransform(*unit, 0, 0, *unit, *x, *y))
                                                         : std::nullopt;
}

// The world transform under which the painter, its transform reset, draws a unit as one device
// pixel and moves a point by whole device pixels, where the search finds one: its unit is the
// inverse of the device scale, or a double next to it, and its move that of a device pixel near
// the device's origin.
std::optional<QTransform> pixelWorld(QPainter& painter)
{
    painter.save();
    painter.resetTransform();
    std::optional<QTransform> world = pixelWorldOfReset(painter);
    painter.restore();
    return world;
}

}

StampedMarks::StampedMarks(QPainter& painter, const QRectF& bounds, MarkStamps& stamps, bool enabled)
    : m_painter(painter)
    , m_bounds(bounds)
    , m_stamps(stamps)
    , m_toDevice(painter.deviceTransform())
{
    if (!enabled || !isRaster(painter)) {
        return;
    }
    painter.save();
    painter.resetTransform();
    const QTransform beneath = painter.deviceTransform();
    painter.restore();
    m_scale = m_toDevice.m11();
    m_pixelWorld = isPlainRaster(painter, m_toDevice, beneath) ? pixelWorld(painter) : std::nullopt;
    m_stamping = m_pixelWorld.has_value();
    m_placeable = {(-maxDevicePlace - m_toDevice.dx()) / m_scale, (-maxDevicePlace - m_toDevice.dy()) / m_scale,
                   (maxDevicePlace - m_toDevice.dx()) / m_scale, (maxDevicePlace - m_toDevice.dy()) / m_scale};
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    m_deviceSize = device ? QSize(device->width(), device->height()) : QSize();
    if (m_stamping) {
        m_stamps.useFor({m_scale, painter.renderHints(), painter.opacity()});
        m_stamps.batch().clear();
    }
}

StampedMarks::~StampedMarks()
{
    flush();
}

// Widens the extent to the square of `size` pixels from `left`, `top`, where the batch of copies
// made so far is drawn first if the widened extent would hold too many pixels; that square alone
// for the first copy.
void StampedMarks::growExtent(int left, int top, int size)
{
    const Extent square{left, top, left + size, top + size};
    if (m_stamps.batch().empty()) {
        m_extent = square;
        return;
    }
    const Extent widened{std::min(m_extent.left, left), std::min(m_extent.top, top),
                         std::max(m_extent.beyondRight, square.beyondRight),
                         std::max(m_extent.beyondBottom, square.beyondBottom)};
    if (qint64(widened.beyondRight - widened.left) * qint64(widened.beyondBottom - widened.top) > maxLayerPixels) {
        flush();
        m_extent = square;
        return;
    }
    m_extent = widened;
}

// The centres of marks of `look` whose reach lies within the bounds (and a point beyond for its
// pen), where the drawing a stamp copies goes to Qt as it is, and whose device places a copy may
// stand at; none where a stamp of it would not be of a size worth keeping. Where the look's
// `stamps` are of thin lines, in 32nds, only marks whose lines lie within the device's pixels (and
// two beyond their pen): Qt cuts a thin line at the device's edge, so that its ends there are no
// longer a whole number of 64ths from the mark's centre.
StampedMarks::Centres StampedMarks::centresThatFit(const MarkLook& look, const MarkStamps::LookStamps* stamps) const
{
    if (!(look.reach >= 0.0 && look.reach * m_scale <= maxStampReach)) {
        return {};
    }
    const double reach = look.reach + 1.0;
    const Centres inBounds{m_bounds.left() + reach, m_bounds.top() + reach, m_bounds.right() - reach,
                           m_bounds.bottom() - reach};
    const Centres fit = inBounds.within(m_placeable);
    if (!stamps || stamps->phasesPerPixel != MarkStamp::thinLinePhasesPerPixel) {
        return fit;
    }
    const double margin = reach * m_scale + 2.0;
    return fit.within({(margin - m_toDevice.dx()) / m_scale, (margin - m_toDevice.dy()) / m_scale,
                       (m_deviceSize.width() - margin - m_toDevice.dx()) / m_scale,
                       (m_deviceSize.height() - margin - m_toDevice.dy()) / m_scale});
}

// The run's look becomes the one copied last, its stamps `stamps`, and the run's centres those its
// stamps' grid fits.
void StampedMarks::useStamps(Run& run, MarkStamps::LookStamps& stamps)
{
    run.stamps = &stamps;
    run.centres = centresThatFit(run.look, &stamps);
    m_lastLook = run.look;
    m_lastStamps = &stamps;
    m_lastCentres = run.centres;
}

void StampedMarks::findStamps(Run& run)
{
    useStamps(run, m_stamps.stampsOf(run.look));
}

// The stamp of the run's look at the phase, painted where there is none yet. The first stamp of
// a look of thin lines, at eighths, moves its stamps to 32nds (and its mark is drawn as it is):
// a look whose stamps are too large for as many, or one of whose stamps at 32nds does not stand
// for the marks of its 32nd, is refused.
const MarkStamp* StampedMarks::stampAt(Run& run, const Phased& phased, QPointF center, const MarkStamp::Painting& paint)
{
    if (m_stamps.isFull()) {
        // The look keeps its grid.
        flush();
        const int phasesPerPixel = run.stamps->phasesPerPixel;
        m_stamps.clear();
        MarkStamps::LookStamps& stamps = m_stamps.stampsOf(run.look);
        m_stamps.useGrid(stamps, phasesPerPixel);
        useStamps(run, stamps);
    }
    if (m_painted >= manyStamps + m_thinLinePhases && 4 * m_painted > m_copied) {
        m_stamping = false;
        return nullptr;
    }
    ++m_painted;
    MarkStamp::Painted painted = MarkStamp::paint(m_painter, m_scale, run.look.reach, phased.phase, center, paint);
    MarkStamps::LookStamps& stamps = *run.stamps;
    if (painted.stamp) {
        return m_stamps.keep(stamps, static_cast<int>(phased.index), std::move(*painted.stamp));
    }
    if (painted.thinLines && stamps.phasesPerPixel == MarkStamp::phasesPerPixel
        && 2 * MarkStamp::centerPixelFor(run.look.reach, m_scale) + 1 <= widestThinLineStamp) {
        // A look of thin lines has no stamps at eighths.
        m_stamps.useGrid(stamps, MarkStamp::thinLinePhasesPerPixel);
        m_thinLinePhases += qint64(stamps.phases.size());
        useStamps(run, stamps);
    } else {
        stamps.refused = true;
    }
    return nullptr;
}

void StampedMarks::flush()
{
    auto& batch = m_stamps.batch();
    if (batch.empty()) {
        return;
    }
    const QRect area(QPoint(m_extent.left, m_extent.top), QPoint(m_extent.beyondRight - 1, m_extent.beyondBottom - 1));
    m_stamps.layer().reset(area);
    layBatch();
    drawLayer(area);
    batch.clear();
    m_oneColor.reset();
    m_manyColors = false;
    m_lastStamp = nullptr;
}

// Marks of one colour (within two levels) lie alike in any order: each pixel ends as opaque as
// all of them together make it.
void StampedMarks::noteStampColor(const MarkStamp& stamp)
{
    m_lastStamp = &stamp;
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
            && std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    if (!stamp.oneColor || (m_oneColor && !near(*m_oneColor, *stamp.oneColor))) {
        m_manyColors = true;
        m_oneColor.reset();
    } else if (!m_oneColor) {
        m_oneColor = stamp.oneColor;
    }
}

void StampedMarks::layBatch()
{
    const auto& batch = m_stamps.batch();
    MarkLayer& layer = m_stamps.layer();
    if (m_manyColors) {
        for (auto placed = batch.crbegin(); placed != batch.crend(); ++placed) {
            layer.layUnder(*placed->stamp, placed->topLeft);
        }
        return;
    }
    // Spread within runs of marks that lie near one another (most often), a run at a time.
    constexpr size_t spread = 64;
    constexpr size_t run = spread * spread * 16;
    for (size_t start = 0; start < batch.size(); start += run) {
        const size_t end = std::min(start + run, batch.size());
        for (size_t first = start; first < start + spread; ++first) {
            for (size_t i = first; i < end; i += spread) {
                layer.layUnder(*batch[i].stamp, batch[i].topLeft);
            }
        }
    }
}

// The layer is drawn a device pixel a pixel, moved by whole device pixels: Qt copies it as it is.
void StampedMarks::drawLayer(const QRect& area)
{
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setWorldTransform(*m_pixelWorld);
    const QTransform toDevice = m_painter.deviceTransform();
    m_painter.setOpacity(1.0);
    m_painter.drawImage(QPointF(area.left() - toDevice.dx(), area.top() - toDevice.dy()), m_stamps.layer().image());
    m_painter.restore();
}

}
