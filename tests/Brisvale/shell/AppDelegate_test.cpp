/*
 * Tests the application delegate: its appearance choice, quitting on the last window, the save
 * action, and claiming the data folder through the writer lock. The ApplicationDelegate fixture
 * runs in-process and puts back the palette, style, lock call and clock it may have changed. The
 * Copies fixture instead starts separate WRITER_LOCK_PROBE processes whose data and configuration
 * folders lie under a temporary home. Each copy reports itself on its first line of output:
 * "writer", "ready" or "alert: " followed by the alert text. AlertScript queues the answers for
 * alerts and records what each test showed.
 */
#include "Brisvale/shell/AppDelegate.h"

#include "Brisvale/platform/AlertDialog.h"
#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/ButtonKeys.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/records/WriterLock.h"

#include "support/EventWait.h"
#include "support/FolderContents.h"
#include "support/LockHoldingProcess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QProcess>
#include <QSqlDatabase>
#include <QStyle>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace FolderContents;

namespace {

// SetUp closes any open store and clears the user folders, so each test starts with no connection
// and no files.
class ApplicationDelegate : public testing::Test {
protected:
    void SetUp() override
    {
        closeViewContext();
        TestEnvironment::clearUserFolders();
        savedPalette = QApplication::palette();
        savedStyle = QApplication::style()->name();
    }
    void TearDown() override
    {
        closeViewContext();
        // This puts back the default lock call after tests that replace it with a failing one.
        WriterLock::setLockCall({});
        AppClock::reset();
        // applicationDidFinishLaunching may switch the style and palette for the whole
        // application, so both are restored from the values saved in SetUp.
        QApplication::setStyle(savedStyle);
        QApplication::setPalette(savedPalette);
    }

    QPalette savedPalette;
    QString savedStyle;
};

// Copies of the application's start (the writer lock probe), run on one fresh data folder.
class Copies : public testing::Test {
protected:
    void TearDown() override { endCopies(); }

    void endCopies()
    {
        // Each copy is killed and then waited for, so no process still holds the lock or writes
        // files once the QProcess objects are destroyed.
        for (const std::unique_ptr<QProcess>& copy : copies) {
            copy->kill();
            waitForEnd(*copy);
        }
        copies.clear();
    }

    // A copy whose data and configuration folders lie under the temporary home; the further
    // arguments are the probe's (a lock call's delay, "wait").
    QProcess& start(const QString& email, const QStringList& further = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        // The offscreen platform lets the copies run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess& copy = *copies.emplace_back(std::make_unique<QProcess>());
        copy.setProcessEnvironment(environment);
        copy.start(QStringLiteral(WRITER_LOCK_PROBE), QStringList{email} + further);
        return copy;
    }

    // The copy's first line of output; empty when it ended without one.
    static QString firstLine(QProcess& copy)
    {
        // The wait ends on a complete line or on the process ending. If the copy ended without
        // printing a line, readLine returns nothing and the result is empty.
        waitUntil([&] { return copy.canReadLine() || copy.state() == QProcess::NotRunning; });
        return QString::fromUtf8(copy.readLine()).trimmed();
    }

    static void waitForEnd(QProcess& copy)
    {
        waitUntil([&] { return copy.state() == QProcess::NotRunning; });
    }

    QByteArray bytes(const QString& relativePath) const
    {
        QFile file(home.filePath(relativePath));
        // A missing file reads as empty, so before/after comparisons treat absence as empty
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> copies;
    // These paths are relative to the temporary home, matching the XDG folders set in start.
    const QString storeFile = QStringLiteral("data/Brisvale/Brisvale.sqlite");
    const QString stateFile = QStringLiteral("config/Brisvale/Brisvale.ini");
    const QString lockFile = QStringLiteral("data/Brisvale/Brisvale.lock");
};

QByteArray lockBytes()
{
    return bytesOf(WriterLock::filePath());
}

// The answer a person pressing Escape gives the alert, as shown on screen.
int escapeAnswers(const Alert& alert)
{
    // The clock is fixed before the dialog is shown and moved on by ButtonKeys::repeatWait after
    // the Escape press. It is then reset, so later code sees the real clock again. The result
    // stays -1 if the dialog never finishes.
    AppClock::setNow(QDateTime(QDate(2024, 3, 14), QTime(9, 0), Qt::UTC));
    AlertDialog dialog(alert, nullptr);
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, [&](int code) { result = code; });
    dialog.show();
    // Making the dialog active puts the focus widget inside it, so the Escape press reaches the
    // dialog.
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    AppClock::advance(ButtonKeys::repeatWait);
    AppClock::reset();
    return result;
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(30, 30, 30));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(20, 20, 20));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    return palette;
}

}

// A light palette, window colour (236, 236, 236), keeps its style and colours. A dark one is
// replaced by the fusion style with a light palette: base lightness above 200 and text lightness
// below 80.
TEST_F(ApplicationDelegate, ADarkDesktopGetsTheLightAppearanceALightOneIsLeftAlone)
{
    AppDelegate delegate;
    QPalette light;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    QApplication::setPalette(light);
    const QString styleBefore = QApplication::style()->name();
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(QApplication::style()->name(), styleBefore);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(236, 236, 236));

    QApplication::setPalette(darkPalette());
    ASSERT_TRUE(AppDelegate::isDarkAppearance(QApplication::palette()));
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_FALSE(AppDelegate::isDarkAppearance(QApplication::palette()));
    EXPECT_GT(QApplication::palette().color(QPalette::Base).lightness(), 200);
    EXPECT_LT(QApplication::palette().color(QPalette::Text).lightness(), 80);
}

TEST_F(ApplicationDelegate, ClosingTheLastWindowQuits)
{
    // Setting false first shows that the delegate's constructor is what turns quitting on.
    QApplication::setQuitOnLastWindowClosed(false);
    AppDelegate delegate;
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(ApplicationDelegate, SaveWithoutAStoreFileCreatesNone)
{
    AppDelegate delegate;
    delegate.saveAction();
    EXPECT_FALSE(StoreFile::exists());
}

TEST_F(ApplicationDelegate, SaveWritesThePendingChanges)
{
    // The new profile is a pending change. After the save, the context is closed and the profile
    // is fetched again, which shows it was written to the store rather than kept only in memory.
    ProfilePtr profile = viewContext().insertProfile();
    profile->email = QStringLiteral("ann@example.com");
    ASSERT_TRUE(viewContext().hasChanges());
    AppDelegate delegate;
    delegate.saveAction();
    EXPECT_FALSE(viewContext().hasChanges());
    closeViewContext();
    const StoreResult<ProfilePtr> stored = viewContext().fetchProfile(QStringLiteral("ann@example.com"));
    ASSERT_TRUE(stored.ok());
    EXPECT_NE(stored.value(), nullptr);
}

TEST_F(ApplicationDelegate, AFailedSaveIsShownInAnAlert)
{
    ProfilePtr profile = viewContext().insertProfile();
    profile->email = QStringLiteral("ann@example.com");
    viewContext().insertReading(profile); // no date: the store refuses the save
    AlertScript script;
    script.answer(1000);
    AppDelegate delegate;
    delegate.saveAction();
    ASSERT_EQ(script.shown().size(), 1);
    const Presentation& shown = script.last();
    EXPECT_EQ(shown.kind, Presentation::Kind::alert);
    EXPECT_EQ(shown.alert.symbol, AlertSymbol::xmark);
    // The message starts with the fixed sentence and a newline, and must carry more text after
    // them.
    EXPECT_TRUE(shown.alert.message.startsWith(QStringLiteral("Your changes could not be saved.\n")));
    EXPECT_GT(shown.alert.message.size(), QStringLiteral("Your changes could not be saved.\n").size());
}

TEST_F(ApplicationDelegate, SaveWithNothingPendingShowsNothing)
{
    // This opens the context without making any change, so saveAction has nothing to write and
    // shows no alert.
    viewContext();
    AlertScript script;
    AppDelegate delegate;
    delegate.saveAction();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(Copies, ASecondCopySaysTheFirstIsRunningAndQuitsTouchingNothing)
{
    // The first copy becomes the writer and writes the store and a state file naming its email.
    // Both files are snapshotted so the second copy's start can be compared byte for byte.
    QProcess& first = start(QStringLiteral("ann@example.com"));
    ASSERT_EQ(firstLine(first), QStringLiteral("writer"));
    const QByteArray store = bytes(storeFile);
    const QByteArray state = bytes(stateFile);
    ASSERT_FALSE(store.isEmpty());
    ASSERT_TRUE(state.contains("ann@example.com"));

    QProcess& second = start(QStringLiteral("bob@example.com"));
    EXPECT_EQ(firstLine(second),
        QStringLiteral("alert: ") + Localization::text(QStringLiteral("AppDelegate_AlertMessage_AlreadyRunning")));
    waitForEnd(second);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // The refused copy ends normally but with EXIT_FAILURE, and the first copy keeps running.
    EXPECT_EQ(second.exitCode(), EXIT_FAILURE);
    EXPECT_EQ(bytes(storeFile), store);
    EXPECT_EQ(bytes(stateFile), state);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// The kernel lets a killed copy's lock go at once: the next start takes the same file, which
// nothing removed, and names itself in it.
TEST_F(Copies, TheLockOfAKilledCopyIsTakenAtOnce)
{
    QProcess& first = start(QStringLiteral("ann@example.com"));
    ASSERT_EQ(firstLine(first), QStringLiteral("writer"));
    // The process id and the lock file's inode are taken before the kill. The lock file must still
    // begin with that id and a newline afterward, because nothing removed it.
    const QByteArray firstPid = QByteArray::number(first.processId());
    const ino_t inode = inodeOf(home.filePath(lockFile));
    first.kill(); // SIGKILL
    waitForEnd(first);
    ASSERT_TRUE(bytes(lockFile).startsWith(firstPid + '\n'));

    QProcess& second = start(QStringLiteral("bob@example.com"));
    EXPECT_EQ(firstLine(second), QStringLiteral("writer"));
    EXPECT_TRUE(bytes(stateFile).contains("bob@example.com"));
    EXPECT_TRUE(bytes(lockFile).startsWith(QByteArray::number(second.processId()) + '\n'));
    EXPECT_EQ(inodeOf(home.filePath(lockFile)), inode);
}

// What a report or an import cut short left in the work folders is gone once a copy holds the
// lock, and only then: the store and its copies stay, and the work of a copy that runs is its
// own.
TEST_F(Copies, TheWorkFoldersAreClearedOnceTheLockIsTaken)
{
    // Kept files are store backups and unreadable copies, which must survive. Leftovers sit in the
    // JsonFile and PDFMakeChartPic work folders.
    const QString folder = QStringLiteral("data/Brisvale/");
    const QStringList kept = {folder + QStringLiteral("Brisvale.sqlite.v1.bak"),
                              folder + QStringLiteral("Brisvale.sqlite.unreadable-2024-03-14-101500")};
    const QString importCopy = folder + QStringLiteral("JsonFile/BAK2JSON/Export_QFDB_20240314.json");
    const QString alreadyRunning = QStringLiteral("alert: ")
        + Localization::text(QStringLiteral("AppDelegate_AlertMessage_AlreadyRunning"));
    const struct {
        const char* name;
        QStringList leftovers;
        bool firstRuns; // the first copy still holds the lock when the second starts
    } cases[] = {
        {"an import cut short", {importCopy}, false},
        {"a report cut short",
         {folder + QStringLiteral("PDFMakeChartPic/PEF/0.png"),
          folder + QStringLiteral("PDFMakeChartPic/FEV1/0.png")},
         false},
        {"a plain file in a work folder's place", {folder + QStringLiteral("JsonFile")}, false},
        {"the import of a copy that runs", {importCopy}, true},
    };
    const auto write = [&](const QString& relativePath) {
        QDir().mkpath(QFileInfo(home.filePath(relativePath)).path());
        QFile file(home.filePath(relativePath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(relativePath.toUtf8());
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Removing the data folder gives each case a fresh store, which the first copy creates.
        QDir(home.filePath(QStringLiteral("data"))).removeRecursively();
        QProcess& first = start(QStringLiteral("ann@example.com"));
        ASSERT_EQ(firstLine(first), QStringLiteral("writer"));
        // The files are written only after the first copy reported "writer". Any clearing seen
        // afterward is therefore the second copy's doing.
        for (const QString& file : kept + test.leftovers) {
            write(file);
        }
        // When the first copy is killed, the second takes the lock and clears the leftovers. When
        // it keeps running, the second is refused and the leftovers stay.
        if (!test.firstRuns) {
            first.kill();
            waitForEnd(first);
        }

        QProcess& second = start(QStringLiteral("bob@example.com"));
        EXPECT_EQ(firstLine(second), test.firstRuns ? alreadyRunning : QStringLiteral("writer"));
        for (const QString& file : kept) {
            EXPECT_EQ(bytes(file), file.toUtf8());
        }
        EXPECT_FALSE(bytes(storeFile).isEmpty());
        for (const QString& file : test.leftovers) {
            EXPECT_EQ(QFileInfo::exists(home.filePath(file)), test.firstRuns) << file.toStdString();
        }
        for (QProcess* copy : {&first, &second}) {
            copy->kill();
            waitForEnd(*copy);
        }
    }
}

// Six copies started at once on a folder holding what earlier versions and crashes leave, each
// lock call slowed as on a busy machine or a network file system: exactly one becomes the writer
// and names itself in the lock file, the guard is gone, and every other copy says that Brisvale
// is already running and quits without writing.
TEST_F(Copies, CopiesStartedAtOnceMakeExactlyOneWriter)
{
    // Four folders, three delays and two rounds each give 24 rounds of six racing copies.
    constexpr int copiesAtOnce = 6;
    constexpr int roundsEach = 2;
    const QString guardFile = lockFile + QStringLiteral(".rmlock");
    // The guard is an empty lock file plus ".rmlock", with its modification time set three seconds
    // in the past.
    const auto emptyGuard = [&] {
        writeFile(home.filePath(guardFile), {});
        QFile file(home.filePath(guardFile));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3),
                                     QFileDevice::FileModificationTime));
    };
    // As an earlier version wrote it (QLockFile): a process gone, of this computer.
    const auto goneLock = [&] {
        // The lines are a process id, a name, this host name, this machine id and this boot id.
        writeFile(home.filePath(lockFile), "999999\nbrisvale\n" + QSysInfo::machineHostName().toUtf8() + '\n'
                            + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
    };
    const struct {
        const char* name;
        std::function<void()> leave;
    } folders[] = {
        {"nothing", [] {}},
        {"an empty guard a few seconds old", emptyGuard},
        {"a lock naming a process gone", goneLock},
        {"a guard and a lock",
         [&] {
             emptyGuard();
             goneLock();
         }},
    };
    const QString alreadyRunning = QStringLiteral("alert: ")
        + Localization::text(QStringLiteral("AppDelegate_AlertMessage_AlreadyRunning"));
    for (const auto& folder : folders) {
        // The delay is passed to the probe and slows each lock call by that many milliseconds.
        for (const int delay : {1, 5, 30}) {
            for (int round = 0; round < roundsEach; ++round) {
                SCOPED_TRACE(testing::Message() << folder.name << ", lock call slowed by " << delay
                                                << " ms, round " << round + 1);
                // Each round ends the previous round's copies and wipes the home, so the round
                // starts from what folder.leave writes alone.
                endCopies();
                QDir(home.path()).removeRecursively();
                QDir().mkpath(home.filePath(QStringLiteral("data/Brisvale")));
                folder.leave();
                // With "wait", a copy prints "ready" and holds until it reads "go". All six reach
                // that point before any is released, so they race for the lock.
                for (int i = 0; i < copiesAtOnce; ++i) {
                    QProcess& copy = start(QStringLiteral("copy%1@example.com").arg(i),
                                           {QString::number(delay), QStringLiteral("wait")});
                    ASSERT_EQ(firstLine(copy), QStringLiteral("ready"));
                }
                for (const std::unique_ptr<QProcess>& copy : copies) {
                    copy->write("go\n");
                }
                std::vector<int> writers;
                for (int i = 0; i < copiesAtOnce; ++i) {
                    // Reading each copy's first line in order also waits for all six to decide.
                    const QString said = firstLine(*copies[size_t(i)]);
                    if (said == QStringLiteral("writer")) {
                        writers.push_back(i);
                    } else {
                        EXPECT_EQ(said, alreadyRunning) << "copy " << i;
                    }
                }
                EXPECT_EQ(writers.size(), 1U);
                // The rest of the round indexes the single writer, so it is skipped when there is
                // not exactly one.
                if (writers.size() != 1) {
                    continue;
                }
                QProcess& writer = *copies[size_t(writers.front())];
                EXPECT_TRUE(bytes(lockFile).startsWith(QByteArray::number(writer.processId()) + '\n'));
                // The guard is gone whichever folder the round began with.
                EXPECT_FALSE(QFileInfo::exists(home.filePath(guardFile)));
                const QByteArray state = bytes(stateFile);
                EXPECT_TRUE(state.contains(QStringLiteral("copy%1@").arg(writers.front()).toUtf8()));
                // Exactly one email in the state file, and it is the writer's, shows that no
                // refused copy wrote its own.
                EXPECT_EQ(state.count("@example.com"), 1);
            }
        }
    }
}

// The start can't make this copy the writer: another running copy holds the lock, named by what
// its file says, or the lock file can't be made, in the system's words. An alert with OK alone
// says so, and the data folder is as it was, the lock file too.
TEST_F(ApplicationDelegate, AStartThatCantTakeTheLockSaysWhyAndTouchesNothing)
{
    const QString data = TestEnvironment::root() + QStringLiteral("/data");
    const QString lock = WriterLock::filePath();
    const QString host = QSysInfo::machineHostName();
    // This value stands for a machine id other than this computer's.
    const QByteArray anotherMachine = "0123456789abcdef0123456789abcdef";
    // The record uses the lock file's line layout: process id 4242, name, host, machine id and
    // this boot id.
    const auto record = [](const QByteArray& host, const QByteArray& machine) {
        return "4242\nbrisvale\n" + host + '\n' + machine + '\n' + QSysInfo::bootUniqueId() + '\n';
    };
    std::optional<LockHoldingProcess> holder;
    // The returned maker creates the application folder and starts a LockHoldingProcess that holds
    // the lock with these contents. Resetting the optional releases the lock between cases.
    const auto heldWith = [&](const QByteArray& contents) {
        return [&, contents] {
            QDir().mkpath(StoreFile::folderPath());
            holder.emplace(lock, contents);
        };
    };
    const struct {
        const char* name;
        std::function<void()> make;
        QString message;
    } cases[] = {
        {"held by a copy on this computer",
         heldWith(record(host.toUtf8(), QSysInfo::machineUniqueId())),
         Localization::text(QStringLiteral("AppDelegate_AlertMessage_AlreadyRunning"))},
        {"held by a copy on a computer of this host name with another machine id",
         heldWith(record(host.toUtf8(), anotherMachine)),
         Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockInUse")).arg(lock, host)},
        {"held by a copy on another computer", heldWith(record("that-host", anotherMachine)),
         Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockInUse"))
             .arg(lock, QStringLiteral("that-host"))},
        {"a folder in the lock file's place", [&] { QDir().mkpath(lock + QStringLiteral("/inside")); },
         Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockNotMade")).arg(lock)
             + QStringLiteral("\nIs a directory")},
        {"a file where the application's folder should be",
         [] { QFile(StoreFile::folderPath()).open(QIODevice::WriteOnly); },
         Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockNotMade")).arg(lock)
             + QStringLiteral("\nNot a directory")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestEnvironment::clearUserFolders();
        holder.reset();
        test.make();
        // The folder listing, lock bytes and inode are snapshotted first, so any file the claim
        // created, changed or replaced would show up.
        const QStringList before = entriesUnder(data);
        const QByteArray lockBefore = lockBytes();
        const ino_t inode = inodeOf(lock);
        AlertScript script;
        script.answer(Alert::firstButton);
        AppDelegate delegate;
        EXPECT_FALSE(delegate.claimDataFolder());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().alert.message, test.message);
        EXPECT_EQ(script.last().alert.symbol, AlertSymbol::xmark);
        EXPECT_EQ(script.last().alert.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(entriesUnder(data), before);
        EXPECT_EQ(lockBytes(), lockBefore);
        EXPECT_EQ(inodeOf(lock), inode);
    }
    // Releasing the holder before the final clearing keeps no held lock on the folder being
    // removed.
    holder.reset();
    TestEnvironment::clearUserFolders();
}

// Where the folder's file system gives no lock (the lock call fails with another error than
// "held"), a question names the folder, the lock file and the system's words. Quit is the default
// and Escape's answer; Start Anyway starts without the lock. Either way nothing is removed: not
// the lock file, not the guard, not the work folders' leftovers, which may be another copy's.
TEST_F(ApplicationDelegate, AFolderThatCantBeLockedIsAskedAbout)
{
    const QString data = TestEnvironment::root() + QStringLiteral("/data");
    const QString lock = WriterLock::filePath();
    const QString leftover = StoreFile::folderPath() + QStringLiteral("/JsonFile/BAK2JSON/Export_QFDB_1.json");
    const struct {
        const char* name;
        int error;
        QString reason;
        int answer;
    } cases[] = {
        {"no locks, quit", ENOLCK, QStringLiteral("No locks available"), Alert::firstButton},
        {"a bad descriptor, quit", EBADF, QStringLiteral("Bad file descriptor"), Alert::firstButton},
        {"no locks, started anyway", ENOLCK, QStringLiteral("No locks available"),
         Alert::secondButton},
        {"a bad descriptor, started anyway", EBADF, QStringLiteral("Bad file descriptor"),
         Alert::secondButton},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestEnvironment::clearUserFolders();
        // A lock record naming process 999999, host "vm", and empty machine and boot lines.
        const QByteArray gone = "999999\nbrisvale\nvm\n\n\n";
        writeFile(lock, gone);
        // The guard and a work-folder leftover are written so the check can show that neither is
        // removed, even after Start Anyway.
        writeFile(lock + QStringLiteral(".rmlock"), {});
        writeFile(leftover, "an import cut short");
        const QStringList before = entriesUnder(data);
        const int error = test.error;
        // Every lock call now fails with the case's errno, ENOLCK or EBADF, neither of which means
        // "held".
        WriterLock::setLockCall([error](int) {
            errno = error;
            return -1;
        });
        AlertScript script;
        script.answer(test.answer);
        {
            AppDelegate delegate;
            // The claim succeeds only when the second button, Start Anyway, is chosen.
            EXPECT_EQ(delegate.claimDataFolder(), test.answer == Alert::secondButton);
        }
        ASSERT_EQ(script.shown().size(), 1);
        const Alert& asked = script.last().alert;
        // The message is the FolderNotLockable text with the folder and lock paths, a newline,
        // then the system's words for the errno.
        EXPECT_EQ(asked.message,
                  Localization::text(QStringLiteral("AppDelegate_AlertMessage_FolderNotLockable"))
                          .arg(StoreFile::folderPath(), lock)
                      + QLatin1Char('\n') + test.reason);
        EXPECT_EQ(asked.buttons, (QStringList{"Quit", "Start Anyway"}));
        EXPECT_EQ(asked.symbol, AlertSymbol::exclamationmarkTriangle);
        EXPECT_EQ(asked.safeButton, Alert::firstButton);
        // The recorded alert is shown in a real dialog to check that Escape picks Quit.
        EXPECT_EQ(escapeAnswers(asked), Alert::firstButton);
        EXPECT_EQ(entriesUnder(data), before);
        EXPECT_EQ(lockBytes(), gone);
    }
    TestEnvironment::clearUserFolders();
}

// The store is closed before the lock lets the data folder go: when the delegate has ended, the
// next copy takes the free lock, on the same file, and finds no connection of this one open.
TEST_F(ApplicationDelegate, TheStoreIsClosedBeforeTheLockIsLetGo)
{
    const struct {
        const char* name;
        bool opened;
    } cases[] = {
        {"a store that was opened", true},
        {"a store never opened", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The inode is read while the delegate still holds the lock, so it can be compared once
        // the delegate is gone.
        ino_t inode = 0;
        {
            AppDelegate delegate;
            ASSERT_TRUE(delegate.claimDataFolder());
            if (test.opened) {
                // The store is opened, and the named Brisvale connection exists. The test expects
                // openViewContext to return false here.
                ASSERT_FALSE(openViewContext());
                ASSERT_TRUE(QSqlDatabase::contains(QStringLiteral("Brisvale")));
            }
            inode = inodeOf(WriterLock::filePath());
            ASSERT_NE(inode, 0U);
        }
        // Once the delegate is destroyed, no database connection remains, and a store file exists
        // only if one was opened.
        EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList());
        EXPECT_EQ(StoreFile::exists(), test.opened);
        WriterLock next;
        // A fresh WriterLock takes the lock at once, on the same file, so ending the delegate
        // released the lock without removing the file.
        EXPECT_EQ(next.take(), WriterLock::Outcome::taken);
        EXPECT_EQ(inodeOf(WriterLock::filePath()), inode);
    }
}
