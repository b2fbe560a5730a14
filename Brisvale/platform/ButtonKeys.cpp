#include "Brisvale/platform/ButtonKeys.h"

#include "Brisvale/platform/AppClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

bool isPressingKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A copy comes this long (ms) after the event it copies at the latest, as a reader's bridge gives
// up waiting for the reader well before.
constexpr qint64 copyLag = 1000;

}

void ButtonKeys::install()
{
    static QPointer<ButtonKeys> installed;
    if (!installed) {
        installed = new ButtonKeys(qApp);
    }
}

ButtonKeys::ButtonKeys(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ButtonKeys::focusWindowChanged);
}

ButtonKeys::~ButtonKeys()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
        application->removeEventFilter(this);
    }
    for (const auto& [id, hold] : holds_) {
        if (hold.button) {
            hold.button->setDown(false);
        }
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

ButtonKeys::Stamp ButtonKeys::Stamp::of(const QKeyEvent& event)
{
    if (event.timestamp() != 0) {
        return {qint64(quint32(event.timestamp())), false};
    }
    return {AppClock::milliseconds(), true};
}

// The window system's clock has 32 bits and wraps; a difference of two of its times is taken in
// 32 bits.
bool ButtonKeys::Stamp::isRepeatAfter(const Stamp& release) const
{
    if (onAppClock != release.onAppClock) {
        return false;
    }
    const qint64 apart = onAppClock ? time - release.time : qint32(quint32(time) - quint32(release.time));
    return apart >= 0 && apart <= repeatGap;
}

qint64 ButtonKeys::keyOf(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    return scanCode != 0 ? qint64(scanCode) : -qint64(event.key());
}

// A key event reaches a window, then the widget with the focus there, then, if that leaves it, its
// parents.
bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto& key = *static_cast<const QKeyEvent*>(event);
    if (watched->isWindowType()) {
        reachWindow(key);
        return false;
    }
    return watched->isWidgetType() && reachWidget(watched, key);
}

// X11's key events, as the program reads them, before anything else sees them: a press and a
// release have one layout.
bool ButtonKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto type = static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto* native = static_cast<const xcb_key_press_event_t*>(message);
        const bool press = type == XCB_KEY_PRESS;
        Key& key = keys_[native->detail];
        key.early = true;
        key.toldNatively = true;
        record(native->detail, press, false, Stamp{native->time, false});
    }
    return false;
}

// The window system's own key event reaches a window with its time, unless a bridge's filter took
// it before this one did; a bridge's copy reaches it later, without one. A copy of a key whose own
// event this filter has not seen shows that the bridge's filter runs first.
void ButtonKeys::reachWindow(const QKeyEvent& event)
{
    atWindow_ = &event;
    judged_ = nullptr;
    if (!event.spontaneous()) {
        if (!lastOriginal_ || AppClock::milliseconds() - *lastOriginal_ > copyLag) {
            putInFront();
        }
        return;
    }
    lastOriginal_ = AppClock::milliseconds();
    if (!isPressingKey(event.key())) {
        return;
    }
    const qint64 id = keyOf(event);
    Key& key = keys_[id];
    // Where X11's own events tell of the key, they told of this one before (Qt reads a batch of
    // them, repeats' releases and presses, before it hands on the first).
    if (!key.toldNatively) {
        key.early = true;
        record(id, event.type() == QEvent::KeyPress, event.isAutoRepeat(), Stamp::of(event));
    }
}

// A key event reaching the widget with the focus is the moment a press holds its button down, or a
// release presses the button its key holds, once the key is up. One that no window handed on, or
// a copy of a key no earlier source told of, tells of its transition itself.
bool ButtonKeys::reachWidget(QObject* receiver, const QKeyEvent& event)
{
    if (!isPressingKey(event.key()) || isJudged(receiver, event)) {
        return false;
    }
    const qint64 id = keyOf(event);
    const bool press = event.type() == QEvent::KeyPress;
    const bool handedOn = atWindow_ == &event;
    if (!handedOn || (!event.spontaneous() && !keys_[id].early)) {
        record(id, press, event.isAutoRepeat(), Stamp::of(event));
    }
    QAbstractButton* button = pressedBy(event, receiver);
    if (press) {
        pressDelivered(id, event, button);
        return button != nullptr;
    }
    const bool held = holds_.count(id) != 0;
    releaseDelivered(id);
    // Qt's own release of Space would press a button that another key holds down.
    return button || (held && qobject_cast<QAbstractButton*>(receiver));
}

// A key event that a widget leaves goes on to its parents: it is judged once. (Another event may
// be made where an earlier one was, and sent to any widget.)
bool ButtonKeys::isJudged(QObject* receiver, const QKeyEvent& event)
{
    auto* widget = static_cast<QWidget*>(receiver);
    const bool judged =
        judged_ == &event && judgedType_ == event.type() && judgedBy_ && widget->isAncestorOf(judgedBy_);
    if (!judged) {
        judged_ = &event;
        judgedType_ = event.type();
        judgedBy_ = widget;
    }
    return judged;
}

// A transition of a key, as its earliest source tells it. A release may be a repeat's: the key is
// up once no press of it follows within repeatGap. A press within repeatGap after the key's
// release, or marked, is a repeat; of a key the program did not see go down, it begins a cycle
// that presses nothing. A press of a key that is down and no repeat tells that its release went
// elsewhere: the cycle it ends presses nothing.
void ButtonKeys::record(qint64 id, bool press, bool marked, Stamp at)
{
    Key& key = keys_[id];
    if (!press) {
        key.released = at;
        if (key.down) {
            ++key.releases;
            if (const auto hold = holds_.find(id); hold != holds_.end() && hold->second.cycle == key.cycles) {
                ++hold->second.releases;
            }
        }
        if (key.down && !marked) {
            key.releasing = true;
            waitForRepeat(id);
        }
        return;
    }
    const bool repeat = marked || (key.released && at.isRepeatAfter(*key.released));
    if (key.down) {
        const bool wasReleasing = std::exchange(key.releasing, false);
        if (std::exchange(key.heldAcross, false) && repeat) {
            key.dead = key.cycles;
        }
        if (repeat) {
            settle(id);
            return;
        }
        if (!wasReleasing) {
            key.dead = key.cycles;
        }
    }
    ++key.cycles;
    key.releases = 0;
    key.down = true;
    if (repeat) {
        key.dead = key.cycles;
    }
    settle(id);
}

void ButtonKeys::waitForRepeat(qint64 id)
{
    const quint64 wait = ++keys_[id].waits;
    AppClock::after(repeatWait - 1, this, [this, id, wait] {
        AppClock::after(1, this, [this, id, wait] { endRelease(id, wait); });
    });
}

void ButtonKeys::endRelease(qint64 id, quint64 wait)
{
    Key& key = keys_[id];
    if (key.releasing && key.waits == wait) {
        key.releasing = false;
        key.heldAcross = false;
        key.down = false;
        settle(id);
    }
}

// A press reaching a widget belongs to its key's latest cycle, unless a press reached one since that
// began: then the key has been down since, and this is a repeat (its mark perhaps lost).
void ButtonKeys::pressDelivered(qint64 id, const QKeyEvent& event, QAbstractButton* button)
{
    Key& key = keys_[id];
    if (event.isAutoRepeat() || key.taken == key.cycles) {
        return;
    }
    key.taken = key.cycles;
    // The key's earlier hold, whose release reached no widget (a reader kept it), presses nothing.
    letGo(id);
    if (button && key.taken > key.dead) {
        holds_[id] = Hold{button, key.taken, key.releases, 0};
        button->setDown(true);
    }
}

void ButtonKeys::releaseDelivered(qint64 id)
{
    const auto hold = holds_.find(id);
    if (hold != holds_.end()) {
        ++hold->second.reached;
        settle(id);
    }
}

// A held button is pressed once its key is up and the last release of its cycle has reached a
// widget, though the focus moved on meanwhile, unless the button is gone, hidden or disabled.
void ButtonKeys::settle(qint64 id)
{
    const auto found = holds_.find(id);
    if (found == holds_.end()) {
        return;
    }
    const Hold& hold = found->second;
    const Key& key = keys_[id];
    if (!hold.button || hold.cycle <= key.dead) {
        letGo(id);
    } else if (key.ended(hold.cycle) && hold.reached >= hold.releases) {
        const QPointer<QAbstractButton> button = hold.button;
        letGo(id);
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
        }
    }
}

// Another window taking the focus (a question, another program) lets go every key that is down:
// its release, if the program sees it at all, presses nothing. A key whose release is not yet
// known to be no repeat's was down if a repeat's press follows.
void ButtonKeys::focusWindowChanged()
{
    for (auto& [id, key] : keys_) {
        if (key.releasing) {
            key.heldAcross = true;
        } else if (key.down) {
            key.dead = key.cycles;
        }
    }
    std::vector<qint64> held;
    for (const auto& [id, hold] : holds_) {
        held.push_back(id);
    }
    for (const qint64 id : held) {
        settle(id);
    }
}

void ButtonKeys::letGo(qint64 id)
{
    const auto found = holds_.find(id);
    if (found != holds_.end()) {
        if (found->second.button) {
            found->second.button->setDown(false);
        }
        holds_.erase(found);
    }
}

// Put this filter in front of the others again, once the one handing on the copy is done.
void ButtonKeys::putInFront()
{
    QMetaObject::invokeMethod(this, [this] { qApp->installEventFilter(this); }, Qt::QueuedConnection);
}
