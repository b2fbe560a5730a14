/*
 * Keeps a bounded, time-ordered record of key presses and releases with their window-system times,
 * fed by the X11 native filter and by add(). Later key events claim entries by key and kind: a
 * copy without a time takes the oldest matching unclaimed entry, and a timed event marks its own.
 * Claiming an entry drops that key's older unclaimed ones. after() reads the record to tell
 * whether a release was followed by a press at its own time (a repeat) or a later one.
 */
#include "Brisvale/platform/KeyTransitions.h"

#include <QByteArray>
#include <QKeyEvent>
#include <algorithm>
#include <xcb/xcb.h>

// A scan code of 0 means the window system gave none; negating Qt's key keeps it apart from
// positive scan codes.
qint64 KeyTransitions::keyOf(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    return scanCode != 0 ? qint64(scanCode) : -qint64(event.key());
}

void KeyTransitions::add(qint64 key, bool press, quint64 time)
{
    // The same transition arrives twice, once as X11's event and once as Qt's, so an exact match
    // is skipped.
    const bool known = std::any_of(transitions_.begin(), transitions_.end(), [&](const Transition& each) {
        return each.key == key && each.press == press && each.time == time;
    });
    // A time of 0 is what claim() returns for "none", so such a transition is never stored.
    if (time == 0 || known) {
        return;
    }
    transitions_.push_back({key, press, time, false});
    // Past capacity the oldest entry goes, so a very late copy may find nothing and get 0.
    if (transitions_.size() > capacity) {
        transitions_.pop_front();
    }
}

quint64 KeyTransitions::claim(qint64 key, bool press)
{
    const auto copied = std::find_if(firstUnclaimed(key), transitions_.end(), [&](const Transition& each) {
        return each.key == key && each.press == press;
    });
    if (copied == transitions_.end()) {
        return 0;
    }
    const quint64 time = copied->time;
    take(copied);
    return time;
}

void KeyTransitions::claim(qint64 key, bool press, quint64 time)
{
    const auto own = std::find_if(firstUnclaimed(key), transitions_.end(), [&](const Transition& each) {
        return each.key == key && each.press == press && each.time == time;
    });
    if (own != transitions_.end()) {
        take(own);
    }
}

KeyTransitions::AfterRelease KeyTransitions::after(qint64 key, quint64 releaseTime) const
{
    const auto release = std::find_if(transitions_.rbegin(), transitions_.rend(), [&](const Transition& each) {
        return each.key == key && !each.press && each.time == releaseTime;
    });
    if (release == transitions_.rend()) {
        return AfterRelease::unknown;
    }
    const auto next = std::find_if(release.base(), transitions_.end(),
                                   [key](const Transition& each) { return each.key == key; });
    if (next == transitions_.end() || !next->press) {
        return AfterRelease::unknown;
    }
    // A press with the release's exact time is the repeat of a held key; any other time means the
    // key was up between.
    return next->time == releaseTime ? AfterRelease::keyStillDown : AfterRelease::keyWasUp;
}

// X11's key events, as the program reads them: a press and a release have one layout.
bool KeyTransitions::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    // The high bit only marks an event sent by another client; masking it leaves the event type.
    const auto type = static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        add(key->detail, type == XCB_KEY_PRESS, key->time);
    }
    return false;
}

// The transitions after the key's last claimed one (all of them when none is claimed).
KeyTransitions::Iterator KeyTransitions::firstUnclaimed(qint64 key)
{
    const auto lastClaimed = std::find_if(transitions_.rbegin(), transitions_.rend(), [key](const Transition& each) {
        return each.key == key && each.claimed;
    });
    // base() points just past the last claimed entry, or at begin() when the key has none.
    return lastClaimed.base();
}

// Claims a transition. The key's earlier ones that nothing claimed never will be: their events
// went elsewhere (to a shortcut, say).
void KeyTransitions::take(Iterator transition)
{
    transition->claimed = true;
    const qint64 key = transition->key;
    const auto kept = std::remove_if(transitions_.begin(), transition, [key](const Transition& each) {
        return each.key == key && !each.claimed;
    });
    transitions_.erase(kept, transition);
}
