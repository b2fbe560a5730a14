#include "ChartEngine/foundation/MarkLayer.h"
#include "ChartEngine/foundation/MarkStamp.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

using namespace Charts;

namespace {

// A stamp of `paint` at (50, 50), antialiased or not, at scale 1.
MarkStamp stamp(double reach, bool antialiased, const MarkStamp::Painting& paint)
{
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter like(&canvas);
    like.setRenderHint(QPainter::Antialiasing, antialiased);
    like.setPen(Qt::NoPen);
    return *MarkStamp::paint(like, 1.0, reach, QPoint(0, 0), QPointF(50, 50), paint);
}

// An aliased opaque square of 8 pixels, an antialiased opaque disc of 8, a half-transparent
// square of 8, an aliased opaque square of 80 (wider than a word of the layer's bits).
const MarkStamp& square()
{
    static const MarkStamp made = stamp(4, false, [](QPainter& p, QPointF c) {
        p.fillRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), Qt::blue);
    });
    return made;
}

const MarkStamp& disc()
{
    static const MarkStamp made = stamp(4, true, [](QPainter& p, QPointF c) {
        p.setBrush(Qt::red);
        p.drawEllipse(c, 4, 4);
    });
    return made;
}

const MarkStamp& veil()
{
    static const MarkStamp made = stamp(4, false, [](QPainter& p, QPointF c) {
        p.fillRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), QColor(0, 160, 0, 128));
    });
    return made;
}

const MarkStamp& largeSquare()
{
    static const MarkStamp made = stamp(40, false, [](QPainter& p, QPointF c) {
        p.fillRect(QRectF(c.x() - 40, c.y() - 40, 80, 80), Qt::darkYellow);
    });
    return made;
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

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

}

// Marks listed in the order they are drawn; the layer lays them from the last to the first and
// passes over a mark whose inked pixels the later ones made opaque. The layer over white shows what
// the stamps drawn over one another by Qt show, but for the rounding of a level or two.
TEST(MarkLayer, PassesOverWhatLaterMarksCoverWhole)
{
    struct Case {
        const char* name;
        std::vector<Placed> marks;
    };
    const std::vector<Case> cases = {
        {"an opaque square on the same square", {{&square(), {30, 30}, false}, {&square(), {30, 30}, true}}},
        {"an opaque square a pixel beside it", {{&square(), {30, 30}, true}, {&square(), {31, 30}, true}}},
        {"a disc on the same disc, whose edge lets it through",
         {{&disc(), {30, 30}, true}, {&disc(), {30, 30}, true}}},
        {"a translucent square on the same square", {{&veil(), {30, 30}, true}, {&veil(), {30, 30}, true}}},
        {"a square under a disc", {{&square(), {30, 30}, true}, {&disc(), {30, 30}, true}}},
        {"squares and a disc under a large square, one beside it",
         {{&square(), {30, 30}, false},
          {&disc(), {50, 53}, false},
          {&square(), {98, 60}, true},
          {&largeSquare(), {60, 60}, true}}},
        {"a square under two that cover it together",
         {{&square(), {30, 30}, false}, {&square(), {30, 26}, true}, {&square(), {30, 34}, true}}},
    };
    for (const Case& c : cases) {
        QImage drawnInOrder(130, 130, QImage::Format_ARGB32_Premultiplied);
        drawnInOrder.fill(Qt::white);
        QPainter inOrder(&drawnInOrder);
        for (const Placed& mark : c.marks) {
            inOrder.drawImage(topLeftOf(mark), mark.stamp->image);
        }
        inOrder.end();

        MarkLayer layer;
        layer.reset(QRect(0, 0, 130, 130));
        std::vector<bool> shows(c.marks.size());
        for (size_t i = c.marks.size(); i-- > 0;) {
            shows[i] = layer.layUnder(*c.marks[i].stamp, topLeftOf(c.marks[i]));
        }
        QImage laid(130, 130, QImage::Format_ARGB32_Premultiplied);
        laid.fill(Qt::white);
        QPainter over(&laid);
        over.drawImage(QPoint(0, 0), layer.image());
        over.end();

        for (size_t i = 0; i < c.marks.size(); ++i) {
            EXPECT_EQ(shows[i], c.marks[i].shows) << c.name << ", mark " << i;
        }
        EXPECT_LE(largestDifference(laid, drawnInOrder), 2) << c.name;
    }
}
