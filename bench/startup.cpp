// Start-up benchmark: the time from starting the program to the cover's first paint, against
// two floors: a bare Qt window of the same size (bench/barewindow.cpp), and a bare window
// that paints the cover's texts in the same fonts and sizes (bench/textwindow.cpp, from the
// texts that cover_texts collects), so that setting up the fonts is on both sides.
//
// The benchmark starts an X server of its own (Xvfb, 1920x1080 unless --screen says
// otherwise) with no window manager, and runs all three unchanged as child processes on it;
// the program from a program folder of its own with what ships beside it. The clock starts
// just before the child is spawned, so it takes in the dynamic loading of Qt and its
// plugins, fonts and all of main(). It stops when the X server reports, through the DAMAGE
// extension, the first drawing on the screen: the moment the first frame reaches the window.
// Between runs each window is closed as its close button would, so the program releases its
// lock as it does for the user. Each is started once to warm the caches and then several
// times, in turn, and the medians are compared.
//
// --program runs another build of the program (its folder is copied as the build's is).
//
//   startup [--runs N] [--screen WIDTHxHEIGHT] [--program PATH] [--verbose]
#include "bench/child.h"
#include "bench/options.h"
#include "bench/programfolder.h"
#include "bench/report.h"
#include "bench/screenwatch.h"
#include "bench/virtualdisplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace piyomoji;

namespace {

using Clock = ScreenWatch::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// How long a start may take before the run counts as hung, and how long a window is given to
// close before its process is killed.
constexpr auto paintTimeout = std::chrono::seconds(30);
constexpr auto closeTimeout = std::chrono::seconds(10);
// In verbose mode, how long drawing is still recorded after the first paint.
constexpr auto afterPaint = std::chrono::milliseconds(500);
// The goals: the cover's first paint against each floor.
constexpr double bareGoal = 1.5, textGoal = 1.15;

struct Subject {
    const char *name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
};

struct Options {
    int runs = 21;
    int width = 1920, height = 1080;
    std::string program = PIYOMOJI;
    bool verbose = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("startup")
        .count("--runs", options.runs)
        .size("--screen", options.width, options.height)
        .text("--program", options.program, "PATH")
        .flag("--verbose", options.verbose)
        .read(argc, argv);
    return options;
}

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
    Child child(subject.argv);

    std::vector<ScreenWatch::Report> damage;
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
    // All three fill the screen, and Qt puts the whole first frame on it at once; anything
    // smaller is some other window, such as the program's warning that another copy runs.
    const ScreenRect &first = damage.front().second;
    if (first != watch.screen())
        throw std::runtime_error(subject.name + std::string(" first drew ") +
                                 std::to_string(first.width) + "x" + std::to_string(first.height) +
                                 " at " + std::to_string(first.x) + "," + std::to_string(first.y) +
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

// The cover's texts, collected by cover_texts on Qt's offscreen platform at the screen's size.
std::string collectCoverTexts(const ProgramFolder &folder, const Options &options)
{
    const std::string texts = (folder.path() / "cover-texts").string();
    Child collector({COVER_TEXTS,
                     std::to_string(options.width) + "x" + std::to_string(options.height),
                     folder.path().string(), texts},
                    {"QT_QPA_PLATFORM=offscreen"});
    collector.expectSuccess(std::chrono::milliseconds(paintTimeout));
    return texts;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        VirtualDisplay display(options.width, options.height);
        ProgramFolder folder(options.program);
        const std::string texts = collectCoverTexts(folder, options);
        ScreenWatch watch;
        const std::vector<std::uint32_t> baseline = watch.topLevels();
        Subject subjects[] = {{"cover", {folder.program()}, {}},
                              {"bare window", {BARE_WINDOW}, {}},
                              {"text window", {TEXT_WINDOW, texts}, {}}};

        // The first start of each reads its files from disk; it is not counted.
        for (Subject &subject : subjects) measureOnce(watch, baseline, subject, false);
        for (int run = 0; run < options.runs; ++run)
            for (Subject &subject : subjects)
                subject.milliseconds.push_back(
                    measureOnce(watch, baseline, subject, options.verbose));

        std::printf("startup on the display %dx%d, median of %d starts:\n", watch.screenWidth(),
                    watch.screenHeight(), options.runs);
        for (const Subject &subject : subjects) {
            const auto [low, high] =
                std::minmax_element(subject.milliseconds.begin(), subject.milliseconds.end());
            std::printf("  %s %.1f ms (%.1f to %.1f)\n", subject.name, median(subject.milliseconds),
                        *low, *high);
        }
        const double cover = median(subjects[0].milliseconds);
        const double bareRatio = cover / median(subjects[1].milliseconds);
        const double textRatio = cover / median(subjects[2].milliseconds);
        std::printf("  cover / bare window = %.2f %s\n", bareRatio,
                    verdict(bareRatio, bareGoal).c_str());
        std::printf("  cover / text window = %.2f %s\n", textRatio,
                    verdict(textRatio, textGoal).c_str());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startup: %s\n", error.what());
        return 1;
    }
}
