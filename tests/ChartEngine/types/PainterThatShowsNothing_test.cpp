#include "ChartEngine/components/Highlight.h"
#include "ChartEngine/components/Legend.h"
#include "ChartEngine/data/LineChartData.h"
#include "ChartEngine/data/LineChartDataSet.h"
#include "ChartEngine/views/DataRenderer.h"
#include "ChartEngine/views/LineChartView.h"

#include "PieTestChart.h"
#include "RecordingPaintDevice.h"
#include "support/DrawnChart.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace Charts;

namespace {

// A pie whose every renderer stage draws: slices, one of them highlighted, a hole with its ring,
// a centre text and the values.
std::unique_ptr<ChartViewBase> pie()
{
    auto view = PieTesting::pieView({1, 2, 3, 4}, QRect(0, 0, 200, 200), [](PieChartView& chart, PieChartDataSet& set) {
        chart.setCenterText(QStringLiteral("Total"));
        set.setValueTextColor(Qt::black);
    });
    view->highlightValue(std::make_shared<Highlight>(2, 3, 0, -1));
    return view;
}

// A line whose every renderer stage draws: the line, its circles, a highlighted point and the
// values.
std::unique_ptr<ChartViewBase> line()
{
    ChartDataEntryList entries;
    for (int i = 0; i <= 10; ++i) {
        entries << std::make_shared<ChartDataEntry>(i, 1 + i % 4);
    }
    auto view = std::make_unique<LineChartView>(QRect(0, 0, 200, 200));
    view->legend()->setEnabled(false);
    view->setData(std::make_shared<LineChartData>(ChartDataSetList{std::make_shared<LineChartDataSet>(entries)}));
    view->highlightValue(std::make_shared<Highlight>(5, 2, 0, -1));
    return view;
}

// The renderer's four stages, in the order the view calls them.
void drawStages(ChartViewBase& view, QPainter& painter, const QTransform& transform)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    const auto renderer = view.renderer();
    renderer->drawData(painter);
    renderer->drawHighlighted(painter, view.highlighted());
    renderer->drawExtras(painter);
    renderer->drawValues(painter);
}

}

// On a painter whose transform is singular or not finite no renderer stage of a pie or a line
// draws anything, on a raster image or elsewhere: nothing reaches Qt. A line of a million circles
// on a painter moved by a NaN took seconds, a pie of 100,000 slices on one scaled by 0 370 MB.
// Painters that show something, however little, draw as ever.
TEST(PainterThatShowsNothing, NoRendererStageDrawsAndNothingReachesQt)
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        QTransform transform;
        bool shows;
    } painters[] = {{"scaled by 0", QTransform::fromScale(0, 0), false},
                    {"scaled by (1, 0)", QTransform::fromScale(1, 0), false},
                    {"moved by a NaN", QTransform::fromTranslate(notANumber, 0), false},
                    {"scaled by infinity", QTransform::fromScale(infinity, infinity), false},
                    {"sheared onto a line", QTransform(1, 1, 2, 2, 0, 0), false},
                    {"plain", QTransform(), true},
                    {"turned", QTransform().rotate(30), true},
                    {"scaled by a millionth", QTransform::fromScale(1e-6, 1e-6), true}};
    const std::pair<const char*, std::function<std::unique_ptr<ChartViewBase>()>> charts[] = {{"pie", pie},
                                                                                             {"line", line}};
    for (const auto& [chartName, make] : charts) {
        for (const auto& painter : painters) {
            SCOPED_TRACE(testing::Message() << chartName << " " << painter.name);
            const auto view = make();
            ChartTesting::drawn(*view, QSize(200, 200));
            RecordingDevice device(200, 200);
            QPainter recorder(&device);
            drawStages(*view, recorder, painter.transform);
            recorder.end();
            EXPECT_EQ(device.drawn().empty(), !painter.shows);
            if (!painter.shows) {
                QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QImage white = image;
                QPainter picture(&image);
                drawStages(*view, picture, painter.transform);
                picture.end();
                EXPECT_EQ(image, white);
            }
        }
    }
}
