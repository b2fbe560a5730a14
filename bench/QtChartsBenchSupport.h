#pragma once

// What the benchmarks that draw against Qt Charts share: a chart drawn the way its scene draws
// it, or through its view shown at 1200 x 600, at the engine's 1200 x 600.

#include "ChartBenchSupport.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QValueAxis>
#include <QXYSeries>

#include <memory>

namespace ChartBench {

// Times drawing the chart through a scene of 1200 x 600, as `timeDraws` times the engine's
// charts; the chart, which the caller keeps, leaves the scene afterwards.
template <typename Check>
void timeQtChartDraws(benchmark::State& state, QChart& chart, Check drewEnough)
{
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.resize(1200, 600);
    scene.setSceneRect(0, 0, 1200, 600);
    timeDraws(
        state, [&](QPainter& painter) { scene.render(&painter, QRectF(0, 0, 1200, 600), scene.sceneRect()); },
        drewEnough);
    scene.removeItem(&chart);
}

// A chart of the one series, without legend, its value axes set to the ranges of `settings`.
inline QChart* qtChartOf(QXYSeries* series, const ChartSettings& settings)
{
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setRange(settings.x.minimum, settings.x.maximum);
    y->setRange(settings.y.minimum, settings.y.maximum);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    return chart;
}

inline PlotFrame qtChartFrame(const QChart& chart)
{
    const auto range = [&chart](Qt::Orientation orientation) {
        const auto* axis = qobject_cast<const QValueAxis*>(chart.axes(orientation).value(0));
        return axis ? AxisRange{axis->min(), axis->max()} : AxisRange{0, 0};
    };
    return {chart.plotArea(), range(Qt::Horizontal), range(Qt::Vertical)};
}

// A view of the chart shown (offscreen) before it is sized, so that its viewport, the part
// `render` draws, is the whole 1200 x 600 chart; the view owns the chart.
inline std::unique_ptr<QChartView> shownQtChartView(QChart* chart)
{
    auto view = std::make_unique<QChartView>(chart);
    view->setFrameShape(QFrame::NoFrame);
    view->setRenderHint(QPainter::Antialiasing);
    view->show();
    view->resize(1200, 600);
    QCoreApplication::processEvents();
    return view;
}

// Times rendering the shown view's chart at `ratio` pixels a point, antialiased, `at` points right
// and down. The first
// picture must be the whole chart with the series' last point `last` (wholeChartFault).
inline void timeQtChartViewDraws(benchmark::State& state, QChartView& view, const ChartSettings& settings,
                                 QPointF last, qreal ratio, int at = 0)
{
    if (view.viewport()->size() != QSize(1200, 600)) {
        state.SkipWithError("Qt Charts' viewport is not the image's size");
        return;
    }
    timeDraws(
        state, [&view](QPainter& painter) { view.render(&painter, QRectF(0, 0, 1200, 600), view.viewport()->rect()); },
        [&](const QImage& image) { return wholeChartFault(image, settings, qtChartFrame(*view.chart()), last); },
        ratio, at);
}

}
