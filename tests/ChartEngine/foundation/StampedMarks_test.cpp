#include "ChartEngine/foundation/StampedMarks.h"

#include "ChartEngine/data/ScatterChartDataSet.h"
#include "ChartEngine/foundation/MarkStamp.h"
#include "ChartEngine/types/ScatterChartView.h"
#include "ChartEngine/views/BarLineScatterCandleBubbleRenderer.h"

#include "../types/RecordingPaintDevice.h"
#include "../types/XYChartFixture.h"
#include "support/ImageInk.h"

#include <QPainterPath>
#include <QPicture>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

using namespace Charts;

namespace {

const QRectF bounds(0, 0, 100, 100);

std::unique_ptr<QImage> image(double ratio)
{
    auto made = std::make_unique<QImage>(static_cast<int>(100 * ratio), static_cast<int>(100 * ratio),
                                         QImage::Format_ARGB32_Premultiplied);
    made->setDevicePixelRatio(ratio);
    made->fill(Qt::white);
    return made;
}

}

TEST(StampedMarks, OnlyAPlainRasterPainterCopiesMarks)
{
    QPainterPath circle;
    circle.addEllipse(QPointF(50, 50), 30, 30);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QPaintDevice>()> device;
        std::function<void(QPainter&)> setUp;
        bool enabled;
        bool stamping;
    };
    const auto none = [](QPainter&) {};
    const std::vector<Case> cases = {
        {"an image", [] { return image(1); }, none, true, true},
        {"an image of scale 2", [] { return image(2); }, none, true, true},
        {"an image of scale 1.5", [] { return image(1.5); }, none, true, true},
        {"an image of scale 1.1", [] { return image(1.1); }, none, true, true},
        {"an image of scale 1.4 moved to 12.6", [] { return image(1.4); }, [](QPainter& p) { p.translate(9, 9); },
         true, true},
        {"an image of scale 17", [] { return image(17); }, none, true, false},
        {"stamping off", [] { return image(1); }, none, false, false},
        {"moved", [] { return image(2); }, [](QPainter& p) { p.translate(10.5, 3.25); }, true, true},
        {"a clip rectangle", [] { return image(1); }, [](QPainter& p) { p.setClipRect(QRectF(10.5, 10, 50, 50)); }, true,
         true},
        {"turned", [] { return image(1); }, [](QPainter& p) { p.rotate(30); }, true, false},
        {"scaled", [] { return image(1); }, [](QPainter& p) { p.scale(2, 2); }, true, false},
        {"a clip circle", [] { return image(1); }, [&circle](QPainter& p) { p.setClipPath(circle); }, true, false},
        {"a clip of two rectangles", [] { return image(1); },
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(50, 50, 10, 10)); }, true, false},
        {"drawing the source", [] { return image(1); },
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }, true, false},
        {"a picture", [] { return std::make_unique<QPicture>(); }, none, true, false},
        {"another paint engine", [] { return std::make_unique<RecordingDevice>(); }, none, true, false},
    };
    MarkStamps stamps;
    for (const Case& c : cases) {
        const auto device = c.device();
        QPainter painter(device.get());
        c.setUp(painter);
        EXPECT_EQ(StampedMarks(painter, bounds, stamps, c.enabled).isStamping(), c.stamping) << c.name;
    }
}

// Two marks of one look, at (50.3, 40.6) and, a whole number of device pixels away, (20.3, 60.6)
// unless a case places the second, drawn by a disc of `radius` whose look says it reaches `reach`;
// or 400 marks there, each of a look of its own: how many are drawn as they are, and how many
// stamps are painted. A mark is copied from the stamp of the eighth of a device pixel nearest its
// place: 50.3 and 20.36 are nearest a quarter alike, but not an eighth.
TEST(StampedMarks, AMarkACopyWouldNotInkAsItIsIsDrawnAsItIs)
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double reach;
        double radius;
        QPointF second;
        int drawnAsTheyAre;
        int stamps;
        int ownLooks = 0;
    };
    const std::vector<Case> cases = {
        {"within the bounds", 4, 4, {20.3, 60.6}, 0, 1},
        {"at another quarter of a pixel", 4, 4, {20.1, 60.6}, 0, 2},
        {"at another eighth of a pixel", 4, 4, {20.36, 60.6}, 0, 2},
        {"at the same eighth of a pixel", 4, 4, {20.28, 60.64}, 0, 1},
        {"one reaching beyond the bounds", 4, 4, {97.3, 60.6}, 1, 1},
        {"reaching farther than they say", 2, 6, {20.3, 60.6}, 2, 1},
        {"a reach that is not a number", notANumber, 4, {20.3, 60.6}, 2, 0},
        {"a size that is not a number", 4, notANumber, {20.3, 60.6}, 0, 1},
        {"larger than a stamp is made", 300, 4, {20.3, 60.6}, 2, 0},
        {"a stamp for every mark", 4, 4, {20.3, 60.6}, 144, 256, 400},
    };
    for (const Case& c : cases) {
        auto canvas = image(1);
        QPainter painter(canvas.get());
        painter.setRenderHint(QPainter::Antialiasing);
        MarkStamps stamps;
        int drawnAsTheyAre = 0;
        int stamped = 0;
        {
            StampedMarks marks(painter, bounds, stamps);
            for (int i = 0; i < std::max(c.ownLooks, 2); ++i) {
                const QPointF center = i == 0 ? QPointF(50.3, 40.6) : c.second;
                const quint64 look = c.ownLooks ? quint64(i) : 0;
                marks.draw({1, {c.radius, 0}, {look, 0}, c.reach}, center, [&](QPainter& on, QPointF at) {
                    (&on == &painter ? drawnAsTheyAre : stamped) += 1;
                    on.setPen(Qt::NoPen);
                    on.setBrush(Qt::black);
                    on.drawEllipse(at, c.radius, c.radius);
                });
            }
        }
        EXPECT_EQ(drawnAsTheyAre, c.drawnAsTheyAre) << c.name;
        EXPECT_EQ(stamped, c.stamps) << c.name;
    }
}

// Qt draws a pen a device pixel wide or less as thin lines, whose ends it places in 64ths of a
// device pixel: a stamp of such lines is painted only at 32nds, and kept where it inks as the
// mark does across the 64th it stands in and within 12 levels in the rest of its 32nd; a line
// wider than a device pixel is an outline, stamped at eighths. Of the phases of a device pixel
// in each grid, how many stamps are refused. An x whose lines end 3.3 pixels from its centre
// ends off the 64ths, and is drawn a pixel a row or a pixel a column as its ends round; an
// aliased line 15/64 of a pixel below the centre fills the next row of pixels from the middle of
// the 32nds in which its centre's row changes.
TEST(StampedMarks, AStampOfThinLinesIsKeptOnlyAt32ndsWhereItInksAsTheMarksOfIts32nd)
{
    const QList<QLineF> cross = {{-5, 0, 5, 0}, {0, -5, 0, 5}};
    const QList<QLineF> x = {{-5, -5, 5, 5}, {5, -5, -5, 5}};
    const QList<QLineF> xOffThe64ths = {{-3.3, -3.3, 3.3, 3.3}, {3.3, -3.3, -3.3, 3.3}};
    const QList<QLineF> level = {{-5, 0.234375, 5, 0.234375}};
    enum class Refused { none, some, all };
    struct Case {
        const char* name;
        QList<QLineF> lines;
        double width;
        double scale;
        bool antialiased;
        int phasesPerPixel;
        Refused refused;
    };
    constexpr int eighths = MarkStamp::phasesPerPixel;
    constexpr int thirtySeconds = MarkStamp::thinLinePhasesPerPixel;
    const std::vector<Case> cases = {
        {"a cross a pixel wide at eighths", cross, 1, 1, true, eighths, Refused::all},
        {"a cross a pixel wide at 32nds", cross, 1, 1, true, thirtySeconds, Refused::none},
        {"an x a pixel wide at eighths", x, 1, 1, true, eighths, Refused::all},
        {"an x a pixel wide at 32nds", x, 1, 1, true, thirtySeconds, Refused::none},
        {"an x of width 0 at scale 2 at 32nds", x, 0, 2, true, thirtySeconds, Refused::none},
        {"an x wider than a pixel at eighths", x, 1, 1.25, true, eighths, Refused::none},
        {"an x wider than a pixel at 32nds", x, 1, 1.25, true, thirtySeconds, Refused::all},
        {"an x ending off the 64ths at 32nds", xOffThe64ths, 1, 1, true, thirtySeconds, Refused::all},
        {"an aliased level line at 32nds", level, 1, 1, false, thirtySeconds, Refused::some},
    };
    for (const Case& c : cases) {
        QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter like(&canvas);
        like.setRenderHint(QPainter::Antialiasing, c.antialiased);
        int refused = 0;
        for (int phase = 0; phase < c.phasesPerPixel * c.phasesPerPixel; ++phase) {
            const QPoint at(phase % c.phasesPerPixel, phase / c.phasesPerPixel);
            const MarkStamp::Phase placed{at, c.phasesPerPixel, 1.0 / double(1 << 24)};
            const auto paint = [&](QPainter& on, QPointF center) {
                on.setPen(QPen(Qt::black, c.width, Qt::SolidLine, Qt::FlatCap));
                for (const QLineF& line : c.lines) {
                    on.drawLine(line.translated(center));
                }
            };
            const auto stamp = MarkStamp::paint(like, c.scale, 6, placed, QPointF(40.3, 20.7), paint).stamp;
            refused += stamp ? 0 : 1;
        }
        const Refused seen = refused == 0 ? Refused::none
            : refused == c.phasesPerPixel * c.phasesPerPixel ? Refused::all
                                                              : Refused::some;
        EXPECT_EQ(seen, c.refused) << c.name << ": " << refused;
    }
}

// Qt draws a pen a device pixel wide or less as thin lines, whose ends it places in 64ths of a
// device pixel, rounded down. A look of such lines is stamped in 32nds once its first stamp shows
// them (that mark is drawn as it is): each mark is copied from the stamp of the 32nd it lies in,
// which inks as it does in its first 64th and within 12 levels in the other three. Marks of lines
// reaching 5 points from their centres, 13 points apart and each moved by up to a point (one
// seed), drawn with stamping on and off: how many are drawn as they are, and the largest
// difference of the pictures (12, and 2 for the layer's rounding). Drawn as they are: marks within
// a hair of a 64th's edge (they stand on quarters), where Qt may place their ends on either side,
// and marks within two device pixels of the device's edge, where Qt cuts its lines. Lines ending
// 3.3 points from the centre end off the 64ths: a cross's stamp at 32nds does not ink alike across
// a 64th, and its look is drawn as it is.
TEST(StampedMarks, AMarkOfThinLinesIsCopiedFromTheStampOfIts32nd)
{
    const auto x = [](double h) { return QList<QLineF>{{-h, -h, h, h}, {h, -h, -h, h}}; };
    const auto cross = [](double h) { return QList<QLineF>{{-h, 0, h, 0}, {0, -h, 0, h}}; };
    const QList<QLineF> chevron = {{0, -5, 5, 0}, {0, -5, -5, 0}};
    // `columns` of six marks from (left, top) on.
    const auto apart = [](double left, double top, const QList<int>& columns) {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> within(0.0, 1.0);
        QList<QPointF> places;
        for (const int column : columns) {
            for (int row = 0; row < 6; ++row) {
                places << QPointF(left + 13 * column + within(random), top + 13 * row + within(random));
            }
        }
        return places;
    };
    const QList<int> sixColumns = {0, 1, 2, 3, 4, 5};
    const auto onQuarters = [](const QList<QPointF>& places) {
        QList<QPointF> snapped;
        for (const QPointF& place : places) {
            snapped << QPointF(std::round(place.x() * 4) / 4, std::round(place.y() * 4) / 4);
        }
        return snapped;
    };
    struct Case {
        const char* name;
        QList<QLineF> lines;
        double width;
        double ratio;
        QList<QPointF> places;
        int drawnAsTheyAre;
        int most;
    };
    const std::vector<Case> cases = {
        {"xs a pixel wide", x(5), 1, 1, apart(15, 15, sixColumns), 1, 14},
        {"chevrons a pixel wide", chevron, 1, 1, apart(15, 20, sixColumns), 1, 14},
        {"crosses a pixel wide", cross(5), 1, 1, apart(15, 15, sixColumns), 1, 14},
        {"xs of width 0 at scale 2", x(5), 0, 2, apart(15, 15, sixColumns), 1, 14},
        {"xs a pixel wide on quarters", x(5), 1, 1, onQuarters(apart(15, 15, sixColumns)), 36, 0},
        {"xs a pixel wide crossing the device's edges", x(5), 1, 1, apart(-4, 15, {0, 8}), 12, 0},
        {"crosses ending off the 64ths", cross(3.3), 1, 1, apart(15, 15, sixColumns), 36, 0},
    };
    for (const Case& c : cases) {
        int drawnAsTheyAre = 0;
        const auto drawn = [&](bool stamped) {
            auto canvas = image(c.ratio);
            QPainter painter(canvas.get());
            painter.setRenderHint(QPainter::Antialiasing);
            MarkStamps stamps;
            {
                StampedMarks marks(painter, QRectF(-50, -50, 200, 200), stamps, stamped);
                for (const QPointF& place : c.places) {
                    marks.draw({1, {c.width, 0}, {0, 0}, 5}, place, [&](QPainter& on, QPointF at) {
                        drawnAsTheyAre += stamped && &on == &painter ? 1 : 0;
                        on.setPen(QPen(Qt::darkBlue, c.width, Qt::SolidLine, Qt::FlatCap));
                        for (const QLineF& line : c.lines) {
                            on.drawLine(line.translated(at));
                        }
                    });
                }
            }
            painter.end();
            return *canvas;
        };
        const QImage stamped = drawn(true);
        EXPECT_EQ(drawnAsTheyAre, c.drawnAsTheyAre) << c.name;
        EXPECT_LE(ImageInk::largestDifference(stamped, drawn(false)), c.most) << c.name;
    }
}

namespace {

// A random mark of thin lines (an x, a cross, a chevron, an oblique line) from `seed`: its ends
// lie a whole number of 64ths of a device pixel from its centre, or not, at scale 1 with a pen of
// width 1 or at scale 2 with one of width 0 or 0.5, at opacity 1 or 0.5, with its centre
// anywhere in a square of 60 points, and reaching 2 to 6 points from it.
struct ThinMark {
    std::mt19937 random;
    bool wholeEnds;
    double half;
    double rise;
    double scale;
    double width;
    double opacity;
    int shape;
    QPointF center;
    QList<QLineF> lines;

    explicit ThinMark(int seed)
        : random(static_cast<unsigned>(seed))
    {
        wholeEnds = pick(4) != 0;
        // Half sizes in 64ths of a device pixel at scale 1.
        half = wholeEnds ? double(128 + pick(257)) / 64 : 2.0 + pick(1000) / 250.0;
        rise = std::floor(half * 64 * pick(65) / 64) / 64 + (wholeEnds ? 0 : 0.3);
        scale = 1 + pick(2);
        width = scale == 1 ? 1 : pick(2) * 0.5;
        opacity = pick(2) == 0 ? 1 : 0.5;
        shape = pick(4);
        center = QPointF(20 + pick(6000) / 100.0, 20 + pick(6000) / 100.0);
        lines = shape == 0 ? QList<QLineF>{{-half, -half, half, half}, {half, -half, -half, half}}
            : shape == 1   ? QList<QLineF>{{-half, 0, half, 0}, {0, -half, 0, half}}
            : shape == 2   ? QList<QLineF>{{0, -half, half, 0}, {0, -half, -half, 0}}
                           : QList<QLineF>{{-half, -rise, half, rise}};
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    void paint(QPainter& on, QPointF at) const
    {
        on.setPen(QPen(QColor(0, 61, 165), width, Qt::SolidLine, Qt::FlatCap));
        for (const QLineF& line : lines) {
            on.drawLine(line.translated(at));
        }
    }

    std::string name(int seed, QPoint phase) const
    {
        return "seed " + std::to_string(seed) + ": shape " + std::to_string(shape) + ", half size "
            + std::to_string(half) + ", rise " + std::to_string(rise) + ", scale " + std::to_string(scale)
            + ", width " + std::to_string(width) + ", opacity " + std::to_string(opacity) + ", phase ("
            + std::to_string(phase.x()) + ", " + std::to_string(phase.y()) + ")";
    }

    // The stamp of the mark at `phase`, painted as an antialiased painter would at its opacity.
    std::optional<MarkStamp> stamp(const MarkStamp::Phase& phase) const
    {
        QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter like(&canvas);
        like.setRenderHint(QPainter::Antialiasing);
        like.setOpacity(opacity);
        return MarkStamp::paint(like, scale, half, phase, center, [this](QPainter& on, QPointF at) { paint(on, at); })
            .stamp;
    }

    // The largest difference of alpha between the stamp and the mark drawn by Qt on a picture of
    // its scale, moved to put its centre `within` device pixels right of and below the corner of
    // the stamp's centre pixel.
    int largestChange(const MarkStamp& stamp, QPointF within) const
    {
        const int size = 2 * stamp.centerPixel + 1;
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        drawn.setDevicePixelRatio(scale);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        painter.translate((QPointF(stamp.centerPixel, stamp.centerPixel) + within) / scale - center);
        paint(painter, center);
        painter.end();
        int largest = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb copied = stamp.inked.contains(x, y)
                    ? stamp.image.pixel(x - stamp.inked.left(), y - stamp.inked.top())
                    : 0;
                largest = std::max(largest, std::abs(qAlpha(copied) - qAlpha(drawn.pixel(x, y))));
            }
        }
        return largest;
    }
};

}

// A stamp at 32nds stands for the marks of its 32nd: where it is kept, a mark drawn anywhere in
// the 32nd's first 64th across and down (beyond a hair of its edges) inks what the stamp inks,
// and anywhere else in the 32nd within 12 levels of it (MarkStamp). 4000 random marks of thin
// lines (ThinMark) at a random 32nd, marks whose ends lie a whole number of 64ths from their
// centres being kept; each drawn at four random places of its 32nd. The failing seed is printed
// with its case.
TEST(StampedMarks, AStampAt32ndsInksAsTheMarksOfIts32nd)
{
    constexpr double hair = 1.0 / double(1 << 24);
    constexpr double end = 1.0 / MarkStamp::lineEndsPerPixel;
    int kept = 0;
    for (int seed = 0; seed < 4000; ++seed) {
        ThinMark mark(seed);
        const QPoint phase(mark.pick(32), mark.pick(32));
        const auto stamp = mark.stamp({phase, MarkStamp::thinLinePhasesPerPixel, hair});
        EXPECT_TRUE(stamp || !mark.wholeEnds) << mark.name(seed, phase);
        kept += stamp ? 1 : 0;
        for (int place = 0; stamp && place < 4; ++place) {
            // 64ths into the 32nd, away from the edges of its 64ths.
            const QPointF within((2 * phase.x() + mark.pick(2) + 0.01 + mark.pick(98) / 100.0) * end,
                                 (2 * phase.y() + mark.pick(2) + 0.01 + mark.pick(98) / 100.0) * end);
            const bool firstSixtyFourth = within.x() * MarkStamp::lineEndsPerPixel < 2 * phase.x() + 1
                && within.y() * MarkStamp::lineEndsPerPixel < 2 * phase.y() + 1;
            EXPECT_LE(mark.largestChange(*stamp, within), firstSixtyFourth ? 0 : MarkStamp::mostLineStepChange)
                << mark.name(seed, phase) << ", at 64ths (" << within.x() * 64 << ", " << within.y() * 64 << ")";
        }
    }
    // Most marks' ends lie on whole 64ths.
    EXPECT_GE(kept, 2800);
}

// Marks whose device places lie beyond what a copy's arithmetic holds (a painter moved by about
// 2^31 device pixels, a mark at 1e300 within bounds of 1e308 or without end) are drawn as they
// are: the picture is the one drawn with stamping off, but for the layer's rounding where marks
// show. Driven directly, discs of radius 4 at quarters of a device pixel, near and far; or a whole
// scatter chart of circles.
TEST(StampedMarks, AMarkBeyondTheCopiesArithmeticIsDrawnAsItIs)
{
    constexpr double far = 1e300;
    const QRectF huge(QPointF(-1e308, -1e308), QPointF(1e308, 1e308));
    const QRectF endless(QPointF(-qInf(), -qInf()), QPointF(qInf(), qInf()));
    struct Case {
        const char* name;
        double ratio;
        QPointF move;
        QRectF bounds;
        bool wholeChart;
    };
    const std::vector<Case> cases = {
        {"moved 2147483000 at scale 1", 1, {2147483000, 0}, bounds, false},
        {"moved 1073741000 at scale 2", 2, {1073741000, 0}, bounds, false},
        {"moved back 2147483000 at scale 1", 1, {-2147483000, 0}, bounds, false},
        {"bounds of 1e308 at scale 1", 1, {}, huge, false},
        {"bounds of 1e308 at scale 2", 2, {}, huge, false},
        {"bounds without end at scale 1", 1, {}, endless, false},
        {"bounds without end at scale 2", 2, {}, endless, false},
        {"a chart moved 2147483000 at scale 1", 1, {2147483000, 0}, {}, true},
        {"a chart moved 1073741000 at scale 2", 2, {1073741000, 0}, {}, true},
    };
    const QList<QPointF> centres = {{50.25, 40.5}, {20.75, 60}, {far, 50}, {-far, 50}, {50, far}, {52.5, 41}};
    auto chart = XYChartFixture::fixtureView<ScatterChartView>(std::make_shared<ScatterChartData>(ChartDataSetList{
        std::make_shared<ScatterChartDataSet>(ChartDataEntryList{std::make_shared<ChartDataEntry>(2, 3),
                                                                 std::make_shared<ChartDataEntry>(2.1, 3.2),
                                                                 std::make_shared<ChartDataEntry>(6, 7)},
                                              QStringLiteral("PEF"))}));
    const auto drawn = [&](const Case& c, bool stamped) {
        const auto canvas = image(c.ratio);
        QPainter painter(canvas.get());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(c.move);
        if (c.wholeChart) {
            std::dynamic_pointer_cast<BarLineScatterCandleBubbleRenderer>(chart->renderer())
                ->setMarkStampingEnabled(stamped);
            chart->drawChart(painter);
            painter.end();
            return *canvas;
        }
        MarkStamps stamps;
        {
            StampedMarks marks(painter, c.bounds, stamps, stamped);
            for (const QPointF& centre : centres) {
                marks.draw({1, {4, 0}, {0, 0}, 4}, centre, [](QPainter& on, QPointF at) {
                    on.setPen(Qt::NoPen);
                    on.setBrush(Qt::black);
                    on.drawEllipse(at, 4, 4);
                });
            }
        }
        painter.end();
        return *canvas;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(ImageInk::largestDifference(drawn(c, true), drawn(c, false)), 3);
    }
}
