#pragma once

// What the chart drawing benchmarks share: the image they draw into, a count of the pixels a
// chart inked (a run that drew nothing is an error, not a fast result), the check that a picture
// is the whole chart, and their main.

#include "ChartEngine/components/XAxis.h"
#include "ChartEngine/components/YAxis.h"
#include "ChartEngine/views/BarLineChartViewBase.h"

#include <QApplication>
#include <QImage>
#include <QLocale>

#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ChartBench {

// A white image of 1200 x 600 points at `ratio` pixels a point, ARGB32 premultiplied; with room
// for such a chart `at` points right of and below its top-left corner.
inline QImage canvas(qreal ratio = 1, int at = 0)
{
    QImage image(int(std::ceil((1200 + at) * ratio)), int(std::ceil((600 + at) * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The 1200 x 600 points of the canvas from the device pixel nearest the chart's top-left corner,
// `at` points in.
inline QImage chartOf(const QImage& canvas, int at)
{
    const qreal ratio = canvas.devicePixelRatio();
    const int corner = int(std::floor(at * ratio));
    QImage chart = canvas.copy(QRect(QPoint(corner, corner), QSize(1200, 600) * ratio));
    chart.setDevicePixelRatio(ratio);
    return chart;
}

// The number of pixels for which `counts` holds.
template <typename Predicate>
qint64 countPixels(const QImage& image, Predicate counts)
{
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += counts(line[x]) ? 1 : 0;
        }
    }
    return count;
}

// Blue enough to be the series' (0, 61, 165), antialiased over white included; the grid, the
// axes and their labels are grey or black.
inline bool seriesBlue(QRgb pixel)
{
    return qBlue(pixel) - qRed(pixel) > 50;
}

// An axis range as a chart was given it or reports it.
struct AxisRange {
    double minimum;
    double maximum;
    bool operator==(const AxisRange&) const = default;
};

// Where a chart placed its data: the plot area in points and the axis ranges, as it reports them.
struct PlotFrame {
    QRectF plotArea;
    AxisRange x;
    AxisRange y;
};

// What a row gives every chart it draws: the axis ranges, and the radius in points of the mark
// at each point.
struct ChartSettings {
    AxisRange x;
    AxisRange y;
    double markRadius;
};

// Why the picture is not the whole chart set up by `settings`, or nullptr when it is: the chart
// keeps the axis ranges, the mark of `last`, the rightmost point, is inked where the plot area
// puts it, and nothing of the series shows right of that mark as far as the image's edge (a
// corner of the chart scaled onto the image shows the series there).
inline const char* wholeChartFault(const QImage& image, const ChartSettings& settings, const PlotFrame& frame,
                                   QPointF last)
{
    if (frame.x != settings.x || frame.y != settings.y) {
        return "the chart does not keep the axis ranges it was given";
    }
    const auto along = [](const AxisRange& range, double value) {
        return (value - range.minimum) / (range.maximum - range.minimum);
    };
    const QRectF& area = frame.plotArea;
    const qreal ratio = image.devicePixelRatio();
    const QPointF mark = QPointF(area.left() + along(settings.x, last.x()) * area.width(),
                                 area.bottom() - along(settings.y, last.y()) * area.height())
                         * ratio;
    const double radius = settings.markRadius * ratio;
    const int top = std::max(0, int(std::floor(mark.y() - radius)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(mark.y() + radius)));
    qint64 inDisc = 0;
    qint64 inked = 0;
    for (int y = top; y <= bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const int right = std::min(image.width() - 1, int(mark.x() + radius));
        for (int x = std::max(0, int(mark.x() - radius)); x <= right; ++x) {
            if (std::hypot(x + 0.5 - mark.x(), y + 0.5 - mark.y()) <= radius) {
                ++inDisc;
                inked += seriesBlue(line[x]) ? 1 : 0;
            }
        }
        for (int x = std::max(0, int(mark.x() + radius + 3 * ratio)); x < image.width(); ++x) {
            if (seriesBlue(line[x])) {
                return "the series shows right of its last point: the picture is not the whole chart";
            }
        }
    }
    return inked * 4 >= inDisc && inked > 0 ? nullptr : "the last point's mark is not where the plot area puts it";
}

// Where the engine's x-y chart placed its data.
inline PlotFrame engineFrame(const Charts::BarLineChartViewBase& view)
{
    return {view.contentRect(),
            {view.xAxis()->axisMinimum(), view.xAxis()->axisMaximum()},
            {view.leftAxis()->axisMinimum(), view.leftAxis()->axisMaximum()}};
}

// The rows of a point mark benchmark, in milliseconds a draw: 10,000, 100,000 and 1,000,000
// points, each at 1 and 2 pixels a point (a percent of 100 and 200) with the chart at the canvas's
// corner; and 100,000 and 1,000,000 at the ratios of screens of 106 to 150 dpi or desktop scales
// of 110 to 150 % (1.1, 1.25, 1.4, 1.5), the chart at (9, 9), where a layout's default margin puts
// it in a window, but for 1.1. At 1.25 a chart at (9, 9) stands at 11.25 device pixels. The rows of
// one count follow one another.
inline void pointCountsAndRatios(benchmark::internal::Benchmark* rows)
{
    rows->ArgNames({"points", "percent", "at"})->Unit(benchmark::kMillisecond);
    for (const qint64 count : {10000, 100000, 1000000}) {
        for (const qint64 percent : {100, 200}) {
            rows->Args({count, percent, 0});
        }
        for (const auto& [percent, at] : {std::pair{110, 0}, std::pair{125, 9}, std::pair{140, 9}, std::pair{150, 9}}) {
            if (count >= 100000) {
                rows->Args({count, percent, at});
            }
        }
    }
}

// A row's pixels a point and the place of its chart, in points right and down.
inline qreal rowRatio(const benchmark::State& state)
{
    return qreal(state.range(1)) / 100;
}

inline int rowPlace(const benchmark::State& state)
{
    return int(state.range(2));
}

// What a check of a picture answers: whether the chart drew enough, or the fault of its picture.
inline const char* faultOf(bool drewEnough)
{
    return drewEnough ? nullptr : "the chart was not drawn";
}

inline const char* faultOf(const char* fault)
{
    return fault;
}

// Times `draw` with a `Painter` on one canvas of `ratio` pixels a point, antialiased, moved `at`
// points right and down, again and again; first checks one picture of the chart (a run that drew
// nothing or less than the whole chart is an error, not a fast result).
template <typename Painter = QPainter, typename Draw, typename Check>
void timeDraws(benchmark::State& state, Draw draw, Check check, qreal ratio = 1, int at = 0)
{
    QImage image = canvas(ratio, at);
    const auto once = [&] {
        Painter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.translate(at, at);
        draw(painter);
    };
    once();
    if (const char* fault = faultOf(check(chartOf(image, at)))) {
        state.SkipWithError(fault);
        return;
    }
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Times repainting `chart`, a widget of 1200 x 600 points, at (`at`, `at`) in a window of its own
// shown offscreen: the window rendered whole into a canvas of `ratio` pixels a point, each widget
// through its paint event on a painter whose device places it, as a window's backing store is
// painted on a screen of that ratio. First checks one picture of the chart. The chart leaves the
// window afterwards.
template <typename Check>
void timeWidgetRepaints(benchmark::State& state, QWidget& chart, Check check, qreal ratio, int at)
{
    QWidget window;
    chart.setParent(&window);
    chart.setGeometry(at, at, 1200, 600);
    window.resize(1200 + at, 600 + at);
    window.show();
    QCoreApplication::processEvents();
    // A chart with the focus draws a frame along its edge.
    chart.clearFocus();
    QImage image = canvas(ratio, at);
    window.render(&image);
    if (const char* fault = faultOf(check(chartOf(image, at)))) {
        state.SkipWithError(fault);
    } else {
        for (auto _ : state) {
            window.render(&image);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    chart.setParent(nullptr);
}

// Runs the registered benchmarks offscreen, in the English locale.
inline int runBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}
