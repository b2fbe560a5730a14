/*
 * Tests a modal sheet that lists the stored profiles in a one-column table and hands the chosen
 * one to a delegate. Each case stores profiles through the MeterTest fixture, then opens a new
 * sheet on the host window with a ChoiceRecorder as its delegate. It reads the table, labels and
 * buttons back by object name. Yes passes the picked profile on with renew set, while No and
 * Escape close the sheet with no choice. In each case the sheet is gone once the posted
 * DeferredDelete events have run, which the tests see as the QPointer turning null.
 */
#include "Brisvale/shell/ConnectionPFM.h"

#include "MeterTestSupport.h"
#include "support/ImageInk.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The profiles the sheet hands back, with their renew flags.
class ChoiceRecorder : public QObject, public UserList_ReturnDelegate {
public:
    // Calls are kept in order, so a test can check both how often the delegate was reached and
    // which profile and renew flag it got.
    void userDidSelect(const ProfilePtr& profile, bool renew) override { choices.append({profile, renew}); }
    QList<std::pair<ProfilePtr, bool>> choices;
};

}

class ConnectionPFMTest : public MeterTest {
protected:
    void TearDown() override
    {
        // The QPointer is null once the sheet has deleted itself after Yes, No or Escape, so only
        // a sheet still alive is closed here.
        if (sheet) {
            sheet->close();
        }
        MeterTest::TearDown();
    }

    // Profiles and the current e-mail are stored before this call in every test, and the rows and
    // preselection checked afterwards come from that state.
    void openSheet()
    {
        sheet = new ConnectionPFM(&host.window);
        sheet->setDelegate(&recorder);
        sheet->open();
    }

    // Lookups go by object name; a renamed widget makes these return null, and the tests then
    // dereference null instead of failing an expectation.
    QTableWidget* table() const { return sheet->findChild<QTableWidget*>(QStringLiteral("TableView")); }
    QPushButton* button(const char* name) const { return sheet->findChild<QPushButton*>(QLatin1String(name)); }

    ChoiceRecorder recorder;
    // A QPointer, so the tests can tell through isNull that the sheet has deleted itself.
    QPointer<ConnectionPFM> sheet;
};

TEST_F(ConnectionPFMTest, ListsEveryProfileInStoreOrderWithItsNameOrEmail)
{
    // One profile has a name, one takes the helper's default and one has a null QString; the last
    // two show the prefixed e-mail instead.
    storeProfile(QStringLiteral("anna@example.org"), 400, false, QStringLiteral("Anna"));
    storeProfile(QStringLiteral("ben@example.org"), 400);
    storeProfile(QStringLiteral("cleo@example.org"), 400, false, QString());
    openSheet();
    ASSERT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(table()->item(0, 0)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(table()->item(1, 0)->text(), QStringLiteral("User Email : ben@example.org"));
    EXPECT_EQ(table()->item(2, 0)->text(), QStringLiteral("User Email : cleo@example.org"));
    EXPECT_EQ(table()->columnCount(), 1);
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), QStringLiteral("Profile"));
    EXPECT_EQ(table()->rowHeight(0), 40);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("Title_Lab"))->text(), Localization::text(QStringLiteral("ConnectionPFM_Title")));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("SubTitle_Lab"))->text(), Localization::text(QStringLiteral("ConnectionPFM_Remind")));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("Question_Lab"))->text(), Localization::text(QStringLiteral("ConnectionPFM_Question")));
    // No title and no close button in the frame, so the sheet is left through its own buttons or
    // Escape.
    EXPECT_TRUE(sheet->windowTitle().isEmpty());
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowCloseButtonHint);
}

// Two profiles of one name are told apart on screen by the e-mail under the name: the rows showed
// the name alone, and looked alike.
TEST_F(ConnectionPFMTest, TwoProfilesOfOneNameShowTheirEMailsUnderIt)
{
    const QString email = QStringLiteral("anna.maria.example.household.asthma.diary@example.");
    storeProfile(QStringLiteral("ben@example.org"), 400, false, QStringLiteral("Ben"));
    storeProfile(email + QStringLiteral("org"), 400, false, QStringLiteral("Anna Example"));
    storeProfile(email + QStringLiteral("net"), 400, false, QStringLiteral("Anna Example"));
    openSheet();
    const auto shown = [this](int row) {
        return table()->viewport()->grab(table()->visualRect(table()->model()->index(row, 0))).toImage();
    };
    // Rows 1 and 2 carry the same name, so any difference in their grabbed pixels comes from what
    // is drawn besides the name.
    EXPECT_TRUE(shown(1) != shown(2));
    // An ink box taller than one font line means the cell draws more than a single line of text.
    EXPECT_GT(ImageInk::inkBounds(shown(1)).height(), table()->fontMetrics().height());
}

TEST_F(ConnectionPFMTest, TheCurrentUserIsPreselectedAndYesHandsItBack)
{
    storeProfile(QStringLiteral("anna@example.org"), 400);
    const ProfilePtr ben = storeProfile(QStringLiteral("ben@example.org"), 400);
    // The current e-mail names the second stored profile, so the sheet picks and selects row 1 as
    // it opens.
    UserDefaultHelper::setEmail(QStringLiteral("ben@example.org"));
    openSheet();
    EXPECT_EQ(sheet->pickedUser(), ben);
    EXPECT_EQ(sheet->pickedRow(), 1);
    EXPECT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table()->selectionModel()->selectedRows().first().row(), 1);
    button("Yes_Btn")->click();
    ASSERT_EQ(recorder.choices.size(), 1);
    EXPECT_EQ(recorder.choices[0].first, ben);
    EXPECT_TRUE(recorder.choices[0].second);
    EXPECT_TRUE(printed(QStringLiteral("clickedUser: ben@example.org")));
    // Runs the sheet's deferred deletion, after which the QPointer must read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(ConnectionPFMTest, WithoutAMatchRowZeroShowsSelectedButYesAsksForAChoice)
{
    storeProfile(QStringLiteral("anna@example.org"), 400);
    const ProfilePtr ben = storeProfile(QStringLiteral("ben@example.org"), 400);
    // An e-mail that matches no stored profile: row 0 is highlighted, but pickedUser stays null
    // until a row is selected.
    UserDefaultHelper::setEmail(QStringLiteral("gone@example.org"));
    openSheet();
    EXPECT_EQ(sheet->pickedUser(), nullptr);
    EXPECT_EQ(table()->selectionModel()->selectedRows().first().row(), 0);
    // The alert's answer is queued before YesHandler raises the alert.
    script.answer(Alert::firstButton);
    sheet->YesHandler();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_EQ(script.last().alert.message, Localization::text(QStringLiteral("ConnectionPFM_AlertMessage_SelectUser")));
    EXPECT_TRUE(recorder.choices.isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    // Picking a row makes the choice.
    table()->selectRow(1);
    // Selecting a row sets pickedUser at once, with no further button press.
    EXPECT_EQ(sheet->pickedUser(), ben);
    sheet->YesHandler();
    ASSERT_EQ(recorder.choices.size(), 1);
    EXPECT_EQ(recorder.choices[0].first, ben);
}

TEST_F(ConnectionPFMTest, WithNoProfilesYesIsDisabled)
{
    openSheet();
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(button("Yes_Btn")->isEnabled());
}

TEST_F(ConnectionPFMTest, NoAndEscCloseWithoutAChoice)
{
    storeProfile(QStringLiteral("anna@example.org"), 400);
    UserDefaultHelper::setEmail(QStringLiteral("anna@example.org"));
    openSheet();
    button("No_Btn")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());

    openSheet();
    QTest::keyClick(sheet, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
    // Checked after both routes: neither No nor Escape reached the delegate.
    EXPECT_TRUE(recorder.choices.isEmpty());
}

TEST_F(ConnectionPFMTest, ShowingTheSheetAgainListsEachProfileOnce)
{
    storeProfile(QStringLiteral("anna@example.org"), 400);
    openSheet();
    // Hiding and showing again repeats the sheet's show handling; the profile list must not gain
    // the same profile a second time.
    sheet->hide();
    sheet->show();
    EXPECT_EQ(sheet->users().size(), 1);
    EXPECT_EQ(table()->rowCount(), 1);
}
