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
#include <string>
#include <vector>

using namespace Charts;

namespace {

// How far a pixel of a ring laid into the picture by its run may lie from Qt's fill of its
// outline with the run's texture: where the rim or the hole's edge passes through it, Qt follows
// the circle on short straight lines, a third of a pixel within it on a ring thousands of pixels
// across, where the run takes it as straight across the pixel; elsewhere the two round a share of
// a pixel apart.
constexpr int circleLevels = 90;
constexpr int otherLevels = 3;

QPointF along(QPointF center, double distance, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return center + distance * QPointF(std::cos(radians), std::sin(radians));
}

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

    // Whether a circle passes within a device pixel of the centre of device pixel (x, y).
    bool passNear(int x, int y) const
    {
        const QPointF off = toDevice.inverted().map(QPointF(x + 0.5, y + 0.5)) - center;
        const double distance = std::hypot(off.x(), off.y());
        const double pixel = 1.5 / std::sqrt(std::fabs(toDevice.determinant()));
        return std::fabs(distance - radius) < pixel || (hole > 0 && std::fabs(distance - hole) < pixel);
    }
};

// The largest difference of a channel between two pictures of one size, beyond what is allowed
// where it lies, and where.
struct Difference {
    int beyond = 0;
    int levels = 0;
    QPoint at;
};

Difference differenceOf(const QImage& a, const QImage& b, const Circles& circles)
{
    Difference most;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int apart = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                apart = std::max(apart, std::abs(int((left[x] >> shift) & 0xff) - int((right[x] >> shift) & 0xff)));
            }
            const int beyond = apart - (apart > otherLevels && circles.passNear(x, y) ? circleLevels : otherLevels);
            if (beyond > most.beyond) {
                most = {beyond, apart, QPoint(x, y)};
            }
        }
    }
    return most;
}

// A run of `count` equal slices from `start` over `sweep` degrees, coloured in turn from
// `colours`, on the ring from `hole` to `radius` about `center`, painted by `painter` (set up by
// `setUp`, its transform `transform`) within the picture's points. With `viaQt`, the painter is
// first clipped to the whole picture, which leaves the picture as it is and the run to Qt.
struct Ring {
    QPointF center;
    double radius;
    double hole;
    double start;
    double sweep;
    int count;
    std::vector<QColor> colours;
};

bool paintRing(QImage& image, const Ring& ring, const QTransform& transform,
               const std::function<void(QPainter&)>& setUp, bool viaQt)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (viaQt) {
        painter.setClipRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()));
    }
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
// premultiplied, a painter clipped, translucent, composing otherwise or without antialiasing, and
// a run whose centre shows and is not a whole ring, whose edges meet in the picture.
TEST(ThinSliceRunPicture, ARunLaidStraightIntoThePictureLaysEachPixelAsQtsFill)
{
    const Ring whole{{150, 100}, 90, 0, 270, 360, 3000, redBlueGreen};
    const Ring holed{{150, 100}, 90, 50, 270, 360, 3000, redBlueGreen};
    const Ring part{{150, 1400}, 1380, 0, 258, 24, 900, redBlueGreen};
    const Ring sector{{150, 100}, 90, 30, 300, 100, 800, redBlueGreen};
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage laid = picture(QSize(300, 200), c.ratio, c.format);
        QImage filled = laid.copy();
        EXPECT_EQ(paintRing(laid, c.ring, c.transform, c.setUp, false), c.straight);
        EXPECT_FALSE(paintRing(filled, c.ring, c.transform, c.setUp, true));
        const Circles circles{c.ring.center, c.ring.radius, c.ring.hole, c.transform * QTransform::fromScale(c.ratio, c.ratio)};
        const Difference apart = differenceOf(laid, filled, circles);
        if (c.straight) {
            EXPECT_LE(apart.beyond, 0) << apart.levels << " levels at " << apart.at.x() << ", " << apart.at.y();
        } else {
            EXPECT_EQ(laid, filled);
        }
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
    EXPECT_TRUE(paintRing(image, whole, {}, {}, false));
    EXPECT_EQ(buffer, before);
    EXPECT_NE(image.pixel(150, 100), before[0]);
}

// Random pies (200 to 20,000 slices of a few random colours, opaque or not, with a hole or not,
// on views 200 to 20,000 points across, any part of them moved to the middle of a picture at 1
// to 3 pixels a point, turned, sheared and stretched at random, into a picture with alpha or
// without) look alike whether their runs are laid straight into the picture or filled by Qt,
// within the rounding of their edges. THIN_SLICE_RUN_SEED replays one seed.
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
        const QPointF spot = view->centerCircleBox()
            + QPointF(uniform(-1.1, 1.1), uniform(-1.1, 1.1)) * view->radius();
        const QTransform turn = QTransform().rotate(uniform(0, 360)).shear(uniform(-0.4, 0.4), 0)
            * QTransform::fromScale(uniform(0.6, 1.6), uniform(0.6, 1.6));
        const QTransform transform =
            QTransform::fromTranslate(-spot.x(), -spot.y()) * turn * QTransform::fromTranslate(120, 80);
        const QImage::Format format = pick(0, 3) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        const double ratio = std::array{1.0, 1.5, 2.0, 3.0}[std::size_t(pick(0, 3))];
        std::array<QImage, 2> pictures = {picture(QSize(240, 160), ratio, format), picture(QSize(240, 160), ratio, format)};
        for (std::size_t k = 0; k < 2; ++k) {
            QPainter painter(&pictures[k]);
            painter.setRenderHint(QPainter::Antialiasing);
            if (k == 1) {
                painter.setClipRect(QRectF(0, 0, 240, 160));
            }
            painter.setTransform(transform);
            view->drawChart(painter);
        }
        const Circles circles{view->centerCircleBox(), view->radius(), hole ? view->radius() * view->holeRadiusPercent() : 0,
                              transform * QTransform::fromScale(ratio, ratio)};
        const Difference apart = differenceOf(pictures[0], pictures[1], circles);
        if (replay) {
            fprintf(stderr, "count %d side %d alpha %d hole %d ratio %g format %d radius %g\n", count, side, alpha, hole, ratio, int(format), view->radius());
            for (int dy = -2; dy <= 2; ++dy) { for (int dx = -2; dx <= 2; ++dx) { const QPoint p = apart.at + QPoint(dx, dy); if (pictures[0].rect().contains(p)) fprintf(stderr, "%08x/%08x ", pictures[0].pixel(p), pictures[1].pixel(p)); } fprintf(stderr, "\n"); }
            const QPointF off = circles.toDevice.inverted().map(QPointF(apart.at) + QPointF(0.5, 0.5)) - circles.center;
            int inside = 0;
            for (int k = 0; k < 256; ++k) { const QPointF o = circles.toDevice.inverted().map(QPointF(apart.at) + QPointF((k % 16 + 0.5) / 16, (k / 16 + 0.5) / 16)) - circles.center; const double d = std::hypot(o.x(), o.y()); inside += d >= circles.hole && d <= circles.radius; }
            fprintf(stderr, "true coverage %g\n", inside / 256.0);
            fprintf(stderr, "dist %g radius %g hole %g  det %g\n", std::hypot(off.x(), off.y()), circles.radius, circles.hole, circles.toDevice.determinant());
        }
        ASSERT_LE(apart.beyond, 0) << "seed " << seed << ": " << apart.levels << " levels at " << apart.at.x() << ", "
                                   << apart.at.y();
    }
}
