#include "ChartEngine/foundation/MarkLayer.h"

#include "ChartEngine/foundation/MarkStamp.h"

#include <algorithm>
#include <array>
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

// The `length` bits of the row from bit `first` (a word at most) that are not set, as the low bits
// of a word; none for a length of 0 or less. The row holds a word beyond the bits it may be asked.
quint64 openBits(const quint64* row, int first, int length)
{
    if (length <= 0) {
        return 0;
    }
    const int shift = first % wordBits;
    const quint64 low = row[first / wordBits] >> shift;
    const quint64 high = shift == 0 ? 0 : row[first / wordBits + 1] << (wordBits - shift);
    const quint64 span = length >= wordBits ? ~quint64(0) : (quint64(1) << length) - 1;
    return ~(low | high) & span;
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

const quint32* stampPixels(const MarkStamp& stamp, int row)
{
    return reinterpret_cast<const quint32*>(stamp.image.constScanLine(row));
}

}

void MarkLayer::reset(const QRect& area)
{
    m_area = area;
    // A word beyond each row, so that a span may be read as two words from its first one.
    m_wordsPerRow = (area.width() + wordBits - 1) / wordBits + 1;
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
    const QRect inked = stamp.inked.translated(left, top);
    if (isWithinOpaqueTiles(inked)) {
        return false;
    }
    if (inked.width() <= wordBits && inked.height() <= maxNarrowRows) {
        return layNarrowUnder(stamp, left, top);
    }
    bool laid = false;
    for (int row = stamp.inked.top(); row <= stamp.inked.bottom(); ++row) {
        const auto [first, last] = stamp.rowSpans[static_cast<size_t>(row)];
        const quint64* opaque = m_opaque.data() + at(top + row, m_wordsPerRow);
        for (int from = first; from <= last; from += wordBits) {
            const quint64 open = openBits(opaque, left + from, std::min(wordBits, last - from + 1));
            if (open != 0) {
                laid = layRunUnder(stampPixels(stamp, row) + from, left + from, top + row, open) || laid;
            }
        }
    }
    return laid;
}

// A stamp of at most a word across: first the pixels of each row that are not opaque yet, a word
// read for each row without a branch, then those pixels alone. In a crowd of marks few rows hold
// any.
bool MarkLayer::layNarrowUnder(const MarkStamp& stamp, int left, int top)
{
    const int firstRow = stamp.inked.top();
    const int rows = stamp.inked.height();
    std::array<quint64, maxNarrowRows> open;
    const quint64* opaque = m_opaque.data() + at(top + firstRow, m_wordsPerRow);
    for (int r = 0; r < rows; ++r, opaque += m_wordsPerRow) {
        const auto [first, last] = stamp.rowSpans[static_cast<size_t>(firstRow + r)];
        open[static_cast<size_t>(r)] = openBits(opaque, left + first, last - first + 1);
    }
    bool laid = false;
    for (int r = 0; r < rows; ++r) {
        if (open[static_cast<size_t>(r)] != 0) {
            const int first = stamp.rowSpans[static_cast<size_t>(firstRow + r)].first;
            laid = layRunUnder(stampPixels(stamp, firstRow + r) + first, left + first, top + firstRow + r,
                               open[static_cast<size_t>(r)])
                || laid;
        }
    }
    return laid;
}

// Lays the stamp's pixels `stamp` under the layer's row `y` from pixel `first` on, those whose bits
// are set in `open`: the layer's pixel, and the stamp's as far as the layer's lets it through.
// Answers whether it inked any.
bool MarkLayer::layRunUnder(const quint32* stamp, int first, int y, quint64 open)
{
    quint32* row = m_pixels.data() + at(y, m_area.width()) + first;
    quint64 closed = 0;
    bool laid = false;
    for (; open != 0; open &= open - 1) {
        const int i = std::countr_zero(open);
        if (stamp[i] != 0U) {
            row[i] = row[i] == 0U ? stamp[i] : row[i] + scaledPixel(stamp[i], 0xffU - (row[i] >> 24));
            closed |= quint64((row[i] >> 24) == 0xffU) << i;
            laid = true;
        }
    }
    closeBits(first, y, closed);
    return laid;
}

// Notes the pixels of row `y` whose bits in `closed`, counted from pixel `first`, became opaque.
void MarkLayer::closeBits(int first, int y, quint64 closed)
{
    if (closed == 0) {
        return;
    }
    quint64* opaque = m_opaque.data() + at(y, m_wordsPerRow) + first / wordBits;
    const int shift = first % wordBits;
    opaque[0] |= closed << shift;
    if (shift != 0) {
        opaque[1] |= closed >> (wordBits - shift);
    }
    for (; closed != 0; closed &= closed - 1) {
        noteOpaque(first + std::countr_zero(closed), y);
    }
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

// A tile at the layer's right or bottom edge, of fewer pixels, is never counted opaque whole.
void MarkLayer::noteOpaque(int x, int y)
{
    const size_t tile = at(y >> tileShift, m_tilesPerRow) + static_cast<size_t>(x >> tileShift);
    if (++m_tileCounts[tile] == 1 << (2 * tileShift)) {
        m_opaqueTiles[at(y >> tileShift, m_tileWordsPerRow) + static_cast<size_t>((x >> tileShift) / wordBits)]
            |= quint64(1) << ((x >> tileShift) % wordBits);
    }
}

QImage MarkLayer::image()
{
    return QImage(reinterpret_cast<uchar*>(m_pixels.data()), m_area.width(), m_area.height(),
                  m_area.width() * static_cast<qsizetype>(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied);
}

}
