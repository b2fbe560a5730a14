/*
 * Draws a scatter chart's sets and describes their entries for accessibility. drawData takes the
 * scatter data from the weakly held chart, opens the elements (with a header only inside a
 * ScatterChartView) and hands each visible scatter set to drawDataSet. drawDataSet maps each
 * uncovered entry through the set's value-to-pixel matrix, with y scaled by phaseY, and gives
 * those inside the content to StampedMarks together with the shape renderer's drawing.
 * describePoints repeats the same walk, so that the elements' off-screen flags match what was
 * drawn. Value labels and highlight lines go through XYChartDrawing at the same animated points.
 */
#include "ChartEngine/types/ScatterChartRenderer.h"

#include "ChartEngine/data/ScatterChartData.h"
#include "ChartEngine/data/ScatterChartDataSetProtocol.h"
#include "ChartEngine/foundation/AffineTransform.h"
#include "ChartEngine/foundation/ChartConsole.h"
#include "ChartEngine/foundation/DrawingUtils.h"
#include "ChartEngine/foundation/NSUIAccessibilityElement.h"
#include "ChartEngine/foundation/StampedMarks.h"
#include "ChartEngine/foundation/Transformer.h"
#include "ChartEngine/foundation/ValueFormatter.h"
#include "ChartEngine/foundation/ViewPortHandler.h"
#include "ChartEngine/types/ChevronDownShapeRenderer.h"
#include "ChartEngine/types/ChevronUpShapeRenderer.h"
#include "ChartEngine/types/CircleShapeRenderer.h"
#include "ChartEngine/types/CrossShapeRenderer.h"
#include "ChartEngine/types/ScatterChartView.h"
#include "ChartEngine/types/ShapeRenderer.h"
#include "ChartEngine/types/SquareShapeRenderer.h"
#include "ChartEngine/types/TriangleShapeRenderer.h"
#include "ChartEngine/types/XShapeRenderer.h"
#include "ChartEngine/types/XYChartDrawing.h"
#include "ChartEngine/views/AccessibilityHeader.h"
#include "ChartEngine/views/PointAccessibility.h"
#include "ChartEngine/views/ScatterChartDataProvider.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace Charts {

ScatterChartRenderer::ScatterChartRenderer(QObject* chart, std::shared_ptr<Animator> animator,
                                           std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineScatterCandleRadarRenderer(std::move(animator), std::move(viewPortHandler))
    , m_chart(chart)
{
}

ScatterChartRenderer::~ScatterChartRenderer() = default;

ScatterChartDataProvider* ScatterChartRenderer::dataProvider() const
{
    // A chart that answers no scatter provider, or one already destroyed (the QPointer then holds
    // null), gives null, and every stage returns early on that.
    return dynamic_cast<ScatterChartDataProvider*>(m_chart.data());
}

void ScatterChartRenderer::setDataProvider(QObject* chart)
{
    m_chart = chart;
}

void ScatterChartRenderer::drawData(QPainter& painter)
{
    const auto* provider = dataProvider();
    const auto scatterData = provider ? provider->scatterData() : nullptr;
    if (!scatterData) {
        return;
    }
    // Only a scatter chart view gets a header; in any other view beginAccessibleElements receives
    // null.
    auto* view = qobject_cast<ScatterChartView*>(m_chart.data());
    beginAccessibleElements(view ? createAccessibleHeader(*view, *scatterData, QStringLiteral("Scatter Chart"))
                                 : nullptr);
    for (const auto& dataSet : scatterData->dataSets()) {
        // Sets that are not scatter sets are passed over without notice.
        const auto scatterSet = std::dynamic_pointer_cast<ScatterChartDataSetProtocol>(dataSet);
        if (scatterSet && scatterSet->isVisible()) {
            drawDataSet(painter, *scatterSet);
        }
    }
    accessibilityPostLayoutChangedNotification();
}

namespace {

// The tag of a shape renderer's look: one of the shapes the engine draws, each of which draws
// alike wherever it stands, or 0 for a renderer of another kind, whose drawing may not.
int shapeDrawing(const ShapeRenderer& renderer)
{
    // typeid on the reference gives the exact dynamic type, so a subclass of one of these
    // renderers does not match and gets 0, because its drawing may differ.
    const std::type_info& type = typeid(renderer);
    const std::array<const std::type_info*, 7> shapes = {
        &typeid(SquareShapeRenderer), &typeid(CircleShapeRenderer), &typeid(TriangleShapeRenderer),
        &typeid(CrossShapeRenderer), &typeid(XShapeRenderer), &typeid(ChevronUpShapeRenderer),
        &typeid(ChevronDownShapeRenderer)};
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (type == *shapes[i]) {
            // Tags start at 1 so that 0 stays free for other kinds: SquareShapeRenderer gives 1
            // and ChevronDownShapeRenderer gives 7.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The look of the set's shape, its colour yet to be given. A missing hole colour leaves the hole
// as a clear one does. The chevrons reach a whole size from their point, a hole its radius.
MarkLook shapeLook(int drawing, const ScatterChartDataSetProtocol& dataSet)
{
    const double size = dataSet.scatterShapeSize();
    const double holeRadius = dataSet.scatterShapeHoleRadius();
    const auto holeColor = dataSet.scatterShapeHoleColor();
    // The last field is the larger of the two magnitudes; for example size 10 and hole radius 12
    // give 12. Colour slot 0 is left at 0 here and set for each point in drawDataSet.
    return {drawing,
            {size, holeRadius},
            {0, holeColor ? quint64(holeColor->rgba64()) : 0},
            std::max(std::abs(size), std::abs(holeRadius))};
}

}

void ScatterChartRenderer::drawDataSet(QPainter& painter, const ScatterChartDataSetProtocol& dataSet)
{
    const auto* provider = dataProvider();
    if (!provider) {
        return;
    }
    const auto shapeRenderer = dataSet.shapeRenderer();
    if (!shapeRenderer) {
        ChartConsole::printLine(QStringLiteral("There's no ShapeRenderer specified for ScatterDataSet"));
        return;
    }
    const ViewPortHandler& handler = *viewPortHandler();
    // The matrix is taken once per set rather than once per point.
    const AffineTransform matrix = provider->getTransformer(dataSet.axisDependency())->valueToPixelMatrix();
    const double phase = phaseY();
    const double count = uncoveredCount(dataSet);
    const int drawing = shapeDrawing(*shapeRenderer);
    MarkLook look = shapeLook(drawing, dataSet);
    painter.save();
    {
        // Stamping is used only when it is enabled and the shape is one the engine draws. The
        // inner block ends the marks' lifetime before painter.restore().
        StampedMarks marks(painter, handler.chartBounds(), m_markStamps, isMarkStampingEnabled() && drawing != 0);
        // i is compared as a double against a whole-number count; for example 10 entries at phaseX
        // 0.35 give ceil(3.5) = 4, so indices 0 to 3 are drawn.
        for (qint64 i = 0; static_cast<double>(i) < count; ++i) {
            const auto e = dataSet.entryForIndex(i);
            if (!e) {
                continue;
            }
            const QPointF point = matrix.map(QPointF(e->x(), e->y() * phase));
            // The entries are sorted by x, so once one point lies right of the content, every
            // later point does too.
            if (!handler.isInBoundsRight(point.x())) {
                break;
            }
            if (handler.isInBoundsLeft(point.x()) && handler.isInBoundsY(point.y())) {
                const QColor color = dataSet.colorAtIndex(i);
                // Between points of one set the look changes only in this colour.
                look.colors[0] = quint64(color.rgba64());
                // The marks either call this drawing at the point itself or use it to paint a
                // stamp of the look.
                marks.draw(look, point, [&](QPainter& on, QPointF center) {
                    shapeRenderer->renderShape(on, dataSet, handler, center, color);
                });
            }
        }
    }
    painter.restore();
}

// Compared in double: a phase that is not a number uncovers nothing.
double ScatterChartRenderer::uncoveredCount(const ScatterChartDataSetProtocol& dataSet) const
{
    const auto n = static_cast<double>(dataSet.entryCount());
    // std::min caps the count at n when phaseX exceeds 1. For a NaN phase, min returns its NaN
    // first argument, and every later comparison with it fails.
    return std::min(std::ceil(n * phaseX()), n);
}

// Every entry of every visible set that has a shape, in data-set order, framed by a square of
// three shape sizes about its point; off screen where the pass draws no shape.
DataRenderer::Elements ScatterChartRenderer::describeEntries() const
{
    const auto* provider = dataProvider();
    const auto scatterData = provider ? provider->scatterData() : nullptr;
    auto* view = qobject_cast<ChartViewBase*>(m_chart.data());
    Elements elements;
    if (!scatterData) {
        return elements;
    }
    qint64 i = 0;
    for (const auto& dataSet : scatterData->dataSets()) {
        const auto scatterSet = std::dynamic_pointer_cast<ScatterChartDataSetProtocol>(dataSet);
        // i counts every data set, scatter or not, so each point source gets the set's position in
        // the data.
        const auto points = scatterSet ? pointSourceOf(view, scatterData.get(), *scatterSet, i, viewPortHandler().get())
                                       : std::nullopt;
        if (points && scatterSet->isVisible() && scatterSet->shapeRenderer()) {
            elements.append(describePoints(*points, *scatterSet));
        }
        ++i;
    }
    return elements;
}

DataRenderer::Elements ScatterChartRenderer::describePoints(const PointSource& points,
                                                            const ScatterChartDataSetProtocol& dataSet) const
{
    const ViewPortHandler& handler = *viewPortHandler();
    const AffineTransform matrix = dataProvider()->getTransformer(dataSet.axisDependency())->valueToPixelMatrix();
    const double frameSize = 3 * dataSet.scatterShapeSize();
    const double phase = phaseY();
    const double count = uncoveredCount(dataSet);
    Elements elements;
    // As in the pass, the first point right of the content ends what is drawn.
    bool ended = false;
    // Unlike the drawing pass, this loop covers every entry, so each one gets an element whether
    // it was drawn or not.
    for (qint64 j = 0; j < dataSet.entryCount(); ++j) {
        const auto e = dataSet.entryForIndex(j);
        if (!e) {
            continue;
        }
        const QPointF point = matrix.map(QPointF(e->x(), e->y() * phase));
        // Once set, ended stays true: with a count of 4, entry 4 and every entry after it is
        // marked off screen, as the pass's break leaves them undrawn.
        ended = ended || !(static_cast<double>(j) < count) || !handler.isInBoundsRight(point.x());
        const QRectF frame(point.x() - frameSize / 2, point.y() - frameSize / 2, frameSize, frameSize);
        auto element = makePointElement(points, j, frame);
        element->setOffScreen(ended || !handler.isInBoundsLeft(point.x()) || !handler.isInBoundsY(point.y()));
        elements.append(element);
    }
    return elements;
}

void ScatterChartRenderer::drawValues(QPainter& painter)
{
    const auto* provider = dataProvider();
    const auto scatterData = provider ? provider->scatterData() : nullptr;
    // Values are drawn only when the base renderer's allowance (the entry count against the
    // chart's limit) admits them.
    if (!scatterData || !isDrawingValuesAllowed(provider)) {
        return;
    }
    // i counts all sets, so the formatter receives the set's index in the data.
    qint64 i = 0;
    for (const auto& dataSet : scatterData->dataSets()) {
        const auto scatterSet = std::dynamic_pointer_cast<ScatterChartDataSetProtocol>(dataSet);
        if (scatterSet && shouldDrawValues(*scatterSet)) {
            drawValuesOfSet(painter, *scatterSet, i);
        }
        ++i;
    }
}

// Each label stands a shape size and a line above its point.
void ScatterChartRenderer::drawValuesOfSet(QPainter& painter, const ScatterChartDataSetProtocol& dataSet, qint64 i)
{
    const auto* provider = dataProvider();
    const ViewPortHandler* handler = viewPortHandler().get();
    const auto formatter = dataSet.valueFormatter();
    const double phase = phaseY();
    // The label sits a shape size plus a line of the value font above the point; for example size
    // 10 and a 14 px line put it 24 px above.
    const double above = dataSet.scatterShapeSize() + fontLineHeight(dataSet.valueFont());
    // The x bounds must be set before forEachValuePoint, which reads m_xBounds to choose the
    // entries it visits.
    m_xBounds.set(*provider, dataSet, animator().get());
    XYChartDrawing::forEachValuePoint(
        *handler, provider->getTransformer(dataSet.axisDependency())->valueToPixelMatrix(), m_xBounds,
        [&dataSet](qint64 j) { return dataSet.entryForIndex(j); },
        [phase](const ChartDataEntry& e) { return QPointF(e.x(), e.y() * phase); },
        [&](qint64 j, const ChartDataEntry& e, QPointF point) {
            // Only the label depends on isDrawValuesEnabled; drawValueIcon is called for every
            // visited point.
            if (dataSet.isDrawValuesEnabled()) {
                // Without a formatter the label text is empty.
                const QString text = formatter ? formatter->stringForValue(e.y(), &e, i, handler) : QString();
                XYChartDrawing::drawValueLabel(painter, dataSet, text, point, point.y() - above,
                                               dataSet.valueTextColorAt(j));
            }
            XYChartDrawing::drawValueIcon(painter, dataSet, e, point);
        });
}

// Scatter charts have no extras to draw.
void ScatterChartRenderer::drawExtras(QPainter&)
{
}

void ScatterChartRenderer::drawHighlighted(QPainter& painter, const HighlightList& indices)
{
    const auto* provider = dataProvider();
    const auto scatterData = provider ? provider->scatterData() : nullptr;
    if (!scatterData) {
        return;
    }
    painter.save();
    XYChartDrawing::forEachHighlightTarget<ScatterChartDataSetProtocol, ChartDataEntry>(
        *scatterData, indices, *this,
        [&](Highlight& highlight, const ScatterChartDataSetProtocol& dataSet, const ChartDataEntry& entry) {
            // The point uses the same phaseY scaling as the data pass, so the lines meet the shape
            // where it is drawn during animation.
            const QPointF point =
                provider->getTransformer(dataSet.axisDependency())->pixelForValues(entry.x(), entry.y() * phaseY());
            XYChartDrawing::drawHighlightLines(painter, *this, highlight, dataSet, point);
            return true;
        });
    painter.restore();
}

}
