#pragma once

#include <QDateTime>
#include <functional>

class QObject;

// The application's one source of "now": the system clock, unless a test has fixed the moment.
// Delays go through it as well, so that a test with a fixed moment decides when they end.
namespace AppClock {

// The current moment in the local time zone, or the fixed moment while one is set.
QDateTime now();

// Milliseconds on a steady clock, for telling how far apart two events are: it never goes back as
// the system clock is set. While the moment is fixed, the fixed moment's, so that advance() moves it.
qint64 milliseconds();

// Fixes the clock at a moment (for tests); an invalid moment returns to the system clock.
void setNow(const QDateTime& moment);

// Returns to the system clock; delays still waiting for the fixed clock are dropped.
void reset();

// Runs the action once, on the GUI thread, when the delay has passed, unless the receiver is gone
// by then. On the system clock that is a timer; while the moment is fixed, the action waits until
// advance() moves the clock to or past its time.
void after(int milliseconds, QObject* receiver, std::function<void()> action);

// Moves a fixed clock forward, running the delayed actions that fall due in the order of their
// times (equal times in the order they were asked for), each with the clock at its time. Actions
// that ask for delays of their own are run too when those fall within the step. An action that fell
// due while setNow() set the clock past its time runs first, late, with the clock where it is (a
// test shows a busy program so: set the clock on, then advance by 0).
void advance(int milliseconds);

}
