/*
 * Tests the sheet that lists stored profiles and hands the chosen one back to its delegate. Each
 * test stores profiles and, where needed, a current e-mail before open(), which builds the
 * controller with a SelectionRecorder as delegate and shows it. The test then picks a row by
 * preselection, mouse or keyboard and presses the confirm button. The last tests also cover the
 * accessible names and tooltips of the ConnectionPFM chooser, and the names of three profile
 * sheets.
 */
#include "Brisvale/shell/UserListController.h"

#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/ElidingLabel.h"
#include "Brisvale/shell/ConnectionPFM.h"
#include "Brisvale/shell/CreateUserController.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/shell/MyNSTableRowView.h"
#include "Brisvale/shell/UserTableViewController.h"

#include "ShellTestSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QAccessible>
#include <QHelpEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>
#include <vector>

class UserListSheet : public PageTest {
protected:
    // The QPointer is null once the sheet has been deleted, for example after confirming and
    // deleteClosedWindows(), so this delete is then a no-op rather than a second delete.
    void TearDown() override
    {
        delete sheet.data();
        PageTest::TearDown();
    }

    // Stores Ann (female, named), Bo (male, named) and a nameless male profile, in that order.
    void storeThreeProfiles()
    {
        saveProfile({QStringLiteral("ann@x"), QStringLiteral("Ann"), true, 0, 0, true});
        saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo")});
        saveProfile({QStringLiteral("cy@x")});
    }

    void open()
    {
        sheet = new UserListController;
        sheet->setDelegate(&receiver);
        sheet->show();
    }

    QTableWidget* table() const { return child<QTableWidget>(*sheet, "tableView"); }
    // Gives -1 unless exactly one range of exactly one row is selected, so an empty selection and
    // a multi-row selection both read as -1.
    int selectedRow() const
    {
        const QList<QTableWidgetSelectionRange> ranges = table()->selectedRanges();
        return ranges.size() == 1 && ranges.first().rowCount() == 1 ? ranges.first().topRow() : -1;
    }
    void confirm() const { child<QPushButton>(*sheet, "ChangeUserBtn")->click(); }

    void clickRow(int row) const
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport at the centre
        // of the row's first cell.
        const QRect rect = table()->visualRect(table()->model()->index(row, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Expects exactly one plain alert with no symbol and a single OK button. Nothing must reach
    // the delegate and the sheet must stay open. The caller must script an answer before
    // confirming.
    void expectSelectUserAlert(const AlertScript& script) const
    {
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
        EXPECT_EQ(script.last().alert.symbol, AlertSymbol::none);
        EXPECT_EQ(script.last().alert.buttons, QStringList{Localization::text(QStringLiteral("OK"))});
        EXPECT_EQ(script.last().alert.message,
                  Localization::text(QStringLiteral("UserListController_AlertMessage_SelectUser")));
        EXPECT_TRUE(receiver.selections.isEmpty());
        EXPECT_TRUE(sheet->isVisible());
    }

    // Records each profile handed back, paired with a flag, so a test can count deliveries and
    // read the e-mail.
    SelectionRecorder receiver;
    // A QPointer so a test can see when confirming has closed and deleted the sheet.
    QPointer<UserListController> sheet;
};

TEST_F(UserListSheet, ListsEveryProfileInStoreOrderWithIconNameAndEmail)
{
    storeThreeProfiles();
    open();
    // Rows follow store order. The nameless profile reads "(Empty Name)" and gets the male icon,
    // as Bo does; only Ann's profile shows the female icon.
    ASSERT_EQ(table()->rowCount(), 3);
    const QStringList names{"Ann", "Bo", "(Empty Name)"};
    const QStringList emails{"ann@x", "bo@x", "cy@x"};
    const QStringList icons{"icon_User_female", "icon_User_male", "icon_User_male"};
    for (int row = 0; row < 3; ++row) {
        const UserTableViewController* view = sheet->rowView(row);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->name(), names[row]);
        EXPECT_EQ(view->email(), emails[row]);
        EXPECT_EQ(view->iconName(), icons[row]);
        EXPECT_EQ(table()->rowHeight(row), 70);
    }
    EXPECT_NE(qobject_cast<MyNSTableRowView*>(table()->itemDelegate()), nullptr);
    EXPECT_EQ(sheet->windowTitle(), "");
    EXPECT_EQ(sheet->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(UserListSheet, TheCurrentUserIsPreselectedAndConfirmingHandsItBack)
{
    storeThreeProfiles();
    UserDefaultHelper::setEmail(QStringLiteral("bo@x"));
    open();
    // bo@x is the second profile stored, so a matching current e-mail preselects row 1 and already
    // counts as picked.
    EXPECT_EQ(selectedRow(), 1);
    ASSERT_NE(sheet->pickedUser(), nullptr);
    EXPECT_EQ(sheet->pickedUser()->email, "bo@x");

    confirm();
    ASSERT_EQ(receiver.selections.size(), 1);
    EXPECT_EQ(receiver.selections.first().first->email, "bo@x");
    EXPECT_TRUE(receiver.selections.first().second);
    EXPECT_TRUE(lines.contains("clickedUser: bo@x"));
    // After confirming, the closed sheet is deleted here, which the null QPointer proves.
    deleteClosedWindows();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(UserListSheet, ARowPickedByTheUserIsHandedBack)
{
    storeThreeProfiles();
    UserDefaultHelper::setEmail(QStringLiteral("ann@x"));
    open();
    clickRow(2);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(sheet->pickedRow(), 2);
    confirm();
    ASSERT_EQ(receiver.selections.size(), 1);
    EXPECT_EQ(receiver.selections.first().first->email, "cy@x");
}

TEST_F(UserListSheet, WithoutAMatchRowZeroShowsSelectedButNothingIsPickedUntilAClick)
{
    storeThreeProfiles();
    UserDefaultHelper::setEmail(QStringLiteral("gone@x"));
    open();
    // With no profile matching gone@x, row 0 is shown selected but pickedUser() stays null, so
    // confirming raises the select-user alert instead of returning Ann.
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(sheet->pickedUser(), nullptr);
    {
        AlertScript script;
        script.answer(Alert::firstButton);
        confirm();
        expectSelectUserAlert(script);
    }
    // Clicking the row already shown selected picks it.
    clickRow(0);
    confirm();
    ASSERT_EQ(receiver.selections.size(), 1);
    EXPECT_EQ(receiver.selections.first().first->email, "ann@x");
}

TEST_F(UserListSheet, AnAbsentStoredEmailMatchesAProfileWithoutOne)
{
    saveProfile({QStringLiteral("ann@x"), QStringLiteral("Ann")});
    // No current e-mail is set, so the stored e-mail is absent and matches this profile with a
    // null e-mail, preselecting row 1 rather than Ann.
    saveProfile({QString(), QStringLiteral("Nobody")});
    open();
    EXPECT_EQ(selectedRow(), 1);
    ASSERT_NE(sheet->pickedUser(), nullptr);
    EXPECT_EQ(sheet->pickedUser()->name, "Nobody");
    EXPECT_EQ(sheet->rowView(1)->email(), "No e-mail, no birth date") << "what tells it apart";
}

TEST_F(UserListSheet, AnEmptyListAsksForASelection)
{
    open();
    EXPECT_EQ(table()->rowCount(), 0);
    AlertScript script;
    script.answer(Alert::firstButton);
    confirm();
    expectSelectUserAlert(script);
}

TEST_F(UserListSheet, TheKeyboardPicksRowsToo)
{
    storeThreeProfiles();
    UserDefaultHelper::setEmail(QStringLiteral("ann@x"));
    open();
    table()->setFocus();
    // From Ann at row 0, Down moves the pick to row 1 (Bo) without any click or confirm.
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(sheet->pickedRow(), 1);
    EXPECT_EQ(sheet->pickedUser()->email, "bo@x");
}

// A reader hears each row's name and e-mail, in this sheet and in the sync's chooser of a profile;
// here a row's view showed over an empty cell, which read as nothing.
TEST_F(UserListSheet, AReaderHearsEachRowsNameAndEmailInBothListsOfProfiles)
{
    storeThreeProfiles();
    open();
    ConnectionPFM chooser;
    chooser.show();
    // A row speaks "name, e-mail", but the nameless profile speaks only "cy@x", not the "(Empty
    // Name)" it displays.
    const QStringList spoken{"Ann, ann@x", "Bo, bo@x", "cy@x"};
    for (QTableWidget* list : {table(), child<QTableWidget>(chooser, "TableView")}) {
        SCOPED_TRACE(list->window()->metaObject()->className());
        QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(list)->tableInterface();
        ASSERT_EQ(cells->rowCount(), spoken.size());
        for (int row = 0; row < spoken.size(); ++row) {
            EXPECT_EQ(cells->cellAt(row, 0)->text(QAccessible::Name), spoken.at(row));
        }
    }
}

// A row cuts a long name or e-mail with "…", in both lists of profiles, and shows what it cut in
// its tooltip, as far as a tooltip holds; a row that shows all of its text has none.
TEST_F(UserListSheet, ARowThatCutsItsTextShowsItInItsTooltip)
{
    // The name is "Ann Marie " repeated 1000 times (10000 characters), and the e-mail is 288 'a's
    // plus "@example.com" (300 characters). Both are far too long for a row, while Bo's short row
    // fits.
    const QString name = QStringLiteral("Ann Marie ").repeated(1000);
    const QString email = QString(288, QLatin1Char('a')) + QStringLiteral("@example.com");
    saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo")});
    saveProfile({email, name});
    open();
    ConnectionPFM chooser;
    chooser.show();
    const struct {
        QTableWidget* list;
        QString longRow;
    } cases[] = {
        {table(), name + QLatin1Char('\n') + email},
        {child<QTableWidget>(chooser, "TableView"), name + QLatin1Char('\n') + email},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.list->window()->metaObject()->className());
        for (int row = 0; row < 2; ++row) {
            const QPoint at = test.list->visualRect(test.list->model()->index(row, 0)).center();
            QHelpEvent help(QEvent::ToolTip, at, test.list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(test.list->viewport(), &help);
            // Only row 1 cuts its text, so only its help event is accepted. Row 0 leaves the event
            // unaccepted and shows no tooltip.
            EXPECT_EQ(help.isAccepted(), row == 1) << row;
            // Compared without printing: a failure would print the whole text.
            EXPECT_TRUE(row == 0 || QToolTip::text() == ElidingLabel::toolTipText(test.longRow));
        }
        // Hides the tooltip raised for this list before the next list is checked.
        QToolTip::hideText();
    }
}

// Two profiles of one name are told apart by their e-mails, which a row too narrow for them cuts in
// their middle, keeping the ends where they differ.
TEST_F(UserListSheet, TwoProfilesOfOneNameShowTheEndsOfTheirEMails)
{
    // Both e-mails share this long start and differ only in "org" versus "net". A cut that kept
    // only the start would make the two rows look the same.
    const QString start = QStringLiteral("anna.maria.example.household.asthma.diary@example.");
    const QStringList ends{QStringLiteral("org"), QStringLiteral("net")};
    for (const QString& end : ends) {
        saveProfile({start + end, QStringLiteral("Anna Example")});
    }
    open();
    for (int row = 0; row < ends.size(); ++row) {
        const QString shown = child<ElidingLabel>(*sheet->rowView(row), "EmailField")->shownText();
        // Each shown text must hold the "…" and still end with "example.org" or "example.net",
        // which is only possible if the cut falls in the middle.
        EXPECT_TRUE(shown.contains(QStringLiteral("…")) && shown.endsWith(QStringLiteral("example.") + ends[row]))
            << shown.toStdString();
    }
}

TEST_F(UserListSheet, EachProfileSheetIsNamedForAReader)
{
    // The sheets show no window title, so without a name a reader announced each as "dialog".
    struct Case {
        std::function<QDialog*()> make;
        const char* key;
    };
    const std::vector<Case> cases = {
        {[] { return new UserListController; }, "ProfileController_UserList"},
        {[] { return new CreateUserController; }, "ProfileController_AddUser"},
        {[] { return new ConnectionPFM; }, "ConnectionPFM_Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Owning each dialog here deletes it at the end of its pass, before the next sheet is
        // made.
        const std::unique_ptr<QDialog> dialog(c.make());
        dialog->show();
        // The accessible name must equal the localized text of the case's key, e.g.
        // "ProfileController_UserList" for the list sheet.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.get())->text(QAccessible::Name),
                  Localization::text(QString::fromLatin1(c.key)));
    }
}
