#include "Brisvale/platform/ButtonKeys.h"

#include "Brisvale/platform/AppClock.h"

#include "support/KeyStrokes.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <optional>

// Space, Return and Enter hold a focused push or tool button down and press it as they are
// released, once for a held key, its repeats marked or not (a question's test shows that a key
// held from before presses nothing). Every other control, and a key with a modifier, are left to
// Qt.
TEST(ButtonKeys, TheKeysPressTheFocusedButtonAsTheyAreReleased)
{
    ButtonKeys::install();
    ButtonKeys::install();
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    QWidget window;
    auto* push = new QPushButton(QStringLiteral("Continue"), &window);
    auto* tool = new QToolButton(&window);
    auto* check = new QCheckBox(QStringLiteral("Remember"), &window);
    auto* field = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* each : QList<QWidget*>{push, tool, check, field}) {
        layout->addWidget(each);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    using enum KeyStrokes::Stroke;
    const struct {
        const char* name;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<KeyStrokes::Stroke> strokes;
        int clicks;
        bool heldDown;
    } cases[] = {
        {"Return on a push button", push, Qt::Key_Return, Qt::NoModifier, {down, up}, 1, false},
        {"Enter on a tool button", tool, Qt::Key_Enter, Qt::KeypadModifier, {down, up}, 1, false},
        {"a held Return", push, Qt::Key_Return, Qt::NoModifier, {down, repeat, repeat, repeat, up}, 1, false},
        {"a Return held, its repeats unmarked", push, Qt::Key_Return, Qt::NoModifier,
         {down, unmarkedRepeat, unmarkedRepeat}, 0, true},
        {"a held Return, its repeats unmarked", push, Qt::Key_Return, Qt::NoModifier,
         {down, unmarkedRepeat, unmarkedRepeat, up}, 1, false},
        {"Space on a tool button", tool, Qt::Key_Space, Qt::NoModifier, {down, up}, 1, false},
        {"Shift+Return", push, Qt::Key_Return, Qt::ShiftModifier, {down, up}, 0, false},
        {"Return on a check box", check, Qt::Key_Return, Qt::NoModifier, {down, up}, 0, false},
        {"Return in a text field", field, Qt::Key_Return, Qt::NoModifier, {down, up}, 0, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), test.focus);
        int clicks = 0;
        auto* button = qobject_cast<QAbstractButton*>(test.focus);
        if (button) {
            QObject::connect(button, &QAbstractButton::clicked, &window, [&clicks] { ++clicks; });
        }
        KeyStrokes::strike(test.key, test.modifiers, test.strokes);
        AppClock::advance(ButtonKeys::repeatWait);
        EXPECT_EQ(clicks, test.clicks);
        EXPECT_EQ(button && button->isDown(), test.heldDown);
        QObject::disconnect(test.focus, nullptr, &window, nullptr);
        window.setFocus();
    }
    AppClock::reset();
}

namespace {

// Return (or Tab) at a moment on the application's clock (ms), which is also the time it carries,
// or none: a reader's bridge copies each key without its time or repeat mark, and may hand it on
// `late` ms after that moment.
struct Stroke {
    enum Kind { down, up, repeatDown, repeatUp, tab };
    int at;
    Kind kind;
    int late = 0;
};

// Return held from 0 to 1500 ms, repeating every 40 ms from 500 ms on as a release and a press of
// one moment, which reach the program `pressLate` ms apart.
std::vector<Stroke> heldReturn(Stroke::Kind release, Stroke::Kind press, int pressLate)
{
    std::vector<Stroke> strokes{{0, Stroke::down}};
    for (int at = 500; at < 1500; at += 40) {
        strokes.insert(strokes.end(), {{at, release}, {at, press, pressLate}});
    }
    strokes.push_back({1500, Stroke::up});
    return strokes;
}

void send(const Stroke& stroke, bool timed)
{
    const quint64 time = timed ? 10'000 + stroke.at : 0;
    const bool marked = timed && (stroke.kind == Stroke::repeatDown || stroke.kind == Stroke::repeatUp);
    const bool up = stroke.kind == Stroke::up || stroke.kind == Stroke::repeatUp;
    const Qt::Key key = stroke.kind == Stroke::tab ? Qt::Key_Tab : Qt::Key_Return;
    KeyStrokes::send(up ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, marked, time);
}

}

// Every deliberate press presses the button once, though Tab follows at once or goes down before
// Return is up; a held key presses once, as it comes up, and answers nothing that its press opened
// (here the press hands the focus to a question's button). Alike with the window system's times
// and with a reader's copies, which carry none.
TEST(ButtonKeys, EveryPressPressesOnceAndAHeldKeyAnswersNothingItOpened)
{
    ButtonKeys::install();
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    QWidget window;
    auto* asks = new QPushButton(QStringLiteral("Delete Profile"), &window);
    auto* field = new QLineEdit(&window);
    auto* answer = new QPushButton(QStringLiteral("No"), &window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* each : QList<QWidget*>{asks, field, answer}) {
        layout->addWidget(each);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int asked = 0;
    int answered = 0;
    QObject::connect(asks, &QPushButton::clicked, [&] {
        ++asked;
        answer->setFocus();
    });
    QObject::connect(answer, &QPushButton::clicked, [&] { ++answered; });

    using enum Stroke::Kind;
    const struct {
        const char* name;
        std::vector<Stroke> strokes;
        int asked;
        int answered;
    } cases[] = {
        {"a press", {{0, down}, {100, up}}, 1, 0},
        {"Return, then Tab 20 ms later", {{0, down}, {100, up}, {120, tab}}, 1, 0},
        {"a roll: Tab down before Return is up", {{0, down}, {80, tab}, {100, up}}, 1, 0},
        {"held, its repeats marked", heldReturn(repeatUp, repeatDown, 0), 1, 0},
        {"held, its repeats a release and a press of one time", heldReturn(up, down, 0), 1, 0},
        {"held, its repeats' release and press 2 to 25 ms apart", heldReturn(up, down, 23), 1, 0},
        {"two presses 150 ms apart", {{0, down}, {100, up}, {250, down}, {350, up}}, 1, 1},
        {"its release taken by another program, then Return in a field",
         {{0, down}, {80, tab}, {900, down}, {1000, up}}, 0, 0},
    };
    for (const bool timed : {true, false}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (timed ? ", timed" : ", copies without times"));
            asks->setFocus();
            asked = answered = 0;
            int now = 0;
            for (const Stroke& stroke : test.strokes) {
                AppClock::advance(stroke.at + stroke.late - now);
                now = stroke.at + stroke.late;
                send(stroke, timed);
            }
            AppClock::advance(1000);
            EXPECT_EQ(asked, test.asked);
            EXPECT_EQ(answered, test.answered);
        }
    }
    AppClock::reset();
}

namespace {

using KeyStrokes::Transition;
constexpr bool down = true;
constexpr bool up = false;

// Return held from 0 to 1500 ms, repeating every 40 ms from 500 ms on as a release and a press of
// one time: the first repeat unmarked, as X11 gives it, the others marked or not. The program is
// busy `busy` ms after it handles the first repeat's release.
std::vector<Transition> heldDown(bool marked, int busy = 0)
{
    std::vector<Transition> held{{0, Qt::Key_Return, down}};
    for (int at = 500; at < 1500; at += 40) {
        const bool mark = marked && at > 500;
        held.push_back({at, Qt::Key_Return, up, mark, at == 500 ? busy : 0});
        held.push_back({at, Qt::Key_Return, down, mark});
    }
    held.push_back({1500, Qt::Key_Return, up});
    return held;
}

}

// Keys as the window system sends them, whatever a reader's bridge does with them: none; its
// filter before this program's or after it; its copies in order 2 to 100 ms late, or all at once
// 100 ms after the first. Every deliberate press presses once; a held key presses once, after it
// is up, and the question that its press opened is answered by nothing; a key held while an alert
// opens over its button lets go and presses nothing.
TEST(ButtonKeys, KeysAreJudgedByTheWindowSystemsTimesWhateverAReadersBridgeDoes)
{
    ButtonKeys::install();
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    QWidget window;
    auto* sync = new QPushButton(QStringLiteral("Sync"), &window);
    auto* asks = new QPushButton(QStringLiteral("Delete Profile"), &window);
    auto* field = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* each : QList<QWidget*>{sync, asks, field}) {
        layout->addWidget(each);
    }
    QDialog question(&window);
    question.setWindowModality(Qt::WindowModal);
    auto* no = new QPushButton(QStringLiteral("No"), &question);
    (new QVBoxLayout(&question))->addWidget(no);
    const auto ask = [&question] {
        question.show();
        question.activateWindow();
    };
    std::map<QPushButton*, QList<qint64>> pressed; // when each button was pressed
    for (QPushButton* button : {sync, asks, no}) {
        QObject::connect(button, &QPushButton::clicked, [&pressed, button] {
            pressed[button].push_back(AppClock::milliseconds());
        });
    }
    QObject::connect(asks, &QPushButton::clicked, ask);
    window.show();

    const Qt::Key ret = Qt::Key_Return;
    const Qt::Key space = Qt::Key_Space;
    const Qt::Key tab = Qt::Key_Tab;
    const struct {
        const char* name;
        QWidget* focus;
        std::vector<Transition> transitions;
        int alertAt; // an alert opens over the window (ms), or none
        int syncs, asked, answered;
        int heldUntil; // no button is pressed before (ms)
    } cases[] = {
        {"a press", asks, {{0, ret, down}, {60, ret, up}}, 0, 0, 1, 0, 0},
        {"Return, then Tab 20 ms later", asks, {{0, ret, down}, {60, ret, up}, {80, tab, down}, {130, tab, up}}, 0,
         0, 1, 0, 0},
        {"a roll: Tab down before Return is up", asks,
         {{0, ret, down}, {80, tab, down}, {100, ret, up}, {150, tab, up}}, 0, 0, 1, 0, 0},
        {"held, its repeats marked but the first", asks, heldDown(true), 0, 0, 1, 0, 1500},
        {"held, its repeats unmarked", asks, heldDown(false), 0, 0, 1, 0, 1500},
        {"held, the program busy 80 ms after the first repeat's release", asks, heldDown(false, 80), 0, 0, 1, 0,
         1500},
        {"two presses 150 ms apart", asks, {{0, ret, down}, {60, ret, up}, {210, ret, down}, {270, ret, up}}, 0, 0,
         1, 1, 0},
        {"Space up and down again 30 ms later", sync,
         {{0, space, down}, {100, space, up}, {130, space, down}, {230, space, up}}, 0, 2, 0, 0, 0},
        {"Space on Sync, Tab, Return on Delete Profile", sync,
         {{0, space, down}, {40, tab, down}, {60, tab, up}, {100, ret, down}, {150, space, up}, {200, ret, up}}, 0, 1,
         1, 0, 0},
        {"its release taken by another program, then Return in a field", asks,
         {{0, ret, down}, {80, tab, down}, {100, tab, up}, {900, ret, down}, {1000, ret, up}}, 0, 0, 0, 0, 0},
        {"held while an alert opens over it", asks, heldDown(false), 700, 0, 0, 0, 0},
    };
    const std::vector<int> inOrder{2, 60, 100, 25};
    const struct {
        const char* name;
        bool bridge;
        bool buttonKeysFirst;
        std::vector<int> delays;
    } bridges[] = {
        {"no bridge", false, false, {}},
        {"the bridge's filter first, its copies in order", true, false, inOrder},
        {"the bridge's filter first, its copies all at once", true, false, {}},
        {"this program's filter first, the copies in order", true, true, inOrder},
        {"this program's filter first, the copies all at once", true, true, {}},
    };
    for (const auto& bridge : bridges) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + ", " + bridge.name);
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            test.focus->setFocus();
            pressed.clear();
            KeyStrokes::Loop loop;
            std::optional<KeyStrokes::ReaderBridge> reader;
            if (bridge.bridge) {
                reader.emplace(loop, bridge.delays);
            }
            if (bridge.buttonKeysFirst) {
                qApp->installEventFilter(qApp->findChild<ButtonKeys*>());
            }
            if (test.alertAt) {
                AppClock::after(test.alertAt, &window, ask);
            }
            const qint64 start = AppClock::milliseconds();
            KeyStrokes::play(loop, test.transitions);
            EXPECT_EQ(pressed[sync].size(), test.syncs);
            EXPECT_EQ(pressed[asks].size(), test.asked);
            EXPECT_EQ(pressed[no].size(), test.answered);
            for (const qint64 at : pressed[sync] + pressed[asks]) {
                EXPECT_GE(at - start, test.heldUntil);
            }
            question.hide();
        }
    }
    AppClock::reset();
}
