#include "Brisvale/platform/ButtonKeys.h"

#include "Brisvale/platform/AppClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace {

bool isPressingKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}

ButtonKeys::ButtonKeys(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ButtonKeys::focusWindowChanged);
}

void ButtonKeys::install()
{
    static QPointer<ButtonKeys> installed;
    if (!installed) {
        installed = new ButtonKeys(qApp);
        qApp->installEventFilter(installed);
        qApp->installNativeEventFilter(&installed->transitions_);
    }
}

bool ButtonKeys::isReturn(const QKeyEvent& key)
{
    const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enterKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QAbstractButton* ButtonKeys::pressedBy(const QKeyEvent& key, QObject* receiver)
{
    const bool space = key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier;
    if (!space && !isReturn(key)) {
        return nullptr;
    }
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    const bool pressable = qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button);
    return pressable && button->isEnabled() ? button : nullptr;
}

// A key event reaches a window, then the widget with the focus there, whose event claims its
// transition and alone decides. A key that a button leaves goes on to its parents, which are no
// buttons of their own.
bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    const bool isPress = event->type() == QEvent::KeyPress;
    if (!isPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    auto& key = *static_cast<QKeyEvent*>(event);
    if (watched->isWindowType()) {
        reachWindow(key);
        return false;
    }
    transitions_.claim(KeyTransitions::keyOf(key), isPress, key.timestamp());
    return isPress ? press(watched, key) : release(watched, key);
}

// The window system's own key events reach a window first, with their time (unless a bridge's
// filter took them before this one). A bridge's copy reaches the window once, without a time, and
// takes the time of the transition it copies.
void ButtonKeys::reachWindow(QKeyEvent& key)
{
    const qint64 recorded = KeyTransitions::keyOf(key);
    const bool isPress = key.type() == QEvent::KeyPress;
    if (key.timestamp() != 0 && key.spontaneous()) {
        transitions_.add(recorded, isPress, key.timestamp());
    } else if (key.timestamp() == 0 && !key.spontaneous()) {
        key.setTimestamp(transitions_.claim(recorded, isPress));
    }
}

// A press marked as a repeat is one, as is a press at its key's last release's time: a held key
// repeats as a release and a press of one moment (marked or not). Where either time is not known,
// a press of a key whose release came less than repeatWait before, on the application's clock.
bool ButtonKeys::isRepeat(const QKeyEvent& press) const
{
    if (press.isAutoRepeat()) {
        return true;
    }
    if (press.key() != releasedKey_) {
        return false;
    }
    if (press.timestamp() != 0 && releaseStamp_ != 0) {
        return press.timestamp() == releaseStamp_;
    }
    const qint64 since = AppClock::milliseconds() - releasedAt_;
    return since >= 0 && since < repeatWait;
}

// A fresh press on a button holds it down; a repeat, wherever it goes, tells that the held key is
// still down and presses nothing.
bool ButtonKeys::press(QObject* receiver, const QKeyEvent& key)
{
    if (!isPressingKey(key.key())) {
        return false;
    }
    QAbstractButton* button = pressedBy(key, receiver);
    if (isRepeat(key)) {
        if (key.key() == heldKey_) {
            releasing_ = false;
        }
        return button != nullptr;
    }
    settle(key.key());
    if (!button) {
        return false;
    }
    button->setDown(true);
    held_ = button;
    heldKey_ = key.key();
    return true;
}

// A fresh press settles the key that holds a button: the button is pressed when the key was
// released, or when another key goes down (Space on one button, Tab, Return on the next); it is
// let go when the same key goes down again without a release (its release went to another
// program).
void ButtonKeys::settle(int key)
{
    if (heldKey_ == 0) {
        return;
    }
    if (releasing_ || key != heldKey_) {
        pressHeldButton();
    } else {
        letGo();
    }
}

// The release of the held key, wherever it goes (the focus may have moved on), presses the button
// unless a press of the key at the release's time follows it: the record may show at once what
// follows; else the release waits repeatWait for it. A release marked as a repeat has its press.
bool ButtonKeys::release(QObject* receiver, const QKeyEvent& key)
{
    if (!isPressingKey(key.key())) {
        return false;
    }
    releasedKey_ = key.key();
    releasedAt_ = AppClock::milliseconds();
    releaseStamp_ = key.timestamp();
    if (!held_ || key.key() != heldKey_) {
        return false;
    }
    const qint64 recorded = KeyTransitions::keyOf(key);
    switch (key.isAutoRepeat() ? KeyTransitions::AfterRelease::keyStillDown
                               : transitions_.after(recorded, key.timestamp())) {
    case KeyTransitions::AfterRelease::keyStillDown:
        break;
    case KeyTransitions::AfterRelease::keyWasUp:
        pressHeldButton();
        break;
    case KeyTransitions::AfterRelease::unknown:
        waitForRepeat(recorded, key.timestamp());
        break;
    }
    return qobject_cast<QAbstractButton*>(receiver) != nullptr;
}

// The release of the held key at a time (0 when not known) presses the button once repeatWait has
// passed, unless its repeat came meanwhile or the record shows one now (while the program was
// busy, the repeat's copy may come later still).
void ButtonKeys::waitForRepeat(qint64 key, quint64 time)
{
    releasing_ = true;
    const quint64 serial = ++releaseSerial_;
    AppClock::after(repeatWait, this, [this, serial, key, time] {
        if (!releasing_ || serial != releaseSerial_) {
            return;
        }
        if (transitions_.after(key, time) == KeyTransitions::AfterRelease::keyStillDown) {
            releasing_ = false;
        } else {
            pressHeldButton();
        }
    });
}

// Another window taking the focus (an alert over the button) lets the held button go, as Qt's own
// Space does: the key's release presses nothing.
void ButtonKeys::focusWindowChanged(QWindow* window)
{
    if (held_ && window && window != held_->window()->windowHandle()) {
        letGo();
    }
}

// The held button is pressed, though it lost the focus meanwhile, unless it is gone, hidden or
// disabled.
void ButtonKeys::pressHeldButton()
{
    QAbstractButton* button = held_;
    letGo();
    if (button && button->isVisible() && button->isEnabled()) {
        button->click();
    }
}

void ButtonKeys::letGo()
{
    if (held_) {
        held_->setDown(false);
    }
    held_ = nullptr;
    heldKey_ = 0;
    releasing_ = false;
}
