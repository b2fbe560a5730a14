#include "Brisvale/platform/AlertDialog.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/ButtonKeys.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/platform/PopoverPresenter.h"
#include "Brisvale/platform/SelectableText.h"

#include "support/EventWait.h"
#include "support/KeyStrokes.h"
#include "support/QtPrinters.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

// The windows a person sees when no script answers: built, shown offscreen and clicked here.

namespace {

const Alert clockAlert{QStringLiteral("The meter's clock is off."), AlertSymbol::checkmark,
                       {QStringLiteral("Set clock and erase"), QStringLiteral("Set clock only"),
                        QStringLiteral("Not now")},
                       Alert::thirdButton};

// Runs the action on the modal window once the event loop of a modal call is running.
void whenModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

// Types the text into the panel's name field, as a user does; answers the field.
QLineEdit* typeIntoNameField(QFileDialog& dialog, const QString& text)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name) {
        dialog.activateWindow();
        name->setFocus();
        waitUntil([&] { return name->hasFocus(); });
        QTest::keyClicks(name, text);
    }
    return name;
}

QList<AlertDialog*> openDialogs(QWidget& window)
{
    QList<AlertDialog*> shown;
    for (AlertDialog* dialog : window.findChildren<AlertDialog*>()) {
        if (dialog->isVisible()) {
            shown << dialog;
        }
    }
    return shown;
}

}

TEST(AlertDialog, IsAWhiteUntitledWindowWithTheSymbolAndTheButtonsBottomRight)
{
    AlertDialog dialog(clockAlert, nullptr);
    dialog.show();
    dialog.layout()->activate();
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(dialog.autoFillBackground());
    EXPECT_EQ(dialog.messageLabel()->text(), clockAlert.message);
    ASSERT_NE(dialog.iconLabel(), nullptr);
    EXPECT_EQ(dialog.iconLabel()->pixmap().deviceIndependentSize(), QSizeF(48, 48));

    QPushButton* first = dialog.button(1000);
    QPushButton* second = dialog.button(1001);
    QPushButton* third = dialog.button(1002);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(dialog.button(1003), nullptr);
    EXPECT_EQ(dialog.button(999), nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Set clock and erase"));
    // The first button stands rightmost; the safe one is drawn in the accent colour.
    EXPECT_GT(first->x(), second->x());
    EXPECT_GT(second->x(), third->x());
    EXPECT_GT(first->y(), dialog.messageLabel()->y());
    EXPECT_NEAR(first->geometry().right(), dialog.width() - 20, 2);
    EXPECT_EQ(third->grab().toImage().pixelColor(third->width() / 2, 3), Look::accent());
    EXPECT_EQ(dialog.detailLabel(), nullptr);
}

TEST(AlertDialog, AnAlertWithoutSymbolHasNoIconAndTheDefaultOK)
{
    AlertDialog dialog(Alert{QStringLiteral("The backup could not be imported."), AlertSymbol::none, {}},
                       nullptr);
    EXPECT_EQ(dialog.iconLabel(), nullptr);
    ASSERT_NE(dialog.button(1000), nullptr);
    EXPECT_EQ(dialog.button(1000)->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.button(1001), nullptr);
}

// A word wider than the alert (a path, the e-mail address of a profile) breaks within itself,
// every letter shown, so the alert keeps the width the screen holds; every text is shown, selected
// by mouse, copied and read by a reader as it is, nothing added to it.
TEST(AlertDialog, ALongWordBreaksWithinItselfAndTheTextIsSelectedAsItIs)
{
    const QString save = QStringLiteral("Save the changes to the profile %1?");
    const QString messages[] = {
        save.arg(QStringLiteral("ann@x")),
        QStringLiteral("The store /home/annabelle/.local/share/Brisvale/Brisvale/store.sqlite could not be opened."),
        save.arg(QString(242, QLatin1Char('a')) + QStringLiteral("@example.com")),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.size());
        AlertDialog dialog(Alert{message, AlertSymbol::checkmark, {}}, nullptr);
        dialog.show();
        dialog.layout()->activate();
        EXPECT_LE(dialog.minimumSizeHint().width(), QApplication::primaryScreen()->availableGeometry().width());
        SelectableText& text = *dialog.messageLabel();
        EXPECT_EQ(text.width(), AlertDialog::textWidth);
        EXPECT_LE(text.document()->idealWidth(), text.viewport()->width());
        EXPECT_GE(text.viewport()->height(), text.heightForWidth(text.width()));
        QWidget& shown = *text.viewport();
        QTest::mousePress(&shown, Qt::LeftButton, {}, QPoint(0, 1));
        QTest::mouseMove(&shown, QPoint(shown.width() - 1, shown.height() - 1));
        QTest::mouseRelease(&shown, Qt::LeftButton, {}, QPoint(shown.width() - 1, shown.height() - 1));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&text);
        // Compared without printing: a failure would print the whole text.
        EXPECT_TRUE(text.text() == message);
        EXPECT_TRUE(text.textCursor().selectedText() == message);
        EXPECT_EQ(reader->role(), QAccessible::StaticText);
        EXPECT_TRUE(reader->text(QAccessible::Name) == message);
    }
}

TEST(AlertDialog, TheDetailStandsUnderTheMessageAndIsReadWithIt)
{
    Alert alert = Alert::question(QStringLiteral("Delete this reading?"), AlertSymbol::exclamationmark);
    alert.detail = QStringLiteral("2026/03/09 <b>AM</b> 08:00, PEF 400 l/min");
    AlertDialog dialog(alert, nullptr);
    dialog.show();
    ASSERT_NE(dialog.detailLabel(), nullptr);
    EXPECT_EQ(dialog.detailLabel()->text(), alert.detail);
    EXPECT_GT(dialog.detailLabel()->y(), dialog.messageLabel()->y());
    EXPECT_LT(dialog.detailLabel()->y(), dialog.button(Alert::firstButton)->y());
    EXPECT_EQ(dialog.accessibleName(), alert.message);
}

namespace {

// What a reader (Orca) says of an alert as it opens: its name and description, then each label in
// it that holds three words or more and whose text, letter by letter, the name does not hold.
QStringList heardOf(AlertDialog& dialog)
{
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&dialog);
    const QString name = alert->text(QAccessible::Name);
    QStringList heard{name, alert->text(QAccessible::Description)};
    for (int i = 0; i < alert->childCount(); ++i) {
        const QString label = alert->child(i)->text(QAccessible::Name);
        const bool isLabel = alert->child(i)->role() == QAccessible::StaticText;
        if (isLabel && !name.contains(label) && label.simplified().split(QLatin1Char(' ')).size() >= 3) {
            heard << label;
        }
    }
    heard.removeAll(QString());
    return heard;
}

}

// A reader hears the message and the detail once each, with ordinary spaces: the readings table's
// delete question was heard with its reading twice (the description repeated the label), the saved
// report's file and folder not at all (a label under three words), and a question holding a
// no-break space twice (its label's text, with a space, was not the alert's name).
TEST(AlertDialog, AReaderHearsTheMessageAndTheDetailOnceEach)
{
    const struct {
        const char16_t* message;
        const char* detail;
        QStringList heard;
    } cases[] = {
        {u"Save 480\u00a0L/min as your best value?", "", {"Save 480 L/min as your best value?"}},
        {u"Delete this reading?", "2026/03/09 AM 08:00, PEF 400 l/min",
         {"Delete this reading?", "2026/03/09 AM 08:00, PEF 400 l/min"}},
        {u"The report was saved.", "report.pdf\n/tmp/reports", {"The report was saved.", "report.pdf\n/tmp/reports"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.detail);
        Alert alert{QString::fromUtf16(test.message), AlertSymbol::exclamationmark, {}};
        alert.detail = QLatin1String(test.detail);
        AlertDialog dialog(alert, nullptr);
        EXPECT_EQ(heardOf(dialog), test.heard);
        EXPECT_EQ(dialog.messageLabel()->text(), alert.message);
    }
}

TEST(AlertDialog, LongTitlesStandInAColumnWithTheFirstOnTop)
{
    Alert alert = clockAlert;
    alert.buttons[0] = QStringLiteral("Set clock and erase the meter's readings without downloading them");
    alert.buttons[1] = QStringLiteral("Set the clock only and keep every reading in the meter");
    AlertDialog dialog(alert, nullptr);
    dialog.show();
    EXPECT_LT(dialog.button(1000)->y(), dialog.button(1001)->y());
    EXPECT_LT(dialog.button(1001)->y(), dialog.button(1002)->y());
    EXPECT_EQ(dialog.button(1000)->width(), dialog.button(1002)->width());
    // Nothing is cut: each button is as wide as its title needs.
    EXPECT_GE(dialog.button(1000)->width(), dialog.button(1000)->sizeHint().width());
}

// The safe button is the default one, in the accent colour, and has the focus: Escape, Space and
// Return answer with it. Closing the window answers nothing.
TEST(AlertDialog, TheKeysOfAFreshAlertAnswerWithItsSafeButton)
{
    const Alert& clockQuestion = clockAlert;
    const Alert deleteQuestion = Alert::question(QStringLiteral("Delete this reading?"), AlertSymbol::exclamationmark);
    const Alert message{QStringLiteral("The backup was saved."), AlertSymbol::checkmark, {}};
    const struct {
        const char* name;
        const Alert& alert;
        Qt::Key key;
    } cases[] = {
        {"clock question, Escape", clockQuestion, Qt::Key_Escape},
        {"clock question, Space", clockQuestion, Qt::Key_Space},
        {"clock question, Return", clockQuestion, Qt::Key_Return},
        {"delete question, Escape", deleteQuestion, Qt::Key_Escape},
        {"message, Escape", message, Qt::Key_Escape},
    };
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        AlertDialog dialog(test.alert, nullptr);
        int result = -1;
        QObject::connect(&dialog, &QDialog::finished, [&](int code) { result = code; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QPushButton* safe = dialog.button(test.alert.safeButton);
        for (int response = Alert::firstButton; dialog.button(response); ++response) {
            QPushButton* button = dialog.button(response);
            EXPECT_EQ(button->isDefault(), button == safe) << response;
            EXPECT_EQ(button->styleSheet().contains(Look::accent().name()), button == safe) << response;
        }
        EXPECT_EQ(QApplication::focusWidget(), safe);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(QApplication::focusWidget(), test.key);
        AppClock::advance(ButtonKeys::repeatWait);
        EXPECT_EQ(result, test.alert.safeButton);
        EXPECT_FALSE(dialog.isVisible());
    }
    AppClock::reset();
}

// Tab and Backtab go through the quit question's buttons as they stand, Cancel, No, Yes, from the
// safe Cancel on: Tab went from Cancel to Yes, so two presses for Yes pressed No.
TEST(AlertDialog, TabGoesThroughTheButtonsAsTheyStand)
{
    const Alert quitQuestion = Alert::saveOrStayQuestion(QStringLiteral("Save the changes to the profile ann@x?"));
    const struct {
        Qt::Key key;
        int presses;
        const char* focused;
    } cases[] = {
        {Qt::Key_Tab, 1, "No"},       {Qt::Key_Tab, 2, "Yes"},     {Qt::Key_Tab, 3, "Cancel"},
        {Qt::Key_Backtab, 1, "Yes"},  {Qt::Key_Backtab, 2, "No"},  {Qt::Key_Backtab, 3, "Cancel"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << (test.key == Qt::Key_Tab ? "Tab x" : "Backtab x") << test.presses);
        AlertDialog dialog(quitQuestion, nullptr);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_EQ(QApplication::focusWidget(), dialog.button(quitQuestion.safeButton));
        for (int press = 0; press < test.presses; ++press) {
            QTest::keyClick(QApplication::focusWidget(), test.key);
        }
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), QLatin1String(test.focused));
    }
}

// A key that was down before a question opened answers nothing, neither its repeats, marked or
// not, nor its release (a Return held on the button that asked answered at once); a fresh key
// answers with the focused button as it is released.
TEST(AlertDialog, AKeyDownBeforeTheQuestionOpenedAnswersNothing)
{
    using enum KeyStrokes::Stroke;
    const Alert question = Alert::question(QStringLiteral("Send 480 to the meter?"), AlertSymbol::questionmark);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        KeyStrokes::Stroke repeats;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, repeat},
        {"Return, its repeats unmarked", Qt::Key_Return, Qt::NoModifier, unmarkedRepeat},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, repeat},
        {"Space, its repeats unmarked", Qt::Key_Space, Qt::NoModifier, unmarkedRepeat},
    };
    AppClock::setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        AlertDialog dialog(question, nullptr);
        int result = -1;
        QObject::connect(&dialog, &QDialog::finished, [&](int code) { result = code; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_EQ(QApplication::focusWidget(), dialog.button(question.safeButton));
        const auto strike = [&test](const std::vector<KeyStrokes::Stroke>& strokes) {
            KeyStrokes::strike(test.key, test.modifiers, strokes);
            AppClock::advance(ButtonKeys::repeatWait);
        };
        strike({test.repeats, test.repeats, test.repeats, up});
        EXPECT_EQ(result, -1);
        strike({down, test.repeats});
        EXPECT_EQ(result, -1);
        strike({up});
        EXPECT_EQ(result, question.safeButton);
        EXPECT_FALSE(dialog.isVisible());
    }
    AppClock::reset();
}

TEST(AlertPresenterOnScreen, SheetsAreWindowModalAndShowOneAfterAnother)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QList<int> responses;
    AlertPresenter::shared().beginSheet(&window, clockAlert, [&](int response) { responses << 10 + response; });
    AlertPresenter::shared().beginSheet(&window, Alert{QStringLiteral("second"), AlertSymbol::xmark, {}},
                                        [&](int response) { responses << 20 + response; });

    QList<AlertDialog*> shown = openDialogs(window);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->windowModality(), Qt::WindowModal);
    EXPECT_EQ(shown[0]->messageLabel()->text(), clockAlert.message);
    EXPECT_EQ(AlertPresenter::shared().sheetCount(&window), 2);

    shown[0]->button(1001)->click();
    EXPECT_EQ(responses, QList<int>{1011});
    shown = openDialogs(window);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->messageLabel()->text(), QStringLiteral("second"));

    shown[0]->button(1000)->click();
    EXPECT_EQ(responses, (QList<int>{1011, 1020}));
    EXPECT_TRUE(openDialogs(window).isEmpty());
    EXPECT_EQ(AlertPresenter::shared().sheetCount(&window), 0);
}

// A popover's alert is a sheet on the popover: answered by Escape, it leaves the popover with the
// focus, and the next Escape closes the popover.
TEST(AlertPresenterOnScreen, EscapeClosesAPopoverAfterItsAlert)
{
    QWidget window;
    window.resize(800, 600);
    auto* anchor = new QPushButton(QStringLiteral("Best value"), &window);
    window.show();
    auto* popover = new QWidget;
    auto* field = new QLineEdit(popover);
    const QPointer<QWidget> open(popover);
    PopoverPresenter::present(popover, anchor, PopoverPresenter::Edge::bottom);
    int response = 0;
    AlertPresenter::shared().beginSheet(field, Alert::question(QStringLiteral("Save 450?"), AlertSymbol::questionmark),
                                        [&](int answer) { response = answer; });
    const QList<AlertDialog*> alerts = popover->findChildren<AlertDialog*>();
    ASSERT_EQ(alerts.size(), 1);
    QApplication::setActiveWindow(alerts.front());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(response, Alert::secondButton);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == popover; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

TEST(AlertPresenterOnScreen, AnApplicationModalAlertBlocksAndReturnsTheButton)
{
    Qt::WindowModality modality = Qt::NonModal;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<AlertDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        modality = dialog->windowModality();
        dialog->button(1002)->click();
    });
    EXPECT_EQ(AlertPresenter::shared().runModal(clockAlert), 1002);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

// A sheet that deletes itself on close and alerts from its close path, as the choose-user sheet
// does when the meter answers that its memory is empty; or one closed while its own alert runs.
// Qt may run the sheet's deferred delete inside the alert's event loop (when the click that closed
// it was delivered deeper than that loop runs); here it runs while the alert waits, and must never
// take the alert with it.
TEST(AlertPresenterOnScreen, AnAlertStandsOnAWindowThatOutlivesIt)
{
    const struct {
        const char* name;
        bool closedBeforeTheAlert;
        bool sheetIsParent; // else the window that opened the sheet
    } cases[] = {
        {"closed, then alerting", true, false},
        {"closed while its alert runs: deleted once the alert is answered", false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QWidget window;
        window.show();
        auto* sheet = new QDialog(&window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<QDialog> closing(sheet);
        sheet->show();
        QWidget* parent = nullptr;
        whenModal([&](QWidget* modal) {
            if (closing) {
                closing->close();
                QEvent deferredDelete(QEvent::DeferredDelete);
                QCoreApplication::sendEvent(closing, &deferredDelete);
            }
            parent = modal->parentWidget();
            qobject_cast<AlertDialog*>(modal)->button(Alert::firstButton)->click();
        });
        if (test.closedBeforeTheAlert) {
            sheet->done(QDialog::Accepted);
        }
        // The window system reports a change of active window later: until then a closed sheet
        // is still the active window.
        QApplication::setActiveWindow(sheet);
        EXPECT_EQ(AlertPresenter::shared().runModal(Alert{QStringLiteral("No readings."), AlertSymbol::none, {}}),
                  Alert::firstButton);
        EXPECT_EQ(parent, test.sheetIsParent ? static_cast<QWidget*>(sheet) : &window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull());
    }
}

TEST(AlertPresenterOnScreen, TheFolderPanelChoosesFoldersOnly)
{
    QTemporaryDir folder;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool dirsOnly = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        mode = dialog->fileMode();
        dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a bak file"));
        dialog->reject();
    });
    EXPECT_EQ(AlertPresenter::shared().chooseFolder(nullptr, QStringLiteral("Choose a bak file")), std::nullopt);
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_TRUE(dirsOnly);
}

TEST(AlertPresenterOnScreen, TheFilePanelOffersItsTypeAndReturnsTheChosenFile)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/Export_QFDB_20240315143005.bak");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList filters;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        filters = dialog->nameFilters();
        dialog->setDirectory(folder.path());
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(AlertPresenter::shared().chooseFile(nullptr, QStringLiteral("Choose a bak file"), QStringLiteral("bak")),
              std::optional<QString>(path));
    EXPECT_EQ(filters, QStringList{"*.bak"});
}

// The folder panel, in a row's current folder, is typed the row's text in its name field, then
// Return. It uses the folder the text names, whole or relative; it opens in the home folder (not
// the folder the program was started from), then in the last folder chosen, which a cancel keeps.
TEST(AlertPresenterOnScreen, TheFolderPanelUsesTheFolderTypedAndOpensInTheLastOne)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString cur = root.filePath(QStringLiteral("cur"));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("cur/sub/deeper")) && QDir().mkpath(home));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    const struct {
        const char* name;
        QString current; // none: the folder it opened in
        QString typed;
        bool cancel;
        QString openedIn;
        std::optional<QString> used;
        bool listSelectsAnother = false; // its first row, after the text is typed
    } cases[] = {
        {"a whole path inside the current folder", cur, cur + QStringLiteral("/sub"), false, home,
         cur + QStringLiteral("/sub")},
        {"a path relative to the current folder", cur, QStringLiteral("sub/deeper"), false,
         cur + QStringLiteral("/sub"), cur + QStringLiteral("/sub/deeper")},
        {"nothing typed", cur, {}, false, cur + QStringLiteral("/sub/deeper"), cur},
        {"cancelled", {}, {}, true, cur, std::nullopt},
        {"after a cancel", {}, {}, false, cur, cur},
        {"a path typed while the list selects another", cur, cur + QStringLiteral("/sub/deeper"), false,
         cur, cur + QStringLiteral("/sub/deeper"), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QString openedIn;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            openedIn = dialog->directory().absolutePath();
            if (test.cancel) {
                dialog->reject();
                return;
            }
            if (!test.current.isEmpty()) {
                dialog->setDirectory(test.current);
            }
            QLineEdit* name = typeIntoNameField(*dialog, test.typed);
            ASSERT_NE(name, nullptr);
            if (test.listSelectsAnother) {
                auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
                ASSERT_NE(list, nullptr);
                list->selectionModel()->select(list->model()->index(0, 0, list->rootIndex()),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(AlertPresenter::shared().chooseFolder(nullptr, QStringLiteral("Choose a bak file")),
                  test.used);
        EXPECT_EQ(openedIn, test.openedIn);
    }
    qputenv("HOME", savedHome);
}

// The restore's file panel, typed a file's path (whole or relative to the folder shown) in its name
// field, then Return. It opens in the home folder, then in the folder of the last file chosen,
// which a cancel keeps, and in the home folder again once that folder is gone. A file of another
// type typed there (a CSV report) is the one chosen, for the import to tell why it refuses it.
TEST(AlertPresenterOnScreen, TheFilePanelOpensInTheLastFolderAndTakesTheFileTyped)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString backups = root.filePath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(backups));
    for (const char* name : {"Export_QFDB_20240315143005.bak", "report.csv"}) {
        QFile file(QDir(backups).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    const struct {
        const char* name;
        QString typed; // none: cancelled
        QString openedIn;
        std::optional<QString> chosen;
        bool removeBackupsFirst = false;
    } cases[] = {
        {"a whole path", backups + QStringLiteral("/Export_QFDB_20240315143005.bak"), home,
         backups + QStringLiteral("/Export_QFDB_20240315143005.bak")},
        {"cancelled", {}, backups, std::nullopt},
        {"a CSV report, relative, after a cancel", QStringLiteral("report.csv"), backups,
         backups + QStringLiteral("/report.csv")},
        {"its folder gone", {}, home, std::nullopt, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.removeBackupsFirst) {
            ASSERT_TRUE(QDir(backups).removeRecursively());
        }
        QString openedIn;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            openedIn = dialog->directory().absolutePath();
            if (test.typed.isEmpty()) {
                dialog->reject();
                return;
            }
            QLineEdit* name = typeIntoNameField(*dialog, test.typed);
            ASSERT_NE(name, nullptr);
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(AlertPresenter::shared().chooseFile(nullptr, QStringLiteral("Choose a bak file"),
                                                      QStringLiteral("bak")),
                  test.chosen);
        EXPECT_EQ(openedIn, test.openedIn);
    }
    qputenv("HOME", savedHome);
}
