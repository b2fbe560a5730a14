/*
 * Tests the top-level frame that holds the main content view: quitting with unsaved profile or
 * settings edits, the Save action, screen-fitting geometry and button labels at the smallest size.
 * Each case builds an AppDelegate and then a WindowController that takes it. showWithEdit stores a
 * user and state keys before showing the window, then switches page and types an edit. editStored
 * closes the shared context and fetches again, so it sees only what reached the store. Console
 * lines are captured into `lines`.
 */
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
    // Unlike the content-view tests, the clock is not reset here; no case depends on it.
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

    // Returns the first child action whose shortcut equals the given one, or null when there is
    // none.
    QAction* action(const WindowController& window, const QKeySequence& shortcut)
    {
        for (QAction* found : window.findChildren<QAction*>()) {
            if (found->shortcut() == shortcut) {
                return found;
            }
        }
        return nullptr;
    }

    // Ann as the current user, the window shown on the page, and an edit typed there: the name
    // "Anne", or the other unit system.
    static void showWithEdit(WindowController& window, int page)
    {
        ProfilePtr ann = viewContext().insertProfile();
        ann->email = QStringLiteral("ann@example.com");
        ann->name = QStringLiteral("Ann");
        // The user starts with unit_type true; editStored counts a stored false as the settings
        // edit having been saved.
        ann->unit_type = true;
        ASSERT_TRUE(viewContext().save().ok());
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        UserDefaultHelper::setEmail(ann->email);
        window.show();
        // Waiting for activation gives the window a focus widget for the key clicks below.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ViewController& content = *window.contentViewController();
        content.switchPageHandler(page);
        if (page == ViewController::PROFILE_TABTAG) {
            content.profilePage()->findChild<QLineEdit*>(QStringLiteral("NameField"))->setText(QStringLiteral("Anne"));
        } else if (QComboBox* unit = content.settingsPage()->UnitPopUp; page == ViewController::SETTINGS_TABTAG) {
            unit->setCurrentIndex(0);
            // Emitted by hand, as in the content-view tests, because setCurrentIndex does not emit
            // activated.
            emit unit->activated(0);
        }
    }

    // Whether the store holds the edit, read afresh.
    static bool editStored()
    {
        // Closing drops the shared context and its unsaved changes, so the fetch reads the stored
        // row.
        closeViewContext();
        const ProfilePtr ann = viewContext().fetchProfile(QStringLiteral("ann@example.com")).value();
        return ann->name != QStringLiteral("Ann") || !ann->unit_type;
    }

    // The expected question text for the page, with the e-mail placeholder filled in.
    static QString askSave(int page)
    {
        return Localization::text(page == ViewController::PROFILE_TABTAG
                                      ? QStringLiteral("ProfileController_AlertMessage_AskSaveUser")
                                      : QStringLiteral("SettingsController_AlertMessage_AskSaveUser"),
                                  Localization::Placeholder::email, QStringLiteral("ann@example.com"));
    }

    QStringList lines;
};

}

// Quitting by any way while the profile or settings page holds an edit asks first: "Yes" saves
// and quits, "No" drops the edit and quits, "Cancel" (Escape's answer) stays with the edit, and
// a save that fails shows its alert and stays. Elsewhere it quits at once; Ctrl+Q whatever the
// desktop's key scheme.
TEST_F(MainWindowFrame, QuittingWithUnsavedEditsAsksFirst)
{
    enum Quit { menu, keys, closeBox };
    const struct {
        int page;
        Quit quit;
        int answer; // 0: nothing is asked
        bool refused; // the store refuses the save
        bool closed;
        bool stored;
    } rows[] = {
        {ViewController::PROFILE_TABTAG, menu, Alert::firstButton, false, true, true},
        {ViewController::PROFILE_TABTAG, closeBox, Alert::secondButton, false, true, false},
        {ViewController::PROFILE_TABTAG, keys, Alert::thirdButton, false, false, false},
        {ViewController::PROFILE_TABTAG, menu, Alert::firstButton, true, false, false},
        {ViewController::SETTINGS_TABTAG, closeBox, Alert::firstButton, false, true, true},
        {ViewController::SETTINGS_TABTAG, keys, Alert::secondButton, false, true, false},
        {ViewController::SETTINGS_TABTAG, menu, Alert::thirdButton, false, false, false},
        {ViewController::SETTINGS_TABTAG, closeBox, Alert::firstButton, true, false, false},
        {ViewController::OVERVIEW_TABTAG, keys, 0, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.page << " " << row.quit << " " << row.answer << " " << row.refused);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        {
            AppDelegate delegate;
            // Closing the window must not end the application, because later rows still need it.
            QApplication::setQuitOnLastWindowClosed(false);
            WindowController window(delegate, nullptr);
            showWithEdit(window, row.page);
            if (row.refused) {
                // The trigger aborts every update on Profile, so a "Yes" cannot save.
                rawStoreQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Profile "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            }
            AlertScript script;
            script.answer(row.answer);
            // This second answer is used only when a failure alert appears.
            script.answer(Alert::firstButton); // the failure alert's OK
            if (row.quit == menu) {
                action(window, QKeySequence(Qt::CTRL | Qt::Key_Q))->trigger();
            } else if (row.quit == keys) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            } else {
                window.close();
            }
            // Lets the queued presentations and their answers run before the checks.
            script.settle();
            EXPECT_EQ(window.isVisible(), !row.closed);
            // One for the question and one more for the failure alert.
            ASSERT_EQ(script.shown().size(), (row.answer ? 1 : 0) + (row.refused ? 1 : 0));
            if (row.answer) {
                EXPECT_EQ(script.shown().first().alert.message, askSave(row.page));
                EXPECT_EQ(script.shown().first().alert.buttons, (QStringList{"Yes", "No", "Cancel"}));
                // The third button, "Cancel", is the safe answer.
                EXPECT_EQ(script.shown().first().alert.safeButton, Alert::thirdButton);
            }
            EXPECT_TRUE(!row.refused || script.last().alert.symbol == AlertSymbol::xmark);
            // Whenever the window stays open, the edit is still pending.
            EXPECT_TRUE(row.closed || window.contentViewController()->pagesHoldUnsavedChanges());
        }
        // Checked after the window and delegate are gone, by reading the store again.
        EXPECT_EQ(editStored(), row.stored);
    }
}

// File → Save (Ctrl+S) saves the visible page's edits as its Save button does, its question first.
TEST_F(MainWindowFrame, TheSaveActionSavesTheVisiblePagesEditsAsItsSaveButtonDoes)
{
    for (const int page : {ViewController::PROFILE_TABTAG, ViewController::SETTINGS_TABTAG}) {
        SCOPED_TRACE(page);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        {
            AppDelegate delegate;
            WindowController window(delegate, nullptr);
            showWithEdit(window, page);
            AlertScript script;
            script.answer(Alert::firstButton);
            // Sent to the focus widget so the shortcut goes through the window's own routing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            script.settle();
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.last().alert.message, askSave(page));
            // The Save question has only two buttons; Cancel appears only when quitting.
            EXPECT_EQ(script.last().alert.buttons, (QStringList{"Yes", "No"}));
        }
        EXPECT_TRUE(editStored());
    }
}

TEST_F(MainWindowFrame, TheWindowTakesTheScreensRoomCentredAndPrintsTheScreenSize)
{
    AppDelegate delegate;
    WindowController window(delegate, nullptr);
    const QScreen* screen = QApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The window prints the full screen size, not the available room, in this format.
    EXPECT_TRUE(lines.contains(QStringLiteral("w:Optional(%1.0) h:Optional(%2.0)")
                                   .arg(screen->size().width())
                                   .arg(screen->size().height())));
    // The window takes the available geometry's size and is centred in it.
    EXPECT_EQ(window.size(), screen->availableGeometry().size());
    EXPECT_EQ(window.geometry().center(), screen->availableGeometry().center());
    EXPECT_EQ(window.centralWidget(), window.contentViewController());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(245, 245, 245));
}

TEST_F(MainWindowFrame, TheSaveActionSavesThePendingChanges)
{
    AppDelegate delegate;
    WindowController window(delegate, nullptr);
    // Found through the standard Save key sequence, whatever the platform maps it to.
    QAction* save = action(window, QKeySequence::Save);
    ASSERT_NE(save, nullptr);
    ProfilePtr profile = viewContext().insertProfile();
    profile->email = QStringLiteral("ann@example.com");
    save->trigger();
    // Triggering Save commits the inserted profile, so no changes remain pending.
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
    // After fitting, the frame matches the room exactly, not merely fits inside it.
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
        // The smallest size the layout allows; events are processed so the layout applies before
        // widths are read.
        window.resize(window.minimumSizeHint());
        QCoreApplication::processEvents();
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            // Only visible buttons with a label are checked; each must be at least as wide as its
            // size hint.
            if (button->isVisible() && !button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << "page " << page << ": " << button->text().toStdString();
            }
        }
    }
}
