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

// Qt draws a pen a device pixel wide or less as thin lines, pixel by pixel, ending and joining
// them on the pixels it rounds them to. A stamp of such lines is kept only where the lines moved
// by half a phase (a 16th of a device pixel) each way across and down ink within 39 levels of it,
// as an outline so moved would: of the 64 phases of a device pixel, whether some are refused. A
// level line changes no more than an outline; an oblique one, or one drawn without antialiasing,
// puts part of a pixel's ink in the next one at some phases. A line wider than a device pixel is
// an outline, and is not tried.
TEST(StampedMarks, AStampOfThinLinesIsKeptOnlyWhereTheyInkAsAnOutlineHalfAPhaseAway)
{
    const QList<QLineF> cross = {{-5, 0, 5, 0}, {0, -5, 0, 5}};
    const QList<QLineF> x = {{-5, -5, 5, 5}, {5, -5, -5, 5}};
    const QList<QLineF> level = {{-5, 0.3, 5, 0.3}};
    struct Case {
        const char* name;
        QList<QLineF> lines;
        double width;
        double scale;
        bool antialiased;
        bool someRefused;
    };
    const std::vector<Case> cases = {
        {"a cross a pixel wide", cross, 1, 1, true, false},
        {"a cross of width 0", cross, 0, 2, true, false},
        {"an x a pixel wide", x, 1, 1, true, true},
        {"an x wider than a pixel", x, 1, 1.25, true, false},
        {"a level line a pixel wide without antialiasing", level, 1, 1, false, true},
    };
    for (const Case& c : cases) {
        QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter like(&canvas);
        like.setRenderHint(QPainter::Antialiasing, c.antialiased);
        int refused = 0;
        for (int phase = 0; phase < MarkStamp::phasesPerPixel * MarkStamp::phasesPerPixel; ++phase) {
            const QPoint at(phase % MarkStamp::phasesPerPixel, phase / MarkStamp::phasesPerPixel);
            const auto stamp = MarkStamp::paint(like, c.scale, 6, at, QPointF(40.3, 20.7), [&](QPainter& on, QPointF center) {
                on.setPen(QPen(Qt::black, c.width, Qt::SolidLine, Qt::FlatCap));
                for (const QLineF& line : c.lines) {
                    on.drawLine(line.translated(center));
                }
            });
            refused += stamp ? 0 : 1;
        }
        EXPECT_EQ(refused > 0, c.someRefused) << c.name << ": " << refused;
    }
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
