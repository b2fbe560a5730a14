#pragma once

#include "ChartEngine/foundation/MarkStamp.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace Charts {

// The marks of a batch combined in one layer of device pixels, which, drawn over what lies
// beneath, shows what the marks drawn one over the other in their order would show: drawing over
// is associative. The marks are laid from the last drawn to the first, each under what the layer
// holds, and only where the layer is not opaque yet (or nearly: less than a level of a mark would
// show there). A mark within tiles of the layer that are opaque whole is passed over at once; in a
// crowd of marks most are.
class MarkLayer {
public:
    // Empties the layer and sizes it to `area`, in device pixels.
    void reset(const QRect& area);

    // Lays `stamp` under what the layer holds, its top-left pixel at `topLeft` (the stamp lies
    // within the area). Answers whether it inked a pixel: false for a mark that the marks laid
    // before cover whole.
    bool layUnder(const MarkStamp& stamp, QPoint topLeft)
    {
        const int left = topLeft.x() - m_area.left();
        const int top = topLeft.y() - m_area.top();
        // Most marks are narrow stamps, laid many to a batch.
        if (!stamp.inkBits.empty() && stamp.inked.height() <= maxNarrowRows) {
            return layNarrowUnder(stamp, left, top);
        }
        return layWideUnder(stamp, left, top);
    }

    // The layer's pixels, premultiplied ARGB, valid until the next reset.
    QImage image();

private:
    bool isWithinOpaqueTiles(const QRect& rect) const;
    bool layNarrowUnder(const MarkStamp& stamp, int left, int top);
    bool layWideUnder(const MarkStamp& stamp, int left, int top);
    void layRunUnder(const quint32* stamp, int first, int y, quint64 open);
    void countOpaque(int first, int y, quint64 closed);

    // The rows of a stamp laid at once, a word across at most.
    static constexpr int maxNarrowRows = 64;

    QRect m_area;
    std::vector<quint32> m_pixels;
    // One bit per pixel, set where the pixel is opaque; each row starts a word.
    std::vector<quint64> m_opaque;
    // Alike, set where a pixel may hold ink: a pixel whose bit is clear holds none.
    std::vector<quint64> m_inked;
    int m_wordsPerRow = 0;
    // Per tile of 8 x 8 pixels, how many of its pixels are opaque, and a bit per tile set where
    // all are (each row of tiles starts a word).
    std::vector<quint8> m_tileCounts;
    std::vector<quint64> m_opaqueTiles;
    int m_tilesPerRow = 0;
    int m_tileWordsPerRow = 0;
};

}
