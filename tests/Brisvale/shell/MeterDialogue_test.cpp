/*
 * Drives the meter dialogue against a simulated meter and checks everything it does in response.
 * Each test sets up the meter's readings, clock offset, failing commands or reply edits, queues
 * alert answers with script.answer, then presses sync or selects a user and drains queued work.
 * Results are read from the meter's command log, the printed lines, the alerts shown, the stored
 * readings and the saved user defaults. A full download runs Time_Read, the clock check, the user
 * choice and Memory_Read. It may then write and read back a best value, stores the readings, and
 * sends Memory_Clear once the success alert is answered.
 */
#include "Brisvale/platform/NotificationCenter.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/shell/ConnectionPFM.h"
#include "Brisvale/shell/MeterDialogue.h"

#include "MeterTestSupport.h"

#include "Brisvale/records/StoreFiles.h"

#include "TavrendelPFMSDK/TavrendelPFMCommand.h"
#include "TavrendelPFMSDK/TavrendelPFMKey.h"

namespace {

// The address of most tests' profile. readingsOf, fetchProfile and UserDefaultHelper::email are
// all checked against it.
const QString email = QStringLiteral("anna@example.org");

// Looks up a localization key given as a Latin-1 C string, so that case tables can hold keys as
// const char*.
QString text(const char* key)
{
    return Localization::text(QLatin1String(key));
}

// Takes its arguments as PEF, FEV1, day, hour, minute, which is not the struct's order: the struct
// puts year and month before day. Year and month are fixed, and month defaults to 11, so most
// readings differ only in day and time.
TavrendelPFMReading reading(qint32 pef, float fev1, int day, int hour, int minute, int month = 11)
{
    // Seven fields in order: PEF, FEV1, year, month, day, hour, minute. Tests that need another
    // month or an impossible date build the struct directly.
    return TavrendelPFMReading{pef, fev1, 2026, month, day, hour, minute};
}

}

// A dialogue wired as the main window wires it, over the simulated meter.
class MeterDialogueTest : public MeterTest {
protected:
    void SetUp() override
    {
        MeterTest::SetUp();
        // The dialogue is built over the base fixture's host and meter manager; a null manager is
        // tested on its own.
        dialogue = std::make_unique<MeterDialogue>(host, manager);
        // The order matches the main window's: delegate, reply block, best-value notification.
        // Attaching the delegate reports a meter already connected.
        dialogue->attachDelegate();
        dialogue->registerReplyBlock();
        dialogue->observeBestValueNotification();
        // Lets the attach's connection report run before lines and the command log are cleared, so
        // each test sees only what it triggers. host.syncButtons is not cleared, and the
        // connection test relies on its first entry.
        drain();
        lines.clear();
        meter->clearCommandLog();
    }
    void TearDown() override
    {
        // The dialogue is destroyed before the base fixture runs its own teardown.
        dialogue.reset();
        MeterTest::TearDown();
    }

    // Sync, then the choose-user sheet's "Yes" for its preselected profile.
    void downloadInto(const ProfilePtr& profile)
    {
        // Remembering the profile makes it the choose-user sheet's preselected one, so the Yes
        // below picks it.
        CurrentProfile::remember(*profile);
        // The first drain runs Time_Read and the clock check, after which the user sheet should be
        // open.
        dialogue->syncButtonPressed();
        drain();
        // A failed ASSERT here returns only from this helper; the calling test goes on and fails
        // on its own checks.
        ConnectionPFM* sheet = dialogue->userSheet();
        ASSERT_NE(sheet, nullptr);
        // Yes starts the memory read; the second drain lets Memory_Read, any best-value steps and
        // the caller's queued answers play out.
        sheet->YesHandler();
        drain();
    }

    // A stored best value at least as high as the meter's (450, "Target" so no question could
    // come): written to the meter, and the readings stored at once.
    void expectStoredBestValueWins(qint32 best)
    {
        // The third argument marks the profile as "Target". With a stored best of 450 or more
        // against the meter maximum of 450, no question is asked and no value is adopted.
        const ProfilePtr profile = storeProfile(email, best, true);
        meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
        // Only one answer is queued: the success alert. A second alert would find no queued
        // answer.
        script.answer(Alert::firstButton);
        downloadInto(profile);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().alert.message,
                  Localization::text(QStringLiteral("ViewController_AlertMessage_PFMTransferSuccess")));
        // The stored best, 450 or 500, goes to the meter and the profile keeps it, because it is
        // not below the meter's maximum.
        EXPECT_EQ(meter->bestValue(), best);
        EXPECT_EQ(profile->best_Value, best);
        // Both readings are stored before the closing success alert is answered, so the count
        // holds at this point.
        EXPECT_EQ(readingsOf(profile).size(), 2);
        // The read-back that follows the write is not awaited: it shows nothing.
        EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read", QStringLiteral("Best_Value_Write %1").arg(best),
                                                    "Best_Value_Read", "Memory_Clear"}));
    }

    // The one alert shown is the store-failure alert, application-modal.
    void expectStoreFailureAlert() const
    {
        // Used by the save-failure tests, where nothing else may be shown before or after the
        // failure alert.
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
        EXPECT_EQ(script.last().alert.symbol, AlertSymbol::xmark);
        // The store's error detail follows the save-failed text after a newline, so only the
        // prefix is compared.
        EXPECT_TRUE(script.last().alert.message.startsWith(text("AppDelegate_AlertMessage_SaveFailed") + "\n"));
    }

    // Rebuilt in every SetUp, so state such as a sheet or an awaited read-back never carries over
    // between tests.
    std::unique_ptr<MeterDialogue> dialogue;
};

// The connection test checks that every connect and disconnect report reaches both the sync button
// and the data page.
TEST_F(MeterDialogueTest, ConnectionReportsSetTheSyncButtonAndTellTheDataPage)
{
    // Attaching the delegate reported the meter already there.
    ASSERT_EQ(host.syncButtons.size(), 1);
    // Each entry pairs the button's enabled state with the name given for that state.
    EXPECT_EQ(host.syncButtons[0], std::make_pair(true, QStringLiteral("button_Sync_yes")));
    // Each report is drained on its own, so the printed lines come out in the order of the
    // reports.
    meter->disconnectMeter();
    drain();
    meter->connectMeter();
    drain();
    // Each state line is followed by the data page's notice line; the strings are compared
    // verbatim.
    EXPECT_EQ(lines, (QStringList{"斷開", "更新Data畫面元件 發送通知值", "連接", "更新Data畫面元件 發送通知值"}));
    // Three entries: the attach's, the disconnect's and the reconnect's.
    ASSERT_EQ(host.syncButtons.size(), 3);
    EXPECT_EQ(host.syncButtons[1], std::make_pair(false, QStringLiteral("button_Sync_no")));
    EXPECT_EQ(host.syncButtons[2], std::make_pair(true, QStringLiteral("button_Sync_yes")));
    // The data page saw the same three changes: connected, then disconnected, then connected
    // again.
    EXPECT_EQ(host.dataPage.changes, (QList<bool>{true, false, true}));
}

TEST_F(MeterDialogueTest, SyncDoesNothingWhileNoMeterIsAttached)
{
    meter->disconnectMeter();
    drain();
    // Drops the disconnect's own report lines, so that any line left afterwards came from the sync
    // press.
    lines.clear();
    // With no meter attached the press neither prints nor sends a command.
    dialogue->syncButtonPressed();
    drain();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(meter->commandLog().isEmpty());
}

TEST_F(MeterDialogueTest, WithoutAMeterLibrarySyncOnlyPrints)
{
    // With a null manager the dialogue still takes the same wiring calls as the fixture's. It
    // shares the fixture's host and printed lines.
    MeterDialogue alone(host, nullptr);
    alone.attachDelegate();
    alone.registerReplyBlock();
    alone.syncButtonPressed();
    drain();
    // Only the first step's header is printed, and no reply follows because nothing was sent.
    EXPECT_EQ(lines, QStringList{"時間校準"});
}

TEST_F(MeterDialogueTest, AFailedReplyIsPrintedAndEndsTheStep)
{
    // Time_Read replies with failure, so the download ends before the clock check and before any
    // user choice.
    meter->setFailing(TavrendelPFMCommand::TimeRead, true);
    dialogue->syncButtonPressed();
    drain();
    // Three lines in order: the step header, the API call, then the error print with the command
    // name and the device error info.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("時間校準"));
    EXPECT_EQ(lines[1], QStringLiteral("API呼叫Time_Read"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ErrorAction:Time_Read\nSystem connect PFM Device Error Info:\n")));
    // No user sheet was opened, because the download never reached the user choice.
    EXPECT_EQ(dialogue->userSheet(), nullptr);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMClockReadFailed"));
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::xmark);
}

// Every failed reply of a download or of the clock alert's choice ends its step with an alert of
// what failed and what was kept: the readings stored and those left in the meter.
TEST_F(MeterDialogueTest, MeterFailuresEndTheStepWithAnAlertOfWhatWasKept)
{
    // A failing command, plus the path that leads to it: a download, or the clock alert's first
    // button.
    struct Case {
        const char* failing;
        bool clockAlert; // the clock alert's "set the clock and erase" instead of a download
        qint32 best;     // 400: a higher meter value is adopted; 500: the stored value is written
        // Every alert expected after the press, in order. One first-button answer is queued for
        // each.
        QStringList messages;
        // stored counts the readings kept in the profile; leftInMeter counts those still in the
        // meter after the step.
        int stored;
        int leftInMeter;
    };
    const QString done = text("ViewController_AlertMessage_PFMTransferSuccess");
    const QString clockAlert = text("ViewController_AlertMessage_PFMDifferentTime");
    // Worked cases. With best 400, the meter's 450 is adopted and must be written and read back
    // before anything is stored, so a failed write or read stores nothing. With best 500, the
    // readings are stored and the success alert shown first; a failed write of 500 is then
    // reported with the value, and the clear still empties the meter.
    const std::vector<Case> cases = {
        {"Memory_Read", false, 500, {text("ViewController_AlertMessage_PFMMemoryReadFailed")}, 0, 2},
        {"Best_Value_Write", false, 400, {text("ViewController_AlertMessage_PFMBestValueWriteFailed")}, 0, 2},
        {"Best_Value_Read", false, 400, {text("ViewController_AlertMessage_PFMBestValueReadFailed")}, 0, 2},
        {"Best_Value_Write", false, 500,
         {done, Localization::text(QStringLiteral("ViewController_AlertMessage_PFMBestValueWriteFailed_Stored"),
                                   Localization::Placeholder::bestValue, QStringLiteral("500"))},
         2, 0},
        {"Memory_Clear", false, 500, {done, text("ViewController_AlertMessage_PFMClearFailed")}, 2, 2},
        {"Time_Write", true, 500, {clockAlert, text("ViewController_AlertMessage_PFMClockWriteFailed")}, 0, 2},
        {"Memory_Clear", true, 500, {clockAlert, text("ViewController_AlertMessage_PFMEraseFailed")}, 0, 2},
    };
    // Each round gets a fresh profile address, so readings stored in earlier rounds cannot count
    // toward this one.
    int round = 0;
    for (const Case& wanted : cases) {
        const QString name = QString::fromLatin1(wanted.failing) + (wanted.clockAlert ? " after the clock alert" : "");
        SCOPED_TRACE(name.toStdString());
        // storeProfile is called without the Target flag, so every case uses a measure profile.
        const ProfilePtr profile = storeProfile(QStringLiteral("user%1@example.org").arg(++round), wanted.best);
        meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
        // 600 seconds is beyond the 120-second tolerance shown by the clock tests, so the clock
        // alert appears; 0 leads on to the user choice.
        meter->setClockOffset(wanted.clockAlert ? 600 : 0);
        meter->setFailing(TavrendelPFMCommand::fromName(QLatin1String(wanted.failing)), true);
        // Alerts from earlier rounds stay in script.shown(), so only those from index before
        // onward are compared.
        const qsizetype before = script.shown().size();
        for (int answer = 0; answer < wanted.messages.size(); ++answer) {
            script.answer(Alert::firstButton);
        }
        // The clock-alert path never reaches the user sheet, so a plain sync press is enough to
        // drive it.
        if (wanted.clockAlert) {
            dialogue->syncButtonPressed();
            drain();
        } else {
            downloadInto(profile);
        }
        // Runs follow-ups scheduled after the delay, such as the clock alert's delayed
        // Memory_Clear, before anything is checked.
        waitPastDelay();
        QStringList shown;
        // Collects only the messages, in order, so the failure alert can be compared with the
        // alerts that came before it.
        for (qsizetype i = before; i < script.shown().size(); ++i) {
            shown << script.shown()[i].alert.message;
        }
        EXPECT_EQ(shown, wanted.messages);
        EXPECT_EQ(readingsOf(profile).size(), wanted.stored);
        EXPECT_EQ(meter->readings().size(), wanted.leftInMeter);
        // After any failure no read-back is left awaited, so a later best-value notification
        // cannot store this round's download.
        EXPECT_FALSE(dialogue->isAwaitingReadBack());
        // Clears the failure so that the next case's commands succeed.
        meter->setFailing(TavrendelPFMCommand::fromName(QLatin1String(wanted.failing)), false);
    }
}

// The clock check.

TEST_F(MeterDialogueTest, AMeterClock120SecondsApartGoesOnToTheUserChoice)
{
    // A clock 120 seconds off, ahead or behind, is within tolerance: the difference prints as 120
    // in both rounds, and the user sheet opens with no alert.
    for (const qint64 offset : {-120, 120}) {
        meter->setClockOffset(offset);
        dialogue->syncButtonPressed();
        drain();
        EXPECT_TRUE(printed(QStringLiteral("時間差 : 120"))) << offset;
        ASSERT_NE(dialogue->userSheet(), nullptr) << offset;
        EXPECT_TRUE(script.shown().isEmpty());
        // Declining the sheet ends the download with only Time_Read sent, as the command log at
        // the end shows.
        dialogue->userSheet()->NoHandler();
        drain();
        // Flushes objects queued for deferred deletion during the round before the next sync press
        // opens a new sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lines.clear();
    }
    // The page was asked once per round, before the user choice.
    EXPECT_EQ(host.page.pageSwitches, 2);
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Time_Read"}));
}

TEST_F(MeterDialogueTest, AMeterClock121SecondsApartShowsTheClockAlert)
{
    // 121 seconds is one past the tolerance, so the clock alert replaces the user choice.
    meter->setClockOffset(-121);
    dialogue->syncButtonPressed();
    drain();
    EXPECT_TRUE(printed(QStringLiteral("時間差 : 121")));
    // This extra printed line appears only when the difference is over the tolerance.
    EXPECT_TRUE(printed(QStringLiteral("超過合理值,需校正儀器時間")));
    ASSERT_EQ(script.shown().size(), 1);
    const Presentation& alert = script.last();
    // The clock alert is a sheet on the host's window, not an application-modal alert.
    EXPECT_EQ(alert.kind, Presentation::Kind::sheet);
    EXPECT_EQ(alert.window, &host.window);
    EXPECT_EQ(alert.alert.symbol, AlertSymbol::questionmark);
    EXPECT_EQ(alert.alert.message, Localization::text(QStringLiteral("ViewController_AlertMessage_PFMDifferentTime")));
    EXPECT_EQ(alert.alert.buttons,
              (QStringList{Localization::text(QStringLiteral("ViewController_AlertMessage_PFMDifferentTime_SyncTimeClear")),
                           Localization::text(QStringLiteral("ViewController_AlertMessage_PFMDifferentTime_SyncTimeOnly")),
                           Localization::text(QStringLiteral("ViewController_AlertMessage_PFMDifferentTime_No"))}));
    // The third button, which leaves the clock unchanged, is the safe choice.
    EXPECT_EQ(alert.alert.safeButton, Alert::thirdButton);
    // The page is not asked and no user is chosen.
    EXPECT_EQ(host.page.pageSwitches, 0);
    // Answering the open sheet with its third button prints "No" and sends nothing more.
    EXPECT_EQ(dialogue->userSheet(), nullptr);
    script.answerSheet(Alert::thirdButton);
    EXPECT_TRUE(printed(QStringLiteral("No")));
}

TEST_F(MeterDialogueTest, ClockAlertFirstButtonSetsTheClockThenClearsTheMeterASecondLater)
{
    // The meter's clock is 600 seconds behind, and it holds one reading so the delayed clear can
    // be seen.
    meter->setClockOffset(-600);
    meter->setReadings({reading(300, 2.5f, 30, 7, 0)});
    // The queued first button answers the clock alert: set the clock and erase.
    script.answer(Alert::firstButton);
    dialogue->syncButtonPressed();
    drain();
    EXPECT_TRUE(printed(QStringLiteral("Sync. date&time&data")));
    // The write carries the time the meter is set to. The offset then reads 0, so the meter's
    // clock matches the app clock.
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Time_Write 2026-12-01T08:00:00"}));
    // At this point only the clock has been written; the reading is still in the meter.
    EXPECT_EQ(meter->clockOffset(), 0);
    EXPECT_EQ(meter->readings().size(), 1);
    // One tick before followUpDelay, the clear has not been sent.
    AppClock::advance(MeterDialogue::followUpDelay - 1);
    drain();
    EXPECT_EQ(meter->readings().size(), 1);
    // Exactly at followUpDelay the clear is sent and the meter's memory empties.
    AppClock::advance(1);
    drain();
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Time_Write 2026-12-01T08:00:00", "Memory_Clear"}));
    EXPECT_TRUE(meter->readings().isEmpty());
    // The user is told what became of the readings.
    ASSERT_EQ(script.shown().size(), 2);
    // The second alert reports that the clock was set and the readings erased, with a checkmark.
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMClockSetErased"));
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::checkmark);
}

// "Set clock only" and "Not now" keep the readings in the meter, and the user hears what happened
// and what comes next (a clock the meter could not set is told as a failure, in the failed
// replies' table).
TEST_F(MeterDialogueTest, ClockAlertSecondAndThirdButtonsKeepTheReadingsAndSaySo)
{
    // The second button writes the clock and sends no clear; the third sends nothing past
    // Time_Read. Both keep the reading and close with an OK-only alert.
    const struct {
        const char* name;
        int answer;
        QStringList commands;
        const char* told;
    } cases[] = {
        {"set clock only", Alert::secondButton, {"Time_Read", "Time_Write 2026-12-01T08:00:00"},
         "ViewController_AlertMessage_PFMClockSetOnly"},
        {"not now", Alert::thirdButton, {"Time_Read"}, "ViewController_AlertMessage_PFMClockNotChanged"},
    };
    // The cases share the fixture's dialogue; each starts from a cleared command log and a freshly
    // offset clock.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        meter->clearCommandLog();
        meter->setClockOffset(-600);
        meter->setReadings({reading(300, 2.5f, 30, 7, 0)});
        // Two alerts per case after this index: the clock alert, then the alert that tells what
        // happened.
        const qsizetype before = script.shown().size();
        script.answer(test.answer);
        dialogue->syncButtonPressed();
        drain();
        EXPECT_EQ(meter->commandLog(), test.commands);
        EXPECT_EQ(meter->readings().size(), 1);
        ASSERT_EQ(script.shown().size(), before + 2);
        EXPECT_EQ(script.last().alert.message, text(test.told));
        // The closing alert has a single OK button, whichever choice was made.
        EXPECT_EQ(script.last().alert.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(dialogue->userSheet(), nullptr);
        // Answers the sheet left open, so that the next case does not start with a sheet still
        // showing.
        script.answerSheet(Alert::firstButton);
    }
}

TEST_F(MeterDialogueTest, UnsavedPageChangesStopTheDownloadSilentlyAfterThePageIsAsked)
{
    // With unsaved changes on the host page, the page is asked and the download then stops.
    host.unsaved = true;
    dialogue->syncButtonPressed();
    drain();
    // The page was asked exactly once; the sheet check and the empty alert list show that the stop
    // is silent.
    EXPECT_EQ(host.page.pageSwitches, 1);
    EXPECT_EQ(dialogue->userSheet(), nullptr);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(MeterDialogueTest, MalformedTimeReadsChangeNothing)
{
    // Each edit spoils one part of the Time_Read reply: a missing key, a wrong type, a fraction,
    // or a value out of range.
    const std::vector<std::pair<const char*, TavrendelPFMSimulator::ReplyEdit>> faults = {
        {"lacks a key", [](QVariantMap& reply) { reply.remove(TavrendelPFMKey::Second); }},
        {"holds text", [](QVariantMap& reply) { reply[TavrendelPFMKey::Hour] = QStringLiteral("7"); }},
        {"holds a fraction", [](QVariantMap& reply) { reply[TavrendelPFMKey::Minute] = 4.5; }},
        {"month 13", [](QVariantMap& reply) { reply[TavrendelPFMKey::Month] = 13; }},
        {"30 February", [](QVariantMap& reply) {
             // February 30 needs month and day changed together, because each value alone is
             // valid.
             reply[TavrendelPFMKey::Month] = 2;
             reply[TavrendelPFMKey::Day] = 30;
         }},
        {"hour 24", [](QVariantMap& reply) { reply[TavrendelPFMKey::Hour] = 24; }},
    };
    // Every fault goes through the same fixture dialogue, one after another, with one answer
    // queued for its alert.
    for (const auto& [name, edit] : faults) {
        meter->setReplyEdit(TavrendelPFMCommand::TimeRead, edit);
        script.answer(Alert::firstButton);
        dialogue->syncButtonPressed();
        drain();
        // Each round ends with the unreadable-reply line, which names the command and is followed
        // by the reason.
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Unreadable reply of Time_Read, the download ends: "))) << name;
        lines.clear();
    }
    // QStringList(n, value) holds n copies, so this asserts exactly one Time_Read per fault and
    // nothing else.
    EXPECT_EQ(meter->commandLog(), QStringList(faults.size(), QStringLiteral("Time_Read")));
    // One clock-read-failed alert per fault.
    ASSERT_EQ(script.shown().size(), qsizetype(faults.size()));
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMClockReadFailed"));
    // No round reached the page or the user sheet.
    EXPECT_EQ(host.page.pageSwitches, 0);
    EXPECT_EQ(dialogue->userSheet(), nullptr);
}

// The download.

TEST_F(MeterDialogueTest, AMeasureProfileAdoptsAHigherMeterValueWritesAndReadsItBackThenStores)
{
    // A measure profile (no Target flag) with a stored best of 400, against readings whose maximum
    // is 450.
    const ProfilePtr profile = storeProfile(email, 400);
    // The maximum is the second reading. The third is later in meter order but earlier in the day,
    // which matters for the saved range below.
    meter->setReadings({reading(300, 2.51f, 29, 7, 5), reading(450, 3.02f, 30, 20, 45), reading(420, 2.88f, 30, 8, 0)});
    // The read-back alert comes first, then the success alert; each takes one queued answer.
    script.answer(Alert::firstButton); // the read-back alert
    script.answer(Alert::firstButton); // the transfer-success alert
    downloadInto(profile);

    // 450 is above 400, so the meter's value is adopted and written without a question.
    EXPECT_EQ(meter->bestValue(), 450);
    EXPECT_EQ(profile->best_Value, 450);
    // Adopting from the meter leaves best_Value_Type false, as it was.
    EXPECT_EQ(profile->best_Value_Type, false);
    // Only two alerts: the read-back confirmation and the transfer success.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].alert.message,
              Localization::text(QStringLiteral("TrafficLightsController_AlertMessage_AskBestValueDone"),
                                 Localization::Placeholder::bestValue, QStringLiteral("450")));
    EXPECT_EQ(script.shown()[0].alert.buttons, QStringList{"OK"});
    EXPECT_EQ(script.shown()[0].alert.symbol, AlertSymbol::checkmark);
    EXPECT_EQ(script.shown()[1].alert.message, Localization::text(QStringLiteral("ViewController_AlertMessage_PFMTransferSuccess")));
    EXPECT_EQ(script.shown()[1].alert.symbol, AlertSymbol::checkmark);

    // Readings are stored in the meter's order, with their date fields kept as given.
    const QList<PFMPtr> stored = readingsOf(profile);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0]->pefValue, 300);
    EXPECT_EQ(stored[0]->fev1Value, 2.51f);
    // The FEV1 equality above is exact: the stored float is the one the meter sent.
    EXPECT_EQ(stored[0]->measureDate, at(2026, 11, 29, 7, 5));
    EXPECT_EQ(stored[1]->measureDate, at(2026, 11, 30, 20, 45));
    EXPECT_EQ(stored[2]->measureDate, at(2026, 11, 30, 8, 0));
    // The stored date reads back as the same local time, with no zone shift.
    EXPECT_EQ(stored[2]->measureDate->toDateTime().toString(Qt::ISODate), QStringLiteral("2026-11-30T08:00:00"));

    // After OK: the meter is cleared and the profile is the current user with a fresh window.
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read", "Best_Value_Write 450", "Best_Value_Read",
                                                "Memory_Clear"}));
    // The meter is empty after the success alert's OK.
    EXPECT_TRUE(meter->readings().isEmpty());
    // The saved user defaults make the profile the current user, with date "ALL" and time "All
    // day".
    EXPECT_EQ(UserDefaultHelper::email(), email);
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("ALL"));
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("All day"));
    // The range runs from the earliest reading to the latest, not from the first to the last in
    // meter order: "to" is the second reading's time, not the third's.
    EXPECT_EQ(UserDefaultHelper::limitFrom(), QDateTime(QDate(2026, 11, 29), QTime(7, 5)));
    // The third reading is earlier in the day than the second, so it does not become the end of
    // the range.
    EXPECT_EQ(UserDefaultHelper::to(), QDateTime(QDate(2026, 11, 30), QTime(20, 45)));
    // The page refresh is deferred, so none has happened yet.
    EXPECT_TRUE(host.page.refreshes.isEmpty());
    // After the delay there is exactly one refresh, carrying false and the profile's address.
    waitPastDelay();
    EXPECT_EQ(host.page.refreshes, (QList<std::pair<bool, QString>>{{false, email}}));

    // Saved for good: a fresh context finds the readings and the best value.
    closeViewContext();
    // After closeViewContext, the new context reads what was saved rather than objects in memory.
    const ProfilePtr onDisk = viewContext().fetchProfile(email).value();
    EXPECT_EQ(onDisk->best_Value, 450);
    EXPECT_EQ(readingsOf(onDisk).size(), 3);
}

// The printed trace names each step. The comparison line shows the meter's 450 against the stored
// 400.
TEST_F(MeterDialogueTest, TheDownloadPrintsItsSteps)
{
    // Same setup as the adoption test: best 400, maximum 450, so the write and read-back steps are
    // printed too.
    const ProfilePtr profile = storeProfile(email, 400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    script.answer(Alert::firstButton);
    script.answer(Alert::firstButton);
    downloadInto(profile);
    // Each line need only appear somewhere in the printed output; their order is not checked.
    for (const char* line : {"時間校準", "API呼叫Time_Read", "時間差 : 0", "API呼叫Memory_Read", "PFMData TotalNumber:2",
                             "PFM中Max PEF 最高值->450", "儀器中 PFM value:450 > ZA+ Best Value:400",
                             "API呼叫Best_Value_Write", "寫入儀器BestValue", "API呼叫Best_Value_Read", "讀取儀器BestValue",
                             "更新使用者資料"}) {
        // The literals are UTF-8 source text, decoded the same way the printed lines are.
        EXPECT_TRUE(printed(QString::fromUtf8(line))) << line;
    }
}

TEST_F(MeterDialogueTest, ATargetProfileIsAskedFirstAndNoKeepsItsBestValue)
{
    // A Target profile with 400 and a meter maximum of 450: the dialogue asks before adopting.
    const ProfilePtr profile = storeProfile(email, 400, true);
    // The meter already holds 400, so a No leaves both sides equal.
    meter->setBestValue(400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // The queued No answers the question; the first button then answers the transfer success.
    script.answer(Alert::secondButton); // No
    script.answer(Alert::firstButton);  // transfer OK
    downloadInto(profile);
    ASSERT_EQ(script.shown().size(), 2);
    // The question names the meter's 450 and offers Yes and No.
    EXPECT_EQ(script.shown()[0].alert.message,
              Localization::text(QStringLiteral("ViewController_AlertMessage_PFMAsk"), Localization::Placeholder::bestValue,
                                 QStringLiteral("450")));
    EXPECT_EQ(script.shown()[0].alert.buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(script.shown()[0].alert.symbol, AlertSymbol::questionmark);
    // The Target branch prints "Target".
    EXPECT_TRUE(printed(QStringLiteral("Target")));
    EXPECT_EQ(profile->best_Value, 400);
    EXPECT_EQ(meter->bestValue(), 400);
    EXPECT_EQ(readingsOf(profile).size(), 2);
    // No best value is written or read back, yet the readings are stored and the meter is cleared.
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read", "Memory_Clear"}));
}

TEST_F(MeterDialogueTest, ATargetProfileAnsweringYesWritesReadsBackAndSavesTheValueWithTheReadings)
{
    // Three alerts follow, each taking one queued answer: the question (Yes), the read-back
    // confirmation, the transfer success.
    const ProfilePtr profile = storeProfile(email, 400, true);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    script.answer(Alert::firstButton); // Yes
    script.answer(Alert::firstButton); // read-back Done
    script.answer(Alert::firstButton); // transfer OK
    downloadInto(profile);
    // The second alert is the read-back confirmation, carrying 450.
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[1].alert.message,
              Localization::text(QStringLiteral("TrafficLightsController_AlertMessage_AskBestValueDone"),
                                 Localization::Placeholder::bestValue, QStringLiteral("450")));
    // Yes leads to the same write and read-back as adoption from the meter.
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read", "Best_Value_Write 450", "Best_Value_Read",
                                                "Memory_Clear"}));
    closeViewContext();
    const ProfilePtr onDisk = viewContext().fetchProfile(email).value();
    EXPECT_EQ(onDisk->best_Value, 450);
    // The saved profile keeps its Target type with the new value.
    EXPECT_EQ(onDisk->best_Value_Type, true);
    EXPECT_EQ(readingsOf(onDisk).size(), 2);
}

// Equal to the meter maximum: the stored value still wins.
TEST_F(MeterDialogueTest, AStoredBestValueEqualToTheMeterMaximumIsWrittenAndTheReadingsStoredAtOnce)
{
    expectStoredBestValueWins(450);
}

// Above the meter maximum: the stored value wins.
TEST_F(MeterDialogueTest, AStoredBestValueAboveTheMeterMaximumIsWrittenAndTheReadingsStoredAtOnce)
{
    expectStoredBestValueWins(500);
}

// A meter reading counts as already known only when PEF, FEV1 and time all match a stored reading.
TEST_F(MeterDialogueTest, DuplicatesAreStoredOnce)
{
    // 500 is above every PEF here, so no best-value write happens and only the success alert is
    // shown.
    const ProfilePtr profile = storeProfile(email, 500);
    // Inserted and saved before the download, with a note that a stored row replaced by the
    // download would lose.
    PFMPtr known = viewContext().insertReading(profile);
    known->pefValue = 300;
    known->fev1Value = 2.5f;
    known->measureDate = at(2026, 11, 29, 7, 5);
    known->note = QStringLiteral("kept");
    ASSERT_TRUE(viewContext().save().ok());

    // Five meter readings give four stored: the known one stays as it was, the repeat in this
    // download is dropped, and a different FEV1 or day makes a new reading.
    meter->setReadings({reading(300, 2.5f, 29, 7, 5),   // stored already
                        reading(310, 2.6f, 29, 20, 0),  // new
                        reading(310, 2.6f, 29, 20, 0),  // the same again in this download
                        reading(310, 2.7f, 29, 20, 0),  // another FEV1: a new reading
                        reading(300, 2.5f, 30, 7, 5)}); // another day: a new reading
    // A single answer, for the success alert.
    script.answer(Alert::firstButton);
    downloadInto(profile);
    const QList<PFMPtr> stored = readingsOf(profile);
    // The order is the known reading, then the new ones in meter order.
    ASSERT_EQ(stored.size(), 4);
    // The note shows the existing row was kept, not replaced.
    EXPECT_EQ(stored[0]->note, QStringLiteral("kept"));
    EXPECT_EQ(stored[1]->fev1Value, 2.6f);
    EXPECT_EQ(stored[2]->fev1Value, 2.7f);
    EXPECT_EQ(stored[3]->measureDate, at(2026, 11, 30, 7, 5));
}

// The second download holds only a reading already stored.
TEST_F(MeterDialogueTest, ADownloadOfOnlyKnownReadingsStillSavesConfirmsAndClears)
{
    const ProfilePtr profile = storeProfile(email, 500);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5)});
    script.answer(Alert::firstButton);
    downloadInto(profile);
    // The meter is refilled with the same reading and the log reset, so only the second download's
    // commands are checked.
    meter->setReadings({reading(300, 2.5f, 29, 7, 5)});
    meter->clearCommandLog();
    script.answer(Alert::firstButton);
    downloadInto(profile);
    // Nothing new is stored, yet the success alert and the clear still come.
    EXPECT_EQ(readingsOf(profile).size(), 1);
    EXPECT_EQ(script.last().alert.message, Localization::text(QStringLiteral("ViewController_AlertMessage_PFMTransferSuccess")));
    EXPECT_TRUE(meter->commandLog().contains(QStringLiteral("Memory_Clear")));
}

// An empty meter memory.
TEST_F(MeterDialogueTest, AnEmptyMemoryShowsNoDataAndClearsNothing)
{
    const ProfilePtr profile = storeProfile(email, 400);
    // The only alert is NoData; its answer is queued before the download.
    script.answer(Alert::firstButton);
    downloadInto(profile);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().kind, Presentation::Kind::alert);
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::exclamationmark);
    // NoData is an application-modal alert with an exclamation mark, not a sheet.
    EXPECT_EQ(script.last().alert.message, Localization::text(QStringLiteral("ViewController_AlertMessage_NoData")));
    EXPECT_TRUE(printed(QStringLiteral("尚無資料可讀取")));
    // No clear is sent when there was nothing to read.
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read"}));
    EXPECT_TRUE(readingsOf(profile).isEmpty());
}

// The user sheet's No ends the download before Memory_Read.
TEST_F(MeterDialogueTest, NoInTheUserChoiceEndsTheDownload)
{
    const ProfilePtr profile = storeProfile(email, 400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5)});
    // A sync press opens the user sheet without remembering a profile first.
    dialogue->syncButtonPressed();
    drain();
    ASSERT_NE(dialogue->userSheet(), nullptr);
    // The sheet is declined directly instead of through downloadInto.
    dialogue->userSheet()->NoHandler();
    drain();
    // Only the clock read was sent; the meter's reading stays and nothing is stored.
    EXPECT_EQ(meter->commandLog(), QStringList{"Time_Read"});
    EXPECT_TRUE(readingsOf(profile).isEmpty());
}

// userDidSelect compares the chosen profile with the current user kept in the user defaults.
TEST_F(MeterDialogueTest, TheReceivingProfileIsCompared)
{
    const ProfilePtr current = storeProfile(email, 400);
    const ProfilePtr other = storeProfile(QStringLiteral("ben@example.org"), 400);
    UserDefaultHelper::setEmail(email);
    // Each userDidSelect starts a memory read of the empty meter, so one NoData answer is queued
    // per call.
    script.answer(Alert::firstButton); // the empty meter's NoData, twice
    script.answer(Alert::firstButton);
    // Selecting the current user's profile makes receivingCurrentUser true.
    dialogue->userDidSelect(current, true);
    EXPECT_TRUE(dialogue->receivingCurrentUser());
    // Another profile makes it false, and receivingProfile follows the latest selection.
    dialogue->userDidSelect(other, true);
    EXPECT_FALSE(dialogue->receivingCurrentUser());
    EXPECT_EQ(dialogue->receivingProfile(), other);
    drain();
}

// Each edit spoils one part of the Memory_Read reply; every one must end the download with nothing
// stored.
TEST_F(MeterDialogueTest, MalformedMemoryReadsChangeNothing)
{
    const ProfilePtr profile = storeProfile(email, 400);
    // The count checks compare the count field with the two entries actually sent: 3 and 1 are
    // both refused.
    const std::vector<std::pair<const char*, TavrendelPFMSimulator::ReplyEdit>> faults = {
        {"no count", [](QVariantMap& reply) { reply.remove(TavrendelPFMKey::HistoryMeasuremeNumber); }},
        {"count as text", [](QVariantMap& reply) { reply[TavrendelPFMKey::HistoryMeasuremeNumber] = QStringLiteral("2"); }},
        {"count too high", [](QVariantMap& reply) { reply[TavrendelPFMKey::HistoryMeasuremeNumber] = 3; }},
        {"count too low", [](QVariantMap& reply) { reply[TavrendelPFMKey::HistoryMeasuremeNumber] = 1; }},
        {"no readings", [](QVariantMap& reply) { reply.remove(TavrendelPFMKey::MData); }},
        {"readings not a list", [](QVariantMap& reply) { reply[TavrendelPFMKey::MData] = 2; }},
        {"an entry without FEV1", [](QVariantMap& reply) {
             // toList and toMap return copies, so each edited entry and list is written back into
             // the reply.
             QVariantList entries = reply[TavrendelPFMKey::MData].toList();
             QVariantMap entry = entries[1].toMap();
             entry.remove(TavrendelPFMKey::Fev1);
             entries[1] = entry;
             reply[TavrendelPFMKey::MData] = entries;
         }},
        {"a PEF as text", [](QVariantMap& reply) {
             QVariantList entries = reply[TavrendelPFMKey::MData].toList();
             QVariantMap entry = entries[0].toMap();
             entry[TavrendelPFMKey::Pef] = QStringLiteral("300");
             entries[0] = entry;
             reply[TavrendelPFMKey::MData] = entries;
         }},
        {"a day as a fraction", [](QVariantMap& reply) {
             QVariantList entries = reply[TavrendelPFMKey::MData].toList();
             QVariantMap entry = entries[0].toMap();
             entry[TavrendelPFMKey::Day] = 29.5;
             entries[0] = entry;
             reply[TavrendelPFMKey::MData] = entries;
         }},
        {"an entry not a dictionary", [](QVariantMap& reply) {
             QVariantList entries = reply[TavrendelPFMKey::MData].toList();
             entries[0] = 300;
             reply[TavrendelPFMKey::MData] = entries;
         }},
    };
    UserDefaultHelper::setEmail(email);
    // Each round refills the meter and resets the log, so every fault starts from the same two
    // readings.
    for (const auto& [name, edit] : faults) {
        meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
        meter->setReplyEdit(TavrendelPFMCommand::MemoryRead, edit);
        meter->clearCommandLog();
        // One answer per round, for the memory-read-failed alert.
        script.answer(Alert::firstButton);
        // Selecting directly skips the clock check, so Memory_Read is the only command sent.
        dialogue->userDidSelect(profile, true);
        drain();
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Unreadable reply of Memory_Read, the download ends: "))) << name;
        // No best-value command and no clear follow an unreadable reply.
        EXPECT_EQ(meter->commandLog(), QStringList{"Memory_Read"}) << name;
        lines.clear();
    }
    // One failure alert per fault; the last one is checked below.
    ASSERT_EQ(script.shown().size(), qsizetype(faults.size()));
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMMemoryReadFailed"));
    EXPECT_TRUE(readingsOf(profile).isEmpty());
    EXPECT_EQ(profile->best_Value, 400);
    EXPECT_EQ(meter->readings().size(), 2);
    // No unsaved changes are left pending in the context after any of the rounds.
    EXPECT_FALSE(viewContext().hasChanges());
}

TEST_F(MeterDialogueTest, ReadingsWithImpossibleDatesStayInTheMeterAndTheUserIsTold)
{
    const ProfilePtr profile = storeProfile(email, 500);
    // Three impossible dates (month 13, February 30, hour 24) sit between two valid readings.
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), TavrendelPFMReading{320, 2.6f, 2026, 13, 1, 7, 0},
                        TavrendelPFMReading{330, 2.7f, 2026, 2, 30, 7, 0}, TavrendelPFMReading{340, 2.8f, 2026, 11, 30, 24, 0},
                        reading(310, 2.6f, 30, 20, 0)});
    // One answer, for the unreadable-readings alert that closes the download.
    script.answer(Alert::firstButton);
    downloadInto(profile);
    const QList<PFMPtr> stored = readingsOf(profile);
    // Only the two valid readings are stored, in meter order.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0]->pefValue, 300);
    EXPECT_EQ(stored[1]->pefValue, 310);
    ASSERT_EQ(script.shown().size(), 1);
    // The alert carries the count of readings that could not be read, here 3.
    EXPECT_EQ(script.last().alert.message,
              Localization::text(QStringLiteral("ViewController_AlertMessage_PFMUnreadableReadings"),
                                 Localization::Placeholder::count, QStringLiteral("3")));
    // The localized text really shows the count, not just a placeholder.
    EXPECT_TRUE(script.last().alert.message.contains(QStringLiteral("3")));
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::exclamationmarkTriangle);
    // The profile becomes the current user, but the meter keeps every reading.
    EXPECT_EQ(UserDefaultHelper::email(), email);
    // With readings left unreadable, the meter is not cleared, though the profile still becomes
    // the current user.
    EXPECT_FALSE(meter->commandLog().contains(QStringLiteral("Memory_Clear")));
    EXPECT_EQ(meter->readings().size(), 5);

    // The next download skips what was stored and still leaves the meter alone.
    script.answer(Alert::firstButton);
    // The second download finds the two valid readings already stored and adds nothing.
    downloadInto(profile);
    // The meter is left alone again, so all five readings stay.
    EXPECT_EQ(readingsOf(profile).size(), 2);
    EXPECT_EQ(meter->readings().size(), 5);
}

// The alert of readings left in the meter offers to clear it all the same; that clear is reported
// like any other meter command.
TEST_F(MeterDialogueTest, TheUnreadableReadingsAlertCanClearTheMeter)
{
    // The offer's second button sends the clear; whether it succeeds decides the report and what
    // stays in the meter.
    const struct {
        bool clearFails;
        const char* report;
        AlertSymbol symbol;
        qsizetype leftInMeter;
    } cases[] = {
        {false, "ViewController_AlertMessage_PFMCleared", AlertSymbol::checkmark, 0},
        {true, "ViewController_AlertMessage_PFMClearFailed", AlertSymbol::xmark, 3},
    };
    // A fresh profile each round keeps the stored count at 2 per round.
    int round = 0;
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.report);
        const ProfilePtr profile = storeProfile(QStringLiteral("user%1@example.org").arg(++round), 500);
        // One reading with February 30 between two valid ones.
        meter->setReadings({reading(300, 2.5f, 29, 7, 5), TavrendelPFMReading{320, 2.6f, 2026, 2, 30, 7, 0},
                            reading(310, 2.6f, 30, 20, 0)});
        // Only MemoryClear's failure changes between the cases.
        meter->setFailing(TavrendelPFMCommand::MemoryClear, wanted.clearFails);
        meter->clearCommandLog();
        const qsizetype before = script.shown().size();
        // The second button answers the offer (clear); the first answers the report.
        script.answer(Alert::secondButton);
        script.answer(Alert::firstButton);
        downloadInto(profile);
        waitPastDelay();
        // Two alerts: the offer, then the clear's report.
        ASSERT_EQ(script.shown().size(), before + 2);
        // The offer's buttons are OK and the clear label, with OK as the safe choice.
        const Alert& offer = script.shown()[before].alert;
        EXPECT_EQ(offer.buttons, (QStringList{"OK", text("ViewController_AlertMessage_PFMUnreadableReadings_Clear")}));
        // The report uses the same cleared and clear-failed messages as other meter commands.
        EXPECT_EQ(offer.safeButton, Alert::firstButton);
        EXPECT_EQ(script.last().alert.message, text(wanted.report));
        EXPECT_EQ(script.last().alert.symbol, wanted.symbol);
        EXPECT_EQ(readingsOf(profile).size(), 2);
        // Exactly one clear was sent in each case, whether it failed or not.
        EXPECT_EQ(meter->commandLog().count(QStringLiteral("Memory_Clear")), 1);
        EXPECT_EQ(meter->readings().size(), wanted.leftInMeter);
        EXPECT_EQ(UserDefaultHelper::email(), profile->email);
    }
}

// A meter maximum that no best value can be is neither adopted nor written, and the closing alert
// says why; at the range's edges the meter's value is adopted as usual.
TEST_F(MeterDialogueTest, AMeterMaximumOutside50To900IsNeverAdopted)
{
    // The valid range is 50 to 900, inclusive. 999, 901 and 49 are refused, even above a stored 0
    // or for a Target profile; 900 and 50 are adopted.
    const struct {
        qint32 best;
        bool target;
        qint32 meterMax;
        bool adopted;
    } cases[] = {
        {400, false, 999, false}, {400, true, 999, false}, {400, false, 901, false},
        {0, false, 49, false},    {400, false, 900, true}, {0, false, 50, true},
    };
    // A refused maximum shows no read-back alert, only the success alert.
    const QString done = text("ViewController_AlertMessage_PFMTransferSuccess");
    int round = 0;
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.meterMax);
        const QString address = QStringLiteral("user%1@example.org").arg(++round);
        const ProfilePtr profile = storeProfile(address, wanted.best, wanted.target);
        // The meter holds 420 beforehand, so a refused maximum leaves the meter at 420.
        meter->setBestValue(420);
        // The first reading's PEF of 40 is below the range but is never the maximum, so it decides
        // nothing; both readings are stored in every case.
        meter->setReadings({reading(40, 2.5f, 29, 7, 5), reading(wanted.meterMax, 3.0f, 30, 20, 45)});
        meter->clearCommandLog();
        // The read-back alert of an adopted value, then the closing alert.
        const qsizetype alerts = wanted.adopted ? 2 : 1;
        // The read-back and closing alerts each take one queued answer.
        for (qsizetype answer = 0; answer < alerts; ++answer) {
            script.answer(Alert::firstButton);
        }
        // Alerts from earlier rounds stay in the list, so the count is taken from here.
        const qsizetype before = script.shown().size();
        downloadInto(profile);
        EXPECT_EQ(script.shown().size(), before + alerts);
        // max is the maximum as text, used in both the expected commands and the message.
        const QString max = QString::number(wanted.meterMax);
        const QStringList written{QStringLiteral("Best_Value_Write ") + max, QStringLiteral("Best_Value_Read")};
        // The write and read-back sit between Memory_Read and Memory_Clear only when the value is
        // adopted.
        EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read"} + (wanted.adopted ? written : QStringList())
                                        + QStringList{"Memory_Clear"}));
        // A refused maximum appends the out-of-range text, carrying the maximum, to the success
        // message after a space.
        EXPECT_EQ(script.last().alert.message,
                  wanted.adopted ? done
                                 : done + " " + Localization::text(QStringLiteral("ViewController_AlertMessage_PFMMaxOutOfRange"),
                                                                   Localization::Placeholder::bestValue, max));
        // The meter's best is the adopted maximum, or the 420 it already held.
        EXPECT_EQ(meter->bestValue(), wanted.adopted ? wanted.meterMax : 420);
        closeViewContext();
        // The saved profile has the adopted maximum, or its own best unchanged.
        EXPECT_EQ(viewContext().fetchProfile(address).value()->best_Value, wanted.adopted ? wanted.meterMax : wanted.best);
        EXPECT_EQ(readingsOf(viewContext().fetchProfile(address).value()).size(), 2);
    }
}

// 2:30 on this day is a local time the clock skips; the reading is stored one hour later, at 3:30.
TEST_F(MeterDialogueTest, AReadingInTheSpringForwardGapIsStoredAnHourLater)
{
    const ProfilePtr profile = storeProfile(email, 500);
    // Built directly, because reading() fixes the month to November.
    meter->setReadings({TavrendelPFMReading{300, 2.5f, 2026, 3, 29, 2, 30}});
    script.answer(Alert::firstButton);
    downloadInto(profile);
    const QList<PFMPtr> stored = readingsOf(profile);
    ASSERT_EQ(stored.size(), 1);
    // The stored time is checked as a local date-time of 3:30.
    EXPECT_EQ(stored[0]->measureDate->toDateTime(), QDateTime(QDate(2026, 3, 29), QTime(3, 30)));
    // A moved time still counts as readable, so the meter is cleared.
    EXPECT_TRUE(meter->commandLog().contains(QStringLiteral("Memory_Clear")));
}

// A trigger refuses any reading with PEF 666, so the save of both readings fails together.
TEST_F(MeterDialogueTest, AFailedSaveStoresNothingPendingAndKeepsTheMeter)
{
    const ProfilePtr profile = storeProfile(email, 700);
    // RAISE(ABORT) fails the insert with that text, which the printed failure line must contain.
    rawQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PFM WHEN NEW.pefValue = 666 "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    // The stored best of 700 is above the meter maximum of 666, so there is no best-value write
    // and the save is the first store write.
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(666, 2.6f, 29, 20, 0)});
    script.answer(Alert::firstButton);
    downloadInto(profile);
    // The printed failure line carries the store's error text.
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Failed to ReadMemory :")) && line.contains(QStringLiteral("refused by trigger"));
    }));
    expectStoreFailureAlert();
    // After the failure no changes are left pending, and the reading with PEF 300 is not stored
    // either.
    EXPECT_FALSE(viewContext().hasChanges());
    EXPECT_TRUE(readingsOf(profile).isEmpty());
    // The meter keeps both readings.
    EXPECT_FALSE(meter->commandLog().contains(QStringLiteral("Memory_Clear")));
    EXPECT_EQ(meter->readings().size(), 2);
}

// Adopting 450 saves the profile before anything is sent to the meter; here that save is refused.
TEST_F(MeterDialogueTest, AnAdoptedBestValueThatCannotBeSavedEndsTheDownloadWithNothingSent)
{
    const ProfilePtr profile = storeProfile(email, 400);
    // The trigger refuses only an update that sets best_Value to 450.
    rawQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Profile WHEN NEW.best_Value = 450 "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // One answer, for the store-failure alert.
    script.answer(Alert::firstButton);
    downloadInto(profile);
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Failed to readBestValue :")) && line.contains(QStringLiteral("refused by trigger"));
    }));
    // The in-memory profile is back at 400 after the refused save.
    EXPECT_EQ(profile->best_Value, 400);
    EXPECT_FALSE(dialogue->isAwaitingReadBack());
    // Nothing is sent after Memory_Read: no write, no read-back, no clear.
    EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read"}));
    expectStoreFailureAlert();
    EXPECT_TRUE(readingsOf(profile).isEmpty());
}

TEST_F(MeterDialogueTest, AFailedBestValueWriteEndsTheDownloadAndALaterReadBackStoresNothing)
{
    const ProfilePtr profile = storeProfile(email, 400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // The write of the adopted 450 fails. No answers are queued, because only the failure alert is
    // expected.
    meter->setFailing(TavrendelPFMCommand::BestValueWrite, true);
    // After the failure the dialogue no longer awaits a read-back.
    downloadInto(profile);
    EXPECT_FALSE(dialogue->isAwaitingReadBack());
    // A read-back from elsewhere (the best-value sheet's, say) must not store the old download.
    NotificationCenter::shared().post(QStringLiteral("GetPFMBestValue"), {{"BestValue", 450}});
    drain();
    // A best-value notification posted after the failed write neither shows an alert nor stores
    // the readings; the one alert is the write failure.
    EXPECT_EQ(script.shown().size(), 1); // the failure only
    EXPECT_TRUE(readingsOf(profile).isEmpty());
    EXPECT_EQ(meter->readings().size(), 2);
}

TEST_F(MeterDialogueTest, ANewMemoryReadForgetsAReadBackStillAwaited)
{
    const ProfilePtr profile = storeProfile(email, 400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // The adopted value is written, but its reply is lost on the way: the read-back stays awaited.
    manager->getReadDataModelBlock({});
    // An empty reply block was given to the manager just before, so replies to the commands sent
    // next do not reach the dialogue.
    dialogue->userDidSelect(profile, true);
    // Reads the meter directly so that its reply can be handed to the dialogue by hand.
    const TavrendelPFMReply memory = meter->readMemory();
    // The hand-fed Memory_Read reply makes the dialogue adopt 450 and send the write, whose reply
    // then reaches nobody.
    dialogue->handleDeviceReply(true, TavrendelPFMCommand::MemoryRead, memory.model, nullptr);
    drain();
    // Puts the dialogue's reply block back for the next download.
    dialogue->registerReplyBlock();
    // The read-back of the first download is still awaited at this point.
    ASSERT_TRUE(dialogue->isAwaitingReadBack());

    // The next download finds an empty meter: the stale readings must never be stored.
    meter->setReadings({});
    // The answer for the empty meter's NoData.
    script.answer(Alert::firstButton); // NoData
    // The new selection reads an empty meter and drops the awaited read-back.
    dialogue->userDidSelect(profile, true);
    drain();
    // Checked before the notification, so the awaited state was dropped by the new read, not by
    // the notification.
    EXPECT_FALSE(dialogue->isAwaitingReadBack());
    // A read-back of 450 arriving now stores nothing from the first download.
    NotificationCenter::shared().post(QStringLiteral("GetPFMBestValue"), {{"BestValue", 450}});
    drain();
    // The one alert shown is the empty meter's NoData.
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(readingsOf(profile).isEmpty());
}

// The meter reads back 449 after 450 was written.
TEST_F(MeterDialogueTest, AMismatchingReadBackShowsTheFailedAlertYetStoresTheReadings)
{
    const ProfilePtr profile = storeProfile(email, 400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // The reply edit changes only the read-back's value, so the write itself succeeds.
    meter->setReplyEdit(TavrendelPFMCommand::BestValueRead,
                        [](QVariantMap& reply) { reply[TavrendelPFMKey::BestValue] = 449; });
    // Two answers: the failed read-back alert, then the transfer success.
    script.answer(Alert::firstButton);
    script.answer(Alert::firstButton);
    downloadInto(profile);
    // The mismatch shows the ask-failed alert with a warning triangle, yet the readings are stored
    // and the success alert follows.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].alert.message,
              Localization::text(QStringLiteral("TrafficLightsController_AlertMessage_AskBestValueFailed")));
    EXPECT_EQ(script.shown()[0].alert.symbol, AlertSymbol::exclamationmarkTriangle);
    EXPECT_EQ(readingsOf(profile).size(), 2);
}

// A read-back whose value is text, not a number.
TEST_F(MeterDialogueTest, AReadBackWithoutANumberStoresNothing)
{
    const ProfilePtr profile = storeProfile(email, 400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // The value looks right but has the wrong type.
    meter->setReplyEdit(TavrendelPFMCommand::BestValueRead,
                        [](QVariantMap& reply) { reply[TavrendelPFMKey::BestValue] = QStringLiteral("450"); });
    downloadInto(profile);
    // The download ends with no read-back awaited.
    EXPECT_FALSE(dialogue->isAwaitingReadBack());
    ASSERT_EQ(script.shown().size(), 1);
    // Reported as a failed best-value read; nothing is stored and the meter keeps both readings.
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMBestValueReadFailed"));
    EXPECT_TRUE(readingsOf(profile).isEmpty());
    EXPECT_EQ(meter->readings().size(), 2);
}

// Another program may replace the store's file by a rename, or remove it, while Brisvale has it
// open: the readings would go into a file the user no longer has, and the meter would be cleared.
// SQLite itself refuses to write into a file moved since it was opened, but not through a link:
// it writes on into the file the link led to. Whenever the file changes (before the download, or
// while the best-value question is open), nothing is written to either file nor sent to the
// meter, the meter keeps its readings, and the user is told why.
// A store put aside after the readings were saved into it, while the success alert was open, keeps
// them: the meter is not cleared, and the user is told.
TEST_F(MeterDialogueTest, AStoreFileReplacedAfterSavingLeavesTheMeterUncleared)
{
    // A measure profile at 400 against the meter's maximum of 450, so the value is adopted and
    // read back.
    const ProfilePtr profile = storeProfile(email, 400);
    // The meter's own best starts at 400, so an uncleared meter stays as it was before the
    // download.
    meter->setBestValue(400);
    meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
    // Only the read-back alert is answered; the success alert stays open as a sheet.
    script.answer(Alert::firstButton); // the read-back
    // By now the readings are saved, and the success alert is waiting.
    downloadInto(profile);
    // Counts the alerts shown so far, to check that exactly one more follows.
    const qsizetype shownBefore = script.shown().size();
    // The store's file is replaced by a rename while the success alert is open.
    StoreFiles::changeFile(StoreFiles::FileChange::renamedOver);
    // Answering the success alert now leads to the check of the store file, not to the clear.
    script.answerSheet(Alert::firstButton); // the transfer's success
    drain();
    // The replaced file stops the clear, so the meter keeps both readings.
    EXPECT_FALSE(meter->commandLog().contains(QStringLiteral("Memory_Clear")));
    EXPECT_EQ(meter->readings().size(), 2);
    ASSERT_EQ(script.shown().size(), shownBefore + 1);
    // The alert says the readings were saved before the store was replaced.
    EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMStoreReplacedAfterSaving"));
    // Dismisses that alert.
    script.answerSheet(Alert::firstButton);
}

// Each case changes the store file in one way and at one moment, before the download or while the
// best-value question is open.
TEST_F(MeterDialogueTest, AStoreFileReplacedOrRemovedWhileOpenTakesNothingAndTheMeterKeepsItsReadings)
{
    using StoreFiles::FileChange;
    // Cases differ in whether the store is opened through a link, how its file changes, and
    // whether a question is answered first.
    const struct {
        const char* name;
        bool throughLink;
        FileChange change;
        // A value here makes the profile a Target, so the best-value question opens and the file
        // is changed while it waits.
        std::optional<int> question; // the answer to the best-value question, asked first
    } cases[] = {
        {"the same file", false, FileChange::none, std::nullopt},
        {"replaced by a rename", false, FileChange::renamedOver, std::nullopt},
        {"removed", false, FileChange::removed, std::nullopt},
        {"a link replaced by a rename", true, FileChange::renamedOver, std::nullopt},
        {"a link replaced while the question is open, then Yes", true, FileChange::renamedOver,
         Alert::firstButton},
        {"a link replaced while the question is open, then No", true, FileChange::renamedOver,
         Alert::secondButton},
    };
    // Every case starts from a closed context and cleared user folders, so each opens a fresh
    // store.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Closing the context first lets the folders be cleared and the store reopened by the path
        // chosen below.
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The path the store is opened through: a link, or the store file itself.
        const QString opened = test.throughLink ? StoreFiles::linkToDrive() : StoreFile::filePath();
        // The question, asked only for Target profiles, opens only in the cases that answer it.
        const ProfilePtr profile = storeProfile(email, 400, test.question.has_value());
        meter->setBestValue(400);
        meter->setReadings({reading(300, 2.5f, 29, 7, 5), reading(450, 3.0f, 30, 20, 45)});
        meter->clearCommandLog();
        const qsizetype shownBefore = script.shown().size();
        // With no change the download runs to its end, so both of its alerts are answered.
        if (test.change == FileChange::none) {
            script.answer(Alert::firstButton); // the read-back
            script.answer(Alert::firstButton); // the transfer's success
        } else if (!test.question) {
            // With no question the file changes before the download starts, and no answers are
            // queued.
            StoreFiles::changeFile(test.change);
        }
        downloadInto(profile);
        // In question cases the file changes while the question is open, then the question is
        // answered.
        if (test.question) {
            // Either answer to the question must then end in the replaced-store alert.
            StoreFiles::changeFile(test.change);
            script.answerSheet(*test.question);
            drain();
        }

        // Counts the readings in whichever file it is run against.
        const QString count = QStringLiteral("SELECT count(*) FROM PFM");
        // The unchanged case stores both readings through the path opened and clears the meter.
        if (test.change == FileChange::none) {
            EXPECT_EQ(rawFileQuery(opened, count).toInt(), 2);
            EXPECT_TRUE(meter->commandLog().contains(QStringLiteral("Memory_Clear")));
            continue;
        }
        // The question cases show the question and then the replaced-store alert; the others show
        // only that alert.
        ASSERT_EQ(script.shown().size(), shownBefore + (test.question ? 2 : 1));
        EXPECT_EQ(script.last().alert.message, text("ViewController_AlertMessage_PFMStoreReplaced"));
        EXPECT_EQ(script.last().alert.symbol, AlertSymbol::xmark);
        script.answerSheet(Alert::firstButton);
        // Nothing is sent past Memory_Read, and the meter keeps both readings.
        EXPECT_EQ(meter->commandLog(), (QStringList{"Time_Read", "Memory_Read"}));
        EXPECT_EQ(meter->readings().size(), 2);
        EXPECT_EQ(profile->best_Value, 400);
        // Neither the file open nor the one now in the store's place took anything.
        EXPECT_TRUE(readingsOf(profile).isEmpty());
        // After a rename, a file is again at the store's path; after a removal there is none.
        EXPECT_EQ(QFileInfo::exists(StoreFile::filePath()), test.change == FileChange::renamedOver);
        if (test.change == FileChange::renamedOver) {
            // The file renamed into the store's place holds no readings.
            EXPECT_EQ(StoreFiles::run(count).toInt(), 0);
        }
        // Through the link, the file first opened took nothing either.
        if (test.throughLink) {
            EXPECT_EQ(rawFileQuery(opened, count).toInt(), 0);
        }
    }
}
