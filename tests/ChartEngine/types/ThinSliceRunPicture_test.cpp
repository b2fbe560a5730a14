#include "ChartEngine/types/ThinSliceRun.h"

#include "PieTestChart.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

using namespace Charts;
using PieTesting::along;

namespace {

// How far a pixel of a ring laid into the picture by its run may lie from Qt's fill of its
// outline with the run's texture, where neither the rim nor the hole's edge passes through it:
// the angles of a row's pixels are taken on cubics from the first pixel of what is mixed at once,
// within a fiftieth of a pixel of each other's (5 levels where two slices far apart in colour
// meet), and the two round a share of the pixel apart. Where a circle passes, Qt follows it on short
// straight lines, up to half a pixel within it on a ring thousands of pixels across, and the
// pictures are compared with the ring's own share of each pixel instead.
constexpr int roundingLevels = 8;

// The outline of the ring from `hole` (0 for none) to `radius` about `center`, from `start` over
// `sweep` degrees on screen, as the pie outlines a run.
QPainterPath wedgeOf(QPointF center, double radius, double hole, double start, double sweep)
{
    const auto square = [&](double r) { return QRectF(center.x() - r, center.y() - r, 2 * r, 2 * r); };
    QPainterPath wedge;
    wedge.setFillRule(Qt::OddEvenFill);
    wedge.moveTo(along(center, radius, start));
    wedge.arcTo(square(radius), -start, -sweep);
    if (hole > 0) {
        wedge.lineTo(along(center, hole, start + sweep));
        wedge.arcTo(square(hole), -start - sweep, sweep);
    } else {
        wedge.lineTo(center);
    }
    wedge.closeSubpath();
    return wedge;
}

// A picture of `size` points at `ratio` pixels a point, in `format`, light grey.
QImage picture(QSize size, double ratio, QImage::Format format)
{
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(230, 230, 230));
    return image;
}

// The circles of a ring about `center` (in the painter's coordinates), drawn through `toDevice`.
struct Circles {
    QPointF center;
    double radius;
    double hole;
    QTransform toDevice;

    // Whether a circle passes within a pixel and a half of the centre of device pixel (x, y), or
    // within what Qt's outline of it may stray from it: Qt draws a circle on cubic curves of up to
    // a quarter turn, up to 2.7e-4 of the radius off it.
    bool passNear(int x, int y) const
    {
        const QPointF off = toDevice.inverted().map(QPointF(x + 0.5, y + 0.5)) - center;
        const double distance = std::hypot(off.x(), off.y());
        const double pixel = 1.5 / std::sqrt(std::fabs(toDevice.determinant()));
        const auto near = [&](double r) { return std::fabs(distance - r) < pixel + 3e-4 * r; };
        return near(radius) || (hole > 0 && near(hole));
    }
};

// The largest difference of a channel between two pictures of one size, away from the ring's
// circles, and where.
struct Difference {
    int levels = 0;
    QPoint at;
};

int levelsApart(QRgb a, QRgb b)
{
    int apart = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        apart = std::max(apart, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    }
    return apart;
}

Difference differenceOf(const QImage& a, const QImage& b, const Circles& circles)
{
    Difference most;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int apart = levelsApart(left[x], right[x]);
            if (apart > most.levels && !circles.passNear(x, y)) {
                most = {apart, QPoint(x, y)};
            }
        }
    }
    return most;
}

// A run of `count` equal slices from `start` over `sweep` degrees, coloured in turn from
// `colours`, on the ring from `hole` to `radius` about `center`.
struct Ring {
    QPointF center;
    double radius;
    double hole;
    double start;
    double sweep;
    int count;
    std::vector<QColor> colours;
};

// The format of the same pixels in another byte order, which the run leaves to Qt.
QImage::Format otherOrder(QImage::Format format)
{
    return format == QImage::Format_RGB32  ? QImage::Format_RGBX8888
        : format == QImage::Format_ARGB32 ? QImage::Format_RGBA8888
                                          : QImage::Format_RGBA8888_Premultiplied;
}

// `image` painted by `paint` as it is (true) or through a picture of the other byte order and
// back (false), which leaves every run to Qt with all else the same.
QImage paintedAs(const QImage& image, bool asItIs, const std::function<void(QImage&)>& paint)
{
    QImage painted = asItIs ? image.copy() : image.convertToFormat(otherOrder(image.format()));
    paint(painted);
    return painted.convertToFormat(image.format());
}

// Paints the ring's run into `image` by a painter set up by `setUp` and moved by `transform`,
// within the picture's points: whether the run laid its pixels itself.
bool paintRing(QImage& image, const Ring& ring, const QTransform& transform,
               const std::function<void(QPainter&)>& setUp)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (setUp) {
        setUp(painter);
    }
    painter.setTransform(transform);
    const QRectF shown = painter.deviceTransform().inverted().mapRect(QRectF(image.rect()));
    ThinSliceRun run(painter, ring.center, ring.radius, ring.hole, shown, true);
    const double each = ring.sweep / ring.count;
    for (int i = 0; i < ring.count; ++i) {
        run.add(ring.start + each * i, each, ring.colours[std::size_t(i) % ring.colours.size()]);
    }
    const bool straight = run.paint(painter, wedgeOf(ring.center, ring.radius, ring.hole, ring.start, ring.sweep), shown);
    painter.end();
    return straight;
}

const std::vector<QColor> redBlueGreen = {QColor(220, 0, 0), QColor(0, 0, 220), QColor(0, 150, 0)};
const std::vector<QColor> translucent = {QColor(220, 0, 0, 90), QColor(0, 0, 220, 200), QColor(0, 150, 0, 140)};

}

// A run laid straight into the picture lays each pixel as Qt's fill of its outline with the
// run's texture lays it, within the rounding of its edges: a whole ring, with or without a hole,
// on a plain, turned, sheared or stretched painter, opaque and translucent, into a picture with
// alpha and one without, a picture over a buffer of its caller's, and a run across a part of a
// larger ring whose edges cross the picture. Anything else Qt fills: a picture whose alpha is not
// premultiplied, a painter clipped, translucent, composing otherwise or without antialiasing, a
// run whose centre shows and is not a whole ring, whose edges meet in the picture, and one a few
// pixels wide, most of whose pixels lie on its edges.
TEST(ThinSliceRunPicture, ARunLaidStraightIntoThePictureLaysEachPixelAsQtsFill)
{
    const Ring whole{{150, 100}, 90, 0, 270, 360, 3000, redBlueGreen};
    const Ring holed{{150, 100}, 90, 50, 270, 360, 3000, redBlueGreen};
    const Ring part{{150, 1400}, 1380, 0, 258, 24, 900, redBlueGreen};
    const Ring sector{{150, 100}, 90, 30, 300, 100, 800, redBlueGreen};
    const Ring narrow{{150, 100}, 90, 50, 300, 3, 20, redBlueGreen};
    Ring pointed = sector;
    pointed.hole = 0;
    Ring seeThrough = holed;
    seeThrough.colours = translucent;
    const auto about = [](const QTransform& turn) {
        return QTransform::fromTranslate(-150, -100) * turn * QTransform::fromTranslate(150, 100);
    };
    const struct {
        const char* name;
        Ring ring;
        double ratio;
        QTransform transform;
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        std::function<void(QPainter&)> setUp = {};
        bool straight = true;
    } cases[] = {
        {"whole", whole, 1, {}},
        {"with a hole, turned", holed, 2, about(QTransform().rotate(30))},
        {"sheared", holed, 1, about(QTransform().shear(0.4, 0))},
        {"stretched", whole, 3, about(QTransform::fromScale(1.3, 0.7))},
        {"mirrored", holed, 2, about(QTransform::fromScale(-1, 1))},
        {"translucent", seeThrough, 2, about(QTransform().rotate(1))},
        {"without alpha", seeThrough, 1, {}, QImage::Format_RGB32},
        {"a part, edges across", part, 2, {}},
        {"a part, edges across, turned", part, 3, about(QTransform().rotate(-20))},
        {"alpha not premultiplied", whole, 1, {}, QImage::Format_ARGB32, {}, false},
        {"clipped", whole, 1, {}, QImage::Format_ARGB32_Premultiplied,
         [](QPainter& painter) { painter.setClipRect(QRectF(10, 10, 200, 150)); }, false},
        {"half opaque", whole, 1, {}, QImage::Format_ARGB32_Premultiplied,
         [](QPainter& painter) { painter.setOpacity(0.5); }, false},
        {"multiplying", whole, 1, {}, QImage::Format_ARGB32_Premultiplied,
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Multiply); }, false},
        {"aliased", whole, 1, {}, QImage::Format_ARGB32_Premultiplied,
         [](QPainter& painter) { painter.setRenderHint(QPainter::Antialiasing, false); }, false},
        {"a sector about the hole, edges across", sector, 2, {}},
        {"a sector whose centre shows", pointed, 2, {}, QImage::Format_ARGB32_Premultiplied, {}, false},
        {"a sector a few pixels wide about the hole", narrow, 2, {}, QImage::Format_ARGB32_Premultiplied, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage blank = picture(QSize(300, 200), c.ratio, c.format);
        bool straight = false;
        const QImage laid = paintedAs(blank, true, [&](QImage& image) { straight = paintRing(image, c.ring, c.transform, c.setUp); });
        EXPECT_EQ(straight, c.straight);
        const QImage filled = paintedAs(blank, false, [&](QImage& image) {
            EXPECT_FALSE(paintRing(image, c.ring, c.transform, c.setUp));
        });
        const Circles circles{c.ring.center, c.ring.radius, c.ring.hole, c.transform * QTransform::fromScale(c.ratio, c.ratio)};
        const Difference apart = differenceOf(laid, filled, circles);
        EXPECT_LE(apart.levels, roundingLevels) << "at " << apart.at.x() << ", " << apart.at.y();
    }
}

// A picture over a buffer its caller keeps is detached from it by the painter before the run
// lays its pixels: the buffer keeps what it held.
TEST(ThinSliceRunPicture, APictureOverItsCallersBufferLeavesTheBufferAsItWas)
{
    std::vector<QRgb> buffer(300 * 200, 0xffe6e6e6);
    const std::vector<QRgb> before = buffer;
    QImage image(reinterpret_cast<const uchar*>(buffer.data()), 300, 200, QImage::Format_ARGB32_Premultiplied);
    const Ring whole{{150, 100}, 90, 0, 270, 360, 3000, redBlueGreen};
    EXPECT_TRUE(paintRing(image, whole, {}, {}));
    EXPECT_EQ(buffer, before);
    EXPECT_NE(image.pixel(150, 100), before[0]);
}

// Random pies (200 to 20,000 slices of a few random colours, opaque or not, with a hole or not,
// on views 200 to 20,000 points across, a point within 30 of the centre moved to the middle of a
// picture at 1 to 3 pixels a point, turned, sheared and stretched at random, into a picture with
// alpha or without) look alike whether their runs are laid straight into the picture or filled by
// Qt, away from the rim and the hole's edge. Their runs are whole rings: Qt ends the arc of a
// run's outline up to a few hundredths of a degree off its angle, pixels off its straight edge
// on a pie thousands of pixels across, where the run's edges lie on the slices' own angles.
// THIN_SLICE_RUN_SEED replays one seed.
TEST(ThinSliceRunPicture, RandomPiesLookAlikeLaidStraightOrFilledByQt)
{
    const char* replay = std::getenv("THIN_SLICE_RUN_SEED");
    const unsigned first = replay ? unsigned(std::strtoul(replay, nullptr, 10)) : 1;
    const unsigned last = replay ? first : 150;
    for (unsigned seed = first; seed <= last; ++seed) {
        std::mt19937 random(seed);
        const auto uniform = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        const int count = pick(200, 20000);
        const int side = std::array{200, 2000, 20000}[std::size_t(pick(0, 2))];
        const int alpha = pick(0, 1) ? 255 : pick(40, 255);
        QList<QColor> palette;
        for (int k = pick(2, 5); k > 0; --k) {
            palette << QColor(pick(0, 255), pick(0, 255), pick(0, 255), alpha);
        }
        const bool hole = pick(0, 1) == 1;
        auto view = PieTesting::pieView(QList<double>(count, 1.0), QRect(0, 0, side, side),
                                        [&](PieChartView& v, PieChartDataSet& set) {
                                            set.setColors(palette);
                                            set.setDrawValuesEnabled(false);
                                            v.setDrawHoleEnabled(hole);
                                            v.setHoleColor(std::nullopt);
                                            v.setTransparentCircleColor(std::nullopt);
                                        });
        const QPointF spot = view->centerCircleBox() + QPointF(uniform(-30, 30), uniform(-30, 30));
        const QTransform turn = QTransform().rotate(uniform(0, 360)).shear(uniform(-0.4, 0.4), 0)
            * QTransform::fromScale(uniform(0.6, 1.6), uniform(0.6, 1.6));
        const QTransform transform =
            QTransform::fromTranslate(-spot.x(), -spot.y()) * turn * QTransform::fromTranslate(120, 80);
        const QImage::Format format = pick(0, 3) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        const double ratio = std::array{1.0, 1.5, 2.0, 3.0}[std::size_t(pick(0, 3))];
        const QImage blank = picture(QSize(240, 160), ratio, format);
        std::array<QImage, 2> pictures;
        for (std::size_t k = 0; k < 2; ++k) {
            pictures[k] = paintedAs(blank, k == 0, [&](QImage& image) {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setTransform(transform);
                view->drawChart(painter);
            });
        }
        const Circles circles{view->centerCircleBox(), view->radius(), hole ? view->radius() * view->holeRadiusPercent() : 0,
                              transform * QTransform::fromScale(ratio, ratio)};
        const Difference apart = differenceOf(pictures[0], pictures[1], circles);
        ASSERT_LE(apart.levels, roundingLevels) << "seed " << seed << " at " << apart.at.x() << ", " << apart.at.y();
    }
}

namespace {

// A random ring of one colour for `seed`: whole, or a sector of 5 to 300 degrees, from a hole
// (or none) out to 20 to 3,000 points, about a centre anywhere within 4,000 points of a picture
// 200 x 140 points across at 1 to 3 pixels a point, the painter turned, sheared and stretched
// about the picture's middle; its slices of one colour, opaque or not, into a picture with alpha
// or without.
struct RandomRing {
    Ring ring;
    double ratio;
    QTransform transform;
    QImage::Format format;

    explicit RandomRing(unsigned seed)
    {
        std::mt19937 random(seed);
        const auto uniform = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        const double radius = std::exp(uniform(std::log(20.0), std::log(3000.0)));
        const double hole = pick(0, 1) ? radius * uniform(0.2, 0.8) : 0;
        const bool whole = pick(0, 2) == 0;
        const double sweep = whole ? 360 : uniform(5, 300);
        const QColor colour(pick(0, 255), pick(0, 255), pick(0, 255), pick(0, 1) ? 255 : pick(40, 255));
        const QPointF center(100 + uniform(-1, 1) * std::min(4000.0, radius + 100), 70 + uniform(-1, 1) * std::min(4000.0, radius + 100));
        ring = {center, radius, hole, uniform(0, 360), sweep, pick(1, 400), {colour}};
        ratio = std::array{1.0, 1.5, 2.0, 3.0}[std::size_t(pick(0, 3))];
        const QTransform turn = QTransform().rotate(uniform(0, 360)).shear(uniform(-0.4, 0.4), 0)
            * QTransform::fromScale(uniform(0.6, 1.6), uniform(0.6, 1.6));
        transform = QTransform::fromTranslate(-100, -70) * turn * QTransform::fromTranslate(100, 70);
        format = pick(0, 3) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    }

    // Whether the point `at` (painter's coordinates) lies on the ring.
    bool holds(QPointF at) const
    {
        const QPointF off = at - ring.center;
        const double distance = std::hypot(off.x(), off.y());
        const double angle = std::fmod(std::atan2(off.y(), off.x()) * 180 / std::numbers::pi - ring.start + 1080, 360);
        return distance <= ring.radius && distance >= ring.hole && (ring.sweep >= 360 || angle <= ring.sweep);
    }

    // Whether the ring's outline passes within `reach` of the point `at`: none of it, a circle or
    // an edge, or both (a corner).
    enum class Near { none, one, corner };
    Near outlineNear(QPointF at, double reach) const
    {
        const QPointF off = at - ring.center;
        const double distance = std::hypot(off.x(), off.y());
        const auto nearEdge = [&](double degrees) {
            const QPointF direction = along(QPointF(), 1, degrees);
            return off.x() * direction.x() + off.y() * direction.y() > -reach
                && std::fabs(off.x() * direction.y() - off.y() * direction.x()) < reach;
        };
        const bool circle = std::fabs(distance - ring.radius) < reach || std::fabs(distance - ring.hole) < reach;
        const bool edge = ring.sweep < 360 && (nearEdge(ring.start) || nearEdge(ring.start + ring.sweep));
        return circle && edge ? Near::corner : circle || edge ? Near::one : Near::none;
    }

    // How far a device pixel reaches in the painter's coordinates, at most.
    static double pixelReach(const QTransform& back)
    {
        return std::fabs(back.m11()) + std::fabs(back.m12()) + std::fabs(back.m21()) + std::fabs(back.m22());
    }

    // The share of device pixel (x, y) on the ring: 16 x 16 samples where its outline passes
    // within the pixel's reach, else its centre's.
    double share(const QTransform& back, int x, int y) const
    {
        const QPointF center = back.map(QPointF(x + 0.5, y + 0.5));
        if (outlineNear(center, pixelReach(back)) == Near::none) {
            return holds(center) ? 1.0 : 0.0;
        }
        int inside = 0;
        for (int k = 0; k < 256; ++k) {
            inside += holds(back.map(QPointF(x + (k % 16 + 0.5) / 16, y + (k / 16 + 0.5) / 16))) ? 1 : 0;
        }
        return inside / 256.0;
    }
};

}

// Random rings of one colour laid straight into the picture (RandomRing) show in each pixel the
// colour over the picture by the share of the pixel the ring covers: within 8 levels where one
// circle or edge passes through it (the run takes it as straight across the pixel: a ring 20
// pixels across bends off that by 3 % of a pixel), and within 32 where the rim or the hole's edge
// meets a straight edge in it (the run takes the product of their shares, a tenth of the pixel
// off where they meet askew). Those whose centre shows without being whole go to Qt and are not
// compared; more than a third are laid. THIN_SLICE_RUN_SEED replays one seed.
TEST(ThinSliceRunPicture, RandomRingsOfOneColourCoverEachPixelByItsShare)
{
    const char* replay = std::getenv("THIN_SLICE_RUN_SEED");
    const unsigned first = replay ? unsigned(std::strtoul(replay, nullptr, 10)) : 1;
    const unsigned last = replay ? first : 200;
    unsigned laid = 0;
    for (unsigned seed = first; seed <= last; ++seed) {
        const RandomRing random(seed);
        QImage image = picture(QSize(200, 140), random.ratio, random.format);
        const QRgb background = image.pixel(0, 0);
        if (!paintRing(image, random.ring, random.transform, {})) {
            continue;
        }
        ++laid;
        const QTransform back = (random.transform * QTransform::fromScale(random.ratio, random.ratio)).inverted();
        const QColor colour = random.ring.colours.front();
        const double alpha = colour.alphaF();
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const double share = random.share(back, x, y) * alpha;
                const std::array expected = {colour.red() * share + qRed(background) * (1 - share),
                                             colour.green() * share + qGreen(background) * (1 - share),
                                             colour.blue() * share + qBlue(background) * (1 - share)};
                const std::array shown = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
                const auto near = random.outlineNear(back.map(QPointF(x + 0.5, y + 0.5)), RandomRing::pixelReach(back));
                const double allowed = near == RandomRing::Near::corner ? 32 : 8;
                for (std::size_t c = 0; c < 3; ++c) {
                    ASSERT_LE(std::fabs(expected[c] - shown[c]), allowed) << "seed " << seed << " at " << x << ", " << y;
                }
            }
        }
    }
    if (!replay) {
        EXPECT_GT(laid * 3, last - first + 1);
    }
}
