// Ink benchmark: what a stroke on the practice screen's board costs against what the toolkit
// itself needs to draw the same line, at displays of 1024x768, 1920x1080 and 3840x2160; and
// the practice screen's peak memory at 3840x2160 against a bare window and its surfaces.
//
// The stroke is a closed curve over the whole board (a 3:2 Lissajous figure), drawn with the
// widest pen the line width dialog offers, as a press, many moves with the left button held
// and a release. Each mouse event enters Qt where the platform plugin hands it over
// (qt_handleMouseEvent, as QTest does for a window), so it goes through QGuiApplication, the
// window and QApplication's widget dispatch to the board, as a real mouse's does. After every
// event the event loop runs once, so that each segment's repaint is painted into the window's
// backing store before the next move arrives: no two moves share a repaint, the most the
// program can be asked to paint. The benchmark checks, on the stroke that warms up, that the
// board got one paint per move, and after the last that the backing store holds exactly the
// board's picture. The stroke's time includes the press, which keeps the board for undoing.
//
// The floor draws the same segments straight into an image of the board's size with the same
// pen, one QPainter per segment in a tight loop, as the board draws each one; the benchmark
// checks that both pictures come out identical.
//
// Qt runs on its offscreen platform (whatever $QT_QPA_PLATFORM says) with one screen of
// 3840x2160, from a configuration file made here, and the screen is told the display size
// under test by its Platform, so all three sizes run in one process through the same code as
// on a real display. The offscreen backing store is a plain image in the process, so what is
// timed ends where the pixels reach the backing store. It leaves out the copy to a display
// server: on X that is a round trip to another process for every paint, which on a virtual
// display outweighs all the rest and belongs to the server, not to the program or to Qt's
// work in the process; nor could xvfb-run's default screen show 3840x2160. Both subjects run
// in turn, once each to warm up and then several times; the medians are compared.
//
// Memory is measured in child processes, one a case, that each read their peak resident size
// (VmHWM) once done: the practice screen set up as the program sets it up, used for writing a
// stroke, checking the answer and showing the saved answers, so that all three of its
// surfaces hold their pictures; and a bare window of the same size, shown and painted. The
// floor is the bare window plus the bytes of the three surfaces' pictures.
//
//   ink [--runs N] [--moves N] [--verbose]
//   ink --memory screen|bare WIDTHxHEIGHT      (a child: prints its peak memory in KiB)
#include "app.h"
#include "benchsupport.h"
#include "fonts.h"
#include "frmpiyomoji.h"
#include "geometry.h"
#include "platform.h"
#include "surface.h"

#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <numbers>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const QSize displays[] = {{1024, 768}, {1920, 1080}, {3840, 2160}};
const QSize largestDisplay(3840, 2160);
// The widest step of the line width dialog, in design units.
constexpr int widestPen = 20;
constexpr double inkGoal = 1.5, memoryGoal = 1.2;

struct Options {
    int runs = 15;
    int moves = 2000;
    bool verbose = false;
    std::string memoryCase; // set in a child that measures memory
    QSize memoryDisplay;
};

QSize parseSize(const std::string &text)
{
    int width = 0, height = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &width, &x, &height) != 3 || x != 'x' || width < 1 ||
        height < 1)
        throw std::runtime_error("not a size: " + text);
    return {width, height};
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "--moves" && i + 1 < argc) {
            options.moves = std::atoi(argv[++i]);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--memory" && i + 2 < argc) {
            options.memoryCase = argv[++i];
            options.memoryDisplay = parseSize(argv[++i]);
            if (options.memoryCase != "screen" && options.memoryCase != "bare")
                throw std::runtime_error("--memory takes screen or bare");
        } else {
            throw std::runtime_error("usage: ink [--runs N] [--moves N] [--verbose]");
        }
    }
    if (options.runs < 1 || options.moves < 1)
        throw std::runtime_error("--runs and --moves need positive numbers");
    return options;
}

void showAndPaint(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) throw std::runtime_error("window never exposed");
    QCoreApplication::processEvents();
}

// The points of the stroke in the board's coordinates: a closed 3:2 Lissajous figure
// spanning most of the board, one point for the press and then one for each move, evenly
// spaced along the curve as a hand moving at an even pace reports them. Positions are whole
// pixels, as the board receives them (Qt's widget dispatch rounds finer ones); a point that
// falls on the one before it is left out, as Qt would not report it as a move.
std::vector<QPointF> strokePoints(QSizeF board, int moves)
{
    const auto curve = [board](double t) {
        return QPointF(board.width() * (0.5 + 0.42 * std::sin(3 * t + std::numbers::pi / 2)),
                       board.height() * (0.5 + 0.42 * std::sin(2 * t)));
    };
    // The curve as a fine polyline, and its length up to each vertex.
    const int fine = moves * 16;
    std::vector<QPointF> polyline;
    std::vector<double> lengths;
    for (int i = 0; i <= fine; ++i) {
        polyline.push_back(curve(2 * std::numbers::pi * i / fine));
        const QPointF step = i ? polyline[size_t(i)] - polyline[size_t(i) - 1] : QPointF();
        lengths.push_back((i ? lengths.back() : 0) + std::hypot(step.x(), step.y()));
    }
    std::vector<QPointF> points;
    size_t vertex = 1;
    for (int i = 0; i <= moves; ++i) {
        const double along = lengths.back() * i / moves;
        while (vertex + 1 < lengths.size() && lengths[vertex] < along) ++vertex;
        const double part = (along - lengths[vertex - 1]) /
                            std::max(lengths[vertex] - lengths[vertex - 1], 1e-12);
        const QPointF at = polyline[vertex - 1] + (polyline[vertex] - polyline[vertex - 1]) * part;
        const QPointF pixel(std::round(at.x()), std::round(at.y()));
        if (points.empty() || points.back() != pixel) points.push_back(pixel);
    }
    return points;
}

// The practice screen open on a display of the size, with the widest pen.
struct PracticeScreen {
    BenchPlatform platform;
    App app;
    frmpiyomoji *screen = nullptr;

    explicit PracticeScreen(QSize display) : platform(display), app{{}, {}, platform}
    {
        fillStore(app.store);
        screen = frmpiyomoji::open(app);
        if (!QTest::qWaitForWindowExposed(screen))
            throw std::runtime_error("practice screen never exposed");
        QCoreApplication::processEvents();
        // What the line width dialog's widest step leaves behind (cmdfutosa_Click).
        screen->pickotae->drawWidth = px(screen->bairitu * widestPen);
    }
    ~PracticeScreen()
    {
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PracticeScreen(const PracticeScreen &) = delete;
    PracticeScreen &operator=(const PracticeScreen &) = delete;

    Surface &board() const { return *screen->pickotae; }
};

struct StrokeTimes {
    Milliseconds whole, press;
};

// The whole stroke on a clean board: press, every move, release. With `checkPaints` the
// board's paint events are counted, and there must be one for each move; the count is left
// out of the runs that are timed, as the filter that counts adds to every event.
StrokeTimes drawOnScreen(PracticeScreen &practice, const std::vector<QPointF> &points,
                         bool checkPaints = false)
{
    Surface &board = practice.board();
    practice.screen->cmdclear_Click();
    QCoreApplication::processEvents();
    PaintCounter counter;
    if (checkPaints) board.installEventFilter(&counter);

    const Clock::time_point start = Clock::now();
    mouse(board, points.front(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    const Clock::time_point pressed = Clock::now();
    for (size_t i = 1; i < points.size(); ++i)
        mouse(board, points[i], QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
    mouse(board, points.back(), QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
    const Clock::time_point end = Clock::now();

    pauseMouse();
    const int moves = int(points.size()) - 1;
    if (checkPaints && counter.paints != moves)
        throw std::runtime_error("the board was painted " + std::to_string(counter.paints) +
                                 " times for " + std::to_string(moves) + " moves");
    return {end - start, pressed - start};
}

// The same segments straight into an image of the board's size, with the board's pen.
Milliseconds drawInImage(QImage &image, const Surface &board, const std::vector<QPointF> &points)
{
    image.fill(board.backColor());
    const QPen pen(board.foreColor, qMax<qint16>(board.drawWidth, 1), Qt::SolidLine,
                   Qt::RoundCap, Qt::RoundJoin);
    const Clock::time_point start = Clock::now();
    for (size_t i = 1; i < points.size(); ++i) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawLine(points[i - 1], points[i]);
    }
    return Clock::now() - start;
}

// The board's picture as it reached the window's backing store.
QImage boardInBackingStore(const Surface &board)
{
    QBackingStore *store = board.window()->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        throw std::runtime_error("the backing store is not an image");
    const auto &image = *static_cast<const QImage *>(device);
    const qreal ratio = image.devicePixelRatio();
    const QPoint at = board.mapTo(board.window(), QPoint(0, 0));
    const QRect pixels((QPointF(at) * ratio).toPoint(), (QSizeF(board.size()) * ratio).toSize());
    return image.copy(pixels).convertToFormat(QImage::Format_RGB32);
}

void measureInk(QSize display, const Options &options)
{
    PracticeScreen practice(display);
    const Surface &board = practice.board();
    const std::vector<QPointF> points = strokePoints(board.size(), options.moves);
    QImage image(board.image().size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(board.image().devicePixelRatio());

    std::vector<double> screenTimes, imageTimes, pressTimes;
    // The first of each warms the caches and is not counted.
    for (int run = -1; run < options.runs; ++run) {
        const StrokeTimes onScreen = drawOnScreen(practice, points, run < 0);
        const double inImage = drawInImage(image, board, points).count();
        if (run < 0) continue;
        screenTimes.push_back(onScreen.whole.count());
        pressTimes.push_back(onScreen.press.count());
        imageTimes.push_back(inImage);
    }
    if (board.image() != image)
        throw std::runtime_error("the board and the image drew different pictures");
    if (boardInBackingStore(board) != board.image().convertToFormat(QImage::Format_RGB32))
        throw std::runtime_error("the backing store does not hold the board's picture");

    const double onScreen = median(screenTimes), inImage = median(imageTimes);
    const double ratio = onScreen / inImage;
    std::printf("ink %dx%d: screen %.1f ms, image %.1f ms, ratio %.2f%s\n", display.width(),
                display.height(), onScreen, inImage, ratio,
                ratio <= inkGoal ? "" : " (over the goal of 1.5)");
    if (options.verbose) {
        const int moves = int(points.size()) - 1;
        double length = 0;
        for (size_t i = 1; i < points.size(); ++i)
            length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
        const auto [screenLow, screenHigh] = std::minmax_element(screenTimes.begin(), screenTimes.end());
        const auto [imageLow, imageHigh] = std::minmax_element(imageTimes.begin(), imageTimes.end());
        std::printf("  board %dx%d at ratio %.2f, pen %d px, %d moves of %.2f px on average; "
                    "median of %d runs; screen %.1f to %.1f ms (the press %.2f ms), image "
                    "%.1f to %.1f ms\n",
                    board.width(), board.height(), board.image().devicePixelRatio(),
                    int(board.drawWidth), moves, length / moves, options.runs, *screenLow,
                    *screenHigh, median(pressTimes), *imageLow, *imageHigh);
    }
}

// ---- Memory ---------------------------------------------------------------------------

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

double surfaceBytes(const Surface &surface)
{
    const double ratio = surface.devicePixelRatioF();
    return double(surface.width()) * surface.height() * 4 * ratio * ratio;
}

// A child's case: prints its peak resident KiB and, for the screen, the bytes of its three
// surfaces' pictures.
int memoryChild(int argc, char **argv, const Options &options)
{
    QApplication application(argc, argv);
    if (options.memoryCase == "bare") {
        // As bench/barewindow.cpp: one empty window of the display's size, nothing else.
        QWidget window;
        window.move(0, 0);
        window.setFixedSize(options.memoryDisplay);
        showAndPaint(&window);
        std::printf("%ld 0\n", peakResidentKiB());
        return 0;
    }
    QTranslator translator;
    setUpAsTheProgram(application, translator);
    PracticeScreen practice(options.memoryDisplay);
    frmpiyomoji &screen = *practice.screen;
    // Writing: the practice hint in the board's font, then a stroke with the widest pen
    // (the press keeps the board in picback for undoing).
    screen.cmdrensyu_Click();
    QCoreApplication::processEvents();
    drawOnScreen(practice, strokePoints(practice.board().size(), options.moves));
    // Checking the answer copies the board into the saved answers; then they are shown.
    screen.cmdtasikame_Click();
    screen.mnudasu_Click();
    QCoreApplication::processEvents();
    const double surfaces =
        surfaceBytes(*screen.pickotae) + surfaceBytes(*screen.picback) + surfaceBytes(*screen.pichozon);
    std::printf("%ld %.0f\n", peakResidentKiB(), surfaces);
    return 0;
}

struct MemoryReport {
    double peakKiB = 0;
    double surfaceBytes = 0;
};

// Runs this program as a memory child and reads what it prints.
MemoryReport runMemoryChild(const char *which, QSize display, int moves)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string size = std::to_string(display.width()) + "x" + std::to_string(display.height());
    const std::string moveCount = std::to_string(moves);
    const char *self = "/proc/self/exe";
    char *childArgv[] = {const_cast<char *>("ink"), const_cast<char *>("--memory"),
                         const_cast<char *>(which), const_cast<char *>(size.c_str()),
                         const_cast<char *>("--moves"), const_cast<char *>(moveCount.c_str()),
                         nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, self, &actions, nullptr, childArgv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed) {
        close(pipeEnds[0]);
        throw std::runtime_error(std::string("cannot start a memory child: ") + std::strerror(failed));
    }
    std::string printed;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) printed.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    MemoryReport report;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(printed.c_str(), "%lf %lf", &report.peakKiB, &report.surfaceBytes) != 2)
        throw std::runtime_error(std::string("the memory child for ") + which + " failed");
    return report;
}

void measureMemory(QSize display, const Options &options)
{
    constexpr int runs = 3;
    std::vector<double> screenPeaks, barePeaks;
    double surfaces = 0;
    for (int run = 0; run < runs; ++run) {
        const MemoryReport screen = runMemoryChild("screen", display, options.moves);
        screenPeaks.push_back(screen.peakKiB);
        surfaces = screen.surfaceBytes;
        barePeaks.push_back(runMemoryChild("bare", display, options.moves).peakKiB);
    }
    const double mib = 1024.0 * 1024.0;
    const double screenMiB = median(screenPeaks) / 1024, bareMiB = median(barePeaks) / 1024;
    const double surfacesMiB = surfaces / mib, floorMiB = bareMiB + surfacesMiB;
    const double ratio = screenMiB / floorMiB;
    std::printf("memory %dx%d: screen %.1f MiB, floor %.1f MiB (bare window %.1f + surfaces "
                "%.1f), ratio %.2f%s\n",
                display.width(), display.height(), screenMiB, floorMiB, bareMiB, surfacesMiB,
                ratio, ratio <= memoryGoal ? "" : " (over the goal of 1.2)");
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = parseOptions(argc, argv);
        if (!options.memoryCase.empty()) return memoryChild(argc, argv, options);

        QTemporaryDir folder;
        if (!folder.isValid()) throw std::runtime_error("no temporary folder");
        useOffscreenScreen(folder, largestDisplay);
        // Qt warns in every process when there is no runtime folder (as for root under
        // xvfb-run); a private one of our own keeps that out of the numbers.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
        {
            QApplication application(argc, argv);
            QTranslator translator;
            setUpAsTheProgram(application, translator);
            for (QSize display : displays) measureInk(display, options);
        }
        // The children inherit the platform through the environment.
        measureMemory(largestDisplay, options);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ink: %s\n", error.what());
        return 1;
    }
}
