#pragma once

#include "ChartEngine/foundation/MarkStamps.h"

#include <QPainter>
#include <QtNumeric>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace Charts {

// One pass of point marks (a line's circles, a scatter's shapes, bubbles) drawn in their order.
// On a plain raster painter each mark is copied from a stamp of its look (MarkStamps), painted
// once through the same drawing as the mark, at the eighth of a device pixel nearest the mark's
// place: a copy stands at most a sixteenth of a device pixel from where the mark would. A mark Qt
// draws with thin lines is copied from the stamp of the 32nd it lies in, which inks as the mark
// does in one of its 64ths and within a 64th's move in the others (MarkStamp). Any device
// scale and any move serve: stamps are painted at the scale as it is, and a device place is the
// mark's centre times the scale plus the move. The copies are combined in a layer of whole device
// pixels, drawn over the picture a device pixel a unit and moved by whole device pixels, when the
// pass ends or a mark must be drawn as it is, so that the marks still lie one over the other in their order; a mark that later ones cover
// whole is not copied at all (MarkLayer). Marks all of one colour lie alike in any order: they are
// laid spread over the batch (every 64th first), so that the first few cover most of a crowd and
// the rest, covered whole, are passed over. Qt's rasterizer took a hundred times longer over a
// crowd of marks, each inked on its own.
//
// Each mark is drawn as it is, through `paint`, where a copy would not ink what it inks: on
// another painter (a PDF writer, a recording), with a transform beyond a move and the device's
// scale, a scale beyond 16, a clip that is not a rectangle, drawing that does not go over what
// lies beneath, with stamping off; a mark whose reach is not within the bounds or that reaches
// farther than its look says, that Qt draws with thin lines a copy would not follow (MarkStamp),
// or whose device place lies more than 16 million device pixels out; a mark of thin lines whose
// place lies within a hair of the edge of a 64th, or that reaches within two device pixels of the
// device's edge; and the rest of a pass whose marks are mostly of looks of their own.
class StampedMarks {
public:
    StampedMarks(QPainter& painter, const QRectF& bounds, MarkStamps& stamps, bool enabled = true);
    ~StampedMarks();

    StampedMarks(const StampedMarks&) = delete;
    StampedMarks& operator=(const StampedMarks&) = delete;

    // Whether the painter's marks are copied from stamps.
    bool isStamping() const { return m_stamping; }

    // Draws the mark of `look` centred at `center`, as `paint(painter, center)` draws it.
    template <typename Paint> void draw(const MarkLook& look, QPointF center, const Paint& paint)
    {
        Run run = startRun(look);
        drawMark(run, center, paint);
    }

    // Draws marks of `look` centred at the points `next()` gives in turn, till it gives none
    // (std::nullopt), as draw() would draw each: the look, its stamps and the centres it fits are
    // found once for the run.
    template <typename Next, typename Paint> void drawRun(const MarkLook& look, Next&& next, const Paint& paint)
    {
        Run run = startRun(look);
        while (const std::optional<QPointF> center = next()) {
            drawMark(run, *center, paint);
        }
    }

    // Draws the copies made so far.
    void flush();

private:
    // The centres a mark may stand at to be copied: none by default.
    struct Centres {
        double left = qInf();
        double top = qInf();
        double right = -qInf();
        double bottom = -qInf();
        bool holds(QPointF center) const
        {
            return center.x() >= left && center.x() <= right && center.y() >= top && center.y() <= bottom;
        }
        Centres within(const Centres& other) const
        {
            return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                    std::min(bottom, other.bottom)};
        }
    };
    // Marks of one look drawn in turn: the centres the look fits and its stamps, where found.
    struct Run {
        const MarkLook& look;
        Centres centres;
        MarkStamps::LookStamps* stamps;
    };

    // Most runs are of the look of the mark copied last.
    Run startRun(const MarkLook& look) const
    {
        const bool sameLook = m_lastStamps && look == m_lastLook;
        return {look, sameLook ? m_lastCentres : centresThatFit(look), sameLook ? m_lastStamps : nullptr};
    }

    template <typename Paint> void drawMark(Run& run, QPointF center, const Paint& paint)
    {
        if (!copy(run, center, paint)) {
            paint(m_painter, center);
        }
    }

    // Copies the mark of the run's look centred at `center` into the batch; false where it is to be
    // drawn as it is (the copies made so far drawn first, while stamping).
    template <typename Paint> bool copy(Run& run, QPointF center, const Paint& paint)
    {
        if (!m_stamping) {
            return false;
        }
        if (!run.stamps) {
            findStamps(run);
        }
        const std::optional<Phased> phased =
            run.centres.holds(center) && !run.stamps->refused ? phasedAt(run, center) : std::nullopt;
        // Most marks stand at a phase already stamped.
        const MarkStamp* stamp = phased ? run.stamps->phases[phased->index].get() : nullptr;
        stamp = stamp || !phased ? stamp : stampAt(run, *phased, center, std::cref(paint));
        if (!stamp) {
            flush();
            return false;
        }
        place(phased->x - stamp->centerPixel, phased->y - stamp->centerPixel, *stamp);
        return true;
    }

    // The device pixel a mark stands in, across and down, and its phase in the run's look's grid.
    struct Phased {
        int x;
        int y;
        MarkStamp::Phase phase;
        size_t index;
    };

    // The device pixel and phase of the mark at `center` (the device transform only scales and
    // moves); none for a look of thin lines where the mark stands within a hair of the edge of a
    // 64th.
    std::optional<Phased> phasedAt(const Run& run, QPointF center) const
    {
        const double x = center.x() * m_scale + m_toDevice.dx();
        const double y = center.y() * m_scale + m_toDevice.dy();
        if (run.stamps->phasesPerPixel == MarkStamp::phasesPerPixel) {
            const auto [pixelX, phaseX] = inPhases(x);
            const auto [pixelY, phaseY] = inPhases(y);
            return Phased{pixelX, pixelY, {QPoint(phaseX, phaseY)},
                          static_cast<size_t>(phaseY * MarkStamp::phasesPerPixel + phaseX)};
        }
        const double hair = hairAt(center, run.look.reach);
        const auto inX = inThinLinePhases(x, hair);
        const auto inY = inThinLinePhases(y, hair);
        if (!inX || !inY) {
            return std::nullopt;
        }
        return Phased{inX->first, inY->first,
                      {QPoint(inX->second, inY->second), MarkStamp::thinLinePhasesPerPixel, hair},
                      static_cast<size_t>(inY->second * MarkStamp::thinLinePhasesPerPixel + inX->second)};
    }

    // How far from the edge of a 64th of a device pixel a mark of thin lines must stand for Qt to
    // place its lines' ends in the 64th the copy finds it in: beyond the rounding of doubles as
    // large as those that place it and its lines (its centre and reach, the device scale and the
    // painter's move), and at least a 16 millionth of a device pixel.
    double hairAt(QPointF center, double reach) const
    {
        constexpr double leastHair = 1.0 / double(1 << 24);
        constexpr double roundingPerPixel = 1.0 / double(qint64(1) << 44);
        const double largest = (std::abs(center.x()) + std::abs(center.y()) + reach) * m_scale
            + std::abs(m_toDevice.dx()) + std::abs(m_toDevice.dy());
        return std::max(leastHair, largest * roundingPerPixel);
    }

    // Puts `stamp` in the batch, its top-left at device pixel `left`, `top`.
    void place(int left, int top, const MarkStamp& stamp)
    {
        // A stamp is square, its centre pixel in its middle.
        widenExtent(left, top, 2 * stamp.centerPixel + 1);
        ++m_copied;
        noteColor(stamp);
        m_stamps.batch().push_back({QPoint(left, top), &stamp});
    }

    // Widens the extent to the square of `size` pixels from `left`, `top`: in a crowd most squares
    // lie within it already.
    void widenExtent(int left, int top, int size)
    {
        if (m_stamps.batch().empty() || left < m_extent.left || top < m_extent.top
            || left + size > m_extent.beyondRight || top + size > m_extent.beyondBottom) {
            growExtent(left, top, size);
        }
    }

    // Most copies are of the stamp copied before, or of a batch whose colours are many already.
    void noteColor(const MarkStamp& stamp)
    {
        if (&stamp != m_lastStamp && !m_manyColors) {
            noteStampColor(stamp);
        }
    }

    // `value` (within the device places a copy may stand at) in the nearest eighths, split into
    // whole pixels and the phases beyond (0 to 7).
    static std::pair<int, int> inPhases(double value)
    {
        static_assert(MarkStamp::phasesPerPixel == 8);
        const double nearest = value * MarkStamp::phasesPerPixel + 0.5;
        auto phases = static_cast<qint64>(nearest);
        phases -= static_cast<double>(phases) > nearest ? 1 : 0;
        return {static_cast<int>(phases >> 3), static_cast<int>(phases & 7)};
    }

    // `value` in the 32nd it lies in, split into whole pixels and the phases beyond (0 to 31); none
    // where it lies within `hair` of the edge of a 64th, to either side of which the doubles that
    // place a mark's lines may round (MarkStamp::lineEndsPerPixel).
    static std::optional<std::pair<int, int>> inThinLinePhases(double value, double hair)
    {
        static_assert(MarkStamp::lineEndsPerPixel == 64 && MarkStamp::thinLinePhasesPerPixel == 32);
        const double scaled = value * MarkStamp::lineEndsPerPixel;
        auto ends = static_cast<qint64>(scaled);
        ends -= static_cast<double>(ends) > scaled ? 1 : 0;
        // The part of a 64th beyond its start, exactly.
        const double within = scaled - static_cast<double>(ends);
        const double margin = hair * MarkStamp::lineEndsPerPixel;
        if (!(within >= margin && within <= 1.0 - margin)) {
            return std::nullopt;
        }
        return std::pair{static_cast<int>(ends >> 6), static_cast<int>((ends & 63) >> 1)};
    }

    Centres centresThatFit(const MarkLook& look, const MarkStamps::LookStamps* stamps = nullptr) const;
    void findStamps(Run& run);
    void useStamps(Run& run, MarkStamps::LookStamps& stamps);
    const MarkStamp* stampAt(Run& run, const Phased& phased, QPointF center, const MarkStamp::Painting& paint);
    void growExtent(int left, int top, int size);
    void noteStampColor(const MarkStamp& stamp);
    void layBatch();
    void drawLayer(const QRect& area);

    QPainter& m_painter;
    QRectF m_bounds;
    MarkStamps& m_stamps;
    bool m_stamping = false;
    QTransform m_toDevice;
    // The centres whose device places the copies' arithmetic holds: a mark farther out is drawn
    // as it is.
    Centres m_placeable;
    // The device pixels the painter's device holds, across and down.
    QSize m_deviceSize;
    // The painter's world transform, its transform reset, under which the layer of the copies is
    // drawn a device pixel a unit, moved by whole device pixels.
    std::optional<QTransform> m_pixelWorld;
    double m_scale = 1.0;
    // The device pixels the copies made so far cover: the top-left one and the column and row
    // beyond the bottom-right one.
    struct Extent {
        int left = 0;
        int top = 0;
        int beyondRight = 0;
        int beyondBottom = 0;
    };
    Extent m_extent;
    // The one colour of the copies made so far, while they have one; the stamp copied last.
    std::optional<QRgb> m_oneColor;
    bool m_manyColors = false;
    const MarkStamp* m_lastStamp = nullptr;
    // The look of the mark copied last, and its stamps.
    MarkLook m_lastLook;
    MarkStamps::LookStamps* m_lastStamps = nullptr;
    Centres m_lastCentres;
    // The marks copied and the stamps painted in the pass.
    qint64 m_copied = 0;
    qint64 m_painted = 0;
    // The phases of the looks moved to 32nds in the pass.
    qint64 m_thinLinePhases = 0;
};

}
