/*
 * Tests the program's clock: setNow fixes the moment that now() returns, as local time, until
 * reset or an invalid QDateTime returns it to the system clock. On a fixed clock, delays begun
 * with after() wait until advance moves the clock past their times. They then run in the order of
 * their times, each one seeing the clock at its own moment, and a delay whose receiver was deleted
 * never runs.
 */
#include "Brisvale/platform/AppClock.h"

#include "support/QtPrinters.h"

#include <QObject>
#include <QStringList>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

TEST(AppClock, AFixedMomentIsNowUntilReset)
{
    // The test main pins TZ=Europe/Berlin.
    const QDateTime moment(QDate(2024, 3, 15), QTime(14, 30, 5), Qt::UTC);
    // now() compares equal to the fixed UTC moment but is given in local time: 14:30:05 UTC reads
    // 15:30:05 at Berlin's one-hour offset in March.
    AppClock::setNow(moment);
    EXPECT_EQ(AppClock::now(), moment);
    EXPECT_EQ(AppClock::now().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(AppClock::now().time(), QTime(15, 30, 5));
    EXPECT_EQ(AppClock::now(), AppClock::now());

    for (const bool byReset : {true, false}) {
        AppClock::setNow(moment);
        if (byReset) {
            AppClock::reset();
        } else {
            AppClock::setNow(QDateTime());
        }
        const QDateTime before = QDateTime::currentDateTime();
        // Back on the system clock, now() falls between two readings of the current time taken
        // around it.
        const QDateTime now = AppClock::now();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_LE(before, now) << byReset;
        EXPECT_LE(now, after) << byReset;
    }
}

TEST(AppClock, DelaysOnAFixedClockEndWhenItIsAdvancedInTheOrderOfTheirTimes)
{
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
    AppClock::setNow(start);
    QObject receiver;
    auto gone = std::make_unique<QObject>();
    QStringList log;
    const auto note = [&log](const char* name) {
        return [&log, name] { log.append(QLatin1String(name) + AppClock::now().toString(QStringLiteral(" ss.zzz"))); };
    };
    AppClock::after(1000, &receiver, note("b"));
    AppClock::after(500, &receiver, [&] {
        log.append(QStringLiteral("a") + AppClock::now().toString(QStringLiteral(" ss.zzz")));
        // Delays begun inside a delay count from the clock's moment at that point, 500 ms, so they
        // fall due at 800 and 1400 ms.
        AppClock::after(300, &receiver, note("a+300"));
        AppClock::after(900, &receiver, note("a+900"));
    });
    AppClock::after(1000, &receiver, note("c"));
    AppClock::after(200, gone.get(), note("gone"));
    gone.reset();

    // Advancing 999 ms runs a at 500 and a+300 at 800; b and c, due at 1000, keep waiting, and
    // gone's delay ran not at all.
    AppClock::advance(999);
    EXPECT_EQ(log, (QStringList{"a 00.500", "a+300 00.800"}));
    EXPECT_EQ(AppClock::now(), start.addMSecs(999));
    AppClock::advance(1);
    // b and c fall due at the same moment and run in the order they were begun.
    EXPECT_EQ(log, (QStringList{"a 00.500", "a+300 00.800", "b 01.000", "c 01.000"}));

    // Returning to the system clock drops what still waits.
    AppClock::reset();
    AppClock::setNow(start);
    // After reset and a new setNow, the a+900 delay that was still waiting never runs.
    AppClock::advance(10'000);
    EXPECT_EQ(log.size(), 4);
    AppClock::reset();
}

// A clock set on past delays, as a busy program's, runs them late when it is next advanced, each
// with the clock where it stands, before the ones that fall due later; the clock never goes back.
TEST(AppClock, DelaysThatFellDueWhileTheClockWasSetOnRunLate)
{
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
    AppClock::setNow(start);
    QObject receiver;
    QStringList log;
    const auto note = [&log](const char* name) {
        return [&log, name] { log.append(QLatin1String(name) + AppClock::now().toString(QStringLiteral(" ss.zzz"))); };
    };
    AppClock::after(50, &receiver, note("a"));
    AppClock::after(80, &receiver, note("b"));
    AppClock::after(200, &receiver, note("c"));
    // Moving the clock past the times of a and b does not run them; the next advance does, and
    // each sees 130 ms.
    AppClock::setNow(start.addMSecs(130));
    AppClock::after(1, &receiver, note("d"));
    // advance(0) runs only what is already due; d, due at 131, keeps waiting.
    AppClock::advance(0);
    EXPECT_EQ(log, (QStringList{"a 00.130", "b 00.130"}));
    AppClock::advance(100);
    EXPECT_EQ(log, (QStringList{"a 00.130", "b 00.130", "d 00.131", "c 00.200"}));
    EXPECT_EQ(AppClock::now(), start.addMSecs(230));
    AppClock::reset();
}
