#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>
#include <deque>

class QKeyEvent;

// The window system's key transitions, in the order they happened: each press and release of a
// key with its time on the window system's clock. Fed by X11's own key events, which the program
// sees before Qt turns them into key events (whatever any event filter does), and by key events
// that come to a window straight from the window system. A screen reader's bridge takes those and
// hands each on to its window later as a copy without its time; the copy takes the time of the
// transition it copies, as it claims it. So a key's events are judged by when they happened, not
// by when the program handled them.
class KeyTransitions : public QAbstractNativeEventFilter {
public:
    // What the record shows after a release of a key.
    enum class AfterRelease {
        unknown,      // nothing yet
        keyStillDown, // a press of the key at the release's time: the key repeats
        keyWasUp,     // a later press of the key
    };

    // A key as the record knows it: its scan code where the window system gives one (X11's key
    // code, which a bridge's copy keeps), else Qt's key, negated.
    static qint64 keyOf(const QKeyEvent& event);

    // Records a transition once, though the program sees it twice (as X11's event and as Qt's).
    void add(qint64 key, bool press, quint64 time);

    // The time of the transition that a copy of a press or release of the key copies: the oldest
    // one of its kind after the key's last claimed transition; 0 when none is recorded.
    quint64 claim(qint64 key, bool press);

    // A transition whose own event reached the widget with the focus: no copy will claim it.
    void claim(qint64 key, bool press, quint64 time);

    AfterRelease after(qint64 key, quint64 releaseTime) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The record keeps this many transitions, the latest; a copy comes well within that.
    static constexpr std::size_t capacity = 64;

private:
    struct Transition {
        qint64 key;
        bool press;
        quint64 time;
        bool claimed;
    };
    using Iterator = std::deque<Transition>::iterator;

    Iterator firstUnclaimed(qint64 key);
    void take(Iterator transition);

    std::deque<Transition> transitions_;
};
