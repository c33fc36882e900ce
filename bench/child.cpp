/*
 * Starts a program, keeps its output in memory, and waits for, signals and measures it from
 * outside. A Child goes from running to reaped once: waitForEnd() and killNow() collect the exit
 * status and set the flag, and expectSuccess() and stop() build on those two. CPU time and peak
 * memory are looked up by pid, so they must be read before the process is reaped, while printed()
 * also works afterwards.
 */
#include "bench/child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char **environ;

namespace piyomoji {

namespace {

// This process's environment with the entries given, which replace those of the same name.
std::vector<std::string> mergedEnvironment(const std::vector<std::string> &extra)
{
    std::vector<std::string> merged;
    for (char **entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        // The key keeps its equals sign, so that PATH=/bin gives "PATH=" and an extra entry for
        // PATHS does not replace it.
        const std::string key = line.substr(0, line.find('=') + 1);
        bool replaced = false;
        for (const std::string &e : extra) replaced = replaced || e.starts_with(key);
        if (!replaced) merged.push_back(line);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers lead into the strings, which must outlive the list and keep their size. The closing
// null marks the end for posix_spawn().
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> list;
    for (std::string &s : strings) list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

Child::Child(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
             bool ownGroup)
    : name(argv.at(0)), group(ownGroup)
{
    // Close-on-exec keeps this descriptor itself out of the child; the copies that dup2 makes on
    // standard output and error do not inherit the flag and stay open.
    output = int(syscall(SYS_memfd_create, "bench-child", MFD_CLOEXEC));
    if (output < 0) throw std::runtime_error("memfd_create failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 stands for the child's own pid, so the group's number equals pid, which signal()
        // relies on.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    std::vector<std::string> args = argv, env = mergedEnvironment(environment);
    // posix_spawn() returns the error number itself. It takes the name as a path and does not
    // search PATH.
    const int failed = posix_spawn(&pid, name.c_str(), &actions, &attributes, pointers(args).data(),
                                   pointers(env).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        close(output);
        throw std::runtime_error("cannot start " + name + ": " + std::strerror(failed));
    }
    // The child has not been waited for yet, so its pid cannot have passed to another process even
    // if it has already ended.
    handle = int(syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0) {
        killNow();
        close(output);
        throw std::runtime_error("pidfd_open failed");
    }
}

Child::~Child()
{
    if (!reaped) {
        signal(SIGKILL);
        waitpid(pid, nullptr, 0);
    } else if (group) {
        signal(SIGKILL); // what is left of its group
    }
    if (handle >= 0) close(handle);
    close(output);
}

bool Child::waitForEnd(std::chrono::milliseconds timeout)
{
    if (reaped) return true;
    pollfd end = {handle, POLLIN, 0};
    // Poll gives 0 on a timeout and -1 on an error, and both count as not ended. Past this line
    // the pidfd is readable, so waitpid() does not block.
    if (handle >= 0 && poll(&end, 1, int(timeout.count())) <= 0) return false;
    waitpid(pid, &exitStatus, 0);
    reaped = true;
    return true;
}

void Child::expectSuccess(std::chrono::milliseconds timeout)
{
    if (!waitForEnd(timeout)) {
        killNow();
        throw std::runtime_error(name + " did not end");
    }
    // A process ended by a signal has no exit status and counts as failed too.
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0)
        throw std::runtime_error(name + " failed; it printed:\n" + printed());
}

// A negative number addresses a whole process group: for pid 1234 with its own group, kill() gets
// -1234.
void Child::signal(int number) const { kill(group ? -pid : pid, number); }

void Child::killNow()
{
    // Once reaped, the pid may belong to another process, so nothing is sent.
    if (reaped) return;
    signal(SIGKILL);
    waitpid(pid, &exitStatus, 0);
    reaped = true;
}

void Child::stop(std::chrono::milliseconds grace)
{
    if (reaped) return;
    signal(SIGTERM);
    if (!waitForEnd(grace)) killNow();
}

std::string Child::printed() const
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    // The child's output descriptors share this one's file position. Reading at explicit offsets
    // leaves that position alone, so the child goes on writing at the end of its text.
    for (off_t at = 0; (n = pread(output, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, size_t(n));
    return text;
}

std::chrono::nanoseconds Child::cpuTime() const
{
    clockid_t clock;
    timespec spent{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        throw std::runtime_error("cannot read the CPU time of " + name);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

void Child::waitUntilIdle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const
{
    // Idle: less than a hundredth of the interval spent, as a process whose threads all wait
    // still spends a little on its way into the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::chrono::nanoseconds before = cpuTime();
    for (;;) {
        std::this_thread::sleep_for(quiet);
        const std::chrono::nanoseconds now = cpuTime();
        // With a quiet time of 200 ms the limit is 2 ms of CPU time, added up over all threads.
        if (now - before < quiet / 100) return;
        // Checked only after a busy interval, so the wait can pass the timeout by about one
        // interval.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(name + " stayed busy");
        before = now;
    }
}

long memoryKiB(pid_t pid, const char *field)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    const std::string key = std::string(field) + ":";
    // For "Rss:   1234 kB" the number is read after the colon: stol() skips the blanks and stops
    // before the unit, giving 1234. The colon in the key keeps a field from matching a longer
    // name.
    for (std::string line; std::getline(rollup, line);)
        if (line.starts_with(key)) return std::stol(line.substr(key.size()));
    return 0;
}

std::vector<pid_t> processTree(pid_t root)
{
    // Each process's parent, from /proc/PID/stat: the field after the name in parentheses
    // and the state.
    std::vector<std::pair<pid_t, pid_t>> parents;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process may end while the folder is being listed; it is then left out.
        if (!std::getline(stat, line)) continue;
        // The name may itself contain blanks and parentheses, so the last one counts: "12 (a) b) S
        // 7" leaves " S 7", state S and parent 7.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent) parents.push_back({pid_t(std::stol(name)), parent});
    }
    std::vector<pid_t> tree = {root};
    // The list grows while it is walked, so children found here have their own children looked up
    // in turn. An index stays valid when push_back() moves the elements; an iterator would not.
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto &[process, parent] : parents)
            if (parent == tree[i]) tree.push_back(process);
    return tree;
}

long Child::peakResidentKiB() const
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    throw std::runtime_error("no VmHWM for " + name);
}

} // namespace piyomoji
