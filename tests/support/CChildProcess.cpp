/*
 * Forks a child that runs one function and then waits on a pipe until the parent has it run a last
 * function, tells it to quit or kills it. The constructor returns once the child reports over a
 * second pipe that the first function is done, or has ended before that.
 */
#include "CChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace vantarrows::test {

namespace {

constexpr char kQuit = 'q';
constexpr char kLast = 'l';

// End of file and read errors count as kQuit, so they never start the last function.
char ReadByte(int fd) {
    char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got == 1 ? byte : kQuit;
}

void WriteByte(int fd, char byte) {
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

} // namespace

CChildProcess::CChildProcess(const std::function<void()>& first, const std::function<bool()>& last) {
    int go[2];
    int ready[2];
    if (::pipe(go) != 0 || ::pipe(ready) != 0)
        std::abort();
    m_pid = ::fork();
    if (m_pid < 0)
        std::abort();
    if (m_pid == 0) {
        ::close(go[1]);
        ::close(ready[0]);
        first();
        WriteByte(ready[1], 'r');
        // The exit status is 1 only if the last function ran and returned false.
        const bool ran = ReadByte(go[0]) == kLast;
        // _exit: the child leaves without the parent's exit handlers and
        // buffered output.
        ::_exit(!ran || !last || last() ? 0 : 1);
    }
    ::close(go[0]);
    ::close(ready[1]);
    m_go = go[1];
    m_ready = ready[0];
    ReadByte(m_ready);
}

CChildProcess::~CChildProcess() {
    if (m_pid > 0)
        Kill();
    ::close(m_go);
    ::close(m_ready);
}

bool CChildProcess::RunLast() {
    WriteByte(m_go, kLast);
    return Reap();
}

void CChildProcess::Quit() {
    WriteByte(m_go, kQuit);
    Reap();
}

void CChildProcess::Kill() {
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    Reap();
}

bool CChildProcess::Reap() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A process number may be reused after the wait, so it is forgotten here and a later Kill
    // sends no signal.
    m_pid = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace vantarrows::test
