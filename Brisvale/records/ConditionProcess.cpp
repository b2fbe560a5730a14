/*
 * Builds the data page's reading query and sends its change notice. `query` takes the stored
 * "from", "to" and "time" choice from the application state and turns them into a local start and
 * end moment. It fetches the current profile's readings between those moments from the view
 * context, then keeps those whose hour falls in the chosen hours. `queryReadings` and
 * `queryWholeDays` differ only in whether the stored choice or the all-day row sets those hours.
 * Missing state gives no result, and a store failure ends the program through
 * `stopOnFetchFailure`.
 */
#include "Brisvale/records/ConditionProcess.h"

#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/records/SelectTimeFormat_DB.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"


namespace {

// A wall-clock time of a day in the local zone. A time that the zone skips that day (clocks set
// forward) becomes the first moment after the gap.
QDateTime localMoment(QDate day, QTime time)
{
    // Built in UTC so that `addSecs` steps the clock reading itself with no zone rule moving it;
    // each step is then read again as local time.
    const QDateTime wall(day, time, Qt::UTC); // the clock reading as plain numbers
    const auto onLocalClock = [&](qint64 seconds) {
        const QDateTime reading = wall.addSecs(seconds);
        return QDateTime(reading.date(), reading.time(), Qt::LocalTime);
    };
    qint64 later = 0;
    QDateTime moment = onLocalClock(0);
    constexpr qint64 longestGap = 48 * 3600;
    // An invalid local reading is taken as a time inside a skipped gap, and minute steps (for at
    // most 48 hours) find the first valid one. Example: 02:30 in a gap from 02:00 to 03:00 stays
    // invalid until `later` is 1800, which reads 03:00.
    while (!moment.isValid() && later < longestGap) {
        later += 60;
        moment = onLocalClock(later);
    }
    // The gap ended within the last minute stepped over: find its end to the second.
    while (later > 0 && onLocalClock(later - 1).isValid()) {
        moment = onLocalClock(--later);
    }
    return moment;
}

[[noreturn]] void stopOnFetchFailure(const StoreError& error)
{
    Fatal::stop(QStringLiteral("Failed to fetch data: ") + error.text());
}

// Keeps the readings whose local hour lies in the choice's hours, in their order.
QList<PFMPtr> inHours(const QList<PFMPtr>& readings, const SelectTimeFormat_DB& choice)
{
    // A choice spanning hours 0 to 23 or wider keeps everything, so the loop is skipped.
    if (choice.startTime_Int <= 0 && choice.endTime_Int >= 23) {
        return readings; // every hour of the day
    }
    QList<PFMPtr> kept;
    for (const PFMPtr& reading : readings) {
        const int hour = reading->measureDate->toDateTime().time().hour();
        // Both ends are included: with `startTime_Int` 8 and `endTime_Int` 10, a reading at 10:45
        // has hour 10 and is kept, while one at 11:00 is dropped.
        if (choice.startTime_Int <= hour && hour <= choice.endTime_Int) {
            kept << reading;
        }
    }
    return kept;
}

}

void ConditionProcess::broadcastCondition()
{
    Console::printLine(QStringLiteral("發送通知值"));
    broadcast([](ConditionObserver& observer) { observer.onConditionChange(); });
}

std::optional<ConditionReturnInfo> ConditionProcess::queryReadings()
{
    return query(Hours::chosen);
}

std::optional<ConditionReturnInfo> ConditionProcess::queryWholeDays()
{
    return query(Hours::every);
}

std::optional<ConditionReturnInfo> ConditionProcess::query(Hours hours)
{
    const std::optional<QDateTime> from = UserDefaultHelper::from();
    const std::optional<QDateTime> to = UserDefaultHelper::to();
    const std::optional<QString> time = UserDefaultHelper::time();
    std::optional<SelectTimeFormat_DB> choice =
        time ? SelectTimeFormat_DB::fromShowValue(*time) : std::nullopt;
    // The stored "time" must name a choice even for `queryWholeDays`, which then replaces that
    // choice; otherwise nothing is fetched.
    if (!from || !to || !choice) {
        return std::nullopt;
    }
    if (hours == Hours::every) {
        choice = SelectTimeFormat_DB::row(SelectTimeFormat_DB::Defaults::ALL);
    }
    const StoreResult<ProfilePtr> profile = CurrentProfile::named();
    if (!profile) {
        stopOnFetchFailure(profile.error());
    }
    // A null profile means the state names no stored profile.
    if (!profile.value()) {
        return std::nullopt;
    }

    // The window runs from the "from" day at the choice's start time to the "to" day at its end
    // time. Hours on the days between are narrowed afterwards by `inHours`.
    const QDateTime startDate = localMoment(from->toLocalTime().date(), choice->startTimeOfDay);
    const QDateTime endDate = localMoment(to->toLocalTime().date(), choice->endTimeOfDay);
    // A moment stays invalid only if no valid local time turned up within 48 hours of the reading.
    if (!startDate.isValid() || !endDate.isValid()) {
        return std::nullopt;
    }
    if (hours == Hours::chosen) {
        Console::printLine(QStringLiteral("以下為搜尋時間\nstartDate -> ") + Console::momentText(startDate)
            + QStringLiteral("\nendDate -> ") + Console::momentText(endDate));
    }
    const StoreResult<QList<PFMPtr>> readings = viewContext().fetchReadings(
        profile.value(), Timestamp::fromDateTime(startDate), Timestamp::fromDateTime(endDate));
    if (!readings) {
        stopOnFetchFailure(readings.error());
    }
    // The fetch keeps its order, and `inHours` preserves it while dropping readings on any day
    // whose hour lies outside the choice.
    return ConditionReturnInfo{profile.value(), inHours(readings.value(), *choice)};
}
