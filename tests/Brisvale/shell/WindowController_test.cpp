#include "Brisvale/shell/WindowController.h"

#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/records/StoreTestSupport.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/AppDelegate.h"
#include "Brisvale/shell/ProfileController.h"
#include "Brisvale/shell/SettingsController.h"
#include "Brisvale/shell/ViewController.h"

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowFrame : public testing::Test {
protected:
    void SetUp() override
    {
        closeViewContext();
        TestEnvironment::clearUserFolders();
        Console::setCapture([this](const QString& line) { lines.append(line); });
    }
    void TearDown() override
    {
        Console::setCapture({});
        closeViewContext();
    }

    QAction* action(const WindowController& window, const QKeySequence& shortcut)
    {
        for (QAction* found : window.findChildren<QAction*>()) {
            if (found->shortcut() == shortcut) {
                return found;
            }
        }
        return nullptr;
    }

    // Ann, named, as the current user of region "Other".
    static void storeCurrentUser()
    {
        ProfilePtr profile = viewContext().insertProfile();
        profile->email = QStringLiteral("ann@example.com");
        profile->name = QStringLiteral("Ann");
        profile->unit_type = true;
        ASSERT_TRUE(viewContext().save().ok());
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        UserDefaultHelper::setEmail(QStringLiteral("ann@example.com"));
    }

    // An edit typed on the profile or settings page of the shown window; none elsewhere.
    static void typeEdit(ViewController& content)
    {
        if (content.currentPage() == ViewController::PROFILE_TABTAG) {
            content.profilePage()->findChild<QLineEdit*>(QStringLiteral("NameField"))->setText(QStringLiteral("Anne"));
        } else if (content.currentPage() == ViewController::SETTINGS_TABTAG) {
            QComboBox* unit = content.settingsPage()->UnitPopUp;
            unit->setCurrentIndex(1 - unit->currentIndex());
            emit unit->activated(unit->currentIndex());
        }
    }

    // Whether the store holds the typed edit: the name, or the unit system, changed.
    static bool storeHoldsEdit()
    {
        closeViewContext();
        const ProfilePtr stored = viewContext().fetchProfile(QStringLiteral("ann@example.com")).value();
        return stored->name != QStringLiteral("Ann") || !stored->unit_type;
    }

    QStringList lines;
};

}

// Quitting by any way while the profile or settings page holds an edit asks first: "Yes" saves
// and quits, "No" drops the edit and quits, "Cancel" (Escape's answer) stays with the edit, and
// a save that fails shows its alert and stays. Elsewhere, and without edits, it quits at once.
// Ctrl+Q quits whatever the desktop's key scheme.
TEST_F(MainWindowFrame, QuittingWithUnsavedEditsAsksFirst)
{
    enum class Quit { menu, keys, closeBox };
    const struct {
        const char* what;
        int page;
        Quit quit;
        int answer; // 0: nothing is asked
        bool refused; // the store refuses the save
        bool closed;
        bool stored;
    } rows[] = {
        {"profile, Yes", ViewController::PROFILE_TABTAG, Quit::menu, Alert::firstButton, false, true, true},
        {"profile, No", ViewController::PROFILE_TABTAG, Quit::closeBox, Alert::secondButton, false, true, false},
        {"profile, Cancel", ViewController::PROFILE_TABTAG, Quit::keys, Alert::thirdButton, false, false, false},
        {"profile, failed save", ViewController::PROFILE_TABTAG, Quit::menu, Alert::firstButton, true, false, false},
        {"settings, Yes", ViewController::SETTINGS_TABTAG, Quit::closeBox, Alert::firstButton, false, true, true},
        {"settings, No", ViewController::SETTINGS_TABTAG, Quit::keys, Alert::secondButton, false, true, false},
        {"settings, Cancel", ViewController::SETTINGS_TABTAG, Quit::menu, Alert::thirdButton, false, false, false},
        {"settings, failed save", ViewController::SETTINGS_TABTAG, Quit::closeBox, Alert::firstButton, true, false, false},
        {"overview", ViewController::OVERVIEW_TABTAG, Quit::keys, 0, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        storeCurrentUser();
        {
            AppDelegate delegate;
            QApplication::setQuitOnLastWindowClosed(false);
            WindowController window(delegate, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            ViewController& content = *window.contentViewController();
            content.switchPageHandler(row.page);
            typeEdit(content);
            if (row.refused) {
                rawStoreQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Profile "
                                             "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
            }
            AlertScript script;
            for (const int answer : {row.answer, row.refused ? Alert::firstButton : 0}) {
                if (answer) {
                    script.answer(answer);
                }
            }
            if (row.quit == Quit::menu) {
                QAction* quit = action(window, QKeySequence(Qt::CTRL | Qt::Key_Q));
                ASSERT_NE(quit, nullptr);
                quit->trigger();
            } else if (row.quit == Quit::keys) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            } else {
                window.close();
            }
            script.settle();

            EXPECT_EQ(window.isVisible(), !row.closed);
            ASSERT_EQ(script.shown().size(), (row.answer ? 1 : 0) + (row.refused ? 1 : 0));
            if (row.answer) {
                const Alert& asked = script.shown().first().alert;
                EXPECT_EQ(script.shown().first().kind, Presentation::Kind::sheet);
                EXPECT_EQ(asked.buttons, (QStringList{"Yes", "No", "Cancel"}));
                EXPECT_EQ(asked.safeButton, Alert::thirdButton);
                EXPECT_EQ(asked.message,
                          Localization::text(row.page == ViewController::PROFILE_TABTAG
                                                 ? QStringLiteral("ProfileController_AlertMessage_AskSaveUser")
                                                 : QStringLiteral("SettingsController_AlertMessage_AskSaveUser"),
                                             Localization::Placeholder::email, QStringLiteral("ann@example.com")));
            }
            if (row.refused) {
                EXPECT_EQ(script.last().alert.symbol, AlertSymbol::xmark);
            }
            // A window that stays keeps the edit.
            EXPECT_TRUE(row.closed || content.pagesHoldUnsavedChanges());
        }
        EXPECT_EQ(storeHoldsEdit(), row.stored);
    }
}

// File → Save (Ctrl+S) saves the visible page's edits as its Save button does, its question
// first; a page without edits has the store's pending changes saved, as before.
TEST_F(MainWindowFrame, TheSaveActionSavesTheVisiblePagesEditsAsItsSaveButtonDoes)
{
    const struct {
        int page;
        bool edited;
        const char* asked; // none: no question
    } rows[] = {
        {ViewController::PROFILE_TABTAG, true, "ProfileController_AlertMessage_AskSaveUser"},
        {ViewController::SETTINGS_TABTAG, true, "SettingsController_AlertMessage_AskSaveUser"},
        {ViewController::PROFILE_TABTAG, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked ? row.asked : "no edit");
        closeViewContext();
        TestEnvironment::clearUserFolders();
        storeCurrentUser();
        {
            AppDelegate delegate;
            WindowController window(delegate, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            ViewController& content = *window.contentViewController();
            content.switchPageHandler(row.page);
            if (row.edited) {
                typeEdit(content);
            }
            ProfilePtr pending = viewContext().insertProfile();
            pending->email = QStringLiteral("pending@example.com");
            AlertScript script;
            script.answer(Alert::firstButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            script.settle();
            ASSERT_EQ(script.shown().size(), row.asked ? 1 : 0);
            if (row.asked) {
                EXPECT_EQ(script.last().alert.buttons, (QStringList{"Yes", "No"}));
                EXPECT_EQ(script.last().alert.message,
                          Localization::text(QLatin1String(row.asked), Localization::Placeholder::email,
                                             QStringLiteral("ann@example.com")));
            }
            EXPECT_FALSE(content.pagesHoldUnsavedChanges());
            EXPECT_FALSE(viewContext().hasChanges());
        }
        EXPECT_EQ(storeHoldsEdit(), row.edited);
    }
}

TEST_F(MainWindowFrame, TheWindowTakesTheScreensRoomCentredAndPrintsTheScreenSize)
{
    AppDelegate delegate;
    WindowController window(delegate, nullptr);
    const QScreen* screen = QApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(lines.contains(QStringLiteral("w:Optional(%1.0) h:Optional(%2.0)")
                                   .arg(screen->size().width())
                                   .arg(screen->size().height())));
    EXPECT_EQ(window.size(), screen->availableGeometry().size());
    EXPECT_EQ(window.geometry().center(), screen->availableGeometry().center());
    EXPECT_EQ(window.centralWidget(), window.contentViewController());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(245, 245, 245));
}

TEST_F(MainWindowFrame, TheSaveActionSavesThePendingChanges)
{
    AppDelegate delegate;
    WindowController window(delegate, nullptr);
    QAction* save = action(window, QKeySequence::Save);
    ASSERT_NE(save, nullptr);
    ProfilePtr profile = viewContext().insertProfile();
    profile->email = QStringLiteral("ann@example.com");
    save->trigger();
    EXPECT_FALSE(viewContext().hasChanges());
    EXPECT_NE(action(window, QKeySequence::HelpContents), nullptr);
}

TEST_F(MainWindowFrame, TheWholeFrameFitsTheScreensRoomOnceItIsKnown)
{
    AppDelegate delegate;
    WindowController window(delegate, nullptr);
    window.show();
    const QRect room = QApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(window.frameGeometry()));
    // A window manager's frame (here 5 px sides, 25 px title bar) known after showing: the window
    // shrinks so that its frame, title bar included, still fits.
    window.setGeometry(room.adjusted(0, 0, 0, 40));
    window.fitFrameToScreen();
    EXPECT_TRUE(room.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().size(), room.size());
}

TEST_F(MainWindowFrame, AtTheSmallestSizeEveryButtonOfEveryPageShowsItsWholeLabel)
{
    // A user with a name, so that every page and button can be shown.
    ProfilePtr profile = viewContext().insertProfile();
    profile->email = QStringLiteral("ann@example.com");
    profile->name = QStringLiteral("Ann");
    ASSERT_TRUE(viewContext().save().ok());
    UserDefaultHelper::setRegion(QStringLiteral("Other"));
    UserDefaultHelper::setEmail(QStringLiteral("ann@example.com"));
    AppDelegate delegate;
    WindowController window(delegate, nullptr);
    window.show();
    ViewController* content = window.contentViewController();
    for (const int page : {ViewController::OVERVIEW_TABTAG, ViewController::DATA_TABTAG,
                           ViewController::PROFILE_TABTAG, ViewController::SETTINGS_TABTAG}) {
        content->switchPageHandler(page);
        ASSERT_EQ(content->currentPage(), page);
        window.resize(window.minimumSizeHint());
        QCoreApplication::processEvents();
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << "page " << page << ": " << button->text().toStdString();
            }
        }
    }
}
