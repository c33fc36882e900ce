// Memory on the display: the practice screen's peak resident memory on the real display path,
// against a bare Qt window of the same size on the same display.
//
// The benchmark starts an X server of 3840x2160 (Xvfb) of its own and, in turn, the bare
// window (bench/barewindow.cpp: one empty window over the whole screen, shown and painted)
// and the real program from a program folder of its own, used as a learner uses it through
// the X server: from the cover into a practice run, a stroke on the board, "たしかめる" and the
// board of saved answers, so that the program's three drawing surfaces (the board, its undo
// copy and the board of saved answers) all hold their pictures. Each peak resident memory
// (VmHWM) is read from outside once its last drawing is on the screen. The figure is what the
// program needs beyond the bare window, over the bytes of the three surfaces' pictures:
// (screen − bare) ÷ surfaces, goal at most 1.2. Each is run three times (--runs N), and the
// medians are used.
//
// --program runs another build of the program (its folder is copied as the build's is).
//
//   memory [--runs N] [--program PATH] [--verbose]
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
    bool verbose = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("memory")
        .count("--runs", options.runs)
        .text("--program", options.program, "PATH")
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

double barePeakKiB(ScreenWatch &watch, bool verbose)
{
    const std::vector<std::uint32_t> before = watch.topLevels();
    Child bare({BARE_WINDOW});
    const std::uint32_t window = waitForFullScreenWindow(watch, before, 30s);
    watch.waitUntilDrawn(150ms, 10s);
    const double peak = double(bare.peakResidentKiB());
    if (verbose) printMemoryParts("bare window", bare.id());
    watch.askToClose(window);
    bare.stop(10s);
    return peak;
}

struct ScreenPeak {
    double peakKiB = 0;
    ScreenRect board, saved;
};

ScreenPeak screenPeak(ScreenWatch &watch, FakeInput &input, const ProgramFolder &folder,
                      bool verbose)
{
    ProgramDriver program(watch, input, folder);
    program.startPractice();
    ScreenPeak result;
    result.board = program.board();
    const int pen = px(float(result.board.width) / 500 * 10);
    strokeOnScreen(watch, input, program.process(), result.board,
                   strokePoints(QSizeF(result.board.width, result.board.height), movesPerStroke),
                   pen);
    program.check(result.board);
    result.saved = program.showSavedAnswers(result.board);
    result.peakKiB = double(program.process().peakResidentKiB());
    if (verbose) printMemoryParts("practice screen", program.process().id());
    return result;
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

        std::vector<double> screenPeaks, barePeaks;
        ScreenPeak last;
        for (int run = 0; run < options.runs; ++run) {
            barePeaks.push_back(barePeakKiB(watch, options.verbose));
            last = screenPeak(watch, input, folder, options.verbose);
            screenPeaks.push_back(last.peakKiB);
        }
        const double screen = median(screenPeaks) / 1024, bare = median(barePeaks) / 1024;
        const double surfaces = (2 * bytes(last.board) + bytes(last.saved)) / mib;
        const double ratio = (screen - bare) / surfaces;
        std::printf("memory on the display %dx%d (median of %d): practice screen %.1f MiB, bare "
                    "window %.1f MiB, surfaces %.1f MiB (board %dx%d and its undo copy, saved "
                    "answers %dx%d); (screen - bare) / surfaces = %.2f %s\n",
                    displayWidth, displayHeight, options.runs, screen, bare, surfaces,
                    last.board.width, last.board.height, last.saved.width, last.saved.height, ratio,
                    verdict(ratio, goal).c_str());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "memory: %s\n", error.what());
        return 1;
    }
}
