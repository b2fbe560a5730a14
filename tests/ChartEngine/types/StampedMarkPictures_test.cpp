#include "ChartEngine/data/BubbleChartDataEntry.h"
#include "ChartEngine/data/BubbleChartDataSet.h"
#include "ChartEngine/data/LineChartData.h"
#include "ChartEngine/data/LineChartDataSet.h"
#include "ChartEngine/data/ScatterChartDataSet.h"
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

// Where the marks stand: crowded, each on a quarter of a device pixel, or ten apart, each anywhere.
enum class Placement { crowdedOnQuarters, apart };

// How a picture is drawn: its device pixels a point, the painter's move in points, its opacity;
// or as a widget placed by the move, through its paint event.
struct Device {
    double ratio;
    double move;
    double opacity;
    bool widget = false;
};

// The value whose pixel, `origin` + `scale` x value, lies nearest `value`'s on a quarter of a
// device pixel.
double onQuarters(double value, double origin, double scale, const Device& device)
{
    const double quarters = std::round((origin + scale * value + device.move) * device.ratio * 4);
    return (quarters / 4 / device.ratio - device.move - origin) / scale;
}

QList<QPointF> values(Placement placement, const Device& device)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> y(1.0, 9.0);
    std::uniform_real_distribution<double> offset(0.0, 0.3);
    QList<QPointF> list;
    if (placement == Placement::apart) {
        for (int i = 0; i < 10; ++i) {
            list << QPointF(0.4 + i + offset(random), y(random));
        }
        return list;
    }
    // A value's pixel lies at (35 + 23 x, 140 - 12.5 y).
    for (int i = 0; i < 150; ++i) {
        list << QPointF(onQuarters(0.2 + i * 0.0637, 35, 23, device), onQuarters(y(random), 140, -12.5, device));
    }
    return list;
}

ChartDataEntryList entries(Placement placement, const Device& device)
{
    ChartDataEntryList list;
    for (const QPointF& value : values(placement, device)) {
        list << std::make_shared<ChartDataEntry>(value.x(), value.y());
    }
    return list;
}

using MakeView = std::function<std::unique_ptr<BarLineChartViewBase>(Placement, const Device&)>;

MakeView lineCircles(double holeRadius, std::optional<QColor> holeColor)
{
    return [=](Placement placement, const Device& device) {
        auto dataSet = std::make_shared<LineChartDataSet>(entries(placement, device), QStringLiteral("PEF"));
        dataSet->setCircleColors({QColor(0, 61, 165), QColor(200, 40, 40, 160)});
        dataSet->setCircleHoleRadius(holeRadius);
        dataSet->setCircleHoleColor(holeColor);
        return std::unique_ptr<BarLineChartViewBase>(
            fixtureView<LineChartView>(std::make_shared<LineChartData>(ChartDataSetList{dataSet})));
    };
}

// Shapes in two colours, or in the first alone.
MakeView scatter(ScatterChartDataSet::Shape shape, double holeRadius = 0, std::optional<QColor> holeColor = {},
                 qsizetype colors = 2)
{
    return [=](Placement placement, const Device& device) {
        auto dataSet = std::make_shared<ScatterChartDataSet>(entries(placement, device), QStringLiteral("PEF"));
        dataSet->setScatterShape(shape);
        dataSet->setScatterShapeHoleRadius(holeRadius);
        dataSet->setScatterShapeHoleColor(holeColor);
        dataSet->setColors(QList<QColor>{QColor(0, 61, 165), QColor(40, 160, 40, 200)}.first(colors));
        return std::unique_ptr<BarLineChartViewBase>(
            fixtureView<ScatterChartView>(std::make_shared<ScatterChartData>(ChartDataSetList{dataSet})));
    };
}

// The size of bubble i is size(i).
MakeView bubbles(const std::function<double(qsizetype)>& size)
{
    return [=](Placement placement, const Device& device) {
        ChartDataEntryList list;
        for (const QPointF& value : values(placement, device)) {
            list << std::make_shared<BubbleChartDataEntry>(value.x(), value.y(), size(list.size()));
        }
        auto dataSet = std::make_shared<BubbleChartDataSet>(list, QStringLiteral("PEF"));
        dataSet->setColors({QColor(0, 61, 165, 180), QColor(200, 40, 40)});
        dataSet->setDrawValuesEnabled(false);
        return std::unique_ptr<BarLineChartViewBase>(
            fixtureView<BubbleChartView>(std::make_shared<BubbleChartData>(ChartDataSetList{dataSet})));
    };
}

QImage drawn(BarLineChartViewBase& view, bool stamped, const Device& device)
{
    std::dynamic_pointer_cast<BarLineScatterCandleBubbleRenderer>(view.renderer())->setMarkStampingEnabled(stamped);
    QImage image(static_cast<int>(300 * device.ratio), static_cast<int>(200 * device.ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(device.ratio);
    image.fill(Qt::white);
    if (device.widget) {
        view.render(&image, QPoint(int(device.move), int(device.move)));
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(device.opacity);
    painter.translate(device.move, device.move);
    view.drawChart(painter);
    painter.end();
    return image;
}

}

// Crowded on quarters of a device pixel, the copies ink what the marks inked one by one, but for
// the layer's rounding (2 levels) and Qt's, which inks a thin line a few levels apart when it does
// not draw it alone (8), and, at a scale that is not a whole number of quarters, an edge of a curve
// whose points differ from the mark's in their last bits a few levels apart (6). Anywhere, a copy stands at most an eighth of a device pixel across and
// down from its mark: an edge so moved sweeps at most a quarter of a pixel it crosses (64 levels,
// a diagonal across the pixel), and the marks stand apart so that no two edges cross one pixel.
// Each picture is drawn at scale 1, then 2, then 1 at half opacity, then at the scales of screens
// of 106 to 150 dpi or desktop scales of 110 to 160 %, moved by the painter or placed as a widget
// in a window is (at 1.25 a widget at 3 points stands at 3.75 device pixels), by the same view, whose stamps follow the
// painter. Bubbles of looks of their own are drawn one by one, as they were.
TEST(StampedMarkPictures, CopiesInkWhatTheMarksInkWithinAnEighthOfADevicePixel)
{
    using Shape = ScatterChartDataSet::Shape;
    struct Case {
        const char* name;
        MakeView view;
        // Whether the marks are thin lines; whether they are copied.
        bool lines;
        bool copied;
    };
    const QList<Case> cases = {
        {"circles with white holes", lineCircles(4, Qt::white), false, true},
        {"rings", lineCircles(4, QColor(Qt::transparent)), false, true},
        {"discs", lineCircles(0, Qt::white), false, true},
        {"squares", scatter(Shape::square), false, true},
        {"circles", scatter(Shape::circle), false, true},
        {"circles of one colour", scatter(Shape::circle, 0, {}, 1), false, true},
        {"triangles", scatter(Shape::triangle), false, true},
        {"crosses", scatter(Shape::cross), true, true},
        {"xs", scatter(Shape::x), true, true},
        {"chevrons up", scatter(Shape::chevronUp), true, true},
        {"chevrons down", scatter(Shape::chevronDown), true, true},
        {"hollow squares", scatter(Shape::square, 2.5, Qt::yellow), false, true},
        {"hollow circles", scatter(Shape::circle, 2.5), false, true},
        {"hollow triangles", scatter(Shape::triangle, 2.5, Qt::yellow), false, true},
        {"bubbles of two sizes", bubbles([](qsizetype i) { return 0.2 + 0.3 * double(i % 2); }), false, true},
        {"bubbles each of its own size", bubbles([](qsizetype i) { return 0.2 + 0.002 * double(i); }), false, false},
    };
    const QList<Device> devices = {{1, 0, 1},   {2, 0, 1},          {1, 0, 0.5}, {1.1, 0, 1},
                                   {1.25, 3, 1, true}, {1.4, 9, 1}, {1.5, 9, 1, true}, {1.6, 0, 1}};
    for (const Case& c : cases) {
        for (const Placement placement : {Placement::crowdedOnQuarters, Placement::apart}) {
            // Off the quarters a copy is seen to stand apart from its mark.
            const int least = c.copied && placement == Placement::apart ? 1 : 0;
            // The same view draws every picture of marks apart; marks crowded on quarters stand on
            // those of the device.
            const auto apart = placement == Placement::apart ? c.view(placement, devices.first()) : nullptr;
            for (const Device& device : devices) {
                const bool onQuarterScale = device.ratio * 4 == std::round(device.ratio * 4);
                const int most = !c.copied ? 0
                    : placement == Placement::apart ? 72
                    : c.lines ? 8
                    : onQuarterScale ? 3
                                     : 6;
                SCOPED_TRACE(testing::Message() << c.name << (placement == Placement::apart ? " apart" : " crowded")
                                                << " at " << device.ratio << ", moved " << device.move
                                                << (device.widget ? " as a widget" : "") << ", opacity "
                                                << device.opacity);
                const auto crowded = apart ? nullptr : c.view(placement, device);
                BarLineChartViewBase& drawing = apart ? *apart : *crowded;
                const int difference
                    = ImageInk::largestDifference(drawn(drawing, true, device), drawn(drawing, false, device));
                EXPECT_TRUE(difference >= least && difference <= most) << difference;
            }
        }
    }
}
