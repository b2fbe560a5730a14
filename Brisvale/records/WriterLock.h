#pragma once

#include <QString>

#include <functional>
#include <optional>

// The one writer of the application's folder: the system's exclusive lock (flock) on the file
// Brisvale.lock beside the store, taken when the application starts and held through the file's
// open descriptor until the copy ends. A second copy on the same data folder then never reads or
// writes the store, the state file or the work folders while the first one runs.
//
// The kernel lets the lock go the moment its copy ends, however it ends (quit, crash, SIGKILL),
// so there is never a stale lock to judge, and nothing ever removes the file: a copy that removed
// it while another held it would let a third one make a new file and lock that. After the lock is
// taken, the name must still name the file locked (the same device and inode), else another
// program replaced or removed it in between and the copy starts over on what the name now names.
//
// What the file says only names its holder in messages: the process number, the program's file
// name, the host name, the machine's and the boot's ids and the start time, one a line. The first
// five are what earlier versions wrote through QLockFile, so that a running one of those takes
// this file for a running copy's. The holder rewrites the file once it holds the lock, and removes
// the guard Brisvale.lock.rmlock that those versions took while they removed a stale lock.
//
// The holder never opens the file a second time: where the system emulates flock by record locks
// (NFS), closing any descriptor of the file lets the process's lock go. On a file system without
// locks (an error other than "held by another"), the copy is told so and decides nothing itself:
// two writers never happen silently.
class WriterLock {
public:
    enum class Outcome {
        taken,       // this copy is the writer until the lock ends
        inUse,       // another running copy holds the lock (otherComputer())
        unlockable,  // the folder's file system gives no lock (reason())
        unavailable, // the lock file can't be opened or made (reason())
    };

    // The call that takes the system's lock on an open file without waiting: 0, or -1 with errno
    // set (EWOULDBLOCK when another holds the lock).
    using LockCall = std::function<int(int descriptor)>;

    WriterLock() = default;
    // Closes the file, which lets the lock go; the file stays.
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Takes the lock without waiting; taking it again while held changes nothing.
    Outcome take();

    // Why the lock was not taken, in the system's words, after unlockable and unavailable.
    QString reason() const { return failure; }

    // After inUse: the computer whose copy holds the lock, as the file names it (its host name,
    // or its machine's id for a file without one); empty when the file names this computer or
    // names none.
    QString otherComputer() const { return holderComputer; }

    // The lock file, <data location>/Brisvale/Brisvale.lock.
    static QString filePath();

    // The system's lock call, flock: exclusive and without waiting.
    static int systemLock(int descriptor);

    // For tests: the call every lock from now on takes in place of systemLock (one that waits
    // first, or fails with a given error); an empty one restores systemLock.
    static void setLockCall(LockCall call);

private:
    std::optional<Outcome> lockOpened(int descriptor, const QByteArray& name);
    Outcome heldBy(int descriptor);
    Outcome failed(Outcome outcome, int error);
    void nameThisCopy() const;

    int file = -1;
    QString failure;
    QString holderComputer;
};
