// One draw of a never-shown scatter chart of N circles against Qt Charts and QCustomPlot drawing
// the same points; and of N crosses and of N xs.
#include "ChartEngine/components/Legend.h"
#include "ChartEngine/components/XAxis.h"
#include "ChartEngine/components/YAxis.h"
#include "ChartEngine/data/ScatterChartData.h"
#include "ChartEngine/data/ScatterChartDataSet.h"
#include "ChartEngine/types/ScatterChartView.h"

#include "QCustomPlotBenchSupport.h"
#include "QtChartsBenchSupport.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QScatterSeries>

#include <map>
#include <random>
#include <utility>

using namespace Charts;

namespace {

const QColor pointColor(0, 61, 165);
constexpr double shapeSize = 10;

// x = i, y spread evenly over 0..100 (a fixed seed).
const QList<QPointF>& points(qint64 count)
{
    static std::map<qint64, QList<QPointF>> made;
    QList<QPointF>& list = made[count];
    if (list.isEmpty()) {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<double> y(0.0, 100.0);
        list.reserve(count);
        for (qint64 i = 0; i < count; ++i) {
            list.append(QPointF(double(i), y(random)));
        }
    }
    return list;
}

// What every chart is given: x from 0 to 5 % beyond the last point, y -10..110, so that every
// circle lies whole in the plot area.
ChartBench::ChartSettings scatterSettings(qint64 count)
{
    return {{0, count * 1.05}, {-10, 110}, shapeSize / 2};
}

// The engine's defaults (axes, grid, x labels at the top, values off at this many entries) with
// shapes of 10 points in one colour, the axes set, and no legend.
void timeChartEngine(benchmark::State& state, ScatterChartDataSet::Shape shape)
{
    const QList<QPointF>& list = points(state.range(0));
    const auto settings = scatterSettings(state.range(0));
    ChartDataEntryList entries;
    entries.reserve(list.size());
    for (const QPointF& point : list) {
        entries.append(std::make_shared<ChartDataEntry>(point.x(), point.y()));
    }
    auto dataSet = std::make_shared<ScatterChartDataSet>(entries, QStringLiteral("PEF"));
    dataSet->setScatterShape(shape);
    dataSet->setScatterShapeSize(shapeSize);
    dataSet->setColor(pointColor);
    ScatterChartView view(QRect(0, 0, 1200, 600));
    view.legend()->setEnabled(false);
    view.xAxis()->setAxisMinimum(settings.x.minimum);
    view.xAxis()->setAxisMaximum(settings.x.maximum);
    view.leftAxis()->setAxisMinimum(settings.y.minimum);
    view.leftAxis()->setAxisMaximum(settings.y.maximum);
    view.setData(std::make_shared<ScatterChartData>(ChartDataSetList{dataSet}));
    ChartBench::timeDraws(
        state, [&](QPainter& painter) { view.drawChart(painter); },
        [&](const QImage& image) {
            return ChartBench::wholeChartFault(image, settings, ChartBench::engineFrame(view), list.last());
        },
        ChartBench::rowRatio(state), ChartBench::rowPlace(state));
}

void chartEngine(benchmark::State& state)
{
    timeChartEngine(state, ScatterChartDataSet::Shape::circle);
}

// Crosses and xs of lines a point wide, which Qt draws as thin lines at 100 %.
void chartEngineCrosses(benchmark::State& state)
{
    timeChartEngine(state, ScatterChartDataSet::Shape::cross);
}

void chartEngineXs(benchmark::State& state)
{
    timeChartEngine(state, ScatterChartDataSet::Shape::x);
}

// Thin-line marks at 100 %, and the same marks at 110 %, 150 % (placed at 9 points) and 200 %,
// where their lines are outlines.
void thinLineRows(benchmark::internal::Benchmark* rows)
{
    rows->ArgNames({"points", "percent", "at"})->Unit(benchmark::kMillisecond);
    for (const auto& [percent, at] : {std::pair{100, 0}, std::pair{110, 0}, std::pair{150, 9}, std::pair{200, 0}}) {
        for (const qint64 count : {100000, 1000000}) {
            rows->Args({count, percent, at});
        }
    }
}

// Qt Charts: one scatter series of the same points, circles of 10 in the same colour without a
// border. Qt Charts lays a scatter series out, the first time it is shown, in a time that grows
// with the square of its points (15 s for 100,000, about 25 minutes for 1,000,000; not timed), so
// the rows of one count share the shown view, which the last one leaves to the process's end.
QChartView& qtChartsView(qint64 count)
{
    static qint64 shownCount = 0;
    static QChartView* view = nullptr;
    if (shownCount != count) {
        delete view;
        auto* series = new QScatterSeries;
        series->replace(points(count));
        series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        series->setMarkerSize(shapeSize);
        series->setColor(pointColor);
        series->setPen(Qt::NoPen);
        view = ChartBench::shownQtChartView(ChartBench::qtChartOf(series, scatterSettings(count))).release();
        shownCount = count;
    }
    return *view;
}

void qtCharts(benchmark::State& state)
{
    ChartBench::timeQtChartViewDraws(state, qtChartsView(state.range(0)), scatterSettings(state.range(0)),
                                     points(state.range(0)).last(), ChartBench::rowRatio(state),
                                     ChartBench::rowPlace(state));
}

// QCustomPlot: one graph of the same points without a line, filled circles of 10.
void qcustomPlot(benchmark::State& state)
{
    ChartBench::timeQCustomPlotDraws(state, points(state.range(0)), scatterSettings(state.range(0)), pointColor, false,
                                     ChartBench::rowRatio(state), ChartBench::rowPlace(state));
}

}

BENCHMARK(chartEngine)->Apply(ChartBench::pointCountsAndRatios);
BENCHMARK(chartEngineCrosses)->Apply(thinLineRows);
BENCHMARK(chartEngineXs)->Apply(thinLineRows);
BENCHMARK(qtCharts)->Apply(ChartBench::pointCountsAndRatios);
BENCHMARK(qcustomPlot)->Apply(ChartBench::pointCountsAndRatios);

int main(int argc, char** argv)
{
    return ChartBench::runBenchmarks(argc, argv);
}
