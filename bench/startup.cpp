// Start-up benchmark: the time from starting the program until the cover is on the screen
// with the names of its set list painted, which is what the child waits for, against two
// floors: a bare Qt window of the same size (bench/barewindow.cpp), and a bare window that
// paints the cover's texts in the same fonts and sizes (bench/textwindow.cpp, from the texts
// that cover_texts collects), so that setting up the fonts is on both sides.
//
// The benchmark starts an X server of its own (Xvfb) with no window manager, at 1920x1080 and
// then at 3840x2160 (or at the one size --screen gives), and runs them all unchanged as child
// processes on it; the program from a program folder of its own with what ships beside it.
// The clock starts just before the child is spawned, so it takes in the dynamic loading of
// Qt and its plugins, fonts and all of main(). The X server reports through the DAMAGE
// extension every drawing that reaches the screen. The first frame is the first drawing over
// the whole screen; the cover is complete at the first drawing after which the probe, the
// place where the set list's first entry shows its name, holds ink (read back from the
// screen); the text window is complete when its copy of that name is there, the bare window
// with its first frame. Between runs each window is closed as its close button would, so the
// program releases its lock as it does for the user. Each is started once to warm the caches
// and then several times, in turn, and the medians are compared.
//
// --program runs another build of the program (its folder is copied as the build's is);
// --compare runs another build beside it, in turn with the others, so that two builds are
// measured in one run. Where
// Debian's chromium is installed, a page that paints the same texts on a canvas is started
// in it as well, headless, as a reference line: the time until the page says on the console
// that its frame is out.
//
//   startup [--runs N] [--screen WIDTHxHEIGHT] [--program PATH] [--compare PATH] [--verbose]
#include "bench/browser.h"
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
#include <fstream>
#include <optional>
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
// In verbose mode, how long drawing is still recorded after the start is complete.
constexpr auto afterPaint = std::chrono::milliseconds(500);
// The goals: the complete cover against each floor.
constexpr double bareGoal = 1.5, textGoal = 1.15;
// A pixel of the list's text: black, or its antialiased edge well on the way to it.
constexpr std::uint32_t inkLevel = 0x60;

struct Options {
    int runs = 21;
    int width = 0, height = 0; // both sizes unless given
    std::string program = PIYOMOJI;
    std::string compare;
    bool verbose = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("startup")
        .count("--runs", options.runs)
        .size("--screen", options.width, options.height)
        .text("--program", options.program, "PATH")
        .text("--compare", options.compare, "PATH")
        .flag("--verbose", options.verbose)
        .read(argc, argv);
    return options;
}

struct Subject {
    std::string name;
    std::vector<std::string> argv;
    bool probed; // complete once the probe holds ink, else with its first frame
    std::vector<double> firstFrame, complete;
};

struct Start {
    double firstFrame = 0, complete = 0;
};

bool holdsInk(const ScreenImage &image)
{
    return std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t rgb) {
        return ((rgb >> 16) & 0xff) <= inkLevel && ((rgb >> 8) & 0xff) <= inkLevel &&
               (rgb & 0xff) <= inkLevel;
    });
}

std::vector<std::uint32_t> newWindows(ScreenWatch &watch, const std::vector<std::uint32_t> &before)
{
    std::vector<std::uint32_t> windows;
    for (std::uint32_t w : watch.topLevels())
        if (std::find(before.begin(), before.end(), w) == before.end()) windows.push_back(w);
    return windows;
}

void printDrawing(const Subject &subject, const Start &start,
                  const std::vector<ScreenWatch::Report> &damage, const std::vector<bool> &inkAfter)
{
    std::printf("%-16s first frame %7.1f ms, complete %7.1f ms; drawing from the first frame:",
                subject.name.c_str(), start.firstFrame, start.complete);
    for (size_t i = 0; i < damage.size(); ++i) {
        const auto &[when, r] = damage[i];
        std::printf(" +%.1f:%dx%d@%d,%d%s", Milliseconds(when - damage.front().first).count(),
                    r.width, r.height, r.x, r.y, inkAfter[i] ? "(ink)" : "");
    }
    std::printf("\n");
}

void closeWindows(ScreenWatch &watch, const std::vector<std::uint32_t> &baseline, Child &child,
                  bool ended, const std::string &name)
{
    if (!ended) {
        for (std::uint32_t window : newWindows(watch, baseline)) watch.askToClose(window);
        if (!child.waitForEnd(closeTimeout)) {
            std::fprintf(stderr, "startup: warning: %s did not close; killed\n", name.c_str());
            child.killNow();
        }
    } else {
        child.waitForEnd(std::chrono::milliseconds(-1));
    }
    // The server takes the windows down once it notices the client gone.
    for (int i = 0; i < 5000 && !newWindows(watch, baseline).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// One start: the milliseconds from spawning the child to its first frame and until it is
// complete.
Start measureOnce(ScreenWatch &watch, const std::vector<std::uint32_t> &baseline,
                  const ScreenRect &probe, const Subject &subject, bool verbose)
{
    watch.settle();
    const Clock::time_point start = Clock::now();
    Child child(subject.argv);

    std::vector<ScreenWatch::Report> damage;
    std::vector<bool> inkAfter;
    std::optional<Clock::time_point> first, complete;
    Clock::time_point stop = start + paintTimeout;
    bool ended = false;
    for (;;) {
        for (const auto &report : watch.takeDamage()) {
            if (!first && report.second == watch.screen()) first = report.first;
            const bool ink = subject.probed && !complete && report.second.intersects(probe) &&
                             holdsInk(watch.grab(probe));
            if (first && !complete && (ink || !subject.probed)) {
                complete = report.first;
                stop = verbose ? report.first + afterPaint : report.first;
            }
            damage.push_back(report);
            inkAfter.push_back(ink);
        }
        const Clock::time_point now = Clock::now();
        if (now >= stop || ended) break;
        pollfd fds[2] = {{watch.fd(), POLLIN, 0}, {child.fd(), POLLIN, 0}};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(stop - now);
        poll(fds, 2, int(wait.count()));
        ended = fds[1].revents & POLLIN;
    }
    if (!complete) {
        const std::string printed = child.printed();
        const char *what = !first ? " before its first frame over the whole screen (is "
                                    "another copy running?)"
                                  : " before the probe showed its list";
        throw std::runtime_error(subject.name + (ended ? " ended" : " hung") + what +
                                 (printed.empty() ? "" : "; it printed:\n" + printed));
    }
    const Start times{Milliseconds(*first - start).count(),
                      Milliseconds(*complete - start).count()};
    if (verbose) printDrawing(subject, times, damage, inkAfter);
    closeWindows(watch, baseline, child, ended, subject.name);
    return times;
}

// The cover's texts, its probe and the canvas page, collected by cover_texts on Qt's offscreen
// platform at the screen's size into the folder.
void collectCoverTexts(const ProgramFolder &folder, int width, int height)
{
    Child collector({COVER_TEXTS, std::to_string(width) + "x" + std::to_string(height),
                     folder.path().string(), folder.path().string()},
                    {"QT_QPA_PLATFORM=offscreen"});
    collector.expectSuccess(std::chrono::milliseconds(paintTimeout));
}

ScreenRect readProbe(const ProgramFolder &folder)
{
    std::ifstream file(folder.path() / "probe");
    ScreenRect probe;
    if (!(file >> probe.x >> probe.y >> probe.width >> probe.height))
        throw std::runtime_error("cover_texts wrote no probe");
    return probe;
}

double medianOf(const Subject &subject, bool complete)
{
    return median(complete ? subject.complete : subject.firstFrame);
}

void printSubject(const Subject &subject)
{
    const auto [low, high] = std::minmax_element(subject.complete.begin(), subject.complete.end());
    std::printf("  %s: first frame %.1f ms, complete %.1f ms (%.1f to %.1f)\n",
                subject.name.c_str(), medianOf(subject, false), medianOf(subject, true), *low,
                *high);
}

// The complete cover of one build against the floors, each figure with its goal.
void printRatios(const Subject &cover, const Subject &bare, const Subject &text)
{
    const double complete = medianOf(cover, true);
    const double bareRatio = complete / medianOf(bare, true);
    const double textRatio = complete / medianOf(text, true);
    std::printf("  %s complete / bare window = %.2f %s\n", cover.name.c_str(), bareRatio,
                verdict(bareRatio, bareGoal).c_str());
    std::printf("  %s complete / text window = %.2f %s\n", cover.name.c_str(), textRatio,
                verdict(textRatio, textGoal).c_str());
    std::printf("  %s first frame / bare window = %.2f (no goal)\n", cover.name.c_str(),
                medianOf(cover, false) / medianOf(bare, true));
}

// The canvas page in the browser, as a reference: the median of its starts.
double browserStarts(const ProgramFolder &folder, int width, int height, int runs)
{
    const std::string page = (folder.path() / "page.html").string();
    std::vector<double> ms;
    for (int run = -1; run < runs; ++run) {
        Browser browser(page, width, height);
        const double painted = Milliseconds(browser.waitUntilPainted(paintTimeout)).count();
        if (run >= 0) ms.push_back(painted);
    }
    return median(ms);
}

void measureScreen(const Options &options, int width, int height)
{
    VirtualDisplay display(width, height);
    ProgramFolder folder(options.program);
    collectCoverTexts(folder, width, height);
    const ScreenRect probe = readProbe(folder);
    const std::string texts = (folder.path() / "texts").string();
    std::optional<ProgramFolder> compared;
    if (!options.compare.empty()) compared.emplace(options.compare);

    ScreenWatch watch;
    const std::vector<std::uint32_t> baseline = watch.topLevels();
    std::vector<Subject> subjects = {{"cover", {folder.program()}, true, {}, {}},
                                     {"bare window", {BARE_WINDOW}, false, {}, {}},
                                     {"text window", {TEXT_WINDOW, texts}, true, {}, {}}};
    if (compared) subjects.push_back({"compared cover", {compared->program()}, true, {}, {}});

    // The first start of each reads its files from disk; it is not counted.
    for (Subject &subject : subjects) measureOnce(watch, baseline, probe, subject, false);
    for (int run = 0; run < options.runs; ++run) {
        for (Subject &subject : subjects) {
            const Start start = measureOnce(watch, baseline, probe, subject, options.verbose);
            subject.firstFrame.push_back(start.firstFrame);
            subject.complete.push_back(start.complete);
        }
    }

    std::printf("startup on the display %dx%d, median of %d starts (complete: the cover with "
                "its set list painted):\n",
                watch.screenWidth(), watch.screenHeight(), options.runs);
    for (const Subject &subject : subjects) printSubject(subject);
    printRatios(subjects[0], subjects[1], subjects[2]);
    if (compared) {
        std::printf("  compared cover: %s\n", options.compare.c_str());
        printRatios(subjects[3], subjects[1], subjects[2]);
    }
    printReference("chromium canvas page", [&] {
        const double browser = browserStarts(folder, width, height, options.runs);
        std::printf("  chromium canvas page (headless, its texts painted): %.1f ms; cover "
                    "complete / chromium = %.2f (reference, no goal)\n",
                    browser, medianOf(subjects[0], true) / browser);
    });
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        std::vector<std::pair<int, int>> screens = {{1920, 1080}, {3840, 2160}};
        if (options.width > 0) screens = {{options.width, options.height}};
        for (const auto &[width, height] : screens) measureScreen(options, width, height);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startup: %s\n", error.what());
        return 1;
    }
}
