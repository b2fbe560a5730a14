#include "Brisvale/platform/ButtonKeys.h"

#include "Brisvale/platform/AppClock.h"

#include "support/KeyStrokes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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

// Return at a moment on the application's clock (ms), carrying the time the window system gave
// it (the moment of its original, a repeat's press and release sharing one), or Tab.
struct Stroke {
    enum Kind { down, up, repeatDown, repeatUp, tab };
    int at;
    int time;
    Kind kind;
};

// Return held from 0 to 1500 ms, repeating every 40 ms from 500 ms on: each repeat a release and a
// press of one time, reaching the program `releaseLate` and `pressLate` ms after it.
std::vector<Stroke> heldReturn(bool marked, int releaseLate, int pressLate)
{
    std::vector<Stroke> strokes{{0, 0, Stroke::down}};
    for (int time = 500; time < 1500; time += 40) {
        strokes.push_back({time + releaseLate, time, marked ? Stroke::repeatUp : Stroke::up});
        strokes.push_back({time + pressLate, time, marked ? Stroke::repeatDown : Stroke::down});
    }
    strokes.push_back({1500, 1500, Stroke::up});
    return strokes;
}

void send(const Stroke& stroke, bool timed)
{
    const quint64 time = timed ? 10'000 + stroke.time : 0;
    const bool marked = timed && (stroke.kind == Stroke::repeatDown || stroke.kind == Stroke::repeatUp);
    if (stroke.kind == Stroke::tab) {
        KeyStrokes::send(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, false, time);
        KeyStrokes::send(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, false, time);
        return;
    }
    const bool up = stroke.kind == Stroke::up || stroke.kind == Stroke::repeatUp;
    KeyStrokes::send(up ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, marked, time);
}

}

// Every deliberate press presses the button once, though Tab follows at once or comes down before
// Return is up; a held key presses once, as it comes up, and answers nothing that its press opened
// (here the press hands the focus to a question's button). Alike when the events carry the window
// system's times and when a reader's bridge copies them without times or repeat marks.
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
        {"a press", {{0, 0, down}, {100, 100, up}}, 1, 0},
        {"Return, then Tab 20 ms later", {{0, 0, down}, {100, 100, up}, {120, 120, tab}}, 1, 0},
        {"a roll: Tab down before Return is up", {{0, 0, down}, {80, 80, tab}, {100, 100, up}}, 1, 0},
        {"held, its repeats marked", heldReturn(true, 0, 0), 1, 0},
        {"held, its repeats a release and a press of one time", heldReturn(false, 0, 0), 1, 0},
        {"held, its repeats copied 2 and 25 ms late", heldReturn(false, 2, 25), 1, 0},
        {"two presses 150 ms apart", {{0, 0, down}, {100, 100, up}, {250, 250, down}, {350, 350, up}}, 1, 1},
    };
    for (const bool timed : {true, false}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (timed ? ", timed" : ", copies without times"));
            asks->setFocus();
            asked = answered = 0;
            int now = 0;
            for (const Stroke& stroke : test.strokes) {
                AppClock::advance(stroke.at - now);
                now = stroke.at;
                send(stroke, timed);
            }
            AppClock::advance(1000);
            EXPECT_EQ(asked, test.asked);
            EXPECT_EQ(answered, test.answered);
        }
    }
    AppClock::reset();
}
