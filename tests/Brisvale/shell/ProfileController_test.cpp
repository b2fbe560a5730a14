/*
 * Drives the profile page through its child widgets, found by object name, and scripts the answers
 * to its alerts, sheets and file panels. It then checks what the page shows and what reaches the
 * store and the saved state. Each test starts with a new page whose delegate is a status recorder,
 * so status.last() tells whether the page reports that it may be left. A typical test stores a
 * profile, makes it current and calls willAppear to load it. Edits are typed into fields and go to
 * the store only through Save and a Yes on the ask-save sheet. The cases cover unit display and
 * parsing, saving, deleting, leaving, restoring a backup, birth-date entry, name limits and
 * screen-reader text.
 */
#include "Brisvale/shell/ProfileController.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/ReaderNotice.h"
#include "Brisvale/records/BackupDocument.h"
#include "Brisvale/records/BodyMeasures.h"
#include "Brisvale/records/ConditionProcess.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/shell/CreateUserController.h"
#include "Brisvale/shell/CurrentUserRow.h"
#include "Brisvale/shell/SettingsController.h"
#include "Brisvale/shell/UnsetDate.h"
#include "Brisvale/shell/UserListController.h"

#include "Brisvale/records/StoreFiles.h"
#include "ShellTestSupport.h"
#include "support/DateTyping.h"
#include "support/GermanLocale.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Dates and numbers here are shown in Europe/Berlin and en_US, as the test program pins them.
namespace {

// The e-mail that most tests store their first profile under; the expected ask-save and ask-delete
// texts put it into the e-mail placeholder.
const QString ann = QStringLiteral("ann@x");

// Looks a key up in the localization table, so the expected texts follow that table instead of
// fixed English.
QString text(const char* key)
{
    return Localization::text(QLatin1String(key));
}

// The same lookup with the e-mail placeholder filled in, which is how the ask-save and ask-delete
// messages are built.
QString withEmail(const char* key, const QString& email)
{
    return Localization::text(QLatin1String(key), Localization::Placeholder::email, email);
}

}

// The fixture gives each test a new page whose delegate is the status recorder, plus small
// accessors that find the page's children by object name.
class ProfilePage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Made only after the base fixture's SetUp has run, so the page is built over whatever
        // that setup prepared.
        page = std::make_unique<ProfileController>();
        // Every status the page reports lands here; tests read status.last() for the latest one
        // and status.statuses for the whole sequence.
        page->setDelegate(&status);
    }
    void TearDown() override
    {
        // The page is destroyed first, while everything the base fixture set up still exists.
        page.reset();
        PageTest::TearDown();
    }

    // Each accessor looks the child up again on every call, so it still finds the right widget
    // after a test replaces the page.
    QLineEdit* field(const char* name) const { return child<QLineEdit>(*page, name); }
    QString label(const char* name) const { return child<QLabel>(*page, name)->text(); }
    QPushButton* button(const char* name) const { return child<QPushButton>(*page, name); }
    QComboBox* genderPopUp() const { return child<QComboBox>(*page, "GenderPopUp"); }
    QDateTimeEdit* birthPicker() const { return child<QDateTimeEdit>(*page, "BirthDatePicker"); }

    // The buttons and the box the page shows, in a fixed order.
    QStringList shownParts() const
    {
        QStringList shown;
        // The fixed order lets every expected list be compared as a plain QStringList.
        for (const char* name : {"InfoBox", "AddUserBtn", "RestoreBtn", "UserListBtn", "DeleteBtn", "SaveBtn"}) {
            // isVisibleTo asks whether the part would show if the page did, so this works in tests
            // that never show the page.
            if (child<QWidget>(*page, name)->isVisibleTo(page.get())) {
                shown << QLatin1String(name);
            }
        }
        return shown;
    }

    // Stores the profile, makes it the current user and shows the page.
    ProfilePtr showCurrentUser(const TestProfile& wanted)
    {
        // The profile is stored, then remembered as current; only willAppear makes the page read
        // it, so this order matters.
        ProfilePtr profile = saveProfile(wanted);
        CurrentProfile::remember(*profile);
        page->willAppear();
        return profile;
    }

    // New Profile: the create-user sheet stores a profile of that e-mail, which the page shows.
    void createProfile(const QString& email)
    {
        const AlertScript noAlert; // one shown instead stops the test, which would wait for a person
        button("AddUserBtn")->click();
        // The create sheet is a child of the page while it is open, so finding none here means the
        // add button opened nothing.
        auto* sheet = page->findChild<CreateUserController*>();
        ASSERT_NE(sheet, nullptr);
        child<QLineEdit>(*sheet, "EmailField")->setText(email);
        // Creating stores a profile with only the typed e-mail; the page then shows it with an
        // empty name.
        child<QPushButton>(*sheet, "CreateBtn")->click();
        // Closed sheets are deleted here, so later findChild lookups no longer see them.
        deleteClosedWindows();
    }

    // Presses save and answers the ask-save sheet.
    void saveAnswering(int response)
    {
        // The answer is queued before the click because the ask-save sheet opens during the click;
        // settle runs before any check reads the result.
        AlertScript script;
        script.answer(response);
        button("SaveBtn")->click();
        script.settle();
    }

    StatusRecorder status;
    std::unique_ptr<ProfileController> page;
};

// ---- display ---------------------------------------------------------------------------------

TEST_F(ProfilePage, ShowsCentimetresAndKilogramsRoundedAsPrintf)
{
    // The TestProfile values come in the order e-mail, name, metric flag, height and weight, then
    // optional gender and birthday, as the cases here use them.
    showCurrentUser({ann, QStringLiteral("Ann"), true, 172.5f, 70.25f});
    EXPECT_EQ(field("EmailField")->text(), ann);
    EXPECT_EQ(field("NameField")->text(), "Ann");
    // 172.5 and 70.25 are exact in float and sit on a tie: the page shows 172 and 70.2. The
    // selection below shows that 172.6 gives 173, so ties go to the even digit.
    EXPECT_EQ(field("HeightField")->text(), "172");
    EXPECT_EQ(field("WeightField")->text(), "70.2");
    EXPECT_EQ(label("HeightUnitLab"), "cm");
    EXPECT_EQ(label("WeightUnitLab"), "kg");
    EXPECT_EQ(label("PageTitleLab"), text("ProfileController_PageTitle"));
    EXPECT_EQ(label("BirthLab"), text("ProfileController_Birth"));
    EXPECT_TRUE(lines.contains("Profile Appear ann@x"));
    // Just after loading nothing differs from the stored values, so the page reports that it may
    // be left.
    EXPECT_FALSE(status.last());

    // Selecting with false switches the page to the other stored profile, and the state's e-mail
    // follows it.
    page->userDidSelect(saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo"), true, 172.6f, 70.0f}),
                        false);
    EXPECT_EQ(field("HeightField")->text(), "173");
    EXPECT_EQ(field("WeightField")->text(), "70.0");
    EXPECT_EQ(UserDefaultHelper::email(), "bo@x");
}

TEST_F(ProfilePage, ShowsFeetAsWholeFeetAndInchesAndPounds)
{
    showCurrentUser({ann, QStringLiteral("Ann"), false, 5.5f, 150.0f});
    // Worked: 5.5 ft is 5 whole feet plus 0.5 × 12 = 6.0 inches, written as feet/inches with one
    // decimal on the inches.
    EXPECT_EQ(field("HeightField")->text(), "5/6.0");
    EXPECT_EQ(field("WeightField")->text(), "150.0");
    EXPECT_EQ(label("HeightUnitLab"), "ft/in");
    EXPECT_EQ(label("WeightUnitLab"), "lb");
    // One log line carries the height as it was read from the store.
    EXPECT_TRUE(lines.contains("資料庫中的值 -> 5.5"));

    // Worked: 5.9 leaves 0.9 × 12 = 10.8 in, 5.75 leaves 9.0 in, and 6.0 leaves none, written
    // 6/0.0.
    const std::pair<float, const char*> heights[] = {{5.9f, "5/10.8"}, {5.75f, "5/9.0"}, {6.0f, "6/0.0"}};
    for (const auto& [height, shown] : heights) {
        // Each height gets its own e-mail, so every round stores and selects a new profile.
        const QString email = QString::number(height) + QStringLiteral("@x");
        page->userDidSelect(saveProfile({email, QStringLiteral("N"), false, height, 0.0f}), false);
        EXPECT_EQ(field("HeightField")->text(), shown);
    }
}

TEST_F(ProfilePage, ShowsGenderAndBirthdayOrThatNoneIsSet)
{
    const QDateTime birthday(QDate(1980, 2, 3), QTime(0, 0));
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f, true, birthday});
    // A stored gender of true shows as index 1; index 0 is the entry worded as male.
    EXPECT_EQ(genderPopUp()->currentIndex(), 1);
    EXPECT_EQ(genderPopUp()->itemText(0), text("OverviewController_User_Gender_Male"));
    EXPECT_EQ(birthPicker()->dateTime(), birthday);

    // A profile stored with only an e-mail and a name shows index 0, and the picker shows the
    // no-birthday wording instead of a date.
    page->userDidSelect(saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo")}), false);
    EXPECT_EQ(genderPopUp()->currentIndex(), 0);
    EXPECT_EQ(birthPicker()->text(), text("ProfileController_NoBirthday"));
}

// ---- saving ----------------------------------------------------------------------------------

TEST_F(ProfilePage, UnderAGermanLocaleHeightsAndWeightsShowAndTakeADecimalComma)
{
    // The guard switches the locale to German for this test only, so the fields show a decimal
    // comma and read one.
    const GermanLocale german;
    const struct {
        QString email;
        bool metric;
        float height, weight;
        QString heightShown, weightShown, heightTyped, weightTyped;
        float heightStored, weightStored;
        QString heightSaved, weightSaved;
    } cases[] = {
        {"ann@x", true, 172.5f, 70.25f, "172", "70,2", "181,5", "72,25", 181.5f, 72.25f, "182", "72,2"},
        {"bo@x", false, 5.5f, 150.0f, "5/6,0", "150,0", "5/9,0", "150.5", 5.75f, 150.5f, "5/9,0", "150,5"},
    };
    // Metric: 181,5 is stored as 181.5 and shown again as 182; 72,25 is stored as 72.25 and shown
    // as 72,2. Feet: 5/9,0 is 5 + 9/12 = 5.75 ft. A weight typed with a point, 150.5, is still
    // taken under German.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.heightShown.toStdString());
        showCurrentUser({test.email, QStringLiteral("Ann"), test.metric, test.height, test.weight});
        EXPECT_EQ(field("HeightField")->text(), test.heightShown);
        EXPECT_EQ(field("WeightField")->text(), test.weightShown);
        field("HeightField")->setText(test.heightTyped);
        field("WeightField")->setText(test.weightTyped);
        // After the save the fields show the stored values formatted again, which is why the typed
        // 181,5 comes back as 182.
        saveAnswering(Alert::firstButton);
        EXPECT_EQ(field("HeightField")->text(), test.heightSaved);
        EXPECT_EQ(field("WeightField")->text(), test.weightSaved);
        const ProfilePtr stored = profileOnDisk(test.email);
        EXPECT_EQ(stored->height, test.heightStored);
        EXPECT_EQ(stored->weight, test.weightStored);
    }
}

TEST_F(ProfilePage, SavingFeetAndInchesStoresExactFeet)
{
    showCurrentUser({ann, QStringLiteral("Ann"), false, 6.0f, 150.0f});
    field("HeightField")->setText(QStringLiteral("5/6"));
    // One changed field is enough to mark the page as holding unsaved edits.
    EXPECT_TRUE(status.last());

    AlertScript script;
    script.answer(Alert::firstButton);
    button("SaveBtn")->click();
    // Exactly one presentation appears: the ask-save question, as a sheet with a question mark and
    // Yes before No.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::questionmark);
    EXPECT_EQ(script.last().alert.buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(script.last().alert.message, withEmail("ProfileController_AlertMessage_AskSaveUser", ann));
    script.settle();

    // 5/6 is 5 + 6/12 = 5.5 ft, which float holds exactly; the weight was not touched, so it stays
    // at 150.
    EXPECT_EQ(profileOnDisk(ann)->height, 5.5f);
    EXPECT_EQ(profileOnDisk(ann)->weight, 150.0f);
    // Shown again from the stored 5.5 as 5/6.0, and the page no longer counts any edit.
    EXPECT_EQ(field("HeightField")->text(), "5/6.0");
    EXPECT_FALSE(status.last());
    // The Yes answer is also written to the log.
    EXPECT_TRUE(lines.contains("Yes"));
}

TEST_F(ProfilePage, SavingStoresNameGenderBirthdayAndDecimalNumbers)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    field("NameField")->setText(QStringLiteral("Ann Lee"));
    // Index 1 stores gender as true.
    genderPopUp()->setCurrentIndex(1);
    const QDateTime birthday(QDate(1990, 7, 8), QTime(0, 0));
    birthPicker()->setDateTime(birthday);
    field("HeightField")->setText(QStringLiteral("181.5"));
    field("WeightField")->setText(QStringLiteral("72.25"));
    saveAnswering(Alert::firstButton);

    const ProfilePtr stored = profileOnDisk(ann);
    EXPECT_EQ(stored->name, "Ann Lee");
    EXPECT_TRUE(stored->gender);
    // The stored birthday equals the picked local midnight converted through
    // Timestamp::fromDateTime.
    EXPECT_EQ(stored->birthday, Timestamp::fromDateTime(birthday));
    EXPECT_EQ(stored->height, 181.5f);
    EXPECT_EQ(stored->weight, 72.25f);
    // A save makes the profile current afresh: the filters reset.
    EXPECT_EQ(UserDefaultHelper::date(), "ALL");
    EXPECT_EQ(UserDefaultHelper::time(), "All day");
}

TEST_F(ProfilePage, AnUntouchedBirthdayKeepsItsStoredMomentToTheLastBit)
{
    const ProfilePtr profile = saveProfile({ann, QStringLiteral("Ann")});
    // 0.000123 s lies below QDateTime's millisecond resolution. A birthday that passed through the
    // picker would lose it, so the equality below shows that an untouched birthday is written back
    // exactly as stored.
    const Timestamp precise{-965264400.000123};
    profile->birthday = precise;
    // Written to the store directly, bypassing the page, and the save must report ok before
    // anything depends on it.
    ASSERT_TRUE(viewContext().save().ok());
    // Only the e-mail is put in the state, without CurrentProfile; willAppear still finds the
    // profile by it.
    UserDefaultHelper::setEmail(ann);
    page->willAppear();
    field("NameField")->setText(QStringLiteral("Anne"));
    saveAnswering(Alert::firstButton);
    EXPECT_EQ(profileOnDisk(ann)->name, "Anne");
    EXPECT_EQ(profileOnDisk(ann)->birthday, precise);

    // Also a birthday before the first day the picker offers.
    const Timestamp early = Timestamp::fromDateTime(QDateTime(QDate(1700, 1, 1), QTime(0, 0)));
    // Fetched again, so the next change goes to the object the view context holds.
    const ProfilePtr stored = viewContext().fetchProfile(ann).value();
    // QDateTimeEdit clamps a value set outside its range, so a picker value written back would
    // differ; the check shows the stored value survives.
    stored->birthday = early;
    ASSERT_TRUE(viewContext().save().ok());
    // willAppear reloads the page after the direct change to the store.
    page->willAppear();
    field("NameField")->setText(QStringLiteral("Ann"));
    saveAnswering(Alert::firstButton);
    EXPECT_EQ(profileOnDisk(ann)->name, "Ann");
    EXPECT_EQ(profileOnDisk(ann)->birthday, early);
}

TEST_F(ProfilePage, UnparsableHeightsAndWeightsKeepTheStoredValues)
{
    showCurrentUser({ann, QStringLiteral("Ann"), false, 6.0f, 150.0f});
    // Each round renames the profile, so the stored name proves that the save went through while
    // the refused height and weight were kept.
    int round = 0;
    // Half-typed feet and inches, non-numbers, not-a-number, infinities and overflows.
    for (const char* typed : {"abc", "5/", "/6", "/", "5/x", "x/6", "nan", "inf", "-inf", "1e39",
                              "nan/6", "5/inf", "1e300/1"}) {
        const QString name = QStringLiteral("Ann %1").arg(++round);
        field("NameField")->setText(name);
        field("HeightField")->setText(QLatin1String(typed));
        field("WeightField")->setText(QLatin1String(typed));
        saveAnswering(Alert::firstButton);
        const ProfilePtr stored = profileOnDisk(ann);
        EXPECT_EQ(stored->name, name) << typed;
        EXPECT_EQ(stored->height, 6.0f) << typed;
        EXPECT_EQ(stored->weight, 150.0f) << typed;
        // After each refused save the field shows the stored 6.0 ft again.
        EXPECT_EQ(field("HeightField")->text(), "6/0.0") << typed;
    }
}

TEST_F(ProfilePage, HeightsAndWeightsBeyondAnyPersonAreRefusedWithAHint)
{
    // kgCm picks centimetres and kilograms; the two taken flags say whether the typed value should
    // reach the store.
    struct Case {
        bool kgCm;
        const char* height;
        const char* weight;
        bool heightTaken;
        bool weightTaken;
    };
    // Metric takes 0 to 300 cm and 0 to 650 kg and refuses 300.1, 650.1, negatives and -0. In
    // feet, 9/10 is 9.833 ft, about 299.7 cm, and is taken, while 9/10.2 is 9.85 ft, about 300.2
    // cm, and is refused. 1433 lb is about 650 kg and 1433.1 lb is just over. A negative inch part
    // and 49 whole feet are refused, and 0/0 is taken.
    const std::vector<Case> cases = {
        {true, "-170", "-70", false, false},   {true, "300", "650", true, true},
        {true, "300.1", "650.1", false, false}, {true, "0", "0", true, true},
        {true, "-0", "abc", false, false},      {false, "9/10", "1433", true, true},
        {false, "9/10.2", "1433.1", false, false}, {false, "49", "-5", false, false},
        {false, "6/-3", "150", false, true},    {false, "0/0", "0", true, true},
    };
    int round = 0;
    for (const Case& wanted : cases) {
        SCOPED_TRACE(std::string(wanted.height) + " " + wanted.weight);
        const QString email = QStringLiteral("user%1@x").arg(++round);
        // Stored values that show exactly, so that saving them again keeps them.
        const float storedHeight = wanted.kgCm ? 170.0f : 5.5f;
        // Each case stores a new profile under its own e-mail, so values from earlier rounds never
        // show up.
        showCurrentUser({email, QStringLiteral("Ann"), wanted.kgCm, storedHeight, 60.0f});
        field("HeightField")->setText(QLatin1String(wanted.height));
        field("WeightField")->setText(QLatin1String(wanted.weight));
        // The hints tell as soon as the value is typed, and again after the save kept the stored one.
        const QString heightHint = text(wanted.kgCm ? "ProfileController_HeightHint_KgCm" : "ProfileController_HeightHint_FtIn");
        const QString weightHint = text(wanted.kgCm ? "ProfileController_WeightHint_KgCm" : "ProfileController_WeightHint_FtIn");
        // The second pass checks the hints after the first save has kept the stored values, and
        // saves once more.
        for (int pass = 0; pass < 2; ++pass) {
            // A height in feet that is taken shows how feet and inches are written.
            const QString format = wanted.kgCm ? QString() : text("ProfileController_HeightFormat_FtIn");
            EXPECT_EQ(label("HeightHintLab"), wanted.heightTaken ? format : heightHint) << pass;
            EXPECT_EQ(label("WeightHintLab"), wanted.weightTaken ? QString() : weightHint) << pass;
            saveAnswering(Alert::firstButton);
        }
        const ProfilePtr stored = profileOnDisk(email);
        // The expected taken height is parsed the way the page does it, so a feet case compares
        // with 9 + 10/12 as float, not with a rounded constant.
        const float typedHeight = *BodyMeasures::parseHeight(QLatin1String(wanted.height),
                                                             wanted.kgCm ? UnitType_DB::Defaults::KgCm : UnitType_DB::Defaults::FtIn);
        EXPECT_EQ(stored->height, wanted.heightTaken ? typedHeight : storedHeight);
        // When the weight is taken, the expectation is the typed text read as float; otherwise the
        // stored 60 remains.
        EXPECT_EQ(stored->weight, wanted.weightTaken ? QString::fromLatin1(wanted.weight).toFloat() : 60.0f);
    }
}

TEST_F(ProfilePage, FailedSavesShowTheStoreFailureAlertAndKeepWhatWasTyped)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    // SQLite triggers abort every update and every delete on the Profile table, so writes fail
    // while reads still work.
    rawQuery(QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON Profile "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    rawQuery(QStringLiteral("CREATE TRIGGER refuseDelete BEFORE DELETE ON Profile "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    // Only the start of the failure message is compared: the localized text and a newline,
    // whatever follows.
    const QString failed = text("AppDelegate_AlertMessage_SaveFailed") + QStringLiteral("\n");
    field("NameField")->setText(QStringLiteral("Anne"));
    field("HeightField")->setText(QStringLiteral("171"));
    AlertScript script;
    script.answer(Alert::firstButton); // save the edits
    script.answer(Alert::firstButton); // the store-failure alert
    button("SaveBtn")->click();
    script.settle();
    // Two presentations in all: the ask-save sheet, then the failure alert. The typed values stay
    // and still count as unsaved.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_TRUE(script.last().alert.message.startsWith(failed));
    EXPECT_EQ(field("NameField")->text(), QStringLiteral("Anne"));
    EXPECT_EQ(field("HeightField")->text(), QStringLiteral("171"));
    EXPECT_TRUE(status.last());
    // The store keeps the old name, because the trigger refused the update.
    EXPECT_EQ(profileOnDisk(ann)->name, QStringLiteral("Ann"));

    script.answer(Alert::firstButton); // delete
    script.answer(Alert::firstButton); // the store-failure alert
    button("DeleteBtn")->click();
    script.settle();
    // The script's list of presentations grows across the whole test, so four means the delete
    // added its own sheet and a second failure alert.
    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_TRUE(script.last().alert.message.startsWith(failed));
    // The profile is still there and still current, and the page goes on showing it.
    EXPECT_EQ(profileCount(), 1);
    EXPECT_EQ(UserDefaultHelper::email(), ann);
    EXPECT_EQ(field("EmailField")->text(), ann);
}

TEST_F(ProfilePage, UnparsableCentimetresKeepTheStoredHeight)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 180.0f, 80.0f});
    // In centimetres, feet-and-inches text, a leading space and a trailing unit are refused like
    // words and non-finite values; the weight typed beside them is still saved each time.
    for (const char* typed : {"abc", "nan", "inf", "1e39", " 170", "170cm", "5/6"}) {
        field("HeightField")->setText(QLatin1String(typed));
        field("WeightField")->setText(QStringLiteral("81"));
        saveAnswering(Alert::firstButton);
        EXPECT_EQ(profileOnDisk(ann)->height, 180.0f) << typed;
        EXPECT_EQ(profileOnDisk(ann)->weight, 81.0f) << typed;
    }
    // A plain 6 lies inside 0 to 300 cm and is stored as 6 cm; only the form of the earlier texts
    // was refused.
    field("HeightField")->setText(QStringLiteral("6"));
    saveAnswering(Alert::firstButton);
    EXPECT_EQ(profileOnDisk(ann)->height, 6.0f);
}

TEST_F(ProfilePage, AnEmptyNameIsRefusedWithAWarning)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    field("NameField")->clear();
    // Clearing the name alone marks the page as not leavable.
    EXPECT_TRUE(status.last());
    AlertScript script;
    script.answer(Alert::firstButton);
    button("SaveBtn")->click();
    // Only a warning alert with a single OK appears, and no ask-save sheet stays on the page: the
    // save stops before asking.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::exclamationmarkTriangle);
    EXPECT_EQ(script.last().alert.buttons, QStringList{"OK"});
    EXPECT_EQ(script.last().alert.message, text("ProfileController_AlertMessage_EmptyField"));
    EXPECT_EQ(AlertPresenter::shared().sheetCount(page.get()), 0);
    EXPECT_EQ(profileOnDisk(ann)->name, "Ann");
}

TEST_F(ProfilePage, NoPutsTheStoredValuesBackAndRenewsTheFilters)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    // A date filter other than ALL, to show that No resets it.
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    field("NameField")->setText(QStringLiteral("Zed"));
    field("HeightField")->setText(QStringLiteral("190"));
    genderPopUp()->setCurrentIndex(1);
    // secondButton is No on the ask-save sheet.
    saveAnswering(Alert::secondButton);

    EXPECT_TRUE(lines.contains("No"));
    // No reloads every field from the stored profile, gender back to index 0 included.
    EXPECT_EQ(field("NameField")->text(), "Ann");
    EXPECT_EQ(field("HeightField")->text(), "170");
    EXPECT_EQ(genderPopUp()->currentIndex(), 0);
    EXPECT_FALSE(status.last());
    EXPECT_EQ(profileOnDisk(ann)->name, "Ann");
    // The date filter returns to ALL, because the stored profile is made current again.
    EXPECT_EQ(UserDefaultHelper::date(), "ALL");
}

TEST_F(ProfilePage, NoOnAProfileWithoutANameLeavesTheTypedValues)
{
    // The page starts with no user, then the create sheet makes a profile that has no name yet.
    page->willAppear();
    createProfile(ann);
    field("NameField")->setText(QStringLiteral("Bob"));
    saveAnswering(Alert::secondButton);
    // With no stored name to go back to, No keeps the typed name, and the stored name stays
    // absent.
    EXPECT_EQ(field("NameField")->text(), "Bob");
    EXPECT_EQ(profileOnDisk(ann)->name, std::nullopt);
}

// ---- deleting --------------------------------------------------------------------------------

TEST_F(ProfilePage, DeletingTheLastProfileLeavesOnlyTheAddButton)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    AlertScript script;
    script.answer(Alert::firstButton);
    button("DeleteBtn")->click();
    // The delete question is a sheet with an exclamation mark, Yes and No, and it names the
    // profile's e-mail.
    EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::exclamationmark);
    EXPECT_EQ(script.last().alert.buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(script.last().alert.message, withEmail("ProfileController_AlertMessage_AskDeleteUser", ann));
    // Emptied before the answer, so the list below holds only what the deletion itself reported.
    status.statuses.clear();
    script.settle();

    EXPECT_EQ(profileCount(), 0);
    // With no profile left, the state holds no e-mail and only the add and restore buttons show.
    EXPECT_EQ(UserDefaultHelper::email(), std::nullopt);
    EXPECT_EQ(shownParts(), (QStringList{"AddUserBtn", "RestoreBtn"}));
    // The deletion reports exactly one status, true: a page without a user cannot be left.
    EXPECT_EQ(status.statuses, QList<bool>{true});
}

TEST_F(ProfilePage, DeletingOneOfSeveralShowsTheFirstThatRemains)
{
    saveProfile({QStringLiteral("a@x"), QStringLiteral("A"), true, 160.0f, 50.0f});
    saveProfile({QStringLiteral("b@x"), QStringLiteral("B"), true, 170.0f, 60.0f});
    showCurrentUser({QStringLiteral("c@x"), QStringLiteral("C"), true, 180.0f, 70.0f});
    // A time filter set before the delete, to show that it resets when the next profile becomes
    // current.
    UserDefaultHelper::setTime(QStringLiteral("00:00-11:59"));
    AlertScript script;
    script.answer(Alert::firstButton);
    button("DeleteBtn")->click();
    script.settle();

    EXPECT_EQ(profileCount(), 2);
    EXPECT_EQ(profileOnDisk(QStringLiteral("c@x")), nullptr);
    // Of the two remaining profiles the page takes the first stored, a@x, shows its 160 cm and
    // makes it current.
    EXPECT_EQ(field("EmailField")->text(), "a@x");
    EXPECT_EQ(field("HeightField")->text(), "160");
    EXPECT_EQ(UserDefaultHelper::email(), "a@x");
    EXPECT_EQ(UserDefaultHelper::time(), "All day");
    EXPECT_EQ(shownParts(), (QStringList{"InfoBox", "AddUserBtn", "UserListBtn", "DeleteBtn", "SaveBtn"}));
    EXPECT_FALSE(status.last());
}

TEST_F(ProfilePage, NoKeepsTheProfile)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    AlertScript script;
    script.answer(Alert::secondButton);
    button("DeleteBtn")->click();
    script.settle();
    // No keeps both the profile and the state's e-mail.
    EXPECT_EQ(profileCount(), 1);
    EXPECT_EQ(UserDefaultHelper::email(), ann);
}

// ---- leaving the page ------------------------------------------------------------------------

TEST_F(ProfilePage, LeavingWithoutAUserWarnsThatANamedProfileIsNeeded)
{
    // No profile is stored, so the page has no user.
    page->willAppear();
    AlertScript script;
    script.answer(Alert::firstButton);
    // Leaving without a user is refused with a warning alert with OK, not with a question.
    page->onPageSwitch();
    EXPECT_TRUE(lines.contains("Profile 通知即將切換頁"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::exclamationmarkTriangle);
    EXPECT_EQ(script.last().alert.buttons, QStringList{"OK"});
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_SystemNotUser"));
}

TEST_F(ProfilePage, LeavingANewProfileWithATypedButUnsavedNameWarnsInsteadOfAsking)
{
    page->willAppear();
    createProfile(ann);
    field("NameField")->setText(QStringLiteral("Bob"));
    AlertScript script;
    script.answer(Alert::firstButton);
    // A name typed into a new profile that was never saved is not offered for saving; the same
    // no-user warning appears instead.
    page->onPageSwitch();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_SystemNotUser"));
}

TEST_F(ProfilePage, LeavingWithEditsAsksToSaveThemAndWithoutEditsSaysNothing)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    {
        // With no edits nothing is presented; this script's scope ends before the next one is
        // made.
        AlertScript script;
        page->onPageSwitch();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    field("WeightField")->setText(QStringLiteral("61"));
    AlertScript script;
    script.answer(Alert::firstButton);
    // One changed weight makes leaving ask with the save sheet, and Yes stores 61.
    page->onPageSwitch();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
    EXPECT_EQ(script.last().alert.message, withEmail("ProfileController_AlertMessage_AskSaveUser", ann));
    script.settle();
    EXPECT_EQ(profileOnDisk(ann)->weight, 61.0f);
    EXPECT_FALSE(status.last());
}

// New Profile and Switch Profile ask about unsaved edits as leaving the page does, and open
// nothing: after the answer the user is still on the page and presses again.
TEST_F(ProfilePage, NewOrSwitchProfileAsksAboutUnsavedEditsFirstAndOpensNothing)
{
    // An empty response leaves the sheet open. The page then stays blocked, and the case closes
    // the sheet with No at its end.
    const struct {
        const char* email;
        const char* button;
        std::optional<int> response; // none: the question is still open
        const char* nameAfter;
        const char* storedName;
    } cases[] = {
        {"a@x", "AddUserBtn", std::nullopt, "Annie", "Ann"},
        {"b@x", "AddUserBtn", Alert::firstButton, "Annie", "Annie"},
        {"c@x", "UserListBtn", Alert::secondButton, "Ann", "Ann"},
        {"d@x", "UserListBtn", std::nullopt, "Annie", "Ann"},
    };
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.email);
        const QString email = QLatin1String(wanted.email);
        showCurrentUser({email, QStringLiteral("Ann"), true, 170.0f, 60.0f});
        field("NameField")->setText(QStringLiteral("Annie"));
        AlertScript script;
        // Both buttons ask about the edit instead of opening their own sheet.
        button(wanted.button)->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
        EXPECT_EQ(script.last().alert.message, withEmail("ProfileController_AlertMessage_AskSaveUser", email));
        EXPECT_EQ(script.last().alert.buttons, (QStringList{"Yes", "No"}));
        EXPECT_EQ(script.last().alert.safeButton, Alert::firstButton);
        if (wanted.response) {
            script.answerSheet(*wanted.response);
        }
        // Closed windows are deleted first, so the checks below find no sheet of either kind.
        deleteClosedWindows();
        EXPECT_EQ(page->findChild<CreateUserController*>(), nullptr);
        EXPECT_EQ(page->findChild<UserListController*>(), nullptr);
        // Yes saves Annie, No puts Ann back, and an open question leaves Annie typed but not
        // stored.
        EXPECT_EQ(field("NameField")->text(), wanted.nameAfter);
        EXPECT_EQ(profileOnDisk(email)->name, wanted.storedName);
        // The page reports itself blocked only while the question is still open.
        EXPECT_EQ(status.last(), !wanted.response);
        if (!wanted.response) {
            // No closes the open sheet, so the next case starts without one; the stored name stays
            // as it was.
            script.answerSheet(Alert::secondButton);
        }
    }
}

// ---- visibility and change tracking ----------------------------------------------------------

TEST_F(ProfilePage, ButtonsFollowTheUserAndItsName)
{
    page->willAppear();
    // With no profile only add and restore show, and the page reports a single true status.
    EXPECT_EQ(shownParts(), (QStringList{"AddUserBtn", "RestoreBtn"}));
    EXPECT_EQ(status.statuses, QList<bool>{true});

    // A new profile without a name: it must be named and saved before anything else.
    createProfile(ann);
    // A new profile without a name hides the add and switch buttons and keeps the page blocked
    // until it is named and saved.
    EXPECT_EQ(shownParts(), (QStringList{"InfoBox", "DeleteBtn", "SaveBtn"}));
    EXPECT_TRUE(status.last());

    field("NameField")->setText(QStringLiteral("Ann"));
    saveAnswering(Alert::firstButton);
    // Once it is named and saved, every part shows and the page may be left.
    EXPECT_EQ(shownParts(), (QStringList{"InfoBox", "AddUserBtn", "UserListBtn", "DeleteBtn", "SaveBtn"}));
    EXPECT_FALSE(status.last());
}

TEST_F(ProfilePage, EachFieldCountsAsChangedOnlyWhileItDiffersFromTheLoadedValue)
{
    // Each field is compared with its loaded value, so setting a field back to that value clears
    // the change.
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f, false,
                     QDateTime(QDate(1980, 1, 1), QTime(0, 0))});
    EXPECT_FALSE(status.last());
    field("NameField")->setText(QStringLiteral("Anna"));
    EXPECT_TRUE(status.last());
    field("NameField")->setText(QStringLiteral("Ann"));
    EXPECT_FALSE(status.last());

    genderPopUp()->setCurrentIndex(1);
    EXPECT_TRUE(status.last());
    genderPopUp()->setCurrentIndex(0);
    EXPECT_FALSE(status.last());

    birthPicker()->setDateTime(QDateTime(QDate(1980, 1, 2), QTime(0, 0)));
    EXPECT_TRUE(status.last());
    birthPicker()->setDateTime(QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(status.last());

    // 170.0 is the same number as the shown 170, but it counts as changed, so the height compares
    // its text with the loaded text.
    field("HeightField")->setText(QStringLiteral("170.0"));
    EXPECT_TRUE(status.last());
}

TEST_F(ProfilePage, ARefreshShowsTheCurrentUserAgain)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    field("NameField")->setText(QStringLiteral("Zed"));
    // A refresh with the current e-mail reloads the stored profile and drops the typed name.
    page->onDataRefresh(true, ann);
    EXPECT_TRUE(lines.contains("Profile 通知即時更新"));
    EXPECT_EQ(field("NameField")->text(), "Ann");
    EXPECT_FALSE(status.last());
    page->willDisappear();
    // Disappearing writes its own line as the log's last.
    EXPECT_EQ(lines.last(), "Profile View will disappear");
}

// ---- mended faults ---------------------------------------------------------------------------

// As after the region page, when a data folder came without its state.
TEST_F(ProfilePage, AStateNamingNoStoredProfileShowsTheFirstStoredOne)
{
    // The state names no e-mail, so willAppear takes the first stored profile and writes its
    // e-mail into the state.
    saveProfile({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo"), true, 180.0f, 80.0f});
    page->willAppear();
    EXPECT_EQ(shownParts(), (QStringList{"InfoBox", "AddUserBtn", "UserListBtn", "DeleteBtn", "SaveBtn"}));
    EXPECT_FALSE(status.last());
    EXPECT_EQ(UserDefaultHelper::email(), ann);
    EXPECT_EQ(field("EmailField")->text(), ann);
}

TEST_F(ProfilePage, TheEmailCannotBeEditedSoASaveNeverReachesAnotherProfile)
{
    saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo"), true, 190.0f, 90.0f});
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    QLineEdit* email = field("EmailField");
    // The field is read-only, so typed keys leave the e-mail unchanged, and the save below can
    // only reach the profile that was loaded.
    EXPECT_TRUE(email->isReadOnly());
    email->selectAll();
    QTest::keyClicks(email, QStringLiteral("bo@x"));
    EXPECT_EQ(email->text(), ann);

    field("NameField")->setText(QStringLiteral("Ann Lee"));
    saveAnswering(Alert::firstButton);
    EXPECT_EQ(profileOnDisk(ann)->name, "Ann Lee");
    EXPECT_EQ(profileOnDisk(QStringLiteral("bo@x"))->name, "Bo");
}

// ---- date limits and sheets ------------------------------------------------------------------

TEST_F(ProfilePage, TheFirstProfileOfAnAppearanceKeepsTheStoredDateWindow)
{
    const QDateTime from(QDate(2020, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2020, 12, 31), QTime(0, 0));
    // The date window stored before this appearance's first selection.
    UserDefaultHelper::setFrom(from);
    UserDefaultHelper::setTo(to);
    page->willAppear();
    // The first selection after willAppear leaves the stored window and sets the state's e-mail.
    page->userDidSelect(saveProfile({ann}), true);
    EXPECT_EQ(UserDefaultHelper::from(), from);
    EXPECT_EQ(UserDefaultHelper::to(), to);
    EXPECT_EQ(UserDefaultHelper::email(), ann);

    // Later loads start the window afresh from the profile's readings (none: now).
    page->userDidSelect(saveProfile({QStringLiteral("bo@x")}), true);
    // A later selection rebuilds the window from that profile's readings; it has none, so the
    // start is at or after now().
    ASSERT_TRUE(UserDefaultHelper::from().has_value());
    EXPECT_GE(*UserDefaultHelper::from(), now());
    EXPECT_EQ(UserDefaultHelper::email(), "bo@x");
}

TEST_F(ProfilePage, TheButtonsOpenTheSheetsWithThePageAsTheirDelegate)
{
    page->willAppear();
    // The add button opens the create sheet as a visible, modal child of the page.
    button("AddUserBtn")->click();
    auto* create = page->findChild<CreateUserController*>();
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isVisible());
    EXPECT_TRUE(create->isModal());
    child<QLineEdit>(*create, "EmailField")->setText(ann);
    child<QPushButton>(*create, "CreateBtn")->click();
    deleteClosedWindows();
    EXPECT_EQ(page->findChild<CreateUserController*>(), nullptr);
    EXPECT_EQ(field("EmailField")->text(), ann);
    // The new profile comes back without a name, so only the info box, delete and save show.
    EXPECT_EQ(shownParts(), (QStringList{"InfoBox", "DeleteBtn", "SaveBtn"}));

    field("NameField")->setText(QStringLiteral("Ann"));
    saveAnswering(Alert::firstButton);
    // A second stored profile gives the switch list two rows.
    saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo"), true, 190.0f, 90.0f});
    button("UserListBtn")->click();
    auto* list = page->findChild<UserListController*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->users().size(), 2);
    // Row 1 here is the other stored profile, as the e-mail checks show; the change button closes
    // the list and the page shows that profile.
    list->shouldSelectRow(1);
    child<QPushButton>(*list, "ChangeUserBtn")->click();
    deleteClosedWindows();
    EXPECT_EQ(page->findChild<UserListController*>(), nullptr);
    EXPECT_EQ(field("EmailField")->text(), "bo@x");
    EXPECT_EQ(UserDefaultHelper::email(), "bo@x");
}

// ---- restore on first start ------------------------------------------------------------------

namespace {

// Builds a backup record with a birthday, a name, the metric flag set and one reading for each
// date given; the readings' other values are fixed and not checked.
Decode_Profile backupProfile(const QString& email, const QList<QDateTime>& readingDates)
{
    Decode_Profile record;
    record.birthday = Timestamp::fromDateTime(QDateTime(QDate(1980, 2, 3), QTime(0, 0)));
    record.email = email;
    record.name = QStringLiteral("Named");
    record.unit_type = true;
    for (const QDateTime& date : readingDates) {
        record.pfmInfo.append(Decode_PFM{3.1f, Timestamp::fromDateTime(date), std::nullopt, 420});
    }
    return record;
}

}

// Without a user the page runs the settings page's import; the file's first profile, with or
// without an e-mail, becomes the current user with its readings' date window, and the page can be
// left as after a save. A file whose first profile had no e-mail showed the next with one, or none
// until Brisvale started again.
TEST_F(ProfilePage, ARestoredBackupsFirstProfileBecomesTheCurrentUser)
{
    const QDateTime first(QDate(2024, 4, 1), QTime(7, 30));
    const QDateTime last(QDate(2024, 4, 9), QTime(20, 0));
    // The readings are given latest first, so the date window has to come from their earliest and
    // latest dates, not from their order.
    Decode_Profile cy = backupProfile(QStringLiteral("cy@x"), {last, first});
    // A copy without an e-mail, to show that such a profile still becomes current.
    Decode_Profile noEmail = cy;
    noEmail.email = std::nullopt;
    const struct {
        const char* name;
        QList<Decode_Profile> file;
        std::optional<QString> stateEmail; // an earlier version's state names a profile by e-mail alone
    } cases[] = {
        {"with an e-mail", {cy, backupProfile(ann, {now()})}, std::nullopt},
        {"without one", {noEmail}, std::nullopt},
        {"without one, before the one the state names", {noEmail, backupProfile(ann, {now()})}, ann},
    };
    // The backup files go to a temporary folder that is removed when the test ends.
    QTemporaryDir files;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case closes the store and clears the user folders, so it starts with no profile at
        // all.
        closeViewContext();
        TestEnvironment::clearUserFolders();
        page->willAppear();
        // The state may name a profile by e-mail alone; the import must still make the file's
        // first profile current.
        UserDefaultHelper::setEmail(test.stateEmail);
        QFile file(files.filePath(QLatin1String(test.name) + QStringLiteral(".bak")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*BackupDocument::write(test.file));
        file.close();
        AlertScript script;
        // The panel receives the file's path, and the first button answers the outcome alert.
        script.answerPath(file.fileName());
        script.answer(Alert::firstButton);
        button("RestoreBtn")->click();

        // Two presentations: the file panel, then the success alert.
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.last().alert.message, text("SettingsController_AlertMessage_ImportSuccess"));
        EXPECT_EQ(profileCount(), test.file.size());
        const std::optional<QString> email = test.file.first().email;
        EXPECT_EQ(field("EmailField")->text(), email.value_or(QString()));
        EXPECT_EQ(UserDefaultHelper::email(), email);
        // The profile found by the state's row id is the one found by the first profile's e-mail,
        // an absent e-mail included.
        EXPECT_EQ(viewContext().fetchProfile(UserDefaultHelper::profileId().value_or(0)).value(),
                  viewContext().fetchProfile(email).value());
        // The window runs from the earliest to the latest reading.
        EXPECT_EQ(UserDefaultHelper::limitFrom(), first);
        EXPECT_EQ(UserDefaultHelper::to(), last);
        EXPECT_EQ(shownParts(), (QStringList{"InfoBox", "AddUserBtn", "UserListBtn", "DeleteBtn", "SaveBtn"}));
        EXPECT_FALSE(status.last());
    }
}

// A refused or empty file, or a cancelled panel, leaves the page without a user and the store empty.
TEST_F(ProfilePage, ARefusedRestoreChangesNothing)
{
    // A profile with no readings; its written JSON is then edited so that its height has the wrong
    // type.
    Decode_Profile noHeight = backupProfile(ann, {});
    QByteArray wrongHeight = *BackupDocument::write({noHeight});
    // The original number moves under another key, so the document stays valid JSON while the
    // height becomes a string.
    wrongHeight.replace("\"height\" : ", "\"height\" : \"tall\", \"old height\" : ");
    const struct {
        const char* name;
        std::optional<QByteArray> content; // none: the panel is cancelled
        const char* outcome;
    } cases[] = {
        {"not JSON", QByteArray("[{"), "SettingsController_AlertMessage_ImportFailed"},
        {"a profile's wrong value", wrongHeight, "SettingsController_AlertMessage_ImportFailed"},
        {"no profile", QByteArray("[]"), "SettingsController_AlertMessage_ImportSuccess"},
        {"cancelled", std::nullopt, nullptr},
    };
    QTemporaryDir files;
    // A single willAppear serves every case, since each refused restore must leave the page
    // exactly as it was.
    page->willAppear();
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.name);
        AlertScript script;
        if (wanted.content) {
            const QString path = files.filePath(QLatin1String(wanted.name) + QStringLiteral(".bak"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*wanted.content);
            file.close();
            script.answerPath(path);
            script.answer(Alert::firstButton);
        } else {
            // A cancelled panel shows no outcome alert, so the last presentation carries an empty
            // message.
            script.answerCancel();
        }
        button("RestoreBtn")->click();
        // An empty list is reported as a success, yet it stores nothing and the page keeps its
        // no-user layout.
        EXPECT_EQ(script.last().alert.message, wanted.outcome ? text(wanted.outcome) : QString());
        EXPECT_EQ(profileCount(), 0);
        EXPECT_EQ(UserDefaultHelper::email(), std::nullopt);
        EXPECT_EQ(shownParts(), (QStringList{"AddUserBtn", "RestoreBtn"}));
        EXPECT_TRUE(status.last());
    }
}

// The page a new profile comes back to from the create-user sheet: its name is asked for first.
TEST_F(ProfilePage, ANewProfileComesBackWithTheFocusOnItsName)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    page->show();
    page->activateWindow();
    // Focus can only be checked on the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    button("AddUserBtn")->setFocus();
    createProfile(QStringLiteral("bo@x"));
    // After the create sheet closes, the new profile's empty name field has the focus.
    EXPECT_EQ(QApplication::focusWidget(), field("NameField"));
}

// The birth date is picked like the Overview's dates: its calendar opens from the keyboard.
TEST_F(ProfilePage, TheBirthDateCalendarOpensFromTheKeyboard)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f});
    page->show();
    // F4 opens the picker's calendar popup, which is the calendar widget's top-level window.
    QTest::keyClick(birthPicker(), Qt::Key_F4);
    QWidget* popup = birthPicker()->calendarWidget()->window();
    EXPECT_TRUE(popup->isVisible());
    // Hidden, so the popup does not stay open into the teardown.
    popup->hide();
}

// A birth date typed as the field shows it is that date, with or without the separators, wherever
// the caret is when the typing begins. The field moved on by itself from a full section, and the
// typed "/" moved once more: 1985/03/14 gave 1985/03/03; after a click the digits went nowhere.
// Typed over 1985/03/14 after a click on the month, 1990/11/02 gave 1985/10/02, and after a click
// on the day or right of the text 1985/03/02. Digits that the section clicked takes stay that
// section's. The age feeds the predicted PEF.
TEST_F(ProfilePage, ABirthDateTypedAsItIsShownIsThatDate)
{
    showCurrentUser({ann, QStringLiteral("Ann"), true, 170.0f, 60.0f, false,
                     QDateTime(QDate(1970, 6, 1), QTime(0, 0))});
    // The window is shown and made active so that typed keys and clicks reach the picker.
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    const struct {
        const char* name;
        DateEntry entry;
        const char* typed;
        QDate date;
    } cases[] = {
        {"with separators, after Tab", DateEntry::tab, "1985/03/14", QDate(1985, 3, 14)},
        {"without separators", DateEntry::tab, "19850314", QDate(1985, 3, 14)},
        {"with the year selected", DateEntry::firstSectionSelected, "1985/03/14", QDate(1985, 3, 14)},
        {"after a click into the field", DateEntry::click, "1985/03/14", QDate(1985, 3, 14)},
        {"a one-digit month that takes no more, then a separator", DateEntry::tab, "1985/3/14", QDate(1985, 3, 14)},
        {"a one-digit month that could take more, then a separator", DateEntry::tab, "1985/1/4", QDate(1985, 1, 4)},
        {"a one-digit day last", DateEntry::tab, "1985/11/1", QDate(1985, 11, 1)},
        {"by way of a date after today", DateEntry::tab, "2024/05/09", QDate(2024, 5, 9)},
        {"after today: not taken", DateEntry::tab, "2024/06/01", QDate(1970, 6, 1)},
        {"after a click on the year", DateEntry::clickFirstSection, "1990/11/02", QDate(1990, 11, 2)},
        {"after a click on the month", DateEntry::clickSecondSection, "1990/11/02", QDate(1990, 11, 2)},
        {"after a click on the day", DateEntry::clickThirdSection, "1990/11/02", QDate(1990, 11, 2)},
        {"after a click right of the text", DateEntry::clickRightOfText, "1990/11/02", QDate(1990, 11, 2)},
        {"after End", DateEntry::end, "1990/11/02", QDate(1990, 11, 2)},
        {"without separators, after a click on the month", DateEntry::clickSecondSection, "19901102",
         QDate(1990, 11, 2)},
        {"a month and a day after a click on the month", DateEntry::clickSecondSection, "11/02", QDate(1970, 11, 2)},
        {"a day after a click on the day", DateEntry::clickThirdSection, "02", QDate(1970, 6, 2)},
    };
    // A month typed as 3 cannot grow, since no month starts with 3 and another digit, while 1
    // could still become 10 to 12 and needs the separator. A date after today is refused and the
    // old date stays. After a click on a later section, a partial entry keeps the sections before
    // it.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case starts from the same date, set again here.
        birthPicker()->setDate(QDate(1970, 6, 1));
        // The entry kind decides where the caret is before the keys are typed.
        typeDate(*birthPicker(), *genderPopUp(), test.entry, QLatin1String(test.typed));
        // Moving the focus away ends the entry, so the date read next is what the field took.
        field("HeightField")->setFocus();
        EXPECT_EQ(birthPicker()->date(), test.date);
        // After each entry the upper bound is now() again, whatever the typing did to the bounds
        // on the way.
        EXPECT_EQ(birthPicker()->maximumDateTime(), now()) << "the bounds are the page's again";
    }
}

// After a switch the focus comes back to the Switch Profile button, which names the profile now
// current for a reader; nothing said which profile was chosen before.
TEST_F(ProfilePage, TheSwitchProfileButtonNamesTheCurrentProfileForAReader)
{
    // The starting profile is replaced by each case's selection.
    showCurrentUser({ann, QStringLiteral("Ann")});
    const struct {
        TestProfile profile;
        const char* spoken;
    } cases[] = {
        {{QStringLiteral("bo@x"), QStringLiteral("Bo")}, "Current profile: Bo, bo@x"},
        {{QStringLiteral("cy@x"), QStringLiteral("")}, "Current profile: cy@x"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.spoken);
        page->userDidSelect(saveProfile(test.profile), true);
        // The switch button's accessible description gives the name and the e-mail, or only the
        // e-mail when the name is empty.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button("UserListBtn"))->text(QAccessible::Description),
                  QLatin1String(test.spoken));
    }
}

// A reader hears a height or a weight in full and with its unit in the field's description (the
// unit's label beside the field went unheard).
TEST_F(ProfilePage, AReaderHearsAHeightOrWeightInFullWithItsUnit)
{
    const struct {
        TestProfile profile;
        const char* height;
        const char* weight;
    } cases[] = {
        {{ann, QStringLiteral("Ann"), true, 172.6f, 70.0f}, "173 cm", "70.0 kg"},
        {{QStringLiteral("bo@x"), QStringLiteral("Bo"), false, 5.75f, 150.0f}, "5/9.0 ft/in", "150.0 lb"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.height);
        showCurrentUser(test.profile);
        // The description joins the shown text and the unit label with a space.
        EXPECT_EQ(field("HeightField")->accessibleDescription(), QLatin1String(test.height));
        EXPECT_EQ(field("WeightField")->accessibleDescription(), QLatin1String(test.weight));
    }
    // It follows typing: 151.5 is described as typed, not rounded or formatted again.
    field("WeightField")->setText(QStringLiteral("151.5"));
    EXPECT_EQ(field("WeightField")->accessibleDescription(), QStringLiteral("151.5 lb"));
}

// A name holds 100 typed characters; at 100 the note under the field says so, and a reader hears
// it too. A longer name from a backup is shown, and saved again, whole.
TEST_F(ProfilePage, ANameHoldsAHundredTypedCharactersAndSaysSoAtTheLimit)
{
    const struct {
        const char* name;
        QString stored;
        QString typed; // null: nothing typed
        qsizetype kept;
        // A null typed value leaves the stored name untouched; kept is how many characters should
        // remain.
        bool noted;
    } cases[] = {
        {"99 typed", QStringLiteral("Ann"), QString(99, QLatin1Char('n')), 99, false},
        {"100 typed", QStringLiteral("Ann"), QString(100, QLatin1Char('n')), 100, true},
        {"101 typed", QStringLiteral("Ann"), QString(101, QLatin1Char('n')), 100, true},
        {"150 from a backup", QString(150, QLatin1Char('b')), QString(), 150, true},
    };
    // The limit note with its count placeholder filled with 100.
    const QString note = Localization::text(QStringLiteral("ProfileController_NameLimit"),
                                            Localization::Placeholder::count, QStringLiteral("100"));
    int round = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString email = QStringLiteral("user%1@x").arg(++round);
        showCurrentUser({email, test.stored});
        QLineEdit& name = *field("NameField");
        if (!test.typed.isNull()) {
            // selectAll followed by insert replaces the name the way typing does, so the field's
            // maxLength cuts 101 characters to 100.
            name.selectAll();
            name.insert(test.typed);
        }
        const QString expected = (test.typed.isNull() ? test.stored : test.typed).left(test.kept);
        EXPECT_EQ(name.text(), expected);
        // maxLength is 100, raised to the stored length, so a 150-character name from a backup
        // loads whole.
        EXPECT_EQ(name.maxLength(), std::max<qsizetype>(100, test.stored.size()));
        EXPECT_EQ(child<QLabel>(*page, "NameNoteLab")->isVisibleTo(page.get()), test.noted);
        EXPECT_EQ(label("NameNoteLab"), test.noted ? note : QString());
        EXPECT_EQ(name.accessibleDescription(), test.noted ? note : QString());
        // A reader notice exists only when typing reached the limit; loading a long name shows the
        // note but raises no notice.
        const ReaderNotice* notice = page->findChild<ReaderNotice*>();
        EXPECT_EQ(notice ? notice->accessibleName() : QString(), test.noted && !test.typed.isNull() ? note : QString());
        field("WeightField")->setText(QStringLiteral("61.0"));
        saveAnswering(Alert::firstButton);
        EXPECT_EQ(profileOnDisk(email)->name, expected);
        // Deleted so that the next case's findChild cannot find this notice; deleting a null
        // pointer does nothing.
        delete notice;
    }
}

// A name of 150 characters from a backup is kept, and may be shortened, but typing never leaves a
// name longer than 100 characters, whatever the field showed before; what is saved is what it shows.
TEST_F(ProfilePage, TypingNeverMakesANameLongerThanAHundredAfterALongerOneIsShown)
{
    const QString kept(150, QLatin1Char('b'));
    const QString typed(150, QLatin1Char('n'));
    // Letters selected (from, count) and typed over.
    const struct {
        const char* name;
        int from;
        int count;
        QString keys;
        QString shown;
    } cases[] = {
        {"a letter typed after it", 150, 0, QStringLiteral("x"), kept},
        {"150 letters typed over it", 0, 150, typed, typed.left(100)},
        {"60 letters taken off", 90, 60, QString(), kept.left(90)},
        {"then 20 typed", 90, 60, typed.left(20), kept.left(90) + typed.left(10)},
    };
    int round = 0;
    // Worked: with the caret at 150 and nothing selected, the x is refused because the text
    // already exceeds 100. Typing 150 over all keeps 100. Deleting 60 from position 90 leaves 90,
    // and 20 typed after that fit only 10, giving 100.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString email = QStringLiteral("user%1@x").arg(++round);
        showCurrentUser({email, kept});
        QLineEdit& name = *field("NameField");
        name.setSelection(test.from, test.count);
        // Delete removes the selection; a zero count at the end removes nothing.
        QTest::keyClick(&name, Qt::Key_Delete);
        QTest::keyClicks(&name, test.keys);
        EXPECT_EQ(name.text(), test.shown);
        field("WeightField")->setText(QStringLiteral("61.0"));
        saveAnswering(Alert::firstButton);
        EXPECT_EQ(profileOnDisk(email)->name, test.shown);
    }
}

// ---- what a save writes, and which profile is current ----------------------------------------

namespace {

// Profiles of the first version's store, upgraded: Anna has 168.5 cm and 61.2 kg, the third
// neither a name nor a birthday.
ProfilePtr stored(const char* email)
{
    // Fetches a profile of the copied store by its e-mail.
    return viewContext().fetchProfile(QLatin1String(email)).value();
}

// The e-mails of two profiles in the copied store; the second has no name and no birthday.
const char* const anna = "anna.keller@example.org";
const char* const bare = "bare@example.org";

}

// A save writes what the user changed, and every other field keeps its stored value to the last
// bit. A save wrote every field as shown: 168.5 cm became 168, a rename in feet and pounds turned
// 165 cm and 60 kg into 165.1 and 60.0103 back in centimetres, and a profile without a birthday
// got today's. A birthday stored at local midnight showed the day before.
TEST_F(ProfilePage, ASaveWritesOnlyWhatTheUserChanged)
{
    // Puts the stored fixture in place, so the cases read profiles exactly as the fixture stores
    // them.
    StoreFiles::copyFixture();
    // Sets one field and saves it with Yes.
    const auto type = [this](const char* name, const char* typed) {
        field(name)->setText(QLatin1String(typed));
        saveAnswering(Alert::firstButton);
    };
    // Saved on the settings page, then the profile page shown again.
    const auto toUnits = [this](UnitType_DB::Defaults unit) {
        // A separate settings page is shown, its unit index set and its save answered Yes; the
        // profile page then appears again to load the converted values.
        SettingsController settings;
        settings.willAppear();
        settings.UnitPopUp->setCurrentIndex(static_cast<int>(unit));
        AlertScript script;
        script.answer(Alert::firstButton);
        settings.saveHandler();
        script.settle();
        page->willAppear();
    };
    const auto typeBirthDate = [this](DateEntry entry, const char* typed) {
        // Moving the focus afterwards ends the date entry, as it does in the typing test.
        typeDate(*birthPicker(), *genderPopUp(), entry, QLatin1String(typed));
        field("HeightField")->setFocus();
    };
    using Unit = UnitType_DB::Defaults;
    const Timestamp born{-527040000.0};
    const Timestamp june1 = Timestamp::fromDateTime(QDateTime(QDate(1970, 6, 1), QTime(0, 0)));
    const Timestamp march14 = Timestamp::fromDateTime(QDateTime(QDate(1985, 3, 14), QTime(0, 0)));
    const QString none = text("ProfileController_NoBirthday");
    const struct {
        const char* name;
        const char* email; // "new@x": 165 cm, 60 kg, born 1 June 1970 at local midnight
        std::function<void()> edit;
        float height, weight;
        std::optional<Timestamp> birthday;
        QString birthShown;
    } cases[] = {
        {"168.5 cm renamed", anna, [&] { type("NameField", "A"); }, 168.5f, 61.2f, born, "1984/04/20"},
        // 168.5 / 30.48 ft and 61.2 / 0.45359237 lb in single precision, shown 5/6.3 and 134.9.
        {"units switched, renamed", anna, [&] { toUnits(Unit::FtIn); type("NameField", "A"); },
         5.52821541f, 134.922913f, born, "1984/04/20"},
        {"weight alone typed", anna, [&] { type("WeightField", "150"); }, 5.52821541f, 150.0f, born, "1984/04/20"},
        {"renamed in feet and pounds, back in centimetres", "new@x",
         [&] { toUnits(Unit::FtIn); type("NameField", "N"); toUnits(Unit::KgCm); }, 165.0f, 60.0f, june1, "1970/06/01"},
        {"no birthday, renamed", bare, [&] { type("NameField", "B"); }, 0.0f, 0.0f, std::nullopt, none},
        {"no birthday, its field clicked and left", bare,
         [&] { typeBirthDate(DateEntry::click, ""); type("NameField", "B"); }, 0.0f, 0.0f, std::nullopt, none},
        {"no birthday, one typed", bare,
         [&] { typeBirthDate(DateEntry::tab, "1985/03/14"); type("NameField", "B"); }, 0.0f, 0.0f, march14, "1985/03/14"},
    };
    // The new@x profile is added to the copied store: metric, with a birthday at local midnight.
    saveProfile({QStringLiteral("new@x"), QStringLiteral("Neil"), true, 165.0f, 60.0f, false, june1.toDateTime()});
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // The cases run in order on the same store, so the rows for the first e-mail build on one
    // another: after the unit switch the stored values are in feet and pounds, and the weight-only
    // case keeps the converted height.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case makes its profile current and reloads the page before editing.
        CurrentProfile::remember(*stored(test.email));
        page->willAppear();
        test.edit();
        const ProfilePtr saved = profileOnDisk(QLatin1String(test.email));
        EXPECT_EQ(saved->height, test.height);
        EXPECT_EQ(saved->weight, test.weight);
        EXPECT_EQ(saved->birthday, test.birthday);
        // The shown date also checks that a birthday stored at local midnight shows on its own
        // day.
        EXPECT_EQ(birthPicker()->text(), test.birthShown);
    }
}

// The birth date's calendar sets a day only when one is chosen in it, today's too. Opened on a
// profile without a birthday, it showed September 1752, and closed without a choice it left today
// in the field, which the next save stored.
TEST_F(ProfilePage, TheBirthDateCalendarSetsOnlyTheDayChosenInIt)
{
    page->show();
    QDateTimeEdit* picker = birthPicker();
    QCalendarWidget* calendar = picker->calendarWidget();
    // The calendar's day grid is its item view; the clicks and keys below go to it.
    auto* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    const UnsetDate* birthDate = nullptr;
    // The unset-date helper is found among the picker's children by its type, and it reports
    // whether a date is held.
    for (QObject* child : picker->children()) {
        if (const auto* found = dynamic_cast<const UnsetDate*>(child)) {
            birthDate = found;
        }
    }
    ASSERT_NE(birthDate, nullptr);
    // Clicks reach the window as the window system sends them, so that an open calendar takes them.
    const auto click = [](QWidget* widget, QPoint at) {
        // The click goes through the window handle at the widget's position mapped into its
        // window.
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
    };
    const auto clickDay = [&](QDate day) {
        for (int row = 1; row < days->model()->rowCount(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex cell = days->model()->index(row, column);
                // The first week's days above 7 end the month before.
                if (cell.data().toInt() == day.day() && (row > 1 || day.day() <= 7)) {
                    click(days->viewport(), days->visualRect(cell).center());
                    return;
                }
            }
        }
        // A day missing from the grid fails the case instead of clicking anything else.
        ADD_FAILURE() << "no day " << day.day();
    };
    const auto clickArrow = [&] {
        // The style gives the arrow's rectangle for an editable combo box drawn over the picker,
        // and the center of that rectangle is clicked.
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        click(picker, picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker)
                          .center());
    };
    QWidget otherWindow;
    const QDate today = now().date();
    // One week back is one row up in the grid, which the Up key reaches.
    const QDate weekBefore = today.addDays(-7);
    const struct {
        const char* name;
        std::function<void()> open;
    } openings[] = {
        {"a click on the arrow", clickArrow},
        {"Alt+Down", [&] { QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier); }},
        {"F4", [&] { QTest::keyClick(picker, Qt::Key_F4); }},
    };
    const struct {
        const char* name;
        std::function<void()> close;
        std::optional<QDate> chosen;
    } closings[] = {
        {"Escape", [&] { QTest::keyClick(days, Qt::Key_Escape); }, std::nullopt},
        {"a click away", [&] { click(page.get(), QPoint(2, 2)); }, std::nullopt},
        {"another window takes the focus", [&] {
             otherWindow.show();
             otherWindow.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
         }, std::nullopt},
        {"a click on today", [&] { clickDay(today); }, today},
        {"Return on today", [&] { QTest::keyClick(days, Qt::Key_Return); }, today},
        {"a click on another day", [&] { clickDay(weekBefore); }, weekBefore},
        {"a week back, then Return", [&] {
             QTest::keyClick(days, Qt::Key_Up);
             QTest::keyClick(days, Qt::Key_Return);
         }, weekBefore},
    };
    // Every opening is tried with every closing, each pair on a newly stored profile.
    for (const auto& opening : openings) {
        for (const auto& closing : closings) {
            SCOPED_TRACE(std::string(opening.name) + ", then " + closing.name);
            // Each round stores one more profile, so the count gives every round an e-mail no
            // earlier round used.
            const QString email = QStringLiteral("%1@x").arg(profileCount());
            showCurrentUser({email, QStringLiteral("Bo"), true, 170.0f, 60.0f});
            page->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
            picker->setFocus();
            opening.open();
            ASSERT_TRUE(days->isVisible());
            // The calendar opens on the month of the test clock's today, not on a date derived
            // from the empty birthday.
            EXPECT_EQ(QDate(calendar->yearShown(), calendar->monthShown(), 1), QDate(2024, 5, 1))
                << "the month the calendar opens at";
            closing.close();
            // Posted events are delivered so that the popup's closing takes effect before the
            // checks.
            QCoreApplication::sendPostedEvents();
            EXPECT_FALSE(days->isVisible());
            // Closed whatever happened, so that the next case starts alike.
            calendar->window()->hide();
            QCoreApplication::sendPostedEvents();
            otherWindow.hide();
            // Only a chosen day fills the field; otherwise it keeps the no-birthday text and the
            // helper holds no date.
            EXPECT_EQ(picker->text(), closing.chosen ? closing.chosen->toString(QStringLiteral("yyyy/MM/dd"))
                                                     : text("ProfileController_NoBirthday"));
            EXPECT_EQ(birthDate->holdsDate(), closing.chosen.has_value());
            // Save clicked as a person clicks it, the focus leaving the field.
            page->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
            AlertScript script;
            script.answer(Alert::firstButton);
            // Clicked through the window, so the focus leaves the picker as it would when a person
            // clicks.
            click(button("SaveBtn"), button("SaveBtn")->rect().center());
            script.settle();
            // No answer left over means the ask-save sheet came and was answered.
            EXPECT_EQ(script.unusedAnswers(), 0) << "the save was asked and answered";
            // The store holds the start of the chosen day, or no birthday when no day was chosen.
            EXPECT_EQ(profileOnDisk(email)->birthday,
                      closing.chosen ? std::optional(Timestamp::fromDateTime(closing.chosen->startOfDay())) : std::nullopt);
        }
    }
}

// The current profile is kept by its row beside its e-mail, and the row decides. One without an
// e-mail could not stay current: the page showed the first stored profile when it next appeared,
// the Data page and the settings read another's data, and a save reached none. A row not stored
// leaves the e-mail to decide: the first stored profile was shown though the e-mail named another.
TEST_F(ProfilePage, TheCurrentProfileIsFoundByItsRowBeforeItsEmail)
{
    // Row ids of stored profiles; the profiles without an e-mail and the deleted one make row and
    // e-mail disagree below.
    const qint64 annRow = saveProfile({ann, QStringLiteral("Ann"), true})->objectID();
    const qint64 boRow = saveProfile({QStringLiteral("bo@x"), QStringLiteral("Bo"), false})->objectID();
    // The first stored profile without an e-mail; a missing e-mail must never select it, and no
    // save in this test touches it.
    saveProfile({QString(), QStringLiteral("Nia"), true});
    const ProfilePtr noa = saveProfile({QString(), QStringLiteral("Noa"), false});
    const ProfilePtr gone = saveProfile({QStringLiteral("gone@x"), QStringLiteral("Gone")});
    viewContext().deleteProfile(gone);
    ASSERT_TRUE(viewContext().save().ok());
    // Writes the state's row id and e-mail; the e-mail defaults to the second stored profile's.
    const auto state = [](std::optional<qint64> row, std::optional<QString> email = QStringLiteral("bo@x")) {
        UserDefaultHelper::setProfileId(row);
        UserDefaultHelper::setEmail(email);
    };
    // A row id well past the last one this test saved.
    const qint64 neverStored = gone->objectID() + 100;
    const struct {
        const char* name;
        std::function<void()> before;
        qint64 current;
        int unitRow; // the settings' units: 0 feet and pounds, 1 centimetres and kilograms
    } cases[] = {
        {"switched to one without an e-mail", [&] { page->userDidSelect(noa, true); }, noa->objectID(), 0},
        {"an earlier version's state: Bo's e-mail alone", [&] { state(std::nullopt); }, boRow, 0},
        {"Ann's row, Bo's e-mail: a store put in place, the e-mail decides", [&] { state(annRow); }, boRow, 0},
        {"Bo's row, Bo's e-mail", [&] { state(boRow); }, boRow, 0},
        {"a deleted row with its own e-mail: the first stored",
         [&] { state(gone->objectID(), QStringLiteral("gone@x")); }, annRow, 1},
        // A data folder put in place, its state written for another store: the row is not stored
        // here, and the e-mail decides.
        {"a row not stored, Bo's e-mail: Bo", [&] { state(neverStored); }, boRow, 0},
        {"a deleted row, Bo's e-mail: Bo", [&] { state(gone->objectID()); }, boRow, 0},
        {"a row not stored, no e-mail: the first stored, not the first without one",
         [&] { state(neverStored, std::nullopt); }, annRow, 1},
        {"a row not stored, an empty e-mail: the first stored", [&] { state(neverStored, QString("")); }, annRow, 1},
        {"a row not stored, an e-mail of nobody: the first stored",
         [&] { state(neverStored, QStringLiteral("nobody@x")); }, annRow, 1},
    };
    // A fixed window and time filter, set once before the cases.
    UserDefaultHelper::setFrom(now());
    UserDefaultHelper::setTo(now());
    UserDefaultHelper::setTime(QStringLiteral("All day"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // willAppear runs before and after the change, so the second load is the one that reads
        // the new state.
        page->willAppear();
        test.before();
        page->willAppear();
        const ProfilePtr current = viewContext().fetchProfile(test.current).value();
        EXPECT_EQ(field("NameField")->text(), current->name);
        EXPECT_EQ(UserDefaultHelper::profileId(), test.current);
        EXPECT_EQ(UserDefaultHelper::email(), current->email);
        EXPECT_FALSE(status.last()) << "the page can be left";
        // The readings query goes to the current profile.
        EXPECT_EQ(ConditionProcess::queryReadings()->profile, current);
        SettingsController settings;
        settings.willAppear();
        // The settings page follows the current profile's unit flag: a metric profile gives row 1.
        EXPECT_EQ(settings.UnitPopUp->currentIndex(), test.unitRow);
        // The current profile is renamed and saved; the store is then closed and read again, so
        // the name comes from disk.
        field("NameField")->setText(*current->name + QStringLiteral(" R"));
        saveAnswering(Alert::firstButton);
        closeViewContext();
        EXPECT_TRUE(viewContext().fetchProfile(test.current).value()->name->endsWith(QStringLiteral(" R")));
        EXPECT_EQ(viewContext().fetchProfile(std::nullopt).value()->name, "Nia") << "the other without an e-mail";
    }
}

// A stored profile without a name (the first version's third, kept through its backup) leaves New
// Profile, Switch Profile and the other pages in reach; the one New Profile has just made is named
// first. Such a profile, once current, left the others reachable only by its deletion or a name.
TEST_F(ProfilePage, AStoredProfileWithoutANameLeavesTheOthersInReach)
{
    // The same copied store, with its profile that has no name.
    StoreFiles::copyFixture();
    const struct {
        const char* name;
        std::function<void()> show;
        bool inReach;
    } cases[] = {
        {"the first version's", [&] { CurrentProfile::remember(*stored(bare)); }, true},
        {"one New Profile has just made", [&] { createProfile(QStringLiteral("new@x")); }, false},
        {"that one, Brisvale started again", [&] { page = std::make_unique<ProfileController>(); }, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.show();
        // Set again every round, because the third case replaces the page.
        page->setDelegate(&status);
        page->willAppear();
        const QStringList reach = test.inReach ? QStringList{"AddUserBtn", "UserListBtn"} : QStringList();
        EXPECT_EQ(shownParts(), (QStringList{"InfoBox"} + reach + QStringList{"DeleteBtn", "SaveBtn"}));
        // The page is blocked exactly when the add and switch buttons are hidden.
        EXPECT_EQ(status.last(), !test.inReach);
        AlertScript script;
        script.answer(Alert::firstButton);
        page->onPageSwitch();
        // Leaving presents nothing when the other pages are in reach, and a refusal otherwise.
        EXPECT_EQ(script.shown().isEmpty(), test.inReach) << "the other pages refused";
    }
}
