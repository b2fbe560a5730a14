#pragma once

#include "ChartEngine/foundation/MarkLayer.h"
#include "ChartEngine/foundation/MarkStamp.h"

#include <QPainter>
#include <QPoint>

#include <array>
#include <bit>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Charts {

// What the pixels of a point mark depend on besides where it stands: the drawing the caller
// makes (a tag of its own), its measures in points and its colours (QRgba64 values). `reach` is
// how far from its centre the mark inks, in points (its pen and antialiasing aside); it follows
// from the rest and is no part of the look.
struct MarkLook {
    int drawing = 0;
    std::array<double, 2> measures{};
    std::array<quint64, 2> colors{};
    double reach = 0.0;

    // Measures are told apart by their bits, so that a look whose measure is not a number is
    // itself.
    bool operator==(const MarkLook& other) const
    {
        return drawing == other.drawing && std::bit_cast<quint64>(measures[0]) == std::bit_cast<quint64>(other.measures[0])
            && std::bit_cast<quint64>(measures[1]) == std::bit_cast<quint64>(other.measures[1])
            && colors[0] == other.colors[0] && colors[1] == other.colors[1];
    }
};

struct MarkLookHash {
    size_t operator()(const MarkLook& look) const;
};

// The stamps of the marks a renderer draws, by look, kept from one drawing to the next while the
// painter inks alike (the same device scale, render hints and opacity), and the buffers that the
// drawing passes copy them through (StampedMarks).
class MarkStamps {
public:
    // How a painter inks a mark.
    struct Inking {
        double scale = 0.0;
        QPainter::RenderHints hints;
        double opacity = 1.0;
        bool operator==(const Inking&) const = default;
    };

    // The stamps of one look, one for each phase of a device pixel across and down in the look's
    // grid (MarkStamp), painted when first needed; none for a look that no stamp serves (refused:
    // one whose mark reaches farther than it says, or that Qt draws with thin lines a copy would
    // not follow). A look is stamped in eighths till its first stamp shows that Qt draws it with
    // thin lines; then in 32nds (1024 phases).
    struct LookStamps {
        std::vector<std::unique_ptr<MarkStamp>> phases =
            std::vector<std::unique_ptr<MarkStamp>>(MarkStamp::phasesPerPixel * MarkStamp::phasesPerPixel);
        int phasesPerPixel = MarkStamp::phasesPerPixel;
        bool refused = false;
    };

    // A stamp to copy, its top-left at a device pixel.
    struct Placed {
        QPoint topLeft;
        const MarkStamp* stamp;
    };

    // Drops the stamps painted for another inking.
    void useFor(const Inking& inking);
    LookStamps& stampsOf(const MarkLook& look);
    // Drops the stamps of a look and has it stamped in phases of 1 / `phasesPerPixel` of a device
    // pixel.
    void useGrid(LookStamps& stamps, int phasesPerPixel);
    // Keeps a newly painted stamp of `look`.
    const MarkStamp* keep(LookStamps& stamps, int phase, MarkStamp stamp);
    // Whether the stamps kept take more memory than a drawing should hold on to.
    bool isFull() const;
    void clear();

    std::vector<Placed>& batch() { return m_batch; }
    MarkLayer& layer() { return m_layer; }

private:
    Inking m_inking;
    std::unordered_map<MarkLook, LookStamps, MarkLookHash> m_looks;
    // The look found last, which the next mark most likely has too.
    const MarkLook* m_lastLook = nullptr;
    LookStamps* m_lastStamps = nullptr;
    qsizetype m_bytes = 0;
    std::vector<Placed> m_batch;
    MarkLayer m_layer;
};

}
