#pragma once

#include "ChartEngine/foundation/MarkStamps.h"

#include <QPainter>
#include <QtNumeric>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>
#include <utility>

namespace Charts {

// One pass of point marks (a line's circles, a scatter's shapes, bubbles) drawn in their order.
// On a plain raster painter each mark is copied from a stamp of its look (MarkStamps), painted
// once through the same drawing as the mark, at the quarter of a device pixel nearest the mark's
// place: a copy stands at most an eighth of a device pixel from where the mark would. The copies
// are combined in a layer drawn over the picture when the pass ends or a mark must be drawn as it
// is, so that the marks still lie one over the other in their order; a mark that later ones cover
// whole is not copied at all (MarkLayer). Marks all of one colour lie alike in any order: they are
// laid spread over the batch (every 64th first), so that the first few cover most of a crowd and
// the rest, covered whole, are passed over. Qt's rasterizer took a hundred times longer over a
// crowd of marks, each inked on its own.
//
// Each mark is drawn as it is, through `paint`, where a copy would not ink what it inks: on
// another painter (a PDF writer, a recording), with a transform beyond a move and the device's
// scale, a clip that is not a rectangle, drawing that does not go over what lies beneath, with
// stamping off; a mark whose reach is not within the bounds or that reaches farther than its look
// says; and the rest of a pass whose marks are mostly of looks of their own.
class StampedMarks {
public:
    StampedMarks(QPainter& painter, const QRectF& bounds, MarkStamps& stamps, bool enabled = true);
    ~StampedMarks();

    StampedMarks(const StampedMarks&) = delete;
    StampedMarks& operator=(const StampedMarks&) = delete;

    // Whether the painter's marks are copied from stamps.
    bool isStamping() const { return m_stamping; }

    // Draws the mark of `look` centred at `center`, as `paint(painter, center)` draws it.
    template <typename Paint> void draw(const MarkLook& look, QPointF center, const Paint& paint)
    {
        if (!copy(look, center, std::cref(paint))) {
            paint(m_painter, center);
        }
    }

    // Draws the copies made so far.
    void flush();

private:
    bool copy(const MarkLook& look, QPointF center, const MarkStamp::Painting& paint);
    // The centres a mark may stand at to be copied: none by default.
    struct Centres {
        double left = qInf();
        double top = qInf();
        double right = -qInf();
        double bottom = -qInf();
        bool holds(QPointF center) const
        {
            return center.x() >= left && center.x() <= right && center.y() >= top && center.y() <= bottom;
        }
    };
    Centres centresThatFit(const MarkLook& look) const;
    const MarkStamp* stampAt(const MarkLook& look, QPoint quarter, QPointF center, const MarkStamp::Painting& paint);
    void widenExtent(int left, int top, int size);
    void noteColor(const MarkStamp& stamp);
    void layBatch();
    void drawLayer(const QRect& area);

    QPainter& m_painter;
    QRectF m_bounds;
    MarkStamps& m_stamps;
    bool m_stamping = false;
    QTransform m_toDevice;
    // The device transform beneath the painter's own.
    QTransform m_beneath;
    double m_scale = 1.0;
    // The device pixels the copies made so far cover: the top-left one and the column and row
    // beyond the bottom-right one.
    struct Extent {
        int left = 0;
        int top = 0;
        int beyondRight = 0;
        int beyondBottom = 0;
    };
    Extent m_extent;
    // The one colour of the copies made so far, while they have one; the stamp copied last.
    std::optional<QRgb> m_oneColor;
    bool m_manyColors = false;
    const MarkStamp* m_lastStamp = nullptr;
    // The look of the mark copied last, and its stamps.
    MarkLook m_lastLook;
    MarkStamps::LookStamps* m_lastStamps = nullptr;
    Centres m_lastCentres;
    // The marks copied and the stamps painted in the pass.
    qint64 m_copied = 0;
    qint64 m_painted = 0;
};

}
