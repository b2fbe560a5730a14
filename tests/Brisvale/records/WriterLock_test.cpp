#include "Brisvale/records/WriterLock.h"

#include "Brisvale/platform/AppClock.h"
#include "Brisvale/records/StoreFile.h"

#include "support/FileSizeLimit.h"
#include "support/FolderContents.h"
#include "support/LockHoldingProcess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Outcomes by name in a failure's message.
inline void PrintTo(WriterLock::Outcome outcome, std::ostream* os)
{
    const char* const names[] = {"taken", "inUse", "unlockable", "unavailable"};
    *os << names[int(outcome)];
}

using namespace FolderContents;

namespace {

// A process number that no process has any longer: a child's, reaped.
pid_t goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// Whether a process holds the system's lock on the file the name names, asked through an open
// of its own (a lock belongs to its open file, so this process's own lock counts too).
bool isHeld(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const bool held = ::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(file);
    return held;
}

// A lock file as an earlier version (QLockFile) wrote it: process, program, host, machine id and
// boot id, one a line.
QByteArray earlierRecord(qint64 pid, const QByteArray& host, const QByteArray& machine)
{
    return QByteArray::number(pid) + "\nbrisvale\n" + host + '\n' + machine + '\n'
        + QSysInfo::bootUniqueId() + '\n';
}

const QByteArray thisHost = QSysInfo::machineHostName().toUtf8();
const QByteArray anotherMachine = "0123456789abcdef0123456789abcdef";

class WriterLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::clearUserFolders();
        QDir().mkpath(StoreFile::folderPath());
        AppClock::setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 15, 30), Qt::UTC));
    }
    void TearDown() override
    {
        WriterLock::setLockCall({});
        AppClock::reset();
        TestEnvironment::clearUserFolders();
    }

    // What the lock file says once this process holds it.
    static QByteArray thisCopysRecord()
    {
        return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
            + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
            + thisHost + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId()
            + "\n2024-03-14T10:15:30Z\n";
    }

    const QString path = WriterLock::filePath();
    const QString guard = WriterLock::filePath() + QStringLiteral(".rmlock");
};

}

// Whatever earlier versions and crashes left stops nobody once no process holds the lock: the
// copy takes the lock on the file as it is (the same inode), rewrites it to name itself and
// removes the guard. Nothing else in the folder is touched.
TEST_F(WriterLockTest, WhatEarlierCopiesLeftIsTakenOverRewrittenAndTheGuardRemoved)
{
    const pid_t gone = goneProcess();
    const QByteArray goneHere = earlierRecord(gone, thisHost, QSysInfo::machineUniqueId());
    const auto emptyGuardAged = [&](int seconds) {
        writeFile(guard, {});
        QFile file(guard);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                     QFileDevice::FileModificationTime));
    };
    const struct {
        const char* name;
        std::function<void()> make;
        bool fullDisk = false; // the record can't be written: the file is left empty
    } cases[] = {
        {"nothing", [] {}},
        {"an empty guard a few seconds old", [&] { emptyGuardAged(3); }},
        {"an empty guard just made", [&] { emptyGuardAged(0); }},
        {"an earlier version's lock naming a process gone, and its guard",
         [&] {
             writeFile(path, goneHere);
             writeFile(guard, goneHere);
         }},
        {"a lock naming a process gone", [&] { writeFile(path, goneHere); }},
        {"a lock naming a running process that doesn't hold it",
         [&] { writeFile(path, earlierRecord(::getppid(), thisHost, QSysInfo::machineUniqueId())); }},
        {"a lock of another computer that no process holds",
         [&] { writeFile(path, earlierRecord(4242, "that-host", anotherMachine)); }},
        {"a lock of this host name with another machine id that no process holds",
         [&] { writeFile(path, earlierRecord(4242, thisHost, anotherMachine)); }},
        {"an empty lock and an empty guard",
         [&] {
             writeFile(path, {});
             emptyGuardAged(3);
         }},
        {"garbage", [&] { writeFile(path, "\x01\x02 no lock\n"); }},
        {"a lock naming a process gone on a full disk", [&] { writeFile(path, goneHere); }, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        test.make();
        const ino_t inode = inodeOf(path);
        QStringList others = entriesUnder(StoreFile::folderPath());
        others.removeAll(guard);
        others.removeAll(path);

        WriterLock lock;
        WriterLock::Outcome outcome = WriterLock::Outcome::unavailable;
        {
            std::optional<FileSizeLimit> fullDisk;
            if (test.fullDisk) {
                fullDisk.emplace(0);
            }
            outcome = lock.take();
        }
        EXPECT_EQ(outcome, WriterLock::Outcome::taken);
        EXPECT_EQ(lock.reason(), QString());
        EXPECT_TRUE(isHeld(path));
        EXPECT_EQ(bytesOf(path), test.fullDisk ? QByteArray() : thisCopysRecord());
        if (inode != 0) {
            EXPECT_EQ(inodeOf(path), inode);
        }
        EXPECT_FALSE(QFileInfo::exists(guard));
        EXPECT_EQ(entriesUnder(StoreFile::folderPath()), others << path);
    }
}

// Another process holds the lock: in use, named by what its file says (empty for this computer
// and for a file that names none), and nothing in the folder changes: the file keeps its inode
// and its bytes, a guard beside it stays.
TEST_F(WriterLockTest, ALockAnotherProcessHoldsIsInUseNamedAndLeftAlone)
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    ASSERT_FALSE(machine.isEmpty());
    const struct {
        const char* name;
        QByteArray record;
        QString computer;
        bool guard = false;
    } cases[] = {
        {"this computer", earlierRecord(4242, thisHost, machine), {}},
        {"this computer under another host name", earlierRecord(4242, "another-host", machine), {}},
        {"another machine id under this host name", earlierRecord(4242, thisHost, anotherMachine),
         QString::fromUtf8(thisHost)},
        {"another host", earlierRecord(4242, "that-host", anotherMachine),
         QStringLiteral("that-host")},
        {"another host without a machine id", "4242\nbrisvale\nthat-host\n",
         QStringLiteral("that-host")},
        {"this host without a machine id", "4242\nbrisvale\n" + thisHost + '\n', {}},
        {"a machine id without a host", "4242\nbrisvale\n\n" + anotherMachine + '\n',
         QString::fromUtf8(anotherMachine)},
        {"a file its holder has not yet written", {}, {}},
        {"garbage naming a host", "no lock\nbrisvale\nthat-host\n", {}},
        {"another host, as an earlier version takes over a lock", earlierRecord(4242, "that-host", anotherMachine),
         QStringLiteral("that-host"), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        if (test.guard) {
            writeFile(guard, "4242\n");
        }
        const LockHoldingProcess holder(path, test.record);
        const ino_t inode = inodeOf(path);
        const QStringList before = entriesUnder(StoreFile::folderPath());

        WriterLock lock;
        EXPECT_EQ(lock.take(), WriterLock::Outcome::inUse);
        EXPECT_EQ(lock.otherComputer(), test.computer);
        EXPECT_EQ(lock.reason(), QString());
        EXPECT_EQ(inodeOf(path), inode);
        EXPECT_EQ(bytesOf(path), test.record);
        EXPECT_EQ(entriesUnder(StoreFile::folderPath()), before);
    }
}

// A file system without locks answers the lock call with another error than "held": the folder
// can't be locked, in the system's words, and nothing is removed or rewritten.
TEST_F(WriterLockTest, AFileSystemWithoutLocksIsToldAndNothingChanges)
{
    const struct {
        const char* name;
        int error;
        QString reason;
    } cases[] = {
        {"no locks (NFS without its lock service)", ENOLCK, QStringLiteral("No locks available")},
        {"a bad descriptor (NFS's emulated lock)", EBADF, QStringLiteral("Bad file descriptor")},
        {"an invalid argument", EINVAL, QStringLiteral("Invalid argument")},
        {"not supported", EOPNOTSUPP, QStringLiteral("Operation not supported")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        const QByteArray left = earlierRecord(goneProcess(), thisHost, QSysInfo::machineUniqueId());
        writeFile(path, left);
        writeFile(guard, {});
        const QStringList before = entriesUnder(StoreFile::folderPath());
        const int error = test.error;
        WriterLock::setLockCall([error](int) {
            errno = error;
            return -1;
        });

        WriterLock lock;
        EXPECT_EQ(lock.take(), WriterLock::Outcome::unlockable);
        EXPECT_EQ(lock.reason(), test.reason);
        EXPECT_EQ(bytesOf(path), left);
        EXPECT_EQ(entriesUnder(StoreFile::folderPath()), before);
        EXPECT_FALSE(isHeld(path));
    }
}

// The lock file can't be opened or made: the system's words say why, and the data folder is as it
// was. A folder that can't be written can't be told apart by root, who may write anywhere.
TEST_F(WriterLockTest, ALockFileThatCantBeOpenedIsExplained)
{
    const QString data = TestEnvironment::root() + QStringLiteral("/data");
    const QString folder = StoreFile::folderPath();
    const struct {
        const char* name;
        std::function<void()> make;
        QString reason;
        bool asRoot = true;
    } cases[] = {
        {"a folder in its place", [&] { QDir().mkpath(path + QStringLiteral("/inside")); },
         QStringLiteral("Is a directory")},
        {"a file where the application's folder should be",
         [&] {
             QDir(folder).removeRecursively();
             writeFile(folder, "not a folder");
         },
         QStringLiteral("Not a directory")},
        {"a link into a folder that doesn't exist",
         [&] { QFile::link(TestEnvironment::root() + QStringLiteral("/gone/Brisvale.lock"), path); },
         QStringLiteral("No such file or directory")},
        {"a folder that can't be written",
         [&] { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         QStringLiteral("Permission denied"), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.asRoot && ::geteuid() == 0) {
            continue;
        }
        SetUp();
        test.make();
        const QStringList before = entriesUnder(data);
        WriterLock lock;
        EXPECT_EQ(lock.take(), WriterLock::Outcome::unavailable);
        EXPECT_EQ(lock.reason(), test.reason);
        EXPECT_EQ(entriesUnder(data), before);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
    }
}

// Another process replaces or removes the name between the open and the lock (an earlier version
// removing what it took for a stale lock, another program): the lock taken is on a file no name
// leads to, so the copy starts over and ends holding what the name names, or finds it in use. One
// replaced at every attempt can't be locked.
TEST_F(WriterLockTest, ANameReplacedAsItIsLockedIsOpenedAgain)
{
    const QString made = path + QStringLiteral(".new");
    std::optional<LockHoldingProcess> newHolder;
    const auto replaceInAnotherProcess = [&] {
        const QByteArray from = QFile::encodeName(made);
        const QByteArray to = QFile::encodeName(path);
        const pid_t child = ::fork();
        if (child == 0) {
            const int file = ::open(from.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            const bool replaced = file >= 0 && ::write(file, "4242\n", 5) == 5
                && ::close(file) == 0 && ::rename(from.constData(), to.constData()) == 0;
            ::_exit(replaced ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    };
    const auto removeName = [&] { EXPECT_TRUE(QFile::remove(path)); };
    const auto replaceByAHeldFile = [&] {
        newHolder.emplace(made, earlierRecord(4242, "that-host", anotherMachine));
        EXPECT_EQ(::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()), 0);
    };
    const struct {
        const char* name;
        std::function<void()> replace;
        int replacements;
        WriterLock::Outcome outcome;
        QString computer{};
        QString reason{};
    } cases[] = {
        {"replaced once", replaceInAnotherProcess, 1, WriterLock::Outcome::taken},
        {"removed once", removeName, 1, WriterLock::Outcome::taken},
        {"replaced three times", replaceInAnotherProcess, 3, WriterLock::Outcome::taken},
        {"replaced by a file another process holds", replaceByAHeldFile, 1,
         WriterLock::Outcome::inUse, QStringLiteral("that-host")},
        {"replaced at every attempt", replaceInAnotherProcess, 1000,
         WriterLock::Outcome::unlockable, {},
         QStringLiteral("the lock file was replaced each time it was locked")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        newHolder.reset();
        int calls = 0;
        WriterLock::setLockCall([&](int descriptor) {
            if (calls++ < test.replacements) {
                test.replace();
            }
            return WriterLock::systemLock(descriptor);
        });

        WriterLock lock;
        EXPECT_EQ(lock.take(), test.outcome);
        EXPECT_EQ(lock.otherComputer(), test.computer);
        EXPECT_EQ(lock.reason(), test.reason);
        EXPECT_EQ(calls, std::min(test.replacements + 1, 100));
        if (test.outcome == WriterLock::Outcome::taken) {
            EXPECT_TRUE(isHeld(path));
            EXPECT_EQ(bytesOf(path), thisCopysRecord());
        }
        if (test.outcome == WriterLock::Outcome::unlockable) {
            EXPECT_FALSE(isHeld(path));
        }
    }
    newHolder.reset();
}

// The lock is held as long as its object lives, by nothing else: a second take keeps it, a second
// lock of this process finds it in use, a program this copy started holds nothing of it (the file
// is closed as a program starts), and once it ends the next copy takes the same file at once.
TEST_F(WriterLockTest, TheLockIsHeldUntilItEndsAndTheFileStays)
{
    pid_t started = -1;
    int said[2] = {-1, -1};
    ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
    {
        WriterLock first;
        ASSERT_EQ(first.take(), WriterLock::Outcome::taken);
        EXPECT_EQ(first.take(), WriterLock::Outcome::taken);
        WriterLock second;
        EXPECT_EQ(second.take(), WriterLock::Outcome::inUse);
        EXPECT_EQ(second.otherComputer(), QString());
        // A program that says so once it runs, when the system has closed what it closes at a
        // program's start, and then waits.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, said[1], STDOUT_FILENO);
        char shell[] = "sh";
        char command[] = "-c";
        char script[] = "echo running; exec sleep 600";
        char* const arguments[] = {shell, command, script, nullptr};
        ASSERT_EQ(::posix_spawnp(&started, "sh", &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(said[1]);
        char word = 0;
        ASSERT_EQ(::read(said[0], &word, 1), 1);
        ::close(said[0]);
    }
    const ino_t inode = inodeOf(path);
    EXPECT_NE(inode, 0U);
    EXPECT_FALSE(isHeld(path));
    WriterLock next;
    EXPECT_EQ(next.take(), WriterLock::Outcome::taken);
    EXPECT_EQ(inodeOf(path), inode);
    ::kill(started, SIGKILL);
    ::waitpid(started, nullptr, 0);
}
