#pragma once

#include "Brisvale/platform/KeyTransitions.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWindow;

// Return, Enter and Space press the push button or tool button that has the keyboard focus: a
// page of the side menu, Continue, Help, a question's highlighted button. Qt's buttons take Return
// and Enter only in a dialog, then only a push button, and as the key goes down. Here the key holds
// the button down and presses it once the key is up. A key is judged by the window system's times
// (KeyTransitions), which a screen reader's bridge leaves off the copies it hands on, late and at
// times bunched: a held key repeats as a release and a press of one time. So a held key presses
// once, after it is up, and answers nothing that its press opened; two presses are two, however
// quick; a press counts though the focus moved on before the key was up (Tab soon after, or a
// roll) and is pressed at once when another such key goes down; and a key that was already down
// when the button took the focus (a question opened meanwhile), or that holds a button while
// another window takes the focus (an alert), presses nothing. Where no time is known, the
// application's clock decides.
class ButtonKeys : public QObject {
    Q_OBJECT

public:
    // From now on for every window of the program; installing it again changes nothing.
    static void install();

    // Return or Enter without modifiers (Enter comes from the keypad).
    static bool isReturn(const QKeyEvent& key);

    // The button that a press of Space, Return or Enter without modifiers, sent to the receiver
    // (the widget with the focus), holds down: a push or tool button; none otherwise.
    static QAbstractButton* pressedBy(const QKeyEvent& key, QObject* receiver);

    // How long (ms, on AppClock) the release of the key that holds a button down waits for the
    // record to show a repeat before it presses the button; and, for keys whose times are not
    // known, within which a press of a released key is its repeat (a finger takes 50 ms or more
    // to press a key again). Too short to be seen.
    static constexpr int repeatWait = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ButtonKeys(QObject* parent);

    void reachWindow(QKeyEvent& key);
    bool press(QObject* receiver, const QKeyEvent& key);
    bool release(QObject* receiver, const QKeyEvent& key);
    bool isRepeat(const QKeyEvent& press) const;
    void settle(int key);
    void waitForRepeat(qint64 key, quint64 time);
    void focusWindowChanged(QWindow* window);
    void pressHeldButton();
    void letGo();

    KeyTransitions transitions_;

    // The button that the key went down on, until the key is released.
    QPointer<QAbstractButton> held_;
    int heldKey_ = 0;
    // The last release of Space, Return or Enter, wherever it went: when (on AppClock) and its
    // time (0 when not known).
    int releasedKey_ = 0;
    qint64 releasedAt_ = 0;
    quint64 releaseStamp_ = 0;
    // The held key's release waits for a repeat; the serial tells its wait from earlier ones.
    bool releasing_ = false;
    quint64 releaseSerial_ = 0;
};
