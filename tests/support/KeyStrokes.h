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
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Keys as the window system sends them to the widget with the focus, each stroke at a time of its
// own, the program handling its events after each event. A key held down repeats: its release and
// its press come again at one time, marked as repeats or not (X11 leaves most unmarked), until it
// is released. Further below, keys as X11 sends them to a window, through the program's event loop
// and perhaps a screen reader's bridge.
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

// The program's event loop as far as keys go, on a fixed AppClock: key events reach their windows
// in order, each at its moment or, while the program is busy after handling one, later; the
// program's own delays (AppClock::after) run meanwhile.
class Loop {
public:
    // An event to hand to a window at a moment (ms on AppClock). Handling it keeps the program
    // busy for `busy` ms; a copy posted while it is handled is busy instead.
    void post(QWindow* window, std::unique_ptr<QKeyEvent> event, qint64 due, int busy = 0)
    {
        pending_.emplace(due, Pending{window, std::move(event), busy + std::exchange(handing_, 0)});
    }

    // Hands on what falls due until the moment.
    void runUntil(qint64 moment)
    {
        while (!pending_.empty() && std::max(pending_.begin()->first, free_) <= moment) {
            advanceTo(std::max(pending_.begin()->first, free_));
            Pending next = std::move(pending_.extract(pending_.begin()).mapped());
            handing_ = next.busy;
            if (next.window) {
                qApp->notify(next.window, next.event.get());
            }
            free_ = AppClock::milliseconds() + std::exchange(handing_, 0);
            QCoreApplication::processEvents();
        }
        advanceTo(moment);
    }

private:
    struct Pending {
        QPointer<QWindow> window;
        std::unique_ptr<QKeyEvent> event;
        int busy;
    };

    static void advanceTo(qint64 moment)
    {
        AppClock::advance(int(std::max<qint64>(0, moment - AppClock::milliseconds())));
        QCoreApplication::processEvents();
    }

    std::multimap<qint64, Pending> pending_; // equal moments in the order posted
    qint64 free_ = 0;
    int handing_ = 0;
};

// A key going down or up, `at` ms after the strokes began, as X11 tells the program: its time is
// that moment; Qt marks it as a repeat or not; the program is busy `busy` ms after handling it.
struct Transition {
    int at;
    Qt::Key key;
    bool press;
    bool marked = false;
    int busy = 0;
};

// X11's key codes of Return, Space and Tab on a PC keyboard.
inline quint8 scanCode(Qt::Key key)
{
    return key == Qt::Key_Return ? 36 : key == Qt::Key_Space ? 65 : 23;
}

// The window system sends a transition: to the program's native event filters as X11's event,
// then as a spontaneous key event with its time and scan code to the window with the focus, which
// handles it through the loop. Times are on X11's clock of 32 bits.
inline void sendFromWindowSystem(Loop& loop, const Transition& transition)
{
    xcb_key_press_event_t native{};
    native.response_type = transition.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    native.detail = scanCode(transition.key);
    native.time = quint32(AppClock::milliseconds());
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &native, &result);
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        ADD_FAILURE() << "A key went to no window: none had the focus";
        return;
    }
    const QString text = transition.key == Qt::Key_Space ? QStringLiteral(" ")
                       : transition.key == Qt::Key_Tab   ? QStringLiteral("\t")
                                                         : QStringLiteral("\r");
    auto event = std::make_unique<QKeyEvent>(transition.press ? QEvent::KeyPress : QEvent::KeyRelease, transition.key,
                                             Qt::NoModifier, native.detail, 0, 0, text, transition.marked);
    event->setTimestamp(native.time);
    QSpontaneKeyEvent::setSpontaneous(event.get());
    loop.post(window, std::move(event), AppClock::milliseconds(), transition.busy);
}

// Sends the transitions, each at its moment, and runs the loop until a second after the last.
inline void play(Loop& loop, const std::vector<Transition>& transitions)
{
    const qint64 start = AppClock::milliseconds();
    for (const Transition& transition : transitions) {
        loop.runUntil(start + transition.at);
        sendFromWindowSystem(loop, transition);
    }
    loop.runUntil(start + (transitions.empty() ? 0 : transitions.back().at) + 1000);
}

// A screen reader's bridge, as Qt's AT-SPI bridge is one: an application event filter (one
// installed later runs earlier) that takes each key event the window system sends to a window and,
// once the reader answers, hands the window a copy through the loop, with the key, text, scan code
// and repeat mark, not spontaneous and without a time. The answers come in order, after each of
// `delays` (ms) in turn; with none given, every copy waits for the first and all come 100 ms
// after it.
class ReaderBridge : public QObject {
public:
    ReaderBridge(Loop& loop, std::vector<int> delays) : loop_(loop), delays_(std::move(delays))
    {
        qApp->installEventFilter(this);
    }
    ~ReaderBridge() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!isKey || !event->spontaneous() || !watched->isWindowType()) {
            return false;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        loop_.post(static_cast<QWindow*>(watched),
                   std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                               key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                               key.isAutoRepeat(), quint16(key.count())),
                   answered());
        return true;
    }

private:
    qint64 answered()
    {
        const qint64 now = AppClock::milliseconds();
        if (delays_.empty()) {
            answer_ = now < answer_ ? answer_ : now + 100;
        } else {
            answer_ = std::max(answer_, now + delays_[next_++ % delays_.size()]);
        }
        return answer_;
    }

    Loop& loop_;
    std::vector<int> delays_;
    std::size_t next_ = 0;
    qint64 answer_ = 0;
};

}
