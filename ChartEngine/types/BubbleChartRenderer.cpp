/*
 * Draws a bubble chart, builds its accessibility elements, and draws its value labels and
 * highlight rings. drawDataSet maps each entry in the x bounds through the transformer's
 * value-to-pixel matrix, with y scaled by the y phase. It sizes the bubble from referenceSize and
 * sizeFactor, sorts it by bubbleVisibility, collects the bubbles it keeps, and then paints them
 * through StampedMarks. describeBubbles repeats the same mapping over every entry, so that the
 * elements left on screen match the bubbles drawn. drawDataSet and drawValuesOfSet share m_xBounds
 * and reset it for each set. describeEntries stores the per-set lists that
 * accessibilityOrderedElements returns.
 */
#include "ChartEngine/types/BubbleChartRenderer.h"
#include "ChartEngine/foundation/ClippedDrawing.h"
#include "ChartEngine/foundation/NumberUtils.h"
#include "ChartEngine/foundation/StampedMarks.h"

#include "ChartEngine/data/BubbleChartData.h"
#include "ChartEngine/data/BubbleChartDataEntry.h"
#include "ChartEngine/data/BubbleChartDataSetProtocol.h"
#include "ChartEngine/foundation/AffineTransform.h"
#include "ChartEngine/foundation/DrawingUtils.h"
#include "ChartEngine/foundation/NSUIAccessibilityElement.h"
#include "ChartEngine/foundation/Transformer.h"
#include "ChartEngine/foundation/ValueFormatter.h"
#include "ChartEngine/foundation/ViewPortHandler.h"
#include "ChartEngine/types/BubbleChartView.h"
#include "ChartEngine/types/StrokePen.h"
#include "ChartEngine/types/XYChartDrawing.h"
#include "ChartEngine/views/AccessibilityHeader.h"
#include "ChartEngine/views/BubbleChartDataProvider.h"
#include "ChartEngine/views/PointAccessibility.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace Charts {

namespace {

// shown bubbles are drawn, skipped ones are passed over, and the first endsSet bubble stops the
// loop over its set.
enum class Visibility { shown, skipped, endsSet };

// A bubble is passed over unless its lower edge lies below the content's top, its upper edge
// above the content's bottom and its right edge right of the content's left; one whose left
// edge lies right of the content ends its set.
Visibility bubbleVisibility(const ViewPortHandler& handler, QPointF center, double half)
{
    // With y growing downward, center.y() + half is the bubble's lower edge. For example, with the
    // content's top at 10, a centre at y 5 and half 3, the lower edge is 8, so the top test fails
    // and the bubble is skipped.
    if (!handler.isInBoundsTop(center.y() + half) || !handler.isInBoundsBottom(center.y() - half)
        || !handler.isInBoundsLeft(center.x() + half)) {
        return Visibility::skipped;
    }
    // Only the left edge, center.x() - half, is tested against the right: a bubble that only
    // overlaps the right edge is still shown.
    return handler.isInBoundsRight(center.x() - half) ? Visibility::shown : Visibility::endsSet;
}

double sizeFactor(double size, const BubbleChartDataSetProtocol& dataSet)
{
    // Without normalisation the raw size is the factor, so a size of 3 draws three reference sizes
    // across.
    if (!dataSet.isNormalizeSizeEnabled()) {
        return size;
    }
    // The square root makes the area follow the size. For example, size 25 with maxSize 100 gives
    // sqrt(0.25) = 0.5, half the reference diameter. A maxSize of 0 gives 1 instead of dividing by
    // zero.
    return dataSet.maxSize() == 0.0 ? 1.0 : std::sqrt(size / dataSet.maxSize());
}

// A bubble as the pass draws it: its centre and diameter in pixels, and whether it is seen.
struct Bubble {
    QPointF center;
    double diameter = 0;
    Visibility visibility = Visibility::skipped;

    // The bounding square of the circle, used both to fill the ellipse and as an element's frame.
    QRectF square() const
    {
        return QRectF(center.x() - diameter / 2, center.y() - diameter / 2, diameter, diameter);
    }
};

// The bubble of an entry of `size` centred at `center`, `reference` being the diameter of a
// size factor of 1.
Bubble bubbleAt(const ViewPortHandler& handler, QPointF center, double reference, double size,
                const BubbleChartDataSetProtocol& dataSet)
{
    // The diameter is tested as a radius, diameter / 2, against each edge.
    const double diameter = reference * sizeFactor(size, dataSet);
    return {center, diameter, bubbleVisibility(handler, center, diameter / 2)};
}

std::shared_ptr<ChartDataEntry> bubbleEntry(const BubbleChartDataSetProtocol& dataSet, qint64 j)
{
    // Null when the entry is not a BubbleChartDataEntry; the result is widened back to
    // ChartDataEntry for forEachValuePoint.
    return std::dynamic_pointer_cast<BubbleChartDataEntry>(dataSet.entryForIndex(j));
}

// printf's "%.2f" without a locale: "50.00", "inf", "-inf", and "nan" for every not-a-number.
QString twoDecimals(double value)
{
    // NaN is caught before to_chars so that every NaN reads "nan", whatever its sign bit.
    if (std::isnan(value)) {
        return QStringLiteral("nan");
    }
    // 350 characters hold the longest fixed rendering of any finite double (up to 309 integer
    // digits, a sign, a point and two decimals), so to_chars does not run out of room.
    std::array<char, 350> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

// The entry x as a colour index: truncated toward zero, held to the 64-bit range; 0 when it is
// not finite.
qint64 colorIndex(double x)
{
    return std::isfinite(x) ? checkedInteger<qint64>(x) : 0;
}

QColor halfBrightness(const QColor& color)
{
    const QColor hsv = color.toHsv();
    // Only the HSV value is halved; hue, saturation and alpha are kept. For example, a value of
    // 0.8 becomes 0.4.
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), hsv.valueF() / 2, hsv.alphaF());
}

// The values' alpha: the x phase held to 0 ... 1, or the y phase when that gives 1.
double valueAlpha(double phaseX, double phaseY)
{
    // A NaN phase counts as fully shown.
    const auto unit = [](double phase) { return std::isnan(phase) ? 1.0 : std::clamp(phase, 0.0, 1.0); };
    const double alpha = unit(phaseX);
    // For example, phaseX 0.5 gives 0.5 whatever phaseY is, while phaseX 1 with phaseY 0.3 gives
    // 0.3.
    return alpha == 1.0 ? unit(phaseY) : alpha;
}

}

BubbleChartRenderer::BubbleChartRenderer(QObject* chart, std::shared_ptr<Animator> animator,
                                         std::shared_ptr<ViewPortHandler> viewPortHandler)
    : BarLineScatterCandleBubbleRenderer(std::move(animator), std::move(viewPortHandler))
    , m_chart(chart)
{
}

BubbleChartRenderer::~BubbleChartRenderer() = default;

BubbleChartDataProvider* BubbleChartRenderer::dataProvider() const
{
    // m_chart is a QPointer, so this is null once the chart object is destroyed, as well as when
    // it is not a bubble provider.
    return dynamic_cast<BubbleChartDataProvider*>(m_chart.data());
}

void BubbleChartRenderer::setDataProvider(QObject* chart)
{
    m_chart = chart;
}

ChartViewBase* BubbleChartRenderer::chartView() const
{
    return qobject_cast<ChartViewBase*>(m_chart.data());
}

QList<DataRenderer::Elements> BubbleChartRenderer::accessibilityOrderedElements()
{
    accessibleChartElements();
    // Returns the lists stored by describeEntries, or one empty list per data set while none are
    // stored.
    return m_accessibilityOrderedElements.value_or(emptyOrderedElements());
}

QList<DataRenderer::Elements> BubbleChartRenderer::emptyOrderedElements() const
{
    const auto bubbleData = chartView() ? dataProvider()->bubbleData() : nullptr;
    // One empty list per data set. There are none when the chart is not a view or has no bubble
    // data.
    return QList<Elements>(bubbleData ? bubbleData->dataSetCount() : 0);
}

// The smaller of the content height and the pixel width of one x unit.
double BubbleChartRenderer::referenceSize(const Transformer& transformer) const
{
    // abs keeps the width positive on an inverted axis. For example, if x 0 maps to 100 px and x 1
    // to 140 px, the unit width is 40. With a content height of 300, the reference is 40.
    const double unitWidth = std::abs(transformer.pixelForValues(1, 0).x() - transformer.pixelForValues(0, 0).x());
    const ViewPortHandler& handler = *viewPortHandler();
    return std::min(std::abs(handler.contentBottom() - handler.contentTop()), unitWidth);
}

// ---- Bubbles and accessibility ----

void BubbleChartRenderer::drawData(QPainter& painter)
{
    const auto* provider = dataProvider();
    const auto bubbleData = provider ? provider->bubbleData() : nullptr;
    if (!bubbleData) {
        return;
    }
    auto* view = qobject_cast<BubbleChartView*>(chartView());
    // Only a bubble chart view gets a header; inside another view (such as a combined chart) the
    // header is null.
    beginAccessibleElements(view ? createAccessibleHeader(*view, *bubbleData, QStringLiteral("Bubble Chart"))
                                 : nullptr);
    // i counts every set, including those not drawn, so it stays the set's position in the chart
    // data.
    qint64 i = 0;
    for (const auto& dataSet : bubbleData->dataSets()) {
        const auto bubbleSet = std::dynamic_pointer_cast<BubbleChartDataSetProtocol>(dataSet);
        if (bubbleSet && bubbleSet->isVisible()) {
            drawDataSet(painter, *bubbleSet, i);
        }
        // Incremented even for sets that are skipped, so the index stays aligned with the data.
        ++i;
    }
    // Posted once, after every set has been drawn.
    accessibilityPostLayoutChangedNotification();
}

namespace {

// A bubble to draw, and its look: its diameter and colour.
struct DrawnBubble {
    Bubble bubble;
    QColor color;
    MarkLook look;
};

MarkLook bubbleLook(double diameter, const QColor& color)
{
    // Only the diameter and the colour vary; the other fields are fixed. Two bubbles therefore
    // share a look, and a stamp, exactly when both match.
    return {1, {diameter, 0.0}, {quint64(color.rgba64()), 0}, std::abs(diameter) / 2};
}

// Whether the bubbles repeat their looks, most of them sharing theirs with another: then they are
// copied from stamps of their looks; bubbles mostly of looks of their own are drawn one by one.
bool repeatLooks(const std::vector<DrawnBubble>& bubbles)
{
    std::unordered_set<MarkLook, MarkLookHash> looks;
    for (const DrawnBubble& bubble : bubbles) {
        looks.insert(bubble.look);
    }
    // For example, 10 bubbles with 5 distinct looks give 10 <= 10, so they are stamped; with 6
    // looks, 12 > 10, so they are drawn one by one. An empty set passes, and nothing is drawn.
    return 2 * looks.size() <= bubbles.size();
}

}

void BubbleChartRenderer::drawDataSet(QPainter& painter, const BubbleChartDataSetProtocol& dataSet,
                                      qint64 /*dataSetIndex*/)
{
    const auto* provider = dataProvider();
    if (!provider) {
        return;
    }
    const auto transformer = provider->getTransformer(dataSet.axisDependency());
    const double phase = phaseY();
    // Recomputed for each set from the provider and the animator; the loop below walks the indices
    // it yields.
    m_xBounds.set(*provider, dataSet, animator().get());
    const AffineTransform matrix = transformer->valueToPixelMatrix();
    const double reference = referenceSize(*transformer);
    std::vector<DrawnBubble> drawn;
    for (const qint64 j : m_xBounds) {
        const auto entry = std::dynamic_pointer_cast<BubbleChartDataEntry>(dataSet.entryForIndex(j));
        if (!entry) {
            continue;
        }
        // Scaling y by the phase lets the bubbles rise from y 0 while the animation runs.
        const Bubble bubble = bubbleAt(*viewPortHandler(), matrix.map(QPointF(entry->x(), entry->y() * phase)),
                                       reference, entry->size(), dataSet);
        if (bubble.visibility == Visibility::skipped) {
            continue;
        }
        if (bubble.visibility == Visibility::endsSet) {
            // The rest of the set is not examined once a bubble lies right of the content.
            break;
        }
        const QColor color = dataSet.colorAtIndex(j);
        // The bubbles are collected before any is painted, so that repeatLooks can judge the whole
        // set.
        drawn.push_back({bubble, color, bubbleLook(bubble.diameter, color)});
    }
    const QRectF bounds = viewPortHandler()->chartBounds();
    painter.save();
    // Bubbles are filled only; the brush is set per bubble.
    painter.setPen(Qt::NoPen);
    {
        // Stamping happens only when it is enabled and the looks repeat. The block ends the
        // StampedMarks object's life before the painter is restored.
        StampedMarks marks(painter, bounds, m_markStamps, isMarkStampingEnabled() && repeatLooks(drawn));
        for (const DrawnBubble& each : drawn) {
            marks.draw(each.look, each.bubble.center, [&](QPainter& on, QPointF center) {
                on.setBrush(each.color);
                // The centre given by marks is used rather than the bubble's own, since a stamp
                // may be drawn somewhere other than the bubble.
                drawClippedEllipse(on, Bubble{center, each.bubble.diameter}.square(), bounds);
            });
        }
    }
    painter.restore();
}

// Every entry of every visible set, in data-set order; off screen where the pass draws no
// bubble (outside the x bounds, or passed over).
DataRenderer::Elements BubbleChartRenderer::describeEntries() const
{
    const auto* provider = dataProvider();
    const auto bubbleData = provider ? provider->bubbleData() : nullptr;
    // Reset on every call, so a set that is not visible, or not a bubble set, keeps an empty list.
    m_accessibilityOrderedElements = emptyOrderedElements();
    Elements elements;
    if (!bubbleData) {
        return elements;
    }
    qint64 i = 0;
    for (const auto& dataSet : bubbleData->dataSets()) {
        const auto bubbleSet = std::dynamic_pointer_cast<BubbleChartDataSetProtocol>(dataSet);
        const auto points = bubbleSet ? pointSourceOf(chartView(), bubbleData.get(), *bubbleSet, i, viewPortHandler().get())
                                      : std::nullopt;
        // The size check guards against more data sets than there are stored lists.
        if (points && bubbleSet->isVisible() && i < m_accessibilityOrderedElements->size()) {
            (*m_accessibilityOrderedElements)[i] = describeBubbles(*points, *bubbleSet);
            elements.append(m_accessibilityOrderedElements->at(i));
        }
        ++i;
    }
    return elements;
}

DataRenderer::Elements BubbleChartRenderer::describeBubbles(const PointSource& points,
                                                            const BubbleChartDataSetProtocol& dataSet) const
{
    const auto* provider = dataProvider();
    const auto transformer = provider->getTransformer(dataSet.axisDependency());
    const XBounds bounds(*provider, dataSet, animator().get());
    const AffineTransform matrix = transformer->valueToPixelMatrix();
    const double reference = referenceSize(*transformer);
    const double phase = phaseY();
    Elements elements;
    // As in the pass, the first bubble right of the content ends what is drawn.
    bool ended = false;
    // Every entry is described, not just those in the x bounds, so each entry has an element.
    for (qint64 j = 0; j < dataSet.entryCount(); ++j) {
        const auto entry = std::dynamic_pointer_cast<BubbleChartDataEntry>(dataSet.entryForIndex(j));
        if (!entry) {
            continue;
        }
        const Bubble bubble = bubbleAt(*viewPortHandler(), matrix.map(QPointF(entry->x(), entry->y() * phase)),
                                       reference, entry->size(), dataSet);
        // Only an endsSet bubble inside the x bounds matches drawDataSet's break. Once set, ended
        // marks every later entry off screen.
        ended = ended || (bounds.contains(j) && bubble.visibility == Visibility::endsSet);
        // For example, a reference of 40 with size 25 and maxSize 100 (normalised) gives a
        // diameter of 20, which reads "20.00 %". A maxSize of 0 yields "inf".
        auto element = makeAccessibilityElement(j, points, bubble.diameter / dataSet.maxSize() * 100, bubble.square());
        element->setOffScreen(ended || !bounds.contains(j) || bubble.visibility != Visibility::shown);
        elements.append(element);
    }
    return elements;
}

std::shared_ptr<NSUIAccessibilityElement> BubbleChartRenderer::makeAccessibilityElement(
    qint64 j, const PointSource& source, double sizePercent, const QRectF& square) const
{
    return makePointElement(source, j, square,
                            QStringLiteral(", bubble size: ") + twoDecimals(sizePercent) + QStringLiteral(" %"));
}

// ---- Values ----

void BubbleChartRenderer::drawValues(QPainter& painter)
{
    const auto* provider = dataProvider();
    const auto bubbleData = provider ? provider->bubbleData() : nullptr;
    // A missing provider or bubble data, or a refusal from isDrawingValuesAllowed, skips every
    // label.
    if (!bubbleData || !isDrawingValuesAllowed(provider)) {
        return;
    }
    // Computed once, so every set's labels fade together.
    const double alpha = valueAlpha(phaseX(), phaseY());
    qint64 i = 0;
    for (const auto& dataSet : bubbleData->dataSets()) {
        const auto bubbleSet = std::dynamic_pointer_cast<BubbleChartDataSetProtocol>(dataSet);
        if (bubbleSet && shouldDrawValues(*bubbleSet)) {
            drawValuesOfSet(painter, *bubbleSet, i, alpha);
        }
        ++i;
    }
}

// Each label, the bubble's size, is centred on its bubble.
void BubbleChartRenderer::drawValuesOfSet(QPainter& painter, const BubbleChartDataSetProtocol& dataSet, qint64 i,
                                          double alpha)
{
    const auto* provider = dataProvider();
    const ViewPortHandler* handler = viewPortHandler().get();
    const auto formatter = dataSet.valueFormatter();
    const double phase = phaseY();
    const double lineHeight = fontLineHeight(dataSet.valueFont());
    m_xBounds.set(*provider, dataSet, animator().get());
    XYChartDrawing::forEachValuePoint(
        *handler, provider->getTransformer(dataSet.axisDependency())->valueToPixelMatrix(), m_xBounds,
        [&dataSet](qint64 j) { return bubbleEntry(dataSet, j); },
        [phase](const ChartDataEntry& e) { return QPointF(e.x(), e.y() * phase); },
        [&](qint64 j, const ChartDataEntry& e, QPointF point) {
            // The label depends on this flag, but the icon below is drawn either way.
            if (dataSet.isDrawValuesEnabled()) {
                const double size = static_cast<const BubbleChartDataEntry&>(e).size();
                // i is the data set's index, passed on to the formatter.
                const QString text = formatter ? formatter->stringForValue(size, &e, i, handler) : QString();
                QColor color = dataSet.valueTextColorAt(j);
                // The animation's alpha replaces the text colour's own alpha.
                color.setAlphaF(static_cast<float>(alpha));
                // Raising the baseline by half a line height centres the text vertically on the
                // bubble.
                XYChartDrawing::drawValueLabel(painter, dataSet, text, point, point.y() - lineHeight / 2, color);
            }
            XYChartDrawing::drawValueIcon(painter, dataSet, e, point);
        });
}

void BubbleChartRenderer::drawExtras(QPainter&)
{
}

// ---- Highlights ----

void BubbleChartRenderer::drawHighlighted(QPainter& painter, const HighlightList& indices)
{
    const auto* provider = dataProvider();
    const auto bubbleData = provider ? provider->bubbleData() : nullptr;
    if (!bubbleData) {
        return;
    }
    painter.save();
    // No brush, so the highlight is a ring and leaves the bubble's fill showing.
    painter.setBrush(Qt::NoBrush);
    XYChartDrawing::forEachHighlightTarget<BubbleChartDataSetProtocol, BubbleChartDataEntry>(
        *bubbleData, indices, *this,
        [&](Highlight& highlight, const BubbleChartDataSetProtocol& dataSet, const BubbleChartDataEntry& entry) {
            // The returned flag tells forEachHighlightTarget whether to go on.
            return drawHighlight(painter, highlight, dataSet, entry);
        });
    painter.restore();
}

// False when the bubble lies right of the content, which ends the pass.
bool BubbleChartRenderer::drawHighlight(QPainter& painter, Highlight& highlight,
                                        const BubbleChartDataSetProtocol& dataSet, const BubbleChartDataEntry& entry)
{
    const auto transformer = dataProvider()->getTransformer(dataSet.axisDependency());
    // Placed exactly as in drawDataSet, with the y phase applied, so the ring falls on the drawn
    // bubble.
    const Bubble bubble = bubbleAt(*viewPortHandler(), transformer->pixelForValues(entry.x(), entry.y() * phaseY()),
                                   referenceSize(*transformer), entry.size(), dataSet);
    if (bubble.visibility != Visibility::shown) {
        // A skipped bubble returns true, so the pass goes on; an endsSet bubble returns false,
        // which ends it.
        return bubble.visibility == Visibility::skipped;
    }
    // The colour is looked up by the entry's x value, not its index.
    const QColor color = halfBrightness(dataSet.colorAtIndex(colorIndex(entry.x())));
    painter.setPen(strokePen(color, dataSet.highlightCircleWidth()));
    drawClippedEllipse(painter, bubble.square(), viewPortHandler()->chartBounds());
    // Records where the highlight was drawn, at the bubble's centre.
    highlight.setDraw(bubble.center);
    return true;
}

}
