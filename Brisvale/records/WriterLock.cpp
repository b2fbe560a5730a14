#include "Brisvale/records/WriterLock.h"

#include "Brisvale/platform/AppClock.h"
#include "Brisvale/records/StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a name replaced as it is locked is opened again before the folder counts as one that
// can't be locked: another program replacing it on every attempt would otherwise keep the start
// waiting for ever.
constexpr int attemptsAtMost = 100;

// What is read of a lock file to name its holder: far more than its lines take.
constexpr qsizetype recordRead = 1024;

WriterLock::LockCall& lockCallInUse()
{
    static WriterLock::LockCall call;
    return call;
}

int lockExclusively(int descriptor)
{
    const WriterLock::LockCall& call = lockCallInUse();
    return call ? call(descriptor) : WriterLock::systemLock(descriptor);
}

// Whether the name still names the open file: another program may have removed or replaced it
// between the open and the lock, and a lock on a file no name leads to keeps nobody out.
bool namesOpenFile(const QByteArray& name, int descriptor)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(name.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// This copy, one item a line, as the lock file names it.
QByteArray recordOfThisCopy()
{
    const QList<QByteArray> lines = {
        QByteArray::number(QCoreApplication::applicationPid()),
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8(),
        QSysInfo::machineHostName().toUtf8(),
        QSysInfo::machineUniqueId(),
        QSysInfo::bootUniqueId(),
        AppClock::now().toUTC().toString(Qt::ISODate).toUtf8(),
    };
    return lines.join('\n') + '\n';
}

// The start of a lock file, read through the descriptor that tried to lock it, without opening
// the file again. Reading at an offset reads nothing from a pipe put in the file's place, where a
// plain read would wait for a writer.
QByteArray recordOf(int descriptor)
{
    QByteArray record(recordRead, '\0');
    const ssize_t read = ::pread(descriptor, record.data(), size_t(record.size()), 0);
    record.resize(read > 0 ? qsizetype(read) : 0);
    return record;
}

// The computer a lock file names, empty for this one: its machine's id decides, as the host name
// changes while a copy runs (DHCP, hostnamectl) and two computers may share a name and a home
// folder; without ids to compare, the host name. A file whose first line is no process number
// (empty, as its holder has not yet written it, or garbage) names none.
QString computerNamedIn(const QByteArray& record)
{
    const QList<QByteArray> lines = record.split('\n');
    bool isNumber = false;
    lines.value(0).trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        return {};
    }
    const QByteArray host = lines.value(2).trimmed();
    const QByteArray machine = lines.value(3).trimmed();
    const QByteArray thisMachine = QSysInfo::machineUniqueId();
    const bool here = !machine.isEmpty() && !thisMachine.isEmpty()
        ? machine == thisMachine
        : host.isEmpty() || host == QSysInfo::machineHostName().toUtf8();
    return here ? QString() : QString::fromUtf8(host.isEmpty() ? machine : host);
}

}

WriterLock::~WriterLock()
{
    if (file >= 0) {
        ::close(file);
    }
}

WriterLock::Outcome WriterLock::take()
{
    if (file >= 0) {
        return Outcome::taken;
    }
    QDir().mkpath(StoreFile::folderPath());
    const QByteArray name = QFile::encodeName(filePath());
    for (int attempt = 0; attempt < attemptsAtMost; ++attempt) {
        const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            return failed(Outcome::unavailable, errno);
        }
        if (const std::optional<Outcome> outcome = lockOpened(descriptor, name)) {
            return *outcome;
        }
    }
    failure = QStringLiteral("the lock file was replaced each time it was locked");
    return Outcome::unlockable;
}

// Locks the file opened under the name and keeps it as this copy's lock; nothing when the name
// was replaced or removed meanwhile, and the copy starts over. The file is closed unless kept.
std::optional<WriterLock::Outcome> WriterLock::lockOpened(int descriptor, const QByteArray& name)
{
    if (lockExclusively(descriptor) != 0) {
        const Outcome outcome =
            errno == EWOULDBLOCK ? heldBy(descriptor) : failed(Outcome::unlockable, errno);
        ::close(descriptor);
        return outcome;
    }
    if (!namesOpenFile(name, descriptor)) {
        ::close(descriptor);
        return std::nullopt;
    }
    file = descriptor;
    nameThisCopy();
    return Outcome::taken;
}

WriterLock::Outcome WriterLock::heldBy(int descriptor)
{
    holderComputer = computerNamedIn(recordOf(descriptor));
    return Outcome::inUse;
}

WriterLock::Outcome WriterLock::failed(Outcome outcome, int error)
{
    failure = qt_error_string(error);
    return outcome;
}

// Rewrites the file to name this copy, and removes the guard that earlier versions left. The
// record only names the holder in messages: where it can't be written (a full disk), the lock
// holds all the same.
void WriterLock::nameThisCopy() const
{
    const QByteArray record = recordOfThisCopy();
    if (::ftruncate(file, 0) == 0) {
        [[maybe_unused]] const ssize_t written =
            ::pwrite(file, record.constData(), size_t(record.size()), 0);
    }
    ::unlink(QFile::encodeName(filePath() + QStringLiteral(".rmlock")).constData());
}

QString WriterLock::filePath()
{
    return StoreFile::folderPath() + QStringLiteral("/Brisvale.lock");
}

int WriterLock::systemLock(int descriptor)
{
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result;
}

void WriterLock::setLockCall(LockCall call)
{
    lockCallInUse() = std::move(call);
}
