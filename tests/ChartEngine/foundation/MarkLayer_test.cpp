#include "ChartEngine/foundation/MarkLayer.h"
#include "ChartEngine/foundation/MarkStamp.h"

#include "support/ImageInk.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

using namespace Charts;

namespace {

// An aliased square or an antialiased disc `size` pixels across in `color`, stamped at scale 1.
MarkStamp stamp(bool disc, double size, const QColor& color)
{
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter like(&canvas);
    like.setRenderHint(QPainter::Antialiasing, disc);
    like.setPen(Qt::NoPen);
    like.setBrush(color);
    return *MarkStamp::paint(like, 1.0, size / 2, {QPoint(0, 0)}, QPointF(50, 50), [=](QPainter& p, QPointF c) {
                const QRectF box(c.x() - size / 2, c.y() - size / 2, size, size);
                disc ? p.drawEllipse(box) : p.drawRect(box);
            }).stamp;
}

struct Placed {
    const MarkStamp* stamp;
    QPoint center;
    // Whether any of it shows under the marks drawn after it.
    bool shows;
};

QPoint topLeftOf(const Placed& mark)
{
    return mark.center - QPoint(mark.stamp->centerPixel, mark.stamp->centerPixel);
}

}

// Marks listed in the order they are drawn; the layer lays them from the last to the first and
// passes over a mark whose inked pixels the later ones made opaque. The layer over white shows what
// the stamps drawn over one another by Qt show, but for the rounding of a level or two. The large
// square is wider than a word of the layer's bits.
TEST(MarkLayer, PassesOverWhatLaterMarksCoverWhole)
{
    const MarkStamp square = stamp(false, 8, Qt::blue);
    const MarkStamp disc = stamp(true, 8, Qt::red);
    const MarkStamp veil = stamp(false, 8, QColor(0, 160, 0, 128));
    const MarkStamp large = stamp(false, 80, Qt::darkYellow);
    const std::vector<std::pair<const char*, std::vector<Placed>>> cases = {
        {"an opaque square on the same square", {{&square, {30, 30}, false}, {&square, {30, 30}, true}}},
        {"an opaque square a pixel beside it", {{&square, {30, 30}, true}, {&square, {31, 30}, true}}},
        {"a disc on the same disc, whose edge lets it through", {{&disc, {30, 30}, true}, {&disc, {30, 30}, true}}},
        {"a translucent square on the same square", {{&veil, {30, 30}, true}, {&veil, {30, 30}, true}}},
        {"a square under a disc", {{&square, {30, 30}, true}, {&disc, {30, 30}, true}}},
        {"a square and a disc under a large square, a square beside it",
         {{&square, {30, 30}, false}, {&disc, {50, 53}, false}, {&square, {98, 60}, true}, {&large, {60, 60}, true}}},
        {"a large square under a translucent square and a disc, laid after them",
         {{&large, {60, 60}, true}, {&veil, {40, 40}, true}, {&disc, {60, 60}, true}}},
        {"a square under two that cover it together",
         {{&square, {30, 30}, false}, {&square, {30, 26}, true}, {&square, {30, 34}, true}}},
    };
    for (const auto& [name, marks] : cases) {
        QImage drawnInOrder(130, 130, QImage::Format_ARGB32_Premultiplied);
        drawnInOrder.fill(Qt::white);
        QImage laid = drawnInOrder;
        QPainter inOrder(&drawnInOrder);
        for (const Placed& mark : marks) {
            inOrder.drawImage(topLeftOf(mark) + mark.stamp->inked.topLeft(), mark.stamp->image);
        }
        inOrder.end();

        MarkLayer layer;
        layer.reset(QRect(0, 0, 130, 130));
        for (size_t i = marks.size(); i-- > 0;) {
            EXPECT_EQ(layer.layUnder(*marks[i].stamp, topLeftOf(marks[i])), marks[i].shows) << name << ", mark " << i;
        }
        QPainter(&laid).drawImage(QPoint(0, 0), layer.image());
        EXPECT_LE(ImageInk::largestDifference(laid, drawnInOrder), 2) << name;
    }
}
