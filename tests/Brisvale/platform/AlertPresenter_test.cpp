/*
 * Tests that the shared alert presenter, while an AlertScript exists, records each alert, sheet
 * and panel it is asked to show and answers it from the script's queued answers. Modal alerts and
 * panels return their answer at once. Sheets line up per top-level window with one on screen at a
 * time, and their completions run only when the script settles or answers a sheet. Sheets of a
 * deleted window or page never complete. The death tests check that a missing, mismatched or
 * unanswerable script ends the process with a console message, which consoleToStderr sends to
 * stderr.
 */
#include "Brisvale/platform/AlertPresenter.h"

#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/Console.h"

#include "support/QtPrinters.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a two-button alert whose message alone tells sheets apart in the recorded presentations.
Alert question(const QString& message)
{
    return Alert{message, AlertSymbol::checkmark, {QStringLiteral("Yes"), QStringLiteral("No")}};
}

// The same instance serves each test, so the sheetCount checks at the ends of tests confirm that
// no sheet is left waiting for a later test.
AlertPresenter& presenter()
{
    return AlertPresenter::shared();
}

// Death tests: the dying program's console goes to stderr, where the test looks.
void consoleToStderr()
{
    // Each console line is written to stderr with a newline, so that EXPECT_EXIT's regular
    // expression can match the message reported before the process exits.
    Console::setCapture([](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
}

}

TEST(AlertPresenterScripted, AnApplicationModalAlertReturnsTheScriptedButtonAndIsRecorded)
{
    AlertScript script;
    // The queued Alert::secondButton comes back from runModal as 1001; in these tests the first
    // button is 1000 and the third is 1002.
    script.answer(Alert::secondButton);
    const Alert alert{QStringLiteral("Please enter a name."), AlertSymbol::exclamationmarkTriangle,
                      {QStringLiteral("OK"), QStringLiteral("Later")}};
    EXPECT_EQ(presenter().runModal(alert), 1001);

    ASSERT_EQ(script.shown().size(), 1);
    const Presentation& shown = script.last();
    EXPECT_EQ(shown.kind, Presentation::Kind::alert);
    EXPECT_EQ(shown.alert.message, QStringLiteral("Please enter a name."));
    EXPECT_EQ(shown.alert.symbol, AlertSymbol::exclamationmarkTriangle);
    EXPECT_EQ(shown.alert.buttons, (QStringList{"OK", "Later"}));
    // unusedAnswers of 0 shows that runModal consumed the one queued answer.
    EXPECT_EQ(script.unusedAnswers(), 0);
}

TEST(AlertPresenterScripted, AnAlertWithoutButtonsShowsTheDefaultOK)
{
    AlertScript script;
    script.answer(Alert::firstButton);
    // An empty button list is recorded as the single button OK, so firstButton, returned as 1000,
    // names a real button.
    EXPECT_EQ(presenter().runModal(Alert{QStringLiteral("Please select a profile."), AlertSymbol::none, {}}),
              1000);
    EXPECT_EQ(script.last().alert.buttons, QStringList{"OK"});
    EXPECT_EQ(script.last().alert.symbol, AlertSymbol::none);
}

TEST(AlertPresenterScripted, AScriptedSheetAnswerArrivesAfterTheCallReturns)
{
    QWidget window;
    AlertScript script;
    script.answer(Alert::thirdButton);
    QList<int> responses;
    const Alert clock{QStringLiteral("clock"), AlertSymbol::checkmark,
                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    // beginSheet records the sheet at once but holds back the queued answer, so responses stays
    // empty until settle runs the completion.
    presenter().beginSheet(&window, clock, [&](int response) { responses << response; });
    EXPECT_TRUE(responses.isEmpty());
    EXPECT_EQ(script.last().kind, Presentation::Kind::sheet);
    EXPECT_EQ(script.last().window, &window);
    script.settle();
    EXPECT_EQ(responses, QList<int>{1002});
    // After its completion the window has no sheet left.
    EXPECT_EQ(presenter().sheetCount(&window), 0);
}

TEST(AlertPresenterScripted, SheetsWaitInLineOnTheirWindow)
{
    QWidget first;
    QWidget second;
    auto* child = new QLabel(&first);
    AlertScript script;
    QStringList order;
    const auto note = [&](const QString& name) {
        return [&order, name](int response) { order << name + QString::number(response); };
    };
    // A sheet begun on a child widget belongs to the child's top-level window: it is recorded with
    // &first as its window.
    presenter().beginSheet(child, question(QStringLiteral("A1")), note(QStringLiteral("A1:")));
    presenter().beginSheet(&first, question(QStringLiteral("A2")), note(QStringLiteral("A2:")));
    presenter().beginSheet(&second, question(QStringLiteral("B1")), note(QStringLiteral("B1:")));

    // One sheet per window is on screen; the second sheet of the first window waits.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].alert.message, QStringLiteral("A1"));
    EXPECT_EQ(script.shown()[0].window, &first);
    EXPECT_EQ(script.shown()[1].alert.message, QStringLiteral("B1"));
    // sheetCount includes the shown sheet and the ones waiting, so it is 2 for the first window,
    // and the child reports its window's count.
    EXPECT_EQ(presenter().sheetCount(&first), 2);
    EXPECT_EQ(presenter().sheetCount(child), 2);
    EXPECT_EQ(presenter().sheetCount(&second), 1);

    // Answering on first completes A1 with 1001 and at once shows A2, the next sheet in that
    // window's line.
    script.answerSheet(Alert::secondButton, &first);
    EXPECT_EQ(order, QStringList{"A1:1001"});
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.last().alert.message, QStringLiteral("A2"));

    // Without a window the sheet shown first of all is answered.
    script.answerSheet(Alert::firstButton);
    // The first windowless answerSheet went to B1, which was shown before A2; this one reaches A2,
    // giving the order A1, B1, A2.
    script.answerSheet(Alert::firstButton);
    EXPECT_EQ(order, (QStringList{"A1:1001", "B1:1000", "A2:1000"}));
    EXPECT_EQ(presenter().sheetCount(&first), 0);
    EXPECT_EQ(presenter().sheetCount(&second), 0);
}

TEST(AlertPresenterScripted, ASheetBegunByACompletionWaitsBehindTheOnesAlreadyWaiting)
{
    QWidget window;
    AlertScript script;
    QStringList order;
    // This completion begins a follow-up sheet, which joins the line behind second, already
    // waiting, instead of taking the window next.
    presenter().beginSheet(&window, question(QStringLiteral("first")), [&](int) {
        order << QStringLiteral("first");
        presenter().beginSheet(&window, question(QStringLiteral("follow-up")),
                               [&](int) { order << QStringLiteral("follow-up"); });
    });
    presenter().beginSheet(&window, question(QStringLiteral("second")),
                           [&](int) { order << QStringLiteral("second"); });
    script.answer(Alert::firstButton);
    script.answer(Alert::firstButton);
    // answerSheet completes first with its own argument and shows second; settle then uses the two
    // queued answers on second and follow-up in turn, which leaves none unused.
    script.answerSheet(Alert::firstButton);
    script.settle();
    EXPECT_EQ(order, (QStringList{"first", "second", "follow-up"}));
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[1].alert.message, QStringLiteral("second"));
    EXPECT_EQ(script.shown()[2].alert.message, QStringLiteral("follow-up"));
    EXPECT_EQ(script.unusedAnswers(), 0);
}

TEST(AlertPresenterScripted, SheetsOfAClosedWindowNeverComplete)
{
    AlertScript script;
    bool completed = false;
    // The window is held in a unique_ptr so that it can be destroyed while the answer to its first
    // sheet is still pending.
    auto window = std::make_unique<QWidget>();
    script.answer(Alert::firstButton);
    presenter().beginSheet(window.get(), question(QStringLiteral("shown")), [&](int) { completed = true; });
    presenter().beginSheet(window.get(), question(QStringLiteral("waiting")), [&](int) { completed = true; });
    // The answer is on its way when the window closes.
    window.reset();
    // Settling after the window is gone runs neither completion and shows neither the pending
    // answer's result nor the waiting sheet, so only one presentation is recorded.
    script.settle();
    EXPECT_FALSE(completed);
    EXPECT_EQ(script.shown().size(), 1);

    // A new window is free for sheets.
    QWidget next;
    presenter().beginSheet(&next, question(QStringLiteral("next")), [&](int) { completed = true; });
    script.answerSheet(Alert::firstButton, &next);
    EXPECT_TRUE(completed);
}

TEST(AlertPresenterScripted, ASheetWhosePageIsGoneDoesNotCompleteAndTheNextOneShows)
{
    QWidget window;
    auto* page = new QWidget(&window);
    AlertScript script;
    QStringList completed;
    presenter().beginSheet(page, question(QStringLiteral("page")), [&](int) { completed << "page"; });
    presenter().beginSheet(&window, question(QStringLiteral("window")), [&](int) { completed << "window"; });
    // Deleting the page drops its sheet's completion; answering the window then brings up the
    // window's own sheet, which was waiting behind it.
    delete page;
    script.answerSheet(Alert::firstButton, &window);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(script.last().alert.message, QStringLiteral("window"));
    script.answerSheet(Alert::firstButton, &window);
    EXPECT_EQ(completed, QStringList{"window"});
}

TEST(AlertPresenterScripted, PanelsAreAnsweredWithAPathOrACancel)
{
    QWidget window;
    AlertScript script;
    // Path and cancel answers are queued in this order, and each panel below uses up one of them.
    script.answerPath(QStringLiteral("/tmp/backups"));
    script.answerCancel();
    script.answerPath(QStringLiteral("/tmp/Export_QFDB_20240315143005.bak"));
    script.answerPath(QStringLiteral("/tmp/SHOUTED.BAK"));

    EXPECT_EQ(presenter().chooseFolder(&window, QStringLiteral("Choose a bak file")),
              std::optional<QString>(QStringLiteral("/tmp/backups")));
    EXPECT_EQ(script.last().kind, Presentation::Kind::folderPanel);
    EXPECT_EQ(script.last().title, QStringLiteral("Choose a bak file"));
    EXPECT_EQ(script.last().window, &window);

    // The queued cancel makes chooseFolder return nullopt, not an empty path.
    EXPECT_EQ(presenter().chooseFolder(&window, QStringLiteral("Choose a bak file")), std::nullopt);

    EXPECT_EQ(presenter().chooseFile(&window, QStringLiteral("Choose a bak file"), QStringLiteral("bak")),
              std::optional<QString>(QStringLiteral("/tmp/Export_QFDB_20240315143005.bak")));
    EXPECT_EQ(script.last().kind, Presentation::Kind::filePanel);
    EXPECT_EQ(script.last().fileType, QStringLiteral("bak"));
    // The path comes back exactly as queued, upper-case extension included.
    EXPECT_EQ(presenter().chooseFile(&window, QStringLiteral("t"), QStringLiteral("bak")),
              std::optional<QString>(QStringLiteral("/tmp/SHOUTED.BAK")));
}

// A file of another type typed into the panel is the one chosen, for the caller to tell why it
// refuses it: the panel closed without a word.
TEST(AlertPresenterScripted, AFileOfAnotherTypeIsChosenAsTyped)
{
    AlertScript script;
    const QString typed[] = {QStringLiteral("/tmp/readings.json"), QStringLiteral("/tmp/bak"),
                             QStringLiteral("/tmp/readings.bak.json")};
    for (const QString& path : typed) {
        script.answerPath(path);
        // chooseFile returns each typed path as it was given, whatever its extension, and accepts
        // a null parent window.
        EXPECT_EQ(presenter().chooseFile(nullptr, QStringLiteral("t"), QStringLiteral("bak")),
                  std::optional<QString>(path));
    }
}

TEST(AlertPresenterScriptedDeathTest, AnAlertWithoutAScriptedAnswerStopsTheTest)
{
    // The block runs in a child process; the script holds no answer, so runModal must exit with
    // EXIT_FAILURE and the message, whose ? is escaped for the regular expression.
    EXPECT_EXIT(
        {
            consoleToStderr();
            AlertScript script;
            presenter().runModal(question(QStringLiteral("Delete it?")));
        },
        testing::ExitedWithCode(EXIT_FAILURE), "No scripted answer for the alert: Delete it\\?");
}

TEST(AlertPresenterScriptedDeathTest, AnAnswerNamingNoButtonStopsTheTest)
{
    // The queued thirdButton, 1002, names no button of the two-button question alert, and the
    // process ends.
    EXPECT_EXIT(
        {
            consoleToStderr();
            AlertScript script;
            script.answer(Alert::thirdButton);
            presenter().runModal(question(QStringLiteral("Save?")));
        },
        testing::ExitedWithCode(EXIT_FAILURE), "The scripted answer 1002 names no button of the alert: Save\\?");
}

TEST(AlertPresenterScriptedDeathTest, APanelAnsweredWithAButtonStopsTheTest)
{
    // A folder panel takes only a path or a cancel, so a queued button answer ends the process.
    EXPECT_EXIT(
        {
            consoleToStderr();
            AlertScript script;
            script.answer(Alert::firstButton);
            presenter().chooseFolder(nullptr, QStringLiteral("Choose a bak file"));
        },
        testing::ExitedWithCode(EXIT_FAILURE), "A panel was scripted a button's answer: Choose a bak file");
}

TEST(AlertPresenterScriptedDeathTest, ASheetNeedsAWindow)
{
    // A sheet needs a window, even though chooseFile accepts a null one.
    EXPECT_EXIT(
        {
            consoleToStderr();
            AlertScript script;
            presenter().beginSheet(nullptr, question(QStringLiteral("Yes?")), [](int) {});
        },
        testing::ExitedWithCode(EXIT_FAILURE), "A sheet needs a window: Yes\\?");
}

TEST(AlertPresenterScriptedDeathTest, AnsweringWhenNoSheetIsShownStopsTheTest)
{
    // answerSheet with no sheet shown ends the process, and the message names the value 1000 it
    // was given.
    EXPECT_EXIT(
        {
            consoleToStderr();
            AlertScript script;
            script.answerSheet(Alert::firstButton);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "No sheet is shown to answer with 1000");
}
