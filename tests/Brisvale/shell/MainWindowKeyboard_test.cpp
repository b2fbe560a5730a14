/*
 * Tests keyboard and screen-reader behaviour of the main window across its pages. Each case starts
 * on a new installation: the view context is closed, user folders are cleared, the clock is fixed
 * and console output is captured. A case stores a usable user when it needs the overview rather
 * than the region page, then opens the window active offscreen. Controls are driven by clicks, key
 * strikes through strike, or a reader's accessible actions. Results are read back through
 * QAccessible interfaces, the focus widget, the console capture and ReaderEvents. Several cases
 * make the settings unsaved to get a refused page switch, which they answer through AlertScript.
 */
#include "Brisvale/shell/ViewController.h"

#include "Brisvale/pages/DataController.h"
#include "Brisvale/pages/OverviewController.h"
#include "Brisvale/pages/TrafficLightsController.h"
#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/ButtonKeys.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/ProfileController.h"
#include "Brisvale/shell/RegionController.h"
#include "Brisvale/shell/SettingsController.h"

#include "support/QtPrinters.h"
#include "support/ReaderEvents.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A key struck on a button, and the moment the button waits for a repeat before it is pressed.
void strike(QAbstractButton& button, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes straight to the button, whatever holds the focus.
    QTest::keyClick(&button, key, modifiers);
    // The test clock is moved on instead of waiting, so the press has happened by the time the
    // caller checks.
    AppClock::advance(ButtonKeys::repeatWait);
}

// The main window on screen (offscreen) and active, so that it has a keyboard focus; each case is
// a new installation whose console is captured.
class MainWindowKeyboard : public testing::Test {
protected:
    void SetUp() override
    {
        // The store is closed before its folders are cleared.
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // A fixed now, nine days after the reading that storeUsableUser stores, so date ranges
        // come out the same on every run.
        AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        // An empty capture swallows console lines that a case doesn't read.
        Console::setCapture([](const QString&) {});
    }
    void TearDown() override
    {
        // The window goes first, while the console capture and clock it may still use are set.
        window.reset();
        Console::setCapture({});
        closeViewContext();
        AppClock::reset();
    }

    // A region and a named current user with one reading: the window opens on the overview.
    static void storeUsableUser()
    {
        StoreContext& context = viewContext();
        ProfilePtr profile = context.insertProfile();
        profile->email = QStringLiteral("ann@example.com");
        profile->name = QStringLiteral("Ann");
        PFMPtr reading = context.insertReading(profile);
        reading->pefValue = 400;
        reading->measureDate = Timestamp::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
        // The profile and its reading must be saved before the window opens, or it would not find
        // a current user.
        EXPECT_TRUE(context.save().ok());
        // Region and current e-mail go to user defaults; the e-mail matches the profile saved
        // above.
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        UserDefaultHelper::setEmail(QStringLiteral("ann@example.com"));
    }

    void open()
    {
        // No parent: the unique_ptr owns the window, and resetting it ends the window.
        window = std::make_unique<ViewController>(nullptr);
        // A fixed size keeps the positions compared in the Tab-order case the same from run to
        // run.
        window->resize(1100, 760);
        window->show();
        window->activateWindow();
        // Keyboard focus exists only in an active window; as with any gtest ASSERT in a helper, a
        // failure returns from open alone and the case has to go on without focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QToolButton* menuButton(int tag) const
    {
        const std::array<QToolButton*, 4> buttons = {window->OverviewBtn, window->DataBtn, window->ProfileBtn,
                                                     window->SettingsBtn};
        // tag picks overview, data, profile or settings in that order; at throws for any other
        // tag.
        return buttons.at(static_cast<std::size_t>(tag));
    }

    static QString focusName()
    {
        const QWidget* focused = QApplication::focusWidget();
        // The placeholder keeps failure messages readable when nothing has the focus.
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }

    static QAccessible::State stateOf(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object)->state();
    }

    std::unique_ptr<ViewController> window;
};

// What a reader speaks as a control's label: the caption that labels it (Qt's bridge takes it from
// the caption's buddy), else its own accessible name. A pop-up's name is its caption, then its
// current choice.
QString spokenLabel(QWidget* control)
{
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(control);
    const auto captions = element->relations(QAccessible::Label);
    // A caption's name is used in place of the control's own, as a reader would speak it.
    if (!captions.isEmpty()) {
        return captions.first().first->text(QAccessible::Name);
    }
    const QString name = element->text(QAccessible::Name);
    const auto* popUp = qobject_cast<QComboBox*>(control);
    // Example: a name of "Units, Metric" with current text "Metric" loses 6 + 2 characters and
    // leaves "Units"; a name without that ending is returned whole.
    return popUp && name.endsWith(QStringLiteral(", ") + popUp->currentText()) ? name.chopped(popUp->currentText().size() + 2)
                                                                                : name;
}

// Whether a control that follows another in the Tab order also follows it in reading order: on the
// same line further right, or on a line below.
bool readsAfter(const QRect& previous, const QRect& next)
{
    // Overlap of the two vertical spans: tops 10 and 14, bottoms 30 and 34 give 30 − 14 = 16.
    const int overlap = std::min(previous.bottom(), next.bottom()) - std::max(previous.top(), next.top());
    // Continuing the example, both heights are 21, and 2 × 16 = 32 > 21, so the two share a line.
    const bool sameLine = overlap * 2 > std::min(previous.height(), next.height());
    // On one line the next control must start further right; otherwise its top must lie below the
    // middle of the previous control.
    return sameLine ? next.left() > previous.left() : next.top() > previous.center().y();
}

}

TEST_F(MainWindowKeyboard, EveryControlOfEveryPageHasANameAndIconOnlyButtonsATooltip)
{
    storeUsableUser();
    open();
    // Each page is opened through its menu button before its controls are checked.
    for (int tag = ViewController::OVERVIEW_TABTAG; tag <= ViewController::SETTINGS_TABTAG; ++tag) {
        menuButton(tag)->click();
        ASSERT_EQ(window->currentPage(), tag);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // A line edit inside a spin box is the spin box's own editor, so only the spin box is
            // counted.
            const bool field = qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control)
                               || qobject_cast<QAbstractItemView*>(control)
                               || (qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractSpinBox*>(control->parent()));
            auto* button = qobject_cast<QAbstractButton*>(control);
            // Controls that Tab can't reach, that aren't shown in the window, or that are neither
            // fields nor buttons are skipped.
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window.get()) || !(field || button)) {
                continue;
            }
            SCOPED_TRACE(QStringLiteral("page %1, %2").arg(tag).arg(control->objectName()).toStdString());
            EXPECT_FALSE(spokenLabel(control).isEmpty());
            // A button with no text shows only an icon, so its tooltip must carry the meaning.
            if (button && button->text().isEmpty()) {
                EXPECT_FALSE(button->toolTip().isEmpty());
            }
        }
    }
}

TEST_F(MainWindowKeyboard, TheCurrentPageAndTheCurrentDataTabAreCheckedForAReader)
{
    storeUsableUser();
    AlertScript script;
    open();
    // Each step names the button pressed, then the menu page and data tab expected checked
    // afterwards; the data tab keeps its check while another page is open.
    const struct {
        const char* name;
        QAbstractButton* (*pressed)(ViewController&);
        int checkedPage;
        int checkedTab;
    } steps[] = {
        {"data page", [](ViewController& w) -> QAbstractButton* { return w.DataBtn; }, 1, DataController::TABLE_TABTAG},
        {"PEF tab", [](ViewController& w) -> QAbstractButton* { return w.dataPage()->PefButton; }, 1, DataController::PEF_TABTAG},
        {"PEF tab again", [](ViewController& w) -> QAbstractButton* { return w.dataPage()->PefButton; }, 1, DataController::PEF_TABTAG},
        {"FEV1 tab", [](ViewController& w) -> QAbstractButton* { return w.dataPage()->Fev1Button; }, 1, DataController::FEV1_TABTAG},
        // A reader's default action on a checkable button toggles it, with no click.
        {"overview by a reader", [](ViewController& w) -> QAbstractButton* { return w.OverviewBtn; }, 0, DataController::FEV1_TABTAG},
        {"data page by a reader", [](ViewController& w) -> QAbstractButton* { return w.DataBtn; }, 1, DataController::FEV1_TABTAG},
        {"PEF tab by a reader", [](ViewController& w) -> QAbstractButton* { return w.dataPage()->PefButton; }, 1, DataController::PEF_TABTAG},
        {"PEF tab again by a reader", [](ViewController& w) -> QAbstractButton* { return w.dataPage()->PefButton; }, 1, DataController::PEF_TABTAG},
        {"settings page", [](ViewController& w) -> QAbstractButton* { return w.SettingsBtn; }, 3, DataController::PEF_TABTAG},
        {"settings again", [](ViewController& w) -> QAbstractButton* { return w.SettingsBtn; }, 3, DataController::PEF_TABTAG},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        QAbstractButton* button = step.pressed(*window);
        // Steps whose name ends in "by a reader" fire the button's first accessible action instead
        // of a click.
        if (QString::fromUtf8(step.name).endsWith(QStringLiteral("by a reader"))) {
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
            ASSERT_NE(actions, nullptr);
            ASSERT_FALSE(actions->actionNames().isEmpty());
            actions->doAction(actions->actionNames().first());
        } else {
            button->click();
        }
        for (int tag = ViewController::OVERVIEW_TABTAG; tag <= ViewController::SETTINGS_TABTAG; ++tag) {
            EXPECT_TRUE(stateOf(menuButton(tag)).checkable);
            // Exactly one menu button is checked, the one for the page expected after this step.
            EXPECT_EQ(bool(stateOf(menuButton(tag)).checked), tag == step.checkedPage) << tag;
        }
        const std::array<QToolButton*, 3> tabs = {window->dataPage()->ListButton, window->dataPage()->PefButton,
                                                  window->dataPage()->Fev1Button};
        for (int tag = 0; tag < 3; ++tag) {
            // Tags 0 to 2 index the list, PEF and FEV1 tabs in the array's order.
            EXPECT_EQ(bool(stateOf(tabs.at(std::size_t(tag))).checked), tag == step.checkedTab) << tag;
        }
    }

    // A switch that the settings page holds back (unsaved choices) leaves the settings checked.
    QComboBox* unit = window->settingsPage()->UnitPopUp;
    // 0 goes to 1 and any other index goes to 0, so the choice changes.
    unit->setCurrentIndex(unit->currentIndex() == 0 ? 1 : 0);
    // setCurrentIndex doesn't emit activated, so it is emitted by hand for the page to treat the
    // change as the user's.
    emit unit->activated(unit->currentIndex());
    window->OverviewBtn->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_FALSE(stateOf(window->OverviewBtn).checked);
    EXPECT_TRUE(stateOf(window->SettingsBtn).checked);
    // Answers the pending question so that it doesn't stay open past the case.
    script.answerSheet(Alert::secondButton);
}

// A click, the Space, Return and Enter keys and a reader's toggle (which clicks nothing) ask for a
// page or a view alike: the same page or view opens, the console tells the same, and a switch that
// the page refuses puts the checks back.
TEST_F(MainWindowKeyboard, EveryWayOfPressingAMenuButtonOrADataTabAsksAsAClickDoes)
{
    using Press = void (*)(QAbstractButton&);
    // Each way is run against the whole sequence of steps below.
    const struct {
        const char* name;
        Press press;
    } ways[] = {
        {"click", [](QAbstractButton& b) { b.click(); }},
        {"Space", [](QAbstractButton& b) { strike(b, Qt::Key_Space); }},
        {"Return", [](QAbstractButton& b) { strike(b, Qt::Key_Return); }},
        {"Enter", [](QAbstractButton& b) { strike(b, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"reader's toggle",
         [](QAbstractButton& b) {
             QAccessible::queryAccessibleInterface(&b)->actionInterface()->doAction(
                 QAccessibleActionInterface::toggleAction());
         }},
    };
    using Button = QAbstractButton* (*)(ViewController&);
    // Lambdas without captures convert to the plain function pointers that Button holds.
    const Button dataButton = [](ViewController& w) -> QAbstractButton* { return w.DataBtn; };
    const Button pefTab = [](ViewController& w) -> QAbstractButton* { return w.dataPage()->PefButton; };
    const Button overviewButton = [](ViewController& w) -> QAbstractButton* { return w.OverviewBtn; };
    const struct {
        const char* name;
        Button button;
        int page;
        int tab;
        QString line; // the first console line, none when empty
    } steps[] = {
        {"data page", dataButton, 1, 0, "click page 1 / now page 0"},
        {"data page again", dataButton, 1, 0, ""},
        {"PEF tab", pefTab, 1, 1, "Data點選的頁面為 1 / 目前使用的頁面為 0"},
        {"PEF tab again", pefTab, 1, 1, "Data點選的頁面為 1 / 目前使用的頁面為 1"},
        {"overview", overviewButton, 0, 1, "click page 0 / now page 1"},
    };
    // Each way runs on a new installation, torn down at the end of the loop body, since one pass
    // leaves the pages and settings changed.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        storeUsableUser();
        AlertScript script;
        open();
        QStringList lines;
        // The capture is set after open, so lines printed while opening never reach lines.
        Console::setCapture([&lines](const QString& line) { lines << line; });
        const QList<QAbstractButton*> checkable = {window->OverviewBtn, window->DataBtn, window->ProfileBtn,
                                                   window->SettingsBtn, window->dataPage()->ListButton,
                                                   window->dataPage()->PefButton, window->dataPage()->Fev1Button};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            QAbstractButton* button = step.button(*window);
            // The focus is put on the button, as a user would do before striking a key on it.
            button->setFocus();
            lines.clear();
            QList<bool> checkedBefore;
            for (const QAbstractButton* each : checkable) {
                // Checks are recorded before the press so that each one that changes can be
                // matched to a reader event.
                checkedBefore << each->isChecked();
            }
            // Made just before the press, so it gathers the events that this press causes.
            const ReaderEvents reader;
            way.press(*button);
            EXPECT_EQ(window->currentPage(), step.page);
            EXPECT_EQ(window->dataPage()->CurrentlyPage, step.tab);
            // value(0) is an empty string when nothing was printed, which matches steps such as
            // pressing the data page a second time.
            EXPECT_EQ(lines.value(0), step.line);
            EXPECT_TRUE(button->isChecked()) << "the asked-for page or view is the current one";
            // The pages set their checks quietly for themselves, never for a reader.
            for (qsizetype i = 0; i < checkable.size(); ++i) {
                // Each check that changed must have reached a reader as a state change of that
                // same button.
                if (checkable.at(i)->isChecked() != checkedBefore.at(i)) {
                    const auto changes = reader.ofType(QAccessible::StateChanged);
                    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const ReaderEvents::Event& e) {
                        return e.object == checkable.at(i);
                    })) << checkable.at(i)->objectName().toStdString();
                }
            }
        }

        // Unsaved settings hold the settings page: its question shows, the overview stays unchecked.
        window->SettingsBtn->click();
        QComboBox* unit = window->settingsPage()->UnitPopUp;
        unit->setCurrentIndex(unit->currentIndex() == 0 ? 1 : 0);
        emit unit->activated(unit->currentIndex());
        // The overview is pressed the same way, so the refused switch is checked for every key and
        // for the reader's toggle as well.
        way.press(*window->OverviewBtn);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(window->currentPage(), ViewController::SETTINGS_TABTAG);
        EXPECT_FALSE(window->OverviewBtn->isChecked());
        EXPECT_TRUE(window->SettingsBtn->isChecked());
        // Answers the question, then undoes what this pass set up, as TearDown and SetUp would, so
        // the next way starts on a new installation.
        script.answerSheet(Alert::secondButton);
        Console::setCapture([](const QString&) {});
        window.reset();
        closeViewContext();
        TestEnvironment::clearUserFolders();
    }
}

TEST_F(MainWindowKeyboard, FocusLandsOnTheFirstControlOfEachPageThatOpens)
{
    storeUsableUser();
    open();
    // Opening on the overview already puts the focus on its first control.
    EXPECT_EQ(focusName(), QStringLiteral("timeRangeFrom")) << "the overview, at start";
    const struct {
        int page;
        const char* first;
    } cases[] = {
        {ViewController::DATA_TABTAG, "DownloadBtn"},
        {ViewController::PROFILE_TABTAG, "EmailField"},
        {ViewController::SETTINGS_TABTAG, "UnitPopUp"},
        {ViewController::OVERVIEW_TABTAG, "timeRangeFrom"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.first);
        // Space on the focused menu button opens the page, and the focus must then move into it.
        menuButton(test.page)->setFocus();
        strike(*menuButton(test.page), Qt::Key_Space);
        ASSERT_EQ(window->currentPage(), test.page);
        EXPECT_EQ(focusName(), QString::fromLatin1(test.first));
    }
}

TEST_F(MainWindowKeyboard, ContinueOnTheRegionPageHandsTheFocusToTheProfilePage)
{
    // No user was stored, so the window opens on the region page.
    open();
    ASSERT_EQ(window->currentPage(), ViewController::REGION_TABTAG);
    EXPECT_EQ(QApplication::focusWidget(), window->regionPage()->regionPopUp);
    EXPECT_EQ(spokenLabel(window->regionPage()->regionPopUp), QStringLiteral("Choose your region"));

    // Return presses Continue as Space does.
    window->regionPage()->Confirm_Btn->setFocus();
    // Continue must move to the profile page, and the focus must land inside that page and not
    // stay on the region page's button.
    strike(*window->regionPage()->Confirm_Btn, Qt::Key_Return);
    ASSERT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(window->profilePage()->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
}

TEST_F(MainWindowKeyboard, TabFollowsTheReadingOrderOfEveryPageAndLeavesItForTheMenu)
{
    storeUsableUser();
    open();
    const struct {
        int page;
        int stops; // at least
    } cases[] = {
        {ViewController::OVERVIEW_TABTAG, 4},
        {ViewController::DATA_TABTAG, 9},
        {ViewController::PROFILE_TABTAG, 10},
        {ViewController::SETTINGS_TABTAG, 7},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.page);
        menuButton(test.page)->click();
        QWidget* page = window->page(test.page);
        // A date picker takes Tab first for its day, month and year: one stop, several presses.
        QStringList order;
        QWidget* previous = nullptr;
        // Tab is pressed for as long as the focus stays inside the page; the first press that
        // leaves it ends the walk.
        for (QWidget* focused = QApplication::focusWidget(); page->isAncestorOf(focused);
             focused = QApplication::focusWidget()) {
            // The same widget twice in a row is a single stop and is neither listed again nor
            // compared with itself.
            if (focused != previous) {
                order << focused->objectName();
                if (previous) {
                    // Positions are mapped to window coordinates so controls in different
                    // containers compare.
                    const QRect before(previous->mapTo(window.get(), QPoint(0, 0)), previous->size());
                    const QRect place(focused->mapTo(window.get(), QPoint(0, 0)), focused->size());
                    EXPECT_TRUE(readsAfter(before, place)) << order.join(QStringLiteral(", ")).toStdString();
                }
            }
            previous = focused;
            QTest::keyClick(focused, Qt::Key_Tab);
            // Thirty stops bound the walk, so a Tab cycle inside the page fails the case instead
            // of looping forever.
            ASSERT_LT(order.size(), 30) << "Tab is trapped: " << order.join(QStringLiteral(", ")).toStdString();
        }
        EXPECT_GE(order.size(), test.stops) << order.join(QStringLiteral(", ")).toStdString();
        // Tab out of the page's last control must land on the first menu button.
        EXPECT_TRUE(window->OverviewBtn->hasFocus()) << order.join(QStringLiteral(", ")).toStdString();
    }
}

// Each pop-up speaks its caption and its choice, and a new choice reaches a reader as a new value,
// one that no other pop-up's choice shares. Qt's own pop-up spoke its caption alone once a
// caption labelled it, and told of a new choice in ways that a reader passed over.
TEST_F(MainWindowKeyboard, EachPopUpSpeaksItsCaptionAndItsChoiceAndANewChoiceIsHeard)
{
    storeUsableUser();
    AlertScript script;
    open();
    // A separate traffic-lights sheet supplies the zone-plan pop-up, which lives outside the main
    // window.
    TrafficLightsController sheet(nullptr);
    sheet.show();
    // A page sets its captions as it opens: each pop-up is met on its page. The Data page's filters
    // are the Overview's kind, and the settings' pop-ups are made alike.
    using PopUp = std::function<QComboBox*()>;
    // none marks a pop-up that is checked where it is, with no menu button pressed.
    const int none = -1;
    const struct {
        const char* caption;
        int page;
        PopUp popUp;
    } cases[] = {
        {"Choose your region", none, [this] { return window->regionPage()->regionPopUp; }},
        {"Date range", ViewController::OVERVIEW_TABTAG, [this] { return window->overviewPage()->dayPopUp; }},
        {"Time of day", ViewController::OVERVIEW_TABTAG, [this] { return window->overviewPage()->timePopUp; }},
        {"Gender", ViewController::PROFILE_TABTAG,
         [this] { return window->profilePage()->findChild<QComboBox*>(QStringLiteral("GenderPopUp")); }},
        {"Units", ViewController::SETTINGS_TABTAG, [this] { return window->settingsPage()->UnitPopUp; }},
        {"Zone plan", none, [&sheet] { return sheet.findChild<QComboBox*>(QStringLiteral("ZonePlan_Box")); }},
    };
    QList<int> values;
    for (const auto& test : cases) {
        if (test.page != none && window->currentPage() != test.page) {
            // The page left asks whether to keep the choice made on it: no.
            const qsizetype asked = script.shown().size();
            menuButton(test.page)->click();
            // A larger alert count means the page being left held the switch back; after the
            // answer, the button is pressed again.
            if (script.shown().size() > asked) {
                script.answerSheet(Alert::secondButton);
                menuButton(test.page)->click();
            }
            ASSERT_EQ(window->currentPage(), test.page);
        }
        QComboBox* popUp = test.popUp();
        SCOPED_TRACE(popUp->objectName().toStdString());
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(popUp);
        ASSERT_NE(element->valueInterface(), nullptr);
        // The expected name is the caption, a comma and a space, then the text the pop-up shows.
        const auto spoken = [&] { return QStringLiteral("%1, %2").arg(QLatin1String(test.caption), popUp->currentText()); };
        EXPECT_EQ(element->text(QAccessible::Name), spoken());
        EXPECT_TRUE(element->relations(QAccessible::Label).isEmpty()) << "a label would be spoken instead";

        const QVariant before = element->valueInterface()->currentValue();
        ReaderEvents reader;
        // Down unless the last item is current, then Up, so the move stays inside the list.
        QTest::keyClick(popUp, popUp->currentIndex() + 1 < popUp->count() ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(element->text(QAccessible::Name), spoken());
        const auto changes = reader.ofType(QAccessible::ValueChanged);
        EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const auto& e) { return e.object == popUp; }));
        // The accessible value must change along with the choice.
        EXPECT_NE(element->valueInterface()->currentValue(), before);
        // The old and new values of all six pop-ups are kept, twelve in all.
        values << before.toInt() << element->valueInterface()->currentValue().toInt();
    }
    // A set of the same size means no value repeats across all the pop-ups.
    EXPECT_EQ(QSet<int>(values.begin(), values.end()).size(), values.size()) << "no two choices share a value";
}
