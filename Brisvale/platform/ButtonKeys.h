#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <map>
#include <optional>

class QAbstractButton;
class QKeyEvent;

// Space, Return and Enter press the push button or tool button that has the keyboard focus: a
// page of the side menu, Continue, Help, a question's highlighted button. Qt's buttons take Return
// and Enter only in a dialog, then only a push button, and as the key goes down. Here:
// - a button is pressed only by a key that went down while it had the focus, once for each time
//   the key goes down and comes up, and only once the key is up (Tab at once after it, or a roll
//   onto another control, still presses it);
// - a key whose release the program never sees presses nothing: the focus leaving for another
//   window lets the button a held key holds go, and a key that went to no button presses none;
// - a key held while a question opens answers nothing in it, and repeats never press anything;
// - two keys held on two buttons press each once;
// - what a screen reader takes for itself presses nothing and puts no later key out of step.
// A repeat is a release and a press of the key of one time, or with times of their own at most
// repeatGap apart, marked as a repeat or not.
//
// Whether a key is down is taken from the earliest source there is: X11's own events, which the
// program sees before Qt makes key events of them, else the key events that reach a window from
// the window system. A screen reader's bridge (Qt's AT-SPI bridge) takes those and hands each on
// to the window later, as a copy without its time, or not at all when the reader keeps the key.
// The key event that reaches the focused widget, whether the window system's own or a copy, is
// only the moment to ask "is this key up now, and which button did it go down on?"; no copy is
// paired with the event it copies. A press belongs to its key's latest time down, and a held
// button waits until as many of its key's releases in that time down (its repeats' and its own)
// have reached a widget as the earliest source told of, so that it is pressed in its order among
// the keys that follow. A copy shows when the bridge's filter runs before this one, which is then
// put in front again. Key events that no window handed on (sent to a widget directly) are their
// own source.
class ButtonKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The program's own, for every window from now on; installing it again changes nothing.
    static void install();

    // Judges the keys of every window until it is deleted.
    explicit ButtonKeys(QObject* parent = nullptr);
    ~ButtonKeys() override;

    // Return or Enter without modifiers (Enter comes from the keypad).
    static bool isReturn(const QKeyEvent& key);

    // The button that a press of Space, Return or Enter without modifiers, sent to the receiver
    // (the widget with the focus), holds down: a push or tool button; none otherwise.
    static QAbstractButton* pressedBy(const QKeyEvent& key, QObject* receiver);

    // A release and a press of a key at most this far apart (ms, on the window system's clock) are
    // a repeat of a held key.
    static constexpr int repeatGap = 10;

    // How long (ms, on AppClock) after its release a key is known to be up when no press of it
    // follows: ample for a repeat's press to arrive, the last millisecond a turn of the event loop
    // of its own, so that what the window system sent while the program was busy is seen first.
    static constexpr int repeatWait = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // A moment on the window system's clock (32 bits, wrapping), or on AppClock where a key event
    // carries no time.
    struct Stamp {
        qint64 time = 0;
        bool onAppClock = false;
        static Stamp of(const QKeyEvent& event);
        bool isRepeatAfter(const Stamp& release) const;
    };

    // What the program knows of one key. Each time it goes down (repeats aside) begins a cycle.
    struct Key {
        int cycles = 0;
        int taken = 0; // the latest cycle whose press has reached a widget
        int dead = 0;  // cycles up to this one press nothing
        bool down = false;
        bool releasing = false; // down until its release is known to be no repeat's
        bool heldAcross = false; // a repeat's press now shows it was down as the focus moved
        int releases = 0; // in its latest cycle: its repeats' and its own
        std::optional<Stamp> released;
        quint64 waits = 0; // tells the release's wait from earlier ones
        bool early = false; // the window system's own events tell of it
        bool toldNatively = false; // X11's own events do
        bool ended(int cycle) const { return cycles > cycle || (cycles == cycle && !down); }
    };

    // A button held down by a key, pressed once the key is up and the last of its cycle's releases
    // has reached a widget (a repeat's may reach one after the key is up, when copies come late).
    struct Hold {
        QPointer<QAbstractButton> button;
        int cycle = 0;
        int releases = 0; // its cycle's, as its earliest source told them
        int reached = 0;  // its cycle's that reached a widget
    };

    static qint64 keyOf(const QKeyEvent& event);

    void reachWindow(const QKeyEvent& event);
    bool reachWidget(QObject* receiver, const QKeyEvent& event);
    bool isJudged(QObject* receiver, const QKeyEvent& event);
    void record(qint64 id, bool press, bool marked, Stamp at);
    void waitForRepeat(qint64 id);
    void endRelease(qint64 id, quint64 wait);
    void pressDelivered(qint64 id, const QKeyEvent& event, QAbstractButton* button);
    void releaseDelivered(qint64 id);
    void settle(qint64 id);
    void focusWindowChanged();
    void letGo(qint64 id);
    void putInFront();

    std::map<qint64, Key> keys_;
    std::map<qint64, Hold> holds_;
    // The key event last seen at a window, and the one last judged at a widget, and where (a key a
    // widget leaves goes on to its parents).
    const QEvent* atWindow_ = nullptr;
    const QEvent* judged_ = nullptr;
    int judgedType_ = 0;
    QPointer<QWidget> judgedBy_;
    // When (on AppClock) the window system's own key event last reached a window.
    std::optional<qint64> lastOriginal_;
};
