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
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace Charts {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// A slice narrower than this many device pixels is gathered, where the circle's centre can show:
// a slice no longer than the radius and wider than this Qt fills about as quickly as the texture
// is reckoned, and an ordinary pie keeps the pixels Qt gives it. Filled alone, a slice a pixel or
// two wide lets the background through the pixels it shares with its neighbours as a hair-thin one
// does.
constexpr double gatheredWidth = 4;
// Where the centre cannot show, a part of a larger pie, the slices are long across the picture and
// the texture's rows are swept edge by edge (EdgeSweep) at a few nanoseconds a pixel, while Qt's
// fill of a slice a few pixels wide costs it a microsecond or two a row, the longer the dearer: a
// part of a pie of 20,000 slices one to five pixels wide took it a second at scale 3, and one of
// 2,000 slices up to 70 pixels wide a quarter of a second.
constexpr double gatheredWidthInPart = 256;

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

template <typename Number>
QRgb premultipliedPixel(const std::array<Number, 4>& ink)
{
    const Number alpha = std::clamp(ink[3], Number(0), Number(1));
    const auto level = [&](Number value) { return int(std::clamp(value, Number(0), alpha) * 255 + Number(0.5)); };
    return qRgba(level(ink[0]), level(ink[1]), level(ink[2]), level(alpha));
}

// The inverse of the affine `transform`, worked out whatever its determinant (Qt gives none where
// that lies within 1e-12 of 0): entries that are not finite where it has none.
QTransform inverseOf(const QTransform& transform)
{
    const QTransform& t = transform;
    const double determinant = t.m11() * t.m22() - t.m12() * t.m21();
    return QTransform(t.m22() / determinant, -t.m12() / determinant, -t.m21() / determinant, t.m11() / determinant,
                      (t.m21() * t.dy() - t.m22() * t.dx()) / determinant,
                      (t.m12() * t.dx() - t.m11() * t.dy()) / determinant);
}

bool isFinite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22())
        && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// How many times longer the affine `transform` makes a line in the direction it stretches most
// (its largest singular value), and in the direction it stretches least (its smallest).
std::pair<double, double> stretches(const QTransform& t)
{
    const double squares = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const double determinant = t.m11() * t.m22() - t.m12() * t.m21();
    const double most =
        std::sqrt((squares + std::sqrt(std::max(0.0, squares * squares - 4 * determinant * determinant))) / 2);
    return {most, std::fabs(determinant) / most};
}

// The arctangent of y / x in [-pi, pi], within 5e-8 of it (a thousandth of a pixel 20,000 pixels
// from the centre): a polynomial of eight terms over an eighth of a turn, several times quicker
// than std::atan2.
double quickAtan2(double y, double x)
{
    constexpr std::array terms = {0.9999994373430084,  -0.33330108646539847, 0.19948530482703122,
                                  -0.13915904615523053, 0.09656505780301777,  -0.05606642548096062,
                                  0.021948766667239883, -0.0040738817102035};
    const double across = std::fabs(x);
    const double up = std::fabs(y);
    const double larger = std::max(across, up);
    const double ratio = larger > 0 ? std::min(across, up) / larger : 0.0;
    const double square = ratio * ratio;
    double sum = terms.back();
    for (auto term = terms.rbegin() + 1; term != terms.rend(); ++term) {
        sum = sum * square + *term;
    }
    double angle = sum * ratio;
    angle = up > across ? std::numbers::pi / 2 - angle : angle;
    angle = x < 0 ? std::numbers::pi - angle : angle;
    return std::copysign(angle, y);
}

QPointF direction(double radians)
{
    return QPointF(std::cos(radians), std::sin(radians));
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

}

ThinSliceRun::ThinSliceRun(const QPainter& painter, QPointF center, double radius, const QRectF& shown,
                           bool gathers)
    : m_center(center)
    , m_toDevice(painter.deviceTransform())
    , m_toPainter(inverseOf(m_toDevice))
{
    const double stretch = stretches(m_toDevice).first;
    const bool finite = std::isfinite(center.x()) && std::isfinite(center.y()) && std::isfinite(radius * stretch)
        && isFinite(m_toPainter);
    // The farthest corner of what can show, and the pixels its antialiasing reaches beyond it.
    double farthest = 0;
    for (const QPointF corner : {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()}) {
        farthest = std::max(farthest, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    }
    const double reach = shown.isEmpty() ? 0.0 : std::min(radius * stretch, farthest * stretch + 2);
    if (gathers && m_toDevice.isAffine() && finite && pictureOf(painter) && reach > 0) {
        m_reach = reach;
        m_widthAngle = (shown.contains(center) ? gatheredWidth : gatheredWidthInPart) * degreesPerRadian / reach;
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
// pixel along the arc at the run's reach, and between two entries as the slices run. Angles are
// radians from the run's middle; the ink is summed over entries (an entry's width of a slice
// counts its ink once). A whole circle's table goes on a turn before and after it, so that a
// pixel's window of up to half a turn either way never leaves it.
class ThinSliceRun::InkTable {
public:
    InkTable(const ThinSliceRun& run, double pixelsAlongArc)
    {
        const double span = std::min(run.end() - run.start(), 360.0);
        const auto steps = std::size_t(std::ceil(2 * pixelsAlongArc)) + 1;
        const double step = span / double(steps);
        m_middle = (run.start() + span / 2) / degreesPerRadian;
        m_perRadian = degreesPerRadian / step;
        m_perEntry = step / degreesPerRadian;
        const std::vector<Ink> pass = inkUpToEachStep(run, steps, step);
        if (span >= wholeCircle) {
            m_origin = -1.5 * span / degreesPerRadian;
            m_entries.resize(3 * steps + 1);
            for (std::size_t k = 0; k < m_entries.size(); ++k) {
                for (std::size_t c = 0; c < 4; ++c) {
                    m_entries[k][c] = double(k / steps) * pass.back()[c] + pass[k % steps][c];
                }
            }
        } else {
            m_origin = -0.5 * span / degreesPerRadian;
            m_entries = pass;
        }
        m_last = double(m_entries.size() - 1);
    }

    // The run's middle, in radians.
    double middle() const { return m_middle; }

    // The ink per entry over the angles a pixel spans about `angle` (radians from the run's
    // middle), `tangent` device pixels along its tangent a radian: a window of one pixel, held to
    // the run where it does not go round the whole circle (a pixel beyond its ends takes the ink
    // at the nearer one).
    Ink about(double angle, double tangent) const
    {
        const double at = std::clamp((angle - m_origin) * m_perRadian, 0.0, m_last);
        const double window = 0.5 / tangent;
        const double half = std::min(std::numbers::pi, window) * m_perRadian;
        const double from = std::max(0.0, at - half);
        const double to = std::min(m_last, at + half);
        const Ink upTo = inkAt(to);
        const Ink before = inkAt(from);
        // A window of a pixel held to neither end spans `tangent` pixels' worth of entries.
        const double per =
            window < std::numbers::pi && to - from == 2 * half ? tangent * m_perEntry : 1.0 / (to - from);
        return {(upTo[0] - before[0]) * per, (upTo[1] - before[1]) * per, (upTo[2] - before[2]) * per,
                (upTo[3] - before[3]) * per};
    }

private:
    // The ink from the run's start up to each of `steps` + 1 angles `step` degrees apart.
    static std::vector<Ink> inkUpToEachStep(const ThinSliceRun& run, std::size_t steps, double step)
    {
        std::vector<Ink> entries(steps + 1);
        Ink before{};
        std::size_t i = 0;
        const auto& slices = run.m_slices;
        for (std::size_t k = 0; k <= steps; ++k) {
            const double at = run.start() + double(k) * step;
            for (; i < slices.size() && slices[i].start + slices[i].sweep <= at; ++i) {
                for (std::size_t c = 0; c < 4; ++c) {
                    before[c] += slices[i].ink[c] * slices[i].sweep / step;
                }
            }
            entries[k] = before;
            if (i < slices.size() && at > slices[i].start) {
                for (std::size_t c = 0; c < 4; ++c) {
                    entries[k][c] += slices[i].ink[c] * (at - slices[i].start) / step;
                }
            }
        }
        return entries;
    }

    // A position of 0 to m_last; an int, as a table holds entries every half pixel along a few
    // turns of a picture's pixels, is quicker to convert to than a size_t.
    Ink inkAt(double position) const
    {
        const int i = std::min(int(m_last) - 1, int(position));
        const double share = position - double(i);
        const Ink& low = m_entries[std::size_t(i)];
        const Ink& high = m_entries[std::size_t(i) + 1];
        return {low[0] + (high[0] - low[0]) * share, low[1] + (high[1] - low[1]) * share,
                low[2] + (high[2] - low[2]) * share, low[3] + (high[3] - low[3]) * share};
    }

    double m_middle = 0;
    // The angle of the first entry, from the run's middle, the entries a radian and the radians an
    // entry.
    double m_origin = 0;
    double m_perRadian = 0;
    double m_perEntry = 0;
    double m_last = 0;
    std::vector<Ink> m_entries;
};

// A row's pixels reckoned from the edges between the run's slices: near a row that keeps a few
// pixels from the centre, the edges cross it as straight lines, in order. A pixel takes the ink of
// the slice before the first edge that can reach its row, and each edge's step to the next
// slice's ink by the share of the pixel's window (a device pixel along the tangent, as InkTable's)
// past it: the same ink but for the edges' curvature within a pixel. The table reckons every pixel
// by an arctangent and two lookups; this an edge by its place on the row and the few pixels it
// crosses, and a pixel by a sum. A part of a pie shows up to three times as many of its pixels as
// the whole pie fitted to the picture, and its slices reckoned by the table cost more than that
// whole.
class ThinSliceRun::EdgeSweep {
public:
    EdgeSweep(const ThinSliceRun& run, double middle, const QRect& area)
        : m_toPie(run.m_toPainter * QTransform::fromTranslate(-run.m_center.x(), -run.m_center.y())
                  * QTransform().rotateRadians(-middle))
        , m_least(stretches(run.m_toDevice).second)
        , m_span(std::min(run.end() - run.start(), 360.0) / degreesPerRadian)
        , m_whole(m_span >= wholeCircle / degreesPerRadian)
        , m_ramps(std::size_t(area.width()))
        , m_steps(std::size_t(area.width()) + 1)
    {
        const QTransform& back = run.m_toPainter;
        const QTransform& device = run.m_toDevice;
        const QPointF center = device.map(run.m_center);
        const auto inkOf = [](const Slice& slice) {
            return Ink{float(slice.ink[0]), float(slice.ink[1]), float(slice.ink[2]), float(slice.ink[3])};
        };
        const auto& slices = run.m_slices;
        // A whole circle's first edge steps from its last slice to its first.
        for (std::size_t i = m_whole ? 0 : 1; i < slices.size(); ++i) {
            const double angle = slices[i].start / degreesPerRadian;
            const QPointF e = direction(angle);
            // A device pixel's worth of tangent across the edge, and the painter's offset across
            // it for a device pixel either way.
            const double tangent = std::hypot(device.m21() * e.x() - device.m11() * e.y(),
                                              device.m22() * e.x() - device.m12() * e.y());
            const double perX = tangent * (e.x() * back.m12() - e.y() * back.m11());
            const double perY = tangent * (e.x() * back.m22() - e.y() * back.m21());
            const Ink before = inkOf(slices[i == 0 ? slices.size() - 1 : i - 1]);
            const Ink after = inkOf(slices[i]);
            m_edges.push_back({perX, perY, -(perX * center.x() + perY * center.y()),
                               {after[0] - before[0], after[1] - before[1], after[2] - before[2], after[3] - before[3]}});
            m_angles.push_back(angle - middle);
            m_inksBefore.push_back(before);
        }
        m_inkAfter = inkOf(slices.back());
        if (!m_whole) {
            m_inksBefore.push_back(m_inkAfter);
        }
    }

    // Paints the pixels of row `y` from `first` to `last` into `line` (whose first pixel is
    // `left`), or answers false where the row passes within a few pixels of the centre, or more
    // edges cross it than twice its pixels (hair-thin slices, which the table reckons quicker).
    bool paintRow(QRgb* line, int y, int first, int last, int left)
    {
        const QPointF from = m_toPie.map(QPointF(first + 0.5, y + 0.5));
        const QPointF to = m_toPie.map(QPointF(last + 0.5, y + 0.5));
        // How far the row's ends turn about the centre, and how far beyond them, in radians, an
        // edge can still reach one of its pixels: half a pixel at the row's nearest.
        const double start = std::atan2(from.y(), from.x());
        const double turn = std::atan2(from.x() * to.y() - from.y() * to.x(), dot(from, to));
        const double reach = 0.5 / (m_least * distanceFromCentre(from, to));
        const double low = std::min(start, start + turn) - reach;
        const double high = std::max(start, start + turn) + reach;
        // An edge must be crossed ahead of the centre, not behind it; a run short of a whole
        // circle is held to its nearer end about the middle of its gap.
        if (!(std::fabs(turn) + 2 * reach < 2.8) || (!m_whole && (low < -std::numbers::pi || high > std::numbers::pi))) {
            return false;
        }
        const std::size_t count = std::size_t(last - first + 1);
        std::fill_n(m_ramps.begin(), count, Ink{});
        std::fill_n(m_steps.begin(), count + 1, Ink{});
        Ink base;
        if (!addEdges(low, high, first, y, count, base)) {
            return false;
        }
        Ink running{};
        for (std::size_t t = 0; t < count; ++t) {
            Ink ink;
            for (std::size_t c = 0; c < 4; ++c) {
                running[c] += m_steps[t][c];
                ink[c] = base[c] + running[c] + m_ramps[t][c];
            }
            line[std::size_t(first - left) + t] = premultipliedPixel(ink);
        }
        return true;
    }

private:
    // Ink as the table's, in single precision: a row sums a few steps of it at a time.
    using Ink = std::array<float, 4>;

    // An edge: its signed distance from a device point, in device pixels along the tangent (past
    // it where positive), as a linear function of the point; and the step of ink across it.
    struct Edge {
        double perX;
        double perY;
        double at;
        Ink step;
    };

    // The painter's distance of the centre from the segment between `a` and `b` (about the centre).
    static double distanceFromCentre(QPointF a, QPointF b)
    {
        const QPointF ab = b - a;
        const double length = dot(ab, ab);
        const double share = length > 0 ? std::clamp(-dot(a, ab) / length, 0.0, 1.0) : 0.0;
        return std::hypot(a.x() + share * ab.x(), a.y() + share * ab.y());
    }

    // Sets `base` to the ink before the angle `low` and adds the edges from there to `high` (going
    // on round a whole circle), or answers false where they are more than twice the row's pixels.
    bool addEdges(double low, double high, int first, int y, std::size_t count, Ink& base)
    {
        const auto [from, fromTurn] = edgeAt(low);
        const auto [to, toTurn] = edgeAt(high);
        const std::size_t edges = m_angles.size();
        if (to + (toTurn - fromTurn) * edges - from > 2 * count) {
            return false;
        }
        base = from < m_inksBefore.size() ? m_inksBefore[from] : m_inkAfter;
        for (std::size_t k = from, turn = fromTurn; k != to || turn != toTurn; ++k) {
            if (k == edges) {
                k = 0;
                ++turn;
                if (k == to && turn == toTurn) {
                    break;
                }
            }
            addEdge(m_edges[k], first, y, count, base);
        }
        return true;
    }

    // The first edge at or after `angle`, and the turn it lies in counted from the turn before the
    // run's (a run short of a whole circle has but one).
    std::pair<std::size_t, std::size_t> edgeAt(double angle) const
    {
        const double turns = m_whole ? std::floor((angle + m_span / 2) / m_span) : 0.0;
        const auto at = std::lower_bound(m_angles.begin(), m_angles.end(), angle - turns * m_span);
        return {std::size_t(at - m_angles.begin()), std::size_t(turns + 1)};
    }

    // Adds the edge's share to the row of `count` pixels from `first`: its ramp's pixels one by one,
    // and its whole step from the first pixel wholly past it on (to `base` where that is the row's
    // first, and from the row's first where the pixels past it come first).
    void addEdge(const Edge& edge, int first, int y, std::size_t count, Ink& base)
    {
        const double along = edge.perX * (first + 0.5) + edge.perY * (y + 0.5) + edge.at;
        const auto add = [](Ink& to, const Ink& step, float share) {
            for (std::size_t c = 0; c < 4; ++c) {
                to[c] += step[c] * share;
            }
        };
        if (edge.perX == 0) {
            add(base, edge.step, float(std::clamp(along + 0.5, 0.0, 1.0)));
            return;
        }
        // The ramp's pixels lie strictly between the two where the edge is half a pixel away.
        const double a = (-0.5 - along) / edge.perX;
        const double b = (0.5 - along) / edge.perX;
        const double size = double(count);
        const auto rampFrom = std::size_t(std::clamp(std::floor(std::min(a, b)) + 1, 0.0, size));
        const auto rampTo = std::size_t(std::clamp(std::ceil(std::max(a, b)), 0.0, size));
        const bool rising = edge.perX > 0;
        if (!rising) {
            add(base, edge.step, 1);
        }
        for (std::size_t t = rampFrom; t < rampTo; ++t) {
            const double share = std::clamp(along + double(t) * edge.perX + 0.5, 0.0, 1.0);
            add(m_ramps[t], edge.step, float(rising ? share : share - 1));
        }
        add(m_steps[rampTo], edge.step, rising ? 1.0f : -1.0f);
    }

    QTransform m_toPie;
    // How many times longer the painter makes a line in the direction it stretches least.
    double m_least;
    // The run's span in radians, and whether it goes round the whole circle.
    double m_span;
    bool m_whole;
    std::vector<Edge> m_edges;
    // The edges' angles from the run's middle, rising, with the ink before each and after the
    // last.
    std::vector<double> m_angles;
    std::vector<Ink> m_inksBefore;
    Ink m_inkAfter{};
    std::vector<Ink> m_ramps;
    std::vector<Ink> m_steps;
};

void ThinSliceRun::paint(QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const
{
    const QRect area = textureArea(painter, wedge, bounds);
    if (isEmpty() || area.isEmpty()) {
        return;
    }
    const double span = std::min(end() - start(), 360.0);
    const InkTable table(*this, m_reach * span / degreesPerRadian);
    QBrush brush(texture(table, area, rowSpans(wedge.toFillPolygon(m_toDevice), area)));
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top()) * m_toPainter);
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
        // The bounds of the clip's outline in the painter's coordinates are wider on the device
        // where the painter is turned; those of the outline itself are not, but for the steps of
        // the region Qt makes of a clip set under another turn.
        const QTransform device = painter.deviceTransform();
        narrow(device.mapRect(painter.clipBoundingRect()));
        narrow(device.map(painter.clipPath()).boundingRect());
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

// Each pixel of `area` (device pixels) within its row's span in the ink of the angles it spans:
// by its row's edges (EdgeSweep) where they are few enough, else by the table, its centre taken
// back to the pie, about its centre and turned so that the run's middle lies along +x, and moved
// on by the same step from pixel to pixel along the row.
QImage ThinSliceRun::texture(const InkTable& table, const QRect& area,
                             const std::vector<std::pair<int, int>>& spans) const
{
    const QTransform toPie = m_toPainter * QTransform::fromTranslate(-m_center.x(), -m_center.y())
        * QTransform().rotateRadians(-table.middle());
    // A pixel's tangent on the device: the pie's turned tangent (-y, x) through the turn back
    // and the painter's transform.
    const QTransform tangent = QTransform().rotateRadians(table.middle()) * m_toDevice;
    QImage texture(area.size(), QImage::Format_ARGB32_Premultiplied);
    texture.fill(Qt::transparent);
    // Where the slices are hair-thin even at the reach, every row crosses more edges than it has
    // pixels.
    const double span = std::min(end() - start(), 360.0) / degreesPerRadian;
    std::optional<EdgeSweep> sweep;
    if (double(m_slices.size()) <= 2 * m_reach * span) {
        sweep.emplace(*this, table.middle(), area);
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y - area.top()));
        const auto [first, last] = spans[std::size_t(y - area.top())];
        if (first > last || (sweep && sweep->paintRow(line, y, first, last, area.left()))) {
            continue;
        }
        const QPointF from = toPie.map(QPointF(first + 0.5, y + 0.5));
        double px = from.x();
        double py = from.y();
        double tx = tangent.m21() * px - tangent.m11() * py;
        double ty = tangent.m22() * px - tangent.m12() * py;
        for (int x = first; x <= last; ++x) {
            line[x - area.left()] = premultipliedPixel(table.about(quickAtan2(py, px), std::sqrt(tx * tx + ty * ty)));
            px += toPie.m11();
            py += toPie.m12();
            tx += tangent.m21() * toPie.m11() - tangent.m11() * toPie.m12();
            ty += tangent.m22() * toPie.m11() - tangent.m12() * toPie.m12();
        }
    }
    return texture;
}

}
