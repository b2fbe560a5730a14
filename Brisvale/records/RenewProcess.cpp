/*
 * Sends page-switch and data-refresh notices through the observer hub, and resets the application
 * state's date window for a newly current user. `renewDateLimits` records the profile as current
 * and reads all its readings to find their earliest and latest dates. It writes those as the
 * limits and, unless the range is kept, as the selected range. It then resets the date and time
 * choices to their all rows.
 */
#include "Brisvale/records/RenewProcess.h"

#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/records/ReadingBounds.h"
#include "Brisvale/records/SelectDateFormat_DB.h"
#include "Brisvale/records/SelectTimeFormat_DB.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"

void RenewProcess::broadcastPageSwitch()
{
    Console::printLine(QStringLiteral("切換頁 發送通知值"));
    broadcast([](RenewObserver& observer) { observer.onPageSwitch(); });
}

void RenewProcess::broadcastDataRefresh(bool emailRenewStatus, const QString& email)
{
    Console::printLine(QStringLiteral("更新Data畫面資料 發送通知值"));
    broadcast([&](RenewObserver& observer) { observer.onDataRefresh(emailRenewStatus, email); });
}

namespace {

struct LimitDates {
    QDateTime earliest;
    QDateTime latest;
};

// The dates of the profile's earliest and latest readings, or now for each when it has none.
LimitDates limitsOfReadings(const ProfilePtr& profile)
{
    // Every reading of the profile is fetched here only to find the two bounding dates.
    const StoreResult<QList<PFMPtr>> readings = viewContext().pfmInfo(profile);
    if (!readings) {
        // `Fatal::stop` does not return, so `readings.value()` below is only reached on success.
        Fatal::stop(QStringLiteral("Failed to fetch data: ") + readings.error().text());
    }
    // When `ReadingBounds::of` gives no bounds, both limits fall back to the current time.
    if (const std::optional<ReadingBounds> bounds = ReadingBounds::of(readings.value())) {
        return LimitDates{bounds->earliest.toDateTime(), bounds->latest.toDateTime()};
    }
    // The clock is read twice, so the earliest and latest limits may differ by the time between
    // the reads.
    const QDateTime first = AppClock::now();
    return LimitDates{first, AppClock::now()};
}

}

void RenewProcess::renewDateLimits(bool keepRange, const ProfilePtr& profile)
{
    CurrentProfile::remember(*profile);
    const LimitDates bounds = limitsOfReadings(profile);
    // The stored "from" and "to" are read before the limits are written. With `keepRange` false
    // they stay empty, so the limits fill them.
    std::optional<QDateTime> from = keepRange ? UserDefaultHelper::from() : std::nullopt;
    std::optional<QDateTime> to = keepRange ? UserDefaultHelper::to() : std::nullopt;
    UserDefaultHelper::setLimitFrom(bounds.earliest);
    UserDefaultHelper::setLimitTo(bounds.latest);
    // `value_or` keeps a stored date when one was present; a missing one takes the matching limit.
    UserDefaultHelper::setFrom(from.value_or(bounds.earliest));
    UserDefaultHelper::setTo(to.value_or(bounds.latest));
    UserDefaultHelper::setDate(
        SelectDateFormat_DB::row(SelectDateFormat_DB::Defaults::ALL).showValue);
    UserDefaultHelper::setTime(
        SelectTimeFormat_DB::row(SelectTimeFormat_DB::Defaults::ALL).showValue);
}
