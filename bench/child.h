#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace piyomoji {

// A program started by a benchmark, as a child process: reachable through a pidfd so that
// its end can be waited for in poll(), and measured from outside through /proc and its CPU
// clock. What it prints goes to an in-memory file, shown only when a run fails. A child
// that is still running when the object goes is killed.
class Child {
public:
    // Starts argv[0] with the arguments, in this process's environment plus `environment`
    // ("NAME=value" entries, which take precedence). With `ownGroup` it starts a process group
    // of its own, and ending it ends every process of that group: for a program that starts
    // processes of its own.
    explicit Child(const std::vector<std::string> &argv,
                   const std::vector<std::string> &environment = {}, bool ownGroup = false);
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    pid_t id() const { return pid; }
    // Readable once the process has ended.
    int fd() const { return handle; }

    // Waits up to the timeout for the process to end; true if it has.
    bool waitForEnd(std::chrono::milliseconds timeout);
    // Waits for the end; throws unless the process ended with status 0.
    void expectSuccess(std::chrono::milliseconds timeout);
    void killNow();
    // Asks the process to end (SIGTERM) and waits for it, killing it after the grace time.
    void stop(std::chrono::milliseconds grace);

    // Everything the process printed so far.
    std::string printed() const;

    // The CPU time of all its threads so far.
    std::chrono::nanoseconds cpuTime() const;
    // Waits until the process has used next to no CPU time (under 1 % of it) for `quiet`:
    // what it does in the background is done. Throws when it is still busy after the timeout.
    void waitUntilIdle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const;
    // Its peak resident memory so far (VmHWM), in KiB.
    long peakResidentKiB() const;

private:
    // Sends the signal to the process, or to its group.
    void signal(int number) const;

    std::string name;
    pid_t pid = -1;
    int handle = -1, output = -1;
    bool reaped = false, group = false;
    int exitStatus = 0;
};

// A field of a process's /proc/PID/smaps_rollup (such as "Rss" or "Private_Dirty") in KiB:
// what the process maps now, 0 for a process that is gone.
long memoryKiB(pid_t pid, const char *field);

// The process and every process it started that still runs, and those they started.
std::vector<pid_t> processTree(pid_t pid);

} // namespace piyomoji
