/*
 * Tests how the main content view chooses its first page, switches pages and reacts to the store.
 * On start it shows the region, profile or overview page, depending on the stored state keys and
 * on whether the store file exists. The menu swaps pages and moves the condition hub's single
 * observer, and unsaved edits hold a page behind a sheet. The help button, the sync button, an
 * unreadable store and the fatal hook are covered too. Each case begins with cleared user folders,
 * a reset clock and console lines captured into `lines`. Helpers write the store and state keys
 * before start() builds the window, because the window reads them only while it is being
 * constructed.
 */
#include "Brisvale/shell/ViewController.h"

#include "Brisvale/pages/DataController.h"
#include "Brisvale/pages/OverviewController.h"
#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/CusContainView.h"
#include "Brisvale/shell/HelpManual.h"
#include "Brisvale/shell/ManualWindow.h"
#include "Brisvale/shell/ProfileController.h"
#include "Brisvale/shell/RegionController.h"
#include "Brisvale/shell/SettingsController.h"

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each case is a new installation; console lines are captured, the clock is the system's.
class MainWindow : public testing::Test {
protected:
    // The shared store context is closed before the folders are cleared, so the next viewContext()
    // call opens a store in the emptied folders.
    void SetUp() override
    {
        closeViewContext();
        TestEnvironment::clearUserFolders();
        AppClock::reset();
        // Every console line is appended to `lines`, which the tests compare against; for example,
        // the first run checks the first three lines in order.
        Console::setCapture([this](const QString& line) { lines.append(line); });
    }
    // The capture is removed first because its lambda holds `this`; a line printed after the
    // fixture is gone would otherwise reach a destroyed list.
    void TearDown() override
    {
        Console::setCapture({});
        closeViewContext();
        AppClock::reset();
    }

    // Each call builds a new window with no parent, and that window reads whatever state and store
    // exist at that moment; the window dies with the returned pointer.
    static std::unique_ptr<ViewController> start() { return std::make_unique<ViewController>(nullptr); }

    // A store file, as an earlier run leaves it.
    static void createStoreFile()
    {
        // Opening the context creates the file and closing it releases the file, so a later
        // start() finds an existing store, as a second run would.
        viewContext();
        closeViewContext();
    }

    // A stored profile with readings at the given local times; no application state is written.
    static ProfilePtr storeProfile(const QString& email, const QString& name,
                                   std::initializer_list<QDateTime> readingDates = {})
    {
        // Readings are inserted in the order given, with no sorting; the startup-range test relies
        // on this by passing them out of order.
        StoreContext& context = viewContext();
        ProfilePtr profile = context.insertProfile();
        profile->email = email;
        profile->name = name;
        for (const QDateTime& date : readingDates) {
            PFMPtr reading = context.insertReading(profile);
            // Every reading gets the same value, 400; only the dates matter to the window's
            // choices.
            reading->pefValue = 400;
            reading->measureDate = Timestamp::fromDateTime(date);
        }
        // EXPECT rather than ASSERT, because this helper returns a value and a fatal assertion
        // cannot end it.
        EXPECT_TRUE(context.save().ok());
        return profile;
    }

    // The region and a named current user with one reading: the window opens on the overview.
    static void storeUsableUser()
    {
        // A name, one reading, a region and a matching e-mail are together what makes the window
        // open on the overview.
        storeProfile(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                     {QDateTime(QDate(2026, 12, 1), QTime(8, 0))});
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        UserDefaultHelper::setEmail(QStringLiteral("ann@example.com"));
    }

    // True only when the hub has exactly one observer and its identity is the given page pointer;
    // an empty hub or a second observer both give false.
    static bool onlyObserverIs(RenewProcess& hub, const QWidget* page)
    {
        return hub.observers().size() == 1 && hub.observers().front().identity == page;
    }

    QStringList lines;
};

}

TEST_F(MainWindow, FirstRunOpensTheRegionPageWithMenuSyncAndHelpHidden)
{
    const auto window = start();
    EXPECT_EQ(window->currentPage(), ViewController::REGION_TABTAG);
    EXPECT_EQ(window->containView->subview(), window->regionPage());
    EXPECT_TRUE(window->menuBox->isHidden());
    EXPECT_TRUE(window->synceBtn->isHidden());
    EXPECT_TRUE(window->HelpBtn->isHidden());
    // The region page is never an observer of the window's hub.
    EXPECT_TRUE(window->condition().observers().empty());
    // On the region page the settings entry carries the selected image, the one with the trailing
    // `_1`, even though the menu is hidden.
    EXPECT_EQ(window->menuImage(ViewController::SETTINGS_TABTAG), QStringLiteral("main menu_01_4_1"));
    // The store is opened at once: its file is there for the next start.
    EXPECT_TRUE(StoreFile::exists());
    // The window prints these three lines before anything else: the folder, the file path with a
    // false check result, and the missing-file notice.
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{QStringLiteral("DB Path -> ") + StoreFile::folderPath(),
                           QStringLiteral("資料庫檔案位置-> ") + StoreFile::filePath()
                               + QStringLiteral("\n檢查狀態：false"),
                           QStringLiteral("File isn't exist")}));
}

TEST_F(MainWindow, ChoosingARegionGoesToTheProfilePageWithTheMenuShown)
{
    const auto window = start();
    // With a false first argument nothing is stored and the page stays; below, only the page's own
    // confirm stores the region.
    window->regionDidSelect(false, QStringLiteral("USA"));
    EXPECT_EQ(window->currentPage(), ViewController::REGION_TABTAG);
    EXPECT_FALSE(UserDefaultHelper::region());

    // Index 1 of the region pop-up is expected to be the region checked just below.
    window->regionPage()->regionPopUp->setCurrentIndex(1);
    window->regionPage()->confirm();
    EXPECT_EQ(UserDefaultHelper::region(), QStringLiteral("USA"));
    EXPECT_TRUE(lines.contains(QStringLiteral("current regoin -> Optional(\"USA\")")));
    EXPECT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
    EXPECT_EQ(window->containView->subview(), window->profilePage());
    EXPECT_FALSE(window->menuBox->isHidden());
    EXPECT_FALSE(window->synceBtn->isHidden());
    EXPECT_FALSE(window->HelpBtn->isHidden());
    EXPECT_TRUE(onlyObserverIs(window->condition(), window->profilePage()));
    EXPECT_EQ(window->menuImage(ViewController::PROFILE_TABTAG), QStringLiteral("main menu_01_3_1"));
    EXPECT_EQ(window->menuImage(ViewController::SETTINGS_TABTAG), QStringLiteral("main menu_01_4"));
    // No user yet: the profile page keeps the user.
    EXPECT_TRUE(window->currentlyStatus());
    // With no stored user, the profile page counts as holding unsaved changes.
    EXPECT_TRUE(window->pagesHoldUnsavedChanges());
}

TEST_F(MainWindow, ADeletedStoreFileWipesEveryStateKeyBeforeTheStoreIsOpened)
{
    // The state keys are written with a usable user present, and the context is closed before the
    // file is removed so that the removal succeeds.
    storeUsableUser();
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    UserDefaultHelper::setTime(QStringLiteral("00:00-11:59"));
    UserDefaultHelper::setFrom(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    UserDefaultHelper::setLimitTo(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    closeViewContext();
    ASSERT_TRUE(QFile::remove(StoreFile::filePath()));

    const auto window = start();
    EXPECT_TRUE(lines.contains(QStringLiteral("File isn't exist")));
    // Without a store file, the window clears every state key before it opens the store, so none
    // of the earlier values survive.
    EXPECT_FALSE(UserDefaultHelper::region());
    EXPECT_FALSE(UserDefaultHelper::email());
    EXPECT_FALSE(UserDefaultHelper::from());
    EXPECT_FALSE(UserDefaultHelper::limitTo());
    // Both filters were gone, so the defaults are written afresh.
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("ALL"));
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("All day"));
    EXPECT_EQ(window->currentPage(), ViewController::REGION_TABTAG);
}

TEST_F(MainWindow, ARegionChosenBeforeAnyProfileSurvivesTheRestartUnlessTheStoreFileIsGone)
{
    // Unlike the false flag above, true stores the region directly; the temporary window is
    // destroyed at the end of the statement.
    start()->regionDidSelect(true, QStringLiteral("USA"));
    closeViewContext();

    // The user quit without a profile: the next start keeps the region and asks for a profile.
    {
        const auto window = start();
        EXPECT_TRUE(lines.contains(QStringLiteral("File is exist")));
        EXPECT_EQ(UserDefaultHelper::region(), QStringLiteral("USA"));
        EXPECT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
    }
    // The context is closed before the file is deleted and before the next window opens its own.
    closeViewContext();

    // A store file deleted between two runs still takes the state with it.
    ASSERT_TRUE(QFile::remove(StoreFile::filePath()));
    const auto window = start();
    EXPECT_FALSE(UserDefaultHelper::region());
    EXPECT_EQ(window->currentPage(), ViewController::REGION_TABTAG);
}

TEST_F(MainWindow, AnExistingStoreFileKeepsTheState)
{
    // The user and state keys are written, then the context is closed so that start() finds the
    // file and prints a true check result.
    storeUsableUser();
    closeViewContext();
    const auto window = start();
    EXPECT_TRUE(lines.contains(QStringLiteral("資料庫檔案位置-> ") + StoreFile::filePath()
                               + QStringLiteral("\n檢查狀態：true")));
    EXPECT_TRUE(lines.contains(QStringLiteral("File is exist")));
    EXPECT_EQ(UserDefaultHelper::region(), QStringLiteral("Other"));
    EXPECT_EQ(UserDefaultHelper::email(), QStringLiteral("ann@example.com"));
}

TEST_F(MainWindow, DefaultFiltersAreWrittenOnlyWhenBothAreAbsent)
{
    // A store file is needed; otherwise its absence would wipe the keys set here.
    createStoreFile();
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    // The window is discarded at once; only its constructor's effect on the filters is checked.
    start();
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("7 day"));
    EXPECT_FALSE(UserDefaultHelper::time());

    // removeAllKeys clears the state but leaves the store file, so each start below sees an
    // existing store with only the filter keys set here.
    UserDefaultHelper::removeAllKeys();
    UserDefaultHelper::setTime(QStringLiteral("12:00-23:59"));
    start();
    EXPECT_FALSE(UserDefaultHelper::date());
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("12:00-23:59"));

    UserDefaultHelper::removeAllKeys();
    // Only with both filters absent does the window write the two defaults.
    start();
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("ALL"));
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("All day"));
}

TEST_F(MainWindow, TheStartupRangeIsTheUsersWholeReadingRangeWithTheFiltersReset)
{
    const QDateTime first(QDate(2026, 11, 16), QTime(7, 30));
    const QDateTime last(QDate(2026, 12, 6), QTime(20, 15));
    // The readings are stored middle, last, first, so the range has to come from the earliest and
    // latest dates, not from insertion order.
    storeProfile(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                 {QDateTime(QDate(2026, 11, 20), QTime(8, 0)), last, first});
    UserDefaultHelper::setEmail(QStringLiteral("ann@example.com"));
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    UserDefaultHelper::setTime(QStringLiteral("00:00-11:59"));
    // A preset start bound and non-default filters, all of which the call below replaces.
    UserDefaultHelper::setFrom(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));

    // Both the current and the limit bounds are set to the earliest and latest readings, and both
    // filters are reset to their defaults.
    ASSERT_TRUE(ViewController::loadStartupRange());
    EXPECT_EQ(UserDefaultHelper::from(), first);
    EXPECT_EQ(UserDefaultHelper::to(), last);
    EXPECT_EQ(UserDefaultHelper::limitFrom(), first);
    EXPECT_EQ(UserDefaultHelper::limitTo(), last);
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("ALL"));
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("All day"));
    EXPECT_EQ(UserDefaultHelper::email(), QStringLiteral("ann@example.com"));
}

TEST_F(MainWindow, AUserWithoutReadingsGetsTheCurrentMomentForEveryBound)
{
    const QDateTime now(QDate(2026, 12, 24), QTime(9, 41, 5));
    // The clock is fixed so the expected bounds can be compared exactly.
    AppClock::setNow(now);
    storeProfile(QStringLiteral("bob@example.com"), QStringLiteral("Bob"));
    UserDefaultHelper::setEmail(QStringLiteral("bob@example.com"));
    ASSERT_TRUE(ViewController::loadStartupRange());
    EXPECT_EQ(UserDefaultHelper::from(), now);
    EXPECT_EQ(UserDefaultHelper::to(), now);
    EXPECT_EQ(UserDefaultHelper::limitFrom(), now);
    EXPECT_EQ(UserDefaultHelper::limitTo(), now);
}

TEST_F(MainWindow, NoUsableUserMeansNoStartupRangeAndTheProfilePage)
{
    // With no e-mail stored, the call returns false before the store is touched.
    EXPECT_FALSE(ViewController::loadStartupRange());
    EXPECT_FALSE(StoreFile::exists()); // no e-mail: the store is not even opened

    createStoreFile();
    UserDefaultHelper::setEmail(QStringLiteral("gone@example.com"));
    UserDefaultHelper::setDate(QStringLiteral("30 day"));
    // An e-mail naming no stored profile also gives false, and it leaves the keys as they were:
    // the filter stays and no start bound is written.
    EXPECT_FALSE(ViewController::loadStartupRange());
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("30 day"));
    EXPECT_FALSE(UserDefaultHelper::from());

    UserDefaultHelper::setRegion(QStringLiteral("Other"));
    // A region with no usable user opens the profile page, which holds the user and is the hub's
    // observer.
    const auto window = start();
    EXPECT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
    EXPECT_TRUE(window->currentlyStatus());
    EXPECT_TRUE(onlyObserverIs(window->condition(), window->profilePage()));
    EXPECT_FALSE(window->menuBox->isHidden());
}

// A state that names no stored profile (a kill right after a deletion, a data folder moved
// without its state) while profiles are stored opens the first of them, with its whole range.
TEST_F(MainWindow, AStateNamingNoStoredProfileOpensTheFirstStoredOne)
{
    const QString ann = QStringLiteral("ann@example.com");
    const QString bo = QStringLiteral("bo@example.com");
    const QString gone = QStringLiteral("gone@example.com");
    const QDateTime annFirst(QDate(2026, 11, 2), QTime(8, 0));
    const QDateTime boFirst(QDate(2026, 10, 5), QTime(9, 0));
    // Each row gives the e-mail in the state (none or a missing one), how many profiles are
    // stored, the e-mail expected after start (none means the profile page) and the expected range
    // start. Trace: for the row with a missing e-mail and two profiles, the first stored profile
    // is chosen and its reading becomes the start bound. A stored profile that is named stays
    // chosen even when it is not first.
    const struct {
        std::optional<QString> named;
        int stored; // ann, then bo
        std::optional<QString> current; // none: the profile page, no usable user
        QDateTime from;
    } rows[] = {
        {std::nullopt, 0, std::nullopt, {}}, {std::nullopt, 1, ann, annFirst}, {std::nullopt, 2, ann, annFirst},
        {gone, 0, std::nullopt, {}},         {gone, 1, ann, annFirst},         {gone, 2, ann, annFirst},
        {ann, 1, ann, annFirst},             {bo, 2, bo, boFirst},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.named.value_or("(none)").toStdString() << " of " << row.stored);
        // Each row rebuilds everything from empty folders, so rows cannot leak state into one
        // another.
        closeViewContext();
        TestEnvironment::clearUserFolders();
        createStoreFile();
        for (int stored = 0; stored < row.stored; ++stored) {
            // Profile 0 is always the first e-mail and profile 1 the second, each with one reading
            // at its own date.
            storeProfile(stored ? bo : ann, QStringLiteral("Someone"), {stored ? boFirst : annFirst});
        }
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        UserDefaultHelper::setEmail(row.named);
        // This preset bound is earlier than any reading, so the check below shows that it was
        // replaced.
        UserDefaultHelper::setFrom(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        // Closed so that the window opens the store afresh rather than sharing this context.
        closeViewContext();

        const auto window = start();
        EXPECT_EQ(window->currentPage(), row.current ? ViewController::OVERVIEW_TABTAG : ViewController::PROFILE_TABTAG);
        EXPECT_EQ(window->currentlyStatus(), !row.current);
        EXPECT_EQ(UserDefaultHelper::email(), row.current);
        // The start bound is checked only when a user is expected.
        EXPECT_TRUE(!row.current || UserDefaultHelper::from() == row.from);
    }
}

TEST_F(MainWindow, AUsableUserOpensTheOverview)
{
    storeUsableUser();
    const auto window = start();
    EXPECT_EQ(window->currentPage(), ViewController::OVERVIEW_TABTAG);
    EXPECT_EQ(window->containView->subview(), window->overviewPage());
    EXPECT_TRUE(onlyObserverIs(window->condition(), window->overviewPage()));
    // The count is 1, from the single reading stored by storeUsableUser.
    EXPECT_EQ(window->overviewPage()->totalMeasurementTextField->text(), QStringLiteral("1"));
    // Menu images by tag: only the overview's carries the selected `_1` suffix.
    EXPECT_EQ(window->menuImage(0), QStringLiteral("main menu_01_1_1"));
    EXPECT_EQ(window->menuImage(1), QStringLiteral("main menu_01_2"));
    EXPECT_EQ(window->menuImage(2), QStringLiteral("main menu_01_3"));
    EXPECT_EQ(window->menuImage(3), QStringLiteral("main menu_01_4"));
    EXPECT_FALSE(window->pagesHoldUnsavedChanges());
}

TEST_F(MainWindow, TheMenuSwitchesPagesAndMovesTheOneObserver)
{
    storeUsableUser();
    const auto window = start();
    const std::array<QToolButton*, 4> buttons = {window->OverviewBtn, window->DataBtn,
                                                 window->ProfileBtn, window->SettingsBtn};
    const QStringList selected = {QStringLiteral("main menu_01_1_1"), QStringLiteral("main menu_01_2_1"),
                                  QStringLiteral("main menu_01_3_1"), QStringLiteral("main menu_01_4_1")};
    int now = 0;
    // The order 1, 3, 2, 0, 2 visits every page and makes every step leave a different page.
    for (const int target : {1, 3, 2, 0, 2}) {
        SCOPED_TRACE(target);
        lines.clear();
        buttons.at(static_cast<std::size_t>(target))->click();
        // Each click prints the target tag and the previous tag as its first console line.
        EXPECT_EQ(lines.value(0), QStringLiteral("click page %1 / now page %2").arg(target).arg(now));
        EXPECT_EQ(window->currentPage(), target);
        EXPECT_EQ(window->containView->subview(), window->page(target));
        // The page just left must be hidden inside the window, not merely covered.
        EXPECT_FALSE(window->page(now)->isVisibleTo(window.get()));
        EXPECT_TRUE(onlyObserverIs(window->condition(), window->page(target)));
        for (int tag = 0; tag < 4; ++tag) {
            // Exactly one menu image is selected, the target's.
            EXPECT_EQ(window->menuImage(tag) == selected.at(tag), tag == target);
        }
        now = target;
    }
    // The Data page stays the one observer of the meter hub throughout.
    ASSERT_EQ(window->dataCondition().observers().size(), 1u);
    EXPECT_EQ(window->dataCondition().observers().front().identity, window->dataPage());
}

// A click on the current page's button prints nothing and changes nothing.
TEST_F(MainWindow, PressingTheVisiblePagesButtonDoesNothingAtAll)
{
    storeUsableUser();
    const auto window = start();
    lines.clear();
    window->OverviewBtn->click();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(window->currentPage(), 0);
}

TEST_F(MainWindow, UnsavedProfileEditsKeepThePageAndTheQuestionShowsFirst)
{
    storeUsableUser();
    // The script records each alert and sheet the window presents, so the test can inspect and
    // answer them.
    AlertScript script;
    const auto window = start();
    window->ProfileBtn->click();
    auto* name = window->profilePage()->findChild<QLineEdit*>(QStringLiteral("NameField"));
    ASSERT_NE(name, nullptr);
    // Typing a different name gives the profile page an unsaved edit.
    name->setText(QStringLiteral("Anne"));
    ASSERT_TRUE(window->currentlyStatus());

    lines.clear();
    // The click is logged and the profile page is notified, but a sheet is shown and the switch
    // waits.
    window->DataBtn->click();
    EXPECT_EQ(lines.value(0), QStringLiteral("click page 1 / now page 2"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Profile 通知即將切換頁")));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
    EXPECT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
    // The observer does not move while the switch waits.
    EXPECT_TRUE(onlyObserverIs(window->condition(), window->profilePage()));

    // "No" restores the stored profile; the switch is not repeated by itself.
    script.answerSheet(1001);
    EXPECT_FALSE(window->currentlyStatus());
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));
    EXPECT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
    // With the edit gone, the same click now switches.
    window->DataBtn->click();
    EXPECT_EQ(window->currentPage(), ViewController::DATA_TABTAG);
}

TEST_F(MainWindow, UnsavedSettingsKeepThePageUntilAnswered)
{
    storeUsableUser();
    AlertScript script;
    const auto window = start();
    window->SettingsBtn->click();
    ASSERT_EQ(window->currentPage(), ViewController::SETTINGS_TABTAG);
    QComboBox* unit = window->settingsPage()->UnitPopUp;
    // Picks whichever of the first two indices is not current, so the change is a real edit.
    const int other = unit->currentIndex() == 0 ? 1 : 0;
    unit->setCurrentIndex(other);
    // setCurrentIndex alone does not emit activated, which in Qt fires only on user interaction,
    // so it is emitted by hand.
    emit unit->activated(other);
    ASSERT_TRUE(window->currentlySettingsStatus());

    window->OverviewBtn->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
    EXPECT_EQ(window->currentPage(), ViewController::SETTINGS_TABTAG);
    // The settings image stays selected while the sheet is open.
    EXPECT_EQ(window->menuImage(3), QStringLiteral("main menu_01_4_1"));

    // After the answer the edit is gone but the page stays; the next click switches.
    script.answerSheet(1001);
    EXPECT_FALSE(window->currentlySettingsStatus());
    EXPECT_EQ(window->currentPage(), ViewController::SETTINGS_TABTAG);
    window->OverviewBtn->click();
    EXPECT_EQ(window->currentPage(), ViewController::OVERVIEW_TABTAG);
}

TEST_F(MainWindow, WithoutAUserThePagesCannotBeLeftAndTheWarningShows)
{
    createStoreFile();
    UserDefaultHelper::setRegion(QStringLiteral("Other"));
    AlertScript script;
    // The answer is queued before the window exists, so the warning is answered as soon as it is
    // shown.
    script.answer(1000);
    const auto window = start();
    window->SettingsBtn->click();
    ASSERT_EQ(script.shown().size(), 1);
    // Without a user, the warning is an alert, not a sheet.
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_EQ(window->currentPage(), ViewController::PROFILE_TABTAG);
}

TEST_F(MainWindow, TheSyncButtonStartsUnusableAndTakesTheImageItIsGiven)
{
    storeUsableUser();
    const auto window = start();
    // The sync button starts disabled and shows its no-sync image.
    EXPECT_FALSE(window->synceBtn->isEnabled());
    EXPECT_EQ(window->syncImage(), QStringLiteral("button_Sync_no"));
    window->setSyncButton(true, QStringLiteral("button_Sync_yes"));
    EXPECT_TRUE(window->synceBtn->isEnabled());
    EXPECT_EQ(window->syncImage(), QStringLiteral("button_Sync_yes"));
    // Sheets are anchored to a widget in this window, so they attach to its top-level window.
    EXPECT_EQ(window->sheetAnchor()->window(), window->window());
}

// Where no browser can be started, or the manual cannot be copied out for one, the manual opens
// in the application's own window: one at a time, read by keyboard, closed by Escape. No alert.
TEST_F(MainWindow, TheHelpButtonOpensTheManualInTheBrowserOrInAWindowOfItsOwn)
{
    // One row per outcome; browserCalls counts the opener calls over two clicks, and windowShown
    // tells whether a manual window exists afterwards.
    struct Row {
        const char* what;
        bool browserStarts;
        bool copyBlocked; // a file stands where the manual's folder belongs
        int browserCalls;
        bool windowShown;
    };
    // With no browser, both clicks try the opener, yet only one window exists; when the copy is
    // blocked, the opener is never called.
    const Row rows[] = {
        {"a browser", true, false, 2, false},
        {"no browser", false, false, 2, true},
        {"no folder for the copy", true, true, 0, true},
    };
    storeUsableUser();
    const QString folder = QFileInfo(HelpManual::filePath()).absolutePath();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both kinds of blocker left by the previous row are removed: a plain file and a folder.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        if (row.copyBlocked) {
            // A plain file at the folder path stops the folder from being created, so the manual
            // cannot be copied out.
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        int calls = 0;
        // The opener stands in for starting a browser: it counts calls, checks the URL is the
        // copied manual's local file, and reports the row's result.
        HelpManual::setOpener([&](const QUrl& url) {
            ++calls;
            EXPECT_EQ(url, QUrl::fromLocalFile(HelpManual::filePath()));
            return row.browserStarts;
        });
        AlertScript script; // nothing answered: an alert would stop the test
        const auto window = start();
        window->HelpBtn->click();
        // The second click shows that a second manual window is never created.
        window->HelpBtn->click();
        EXPECT_EQ(calls, row.browserCalls);
        const QList<ManualWindow*> shown = window->findChildren<ManualWindow*>();
        ASSERT_EQ(shown.size(), row.windowShown ? 1 : 0);
        if (row.windowShown) {
            // QPointer, because Escape may delete the window; the check below passes whether it
            // was deleted or hidden.
            const QPointer<ManualWindow> manual = shown.first();
            EXPECT_TRUE(manual->isVisible());
            EXPECT_TRUE(manual->browser->toPlainText().startsWith(QStringLiteral("Brisvale user manual")));
            EXPECT_EQ(manual->browser->accessibleName(), manual->windowTitle());
            EXPECT_EQ(manual->focusWidget(), manual->browser);
            QTest::keyClick(manual->browser, Qt::Key_Escape);
            EXPECT_TRUE(!manual || manual->isHidden());
        }
    }
    HelpManual::setOpener({});
}

namespace {
// Global because an atexit handler takes no arguments; it is set only inside the death-test child.
AlertScript* deathScript = nullptr;

// Runs as the program ends: tells the parent process what the alerts said.
void reportAlerts()
{
    for (const Presentation& shown : deathScript->shown()) {
        std::fprintf(stderr, "ALERT[%s]\n", shown.alert.message.toUtf8().constData());
    }
}
}

// A window made without the start's opening answers a store it can't read as the start does:
// the user quits and the file stays, or it is moved aside and the window opens on a new store.
TEST_F(MainWindow, AStoreThatCannotBeReadIsAnsweredAsAtStart)
{
    // First button: the child exits with failure and the file stays where it is. Second button:
    // the file is moved aside and a window opens on a new store.
    const struct {
        int answer;
        int exitCode;
        bool movedAside;
    } cases[] = {
        {Alert::firstButton, EXIT_FAILURE, false},
        {Alert::secondButton, EXIT_SUCCESS, true},
    };
    // The moved-aside name carries a suffix built from the clock, so fixing the clock fixes the
    // name checked below.
    AppClock::setNow(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    const QString aside = StoreFile::filePath() + QStringLiteral(".unreadable-2024-05-10-120000");
    const QByteArray garbage("this is not a store, yet it is somebody's file");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        // The folder is created so the garbage bytes can sit where the store file belongs.
        QDir().mkpath(StoreFile::folderPath());
        QFile file(StoreFile::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        // The child allocates the script on the heap and never frees it, so it is still alive when
        // the atexit report runs. If the window ends the process, atexit prints the alerts. If the
        // window opens, they are printed by hand, because _Exit skips atexit handlers.
        EXPECT_EXIT(
            {
                auto* script = new AlertScript;
                script->answer(test.answer);
                deathScript = script;
                std::atexit(reportAlerts);
                ViewController window(nullptr);
                // A window that opened ends the child at once, as a killed process would: the
                // font caches that the application object frees as it goes are no leak here.
                reportAlerts();
                std::_Exit(StoreFile::exists() ? EXIT_SUCCESS : 3);
            },
            testing::ExitedWithCode(test.exitCode),
            "ALERT\\[Brisvale cannot open its store .*The file is not a database\\. The file was "
            "not changed\\.");
        // In the parent, the bytes must be unchanged wherever the file now is.
        EXPECT_EQ(QFile::exists(aside), test.movedAside);
        QFile kept(test.movedAside ? aside : StoreFile::filePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), garbage);
    }
}

TEST_F(MainWindow, TheWindowRemovesItsFatalHookWhenItGoes)
{
    {
        // The window is destroyed at the end of this scope, before the fatal stop.
        const auto window = start();
    }
    // Without the window a fatal stop prints and ends; no alert is attempted (none scripted).
    EXPECT_EXIT(
        {
            Console::setCapture([](const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); });
            AlertScript script;
            Fatal::stop(QStringLiteral("Unresolved error test"));
        },
        testing::ExitedWithCode(EXIT_FAILURE), "Unresolved error test");
}
