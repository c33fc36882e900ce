#include "bench/child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace piyomoji {

namespace {

// This process's environment with the entries given, which replace those of the same name.
std::vector<std::string> mergedEnvironment(const std::vector<std::string> &extra)
{
    std::vector<std::string> merged;
    for (char **entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        const std::string key = line.substr(0, line.find('=') + 1);
        bool replaced = false;
        for (const std::string &e : extra) replaced = replaced || e.starts_with(key);
        if (!replaced) merged.push_back(line);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> list;
    for (std::string &s : strings) list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

Child::Child(const std::vector<std::string> &argv, const std::vector<std::string> &environment)
    : name(argv.at(0))
{
    output = int(syscall(SYS_memfd_create, "bench-child", MFD_CLOEXEC));
    if (output < 0) throw std::runtime_error("memfd_create failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    std::vector<std::string> args = argv, env = mergedEnvironment(environment);
    const int failed = posix_spawn(&pid, name.c_str(), &actions, nullptr, pointers(args).data(),
                                   pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        close(output);
        throw std::runtime_error("cannot start " + name + ": " + std::strerror(failed));
    }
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
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (handle >= 0) close(handle);
    close(output);
}

bool Child::waitForEnd(std::chrono::milliseconds timeout)
{
    if (reaped) return true;
    pollfd end = {handle, POLLIN, 0};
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
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0)
        throw std::runtime_error(name + " failed; it printed:\n" + printed());
}

void Child::killNow()
{
    if (reaped) return;
    kill(pid, SIGKILL);
    waitpid(pid, &exitStatus, 0);
    reaped = true;
}

void Child::stop(std::chrono::milliseconds grace)
{
    if (reaped) return;
    kill(pid, SIGTERM);
    if (!waitForEnd(grace)) killNow();
}

std::string Child::printed() const
{
    std::string text;
    char buffer[4096];
    ssize_t n;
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
        if (now - before < quiet / 100) return;
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(name + " stayed busy");
        before = now;
    }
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
