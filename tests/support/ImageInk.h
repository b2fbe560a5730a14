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

// The largest difference of a colour channel between two pictures of one size, their pixels
// premultiplied as they are drawn and compared unpremultiplied (as QImage::pixel() reads them),
// a row at a time.
inline int largestDifference(const QImage& a, const QImage& b)
{
    const QImage p = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage q = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < p.height(); ++y) {
        const auto* rowP = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        const auto* rowQ = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < p.width(); ++x) {
            if (rowP[x] != rowQ[x]) {
                const QRgb one = qUnpremultiply(rowP[x]);
                const QRgb other = qUnpremultiply(rowQ[x]);
                largest = std::max({largest, std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                                    std::abs(qBlue(one) - qBlue(other))});
            }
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
