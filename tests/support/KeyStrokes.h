#pragma once

#include "Brisvale/platform/AppClock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Keys sent straight to the widget with the focus, each stroke at a time of its own, the program
// handling its events after each event. A key held down repeats: its release and its press come
// again at one time, marked as repeats or not (X11 leaves most unmarked), until it is released.
// Further below, a stand-in for the window system, which sends keys to a window through the
// program's event loop, and for a screen reader's bridge, which hands them on late or keeps them.
namespace KeyStrokes {

enum class Stroke {
    down,           // the key goes down
    repeat,         // a repeat of the held key, marked as one
    unmarkedRepeat, // a repeat of the held key, unmarked
    up,             // the key is released
};

inline void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat, quint64 time)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "A key went to no widget: none had the focus";
        return;
    }
    QKeyEvent event(type, key, modifiers, QString(), repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(focus, &event);
}

inline void strike(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::vector<Stroke>& strokes)
{
    static quint64 time = 1000;
    for (const Stroke stroke : strokes) {
        time += 40;
        const bool marked = stroke == Stroke::repeat;
        if (stroke == Stroke::repeat || stroke == Stroke::unmarkedRepeat) {
            send(QEvent::KeyRelease, key, modifiers, marked, time);
            QCoreApplication::processEvents();
        }
        send(stroke == Stroke::up ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers, marked, time);
        QCoreApplication::processEvents();
    }
}

// The program's event loop on a fixed AppClock. What the window system and a reader's bridge hand
// the program is handled in the order of its moments, each at its moment or, while the program is
// busy after handling something, once it is free. The program's own delays (AppClock::after) run
// between; those that fall due while it is busy run late as it comes free, before what waited
// meanwhile, as Qt's event loop runs its timers before the window system's events in one turn.
class Loop {
public:
    // Runs the action at the moment (ms on AppClock); the program is busy `busy` ms after it.
    void at(qint64 moment, std::function<void()> action, int busy = 0)
    {
        pending_.emplace(moment, Pending{std::move(action), busy});
    }

    // Hands on what falls due until the moment.
    void runUntil(qint64 moment)
    {
        while (!pending_.empty() && std::max(pending_.begin()->first, free_) <= moment) {
            moveTo(std::max(pending_.begin()->first, free_));
            Pending next = std::move(pending_.extract(pending_.begin()).mapped());
            next.action();
            QCoreApplication::processEvents();
            free_ = AppClock::milliseconds() + next.busy;
        }
        moveTo(moment);
    }

private:
    struct Pending {
        std::function<void()> action;
        int busy;
    };

    void moveTo(qint64 moment)
    {
        const qint64 now = AppClock::milliseconds();
        if (now < free_) {
            AppClock::setNow(AppClock::now().addMSecs(std::min(moment, free_) - now));
            if (moment < free_) {
                return; // busy: nothing else runs
            }
        }
        AppClock::advance(int(std::max<qint64>(0, moment - AppClock::milliseconds())));
        QCoreApplication::processEvents();
    }

    std::multimap<qint64, Pending> pending_; // equal moments in the order asked for
    qint64 free_ = 0;
};

// What happens `at` ms after a sequence began, as the window system tells it: a key goes down or
// up (marked as a repeat by Qt, or not), or the focus goes to another program, or comes back. The
// program is busy `busy` ms after it handles it. A screen reader answers for a key event `answer`
// ms after its bridge asks it, or keeps the key for itself.
struct Step {
    enum Kind { press, release, away, back };
    int at;
    Kind kind;
    Qt::Key key = Qt::Key_unknown;
    bool marked = false;
    int busy = 0;
    int answer = 0;
    bool kept = false;
};

// X11's key codes on a PC keyboard.
inline quint8 scanCode(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return: return 36;
    case Qt::Key_Enter: return 104;
    case Qt::Key_Space: return 65;
    case Qt::Key_Shift: return 50;
    default: return 23; // Tab
    }
}

inline QString textOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Tab: return QStringLiteral("\t");
    default: return {};
    }
}

class ReaderBridge;

// The window system: a key goes to the program's window with the focus, to the program's native
// event filters as X11's event (unless the program runs where there is none, as on Wayland), and to
// the window as a spontaneous key event with its time and scan code. The program reads what has
// come whenever it is free, as Qt does: X11's events of everything read at once first, then the
// key events, in order. Times are on X11's clock of 32 bits. While another program has the focus,
// keys go to it; the focus going there and back comes to the program in its order.
class WindowSystem {
public:
    WindowSystem(Loop& loop, bool natives, ReaderBridge* bridge) : loop_(loop), natives_(natives), bridge_(bridge) {}

    void send(const Step& step, qint64 moment)
    {
        const bool focus = step.kind == Step::away || step.kind == Step::back;
        if (focus) {
            away_ = step.kind == Step::away;
        } else if (away_) {
            return;
        }
        sent_.push_back({step, quint32(moment)});
        loop_.at(moment, [this] { read(); }, step.busy);
    }

private:
    struct Sent {
        Step step;
        quint32 time;
    };

    void read()
    {
        while (!sent_.empty()) {
            const Step::Kind kind = sent_.front().step.kind;
            if (kind == Step::away || kind == Step::back) {
                moveFocus(kind == Step::away);
                sent_.pop_front();
                continue;
            }
            const auto end = std::find_if(sent_.begin(), sent_.end(), [](const Sent& sent) {
                return sent.step.kind == Step::away || sent.step.kind == Step::back;
            });
            const std::vector<Sent> batch(sent_.begin(), end);
            sent_.erase(sent_.begin(), end);
            if (natives_) {
                for (const Sent& sent : batch) {
                    tellNatively(sent);
                }
            }
            for (const Sent& sent : batch) {
                deliver(sent);
            }
        }
    }

    static void tellNatively(const Sent& sent)
    {
        xcb_key_press_event_t native{};
        native.response_type = sent.step.kind == Step::press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        native.detail = scanCode(sent.step.key);
        native.time = sent.time;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &native, &result);
    }

    inline void deliver(const Sent& sent);

    // Qt tells the program that no window of it has the focus, then that the one that had it has
    // it again (the offscreen platform has no other program to give the focus to).
    void moveFocus(bool away)
    {
        if (away) {
            left_ = QGuiApplication::focusWindow();
        }
        Q_EMIT qApp->focusWindowChanged(away ? nullptr : left_.data());
    }

    Loop& loop_;
    bool natives_;
    ReaderBridge* bridge_;
    bool away_ = false;
    std::deque<Sent> sent_; // what came that the program has not read
    QPointer<QWindow> left_; // the program's window that had the focus as it went to another program
};

// A screen reader's bridge, as Qt's AT-SPI bridge is one: an application event filter (one
// installed later runs earlier) that takes each key event the window system sends to a window,
// asks the reader, and once the reader answers that it leaves the key to the program, hands the
// window a copy through the loop: the key, modifiers, text, scan code and repeat mark, not
// spontaneous and without a time. The reader answers in order. A bridge whose reader does not
// answer gives up 100 ms after it asked, handing on every copy that waits.
class ReaderBridge : public QObject {
public:
    ReaderBridge(Loop& loop, bool answers) : loop_(loop), answers_(answers) { qApp->installEventFilter(this); }
    ~ReaderBridge() override { qApp->removeEventFilter(this); }

    // The window system's next key event is the step's.
    void expect(const Step& step) { next_ = step; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!isKey || !event->spontaneous() || !watched->isWindowType()) {
            return false;
        }
        const qint64 now = AppClock::milliseconds();
        answer_ = answers_ ? std::max(answer_, now + next_.answer) : (answer_ >= now ? answer_ : now + 100);
        if (next_.kept) {
            return true;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        auto copy = std::make_shared<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                key.isAutoRepeat(), quint16(key.count()));
        QPointer<QWindow> window = static_cast<QWindow*>(watched);
        loop_.at(answer_, [window, copy] {
            if (window) {
                qApp->notify(window, copy.get());
            }
        });
        return true;
    }

private:
    Loop& loop_;
    bool answers_;
    Step next_{0, Step::press};
    qint64 answer_ = 0;
};

void WindowSystem::deliver(const Sent& sent)
{
    const Step& step = sent.step;
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        ADD_FAILURE() << "A key went to no window: none had the focus";
        return;
    }
    const Qt::KeyboardModifiers modifiers = step.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent event(step.kind == Step::press ? QEvent::KeyPress : QEvent::KeyRelease, step.key, modifiers,
                    scanCode(step.key), 0, 0, textOf(step.key), step.marked);
    event.setTimestamp(sent.time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    if (bridge_) {
        bridge_->expect(step);
    }
    qApp->notify(window, &event);
}

// Sends the steps, each at its moment after the start (those of one moment together, as X11 sends
// a repeat's release and press), and runs the loop until a second after the last.
inline void play(Loop& loop, WindowSystem& system, const std::vector<Step>& steps)
{
    const qint64 start = AppClock::milliseconds();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i == 0 || steps[i].at != steps[i - 1].at) {
            loop.runUntil(start + steps[i].at);
        }
        system.send(steps[i], start + steps[i].at);
    }
    loop.runUntil(start + (steps.empty() ? 0 : steps.back().at) + 1000);
}

}
