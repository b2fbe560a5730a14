#include "ChartEngine/data/BubbleChartDataEntry.h"
#include "ChartEngine/data/BubbleChartDataSet.h"
#include "ChartEngine/data/LineChartData.h"
#include "ChartEngine/data/LineChartDataSet.h"
#include "ChartEngine/data/ScatterChartDataSet.h"
#include "ChartEngine/foundation/MarkStamp.h"
#include "ChartEngine/types/BubbleChartView.h"
#include "ChartEngine/types/ScatterChartView.h"
#include "ChartEngine/views/BarLineScatterCandleBubbleRenderer.h"
#include "ChartEngine/views/LineChartView.h"

#include "XYChartFixture.h"
#include "support/ImageInk.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Charts;
using namespace XYChartFixture;

namespace {

// How a picture is drawn: its device pixels a point, the painter's move in points, its opacity;
// or as a widget placed by the move (whole points), through its paint event.
struct Device {
    double ratio;
    QPointF move;
    double opacity = 1.0;
    bool widget = false;
};

// The views are 180 x 100 points, their content 10 points from each edge: the value (x, y) lies
// at the point (10 + 16 x, 90 - 8 y).
constexpr double originX = 10;
constexpr double unitX = 16;
constexpr double originY = 90;
constexpr double unitY = -8;

// The device scale of a painter on a picture of `ratio`: Qt holds a ratio in 65536ths (1.15 as
// 1.149993896484375), so that a mark 100 points out stands 0.0006 device pixels from where the
// ratio itself would put it.
double heldScale(double ratio)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    return painter.deviceTransform().m11();
}

// The value whose device place, (`origin` + `unit` x value + `move`) x `scale`, lies on the stamps'
// phase (MarkStamp) nearest `value`'s.
double onPhases(double value, double origin, double unit, double move, double scale)
{
    constexpr double phases = MarkStamp::phasesPerPixel;
    const double phase = std::round((origin + unit * value + move) * scale * phases);
    return (phase / phases / scale - move - origin) / unit;
}

// The marks stand in two parts of the content, left and right of x = 5 (90 points): 40 crowded
// on the phases of the device, the first reaching across the content's left edge; and nine apart,
// each anywhere, 26 points across and 24 down from one another and clear of the content's edges.
// In the order of their x values.
constexpr double partsX = 90;

QList<QPointF> values(const Device& device)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> y(1.0, 9.0);
    std::uniform_real_distribution<double> offset(0.0, 0.3);
    QList<QPointF> list;
    const double scale = heldScale(device.ratio);
    for (int i = 0; i < 40; ++i) {
        list << QPointF(onPhases(0.2 + i * 0.105, originX, unitX, device.move.x(), scale),
                        onPhases(y(random), originY, unitY, device.move.y(), scale));
    }
    for (int i = 0; i < 9; ++i) {
        list << QPointF(5.9 + 1.6 * (i / 3) + offset(random), 2 + 3 * (i % 3) + offset(random));
    }
    return list;
}

ChartDataEntryList entries(const Device& device)
{
    ChartDataEntryList list;
    for (const QPointF& value : values(device)) {
        list << std::make_shared<ChartDataEntry>(value.x(), value.y());
    }
    return list;
}

using MakeView = std::function<std::unique_ptr<BarLineChartViewBase>(const Device&)>;

template <typename View> std::unique_ptr<BarLineChartViewBase> smallView(std::shared_ptr<ChartData> data)
{
    return fixtureView<View>(std::move(data), QSize(180, 100), QMarginsF(10, 10, 10, 10));
}

MakeView lineCircles(double holeRadius, std::optional<QColor> holeColor)
{
    return [=](const Device& device) {
        auto dataSet = std::make_shared<LineChartDataSet>(entries(device), QStringLiteral("PEF"));
        // A gradient without positions draws no line: the pictures show the circles alone.
        dataSet->setDrawLineWithGradientEnabled(true);
        dataSet->setCircleColors({QColor(0, 61, 165), QColor(200, 40, 40, 160)});
        dataSet->setCircleRadius(5);
        dataSet->setCircleHoleRadius(holeRadius);
        dataSet->setCircleHoleColor(holeColor);
        dataSet->setDrawValuesEnabled(false);
        return smallView<LineChartView>(std::make_shared<LineChartData>(ChartDataSetList{dataSet}));
    };
}

// Shapes in two colours, or in the first alone.
MakeView scatter(ScatterChartDataSet::Shape shape, double holeRadius = 0, std::optional<QColor> holeColor = {},
                 qsizetype colors = 2)
{
    return [=](const Device& device) {
        auto dataSet = std::make_shared<ScatterChartDataSet>(entries(device), QStringLiteral("PEF"));
        dataSet->setScatterShape(shape);
        dataSet->setScatterShapeSize(7);
        dataSet->setScatterShapeHoleRadius(holeRadius);
        dataSet->setScatterShapeHoleColor(holeColor);
        dataSet->setColors(QList<QColor>{QColor(0, 61, 165), QColor(40, 160, 40, 200)}.first(colors));
        dataSet->setDrawValuesEnabled(false);
        return smallView<ScatterChartView>(std::make_shared<ScatterChartData>(ChartDataSetList{dataSet}));
    };
}

// The size of bubble i is size(i).
MakeView bubbles(const std::function<double(qsizetype)>& size)
{
    return [=](const Device& device) {
        ChartDataEntryList list;
        for (const QPointF& value : values(device)) {
            list << std::make_shared<BubbleChartDataEntry>(value.x(), value.y(), size(list.size()));
        }
        auto dataSet = std::make_shared<BubbleChartDataSet>(list, QStringLiteral("PEF"));
        // A bubble's diameter is its size times an x unit (16 points).
        dataSet->setNormalizeSizeEnabled(false);
        dataSet->setColors({QColor(0, 61, 165, 180), QColor(200, 40, 40)});
        dataSet->setDrawValuesEnabled(false);
        return smallView<BubbleChartView>(std::make_shared<BubbleChartData>(ChartDataSetList{dataSet}));
    };
}

QImage drawn(BarLineChartViewBase& view, bool stamped, const Device& device)
{
    std::dynamic_pointer_cast<BarLineScatterCandleBubbleRenderer>(view.renderer())->setMarkStampingEnabled(stamped);
    // Room for the view moved by up to 10 points.
    QImage image(static_cast<int>(190 * device.ratio), static_cast<int>(110 * device.ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(device.ratio);
    image.fill(Qt::white);
    if (device.widget) {
        view.render(&image, device.move.toPoint());
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(device.opacity);
    painter.translate(device.move);
    view.drawChart(painter);
    painter.end();
    return image;
}

// Every device scale from 1 to 3 in steps of 0.05, each on a painter moved by fractions of a point
// across and down; and at scale 1 at half opacity, and as a widget placed in a window at whole
// points, at 1.25 at 3 points (3.75 device pixels), 1.5 at 9 and 1.55 at (3, 7). The fractions
// are of few bits, so that a mark crowded on a phase at scale 1 or 2 stands there exactly: a hair
// off a 64th of a pixel, Qt ends a thin line on either side of it.
QList<Device> devices()
{
    QList<Device> list;
    const QPointF moves[] = {{0.375, 0.6875}, {3.3125, 7.125}, {1.5625, 0.4375}};
    for (int step = 0; step <= 40; ++step) {
        list.append({(20 + step) / 20.0, moves[step % 3]});
    }
    list << Device{1, {}, 0.5} << Device{1.25, {3, 3}, 1, true} << Device{1.5, {9, 9}, 1, true}
         << Device{1.55, {3, 7}, 1, true};
    return list;
}

}

// A copy stands in the nearest of eight phases of a device pixel across and down (MarkStamp); the
// pictures differ, at every scale and move, by no more than this:
// - Crowded on the phases, a copy stands where its mark stands and inks what it inks: Qt rounds
//   the corners of both to its 64ths of a pixel alike. What is left is how the inks are
//   put together. Qt inks each mark over the ones before and the layer lays it under the ones
//   after, each rounding to a level, so that where translucent edges meet the two part by a level
//   or two (up to 4 where several meet). Where a stroked mark reaches across the clip's edge, Qt
//   cuts its lines there before stroking them and the cut edges stand up to a 64th of a pixel
//   from the whole ones (up to 4 levels along them; the copy is the whole mark, clipped). 6.
// - Anywhere, a copy stands at most half a phase (a 16th of a device pixel) from its mark across
//   and down. A shape so moved covers a pixel by at most the part of the pixel that the pixel
//   moved back does not share more or less: 1 - (15/16)^2 of it, 31 levels.
//   Qt rounds each corner of the mark and of its stamp to the nearest 64th: an edge moved by a
//   64th more sweeps at most 2/64 of a pixel it crosses, 8 levels. 39 for each of a mark's layers
//   that edge one pixel (two where a hole is filled over its ring's inner edge), and 2 for the
//   rounding of the layer.
// - Lines Qt draws as thin lines (a point wide at scale 1) it places in 64ths of a pixel, rounded
//   down: such a mark is copied from the stamp of the 32nd it lies in (MarkStamp), which inks
//   what the mark inks in the first 64th of the 32nd across and down, and elsewhere in it differs
//   from the mark moved by a 64th across, down or both: an oblique line so moved passes by up to
//   two 64ths of a pixel farther into the pixels beside it (8 levels) and its end by one (4). 12,
//   and 2 for the layer's rounding. Crowded on the phases, within a hair of a 64th, where Qt may
//   round a line's end either way, the marks are drawn as they are.
// Bubbles of looks of their own are drawn one by one, as they were. A failing picture is printed
// with its scale and move.
TEST(StampedMarkPictures, CopiesInkWhatTheMarksInkWithinASixteenthOfADevicePixel)
{
    using Shape = ScatterChartDataSet::Shape;
    struct Case {
        const char* name;
        MakeView view;
        // How many of a mark's layers may edge one pixel; none where the marks are not copied.
        int layers;
        // Lines a point wide, which Qt draws as thin lines at scale 1 (MarkStamp).
        bool thinAtScaleOne = false;
    };
    const QList<Case> cases = {
        {"circles with white holes", lineCircles(2.5, Qt::white), 1},
        {"rings", lineCircles(2.5, QColor(Qt::transparent)), 1},
        {"discs", lineCircles(0, Qt::white), 1},
        {"squares", scatter(Shape::square), 1},
        {"circles", scatter(Shape::circle), 1},
        {"circles of one colour", scatter(Shape::circle, 0, {}, 1), 1},
        {"triangles", scatter(Shape::triangle), 1},
        {"crosses", scatter(Shape::cross), 1, true},
        {"xs", scatter(Shape::x), 1, true},
        {"chevrons up", scatter(Shape::chevronUp), 1, true},
        {"chevrons down", scatter(Shape::chevronDown), 1, true},
        {"hollow squares", scatter(Shape::square, 1.75, Qt::yellow), 2},
        {"hollow circles", scatter(Shape::circle, 1.75), 1},
        {"hollow triangles", scatter(Shape::triangle, 1.75, Qt::yellow), 2},
        {"bubbles of two sizes", bubbles([](qsizetype i) { return 0.3 + 0.25 * double(i % 2); }), 1},
        {"bubbles each of its own size", bubbles([](qsizetype i) { return 0.3 + 0.002 * double(i); }), 0},
    };
    constexpr int crowdedMost = 6;
    constexpr int layerMost = 39;
    constexpr int layRounding = 2;
    for (const Case& c : cases) {
        for (const Device& device : devices()) {
            SCOPED_TRACE(QStringLiteral("%1 at %2, moved (%3, %4)%5, opacity %6")
                             .arg(QString::fromLatin1(c.name))
                             .arg(device.ratio)
                             .arg(device.move.x())
                             .arg(device.move.y())
                             .arg(device.widget ? QStringLiteral(" as a widget") : QString())
                             .arg(device.opacity)
                             .toStdString());
            const bool thinLines = c.thinAtScaleOne && device.ratio <= 1;
            const auto view = c.view(device);
            const QImage stamped = drawn(*view, true, device);
            const QImage oneByOne = drawn(*view, false, device);
            // The device pixels left of the parts' border, and those right of it.
            const int border = static_cast<int>((partsX + device.move.x()) * device.ratio);
            const QRect crowdedPart(0, 0, border, stamped.height());
            const QRect apartPart(border, 0, stamped.width() - border, stamped.height());
            const int crowded = ImageInk::largestDifference(stamped.copy(crowdedPart), oneByOne.copy(crowdedPart));
            const int apart = ImageInk::largestDifference(stamped.copy(apartPart), oneByOne.copy(apartPart));
            const int moved = (thinLines ? MarkStamp::mostLineStepChange : layerMost) * c.layers + layRounding;
            EXPECT_LE(crowded, c.layers == 0 ? 0 : crowdedMost) << "crowded";
            EXPECT_LE(apart, c.layers == 0 ? 0 : moved) << "apart";
            // Off the phases a copy is seen to stand apart from its mark.
            EXPECT_TRUE(c.layers == 0 || apart > 0) << "apart";
        }
    }
}
