// The download popover: where it opens, and the CSV export it starts with its own dates.
#include "Brisvale/reports/ExportFileController.h"

#include "Brisvale/reports/ReportTestSupport.h"

#include <QAccessible>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class DownloadPopover : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The 500 by 400 window sets the bounds that every popover placement below is checked
        // against, and the anchor button is a child of that window.
        window.resize(500, 400);
        anchor = new QPushButton(&window);
    }

    // The window must be exposed before any mapToGlobal call, or the global positions compared
    // below would not be real screen positions. The ASSERT inside this helper ends only the
    // helper, not the test.
    void showWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The popover is created without a parent. A QPointer is returned so a test can see it turn
    // null once the popover closes and its deferred delete is processed.
    QPointer<ExportFileController> present()
    {
        auto* popover = new ExportFileController(start, end);
        popover->presentPopover(anchor);
        return popover;
    }

    const QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime end = QDateTime(QDate(2024, 3, 15), QTime(23, 59));
    QWidget window;
    QPushButton* anchor = nullptr;
};

}

TEST_F(DownloadPopover, OpensBelowItsAnchorInsideTheWindowAsANamedDialogAndClosesOnAClickOutside)
{
    anchor->setGeometry(20, 10, 80, 30);
    showWindow();
    const QRect bounds(window.mapToGlobal(QPoint(0, 0)), window.size());
    QPointer<ExportFileController> popover = present();
    // A reader meets it as a dialog named as the button that opened it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(popover.data());
    EXPECT_EQ(reader->role(), QAccessible::Dialog);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Export a CSV or PDF report"));
    // The popover opens 8 pixels below the anchor's bottom-left corner. With the anchor at (20,
    // 10, 80, 30), that is anchor point (0, 38), or window point (20, 48).
    EXPECT_EQ(popover->geometry().topLeft(), anchor->mapToGlobal(QPoint(0, anchor->height() + 8)));
    EXPECT_TRUE(bounds.contains(popover->geometry()));
    // (300, 250) lies outside the popover. Flushing DeferredDelete runs the popover's deleteLater,
    // so the QPointer is null by the next check.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 250));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popover.isNull());

    // At the window's bottom right corner it is moved back inside.
    anchor->setGeometry(410, 360, 80, 30);
    // The anchor's bottom edge is now at 390 of the window's 400, so opening below it would
    // overflow. The containment check shows the popover was pushed back inside.
    popover = present();
    EXPECT_TRUE(bounds.contains(popover->geometry()));
    popover->close();
}

TEST_F(DownloadPopover, TheCSVReportTakesThePopoversDatesOnceItHasClosed)
{
    storeUser({{QDateTime(QDate(2024, 3, 14), QTime(21, 5)), 420, 2.5f, std::nullopt}});
    anchor->setGeometry(20, 10, 80, 30);
    showWindow();
    QPointer<ExportFileController> popover = present();
    // Both answers are queued before the click. The folder panel takes the path, and the alert
    // that follows takes the first button.
    script->answerPath(destination.path());
    script->answer(Alert::firstButton);
    popover->CSV_Btn->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popover.isNull());

    // Two presentations appear, the folder panel and then the result alert. The panel is owned by
    // the popover's window, not by the closed popover.
    ASSERT_EQ(script->shown().size(), 2);
    EXPECT_EQ(script->shown()[0].title, QStringLiteral("Choose a folder for the CSV report"));
    EXPECT_EQ(script->shown()[0].window, &window);
    EXPECT_EQ(script->last().alert.symbol, AlertSymbol::checkmark);
    EXPECT_EQ(script->last().alert.message, QStringLiteral("The CSV report was saved."));
    EXPECT_EQ(script->last().alert.detail,
              QStringLiteral("ZA+_CSV_Report_20240315143005.csv\n") + QDir::toNativeSeparators(destination.path()));
    QFile file(QDir(destination.path()).filePath(QStringLiteral("ZA+_CSV_Report_20240315143005.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Rows are split on '\n', so lines[3] is the date row and lines[7] is the first reading.
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines[3], QByteArray("Readings from,2024/01/01 - 2024/03/15,,Age,0"));
    EXPECT_EQ(lines[7], QByteArray("2024/03/14,21:05,420,2.50,"));
}

TEST_F(DownloadPopover, ACSVReportThatIsNotWrittenLeavesNoFile)
{
    // Each case sets up one way for the export to end with no CSV written, and says whether a
    // failure alert and an "error creating file" log line come with it.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool failureAlert;
    };
    const QList<Case> cases{
        {"a destination beneath a regular file",
         [this] {
             script->answerPath(beneathAFile());
             script->answer(Alert::firstButton);
         },
         true},
        {"a cancelled panel", [this] { script->answerCancel(); }, false},
        {"no current user",
         [this] {
             UserDefaultHelper::setEmail(std::nullopt);
             script->answerPath(destination.path());
         },
         false},
    };
    for (const Case& c : cases) {
        storeUser({{QDateTime(QDate(2024, 3, 14), QTime(21, 5)), 420, 2.5f, std::nullopt}});
        c.arrange();
        console.clear();
        // CreateCSVHandler is called on a temporary controller that is never presented, so only
        // its own panel and alerts are counted.
        ExportFileController(start, end).CreateCSVHandler();
        // With no failure alert, only the folder panel was shown.
        EXPECT_EQ(script->shown().size(), c.failureAlert ? 2 : 1) << c.what;
        EXPECT_EQ(console.contains(QStringLiteral("error creating file")), c.failureAlert) << c.what;
        if (c.failureAlert) {
            EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
            EXPECT_EQ(script->last().alert.message, QStringLiteral("The CSV report could not be saved."));
        }
        EXPECT_TRUE(written().filter(QStringLiteral(".csv")).isEmpty()) << c.what;
        // A fresh AlertScript, view context and user folders keep one case's queued answers,
        // records and files from reaching the next case.
        script.reset();
        script = std::make_unique<AlertScript>();
        closeViewContext();
        TestEnvironment::clearUserFolders();
    }
}
