#include "ChartEngine/foundation/MarkLayer.h"

#include "ChartEngine/foundation/MarkStamp.h"

#include <algorithm>
#include <bit>

namespace Charts {

namespace {

constexpr int wordBits = 64;
constexpr int tileShift = 3;

// The premultiplied pixel `pixel` times `alpha` / 255, each channel rounded, two at a time.
quint32 scaledPixel(quint32 pixel, quint32 alpha)
{
    quint32 redBlue = (pixel & 0x00ff00ffU) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ffU) + 0x00800080U) >> 8) & 0x00ff00ffU;
    quint32 alphaGreen = ((pixel >> 8) & 0x00ff00ffU) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ffU) + 0x00800080U) & 0xff00ff00U;
    return alphaGreen | redBlue;
}

// The bits of `word` (counted from 0) that lie from `first` to `last`.
quint64 bitsWithin(int word, int first, int last)
{
    const int from = std::max(first - word * wordBits, 0);
    const int to = std::min(last - word * wordBits, wordBits - 1);
    return (~quint64(0) << from) & (~quint64(0) >> (wordBits - 1 - to));
}

// Whether bits `first` to `last` of the row are all set.
bool allSet(const quint64* row, int first, int last)
{
    for (int word = first / wordBits; word <= last / wordBits; ++word) {
        const quint64 wanted = bitsWithin(word, first, last);
        if ((row[word] & wanted) != wanted) {
            return false;
        }
    }
    return true;
}

size_t at(int row, int perRow)
{
    return static_cast<size_t>(row) * static_cast<size_t>(perRow);
}

}

void MarkLayer::reset(const QRect& area)
{
    m_area = area;
    m_wordsPerRow = (area.width() + wordBits - 1) / wordBits;
    m_pixels.assign(at(area.height(), area.width()), 0U);
    m_opaque.assign(at(area.height(), m_wordsPerRow), 0U);
    const int tileRows = (area.height() + (1 << tileShift) - 1) >> tileShift;
    m_tilesPerRow = (area.width() + (1 << tileShift) - 1) >> tileShift;
    m_tileWordsPerRow = (m_tilesPerRow + wordBits - 1) / wordBits;
    m_tileCounts.assign(at(tileRows, m_tilesPerRow), 0U);
    m_opaqueTiles.assign(at(tileRows, m_tileWordsPerRow), 0U);
}

bool MarkLayer::layUnder(const MarkStamp& stamp, QPoint topLeft)
{
    const int left = topLeft.x() - m_area.left();
    const int top = topLeft.y() - m_area.top();
    if (isWithinOpaqueTiles(stamp.inked.translated(left, top))) {
        return false;
    }
    const qsizetype stride = stamp.image.bytesPerLine() / static_cast<qsizetype>(sizeof(quint32));
    const auto* stampRow = reinterpret_cast<const quint32*>(stamp.image.constBits()) + stamp.inked.top() * stride;
    const quint64* opaque = m_opaque.data() + at(top + stamp.inked.top(), m_wordsPerRow);
    bool laid = false;
    for (int row = stamp.inked.top(); row <= stamp.inked.bottom(); ++row, stampRow += stride, opaque += m_wordsPerRow) {
        const auto [first, last] = stamp.rowSpans[static_cast<size_t>(row)];
        // Most rows of a mark in a crowd lie within one word of opaque pixels.
        const int from = left + first;
        const int to = left + last;
        if (first > last || (from / wordBits == to / wordBits && (~opaque[from / wordBits] & bitsWithin(from / wordBits, from, to)) == 0)) {
            continue;
        }
        laid = layRowUnder(stampRow, left, from, to, top + row) || laid;
    }
    return laid;
}

// Whether every tile `rect` (layer pixels) reaches is opaque whole.
bool MarkLayer::isWithinOpaqueTiles(const QRect& rect) const
{
    if (rect.isEmpty()) {
        return true;
    }
    for (int tileRow = rect.top() >> tileShift; tileRow <= rect.bottom() >> tileShift; ++tileRow) {
        if (!allSet(m_opaqueTiles.data() + at(tileRow, m_tileWordsPerRow), rect.left() >> tileShift,
                    rect.right() >> tileShift)) {
            return false;
        }
    }
    return true;
}

// Each pixel from `first` to `last` of row `y` that is not opaque yet over the stamp's pixel (the
// stamp's row starting at column `left`): the layer's, and the stamp's as far as the layer's lets
// it through. The opaque pixels, most of a row in a crowd of marks, are passed over a word at a
// time.
bool MarkLayer::layRowUnder(const quint32* stamp, int left, int first, int last, int y)
{
    quint64* opaque = m_opaque.data() + at(y, m_wordsPerRow);
    quint32* row = m_pixels.data() + at(y, m_area.width());
    bool laid = false;
    for (int word = first / wordBits; word <= last / wordBits; ++word) {
        for (quint64 open = ~opaque[word] & bitsWithin(word, first, last); open != 0; open &= open - 1) {
            const int bit = std::countr_zero(open);
            const int x = word * wordBits + bit;
            const quint32 source = stamp[x - left];
            if (source == 0U) {
                continue;
            }
            row[x] += scaledPixel(source, 0xffU - (row[x] >> 24));
            laid = true;
            if ((row[x] >> 24) == 0xffU) {
                opaque[word] |= quint64(1) << bit;
                noteOpaque(x, y);
            }
        }
    }
    return laid;
}

void MarkLayer::noteOpaque(int x, int y)
{
    const int tileX = x >> tileShift;
    const int tileY = y >> tileShift;
    quint8& count = m_tileCounts[at(tileY, m_tilesPerRow) + static_cast<size_t>(tileX)];
    ++count;
    // A tile at the layer's right or bottom edge holds fewer pixels.
    const int width = std::min(1 << tileShift, m_area.width() - (tileX << tileShift));
    const int height = std::min(1 << tileShift, m_area.height() - (tileY << tileShift));
    if (count == width * height) {
        m_opaqueTiles[at(tileY, m_tileWordsPerRow) + static_cast<size_t>(tileX / wordBits)] |= quint64(1)
            << (tileX % wordBits);
    }
}

QImage MarkLayer::image()
{
    return QImage(reinterpret_cast<uchar*>(m_pixels.data()), m_area.width(), m_area.height(),
                  m_area.width() * static_cast<qsizetype>(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied);
}

}
