/*
 * Tests the sheet that creates a profile from a typed e-mail. SetUp builds a fresh
 * CreateUserController, wires a SelectionRecorder as its delegate and shows it; create types into
 * EmailField and clicks CreateBtn. Results are read from three places: alerts caught by an
 * AlertScript, profiles in the store through profileOnDisk and profileCount, and the selections
 * the delegate received. A refusal keeps the sheet visible with the text as typed. A new or opened
 * profile goes to the delegate with renew set, and the sheet closes.
 */
#include "Brisvale/shell/CreateUserController.h"

#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/Localization.h"

#include "ShellTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class CreateUserSheet : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Not parented; TearDown deletes it, and the QPointer makes that step do nothing if the
        // sheet has already gone.
        sheet = new CreateUserController;
        sheet->setDelegate(&receiver);
        sheet->show();
    }
    void TearDown() override
    {
        // data() is null once the sheet has been deleted after closing, and deleting a null
        // pointer does nothing.
        delete sheet.data();
        PageTest::TearDown();
    }

    // Types the e-mail and presses create.
    void create(const QString& email)
    {
        // Replaces the whole text, so nothing from an earlier call remains.
        child<QLineEdit>(*sheet, "EmailField")->setText(email);
        child<QPushButton>(*sheet, "CreateBtn")->click();
    }

    // Creates a profile for the e-mail and returns it as stored.
    ProfilePtr createdProfile(const QString& email)
    {
        create(email);
        // A failed count is recorded but doesn't stop the helper; callers still check the returned
        // profile against null.
        EXPECT_EQ(receiver.selections.size(), 1);
        return profileOnDisk(email);
    }

    // Each refusal shows one alert with the warning triangle and a single OK button, while the
    // sheet stays open and the delegate gets nothing.
    void expectWarning(const AlertScript& script, const char* key) const
    {
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
        EXPECT_EQ(script.last().alert.symbol, AlertSymbol::exclamationmarkTriangle);
        EXPECT_EQ(script.last().alert.buttons, QStringList{"OK"});
        EXPECT_EQ(script.last().alert.message, Localization::text(QLatin1String(key)));
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_TRUE(receiver.selections.isEmpty());
    }

    // Local midnight of 1 June 1970 in Europe/Berlin (UTC+1 then, no summer time).
    static constexpr double birthdayUnixSeconds = 13042800.0;

    SelectionRecorder receiver;
    QPointer<CreateUserController> sheet;
};

TEST_F(CreateUserSheet, AppearsWithItsCaptionOnAWhiteUntitledWindow)
{
    EXPECT_EQ(child<QLabel>(*sheet, "Email_Lab")->text(),
              Localization::text(QStringLiteral("CreateUserController_Email")));
    EXPECT_EQ(sheet->windowTitle(), "");
    EXPECT_EQ(sheet->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(sheet->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(sheet->isModal());
}

TEST_F(CreateUserSheet, AnEmptyEmailIsRefused)
{
    AlertScript script;
    // The answer is queued before create, so the alert the sheet raises is answered at once.
    script.answer(Alert::firstButton);
    create(QString());
    expectWarning(script, "CreateUserController_AlertMessage_EmptyEmail");
    // A refused e-mail leaves the store without any profile.
    EXPECT_EQ(profileCount(), 0);
}

// A known e-mail creates nothing: the question's safe answer keeps the sheet open with what was
// typed, the other opens the stored profile.
TEST_F(CreateUserSheet, AKnownEmailOffersItsStoredProfileAndIsComparedExactly)
{
    const ProfilePtr stored = saveProfile({QStringLiteral("ann@x"), QStringLiteral("Ann")});
    // Two rounds against one stored profile: the second button keeps the sheet open, and the first
    // hands over the stored profile and closes the sheet.
    const struct {
        int response;
        bool opened;
    } rows[] = {{Alert::secondButton, false}, {Alert::firstButton, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.response);
        AlertScript script;
        script.answer(row.response);
        create(QStringLiteral("ann@x"));
        ASSERT_EQ(script.shown().size(), 1);
        const Alert& offer = script.last().alert;
        EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
        EXPECT_EQ(offer.message, Localization::text(QStringLiteral("CreateUserController_AlertMessage_ExistEmail")));
        EXPECT_EQ(offer.buttons, (QStringList{"Open Profile", "Cancel"}));
        EXPECT_EQ(offer.safeButton, Alert::secondButton);
        EXPECT_EQ(profileCount(), 1);
        EXPECT_EQ(sheet->isVisible(), !row.opened);
        EXPECT_EQ(child<QLineEdit>(*sheet, "EmailField")->text(), QStringLiteral("ann@x"));
        // Round one hands nothing on and round two hands on exactly one, so selections.first below
        // is the opened profile.
        ASSERT_EQ(receiver.selections.size(), row.opened ? 1 : 0);
    }
    // The objectIDs match, so the delegate got the stored profile and not a fresh one with the
    // same e-mail.
    EXPECT_EQ(receiver.selections.first().first->objectID(), stored->objectID());
    EXPECT_TRUE(receiver.selections.first().second);
    receiver.selections.clear();
    // The second round closed the sheet; showing it again lets the case go on with the same
    // controller.
    sheet->show();
    // Another letter case, or blanks around it, make another e-mail.
    create(QStringLiteral("Ann@x"));
    // A second profile is stored, so only an exact match counts as a known e-mail and a different
    // letter case does not.
    EXPECT_EQ(profileCount(), 2);
    ASSERT_EQ(receiver.selections.size(), 1);
    EXPECT_EQ(receiver.selections.first().first->email, "Ann@x");
    EXPECT_TRUE(receiver.selections.first().second);
}

TEST_F(CreateUserSheet, BlanksAreAnEmailAsTyped)
{
    // Blanks are not trimmed: three spaces are a non-empty e-mail and are saved as typed, unlike
    // the empty string refused above.
    const ProfilePtr created = createdProfile(QStringLiteral("   "));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->email, "   ");
}

TEST_F(CreateUserSheet, ANewProfileOfRegionOtherGetsMetricUnitsAndDottedDates)
{
    // Region Other gives unit_type true, date_format 2, time_format true and region false.
    UserDefaultHelper::setRegion(QStringLiteral("Other"));
    const ProfilePtr created = createdProfile(QStringLiteral("ann@x"));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->unit_type);
    EXPECT_EQ(created->date_format, 2);
    EXPECT_TRUE(created->time_format);
    EXPECT_FALSE(created->region);
    EXPECT_FALSE(created->best_Value_Type);
    ASSERT_TRUE(created->birthday.has_value());
    // Worked number: 1 June is 151 days after 1 January, and 151 × 86400 = 13046400 seconds at UTC
    // midnight; one hour less for UTC+1 gives 13042800.
    EXPECT_EQ(created->birthday->unixSeconds(), birthdayUnixSeconds);
    // The local-time form matches these seconds only where the local offset on that date is UTC+1.
    EXPECT_EQ(created->birthday->toDateTime(), QDateTime(QDate(1970, 6, 1), QTime(0, 0)));
    // The rest keeps the store's defaults; the profile page asks for a name.
    EXPECT_EQ(created->name, std::nullopt);
    EXPECT_FALSE(created->gender);
    EXPECT_EQ(created->height, 0.0f);
    EXPECT_EQ(created->weight, 0.0f);
    EXPECT_EQ(created->best_Value, 0);
}

TEST_F(CreateUserSheet, ANewProfileOfRegionUSAGetsFeetAndTwelveHours)
{
    UserDefaultHelper::setRegion(QStringLiteral("USA"));
    const ProfilePtr created = createdProfile(QStringLiteral("ann@x"));
    ASSERT_NE(created, nullptr);
    // USA flips unit_type, date_format, time_format and region against Other; best_Value_Type and
    // the birthday stay the same.
    EXPECT_FALSE(created->unit_type);
    EXPECT_EQ(created->date_format, 0);
    EXPECT_FALSE(created->time_format);
    EXPECT_TRUE(created->region);
    EXPECT_FALSE(created->best_Value_Type);
    ASSERT_TRUE(created->birthday.has_value());
    EXPECT_EQ(created->birthday->unixSeconds(), birthdayUnixSeconds);
}

TEST_F(CreateUserSheet, NoOrAnUnknownStoredRegionCountsAsOther)
{
    // No region has been stored yet in this case, and the fields come out as for Other.
    const ProfilePtr none = createdProfile(QStringLiteral("ann@x"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->unit_type);
    EXPECT_EQ(none->date_format, 2);
    EXPECT_FALSE(none->region);

    // Lower-case usa doesn't match USA, so the region name is compared exactly and an unknown name
    // falls back to Other.
    UserDefaultHelper::setRegion(QStringLiteral("usa"));
    // The first sheet closed after creating ann@x, so a new one is wired up as in SetUp, and the
    // old selection is cleared so that createdProfile's count of one holds.
    sheet = new CreateUserController;
    receiver.selections.clear();
    sheet->setDelegate(&receiver);
    sheet->show();
    const ProfilePtr unknown = createdProfile(QStringLiteral("bo@x"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->unit_type);
    EXPECT_FALSE(unknown->region);
}

TEST_F(CreateUserSheet, TheNewProfileGoesToTheDelegateWithRenewAndTheSheetCloses)
{
    create(QStringLiteral("ann@x"));
    ASSERT_EQ(receiver.selections.size(), 1);
    EXPECT_EQ(receiver.selections.first().first->email, "ann@x");
    // A non-zero objectID means the profile was saved before it was handed on.
    EXPECT_NE(receiver.selections.first().first->objectID(), 0);
    EXPECT_TRUE(receiver.selections.first().second);
    // Runs the deferred deletion of closed windows, after which the QPointer must read null.
    deleteClosedWindows();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(CreateUserSheet, AFailedSaveShowsTheStoreFailureAlertAndTheSheetStaysOpen)
{
    // The store is opened before rawQuery, so the trigger goes into the database the sheet saves
    // to.
    viewContext();
    // A trigger that aborts every insert into Profile makes the save fail inside the database.
    rawQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Profile "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    AlertScript script;
    script.answer(Alert::firstButton);
    create(QStringLiteral("ann@example.com"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::xmark);
    // startsWith, because the save-failed text begins the message and the database's own error may
    // follow it.
    EXPECT_TRUE(script.last().alert.message.startsWith(
        Localization::text(QStringLiteral("AppDelegate_AlertMessage_SaveFailed"))));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(child<QLineEdit>(*sheet, "EmailField")->text(), QStringLiteral("ann@example.com"));
    EXPECT_TRUE(receiver.selections.isEmpty());
    // The failed insert is not left pending in the context.
    EXPECT_FALSE(viewContext().hasChanges());
}

// An e-mail address holds 254 typed characters; from 254 on, the note under the field says so.
TEST_F(CreateUserSheet, AnEmailHolds254TypedCharactersAndSaysSoAtTheLimit)
{
    // Each case gives the length typed, the length kept and whether the note shows; 300 typed is
    // cut to 254, and the note shows at exactly 254 too.
    const std::tuple<qsizetype, qsizetype, bool> cases[] = {{253, 253, false}, {254, 254, true}, {300, 254, true}};
    auto& field = *child<QLineEdit>(*sheet, "EmailField");
    for (const auto& [typed, kept, noted] : cases) {
        SCOPED_TRACE(typed);
        // selectAll followed by insert replaces the text through the edit path that typing uses,
        // so the field's limit applies as it does for keys.
        field.selectAll();
        // typed − 6 letters plus the six characters of @x.org give exactly typed characters, for
        // example 247 + 6 = 253.
        field.insert(QString(typed - 6, QLatin1Char('a')) + QStringLiteral("@x.org"));
        EXPECT_EQ(field.text().size(), kept);
        EXPECT_EQ(child<QLabel>(*sheet, "EmailNoteLab")->isVisible(), noted);
        EXPECT_EQ(field.accessibleDescription(),
                  noted ? Localization::text(QStringLiteral("CreateUserController_EmailLimit"),
                                             Localization::Placeholder::count, QStringLiteral("254"))
                        : QString());
    }
}

// A pasted e-mail address that the field can't hold is refused whole, never cut to another
// address, and the note under the field says why.
TEST_F(CreateUserSheet, APastedEmailThatDoesNotFitIsRefusedWholeAndTheNoteSaysSo)
{
    // The domain is 12 characters, so 242 letters plus the domain make an address of exactly 254.
    const QString domain = QStringLiteral("@example.com");
    const QString fits = QString(242, QLatin1Char('a')) + domain;
    const struct {
        const char* name;
        QString before;
        QString pasted;
        QString after;
    } cases[] = {
        {"255 characters into an empty field", QString(), QLatin1Char('a') + fits, QString()},
        {"its domain after 250 characters", QString(250, QLatin1Char('a')), domain, QString(250, QLatin1Char('a'))},
        {"254 characters", QString(), fits, fits},
    };
    auto& field = *child<QLineEdit>(*sheet, "EmailField");
    // Case one pastes 255 into an empty field and it stays empty. Case two would make 250 + 12 =
    // 262, so the 250 letters stay. Case three's 254 characters fit whole.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        field.setText(test.before);
        QGuiApplication::clipboard()->setText(test.pasted);
        // The platform's paste shortcut, so the paste goes through the field's own key handling.
        QTest::keySequence(&field, QKeySequence::Paste);
        EXPECT_EQ(field.text(), test.after);
        // The note shows in every case: as the reason for each refusal, and at the limit for the
        // paste of exactly 254.
        EXPECT_TRUE(child<QLabel>(*sheet, "EmailNoteLab")->isVisible());
        EXPECT_EQ(field.accessibleDescription(), Localization::text(QStringLiteral("CreateUserController_EmailLimit"),
                                                                    Localization::Placeholder::count,
                                                                    QStringLiteral("254")));
    }
}
