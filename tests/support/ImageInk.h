#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

// Pictures for drawing tests: a white canvas and where dark ink fell on it.
namespace ImageInk {

inline QImage whiteCanvas()
{
    QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    return canvas;
}

// What `draw` paints on a white 400 x 300 canvas.
template <typename Draw> QImage painted(Draw draw)
{
    QImage canvas = whiteCanvas();
    QPainter painter(&canvas);
    draw(painter);
    painter.end();
    return canvas;
}

// The largest difference of a colour channel between two pictures of one size.
inline int largestDifference(const QImage& a, const QImage& b)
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

// The bounding box of the dark pixels, by pixel edges.
inline QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

}
