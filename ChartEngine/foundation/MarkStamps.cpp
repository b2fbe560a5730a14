#include "ChartEngine/foundation/MarkStamps.h"

#include <bit>
#include <functional>

namespace Charts {

namespace {

// The stamps kept for one renderer: hundreds of looks of small marks (64 phases of 1 to 5 KB at
// scales 1 to 2, 1024 phases of about 1 KB for an x of thin lines at scale 1), or a few of large
// ones.
constexpr qsizetype maxStampBytes = qsizetype(64) << 20;

// What a stamp holds: its pixels, their rows' spans and ink bits, and itself.
qsizetype bytesOf(const MarkStamp& stamp)
{
    return stamp.image.sizeInBytes() + qsizetype(stamp.rowSpans.size() * sizeof(stamp.rowSpans.front()))
        + qsizetype(stamp.inkBits.size() * sizeof(quint64)) + qsizetype(sizeof(MarkStamp));
}

void combine(size_t& seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}

size_t MarkLookHash::operator()(const MarkLook& look) const
{
    size_t seed = std::hash<int>()(look.drawing);
    for (const double measure : look.measures) {
        combine(seed, std::hash<quint64>()(std::bit_cast<quint64>(measure)));
    }
    for (const quint64 color : look.colors) {
        combine(seed, std::hash<quint64>()(color));
    }
    return seed;
}

void MarkStamps::useFor(const Inking& inking)
{
    if (!(inking == m_inking) || isFull()) {
        clear();
        m_inking = inking;
    }
}

MarkStamps::LookStamps& MarkStamps::stampsOf(const MarkLook& look)
{
    if (m_lastLook && *m_lastLook == look) {
        return *m_lastStamps;
    }
    const auto [found, added] = m_looks.try_emplace(look);
    m_bytes += added ? qsizetype(found->second.phases.size() * sizeof(found->second.phases.front())) : 0;
    m_lastLook = &found->first;
    m_lastStamps = &found->second;
    return found->second;
}

void MarkStamps::useGrid(LookStamps& stamps, int phasesPerPixel)
{
    for (const auto& stamp : stamps.phases) {
        m_bytes -= stamp ? bytesOf(*stamp) : 0;
    }
    m_bytes -= qsizetype(stamps.phases.size() * sizeof(stamps.phases.front()));
    stamps.phases.clear();
    stamps.phases.resize(static_cast<size_t>(phasesPerPixel * phasesPerPixel));
    stamps.phasesPerPixel = phasesPerPixel;
    m_bytes += qsizetype(stamps.phases.size() * sizeof(stamps.phases.front()));
}

const MarkStamp* MarkStamps::keep(LookStamps& stamps, int phase, MarkStamp stamp)
{
    m_bytes += bytesOf(stamp);
    auto& slot = stamps.phases[static_cast<size_t>(phase)];
    slot = std::make_unique<MarkStamp>(std::move(stamp));
    return slot.get();
}

bool MarkStamps::isFull() const
{
    return m_bytes > maxStampBytes;
}

void MarkStamps::clear()
{
    m_looks.clear();
    m_lastLook = nullptr;
    m_lastStamps = nullptr;
    m_bytes = 0;
}

}
