// Ink on the display: what a stroke on the practice screen's board costs on the real display
// path, against the toolkit's own scribble pattern doing the same on the same path, at
// displays of 1024x768, 1920x1080 and 3840x2160.
//
// For each size the benchmark starts an X server of that size (Xvfb) of its own, the real
// program from a program folder of its own, driven from the cover into a practice run, and
// the bare scribble window (bench/barescribble.cpp) with its canvas at the board's place and
// size and the board's pen (10 design units, as the program sets it). Both get the same
// stroke as real pointer input through the X server (XTEST): the moves come in through each
// program's display connection, and a move counts as drawn when its pixels reach the server,
// as the DAMAGE extension reports them. Each move is sent once the one before it is on the
// screen, so nothing is coalesced and every move is painted on its own; the stroke fails if
// any move draws twice or not at all. The pen-down (which keeps the board for undoing) is
// let finish before the first move and left out, and so is the pen-up (after which the
// program reads the board ahead in the background): it is let finish, the program's CPU gone
// idle, before the next stroke.
//
// Timed: per move, the program's CPU time (all its threads, read through its CPU clock) and
// the latency from the motion to its pixels on the screen, each against the bare window, and
// for reference the CPU of QPainter::drawLine drawing the same segment into an image of the
// board's size. The two draw their strokes in turn, each raised over the other for its turn,
// once to warm up and then --strokes times, so that both meet the machine's load alike; CPU
// is the median over the strokes, latencies are taken over all moves of all strokes. At the
// end the board and the bare canvas must show the same pixels.
//
// Counted: CPU times are noisy on a machine that others load, so both programs are then run
// again under valgrind's callgrind, and the instructions each runs per move are counted over
// one stroke of --counted-moves after a stroke to warm up: the same comparison, repeatable to
// a fraction of a percent (no latencies there: valgrind slows both down many times). The
// pen-up's instructions are counted apart and printed for reference. With
// --profiles FOLDER the callgrind profiles of those strokes are kept there, one a program and
// size, for callgrind_annotate; --no-count leaves the counting out. --program runs another
// build of the program (its folder is copied as the build's is).
//
//   ink_display [--strokes N] [--moves N] [--counted-moves N] [--no-count]
//               [--profiles FOLDER] [--program PATH] [--verbose]
#include "bench/child.h"
#include "bench/fakeinput.h"
#include "bench/instructioncount.h"
#include "bench/options.h"
#include "bench/programdriver.h"
#include "bench/programfolder.h"
#include "bench/report.h"
#include "bench/screenstroke.h"
#include "bench/screenwatch.h"
#include "bench/stroke.h"
#include "bench/virtualdisplay.h"
#include "platform/geometry.h"

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace piyomoji;

namespace {

using namespace std::chrono_literals;

struct Size {
    int width, height;
    bool operator==(const Size &) const = default;
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Size displays[] = {{1024, 768}, {1920, 1080}, {3840, 2160}};
constexpr Size largest = {3840, 2160};

// The goals: the program against the bare window, and the slowest moves at 4K.
constexpr double ratioGoal = 1.05, p99Goal = 4.0;
// Waiting for a window that has been raised to have drawn what it shows.
constexpr auto quiet = 150ms;
// How long a program must use no CPU for what its pen-up began to count as done.
constexpr auto idle = 200ms;

struct Options {
    int strokes = 15;
    int moves = 400;
    int countedMoves = 300;
    bool noCount = false;
    std::string profiles;
    std::string program = PIYOMOJI;
    bool verbose = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("ink_display")
        .count("--strokes", options.strokes)
        .count("--moves", options.moves)
        .count("--counted-moves", options.countedMoves)
        .flag("--no-count", options.noCount)
        .text("--profiles", options.profiles, "FOLDER")
        .text("--program", options.program, "PATH")
        .flag("--verbose", options.verbose)
        .read(argc, argv);
    return options;
}

std::chrono::nanoseconds threadCpu()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The floor of the floor: the same segments drawn straight into an image of the board's
// size, one painter a segment as the board draws them; the CPU time of all the segments.
std::chrono::nanoseconds drawLineCpu(QImage &image, const std::vector<QPointF> &points, int pen)
{
    image.fill(QColor(0x00, 0x80, 0x00));
    const QPen white(Qt::white, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const std::chrono::nanoseconds start = threadCpu();
    for (size_t i = 1; i < points.size(); ++i) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(white);
        painter.drawLine(points[i - 1], points[i]);
    }
    return threadCpu() - start;
}

struct Subject {
    const char *name;
    const Child *process = nullptr;
    std::uint32_t window = 0;
    std::vector<double> cpuPerMove; // microseconds, one a stroke
    std::vector<double> latencies;  // milliseconds, all moves
};

// The program on its practice screen and the bare scribble window, both started on the
// display with `wrapper` (for a program's name) in front of their command lines.
class Contestants {
public:
    using Wrapper = std::function<std::vector<std::string>(const char *)>;

    Contestants(ScreenWatch &w, FakeInput &input, const ProgramFolder &folder, Wrapper wrapper)
        : watch(w), driver(w, input, folder, wrapper("program"))
    {
        driver.startPractice();
        board = driver.board();
        // The board's pen as the program sets it: 10 design units of a board 500 wide.
        pen = px(float(board.width) / 500 * 10);
        const std::vector<std::uint32_t> before = watch.topLevels();
        std::vector<std::string> command = wrapper("bare");
        command.push_back(BARE_SCRIBBLE);
        for (int n : {board.x, board.y, board.width, board.height, pen})
            command.push_back(std::to_string(n));
        bare = std::make_unique<Child>(command);
        subjects[0] = {"program", &driver.process(), driver.window(), {}, {}};
        subjects[1] = {
            "bare widget", bare.get(), waitForFullScreenWindow(watch, before, 60s), {}, {}};
    }
    ~Contestants()
    {
        watch.askToClose(subjects[1].window);
        bare->stop(10s);
    }

    ScreenRect board;
    int pen = 0;
    Subject subjects[2];

private:
    ScreenWatch &watch;
    ProgramDriver driver;
    std::unique_ptr<Child> bare;
};

// The subject's window over the other, drawn.
void bringUp(ScreenWatch &watch, const Subject &subject)
{
    watch.raise(subject.window);
    watch.waitUntilQuiet(quiet, 30s);
}

void printTimes(Size size, const Contestants &c, const Options &options, size_t moves,
                const std::vector<double> &floorPerMove)
{
    const Subject &screen = c.subjects[0], &floor = c.subjects[1];
    const double cpuRatio = median(screen.cpuPerMove) / median(floor.cpuPerMove);
    const double latencyRatio = median(screen.latencies) / median(floor.latencies);
    const double p99 = percentile(screen.latencies, 0.99);
    std::printf("ink on the display %s (board %dx%d, pen %d px, %d strokes of %zu moves):\n",
                size.text().c_str(), c.board.width, c.board.height, c.pen, options.strokes, moves);
    std::printf("  CPU per move: program %.1f µs, bare widget %.1f µs, ratio %.2f %s; "
                "QPainter::drawLine alone %.1f µs\n",
                median(screen.cpuPerMove), median(floor.cpuPerMove), cpuRatio,
                verdict(cpuRatio, ratioGoal).c_str(), median(floorPerMove));
    std::printf("  latency median: program %.3f ms, bare widget %.3f ms, ratio %.2f %s\n",
                median(screen.latencies), median(floor.latencies), latencyRatio,
                verdict(latencyRatio, ratioGoal).c_str());
    std::printf("  latency p99: program %.3f ms, bare widget %.3f ms%s%s\n", p99,
                percentile(floor.latencies, 0.99), size == largest ? " " : "",
                size == largest ? verdict(p99, p99Goal, "%.0f ms").c_str() : "");
    if (!options.verbose) return;
    for (const Subject &subject : c.subjects) {
        std::printf("  %s: CPU per move of each stroke (µs):", subject.name);
        for (double us : subject.cpuPerMove) std::printf(" %.1f", us);
        std::printf("; latency min %.3f, p90 %.3f, max %.3f ms\n", percentile(subject.latencies, 0),
                    percentile(subject.latencies, 0.9), percentile(subject.latencies, 1));
    }
}

// The strokes in turn, timed; then both must show the same picture.
void timeStrokes(ScreenWatch &watch, FakeInput &input, Contestants &c, Size size,
                 const Options &options)
{
    const std::vector<QPointF> stroke =
        strokePoints(QSizeF(c.board.width, c.board.height), options.moves);
    QImage image(c.board.width, c.board.height, QImage::Format_RGB32);
    std::vector<double> floorPerMove;
    const double moves = double(stroke.size() - 1);
    for (int run = -1; run < options.strokes; ++run) {
        for (Subject &subject : c.subjects) {
            bringUp(watch, subject);
            const StrokeCost cost =
                strokeOnScreen(watch, input, *subject.process, c.board, stroke, c.pen);
            // What the pen-up began (the program reads the board ahead) ends before the next
            // stroke, so that it falls into no stroke's moves.
            subject.process->waitUntilIdle(idle, 60s);
            if (run < 0) continue;
            subject.cpuPerMove.push_back(double(cost.cpu.count()) / 1000 / moves);
            subject.latencies.insert(subject.latencies.end(), cost.latencies.begin(),
                                     cost.latencies.end());
        }
        const auto floor = drawLineCpu(image, stroke, c.pen);
        if (run >= 0) floorPerMove.push_back(double(floor.count()) / 1000 / moves);
    }

    std::vector<ScreenImage> pictures;
    for (const Subject &subject : c.subjects) {
        bringUp(watch, subject);
        pictures.push_back(watch.grab(c.board));
    }
    if (pictures[0] != pictures[1])
        throw std::runtime_error("the board and the bare canvas show different pictures");
    printTimes(size, c, options, stroke.size() - 1, floorPerMove);
}

// Each under callgrind: a stroke to warm up, then the instructions of one stroke's moves,
// and apart from them those of its pen-up (the button going up, and what the program does
// after it in the background: the program reads the board ahead). Counting starts once what
// the warm-up's pen-up began is done.
void countInstructions(ScreenWatch &watch, FakeInput &input, Contestants &c, const Options &options)
{
    const std::vector<QPointF> stroke =
        strokePoints(QSizeF(c.board.width, c.board.height), options.countedMoves);
    double perMove[2] = {}, penUp[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Subject &subject = c.subjects[i];
        const pid_t id = subject.process->id();
        bringUp(watch, subject);
        strokeOnScreen(watch, input, *subject.process, c.board, stroke, c.pen);
        subject.process->waitUntilIdle(idle, 60s);
        penDown(watch, input, c.board, stroke.front());
        instructioncount::zero(id);
        long long moves = 0;
        strokeMoves(watch, input, *subject.process, c.board, stroke, c.pen,
                    [&] { moves = instructioncount::count(id); });
        subject.process->waitUntilIdle(idle, 60s);
        penUp[i] = double(instructioncount::count(id) - moves);
        instructioncount::stop(id);
        perMove[i] = double(moves) / double(stroke.size() - 1);
    }
    const double ratio = perMove[0] / perMove[1];
    std::printf("  instructions per move (callgrind, %zu moves): program %.0f, bare widget %.0f, "
                "ratio %.3f %s\n",
                stroke.size() - 1, perMove[0], perMove[1], ratio,
                verdict(ratio, ratioGoal).c_str());
    std::printf("  instructions of the pen-up, apart: program %.2f M (with the board read "
                "ahead), bare widget %.2f M\n",
                penUp[0] / 1e6, penUp[1] / 1e6);
}

void measure(Size size, const Options &options)
{
    VirtualDisplay display(size.width, size.height);
    ScreenWatch watch;
    FakeInput input(watch.connection());
    ProgramFolder folder(options.program);
    {
        Contestants timed(watch, input, folder,
                          [](const char *) { return std::vector<std::string>(); });
        timeStrokes(watch, input, timed, size, options);
    }
    if (options.noCount) return;
    Contestants counted(watch, input, folder, [&](const char *name) {
        return instructioncount::wrapper(options.profiles.empty()
                                             ? std::string()
                                             : options.profiles + "/" + name + "-" + size.text() +
                                                   ".callgrind");
    });
    countInstructions(watch, input, counted, options);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        for (Size size : displays) measure(size, options);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ink_display: %s\n", error.what());
        return 1;
    }
}
