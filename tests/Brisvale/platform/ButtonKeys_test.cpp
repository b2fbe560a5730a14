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

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <sstream>

using KeyStrokes::Step;

// Space, Return and Enter sent straight to a widget hold a focused push or tool button down and
// press it as they are released, once for a held key, its repeats marked or not. Every other
// control, and a key with a modifier, are left to Qt. The program's own is made once.
TEST(ButtonKeys, TheKeysPressTheFocusedButtonAsTheyAreReleased)
{
    ButtonKeys::install();
    ButtonKeys::install();
    ASSERT_EQ(qApp->findChildren<ButtonKeys*>().size(), 1);
    delete qApp->findChild<ButtonKeys*>();
    ButtonKeys keys;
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

// A window of the program: Sync, Delete Profile (which asks a question over the window), a Name
// field and Help, in this Tab order; the question's No closes it. Each button's presses are noted
// with their moments.
enum Control { Sync, DeleteProfile, Name, Help, No, Nothing };
constexpr std::array<const char*, 6> controlNames{"Sync", "Delete Profile", "Name", "Help", "No", "nothing"};
using Presses = std::map<Control, int>;

class KeysWindow {
public:
    KeysWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        for (const Control control : {Sync, DeleteProfile, Name, Help}) {
            QWidget* widget = control == Name   ? static_cast<QWidget*>(new QLineEdit)
                              : control == Help ? static_cast<QWidget*>(new QToolButton)
                                                : new QPushButton(QLatin1String(controlNames[control]));
            widget->setAccessibleName(QLatin1String(controlNames[control]));
            layout->addWidget(widget);
            controls[control] = widget;
        }
        question.setWindowModality(Qt::WindowModal);
        controls[No] = new QPushButton(QStringLiteral("No"), &question);
        (new QVBoxLayout(&question))->addWidget(controls[No]);
        for (const Control control : {Sync, DeleteProfile, Help, No}) {
            QObject::connect(static_cast<QAbstractButton*>(controls[control]), &QAbstractButton::clicked,
                             [this, control] { pressed[control].push_back(AppClock::milliseconds()); });
        }
        QObject::connect(button(DeleteProfile), &QAbstractButton::clicked, [this] { ask(); });
        QObject::connect(button(No), &QAbstractButton::clicked, [this] { closeQuestion(); });
        window.show();
    }

    QAbstractButton* button(Control control) const { return qobject_cast<QAbstractButton*>(controls[control]); }

    // The question closes, and the window manager gives the focus back to the window (which
    // QWidget::activateWindow() would not ask for while the hidden question has it).
    void closeQuestion()
    {
        question.hide();
        window.windowHandle()->requestActivate();
    }

    void ask()
    {
        question.show();
        question.activateWindow();
    }

    // Ready for a sequence: the question closed, the window active with the focus on a control.
    bool start(Control focus)
    {
        closeQuestion();
        if (!QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == window.windowHandle(); })) {
            return false;
        }
        controls[focus]->setFocus();
        static_cast<QLineEdit*>(controls[Name])->clear();
        pressed.clear();
        return QApplication::focusWidget() == controls[focus];
    }

    // How often each button was pressed, and whether every press came at or after the moment.
    Presses counts() const
    {
        Presses counts;
        for (const auto& [control, moments] : pressed) {
            counts[control] = int(moments.size());
        }
        return counts;
    }

    QWidget window;
    QDialog question{&window};
    std::array<QWidget*, 5> controls{};
    std::map<Control, std::vector<qint64>> pressed;
};

std::string describe(const Presses& presses)
{
    std::ostringstream text;
    for (const auto& [control, count] : presses) {
        if (count != 0) {
            text << controlNames[control] << " " << count << "; ";
        }
    }
    return text.str().empty() ? "nothing" : text.str();
}

// How the keys reach the program: X11's own events first or the events at the window alone (as
// where there is no X11); no screen reader's bridge, or one whose filter runs after this program's
// or before it; the reader answering at once, in order 2 to 100 ms late, late on the first repeat
// alone, or not at all; the program busy 80 ms after the first repeat's release (or the first
// release), so that the bridge's copies and the window system's events wait behind it.
struct Condition {
    enum class Bridge { none, after, first };
    enum class Answers { atOnce, inOrder, lateOnFirstRepeat, never };
    bool natives;
    Bridge bridge;
    Answers answers;
    bool busy;

    std::string name() const
    {
        static const char* const bridges[] = {"no reader", "the bridge's filter after this program's",
                                              "the bridge's filter first"};
        static const char* const answered[] = {", answering at once", ", answering 2 to 100 ms late",
                                               ", answering late on the first repeat", ", not answering"};
        return std::string(natives ? "X11's events first, " : "events at the window alone, ")
               + bridges[int(bridge)] + (bridge == Bridge::none ? "" : answered[int(answers)])
               + (busy ? ", busy 80 ms" : "");
    }

    // Whether the program may handle a copy after its key's next transition.
    bool copiesLag() const { return busy || (bridge != Bridge::none && answers != Answers::atOnce); }
};

std::vector<Condition> everyCondition()
{
    using enum Condition::Bridge;
    using enum Condition::Answers;
    std::vector<Condition> conditions;
    for (const bool natives : {true, false}) {
        for (const bool busy : {false, true}) {
            conditions.push_back({natives, none, atOnce, busy});
            for (const Condition::Bridge bridge : {after, first}) {
                for (const Condition::Answers answers : {atOnce, inOrder, lateOnFirstRepeat, never}) {
                    conditions.push_back({natives, bridge, answers, busy});
                }
            }
        }
    }
    return conditions;
}

bool isRepeatPair(const Step& release, const Step& press)
{
    return release.kind == Step::release && press.kind == Step::press && press.key == release.key
           && (press.marked || press.at - release.at <= ButtonKeys::repeatGap);
}

// The steps as the condition sends them: each key event's answer, and the busy loop.
std::vector<Step> underCondition(std::vector<Step> steps, const Condition& condition)
{
    std::optional<std::size_t> firstRepeat;
    std::optional<std::size_t> firstRelease;
    int keyEvent = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        if (step.kind != Step::press && step.kind != Step::release) {
            continue;
        }
        static constexpr int inOrder[] = {2, 60, 100, 25};
        step.answer = condition.answers == Condition::Answers::inOrder ? inOrder[keyEvent++ % 4] : 0;
        const auto pair = std::find_if(steps.begin() + long(i) + 1, steps.end(),
                                       [&step](const Step& later) { return later.key == step.key; });
        if (!firstRepeat && pair != steps.end() && isRepeatPair(step, *pair)) {
            firstRepeat = i;
        }
        if (!firstRelease && step.kind == Step::release) {
            firstRelease = i;
        }
    }
    if (firstRepeat && condition.answers == Condition::Answers::lateOnFirstRepeat) {
        steps[*firstRepeat].answer = 150;
    }
    if (condition.busy && (firstRepeat || firstRelease)) {
        steps[firstRepeat ? *firstRepeat : *firstRelease].busy = 80;
    }
    return steps;
}

// Plays the steps under the condition, with a new judge of keys, from the focus on a control; an
// asking that a step does not cause comes at its moment (ms after the start, 0 for none).
void play(KeysWindow& keysWindow, const Condition& condition, Control focus, const std::vector<Step>& steps,
          int askAt = 0)
{
    ASSERT_TRUE(keysWindow.start(focus));
    KeyStrokes::Loop loop;
    std::optional<ButtonKeys> keys;
    std::optional<KeyStrokes::ReaderBridge> bridge;
    if (condition.bridge == Condition::Bridge::first) {
        keys.emplace();
    }
    if (condition.bridge != Condition::Bridge::none) {
        bridge.emplace(loop, condition.answers != Condition::Answers::never);
    }
    if (!keys) {
        keys.emplace();
    }
    KeyStrokes::WindowSystem system(loop, condition.natives, bridge ? &*bridge : nullptr);
    if (askAt) {
        AppClock::after(askAt, &keysWindow.window, [&keysWindow] { keysWindow.ask(); });
    }
    KeyStrokes::play(loop, system, underCondition(steps, condition));
}

// Steps.
Step down(Qt::Key key, int at) { return {at, Step::press, key}; }
Step up(Qt::Key key, int at) { return {at, Step::release, key}; }
Step away(int at) { return {at, Step::away}; }
Step back(int at) { return {at, Step::back}; }

std::vector<Step> tap(Qt::Key key, int at, int length = 60)
{
    return {down(key, at), up(key, at + length)};
}

std::vector<Step> tabs(int at, int count)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back(down(Qt::Key_Tab, at + 100 * i));
        steps.push_back(up(Qt::Key_Tab, at + 100 * i + 40));
    }
    return steps;
}

// How a held key repeats: a release and a press of one time, marked as repeats, not marked, or all
// marked but the first (as X11 gives them to Qt); or the press `apart` ms after its release.
struct Repeats {
    enum Marks { all, none, allButFirst } marks;
    int apart = 0;
};

// A key held from one moment to another, repeating every 40 ms from 500 ms on.
std::vector<Step> hold(Qt::Key key, int from, int until, Repeats repeats)
{
    std::vector<Step> steps{down(key, from)};
    for (int at = from + 500; at + repeats.apart < until; at += 40) {
        const bool marked = repeats.marks == Repeats::all || (repeats.marks == Repeats::allButFirst && at > from + 500);
        steps.push_back({at, Step::release, key, marked});
        steps.push_back({at + repeats.apart, Step::press, key, marked});
    }
    steps.push_back(up(key, until));
    return steps;
}

std::vector<Step> kept(std::vector<Step> steps)
{
    for (Step& step : steps) {
        step.kept = true;
    }
    return steps;
}

std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    return steps;
}

}

// Sequences that went wrong, each under every way the keys can reach the program: a held key
// presses its button once, after it is up, whatever its repeats look like; what a reader keeps,
// the focus leaving for another program, a key typed into a field and a second key on a second
// button leave every other key in step; a key held while a question opens answers nothing.
TEST(ButtonKeys, EachKeyPressesTheButtonItWentDownOnOnceItIsUp)
{
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    KeysWindow keysWindow;
    const Qt::Key ret = Qt::Key_Return;
    const Qt::Key space = Qt::Key_Space;
    const Qt::Key tab = Qt::Key_Tab;
    const struct {
        const char* name;
        Control focus;
        std::vector<Step> steps;
        Presses presses;
        int pressedFrom; // no button is pressed before (ms)
        bool reader = false; // a reader keeps some of the keys
        int askAt = 0;
        bool wraps = false; // X11's clock wraps 700 ms in
    } cases[] = {
        {"a press", DeleteProfile, tap(ret, 0), {{DeleteProfile, 1}}, 60},
        {"Return, then Tab 20 ms later", DeleteProfile, joined({tap(ret, 0), tap(tab, 80)}), {{DeleteProfile, 1}}, 60},
        {"a roll: Tab down before Return is up", DeleteProfile, {down(ret, 0), down(tab, 80), up(ret, 100), up(tab, 150)},
         {{DeleteProfile, 1}}, 100},
        {"held, its repeats marked but the first", DeleteProfile, hold(ret, 0, 1500, {Repeats::allButFirst}), {{DeleteProfile, 1}},
         1500},
        {"held, its repeats unmarked", DeleteProfile, hold(ret, 0, 1500, {Repeats::none}), {{DeleteProfile, 1}}, 1500},
        {"held, each repeat's press 2 ms after its release, unmarked", DeleteProfile,
         hold(ret, 0, 1500, {Repeats::none, 2}), {{DeleteProfile, 1}}, 1500},
        {"held, each repeat's press 10 ms after its release, marked", DeleteProfile, hold(ret, 0, 1500, {Repeats::all, 10}),
         {{DeleteProfile, 1}}, 1500},
        {"held while X11's clock wraps", DeleteProfile, hold(ret, 0, 1500, {Repeats::allButFirst}), {{DeleteProfile, 1}}, 1500,
         false, 0, true},
        {"held while a question opens over it", DeleteProfile, hold(ret, 0, 1500, {Repeats::none}), {}, 0, false, 700},
        {"two presses 150 ms apart, the second on the question", DeleteProfile, joined({tap(ret, 0), tap(ret, 210)}),
         {{DeleteProfile, 1}, {No, 1}}, 60},
        {"Space up and down again 30 ms later", Sync, joined({tap(space, 0, 100), tap(space, 130, 100)}),
         {{Sync, 2}}, 100},
        {"two keys on two buttons: Space down on Sync, Tab, Return down on Delete Profile, Space up, Return up", Sync,
         {down(space, 0), down(tab, 40), up(tab, 60), down(ret, 100), up(space, 150), up(ret, 200)},
         {{Sync, 1}, {DeleteProfile, 1}}, 150},
        {"Return held on Delete Profile while Space is typed into the Name field", DeleteProfile,
         joined({{down(ret, 0)}, tap(tab, 100, 40), tap(space, 300), {up(ret, 600)}}), {{DeleteProfile, 1}}, 600},
        {"Return down on Delete Profile as the focus goes to another program, Space on Sync once it is back",
         DeleteProfile, joined({{down(ret, 0), away(300), up(ret, 500), back(800)}, tabs(1000, 3), tap(space, 1400)}),
         {{Sync, 1}}, 1400},
        {"the same, Space on Sync 20 s later", DeleteProfile,
         joined({{down(ret, 0), away(300), up(ret, 500), back(800)}, tabs(1000, 3), tap(space, 21400)}),
         {{Sync, 1}}, 21400},
        {"the same, Space into the Name field first", DeleteProfile,
         joined({{down(ret, 0), away(300), up(ret, 500), back(800)}, tabs(1000, 1), tap(space, 1200), tabs(1400, 2),
                 tap(space, 1700)}),
         {{Sync, 1}}, 1700},
        {"the reader keeps a whole Return (learn mode), then Return held on Delete Profile, Space on No, Return on "
         "Sync",
         DeleteProfile,
         joined({kept(tap(ret, 0)), hold(ret, 500, 2000, {Repeats::none}), tap(space, 2700), tabs(3400, 3),
                 tap(ret, 4000)}),
         {{DeleteProfile, 1}, {No, 1}, {Sync, 1}}, 2000, true},
        {"the reader keeps three Returns (where am I), then Return held on Delete Profile, Space on No, Space and "
         "two Returns on Sync",
         DeleteProfile,
         joined({kept(tap(ret, 0)), kept(tap(ret, 300)), kept(tap(ret, 600)),
                 hold(ret, 1000, 2500, {Repeats::allButFirst}), tap(space, 3200), tabs(4000, 3), tap(space, 4600),
                 tap(ret, 5000), tap(ret, 5400)}),
         {{DeleteProfile, 1}, {No, 1}, {Sync, 3}}, 2500, true},
    };
    int runs = 0;
    for (const Condition& condition : everyCondition()) {
        for (const auto& test : cases) {
            if (test.reader && condition.bridge == Condition::Bridge::none) {
                continue;
            }
            SCOPED_TRACE(std::string(test.name) + "; " + condition.name());
            if (test.wraps) {
                constexpr qint64 wrap = qint64(1) << 32;
                const qint64 moment = (AppClock::milliseconds() / wrap + 1) * wrap - 700;
                AppClock::setNow(QDateTime::fromMSecsSinceEpoch(moment, Qt::UTC));
            }
            const qint64 start = AppClock::milliseconds();
            play(keysWindow, condition, test.focus, test.steps, test.askAt);
            EXPECT_EQ(describe(keysWindow.counts()), describe(test.presses));
            for (const auto& [control, moments] : keysWindow.pressed) {
                for (const qint64 moment : moments) {
                    EXPECT_GE(moment - start, test.pressedFrom) << controlNames[control];
                }
            }
            ++runs;
        }
    }
    EXPECT_GT(runs, 500);
    AppClock::reset();
}

namespace {

// A random sequence of what a user's fingers and the window system do, with the presses that the
// rules ask of it, worked out as it is made:
// - a button is pressed by each time a key (Space, Return, Enter) went down while it had the focus
//   and came up again, once, after it is up; nothing else presses one;
// - the focus moving to another window while the key is down (another program, or the question
//   opening or closing) makes that time press nothing; a key that went down elsewhere presses
//   nothing; what the reader keeps presses nothing;
// - Tab, as it goes down, moves the focus in the window (Sync, Delete Profile, Name, Help); in the
//   question it stays on No; Delete Profile asks the question, No closes it;
// - the last key to go down repeats while it is held, from 500 ms on, every 40 ms; Tab is never
//   held that long.
// So that each outcome is certain, nothing happens for 600 ms after a key that opens or closes the
// question comes up, while the program works out that it is up and acts; where copies may come
// after the key's next transition (a reader late, or the program busy), a key goes down again no
// sooner than 400 ms after it came up, as no copy can tell then which time of the key it copies;
// and where the bridge's filter runs first with no X11 events, a first key (Shift) puts this
// program's filter in front before the sequence begins.
class Sequence {
public:
    Sequence(unsigned seed, const Condition& condition)
        : random_(seed), condition_(condition)
    {
        focus_ = Control(pick(0, 3));
        start = focus_;
        marks_ = Repeats::Marks(pick(0, 2));
        apart_ = pick(0, 1) ? pick(1, ButtonKeys::repeatGap) : 0;
        if (condition.bridge == Condition::Bridge::first && !condition.natives) {
            steps.push_back(down(Qt::Key_Shift, 0));
            steps.push_back(up(Qt::Key_Shift, 40));
            now_ = 400;
        }
        for (int actions = pick(3, 14); actions > 0; --actions) {
            act();
        }
        finish();
    }

    Control start;
    std::vector<Step> steps;
    Presses presses;
    std::map<Control, std::vector<int>> ups; // when the keys of the presses came up

private:
    struct Down {
        int at;
        Control target;
        bool kept;
        bool spoilt = false;
    };

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    void act()
    {
        wait(!down_.empty() && pick(0, 2) == 0 ? pick(400, 1500) : pick(0, 300));
        const int choice = pick(0, 99);
        if (choice < 7) {
            moveFocus();
        } else if (!down_.empty() && (choice < 50 || down_.size() == 4)) {
            auto key = down_.begin();
            std::advance(key, pick(0, int(down_.size()) - 1));
            release(key->first);
        } else {
            static constexpr Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab};
            std::vector<Qt::Key> up;
            std::copy_if(std::begin(keys), std::end(keys), std::back_inserter(up),
                         [this](Qt::Key key) { return !down_.count(key); });
            press(up[std::size_t(pick(0, int(up.size()) - 1))]);
        }
    }

    // Time passes: the held key repeats meanwhile, a repeat's release and press never parted; Tab
    // comes up before it would repeat.
    void wait(int duration)
    {
        const int until = std::max(now_ + duration, quiet_);
        if (tabUp_ && *tabUp_ <= until) {
            repeatUntil(std::max(now_, *tabUp_));
            release(Qt::Key_Tab);
        }
        repeatUntil(std::max(now_, until));
    }

    void repeatUntil(int moment)
    {
        while (repeating_ && nextRepeat_ < moment) {
            const Qt::Key key = *repeating_;
            const bool marked = marks_ == Repeats::all || (marks_ == Repeats::allButFirst && !firstRepeat_);
            firstRepeat_ = false;
            steps.push_back({nextRepeat_, Step::release, key, marked, 0, 0, down_[key].kept});
            steps.push_back({nextRepeat_ + apart_, Step::press, key, marked, 0, 0, down_[key].kept});
            moment = std::max(moment, nextRepeat_ + apart_);
            nextRepeat_ += 40;
        }
        now_ = moment;
    }

    Control focus() const { return away_ ? Nothing : asking_ ? No : focus_; }

    void tab()
    {
        if (!away_ && !asking_) {
            focus_ = Control((focus_ + 1) % 4);
        }
    }

    void press(Qt::Key key)
    {
        const bool pressing = key != Qt::Key_Tab;
        if (const auto last = lastUp_.find(key); pressing && last != lastUp_.end()) {
            repeatUntil(std::max(now_, last->second + (condition_.copiesLag() ? 400 : ButtonKeys::repeatGap + 2)));
        }
        const bool kept = pressing && condition_.bridge != Condition::Bridge::none && pick(0, 6) == 0;
        steps.push_back({now_, Step::press, key, false, 0, 0, kept});
        down_[key] = Down{now_, focus(), kept};
        repeating_.reset();
        if (key == Qt::Key_Tab) {
            tab();
            tabUp_ = now_ + pick(20, 200);
            return;
        }
        repeating_ = key;
        nextRepeat_ = now_ + 500;
        firstRepeat_ = true;
    }

    void release(Qt::Key key)
    {
        const Down held = down_[key];
        repeatUntil(std::max(now_, held.at + 20));
        steps.push_back({now_, Step::release, key, false, 0, 0, held.kept});
        down_.erase(key);
        lastUp_[key] = now_;
        if (repeating_ == key) {
            repeating_.reset();
        }
        if (key == Qt::Key_Tab) {
            tabUp_.reset();
        }
        const bool presses = key != Qt::Key_Tab && !held.kept && !held.spoilt && held.target != Name
                             && held.target != Nothing;
        if (!presses) {
            return;
        }
        ++this->presses[held.target];
        ups[held.target].push_back(now_);
        if (held.target == DeleteProfile || held.target == No) {
            asking_ = held.target == DeleteProfile;
            spoilHeld();
            quiet_ = now_ + 600;
        }
    }

    void moveFocus()
    {
        away_ = !away_;
        steps.push_back(away_ ? away(now_) : back(now_));
        spoilHeld();
    }

    void spoilHeld()
    {
        for (auto& [key, held] : down_) {
            held.spoilt = true;
        }
    }

    void finish()
    {
        if (away_) {
            wait(pick(0, 300));
            moveFocus();
        }
        while (!down_.empty()) {
            wait(pick(20, 300));
            if (!down_.empty()) {
                release(down_.begin()->first);
            }
        }
    }

    std::mt19937 random_;
    Condition condition_;
    Control focus_;
    Repeats::Marks marks_;
    int apart_;
    int now_ = 0;
    int quiet_ = 0; // nothing happens before this moment
    bool asking_ = false;
    bool away_ = false;
    std::map<Qt::Key, Down> down_;
    std::map<Qt::Key, int> lastUp_;
    std::optional<Qt::Key> repeating_;
    std::optional<int> tabUp_;
    int nextRepeat_ = 0;
    bool firstRepeat_ = true;
};

const char* keyName(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Space: return "Space";
    case Qt::Key_Return: return "Return";
    case Qt::Key_Enter: return "Enter";
    case Qt::Key_Tab: return "Tab";
    default: return "Shift";
    }
}

std::string describe(const std::vector<Step>& steps)
{
    std::ostringstream text;
    for (const Step& step : steps) {
        text << "\n  " << step.at << " ms: ";
        if (step.kind == Step::away || step.kind == Step::back) {
            text << (step.kind == Step::away ? "the focus goes to another program" : "the focus comes back");
        } else {
            text << keyName(step.key) << (step.kind == Step::press ? " down" : " up")
                 << (step.marked ? ", marked" : "") << (step.kept ? ", kept by the reader" : "");
        }
        if (step.busy) {
            text << ", then busy " << step.busy << " ms";
        }
        if (step.answer) {
            text << ", answered " << step.answer << " ms late";
        }
    }
    return text.str();
}

}

// Random sequences of Space, Return, Enter and Tab (pressed, rolled, held with either kind of
// repeat), the focus leaving for another program and coming back, a question opening and closing,
// under every way the keys reach the program, press what the rules above ask, each press after
// its key came up. BUTTON_KEYS_SEED and BUTTON_KEYS_SEQUENCES choose other sequences; a failure
// names its seed, its condition and its sequence.
TEST(ButtonKeys, RandomSequencesPressWhatTheirKeysAsk)
{
    const unsigned first = qEnvironmentVariableIsSet("BUTTON_KEYS_SEED")
                               ? unsigned(qEnvironmentVariableIntValue("BUTTON_KEYS_SEED"))
                               : 20261210u;
    const int count = qEnvironmentVariableIsSet("BUTTON_KEYS_SEQUENCES")
                          ? qEnvironmentVariableIntValue("BUTTON_KEYS_SEQUENCES")
                          : 2000;
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    KeysWindow keysWindow;
    const std::vector<Condition> conditions = everyCondition();
    int failures = 0;
    for (int i = 0; i < count && failures < 5; ++i) {
        const unsigned seed = first + unsigned(i);
        const Condition& condition = conditions[seed % conditions.size()];
        const Sequence sequence(seed, condition);
        const qint64 start = AppClock::milliseconds();
        play(keysWindow, condition, sequence.start, sequence.steps);
        bool early = false;
        for (const auto& [control, moments] : keysWindow.pressed) {
            const auto& ups = sequence.ups.find(control) == sequence.ups.end() ? std::vector<int>{}
                                                                                 : sequence.ups.at(control);
            for (std::size_t n = 0; n < moments.size() && n < ups.size(); ++n) {
                early = early || moments[n] - start < ups[n];
            }
        }
        const std::string pressed = describe(keysWindow.counts());
        if (pressed != describe(sequence.presses) || early) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ", " << condition.name() << ", the focus on "
                          << controlNames[sequence.start] << ": pressed " << pressed
                          << (early ? " (one before its key came up)" : "") << " where the keys ask "
                          << describe(sequence.presses) << describe(sequence.steps);
        }
    }
    AppClock::reset();
}
