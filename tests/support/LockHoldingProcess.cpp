/*
 * Forks a child that opens or makes the file, takes its flock without waiting, writes the contents
 * and answers 'y' or 'n' through a pipe, then sleeps until the destructor kills and reaps it.
 */
#include "support/LockHoldingProcess.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void hold(const char* name, const QByteArray& contents, int ready)
{
    const int file = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // The file is emptied only once the lock is held, so a file another process locks keeps its
    // contents.
    const bool held = file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) == 0
        && ::ftruncate(file, 0) == 0
        && ::write(file, contents.constData(), size_t(contents.size())) == contents.size();
    const char answer = held ? 'y' : 'n';
    // _exit skips the parent's copied atexit handlers and stdio buffers.
    if (::write(ready, &answer, 1) != 1 || !held) {
        ::_exit(1);
    }
    for (;;) {
        ::pause();
    }
}

}

LockHoldingProcess::LockHoldingProcess(const QString& path, const QByteArray& contents)
{
    const QByteArray name = QFile::encodeName(path);
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe for the holding process";
        return;
    }
    pid = ::fork();
    if (pid == 0) {
        hold(name.constData(), contents, ready[1]);
    }
    ::close(ready[1]); // a child that ends without a word ends the read
    char answer = 0;
    if (pid < 0 || ::read(ready[0], &answer, 1) != 1 || answer != 'y') {
        ADD_FAILURE() << "no process holds " << path.toStdString();
    }
    ::close(ready[0]);
}

LockHoldingProcess::~LockHoldingProcess()
{
    // pid stays -1 when the pipe failed, so nothing is killed.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}
