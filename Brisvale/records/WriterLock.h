#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

// The one writer of the application's folder: a lock file beside the store, taken when the
// application starts and held until it ends, so that a second copy on the same data folder never
// reads or writes the store, the state file or the work folders while the first one runs.
//
// QLockFile records the process number, the program's file name, the host name, and the machine's
// and the boot's ids, one a line. The machine's id tells whose a lock is: the host name changes
// while a copy runs (DHCP, hostnamectl) and two computers may share a name and a home folder, so
// it decides only for a lock without machine ids to compare (one written where the system has
// none), and then only after the boot's id, which is this computer's when it is this boot's.
//
// QLockFile also holds the system's lock (flock) on its file for as long as the copy runs. A lock
// file that a process holds so is in use, whatever it names, and is never removed nor offered for
// removal: a copy in a container with a machine id of its own, sharing the home folder, writes a
// lock that names this host with another machine id, and a process number that means nothing
// here. Where the system's locks can't tell (a file system without them), what the lock names
// decides alone.
//
// A lock of another computer is held: nothing here tells whether Brisvale still runs there, and
// two copies writing one store is the worst that can happen, so the user is told which computer
// holds it (a lock of another host without a machine id is taken for another computer's, since
// it can't be told from one). A lock of this host name with another machine id that no process
// holds is most likely this computer's own from before its system was reinstalled or its home
// folder restored: it is told apart (heldByNamesake), so that the user, who alone can tell, may
// have it taken over. A lock of this computer is held only while it names a live process of this
// user, since the computer last started, that runs the program that wrote it. Any other lock
// file that no process holds is stale and taken over: one that can't be read as a lock (empty,
// garbage, a folder, a dangling link, unreadable, a number beyond a process number's range), one
// of an earlier boot, and one whose process is gone, is a zombie (killed, not yet reaped), is
// another user's (the data folder is this user's: after a restart its number often belongs to a
// system service) or runs another program. A running copy may hold the lock for weeks, so the
// lock's age counts for nothing.
//
// The lock is made, and a stale one removed, only while this copy holds a guard beside it
// (Brisvale.lock.rmlock, the lock QLockFile takes for its own removal of a stale lock). A file is
// removed only while this copy holds the system's lock on it, so no process takes it in between.
// The guard is judged at once, as the lock is: one that no process holds and that can't be read
// (left empty by a copy killed between making it and writing it) or names no copy of this
// computer taking the lock at this moment is taken over, where QLockFile would wait 30 seconds
// for it to age; but not in the second after it was made (by its file time, one dated up to a
// minute ahead of the clock too), when the copy that made it may not yet hold it.
class WriterLock {
public:
    enum class Outcome {
        taken,          // this copy is the writer until the lock ends
        heldByAnother,  // another running copy is the writer
        heldElsewhere,  // a copy on another computer is the writer (otherComputer())
        unavailable,    // the lock file can't be made (reason())
        inTheWay,       // a stale lock can't be removed (reason())
        heldByNamesake, // a copy on a computer of this host name with another machine id is the
                        // writer (otherComputer(), lockWritten())
        inUse,          // a process holds the lock file, which names another computer or a copy
                        // that doesn't run here (otherComputer(): the host it names)
    };

    WriterLock();

    // Takes the lock without waiting; taking it again while held changes nothing.
    Outcome take();

    // The same, taking over a lock of this host name with another machine id too, once the user
    // has said that Brisvale no longer runs on that computer; removed as a stale lock is.
    Outcome takeFromNamesake();

    // Why the lock was not taken, in the system's words, after unavailable or inTheWay.
    QString reason() const { return failure; }

    // The computer whose copy holds the lock, after heldElsewhere, heldByNamesake and inUse: its
    // host name as the lock names it (its machine's id for a lock without one).
    QString otherComputer() const { return holderComputer; }

    // When the lock file was last written, after heldByNamesake: its modification time (the lock
    // records none of its own); invalid for a file whose time is 0.
    QDateTime lockWritten() const { return written; }

    // The lock file, <data location>/Brisvale/Brisvale.lock.
    static QString filePath();

private:
    Outcome claim(bool namesakeGone);
    Outcome answerHeld(bool namesakeGone);
    Outcome takeOver(const QString& named);
    Outcome inUse(const QString& named);
    Outcome cannotMake();

    QLockFile lock;
    QString failure;
    QString holderComputer;
    QDateTime written;
};
