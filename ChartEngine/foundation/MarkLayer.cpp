#include "ChartEngine/foundation/MarkLayer.h"

#include "ChartEngine/foundation/MarkStamp.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Charts {

namespace {

constexpr int wordBits = 64;
// A pixel of alpha 254 or more counts as opaque: what lies beneath shows through it by less than a
// level. At the edge of a crowd, pixels of alpha 254 were laid under again and again, each time
// changing nothing or the last level.
constexpr quint32 nearlyOpaque = 0xfe000000U;
// A bit's word and place within it, for bits counted from 0.
constexpr int wordShift = 6;
constexpr int bitMask = wordBits - 1;
constexpr int tileShift = 3;

// The bits set in `word`, in a few steps without a branch: std::popcount is a library call on a
// build for processors that may lack a bit-count instruction.
int bitCount(quint64 word)
{
    word -= (word >> 1) & 0x5555555555555555ULL;
    word = (word & 0x3333333333333333ULL) + ((word >> 2) & 0x3333333333333333ULL);
    word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((word * 0x0101010101010101ULL) >> 56);
}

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

// The word of bits from bit `shift` (below 64) of `word` on, into the word after it.
quint64 bitsFrom(const quint64* word, int shift)
{
    // Two shifts, so that a shift of 0 takes nothing of the next word.
    return (word[0] >> shift) | ((word[1] << 1) << (wordBits - 1 - shift));
}

// Sets the bits that `set` names, counted from bit `shift` (below 64) of `word`, into the word after it.
void setBits(quint64* word, int shift, quint64 set)
{
    word[0] |= set << shift;
    word[1] |= (set >> 1) >> (wordBits - 1 - shift);
}

// The word of the row's bits from bit `first` on (not negative). The row holds a word beyond the
// bits it may be asked.
quint64 wordAt(const quint64* row, int first)
{
    return bitsFrom(row + (first >> wordShift), first & bitMask);
}

// The `length` bits of the row from bit `first` (a word at most) that are not set, as the low bits
// of a word; none for a length of 0 or less.
quint64 openBits(const quint64* row, int first, int length)
{
    if (length <= 0) {
        return 0;
    }
    const quint64 span = length >= wordBits ? ~quint64(0) : (quint64(1) << length) - 1;
    return ~wordAt(row, first) & span;
}

// The bits of a word from bit `from` up to the bit before `to` (at most 64).
quint64 bitsFromTo(int from, int to)
{
    const quint64 below = to >= wordBits ? ~quint64(0) : (quint64(1) << to) - 1;
    return below & (~quint64(0) << from);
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

// The stamp's pixels from its pixel (`column`, `row`) on, a pixel of `inked`.
const quint32* stampPixels(const MarkStamp& stamp, int row, int column)
{
    return stamp.pixels + (row - stamp.inked.top()) * stamp.pixelsPerRow + (column - stamp.inked.left());
}

// The layer's pixel `below` with the stamp's pixel `above` laid under it.
quint32 laidUnder(quint32 below, quint32 above)
{
    return below + scaledPixel(above, 0xffU - (below >> 24));
}

// Copies the stamp's pixels whose bits are set in `bare` into the layer's row, a run at a time;
// answers the bits of those that are opaque.
quint64 copyOver(const quint32* stamp, quint32* row, quint64 bare)
{
    quint64 closed = 0;
    while (bare != 0) {
        const int from = std::countr_zero(bare);
        const int to = from + std::countr_one(bare >> from);
        for (int i = from; i < to; ++i) {
            row[i] = stamp[i];
            closed |= quint64(stamp[i] >= nearlyOpaque) << i;
        }
        bare &= ~bitsFromTo(from, to);
    }
    return closed;
}

// Lays the stamp's pixels whose bits are set in `inked` under the layer's; answers the bits of
// the pixels that became opaque.
quint64 blendUnder(const quint32* stamp, quint32* row, quint64 inked)
{
    quint64 closed = 0;
    for (; inked != 0; inked &= inked - 1) {
        const int i = std::countr_zero(inked);
        // What lets through so little that each channel of the stamp's pixel (none above its
        // alpha) rounds to nothing changes nothing: at the edge of a crowd most such pixels are.
        if ((0xffU - (row[i] >> 24)) * (stamp[i] >> 24) < 0x80U) {
            continue;
        }
        row[i] = row[i] == 0U ? stamp[i] : laidUnder(row[i], stamp[i]);
        closed |= quint64(row[i] >= nearlyOpaque) << i;
    }
    return closed;
}

// Whether any of the stamp's pixels whose bits are set in `open` holds ink.
bool inksAny(const quint32* stamp, quint64 open)
{
    quint32 ink = 0;
    for (; open != 0; open &= open - 1) {
        ink |= stamp[std::countr_zero(open)];
    }
    return ink != 0U;
}

}

void MarkLayer::reset(const QRect& area)
{
    m_area = area;
    // A word beyond each row, so that a span may be read as two words from its first one.
    m_wordsPerRow = (area.width() + wordBits - 1) / wordBits + 1;
    m_pixels.assign(at(area.height(), area.width()), 0U);
    m_opaque.assign(at(area.height(), m_wordsPerRow), 0U);
    m_inked.assign(at(area.height(), m_wordsPerRow), 0U);
    const int tileRows = (area.height() + (1 << tileShift) - 1) >> tileShift;
    m_tilesPerRow = (area.width() + (1 << tileShift) - 1) >> tileShift;
    m_tileWordsPerRow = (m_tilesPerRow + wordBits - 1) / wordBits;
    m_tileCounts.assign(at(tileRows, m_tilesPerRow), 0U);
    m_opaqueTiles.assign(at(tileRows, m_tileWordsPerRow), 0U);
}

// A stamp of any size, its top-left at layer pixel `left`, `top`: first the tiles it reaches, then
// its rows a word at a time.
bool MarkLayer::layWideUnder(const MarkStamp& stamp, int left, int top)
{
    if (isWithinOpaqueTiles(stamp.inked.translated(left, top))) {
        return false;
    }
    bool laid = false;
    for (int row = stamp.inked.top(); row <= stamp.inked.bottom(); ++row) {
        const auto [first, last] = stamp.rowSpans[static_cast<size_t>(row)];
        const quint64* opaque = m_opaque.data() + at(top + row, m_wordsPerRow);
        for (int from = first; from <= last; from += wordBits) {
            const quint64 open = openBits(opaque, left + from, std::min(wordBits, last - from + 1));
            if (open != 0) {
                laid = laid || inksAny(stampPixels(stamp, row, from), open);
                layRunUnder(stampPixels(stamp, row, from), left + from, top + row, open);
            }
        }
    }
    return laid;
}

// A stamp of at most a word across: first the inked pixels of each row that are not opaque yet,
// a word read for each row from the stamp's left without a branch, then those pixels alone. In a
// crowd of marks few rows hold any.
bool MarkLayer::layNarrowUnder(const MarkStamp& stamp, int left, int top)
{
    const int firstRow = stamp.inked.top();
    const int rows = stamp.inked.height();
    const int first = left + stamp.inked.left();
    const int shift = first & bitMask;
    const quint64* opaque = m_opaque.data() + at(top + firstRow, m_wordsPerRow) + (first >> wordShift);
    const quint64* ink = stamp.inkBits.data();
    // A word beyond the rows, so that they may be passed over two at a time.
    std::array<quint64, maxNarrowRows + 1> open;
    quint64 any = 0;
    for (size_t r = 0; r < static_cast<size_t>(rows); ++r, opaque += m_wordsPerRow) {
        open[r] = ~bitsFrom(opaque, shift) & ink[r];
        any |= open[r];
    }
    if (any == 0) {
        return false;
    }
    // Most open rows are of pixels already inked, which are laid under at once; a row with pixels
    // inked by none takes the way that copies them. Rows are passed over two at a time.
    const size_t start = at(top + firstRow, m_wordsPerRow) + static_cast<size_t>(first >> wordShift);
    quint32* const pixels = m_pixels.data() + at(top + firstRow, m_area.width()) + first;
    const quint32* const stampRows = stampPixels(stamp, firstRow, stamp.inked.left());
    open[static_cast<size_t>(rows)] = 0;
    for (int pair = 0; pair < rows; pair += 2) {
        if ((open[static_cast<size_t>(pair)] | open[static_cast<size_t>(pair) + 1]) == 0) {
            continue;
        }
        for (int r = pair; r < pair + 2 && r < rows; ++r) {
            const quint64 bits = open[static_cast<size_t>(r)];
            const size_t word = start + at(r, m_wordsPerRow);
            const quint32* stampRow = stampRows + r * stamp.pixelsPerRow;
            if (bits == 0) {
                continue;
            }
            if ((bits & ~bitsFrom(&m_inked[word], shift)) != 0) {
                layRunUnder(stampRow, first, top + firstRow + r, bits);
                continue;
            }
            const quint64 closed = blendUnder(stampRow, pixels + at(r, m_area.width()), bits);
            if (closed != 0) {
                setBits(&m_opaque[word], shift, closed);
                countOpaque(first, top + firstRow + r, closed);
            }
        }
    }
    return true;
}

// Lays the stamp's pixels `stamp` under the layer's row `y` from pixel `first` on, those whose bits
// are set in `open`: where the layer holds no ink yet, the stamp's pixels are copied; elsewhere
// the stamp's shows as far as the layer's lets it through.
void MarkLayer::layRunUnder(const quint32* stamp, int first, int y, quint64 open)
{
    const size_t word = at(y, m_wordsPerRow) + static_cast<size_t>(first >> wordShift);
    const int shift = first & bitMask;
    quint32* row = m_pixels.data() + at(y, m_area.width()) + first;
    const quint64 inked = open & bitsFrom(&m_inked[word], shift);
    const quint64 bare = open & ~inked;
    quint64 closed = 0;
    if (bare != 0) {
        closed |= copyOver(stamp, row, bare);
        setBits(&m_inked[word], shift, bare);
    }
    if (inked != 0) {
        closed |= blendUnder(stamp, row, inked);
    }
    if (closed != 0) {
        setBits(&m_opaque[word], shift, closed);
        countOpaque(first, y, closed);
    }
}

// Counts the pixels of row `y` that `closed`, counted from pixel `first`, names as newly opaque in
// their tiles, a tile at a time, and notes the tiles that became opaque whole. A tile at the
// layer's right or bottom edge, of fewer pixels, is never counted opaque whole.
void MarkLayer::countOpaque(int first, int y, quint64 closed)
{
    constexpr int tileWidth = 1 << tileShift;
    const size_t tileRow = at(y >> tileShift, m_tilesPerRow);
    while (closed != 0) {
        const int tile = (first + std::countr_zero(closed)) >> tileShift;
        const quint64 within = bitsFromTo(0, std::min(wordBits, ((tile + 1) << tileShift) - first));
        m_tileCounts[tileRow + static_cast<size_t>(tile)] += static_cast<quint8>(bitCount(closed & within));
        if (m_tileCounts[tileRow + static_cast<size_t>(tile)] == tileWidth * tileWidth) {
            m_opaqueTiles[at(y >> tileShift, m_tileWordsPerRow) + static_cast<size_t>(tile / wordBits)]
                |= quint64(1) << (tile % wordBits);
        }
        closed &= ~within;
    }
}

// Whether every tile `rect` (layer pixels) reaches is opaque whole.
bool MarkLayer::isWithinOpaqueTiles(const QRect& rect) const
{
    if (rect.isEmpty()) {
        return true;
    }
    const int firstTile = rect.left() >> tileShift;
    const int lastTile = rect.right() >> tileShift;
    if (firstTile >> wordShift == lastTile >> wordShift) {
        // The tiles of each row lie in one word, as those of a narrow stamp mostly do.
        const quint64 wanted = bitsFromTo(firstTile & bitMask, (lastTile & bitMask) + 1);
        const quint64* word = m_opaqueTiles.data() + at(rect.top() >> tileShift, m_tileWordsPerRow)
            + (firstTile >> wordShift);
        for (int tileRow = rect.top() >> tileShift; tileRow <= rect.bottom() >> tileShift;
             ++tileRow, word += m_tileWordsPerRow) {
            if ((*word & wanted) != wanted) {
                return false;
            }
        }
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

QImage MarkLayer::image()
{
    return QImage(reinterpret_cast<uchar*>(m_pixels.data()), m_area.width(), m_area.height(),
                  m_area.width() * static_cast<qsizetype>(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied);
}

}
