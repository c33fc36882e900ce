// Start-up benchmark: the time from starting the program to the cover's first paint, against
// the time from starting a bare Qt window of the same size to its first paint.
//
// Both are run unchanged, as child processes on the X display of $DISPLAY (a virtual one with
// no window manager: `xvfb-run -a -s '-screen 0 1920x1080x24'`). The clock starts just before
// the child is spawned, so it takes in the dynamic loading of Qt and its plugins, fonts, the
// translation, the SVG and all of main(). It stops when the X server reports, through the
// DAMAGE extension, the first drawing on the screen: the moment the first frame reaches the
// window. Between runs each window is closed as its close button would, so the program
// releases its lock as it does for the user. Each is started once to warm the caches and then
// several times, alternating, and the medians are compared.
//
//   startup [--runs N] [--verbose] [PROGRAM BARE_WINDOW]
#include "screenwatch.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = ScreenWatch::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// How long a start may take before the run counts as hung, and how long a window is given to
// close before its process is killed.
constexpr auto paintTimeout = std::chrono::seconds(30);
constexpr auto closeTimeout = std::chrono::seconds(10);
// In verbose mode, how long drawing is still recorded after the first paint.
constexpr auto afterPaint = std::chrono::milliseconds(500);

struct Subject {
    const char *name;
    std::string path;
    std::vector<double> milliseconds;
};

struct Options {
    int runs = 21;
    bool verbose = false;
    std::string program = PIYOMOJI_PROGRAM;
    std::string bare = BARE_WINDOW;
};

Options parseOptions(int argc, char **argv)
{
    Options options;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (!arg.starts_with("-")) {
            paths.push_back(arg);
        } else {
            throw std::runtime_error("usage: startup [--runs N] [--verbose] [PROGRAM BARE_WINDOW]");
        }
    }
    if (options.runs < 1) throw std::runtime_error("--runs needs a positive number");
    if (paths.size() == 2) {
        options.program = paths[0];
        options.bare = paths[1];
    } else if (!paths.empty()) {
        throw std::runtime_error("give both PROGRAM and BARE_WINDOW, or neither");
    }
    return options;
}

// A child process, reachable through a pidfd so that its end can be waited for in poll().
// What it prints goes to an in-memory file, shown only when a run fails.
class Child {
public:
    explicit Child(const std::string &path)
    {
        output = int(syscall(SYS_memfd_create, "startup-child", 0));
        if (output < 0) throw std::runtime_error("memfd_create failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
        char *childArgv[] = {const_cast<char *>(path.c_str()), nullptr};
        const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, childArgv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) throw std::runtime_error("cannot start " + path + ": " + std::strerror(failed));
        handle = int(syscall(SYS_pidfd_open, pid, 0));
        if (handle < 0) throw std::runtime_error("pidfd_open failed");
    }
    ~Child()
    {
        if (!reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(handle);
        close(output);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    int fd() const { return handle; }

    // Waits up to the timeout for the process to end; true if it has.
    bool waitForEnd(std::chrono::milliseconds timeout)
    {
        pollfd end = {handle, POLLIN, 0};
        if (poll(&end, 1, int(timeout.count())) <= 0) return false;
        waitpid(pid, nullptr, 0);
        reaped = true;
        return true;
    }

    void killNow()
    {
        kill(pid, SIGKILL);
        waitForEnd(std::chrono::milliseconds(-1));
    }

    std::string printed() const
    {
        std::string text;
        char buffer[4096];
        ssize_t n;
        for (off_t at = 0; (n = pread(output, buffer, sizeof buffer, at)) > 0; at += n)
            text.append(buffer, size_t(n));
        return text;
    }

private:
    pid_t pid = -1;
    int handle = -1, output = -1;
    bool reaped = false;
};

std::vector<std::uint32_t> newWindows(ScreenWatch &watch, const std::vector<std::uint32_t> &before)
{
    std::vector<std::uint32_t> windows;
    for (std::uint32_t w : watch.topLevels())
        if (std::find(before.begin(), before.end(), w) == before.end()) windows.push_back(w);
    return windows;
}

// One start: the milliseconds from spawning the child to the first drawing on the screen.
double measureOnce(ScreenWatch &watch, const std::vector<std::uint32_t> &baseline,
                   const Subject &subject, bool verbose)
{
    watch.settle();
    const Clock::time_point start = Clock::now();
    Child child(subject.path);

    std::vector<std::pair<Clock::time_point, ScreenRect>> damage;
    const Clock::time_point deadline = start + paintTimeout;
    Clock::time_point stop = deadline;
    bool ended = false;
    for (;;) {
        for (const auto &report : watch.takeDamage()) {
            if (damage.empty()) stop = verbose ? report.first + afterPaint : report.first;
            damage.push_back(report);
        }
        const Clock::time_point now = Clock::now();
        if (now >= stop || ended) break;
        pollfd fds[2] = {{watch.fd(), POLLIN, 0}, {child.fd(), POLLIN, 0}};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(stop - now);
        poll(fds, 2, int(wait.count()));
        ended = fds[1].revents & POLLIN;
    }
    if (damage.empty()) {
        const std::string printed = child.printed();
        throw std::runtime_error(subject.name + std::string(ended ? " ended" : " hung") +
                                 " before painting anything" +
                                 (printed.empty() ? "" : "; it printed:\n" + printed));
    }

    const double ms = Milliseconds(damage.front().first - start).count();
    // Both fill the screen, and Qt puts the whole first frame on it at once; anything smaller
    // is some other window, such as the program's warning that another copy is running.
    const ScreenRect &first = damage.front().second;
    if (first.x != 0 || first.y != 0 || first.width != watch.screenWidth() ||
        first.height != watch.screenHeight())
        throw std::runtime_error(subject.name + std::string(" first drew ") +
                                 std::to_string(first.width) + "x" +
                                 std::to_string(first.height) + " at " +
                                 std::to_string(first.x) + "," + std::to_string(first.y) +
                                 ", not the whole screen: is another copy running?");
    if (verbose) {
        std::printf("%-12s %8.1f ms; drawing in the %lld ms after it:", subject.name, ms,
                    static_cast<long long>(afterPaint.count()));
        for (const auto &[when, r] : damage)
            std::printf(" +%.1f:%dx%d@%d,%d", Milliseconds(when - damage.front().first).count(),
                        r.width, r.height, r.x, r.y);
        std::printf("\n");
    }

    if (!ended) {
        for (std::uint32_t window : newWindows(watch, baseline)) watch.askToClose(window);
        if (!child.waitForEnd(closeTimeout)) {
            std::fprintf(stderr, "startup: warning: %s did not close; killed\n", subject.name);
            child.killNow();
        }
    } else {
        child.waitForEnd(std::chrono::milliseconds(-1));
    }
    // The server takes the windows down once it notices the client gone.
    for (int i = 0; i < 5000 && !newWindows(watch, baseline).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = parseOptions(argc, argv);
        ScreenWatch watch;
        const std::vector<std::uint32_t> baseline = watch.topLevels();
        Subject subjects[] = {{"cover", options.program, {}},
                              {"bare window", options.bare, {}}};

        // The first start of each reads its files from disk; it is not counted.
        for (Subject &subject : subjects) measureOnce(watch, baseline, subject, false);
        for (int run = 0; run < options.runs; ++run)
            for (Subject &subject : subjects)
                subject.milliseconds.push_back(
                    measureOnce(watch, baseline, subject, options.verbose));

        const double cover = median(subjects[0].milliseconds);
        const double bare = median(subjects[1].milliseconds);
        for (const Subject &subject : subjects) {
            const auto [low, high] = std::minmax_element(subject.milliseconds.begin(),
                                                         subject.milliseconds.end());
            std::printf("startup: %s: median of %d starts, range %.1f to %.1f ms, screen %dx%d\n",
                        subject.name, options.runs, *low, *high, watch.screenWidth(),
                        watch.screenHeight());
        }
        std::printf("startup: cover %.1f ms, bare window %.1f ms, ratio %.2f\n", cover, bare,
                    cover / bare);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startup: %s\n", error.what());
        return 1;
    }
}
