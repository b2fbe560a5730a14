#include "ChartEngine/types/ThinSliceRun.h"

#include "ChartEngine/foundation/ClippedDrawing.h"
#include "ChartEngine/foundation/VectorUnit.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// the texture reckons a pixel in a few nanoseconds, while Qt's fill of a slice a few pixels wide
// costs it a microsecond or two a row, the longer the dearer: a part of a pie of 20,000 slices one
// to five pixels wide took it a second at scale 3, and one of 2,000 slices up to 70 pixels wide a
// quarter of a second.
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

// Ink premultiplied by alpha as a pixel: each level held to 0 and the alpha, the alpha to 0 and 1,
// a level that is not a number to 0. Without branches: a pixel's mix lies a rounding either side
// of its bounds at random.
inline QRgb premultipliedPixel(const std::array<float, 4>& ink)
{
    const float alpha = std::min(1.0f, std::max(0.0f, ink[3]));
    std::array<int, 4> levels{};
    for (std::size_t c = 0; c < 4; ++c) {
        levels[c] = int(std::min(alpha, std::max(0.0f, ink[c])) * 255.0f + 0.5f);
    }
    return qRgba(levels[0], levels[1], levels[2], levels[3]);
}

// Four numbers worked at once: ink premultiplied by alpha in a pixel's byte order, or one number
// of each of four pixels.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = int __attribute__((vector_size(16)));
// The lane of each of red, green, blue and alpha.
constexpr std::array<std::size_t, 4> pixelChannel =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? std::array<std::size_t, 4>{2, 1, 0, 3}
                                                  : std::array<std::size_t, 4>{1, 2, 3, 0};

// Four pixels of `inks` (levels of 255): each level held to 0 and the pixel's alpha, the alpha to
// 0 and 255, as premultipliedPixel holds them; `opaque` where every ink is, the levels held to 0
// and 255 alone.
template <bool opaque>
std::array<QRgb, 4> pixelsOf(const std::array<Lanes, 4>& inks)
{
    std::array<QRgb, 4> pixels;
#if defined(__SSE2__)
    const auto levels = [&](std::size_t i) {
        __m128 ink = inks[i];
        if constexpr (!opaque) {
            const __m128 alpha =
                _mm_min_ps(_mm_set1_ps(255.0f), _mm_max_ps(_mm_setzero_ps(), _mm_shuffle_ps(ink, ink, 0xff)));
            ink = _mm_min_ps(alpha, _mm_max_ps(_mm_setzero_ps(), ink));
        }
        return _mm_cvtps_epi32(ink);
    };
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(levels(0), levels(1)), _mm_packs_epi32(levels(2), levels(3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels.data()), bytes);
#else
    for (std::size_t i = 0; i < 4; ++i) {
        const Lanes share = inks[i] / 255.0f;
        pixels[i] = premultipliedPixel(
            {share[pixelChannel[0]], share[pixelChannel[1]], share[pixelChannel[2]], share[pixelChannel[3]]});
    }
#endif
    return pixels;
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

// The pixels of `pixels` (first and last) whose centres, `origin` + x `step` for pixel x, lie
// within `radius` of the centre (0, 0); first after last where none does.
std::pair<int, int> pixelsWithin(QPointF origin, QPointF step, double radius, std::pair<int, int> pixels)
{
    const double a = step.x() * step.x() + step.y() * step.y();
    const double b = origin.x() * step.x() + origin.y() * step.y();
    const double c = origin.x() * origin.x() + origin.y() * origin.y() - radius * radius;
    const double room = b * b - a * c;
    if (!(radius > 0 && room >= 0 && a > 0)) {
        return {pixels.first, pixels.first - 1};
    }
    const double root = std::sqrt(room);
    return {std::max(pixels.first, heldFloor(std::ceil((-b - root) / a), INT_MIN / 2, INT_MAX / 2)),
            std::min(pixels.second, heldFloor((-b + root) / a, INT_MIN / 2, INT_MAX / 2))};
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The distance of the centre (0, 0) from the segment between `a` and `b`.
double distanceFromCentre(QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = dot(ab, ab);
    const double share = length > 0 ? std::clamp(-dot(a, ab) / length, 0.0, 1.0) : 0.0;
    return std::hypot(a.x() + share * ab.x(), a.y() + share * ab.y());
}

// The share of a device pixel that a half-plane covers whose edge lies `reach` pixels beyond the
// pixel's centre (within it where positive), along a normal of components `a` and `b` (their
// sizes, a^2 + b^2 = 1): half and the reach across the pixel's width along the normal in the
// middle, the corner's triangle beyond.
double squareCoverage(double reach, double a, double b)
{
    if (a < b) {
        std::swap(a, b);
    }
    const double corner = (a + b) / 2;
    if (!(std::fabs(reach) < corner)) {
        return reach > 0 ? 1.0 : 0.0;
    }
    if (std::fabs(reach) <= (a - b) / 2) {
        return 0.5 + reach / a;
    }
    const double into = corner - std::fabs(reach);
    const double triangle = into * into / (2 * a * b);
    return reach > 0 ? 1 - triangle : triangle;
}

// `level` times `share` of 255, rounded.
inline std::uint32_t timesShare(std::uint32_t level, std::uint32_t share)
{
    const std::uint32_t product = level * share + 0x80;
    return (product + (product >> 8)) >> 8;
}

// The premultiplied `ink` over the premultiplied `under` as Qt's antialiased fills lay a source
// over a pixel, `coverage` of the pixel covered.
QRgb over(QRgb ink, QRgb under, double coverage)
{
    const auto share = std::uint32_t(std::lround(std::clamp(coverage, 0.0, 1.0) * 255));
    std::uint32_t pixel = 0;
    const std::uint32_t alpha = timesShare(ink >> 24, share);
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t laid = timesShare((ink >> shift) & 0xff, share);
        const std::uint32_t kept = timesShare((under >> shift) & 0xff, 255 - alpha);
        pixel |= std::min<std::uint32_t>(255, laid + kept) << shift;
    }
    return pixel;
}

}

ThinSliceRun::ThinSliceRun(const QPainter& painter, QPointF center, double radius, double hole, const QRectF& shown,
                           bool gathers)
    : m_center(center)
    , m_radius(radius)
    , m_hole(hole)
    , m_toDevice(painter.deviceTransform())
    , m_toPainter(inverseOf(m_toDevice))
{
    std::tie(m_most, m_least) = stretches(m_toDevice);
    const bool finite = std::isfinite(center.x()) && std::isfinite(center.y()) && std::isfinite(radius * m_most)
        && isFinite(m_toPainter);
    // The farthest corner of what can show, and the pixels its antialiasing reaches beyond it.
    double farthest = 0;
    for (const QPointF corner : {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()}) {
        farthest = std::max(farthest, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    }
    const double reach = shown.isEmpty() ? 0.0 : std::min(radius * m_most, farthest * m_most + 2);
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
// pixel's window of up to half a turn either way never leaves it. The entries are kept in single
// precision with the step to the next, so that a pixel's two lookups are a multiply and an add
// each: a table holds up to a few hundred thousand entries of ink up to 1, and their sums lose
// less than a level of 255 over a pixel's window.
//
// A pixel's ink is the table's over the angles its window spans, a device pixel along its tangent
// about its centre: two lookups, four pixels at a time.
class ThinSliceRun::InkTable {
public:
    InkTable(const ThinSliceRun& run, double pixelsAlongArc)
    {
        const double span = std::min(run.end() - run.start(), 360.0);
        const auto steps = std::size_t(std::ceil(2 * pixelsAlongArc)) + 1;
        const double step = span / double(steps);
        m_middle = (run.start() + span / 2) / degreesPerRadian;
        m_perRadian = degreesPerRadian / step;
        const std::vector<Ink> pass = inkUpToEachStep(run, steps, step);
        const bool whole = span >= wholeCircle;
        m_origin = (whole ? -1.5 : -0.5) * span / degreesPerRadian;
        const std::size_t count = whole ? 3 * steps + 1 : pass.size();
        // The sums are taken from the middle entry's, so that they keep more of their precision.
        const auto sum = [&](std::size_t k, std::size_t c) {
            return whole ? double(k / steps) * pass.back()[c] + pass[k % steps][c] - pass.back()[c] * 1.5
                         : pass[k][c] - pass[steps / 2][c];
        };
        m_entries.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            for (std::size_t c = 0; c < 4; ++c) {
                const double here = sum(k, c);
                m_entries[k].ink[pixelChannel[c]] = float(here);
                m_entries[k].step[pixelChannel[c]] = k + 1 < count ? float(sum(k + 1, c) - here) : 0.0f;
            }
        }
        m_last = float(count - 1);
        const auto& slices = run.m_slices;
        m_opaque = std::all_of(slices.begin(), slices.end(), [](const Slice& slice) { return slice.ink[3] >= 1; });
        findEvenStretches();
    }

    // The run's middle, in radians.
    double middle() const { return m_middle; }
    // Whether every slice of the run is opaque.
    bool isOpaque() const { return m_opaque; }

    // Paints `count` pixels of a row into `pixels`: the first's centre lies at `from` in the pie
    // (about its centre, turned so that the run's middle lies along +x) and each next one `step`
    // further; `tangent` takes a point of the pie to its tangent on the device, a radian's worth.
    // The angle and window of every `every`th pixel are reckoned, and those between them taken on
    // the cubic through the two angles and their turns a pixel (where they turn by less than a
    // quarter of a turn), the windows on a straight line.
    void paintRow(QRgb* pixels, int count, QPointF from, QPointF step, const QTransform& tangent, int every) const
    {
        if (m_opaque) {
            paintRowAs<true>(pixels, count, from, step, tangent, every);
        } else {
            paintRowAs<false>(pixels, count, from, step, tangent, every);
        }
    }

private:
    struct Entry {
        Lanes ink;
        Lanes step;
    };
    // Where a pixel lies in the table, how far the next one along its row moves on, and how many
    // entries its window spans either way.
    struct Place {
        double position;
        double moves;
        double half;
    };
    // The places of `count` pixels along a row: the first's position and a cubic in the pixels
    // from it (its moves at either end as the row's), and the first's window and how much each next
    // one widens.
    struct Line {
        float position;
        std::array<float, 3> cubic;
        float half;
        float widens;
        int count;
    };
    // Neighbouring entries of one ink (a slice wider than an entry, or neighbours of one colour):
    // a window within them is their pixel.
    struct Stretch {
        float first;
        float last;
        QRgb pixel;
    };

    // Marks the stretches of entries whose ink differs by less than a 10,000th of a level's worth.
    void findEvenStretches()
    {
        constexpr float alike = 1e-4f;
        const auto differs = [](const Lanes& a, const Lanes& b) {
            const Lanes gap = a - b;
            for (std::size_t c = 0; c < 4; ++c) {
                if (!(std::fabs(gap[c]) <= alike)) {
                    return true;
                }
            }
            return false;
        };
        m_stretchOf.assign(m_entries.size(), 0);
        for (std::size_t k = 0; k + 1 < m_entries.size();) {
            std::size_t end = k + 1;
            while (end + 1 < m_entries.size() && !differs(m_entries[end].step, m_entries[k].step)) {
                ++end;
            }
            const Lanes level = m_entries[k].step * 255.0f;
            const QRgb pixel = m_opaque ? pixelsOf<true>({level, level, level, level})[0]
                                        : pixelsOf<false>({level, level, level, level})[0];
            m_stretches.push_back({float(k), float(end), pixel});
            std::fill(m_stretchOf.begin() + std::ptrdiff_t(k), m_stretchOf.begin() + std::ptrdiff_t(end),
                      std::uint32_t(m_stretches.size() - 1));
            k = end;
        }
        if (m_stretches.empty()) {
            m_stretches.push_back({1.0f, 0.0f, 0});
        }
        m_stretchOf.back() = m_stretchOf.size() > 1 ? m_stretchOf[m_stretchOf.size() - 2] : 0;
        m_meanStretch = float(m_entries.size()) / float(m_stretches.size());
    }

    // The stretch about `position` (held to the table).
    const Stretch& stretchAbout(float position) const
    {
        const float at = position > 0 ? std::min(position, m_last) : 0.0f;
        return m_stretches[m_stretchOf[std::size_t(at)]];
    }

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

    template <bool opaque>
    void paintRowAs(QRgb* pixels, int count, QPointF from, QPointF step, const QTransform& tangent, int every) const
    {
        for (int k = 0; k < count; k += every) {
            const int n = std::min(every, count - k);
            const Place a = placeOf(from + step * k, step, tangent);
            const Place b = n > 1 ? placeOf(from + step * (k + n), step, tangent) : a;
            const double moves = b.position - a.position;
            if (std::fabs(moves) < std::numbers::pi / 2 * m_perRadian) {
                const double m = n;
                paintLine<opaque>(pixels + k, {float(a.position),
                                               {float(a.moves), float((3 * moves - (2 * a.moves + b.moves) * m) / (m * m)),
                                                float(((a.moves + b.moves) * m - 2 * moves) / (m * m * m))},
                                               float(a.half), float((b.half - a.half) / m), n});
                continue;
            }
            for (int t = 0; t < n; t += 4) {
                Lanes positions{};
                Lanes halves{};
                for (int l = 0; l < std::min(4, n - t); ++l) {
                    const Place here = placeOf(from + step * (k + t + l), step, tangent);
                    positions[l] = float(here.position);
                    halves[l] = float(here.half);
                }
                mixFour<opaque>(pixels + k + t, positions, halves, std::size_t(std::min(4, n - t)));
            }
        }
    }

    // Mixes the pixels of `line`, four at a time; four whose windows lie within the stretch of
    // one ink the pixels before ended in take its pixel, as a mix of it would (where the slices are
    // wider than a pixel, most of them).
    template <bool opaque>
    void paintLine(QRgb* pixels, const Line& line) const
    {
        const auto& [c1, c2, c3] = line.cubic;
        // Stretches shorter than what four windows span would seldom hold them, and each four that
        // they do not hold would look up the next in vain: a part of a pie of slices three pixels
        // wide took a sixth longer.
        if (m_meanStretch < 4 * std::fabs(c1) + 2 * line.half) {
            for (int t = 0; t < line.count; t += 4) {
                const Lanes at = float(t) + Lanes{0, 1, 2, 3};
                mixFour<opaque>(pixels + t, line.position + at * (c1 + at * (c2 + at * c3)),
                                line.half + line.widens * at, std::size_t(std::min(4, line.count - t)));
            }
            return;
        }
        const Stretch* even = &stretchAbout(line.position);
        for (int t = 0; t < line.count; t += 4) {
            const Lanes at = float(t) + Lanes{0, 1, 2, 3};
            const Lanes positions = line.position + at * (c1 + at * (c2 + at * c3));
            const Lanes halves = line.half + line.widens * at;
            const auto count = std::size_t(std::min(4, line.count - t));
            if (within(positions, halves, *even)) {
                putFour(pixels + t, {even->pixel, even->pixel, even->pixel, even->pixel}, count);
                continue;
            }
            mixFour<opaque>(pixels + t, positions, halves, count);
            even = &stretchAbout(positions[count - 1]);
        }
    }

    // Whether the windows of four pixels all lie within `stretch` (none does that is not a number).
    static bool within(Lanes positions, Lanes halves, const Stretch& stretch)
    {
        const Lanes half = halves > minimumHalf ? halves : Lanes{} + minimumHalf;
        const auto inside = (positions - half >= stretch.first) & (positions + half <= stretch.last);
        return inside[0] && inside[1] && inside[2] && inside[3];
    }

    // The place of the point `at` of the pie: its angle, how far it turns for a move by `step`,
    // and a device pixel along its tangent (held to a turn).
    Place placeOf(QPointF at, QPointF step, const QTransform& tangent) const
    {
        const double tx = tangent.m21() * at.x() - tangent.m11() * at.y();
        const double ty = tangent.m22() * at.x() - tangent.m12() * at.y();
        const double distance = dot(at, at);
        return {(quickAtan2(at.y(), at.x()) - m_origin) * m_perRadian,
                distance > 0 ? (at.x() * step.y() - at.y() * step.x()) / distance * m_perRadian : 0.0,
                std::min(std::numbers::pi, 0.5 / std::sqrt(tx * tx + ty * ty)) * m_perRadian};
    }

    // Paints the first `count` of four pixels, each the mix of the ink over the window of its half
    // entries either way about its position, held to the table (a pixel beyond a run's ends takes
    // the ink at the nearer one).
    template <bool opaque>
    [[gnu::always_inline]] void mixFour(QRgb* pixels, Lanes positions, Lanes halves, std::size_t count) const
    {
        const Lanes zero{};
        const Lanes last = zero + m_last;
        // Held to a bound, a number that is not one to the lower bound, so that no lookup leaves
        // the table.
        const auto atLeast = [](Lanes value, Lanes bound) { return value > bound ? value : bound; };
        const auto atMost = [](Lanes value, Lanes bound) { return value < bound ? value : bound; };
        const Lanes at = atMost(atLeast(positions, zero), last);
        const Lanes half = atLeast(halves, zero + minimumHalf);
        const Lanes low = atLeast(at - half, zero);
        const Lanes high = atMost(at + half, last);
        const IntLanes before = __builtin_convertvector(low, IntLanes);
        const IntLanes upTo = __builtin_convertvector(high, IntLanes);
        const Lanes into = low - __builtin_convertvector(before, Lanes);
        const Lanes upInto = high - __builtin_convertvector(upTo, Lanes);
        const Lanes per = 255.0f / (high - low);
        std::array<Lanes, 4> inks;
        for (std::size_t l = 0; l < 4; ++l) {
            const Entry& a = m_entries[std::size_t(before[l])];
            const Entry& b = m_entries[std::size_t(upTo[l])];
            inks[l] = (b.ink + b.step * upInto[l] - a.ink - a.step * into[l]) * per[l];
        }
        putFour(pixels, pixelsOf<opaque>(inks), count);
    }

    // Puts the first `count` of `four` pixels.
    [[gnu::always_inline]] static void putFour(QRgb* pixels, const std::array<QRgb, 4>& four, std::size_t count)
    {
        if (count == 4) {
            std::memcpy(pixels, four.data(), sizeof four);
        } else {
            // Copied one by one: a copy of a count not known here is a call.
            switch (count) {
            case 3:
                pixels[2] = four[2];
                [[fallthrough]];
            case 2:
                pixels[1] = four[1];
                [[fallthrough]];
            default:
                pixels[0] = four[0];
            }
        }
    }

    // A window's least half, in entries: an entry's sixty-fourth keeps it open at the table's ends.
    static constexpr float minimumHalf = 1.0f / 64;

    double m_middle = 0;
    // The angle of the first entry, from the run's middle, and the entries a radian.
    double m_origin = 0;
    double m_perRadian = 0;
    float m_last = 0;
    // Whether every slice of the run is opaque.
    bool m_opaque = true;
    std::vector<Entry> m_entries;
    std::vector<Stretch> m_stretches;
    // The stretch of each entry (the last entry's is the one before it).
    std::vector<std::uint32_t> m_stretchOf;
    // How many entries a stretch holds on average.
    float m_meanStretch = 0;
};

bool ThinSliceRun::paint(QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const
{
    const QRect area = textureArea(painter, wedge, bounds);
    if (isEmpty() || area.isEmpty()) {
        return false;
    }
    const double span = std::min(end() - start(), 360.0);
    const InkTable table(*this, m_reach * span / degreesPerRadian);
    if (QImage* picture = writableRing(painter, area, bounds)) {
        paintInto(*picture, table, area);
        return true;
    }
    QBrush brush(texture(table, area, rowSpans(wedge.toFillPolygon(m_toDevice), area)));
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top()) * m_toPainter);
    fillClippedPath(painter, wedge, brush, bounds);
    return false;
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

std::array<std::pair<int, int>, 2> ThinSliceRun::ringPieces(QPointF origin, QPointF step, std::pair<int, int> span) const
{
    if (span.first > span.second) {
        return {std::pair{0, -1}, std::pair{0, -1}};
    }
    // How far a pixel's antialiasing reaches in the pie: a pixel's half diagonal and a pixel.
    const double margin = 1.5 / m_least;
    const auto [left, right] = pixelsWithin(origin, step, m_radius + margin, span);
    const auto [holeLeft, holeRight] = pixelsWithin(origin, step, m_hole - margin, {left, right});
    if (holeLeft > holeRight) {
        return {std::pair{left, right}, std::pair{right + 1, right}};
    }
    return {std::pair{left, holeLeft - 1}, std::pair{holeRight + 1, right}};
}

qint64 ThinSliceRun::reckonedPixels(const QPainter& painter, const QPainterPath& wedge, const QRectF& bounds) const
{
    const QRect area = textureArea(painter, wedge, bounds);
    if (isEmpty() || area.isEmpty()) {
        return 0;
    }
    const QTransform toPie = m_toPainter * QTransform::fromTranslate(-m_center.x(), -m_center.y());
    const QPointF step(toPie.m11(), toPie.m12());
    const auto spans = rowSpans(wedge.toFillPolygon(m_toDevice), area);
    qint64 pixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (const auto& [from, to] : ringPieces(toPie.map(QPointF(0.5, y + 0.5)), step, spans[std::size_t(y - area.top())])) {
            pixels += std::max<qint64>(0, qint64(to) - from + 1);
        }
    }
    return pixels;
}

ThinSliceRun::Rows ThinSliceRun::rowsFor(const InkTable& table) const
{
    Rows rows;
    rows.toPie = m_toPainter * QTransform::fromTranslate(-m_center.x(), -m_center.y())
        * QTransform().rotateRadians(-table.middle());
    // A pixel's tangent on the device: the pie's turned tangent (-y, x) through the turn back
    // and the painter's transform.
    rows.tangent = QTransform().rotateRadians(table.middle()) * m_toDevice;
    rows.step = QPointF(rows.toPie.m11(), rows.toPie.m12());
    return rows;
}

// Every pixel's angle is reckoned where the row passes near the centre; far from it, those
// between two reckoned up to 256 pixels apart lie on the cubic through their angles and turns
// within a fiftieth of a pixel: a row d from the centre, moving s a pixel, turns by at most
// 24 (s / d)^4 radians a pixel to the fourth.
void ThinSliceRun::paintPiece(const InkTable& table, const Rows& rows, QRgb* pixels, QPointF origin, int from,
                              int to) const
{
    const QPointF at = origin + rows.step * from;
    const double nearest = distanceFromCentre(at, origin + rows.step * to);
    const double moves = dot(rows.step, rows.step);
    const int every = heldFloor(std::pow(0.32 * std::pow(nearest, 3) / (moves * moves * m_most), 0.25), 1, 256);
    table.paintRow(pixels, to - from + 1, at, rows.step, rows.tangent, every);
}

// Each pixel of `area` (device pixels) within its row's span and within a pixel of the ring the
// slices cover, in the ink of the angles it spans (InkTable), its centre taken back to the pie,
// about its centre and turned so that the run's middle lies along +x. A part of a pie within its
// hole reckons no pixel: the hole is filled over them.
QImage ThinSliceRun::texture(const InkTable& table, const QRect& area,
                             const std::vector<std::pair<int, int>>& spans) const
{
    const Rows rows = rowsFor(table);
    QImage texture(area.size(), QImage::Format_ARGB32_Premultiplied);
    texture.fill(Qt::transparent);
    // Left by the fill; each row reckons its spacing through the C library.
    clearUpperVectorState();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y - area.top()));
        const QPointF origin = rows.toPie.map(QPointF(0.5, y + 0.5));
        for (const auto& [from, to] : ringPieces(origin, rows.step, spans[std::size_t(y - area.top())])) {
            if (from <= to) {
                paintPiece(table, rows, line + (from - area.left()), origin, from, to);
            }
        }
    }
    return texture;
}

QImage* ThinSliceRun::writableRing(QPainter& painter, const QRect& area, const QRectF& bounds) const
{
    QPaintEngine* engine = painter.paintEngine();
    auto* picture = pictureOf(painter) ? static_cast<QImage*>(engine->paintDevice()) : nullptr;
    const QRegion systemClip = engine ? engine->systemClip() : QRegion();
    const bool plain = picture && picture->isDetached()
        && (picture->format() == QImage::Format_ARGB32_Premultiplied || picture->format() == QImage::Format_RGB32)
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1
        && painter.testRenderHint(QPainter::Antialiasing) && !painter.hasClipping() && systemClip.rectCount() <= 1;
    const bool ring = edgesApart(area) && m_radius * m_least >= minimumRingPixels
        && (m_hole == 0 || m_hole * m_least >= minimumRingPixels);
    // Cut to the bounds widened by a point, the ring's outline would have edges whose
    // antialiasing reaches into the area.
    const QRectF widened = bounds.adjusted(-1, -1, 1, 1);
    const QRectF device = QRectF(area).adjusted(-1, -1, 1, 1);
    const std::array corners = {device.topLeft(), device.topRight(), device.bottomLeft(), device.bottomRight()};
    const bool uncut = std::all_of(corners.begin(), corners.end(),
                                   [&](QPointF corner) { return widened.contains(m_toPainter.map(corner)); });
    return plain && ring && uncut ? picture : nullptr;
}

bool ThinSliceRun::edgesApart(const QRect& area) const
{
    const double span = end() - start();
    if (span >= wholeCircle) {
        return true;
    }
    // The edges' antialiasing reaches a pixel either side of them.
    const QRectF widened = QRectF(area).adjusted(-2, -2, 2, 2);
    const QPointF apex = m_toDevice.map(m_center);
    const QPointF nearest(std::clamp(apex.x(), widened.left(), widened.right()),
                          std::clamp(apex.y(), widened.top(), widened.bottom()));
    const double distance = std::sqrt(dot(apex - nearest, apex - nearest));
    return distance > 0 && distance * std::min(span, 180.0) / degreesPerRadian >= minimumRunPixels;
}

ThinSliceRun::Edges ThinSliceRun::edgesOf(const Rows& rows) const
{
    Edges edges;
    edges.span = std::min(end() - start(), 360.0);
    const double half = edges.span / 2 / degreesPerRadian;
    const std::array normals = {QPointF(std::sin(half), std::cos(half)), QPointF(std::sin(half), -std::cos(half))};
    for (std::size_t i = 0; i < 2; ++i) {
        const QPointF n = normals[i];
        const double gx = rows.toPie.m11() * n.x() + rows.toPie.m12() * n.y();
        const double gy = rows.toPie.m21() * n.x() + rows.toPie.m22() * n.y();
        const double grows = std::sqrt(gx * gx + gy * gy);
        edges.sides[i] = {n, grows, std::fabs(gx) / grows, std::fabs(gy) / grows};
    }
    return edges;
}

std::pair<int, int> ThinSliceRun::Edge::nearPixels(QPointF origin, QPointF step, std::pair<int, int> piece) const
{
    const double at = dot(origin, normal) / grows;
    const double along = dot(step, normal) / grows;
    if (along == 0) {
        return std::fabs(at) < 1 ? piece : std::pair{piece.first, piece.first - 1};
    }
    const double a = (-1 - at) / along;
    const double b = (1 - at) / along;
    return {std::max(piece.first, heldFloor(std::min(a, b), INT_MIN / 2, INT_MAX / 2)),
            std::min(piece.second, heldFloor(std::max(a, b), INT_MIN / 2, INT_MAX / 2) + 1)};
}

double ThinSliceRun::Edge::coverage(QPointF at) const
{
    return squareCoverage(dot(at, normal) / grows, a, b);
}

bool ThinSliceRun::Edges::within(QPointF at) const
{
    const bool first = dot(at, sides[0].normal) > 0;
    const bool second = dot(at, sides[1].normal) > 0;
    return span >= wholeCircle || (span <= 180 ? first && second : first || second);
}

// Where both edges pass through a pixel, the run is within it what two half-planes leave of it:
// both where it spans half a turn or less, either where more. Edges that face apart (a run
// narrower than a quarter turn, or a gap narrower than one) cut a strip between them, edges that
// face alike (about half a turn) lie nearly along one line; where they cross within the pixel,
// which the run's centre lying beyond the area keeps out, neither is exact.
double ThinSliceRun::Edges::coverage(QPointF at) const
{
    if (span >= wholeCircle) {
        return 1;
    }
    const double first = sides[0].coverage(at);
    const double second = sides[1].coverage(at);
    const double share = span <= 90 ? first + second - 1
        : span <= 180               ? std::min(first, second)
        : span <= 270               ? std::max(first, second)
                                    : first + second;
    return std::clamp(share, 0.0, 1.0);
}

// Each row's ring pieces are cut where the ring's whole pixels begin and end and about the run's
// edges: between two cuts the pixels lie all on the ring's or an edge's antialiasing, or all
// wholly within the run, or all wholly beyond it. The run's own angles bound it, not its outline:
// Qt ends an arc up to a few hundredths of a degree off its angle, pixels off on a ring
// thousands of pixels across.
void ThinSliceRun::paintInto(QImage& picture, const InkTable& table, const QRect& area) const
{
    const Rows rows = rowsFor(table);
    const Edges edges = edgesOf(rows);
    std::vector<QRgb> mixes(std::size_t(area.width()));
    Row row{nullptr, mixes.data(), area.left(), {}, {}, {}, picture.format() == QImage::Format_RGB32 ? 0xff000000u : 0u};
    // A device pixel's half diagonal in the pie, and a little more: a pixel whose centre lies that
    // far within the ring lies on it whole.
    const double inside = 0.75 / m_least;
    clearUpperVectorState();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        row.line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        row.origin = rows.toPie.map(QPointF(0.5, y + 0.5));
        for (const auto& piece : ringPieces(row.origin, rows.step, {area.left(), area.right()})) {
            if (piece.first > piece.second) {
                continue;
            }
            row.whole = wholePixels(row.origin, rows.step, piece, inside);
            const std::array<int, 8> cuts = cutsOf(row, piece, rows, edges);
            for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
                if (cuts[k] < cuts[k + 1]) {
                    paintAlike(table, rows, edges, row, {cuts[k], cuts[k + 1] - 1});
                }
            }
        }
    }
}

std::array<int, 8> ThinSliceRun::cutsOf(Row& row, std::pair<int, int> piece, const Rows& rows, const Edges& edges)
{
    std::array<int, 8> cuts{piece.first, row.whole.first, row.whole.second + 1, piece.second + 1};
    for (std::size_t i = 0; i < 2; ++i) {
        row.near[i] = edges.span < wholeCircle ? edges.sides[i].nearPixels(row.origin, rows.step, piece)
                                               : std::pair{0, -1};
        cuts[4 + 2 * i] = row.near[i].first;
        cuts[5 + 2 * i] = row.near[i].second + 1;
    }
    for (int& cut : cuts) {
        cut = std::clamp(cut, piece.first, piece.second + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

void ThinSliceRun::paintAlike(const InkTable& table, const Rows& rows, const Edges& edges, const Row& row,
                              std::pair<int, int> pixels) const
{
    const int first = pixels.first;
    const int last = pixels.second;
    const auto holds = [&](std::pair<int, int> range) { return range.first <= first && first <= range.second; };
    const bool edge = !holds(row.whole) || holds(row.near[0]) || holds(row.near[1]);
    if (!edge && !edges.within(row.origin + rows.step * first)) {
        return;
    }
    if (!edge && table.isOpaque()) {
        paintPiece(table, rows, row.line + first, row.origin, first, last);
        return;
    }
    QRgb* const mixed = row.mixed + (first - row.left);
    paintPiece(table, rows, mixed, row.origin, first, last);
    for (int x = first; x <= last; ++x) {
        const QPointF at = row.origin + rows.step * x;
        const double share = edge ? ringCoverage(at, rows.toPie) * edges.coverage(at) : 1.0;
        row.line[x] = over(mixed[x - first], row.line[x], share) | row.opaque;
    }
}

std::pair<int, int> ThinSliceRun::wholePixels(QPointF origin, QPointF step, std::pair<int, int> piece,
                                              double inside) const
{
    auto [first, last] = pixelsWithin(origin, step, m_radius - inside, piece);
    if (m_hole > 0) {
        const auto [holeFirst, holeLast] = pixelsWithin(origin, step, m_hole + inside, {first, last});
        if (holeFirst > holeLast) {
            return {first, last};
        }
        // The piece lies on one side of the hole: what of it lies beyond the hole's edge.
        return holeFirst <= first ? std::pair{holeLast + 1, last} : holeLast >= last ? std::pair{first, holeFirst - 1}
                                                                                   : std::pair{first, first - 1};
    }
    return {first, last};
}

double ThinSliceRun::ringCoverage(QPointF at, const QTransform& toPie) const
{
    const double distance = std::sqrt(dot(at, at));
    const auto disc = [&](double radius) {
        if (!(distance > 0)) {
            return radius > 0 ? 1.0 : 0.0;
        }
        // The pie's distance from its centre grows along the device by this much a pixel.
        const double ux = at.x() / distance;
        const double uy = at.y() / distance;
        const double gx = toPie.m11() * ux + toPie.m12() * uy;
        const double gy = toPie.m21() * ux + toPie.m22() * uy;
        const double grows = std::sqrt(gx * gx + gy * gy);
        return squareCoverage((radius - distance) / grows, std::fabs(gx) / grows, std::fabs(gy) / grows);
    };
    return std::clamp(disc(m_radius) - (m_hole > 0 ? disc(m_hole) : 0.0), 0.0, 1.0);
}

}
