// One draw of a never-shown 1200 x 600 pie chart against Qt Charts drawing the same slices, and
// the renderer's four stages each alone; a pie far from its view and one whose value lines are
// drawn with a huge pen; pies of 100,000 slices, whole and in part, on a plain painter and on a
// turned, sheared or stretched one; pies of 10,000 and 20,000 slices, whole and in part, at 2 and
// 3 pixels a point; parts of pies of 1,000 to 100,000 slices at 1 to 3 pixels a point, from the
// centre to beyond the rim, against their whole; and a pie on a painter that shows nothing.
#include "ChartEngine/components/Highlight.h"
#include "ChartEngine/components/Legend.h"
#include "ChartEngine/data/PieChartData.h"
#include "ChartEngine/data/PieChartDataEntry.h"
#include "ChartEngine/data/PieChartDataSet.h"
#include "ChartEngine/foundation/ChartColorTemplates.h"
#include "ChartEngine/foundation/NSUIAccessibilityElement.h"
#include "ChartEngine/foundation/ValueFormatter.h"
#include "ChartEngine/types/PieChartView.h"
#include "ChartEngine/views/DataRenderer.h"

#include "ChartBenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <malloc.h>
#include <numbers>
#include <string>

using namespace Charts;

namespace {

double sliceValue(qint64 i)
{
    return 1.0 + double(i % 5);
}

// Pixels that are not white: the pie has been drawn when there are many.
qint64 inkedPixels(const QImage& image)
{
    return ChartBench::countPixels(image, [](QRgb pixel) { return pixel != 0xffffffff; });
}

// The defaults (hole, ring, values inside, no entry labels), no legend, one data set of `count`
// slices in the template's colours.
std::unique_ptr<PieChartView> pieChart(qint64 count, bool values)
{
    auto view = std::make_unique<PieChartView>(QRect(0, 0, 1200, 600));
    view->legend()->setEnabled(false);
    view->setDrawEntryLabelsEnabled(false);
    ChartDataEntryList entries;
    entries.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        entries.append(std::make_shared<PieChartDataEntry>(sliceValue(i)));
    }
    auto dataSet = std::make_shared<PieChartDataSet>(entries, QStringLiteral("Slices"));
    dataSet->setColors(ChartColorTemplates::joyful());
    dataSet->setDrawValuesEnabled(values);
    view->setData(std::make_shared<PieChartData>(ChartDataSetList{dataSet}));
    return view;
}

// Draws into one image again and again; first checks that the draw leaves ink, unless asked not
// to (a stage that draws white over white).
void drawLoop(benchmark::State& state, const std::function<void(QPainter&)>& draw, bool checkInk = true)
{
    QImage image = ChartBench::canvas();
    const auto once = [&] {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        draw(painter);
    };
    once();
    if (checkInk && inkedPixels(image) < 1000) {
        state.SkipWithError("nothing was drawn");
        return;
    }
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The chart that Qt Charts draws alike: no ring about the hole and the hole left unpainted, as
// Qt Charts leaves its hole.
std::unique_ptr<PieChartView> pieChartAsQtCharts(qint64 count, bool values)
{
    auto view = pieChart(count, values);
    view->setHoleColor(std::nullopt);
    view->setTransparentCircleColor(std::nullopt);
    return view;
}

// The whole chart, values on (1) or off (0).
void chartEngine(benchmark::State& state)
{
    const auto view = pieChartAsQtCharts(state.range(0), state.range(1) != 0);
    drawLoop(state, [&](QPainter& painter) { view->drawChart(painter); });
}

// The whole chart of 40 slices without a hole whose selection shift is -2,000,000: the view holds
// the shift to the pie's radius and fills only what lies within the view.
void farSelectionShift(benchmark::State& state)
{
    const auto view = pieChart(40, false);
    view->setDrawHoleEnabled(false);
    std::dynamic_pointer_cast<PieChartDataSet>(view->data()->dataSets().first())->setSelectionShift(-2'000'000);
    view->notifyDataSetChanged();
    drawLoop(state, [&](QPainter& painter) { view->drawChart(painter); });
}

// The whole chart of 14 slices with their values outside, on a 791 x 459 view drawn at twice the
// pixels, as the chart fuzz target found it: the value lines drawn with a pen 10,000 points wide,
// their first part starting some 1e130 radii away and both parts 1,478 radii long the wrong way,
// so that each line passes the view at hundreds of thousands of points. Only the pen's outline
// within the view is filled.
void hugeValueLinePen(benchmark::State& state)
{
    auto view = pieChart(14, true);
    view->setFrame(QRect(0, 0, 791, 459));
    view->setDrawHoleEnabled(false);
    view->setMaxAngle(90);
    view->setRotationAngle(229.5);
    view->setExtraOffsets(-1478, -1478, -1478, -1478);
    auto dataSet = std::dynamic_pointer_cast<PieChartDataSet>(view->data()->dataSets().first());
    dataSet->setYValuePosition(PieChartValuePosition::outsideSlice);
    dataSet->setValueLineWidth(10000);
    dataSet->setValueLinePart1OffsetPercentage(6.3e130);
    dataSet->setValueLinePart1Length(-1478);
    dataSet->setValueLinePart2Length(-1478);
    view->notifyDataSetChanged();
    QImage image(QSize(791, 459) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view->drawChart(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A pie of 1,000 slices with texts, drawn once so that it is laid out.
std::unique_ptr<PieChartView> laidOutPie()
{
    auto view = pieChart(1000, true);
    QImage image = ChartBench::canvas();
    QPainter layout(&image);
    view->drawChart(layout);
    return view;
}

// One renderer stage alone on the laid-out view: 0 data, 1 highlighted (one slice), 2 extras,
// 3 values.
void chartEngineStage(benchmark::State& state)
{
    const auto view = laidOutPie();
    const auto renderer = view->renderer();
    const HighlightList highlights = {std::make_shared<Highlight>(3, 4, 0, -1)};
    view->setHighlighted(highlights);
    const std::function<void(QPainter&)> stages[] = {
        [&](QPainter& painter) { renderer->drawData(painter); },
        [&](QPainter& painter) { renderer->drawHighlighted(painter, highlights); },
        [&](QPainter& painter) { renderer->drawExtras(painter); },
        [&](QPainter& painter) { renderer->drawValues(painter); },
    };
    drawLoop(state, stages[state.range(0)], state.range(0) == 0);
}

// What a reader pays: the data stage of 1,000 slices followed by the first read of the elements,
// which describes the header and every slice.
void chartEngineDataAndRead(benchmark::State& state)
{
    const auto view = laidOutPie();
    const auto renderer = view->renderer();
    drawLoop(state, [&](QPainter& painter) {
        renderer->drawData(painter);
        if (renderer->accessibleChartElements().size() != 1001) {
            state.SkipWithError("not every slice has its element");
        }
    });
}

// What the elements cost: 1,000 slice elements with their label, framed by their slice's path.
void sliceElements(benchmark::State& state)
{
    const auto view = pieChart(1000, true);
    const auto formatter = view->data()->dataSets().first()->valueFormatter();
    const QRectF box(320, 20, 560, 560);
    for (auto _ : state) {
        QList<std::shared_ptr<NSUIAccessibilityElement>> elements;
        for (int i = 0; i < 1000; ++i) {
            QPainterPath path;
            path.moveTo(box.center());
            path.arcTo(box, -0.36 * i, -0.36);
            path.closeSubpath();
            auto element = std::make_shared<NSUIAccessibilityElement>(view.get());
            element->setAccessibilityLabel(QStringLiteral(" : ") + formatter->stringForValue(sliceValue(i), nullptr, i, nullptr));
            element->setAccessibilityFrame(path.boundingRect());
            elements.append(element);
        }
        benchmark::DoNotOptimize(elements.constData());
    }
}

// A figure of this process's memory from /proc/self/status ("VmRSS", "VmHWM"), in megabytes.
double memoryFigure(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

// Starts the peak resident size again from what is resident now, the heap's free memory first
// given back (what an earlier run of the benchmark freed would hide this run's peak), and answers
// what is resident.
double restartPeak()
{
    malloc_trim(0);
    // Writing 5 to clear_refs starts the peak resident size again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    return memoryFigure("VmRSS");
}

// How a painter is turned about the middle of its picture: not at all, by 30 degrees, sheared by
// 0.3 along x, or stretched 1.5 times along x.
enum class Turn : int { none, rotated, sheared, stretched };

QTransform turnAbout(QPointF middle, Turn turn)
{
    QTransform transform;
    switch (turn) {
    case Turn::none:
        break;
    case Turn::rotated:
        transform.rotate(30);
        break;
    case Turn::sheared:
        transform.shear(0.3, 0);
        break;
    case Turn::stretched:
        transform.scale(1.5, 1);
        break;
    }
    return QTransform::fromTranslate(-middle.x(), -middle.y()) * transform
        * QTransform::fromTranslate(middle.x(), middle.y());
}

// Draws `view` into `image`, white first, with its painter's transform set to `transform`, again
// and again; the counter peakMB is how far the process's peak resident size rose over the draws
// above what it held before them. A run that leaves less than a tenth of the picture inked is an
// error.
void timePieDraws(benchmark::State& state, PieChartView& view, QImage image, const QTransform& transform)
{
    const double before = restartPeak();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setTransform(transform);
        view.drawChart(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["peakMB"] = memoryFigure("VmHWM") - before;
    if (inkedPixels(image) < image.width() * image.height() / 10) {
        state.SkipWithError("the pie was not drawn");
    }
}

// The whole chart of 100,000 slices (values 1 to 5, in the template's colours, each a tenth of a
// pixel wide or less at the rim) on a view and image of width x height, its painter turned as
// `turn` says.
void timeHairThinSlices(benchmark::State& state, Turn turn)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    const auto view = pieChart(100'000, false);
    view->setFrame(QRect(QPoint(0, 0), size));
    view->notifyDataSetChanged();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    timePieDraws(state, *view, image, turnAbout(QRectF(QPointF(0, 0), QSizeF(size)).center(), turn));
}

void hairThinSlices(benchmark::State& state)
{
    timeHairThinSlices(state, Turn::none);
}

// The painter turned (1), sheared (2) or stretched (3) about the picture's middle.
void hairThinSlicesTurned(benchmark::State& state)
{
    timeHairThinSlices(state, Turn(state.range(2)));
}

// The whole chart of `slices` slices on a square view `side` points across drawn at `ratio` pixels
// a point into a 1200 x 600 image whose middle lies `reach` percent of the radius above the pie's
// centre (the painter moved there; 100 puts it on the top of the rim): only a part of the pie
// shows.
void partOfAPie(benchmark::State& state)
{
    const int side = int(state.range(0));
    const auto view = pieChart(state.range(2), false);
    view->setFrame(QRect(0, 0, side, side));
    view->notifyDataSetChanged();
    const QPointF spot = view->centerCircleBox() - QPointF(0, view->radius() * double(state.range(3)) / 100);
    const QPointF move = QPointF(600, 300) - spot;
    timePieDraws(state, *view, ChartBench::canvas(double(state.range(1))), QTransform::fromTranslate(move.x(), move.y()));
}

// The whole chart of `slices` slices on a 1200 x 600 view drawn at `ratio` pixels a point: what a
// part of that pie (partOfAPie) must not cost more than.
void wholePie(benchmark::State& state)
{
    const auto view = pieChart(state.range(0), false);
    timePieDraws(state, *view, ChartBench::canvas(double(state.range(1))), QTransform());
}

// The process's CPU time in seconds (Qt's pooled threads included).
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The least CPU time of a few draws of `view` into `image`, white first (the fill not timed), its
// painter moved by `transform`, after one untimed draw that lays the view out.
double leastDrawTime(PieChartView& view, QImage& image, const QTransform& transform)
{
    double least = HUGE_VAL;
    for (int k = 0; k < 4; ++k) {
        image.fill(Qt::white);
        const double before = processSeconds();
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setTransform(transform);
        view.drawChart(painter);
        painter.end();
        least = k == 0 ? least : std::min(least, processSeconds() - before);
    }
    return least;
}

// Parts of a pie of `slices` slices at `percent` / 100 pixels a point against their whole: the pie
// on a 1200 x 600 view (the whole), then on square views 5,000, 10,000 and 20,000 points across
// with the picture's middle on the centre, or 25, 50, 75, 100 or 110 percent of the radius from
// it above, to the right or down and to the right at 45 degrees (the parts), each timed by its
// least CPU time over three draws. Counters: the whole's time, the dearest part's, worst, the
// dearest part's time over the whole's, and dearer, how many of the 48 parts cost more than the
// whole; the label names the dearest part.
void partsAgainstTheirWhole(benchmark::State& state)
{
    const auto view = pieChart(state.range(0), false);
    const double ratio = double(state.range(1)) / 100;
    QImage image = ChartBench::canvas(ratio);
    double whole = 0;
    double dearest = 0;
    int dearer = 0;
    std::string which;
    for (auto _ : state) {
        view->setFrame(QRect(0, 0, 1200, 600));
        view->notifyDataSetChanged();
        whole = leastDrawTime(*view, image, QTransform());
        dearest = 0;
        dearer = 0;
        for (const int side : {5000, 10000, 20000}) {
            view->setFrame(QRect(0, 0, side, side));
            view->notifyDataSetChanged();
            for (const int reach : {0, 25, 50, 75, 100, 110}) {
                for (const int towards : {-90, 0, 45}) {
                    if (reach == 0 && towards != -90) {
                        continue;
                    }
                    const double radians = towards * std::numbers::pi / 180;
                    const QPointF spot = view->centerCircleBox()
                        + QPointF(std::cos(radians), std::sin(radians)) * view->radius() * reach / 100;
                    const QPointF move = QPointF(600, 300) - spot;
                    const double part = leastDrawTime(*view, image, QTransform::fromTranslate(move.x(), move.y()));
                    dearer += part > whole ? 1 : 0;
                    if (part > dearest) {
                        dearest = part;
                        which = "view " + std::to_string(side) + ", " + std::to_string(reach) + "% of the radius at "
                            + std::to_string(towards) + " degrees";
                    }
                }
            }
        }
    }
    state.counters["wholeMs"] = whole * 1000;
    state.counters["dearestMs"] = dearest * 1000;
    state.counters["worst"] = dearest / whole;
    state.counters["dearer"] = dearer;
    state.SetLabel(which);
}

// The whole chart of 100,000 slices on a 1200 x 600 view whose painter shows nothing: scaled by 0
// (0) or moved by a NaN (1). The counter peakMB is as for timePieDraws; nothing may be drawn.
void pieThatShowsNothing(benchmark::State& state)
{
    const auto view = pieChart(100'000, false);
    QImage image = ChartBench::canvas();
    const QTransform transform = state.range(0) == 0
        ? QTransform::fromScale(0, 0)
        : QTransform::fromTranslate(std::numeric_limits<double>::quiet_NaN(), 0);
    const double before = restartPeak();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setTransform(transform);
        view->drawChart(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["peakMB"] = memoryFigure("VmHWM") - before;
    if (inkedPixels(image) != 0) {
        state.SkipWithError("a painter that shows nothing drew");
    }
}

// Qt Charts: one pie series of the same values in the same colours without borders (the
// engine's slices have none), the engine's radius and hole, no legend, no animation, no margins,
// labels on (1) or off (0): the engine's value texts in its value font and colour, level and
// inside their slices; laid out by one untimed render, then rendered through the scene.
void qtCharts(benchmark::State& state)
{
    // The engine's radius, as a share of Qt Charts' largest (half its plot area's smaller side).
    const auto engine = pieChartAsQtCharts(1, true);
    QImage scratch = ChartBench::canvas();
    QPainter layout(&scratch);
    engine->drawChart(layout);
    layout.end();
    const double radius = engine->radius();
    const auto engineSet = engine->data()->dataSets().first();
    const auto formatter = engineSet->valueFormatter();
    const bool labels = state.range(1) != 0;
    auto* series = new QPieSeries;
    for (qint64 i = 0; i < state.range(0); ++i) {
        auto* slice = series->append(formatter->stringForValue(sliceValue(i), nullptr, 0, nullptr), sliceValue(i));
        slice->setColor(engineSet->colorAtIndex(i));
        slice->setPen(Qt::NoPen);
        slice->setLabelFont(engineSet->valueFont());
        slice->setLabelColor(engineSet->valueTextColorAt(i));
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
    }
    series->setLabelsVisible(labels);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(0, 0, 0, 0));
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(0, 0, 1200, 600);
    QPainter qtLayout(&scratch);
    scene.render(&qtLayout, QRectF(0, 0, 1200, 600), QRectF(0, 0, 1200, 600));
    qtLayout.end();
    const QRectF plotArea = chart->plotArea();
    // Qt Charts measures the hole against the plot area too.
    const double pieSize = radius / (std::min(plotArea.width(), plotArea.height()) / 2);
    series->setPieSize(pieSize);
    series->setHoleSize(pieSize * engine->holeRadiusPercent());
    drawLoop(state, [&](QPainter& painter) {
        scene.render(&painter, QRectF(0, 0, 1200, 600), QRectF(0, 0, 1200, 600));
    });
}

}

BENCHMARK(chartEngine)->Args({1000, 1})->Args({1000, 0})->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(farSelectionShift)->Unit(benchmark::kMillisecond);
BENCHMARK(hugeValueLinePen)->Unit(benchmark::kMillisecond);
BENCHMARK(hairThinSlices)->Args({1200, 600})->Args({4000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(hairThinSlicesTurned)
    ->ArgNames({"width", "height", "turn"})
    ->Args({1200, 600, int(Turn::rotated)})
    ->Args({4000, 3000, int(Turn::rotated)})
    ->Args({1200, 600, int(Turn::sheared)})
    ->Args({1200, 600, int(Turn::stretched)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(partOfAPie)
    ->ArgNames({"side", "ratio", "slices", "reach"})
    ->ArgsProduct({{5000, 10000}, {1, 2}, {100'000}, {100}})
    ->ArgsProduct({{10000}, {2, 3}, {10'000, 20'000}, {100, 50}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(wholePie)->ArgNames({"slices", "ratio"})->ArgsProduct({{10'000, 20'000}, {2, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(partsAgainstTheirWhole)
    ->ArgNames({"slices", "percent"})
    ->ArgsProduct({{1000, 3000, 10'000, 30'000, 100'000}, {100, 150, 200, 250, 300}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(pieThatShowsNothing)->ArgName("nan")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(chartEngineStage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(chartEngineDataAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(sliceElements)->Unit(benchmark::kMillisecond);
BENCHMARK(qtCharts)->Args({1000, 1})->Args({1000, 0})->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ChartBench::runBenchmarks(argc, argv);
}
