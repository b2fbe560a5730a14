#include "Brisvale/records/WriterLock.h"

#include "Brisvale/platform/AppClock.h"
#include "Brisvale/records/StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// What /proc tells of a process: its state (R, S, D, Z ...) and its effective user.
struct ProcessStatus {
    char state = '?';
    std::optional<uid_t> user;
};

std::optional<ProcessStatus> statusOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    ProcessStatus status;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(0) == "State:") {
            const QByteArray state = fields.value(1);
            status.state = state.isEmpty() ? '?' : state.front();
        } else if (fields.value(0) == "Uid:") {
            bool read = false;
            const uint user = fields.value(2).toUInt(&read); // real, effective, saved, file system
            status.user = read ? std::optional<uid_t>(uid_t(user)) : std::nullopt;
        }
    }
    return status;
}

// The file name of the program a process runs, as QLockFile records it; empty when it can't be
// told (a kernel thread runs none). A program replaced on disk while it runs (an update) is still
// itself.
QString programOf(pid_t pid)
{
    QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString replaced = QStringLiteral(" (deleted)");
    if (program.endsWith(replaced)) {
        program.chop(replaced.size());
    }
    return QFileInfo(program).fileName();
}

// Whether the process is a copy of the program that holds the lock: a live process of this user
// that runs it. kill answers EPERM for another user's process, which can't be a copy on this
// user's data folder (root may signal anyone, so the owner is read as well); a zombie, a copy
// killed and not yet reaped by its parent, holds nothing. Without /proc to ask, any process that
// runs under the number is taken for the copy.
bool runsTheCopy(pid_t pid, const QString& program)
{
    if (::kill(pid, 0) != 0) {
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral("/proc/self/status"))) {
        return true;
    }
    const std::optional<ProcessStatus> status = statusOf(pid);
    return status && status->user == ::geteuid() && status->state != 'Z'
        && programOf(pid) == program;
}

// The machine's and the boot's ids that QLockFile writes after the host; empty where a lock has
// none (one written where the system has no machine id, or by an older QLockFile).
struct WrittenIds {
    QByteArray machine;
    QByteArray boot;
};

WrittenIds idsOf(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> lines;
    while (lines.size() < 5 && !file.atEnd()) {
        lines << file.readLine(256).trimmed();
    }
    return WrittenIds{lines.value(3), lines.value(4)};
}

// Whether a lock was written on this computer. Without machine ids to compare, a lock of this
// boot is (a boot's id is drawn anew at random at each start), and otherwise the host name
// decides, an empty one naming none.
bool writtenHere(const QString& host, const WrittenIds& written)
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!written.machine.isEmpty() && !machine.isEmpty()) {
        return written.machine == machine;
    }
    if (!written.boot.isEmpty() && written.boot == QSysInfo::bootUniqueId()) {
        return true;
    }
    return host.isEmpty() || host == QSysInfo::machineHostName();
}

bool writtenInAnotherBoot(const WrittenIds& written)
{
    const QByteArray current = QSysInfo::bootUniqueId();
    return !written.boot.isEmpty() && !current.isEmpty() && written.boot != current;
}

// Whether a lock of this host name, written where the machine's ids differ, is this computer's as
// it was before (the lock's machine id is not this one's, and the host name is the same).
bool writtenByNamesake(const QString& host, const WrittenIds& written)
{
    return !written.machine.isEmpty() && !host.isEmpty() && host == QSysInfo::machineHostName();
}

enum class Holder { none, thisComputer, namesake, anotherComputer };

struct LockHolder {
    Holder kind = Holder::none;
    QString computer; // as the lock names it: its host, or its machine's id for a lock without one
};

// Who holds a lock file, the lock or its guard, by what it names (the class's comment gives the
// rule); none for a stale one. A lock of this computer that names this very process, which
// doesn't hold it, was left by an earlier process of the same number (before the computer
// restarted). A number beyond pid_t's would be cut to another one (0 asks after this process's own
// group).
LockHolder holderOf(const QLockFile& file, const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!file.getLockInfo(&pid, &host, &program) || pid <= 0
        || pid > std::numeric_limits<pid_t>::max()) {
        return {};
    }
    const WrittenIds written = idsOf(path);
    const QString computer = host.isEmpty() ? QString::fromUtf8(written.machine) : host;
    if (!writtenHere(host, written)) {
        return {writtenByNamesake(host, written) ? Holder::namesake : Holder::anotherComputer,
                computer};
    }
    if (writtenInAnotherBoot(written) || pid == QCoreApplication::applicationPid()) {
        return {Holder::none, computer};
    }
    return {runsTheCopy(pid_t(pid), program) ? Holder::thisComputer : Holder::none, computer};
}

// What the system's locks (flock) tell of a file: a process holds it, none does, or it can't be
// told (a file system without them answers with another error than "would block").
enum class Hold { free, held, unknown };

// Opens a lock file to ask after its hold: read-only, so that any file will do, without following
// a link (QLockFile makes none, so no copy holds one) and without waiting on a pipe.
int openUnfollowed(const QByteArray& name)
{
    return ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// The hold of a file opened (or not) by openUnfollowed, taking the system's lock of the given
// kind on it when none is in the way. A link, and a file this user may not open, which no copy
// of this user's made (it can open what it makes), are held by no copy.
Hold holdOfOpened(int fd, int kind)
{
    if (fd < 0) {
        return errno == ENOENT || errno == ELOOP || errno == EACCES || errno == EPERM
            ? Hold::free
            : Hold::unknown;
    }
    if (::flock(fd, kind | LOCK_NB) == 0) {
        return Hold::free;
    }
    return errno == EWOULDBLOCK ? Hold::held : Hold::unknown;
}

// Whether a process holds a file, asked without keeping it from anyone: a shared lock, let go at
// once.
Hold holdOf(const QString& path)
{
    const int fd = openUnfollowed(QFile::encodeName(path));
    const Hold hold = holdOfOpened(fd, LOCK_SH);
    if (fd >= 0) {
        ::close(fd);
    }
    return hold;
}

// Removes a stale lock file, the lock or its guard, unless a process holds it: it is removed
// while this copy holds the system's lock on it, so that no process takes it in between. Where
// that can't be told, the file is taken for held or free as the caller says. Answers 0 when it is
// gone (a file gone already is as good as removed), EWOULDBLOCK when it is held, or the system's
// error.
int removeUnheld(const QString& path, Hold unknownAs)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = openUnfollowed(name);
    Hold hold = holdOfOpened(fd, LOCK_EX);
    if (hold == Hold::unknown) {
        hold = unknownAs;
    }
    int error = EWOULDBLOCK;
    if (hold == Hold::free) {
        error = ::unlink(name.constData()) == 0 || errno == ENOENT ? 0 : errno;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return error;
}

// Whether a file was made less than a second ago by its modification time, or is dated up to a
// minute ahead of this computer's clock (another computer's clock running a little ahead). One
// dated further ahead was left before this computer's clock was set back: taking it for just made
// would refuse every start until the clock caught up. A file without a time (0) is old.
bool justMade(const QString& path)
{
    const QDateTime made = QFileInfo(path).lastModified();
    if (!made.isValid()) {
        return false;
    }
    const qint64 age = made.msecsTo(AppClock::now());
    return age < 1000 && age > -60 * 1000;
}

// Takes the guard beside the lock. One that QLockFile finds in the way is judged as the lock is
// and taken over when it is stale and was not just made: the copy that made it may be about to
// take the system's lock on it. QLockFile's own rule by age, which would take over one dated far
// ahead of the clock, is left out. False (with the guard's error) when it is held or can't be
// made.
bool takeGuard(QLockFile& guard, const QString& path)
{
    guard.setStaleLockTime(0);
    if (guard.tryLock(0)) {
        return true;
    }
    if (guard.error() != QLockFile::LockFailedError || holderOf(guard, path).kind != Holder::none
        || justMade(path) || removeUnheld(path, Hold::held) != 0) {
        return false;
    }
    return guard.tryLock(0);
}

}

WriterLock::WriterLock()
    : lock(filePath())
{
    lock.setStaleLockTime(0);
}

WriterLock::Outcome WriterLock::take()
{
    return claim(false);
}

WriterLock::Outcome WriterLock::takeFromNamesake()
{
    return claim(true);
}

// The lock is made, and a stale one removed, only while this copy holds the guard, which QLockFile
// also takes for its own removal of a stale lock (and then keeps out of the way): copies taking
// the lock at the same moment do it one after the other, and of two that find the same stale
// lock, the later one finds the earlier one's new lock, held.
WriterLock::Outcome WriterLock::claim(bool namesakeGone)
{
    if (lock.isLocked()) {
        return Outcome::taken;
    }
    QDir().mkpath(StoreFile::folderPath());
    const QString guardPath = filePath() + QStringLiteral(".rmlock");
    QLockFile guard(guardPath);
    if (!takeGuard(guard, guardPath)) {
        // Another copy is taking the lock at this moment.
        return guard.error() == QLockFile::LockFailedError ? Outcome::heldByAnother : cannotMake();
    }
    if (lock.tryLock(0)) {
        return Outcome::taken;
    }
    if (lock.error() != QLockFile::LockFailedError) {
        return cannotMake();
    }
    return answerHeld(namesakeGone);
}

// The lock file is in the way: taken over when stale (or a namesake's the user has let go),
// otherwise who holds it. A lock a process holds is in use whatever it names.
WriterLock::Outcome WriterLock::answerHeld(bool namesakeGone)
{
    const LockHolder holder = holderOf(lock, filePath());
    if (holder.kind != Holder::thisComputer && holdOf(filePath()) == Hold::held) {
        return inUse(holder.computer);
    }
    switch (holder.kind) {
    case Holder::none:
        return takeOver(holder.computer);
    case Holder::thisComputer:
        return Outcome::heldByAnother;
    case Holder::namesake:
        holderComputer = holder.computer;
        written = QFileInfo(filePath()).lastModified();
        return namesakeGone ? takeOver(holder.computer) : Outcome::heldByNamesake;
    case Holder::anotherComputer:
        holderComputer = holder.computer;
        return Outcome::heldElsewhere;
    }
    return Outcome::heldByAnother;
}

// A process holds the lock file: a copy running on the computer the lock names, or elsewhere
// sharing the folder (a container of this computer, or a computer whose file locks reach this
// one's). One that names no computer is simply another copy's.
WriterLock::Outcome WriterLock::inUse(const QString& named)
{
    holderComputer = named;
    return named.isEmpty() ? Outcome::heldByAnother : Outcome::inUse;
}

// Removes the stale lock, asking once more whether a process holds it as it does, and takes the
// lock in its place. Where the system's locks can't tell, the lock is removed on what it names.
WriterLock::Outcome WriterLock::takeOver(const QString& named)
{
    const int error = removeUnheld(filePath(), Hold::free);
    if (error == EWOULDBLOCK) {
        return inUse(named);
    }
    if (error != 0) {
        failure = filePath() + QStringLiteral(": ") + qt_error_string(error);
        return Outcome::inTheWay;
    }
    if (lock.tryLock(0)) {
        return Outcome::taken;
    }
    return lock.error() == QLockFile::LockFailedError ? Outcome::heldByAnother : cannotMake();
}

// QLockFile tells only that it failed: a file made and written beside it, as the lock file is,
// gives the system's words for why (a full disk, a folder that can't be written or made).
WriterLock::Outcome WriterLock::cannotMake()
{
    QTemporaryFile probe(filePath() + QStringLiteral("-XXXXXX"));
    if (!probe.open()) {
        failure = probe.errorString();
    } else if (probe.write(QByteArray(128, '\n')) != 128 || !probe.flush()) {
        failure = probe.errorString();
    } else {
        failure = QStringLiteral("the lock file could not be made");
    }
    return Outcome::unavailable;
}

QString WriterLock::filePath()
{
    return StoreFile::folderPath() + QStringLiteral("/Brisvale.lock");
}
