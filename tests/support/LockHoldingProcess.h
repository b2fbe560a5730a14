#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Another process holding the system's lock (flock) on a file it opens, or makes, and writes, as a
// running copy of the application holds its lock file, until the object ends and kills it. Made
// by fork: the child calls only what is safe in the child of a process with threads.
class LockHoldingProcess {
public:
    LockHoldingProcess(const QString& path, const QByteArray& contents);
    ~LockHoldingProcess();
    LockHoldingProcess(const LockHoldingProcess&) = delete;
    LockHoldingProcess& operator=(const LockHoldingProcess&) = delete;

private:
    pid_t pid = -1;
};
