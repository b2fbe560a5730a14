#include "Brisvale/platform/ButtonKeys.h"

#include "Brisvale/platform/AppClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

bool isPressingKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}

void ButtonKeys::install()
{
    static ButtonKeys* installed = nullptr;
    if (!installed) {
        installed = new ButtonKeys(qApp);
        qApp->installEventFilter(installed);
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

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A key that a button leaves goes on to its parents, which are no buttons of their own.
    if (event->type() == QEvent::KeyPress) {
        return press(watched, *static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyRelease) {
        return release(watched, *static_cast<QKeyEvent*>(event));
    }
    return false;
}

// A press of a key whose release came less than repeatWait before, on the application's clock, is
// that key's repeat, as is one marked as such or of its release's time: a held key repeats as a
// release and a press of one moment, which a screen reader's bridge hands on as copies without
// their time (nor, at times, their mark), a few milliseconds apart; fingers take longer.
bool ButtonKeys::isRepeat(const QKeyEvent& press) const
{
    if (press.isAutoRepeat()) {
        return true;
    }
    if (press.key() != releasedKey_) {
        return false;
    }
    const qint64 since = AppClock::milliseconds() - releasedAt_;
    const bool ofItsRelease = press.timestamp() != 0 && press.timestamp() == releaseStamp_;
    return ofItsRelease || (since >= 0 && since < repeatWait);
}

// A fresh press on a button holds it down; a repeat, wherever it goes, tells that the held key is
// still down and presses nothing. Each press is seen by the window, then by the widget with the
// focus: only the widget's holds a button.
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
    if (releasing_) {
        pressHeldButton();
    } else if (key.key() == heldKey_) {
        letGo(); // its release went to another program
    }
    if (!button) {
        return false;
    }
    button->setDown(true);
    held_ = button;
    heldKey_ = key.key();
    return true;
}

// The release of the held key, wherever it goes (the focus may have moved on), presses the button
// once no press of the key has followed it for repeatWait.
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
    releasing_ = true;
    const quint64 serial = ++releaseSerial_;
    AppClock::after(repeatWait, this, [this, serial] {
        if (releasing_ && serial == releaseSerial_) {
            pressHeldButton();
        }
    });
    return qobject_cast<QAbstractButton*>(receiver) != nullptr;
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
