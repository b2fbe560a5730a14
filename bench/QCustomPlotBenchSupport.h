#pragma once

// What the benchmarks that draw against QCustomPlot share: one graph drawn whole at 1200 x 600.
// Without the library (libqcustomplot-dev) its rows are skipped with a message.

#include "ChartBenchSupport.h"

#if BRISVALE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace ChartBench {

// Times drawing a QCustomPlot of one graph through `points` in `color`, as a line of width 1
// when `line` is on, with a filled circle as wide as the marks of `settings` at each point, at
// `ratio` pixels a point, antialiased, `at` points right and down. The plot is shown (offscreen) and sized to 1200 x 600
// before it is drawn whole into the canvas; the first picture must be the whole chart.
inline void timeQCustomPlotDraws(benchmark::State& state, const QList<QPointF>& points, const ChartSettings& settings,
                                 const QColor& color, bool line, qreal ratio, int at = 0)
{
#if BRISVALE_QCUSTOMPLOT
    QCustomPlot plot;
    plot.setAntialiasedElements(QCP::aeAll);
    QCPGraph* graph = plot.addGraph();
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(points.size());
    values.reserve(points.size());
    for (const QPointF& point : points) {
        keys.append(point.x());
        values.append(point.y());
    }
    graph->setData(keys, values, true);
    graph->setPen(QPen(color, 1));
    graph->setLineStyle(line ? QCPGraph::lsLine : QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(color, 1), color, 2 * settings.markRadius));
    plot.xAxis->setRange(settings.x.minimum, settings.x.maximum);
    plot.yAxis->setRange(settings.y.minimum, settings.y.maximum);
    plot.show();
    plot.resize(1200, 600);
    QCoreApplication::processEvents();
    plot.replot();
    const auto frame = [&plot] {
        return PlotFrame{QRectF(plot.axisRect()->rect()),
                         {plot.xAxis->range().lower, plot.xAxis->range().upper},
                         {plot.yAxis->range().lower, plot.yAxis->range().upper}};
    };
    timeDraws<QCPPainter>(
        state, [&plot](QCPPainter& painter) { plot.toPainter(&painter, 1200, 600); },
        [&](const QImage& image) { return wholeChartFault(image, settings, frame(), points.last()); }, ratio, at);
#else
    Q_UNUSED(points);
    Q_UNUSED(settings);
    Q_UNUSED(color);
    Q_UNUSED(line);
    Q_UNUSED(ratio);
    Q_UNUSED(at);
    state.SkipWithError("QCustomPlot is not installed (scripts/setup installs libqcustomplot-dev)");
#endif
}

}
