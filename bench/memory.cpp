// Memory on the display: the practice screen's memory on the real display path, against a bare
// Qt window of the same size on the same display.
//
// The benchmark starts an X server of 3840x2160 (Xvfb) of its own and, in turn, the bare
// window (bench/barewindow.cpp: one empty window over the whole screen, shown and painted)
// and the real program from a program folder of its own, used as a learner uses it through
// the X server: from the cover into a practice run, a stroke on the board, "たしかめる" and the
// board of saved answers, so that the program's three drawing surfaces (the board, its undo
// copy and the board of saved answers) all hold their pictures. Each one's memory is read
// from outside once its last drawing is on the screen. The figure is what the program needs
// beyond the bare window, over the bytes of the three surfaces' pictures: its private dirty
// pages (smaps_rollup), which no other program shares and the system cannot drop and read
// again from a file, as a classroom PC has to find them, (screen − bare) ÷ surfaces, goal at
// most 1.2. Beside it the same figure from the peak resident memory (VmHWM), which also counts
// the pages of files mapped (the handwriting model, Qt's libraries, the fonts), without a
// goal. Each is run three times (--runs N), and the medians are used.
//
// --program runs another build of the program (its folder is copied as the build's is);
// --compare runs another build beside it, in turn with the others, so that two builds are
// measured in one run. Where Debian's chromium is installed, a page with three canvases of the
// surfaces' sizes, painted, is opened in it, headless, as a reference line: the private dirty
// pages of all its processes.
//
//   memory [--runs N] [--program PATH] [--compare PATH] [--verbose]
#include "bench/browser.h"
#include "bench/child.h"
#include "bench/fakeinput.h"
#include "bench/options.h"
#include "bench/programdriver.h"
#include "bench/programfolder.h"
#include "bench/report.h"
#include "bench/screenstroke.h"
#include "bench/screenwatch.h"
#include "bench/stroke.h"
#include "bench/virtualdisplay.h"
#include "platform/geometry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace piyomoji;

namespace {

using namespace std::chrono_literals;

constexpr int displayWidth = 3840, displayHeight = 2160;
constexpr double goal = 1.2;
constexpr int movesPerStroke = 300;
constexpr double mib = 1024.0 * 1024.0;

struct Options {
    int runs = 3;
    std::string program = PIYOMOJI;
    std::string compare;
    bool verbose = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("memory")
        .count("--runs", options.runs)
        .text("--program", options.program, "PATH")
        .text("--compare", options.compare, "PATH")
        .flag("--verbose", options.verbose)
        .read(argc, argv);
    return options;
}

double bytes(const ScreenRect &r) { return double(r.width) * r.height * 4; }

// Where a process's memory lies, for --verbose: its resident parts, and its mappings by
// resident size (anonymous memory, the heap, each file), the largest first.
void printMemoryParts(const char *name, pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::printf("  %s:", name);
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("Rss") && !line.starts_with("VmHWM")) continue;
        const size_t colon = line.find(':');
        std::printf(" %s %.1f MiB", line.substr(0, colon).c_str(),
                    std::stod(line.substr(colon + 1)) / 1024);
    }
    std::map<std::string, long> residentKiB;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string mapping = "[anonymous]";
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first, second;
        fields >> first;
        if (first == "Rss:") {
            fields >> second;
            residentKiB[mapping] += std::stol(second);
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string perms, offset, device, inode, path;
            fields >> perms >> offset >> device >> inode;
            std::getline(fields, path);
            const size_t start = path.find_first_not_of(' ');
            mapping = start == std::string::npos ? "[anonymous]" : path.substr(start);
        }
    }
    std::vector<std::pair<long, std::string>> largest;
    for (const auto &[path, kib] : residentKiB) largest.push_back({kib, path});
    std::sort(largest.rbegin(), largest.rend());
    std::printf("; %zu mappings, the largest:\n", largest.size());
    for (size_t i = 0; i < largest.size() && largest[i].first >= 256; ++i)
        std::printf("    %7.1f MiB %s\n", double(largest[i].first) / 1024,
                    largest[i].second.c_str());
}

// What a process holds in memory, in KiB: its private dirty pages now, its peak resident
// memory so far.
struct Held {
    double privateKiB = 0, peakKiB = 0;
};

Held heldBy(const Child &process)
{
    return {double(memoryKiB(process.id(), "Private_Dirty")), double(process.peakResidentKiB())};
}

Held bareWindow(ScreenWatch &watch, bool verbose)
{
    const std::vector<std::uint32_t> before = watch.topLevels();
    Child bare({BARE_WINDOW});
    const std::uint32_t window = waitForFullScreenWindow(watch, before, 30s);
    watch.waitUntilDrawn(150ms, 10s);
    const Held held = heldBy(bare);
    if (verbose) printMemoryParts("bare window", bare.id());
    watch.askToClose(window);
    bare.stop(10s);
    return held;
}

struct Surfaces {
    ScreenRect board, saved;
};

// The practice screen with its three surfaces' pictures, and those surfaces.
Held practiceScreen(ScreenWatch &watch, FakeInput &input, const ProgramFolder &folder,
                    Surfaces &surfaces, bool verbose)
{
    ProgramDriver program(watch, input, folder);
    program.startPractice();
    surfaces.board = program.board();
    const ScreenRect &board = surfaces.board;
    const int pen = px(float(board.width) / 500 * 10);
    strokeOnScreen(watch, input, program.process(), board,
                   strokePoints(QSizeF(board.width, board.height), movesPerStroke), pen);
    program.check(board);
    surfaces.saved = program.showSavedAnswers(board);
    const Held held = heldBy(program.process());
    if (verbose) printMemoryParts("practice screen", program.process().id());
    return held;
}

struct Subject {
    std::string name;
    std::vector<double> privateKiB, peakKiB;

    void add(const Held &held)
    {
        privateKiB.push_back(held.privateKiB);
        peakKiB.push_back(held.peakKiB);
    }
    double privateMiB() const { return median(privateKiB) / 1024; }
    double peakMiB() const { return median(peakKiB) / 1024; }
};

void printFigures(const Subject &screen, const Subject &bare, double surfaces)
{
    const double privateRatio = (screen.privateMiB() - bare.privateMiB()) / surfaces;
    const double peakRatio = (screen.peakMiB() - bare.peakMiB()) / surfaces;
    std::printf("  %s: private dirty %.1f MiB, (screen - bare) / surfaces = %.2f %s; peak "
                "resident %.1f MiB, (screen - bare) / surfaces = %.2f (no goal)\n",
                screen.name.c_str(), screen.privateMiB(), privateRatio,
                verdict(privateRatio, goal).c_str(), screen.peakMiB(), peakRatio);
}

// A page with three canvases of the surfaces' sizes, each painted over, which says on the
// console that its frame is out.
std::string surfacesPage(const Surfaces &surfaces)
{
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n";
    for (const ScreenRect *r : {&surfaces.board, &surfaces.board, &surfaces.saved})
        page += "<canvas width=\"" + std::to_string(r->width) + "\" height=\"" +
                std::to_string(r->height) + "\"></canvas>\n";
    page += "<script>\n"
            "for (const canvas of document.querySelectorAll('canvas')) {\n"
            "  const g = canvas.getContext('2d');\n"
            "  g.fillStyle = '#008000';\n"
            "  g.fillRect(0, 0, canvas.width, canvas.height);\n"
            "}\n"
            "requestAnimationFrame(() => setTimeout(() => console.log('painted'), 0));\n"
            "</script></body></html>\n";
    return page;
}

// The browser's private dirty memory over all its processes with the page open, in MiB.
double browserMiB(const ProgramFolder &folder, const Surfaces &surfaces)
{
    const std::string page = (folder.path() / "surfaces.html").string();
    std::ofstream(page) << surfacesPage(surfaces);
    Browser browser(page, displayWidth, displayHeight);
    browser.waitUntilPainted(60s);
    return double(browser.privateDirtyKiB()) / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        VirtualDisplay display(displayWidth, displayHeight);
        ScreenWatch watch;
        FakeInput input(watch.connection());
        ProgramFolder folder(options.program);

        std::optional<ProgramFolder> compared;
        if (!options.compare.empty()) compared.emplace(options.compare);

        Subject bare{"bare window", {}, {}}, screen{"practice screen", {}, {}};
        Subject comparedScreen{"compared practice screen", {}, {}};
        Surfaces surfaces;
        for (int run = 0; run < options.runs; ++run) {
            bare.add(bareWindow(watch, options.verbose));
            screen.add(practiceScreen(watch, input, folder, surfaces, options.verbose));
            if (compared)
                comparedScreen.add(
                    practiceScreen(watch, input, *compared, surfaces, options.verbose));
        }
        const double surfaceMiB = (2 * bytes(surfaces.board) + bytes(surfaces.saved)) / mib;
        std::printf("memory on the display %dx%d (median of %d): bare window private dirty %.1f "
                    "MiB, peak resident %.1f MiB; surfaces %.1f MiB (board %dx%d and its undo "
                    "copy, saved answers %dx%d)\n",
                    displayWidth, displayHeight, options.runs, bare.privateMiB(), bare.peakMiB(),
                    surfaceMiB, surfaces.board.width, surfaces.board.height, surfaces.saved.width,
                    surfaces.saved.height);
        printFigures(screen, bare, surfaceMiB);
        if (compared) {
            std::printf("  compared practice screen: %s\n", options.compare.c_str());
            printFigures(comparedScreen, bare, surfaceMiB);
        }
        printReference("chromium page", [&] {
            const double browser = browserMiB(folder, surfaces);
            std::printf("  chromium page with the three surfaces as canvases (headless): "
                        "private dirty %.1f MiB over its processes; practice screen / chromium "
                        "= %.2f (reference, no goal)\n",
                        browser, screen.privateMiB() / browser);
        });
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "memory: %s\n", error.what());
        return 1;
    }
}
