/*
 * Keeps a chart's viewport: its size, the content rectangle inset from it by four offsets, and a
 * touch matrix whose a and d entries are the scales and tx and ty the translations. The zoom,
 * setZoom, fitScreen and translate methods only build a new matrix from the stored one. refresh
 * stores a matrix, constrains it to the scale limits and the drag offsets, and asks the chart to
 * redisplay. The offsets are not stored: they are derived from the content rectangle and the chart
 * size, so any resize must read them first. The bounds tests go through ContentEdges built from
 * the content rectangle.
 */
#include "ChartEngine/foundation/ViewPortHandler.h"

#include "ChartEngine/foundation/ViewPortChart.h"

#include <cmath>

namespace Charts {

namespace {

// The clamp's own minimum and maximum: on a tie the first argument of min and the second of max
// win, which only shows with zeros of opposite sign.
double lesser(double first, double second)
{
    // Returns `first` unless `second` is strictly less, so lesser(0.0, -0.0) gives 0.0.
    return second < first ? second : first;
}

double greater(double first, double second)
{
    // Returns `second` on a tie, so greater(0.0, -0.0) gives -0.0.
    return second >= first ? second : first;
}

}

ViewPortHandler::ViewPortHandler(double width, double height)
{
    // The offsets read here come from the content rectangle as it was first set; the rectangle
    // then spans the given size less those offsets.
    ViewPortHandler::setChartDimens(width, height);
}

ViewPortHandler::~ViewPortHandler() = default;

AffineTransform ViewPortHandler::touchMatrix() const { return m_touchMatrix; }
QRectF ViewPortHandler::contentRect() const { return m_contentRect; }
double ViewPortHandler::chartWidth() const { return m_chartWidth; }
double ViewPortHandler::chartHeight() const { return m_chartHeight; }
double ViewPortHandler::minScaleY() const { return m_minScaleY; }
double ViewPortHandler::maxScaleY() const { return m_maxScaleY; }
double ViewPortHandler::minScaleX() const { return m_minScaleX; }
double ViewPortHandler::maxScaleX() const { return m_maxScaleX; }
double ViewPortHandler::scaleX() const { return m_scaleX; }
double ViewPortHandler::scaleY() const { return m_scaleY; }
double ViewPortHandler::transX() const { return m_transX; }
double ViewPortHandler::transY() const { return m_transY; }

void ViewPortHandler::setTouchMatrix(const AffineTransform& matrix) { m_touchMatrix = matrix; }
void ViewPortHandler::setContentRect(const QRectF& rect) { m_contentRect = rect; }
void ViewPortHandler::setChartWidth(double width) { m_chartWidth = width; }
void ViewPortHandler::setChartHeight(double height) { m_chartHeight = height; }
void ViewPortHandler::setMinScaleY(double scale) { m_minScaleY = scale; }
void ViewPortHandler::setMaxScaleY(double scale) { m_maxScaleY = scale; }
void ViewPortHandler::setMinScaleX(double scale) { m_minScaleX = scale; }
void ViewPortHandler::setMaxScaleX(double scale) { m_maxScaleX = scale; }
void ViewPortHandler::setScaleX(double scale) { m_scaleX = scale; }
void ViewPortHandler::setScaleY(double scale) { m_scaleY = scale; }
void ViewPortHandler::setTransX(double translation) { m_transX = translation; }
void ViewPortHandler::setTransY(double translation) { m_transY = translation; }

void ViewPortHandler::setChartDimens(double width, double height)
{
    // The offsets are read before the size changes, so they survive the resize.
    const double left = offsetLeft();
    const double top = offsetTop();
    const double right = offsetRight();
    const double bottom = offsetBottom();
    m_chartHeight = height;
    m_chartWidth = width;
    restrainViewPort(left, top, right, bottom);
}

bool ViewPortHandler::hasChartDimens() const
{
    // A size of zero, a negative size or NaN counts as having no dimensions.
    return chartHeight() > 0 && chartWidth() > 0;
}

void ViewPortHandler::restrainViewPort(double offsetLeft, double offsetTop, double offsetRight,
                                       double offsetBottom)
{
    // Nothing is clamped: offsets larger than the chart give a negative width or height. An
    // offset that is no finite number is 0: Qt never finishes painting over a rectangle of NaN.
    const auto finite = [](double offset) { return std::isfinite(offset) ? offset : 0.0; };
    offsetLeft = finite(offsetLeft);
    offsetTop = finite(offsetTop);
    offsetRight = finite(offsetRight);
    offsetBottom = finite(offsetBottom);
    // For example, a 400 by 300 chart with offsets left 10, top 20, right 30 and bottom 40 gives
    // the rectangle (10, 20, 360, 240).
    m_contentRect = QRectF(offsetLeft, offsetTop, chartWidth() - offsetLeft - offsetRight,
                           chartHeight() - offsetBottom - offsetTop);
}

double ViewPortHandler::offsetLeft() const { return contentRect().x(); }

double ViewPortHandler::offsetRight() const
{
    const QRectF rect = contentRect();
    // Recovers the offset from the rectangle: with the rectangle above, 400 - 360 - 10 = 30.
    return chartWidth() - rect.width() - rect.x();
}

double ViewPortHandler::offsetTop() const { return contentRect().y(); }

double ViewPortHandler::offsetBottom() const
{
    const QRectF rect = contentRect();
    return chartHeight() - rect.height() - rect.y();
}

double ViewPortHandler::contentTop() const { return contentRect().y(); }
double ViewPortHandler::contentLeft() const { return contentRect().x(); }

double ViewPortHandler::contentRight() const
{
    const QRectF rect = contentRect();
    return rect.width() + rect.x();
}

double ViewPortHandler::contentBottom() const
{
    const QRectF rect = contentRect();
    return rect.height() + rect.y();
}

double ViewPortHandler::contentWidth() const { return contentRect().width(); }
double ViewPortHandler::contentHeight() const { return contentRect().height(); }

QPointF ViewPortHandler::contentCenter() const
{
    const QRectF rect = contentRect();
    return {rect.x() + rect.width() * 0.5, rect.y() + rect.height() * 0.5};
}

AffineTransform ViewPortHandler::zoom(double scaleX, double scaleY) const
{
    // Only returns the new matrix; it takes effect when passed to refresh.
    return touchMatrix().scaled(scaleX, scaleY);
}

AffineTransform ViewPortHandler::zoom(double scaleX, double scaleY, double x, double y) const
{
    // Moves to (x, y), scales, then moves back, so the zoom is taken about that point.
    return touchMatrix().translated(x, y).scaled(scaleX, scaleY).translated(-x, -y);
}

AffineTransform ViewPortHandler::zoomIn(double x, double y) const
{
    // The factors 1.4 and 0.7 are not inverses: zooming in and then out leaves a scale of 0.98.
    return zoom(1.4, 1.4, x, y);
}

AffineTransform ViewPortHandler::zoomOut(double x, double y) const
{
    return zoom(0.7, 0.7, x, y);
}

AffineTransform ViewPortHandler::resetZoom() const
{
    return zoom(1, 1, 0, 0);
}

AffineTransform ViewPortHandler::setZoom(double scaleX, double scaleY) const
{
    AffineTransform matrix = touchMatrix();
    // Overwrites the two scale entries only; the translation and the other entries of the stored
    // matrix are kept.
    matrix.a = scaleX;
    matrix.d = scaleY;
    return matrix;
}

AffineTransform ViewPortHandler::setZoom(double scaleX, double scaleY, double x, double y) const
{
    AffineTransform matrix = touchMatrix();
    // The scales are set to 1 first, so the new scales replace the old ones and do not multiply
    // them.
    matrix.a = 1;
    matrix.d = 1;
    return matrix.translated(x, y).scaled(scaleX, scaleY).translated(-x, -y);
}

AffineTransform ViewPortHandler::fitScreen()
{
    // Lowers both minimum scales to 1 but does not store the identity; the caller has to pass it
    // to refresh.
    m_minScaleX = 1;
    m_minScaleY = 1;
    return AffineTransform::identity();
}

AffineTransform ViewPortHandler::translate(const QPointF& pt) const
{
    // For example, a point (110, 50) with offsets left 10 and top 20 gives dx 100 and dy 30, and
    // the matrix is then shifted by (-100, -30).
    const double dx = pt.x() - offsetLeft();
    const double dy = pt.y() - offsetTop();
    return touchMatrix().concatenated(AffineTransform::translation(-dx, -dy));
}

void ViewPortHandler::centerViewPort(const QPointF& pt, ViewPortChart* chart)
{
    refresh(translate(pt), chart, true);
}

AffineTransform ViewPortHandler::refresh(const AffineTransform& newMatrix, ViewPortChart* chart,
                                         bool invalidate)
{
    // The redisplay is asked for on every call, whatever `invalidate` says.
    Q_UNUSED(invalidate);
    m_touchMatrix = newMatrix;
    // Constrains before the redisplay, so the chart always sees a matrix within the limits.
    constrainMatrix(m_touchMatrix, contentRect());
    if (chart) {
        chart->setNeedsDisplayInRect(chart->bounds());
    }
    return touchMatrix();
}

void ViewPortHandler::constrainMatrix(AffineTransform& matrix, const QRectF& content)
{
    // Clamps the scale between the limits: with a minimum of 1 and a maximum of 10, 15 becomes 10
    // and 0.5 becomes 1. If the minimum exceeds the maximum, the maximum wins, because lesser is
    // applied last.
    m_scaleX = lesser(greater(minScaleX(), matrix.a), maxScaleX());
    m_scaleY = lesser(greater(minScaleY(), matrix.d), maxScaleY());

    const double width = content.width();
    const double height = content.height();

    // With no drag offset the data moves left until its right end meets the right edge, and
    // never right of its left end; vertically it moves down until its top meets the top edge.
    const double maxTransX = -width * (scaleX() - 1);
    m_transX = lesser(greater(matrix.tx, maxTransX - m_transOffsetX), m_transOffsetX);

    const double maxTransY = height * (scaleY() - 1);
    // Height 240 at scale 2 lets ty range over [-offsetY, 240 + offsetY]; greater is applied last,
    // so the lower bound wins if the range is empty.
    m_transY = greater(lesser(matrix.ty, maxTransY + m_transOffsetY), -m_transOffsetY);

    // Writes the clamped values back so that the caller's matrix and the stored fields agree.
    matrix.tx = transX();
    matrix.a = scaleX();
    matrix.ty = transY();
    matrix.d = scaleY();
}

void ViewPortHandler::setMinimumScaleX(double scale)
{
    // Minimums below 1 are raised to 1. The matrix is constrained again at once, so the stored
    // scale and translation obey the new limit.
    m_minScaleX = scale < 1 ? 1 : scale;
    constrainMatrix(m_touchMatrix, contentRect());
}

void ViewPortHandler::setMaximumScaleX(double scale)
{
    // A maximum of 0 means no upper limit.
    m_maxScaleX = scale == 0 ? DBL_MAX : scale;
    constrainMatrix(m_touchMatrix, contentRect());
}

void ViewPortHandler::setMinMaxScaleX(double minScaleX, double maxScaleX)
{
    m_minScaleX = minScaleX < 1 ? 1 : minScaleX;
    m_maxScaleX = maxScaleX == 0 ? DBL_MAX : maxScaleX;
    constrainMatrix(m_touchMatrix, contentRect());
}

void ViewPortHandler::setMinimumScaleY(double scale)
{
    m_minScaleY = scale < 1 ? 1 : scale;
    constrainMatrix(m_touchMatrix, contentRect());
}

void ViewPortHandler::setMaximumScaleY(double scale)
{
    m_maxScaleY = scale == 0 ? DBL_MAX : scale;
    constrainMatrix(m_touchMatrix, contentRect());
}

void ViewPortHandler::setMinMaxScaleY(double minScaleY, double maxScaleY)
{
    m_minScaleY = minScaleY < 1 ? 1 : minScaleY;
    m_maxScaleY = maxScaleY == 0 ? DBL_MAX : maxScaleY;
    constrainMatrix(m_touchMatrix, contentRect());
}

bool ViewPortHandler::isInBoundsX(double x) const
{
    return isInBoundsLeft(x) && isInBoundsRight(x);
}

bool ViewPortHandler::isInBoundsY(double y) const
{
    return isInBoundsTop(y) && isInBoundsBottom(y);
}

bool ViewPortHandler::isInBounds(const QPointF& point) const
{
    return isInBounds(point.x(), point.y());
}

bool ViewPortHandler::isInBounds(double x, double y) const
{
    return isInBoundsX(x) && isInBoundsY(y);
}

ContentEdges ViewPortHandler::contentEdges() const
{
    const QRectF rect = contentRect();
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

bool ViewPortHandler::isInBoundsLeft(double x) const
{
    return contentEdges().isInBoundsLeft(x);
}

bool ViewPortHandler::isInBoundsRight(double x) const
{
    return contentEdges().isInBoundsRight(x);
}

bool ViewPortHandler::isInBoundsTop(double y) const
{
    return contentEdges().isInBoundsTop(y);
}

bool ViewPortHandler::isInBoundsBottom(double y) const
{
    return contentEdges().isInBoundsBottom(y);
}

bool ViewPortHandler::isIntersectingLine(const QPointF& from, const QPointF& to) const
{
    if (isInBounds(from) || isInBounds(to)) {
        return true;
    }
    if (from.x() == to.x()) {
        // A vertical line counts as crossing when its x lies within the content's columns; its y
        // span is not checked.
        return isInBoundsX(from.x());
    }
    // Tests the whole line through the two points, written as y = m·x + b, not only the segment
    // between them.
    const double m = (to.y() - from.y()) / (to.x() - from.x());
    const double b = from.y() - m * from.x();
    if (isInBoundsY(m * contentLeft() + b)) {
        return true; // crosses the left edge
    }
    // A horizontal line that misses the left edge is reported as not crossing, which also keeps
    // the divisions by m below from dividing by zero.
    if (m == 0) {
        return false;
    }
    if (isInBoundsX((contentBottom() - b) / m)) {
        return true; // crosses the bottom edge
    }
    return isInBoundsX((contentTop() - b) / m); // crosses the top edge
}

bool ViewPortHandler::isFullyZoomedOut() const
{
    return isFullyZoomedOutX() && isFullyZoomedOutY();
}

bool ViewPortHandler::isFullyZoomedOutY() const
{
    // The negated comparisons make a NaN scale count as fully zoomed out. For example, a minimum
    // of 2 with a scale of 2 gives false, because the minimum is above 1.
    return !(scaleY() > minScaleY()) && !(minScaleY() > 1);
}

bool ViewPortHandler::isFullyZoomedOutX() const
{
    return !(scaleX() > minScaleX()) && !(minScaleX() > 1);
}

void ViewPortHandler::setDragOffsetX(double offset) { m_transOffsetX = offset; }
void ViewPortHandler::setDragOffsetY(double offset) { m_transOffsetY = offset; }

bool ViewPortHandler::hasNoDragOffset() const
{
    // A drag offset of zero or less on each axis counts as none.
    return m_transOffsetX <= 0 && m_transOffsetY <= 0;
}

// These are strict comparisons: a scale that equals its limit cannot zoom further.
bool ViewPortHandler::canZoomOutMoreX() const { return scaleX() > minScaleX(); }
bool ViewPortHandler::canZoomInMoreX() const { return scaleX() < maxScaleX(); }
bool ViewPortHandler::canZoomOutMoreY() const { return scaleY() > minScaleY(); }
bool ViewPortHandler::canZoomInMoreY() const { return scaleY() < maxScaleY(); }

}
