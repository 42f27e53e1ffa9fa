#pragma once
// Another program on the same files, for tests of what two programs do to
// one data folder: a forked child runs a first step, says it is done, and
// waits to be told to run its last step, to quit, or to be killed.

#include <functional>
#include <sys/types.h>

namespace vantarrows::test {

class CChildProcess {
public:
    // Forks; the child runs first and then waits. Returns once first is done.
    explicit CChildProcess(const std::function<void()>& first, const std::function<bool()>& last = {});
    // Kills the child if it still runs.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    // Has the child run its last step and end; gives the step's result.
    bool RunLast();
    // Has the child end without its last step, as a program quits.
    void Quit();
    // Ends the child as kill -9 does.
    void Kill();

private:
    // Waits for the child's end; true when it exited with 0.
    bool Reap();

    pid_t m_pid = -1;
    int m_go = -1;    // the parent says what to do next here
    int m_ready = -1; // the child says it has done its first step here
};

} // namespace vantarrows::test
