// Ink benchmark, offscreen: what a stroke on the practice screen's board costs inside the
// process against what the toolkit itself needs to draw the same line, at displays of
// 1024x768, 1920x1080 and 3840x2160. (bench/inkdisplay.cpp measures the same on the real
// display path.)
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
// board's picture. Only the moves are timed: the press, which keeps the board for undoing, and
// the release are left out.
//
// The floor draws the same segments straight into an image of the board's size with the same
// pen, one QPainter per segment in a tight loop, as the board draws each one; the benchmark
// checks that both pictures come out identical. Goal: screen / image at most 1.5.
//
// Qt runs on its offscreen platform (whatever $QT_QPA_PLATFORM says) with one screen of
// 3840x2160, from a configuration file made here, and the screen is told the display size
// under test by its Platform, so all three sizes run in one process through the same code as
// on a real display. The offscreen backing store is a plain image in the process, so what is
// timed ends where the pixels reach the backing store. Both subjects run in turn, once each
// to warm up and then several times; the medians are compared.
//
//   ink [--runs N] [--moves N] [--verbose]
#include "bench/benchsupport.h"
#include "bench/options.h"
#include "bench/report.h"
#include "bench/stroke.h"
#include "platform/app.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "practice/frmpiyomoji.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using namespace piyomoji;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const QSize displays[] = {{1024, 768}, {1920, 1080}, {3840, 2160}};
const QSize largestDisplay(3840, 2160);
// The widest step of the line width dialog, in design units.
constexpr int widestPen = 20;
constexpr double inkGoal = 1.5;

struct Options {
    int runs = 15;
    int moves = 2000;
    bool verbose = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("ink")
        .count("--runs", options.runs)
        .count("--moves", options.moves)
        .flag("--verbose", options.verbose)
        .read(argc, argv);
    return options;
}

// The practice screen open on a display of the size, with the widest pen.
struct PracticeScreen {
    BenchPlatform platform;
    App app;
    frmpiyomoji *screen = nullptr;

    // `folder` is the screen's program folder.
    PracticeScreen(QSize display, const QString &folder)
        : platform(display, folder), app{{}, {}, platform}
    {
        fillStore(app.store);
        screen = openScreen<frmpiyomoji>(app);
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

// The whole stroke on a clean board: press, every move, release; the time of the moves. With
// `checkPaints` the board's paint events are counted, and there must be one for each move;
// the count is left out of the runs that are timed, as the filter that counts adds to every
// event.
Milliseconds drawOnScreen(PracticeScreen &practice, const std::vector<QPointF> &points,
                          bool checkPaints = false)
{
    Surface &board = practice.board();
    practice.screen->cmdclear_Click();
    QCoreApplication::processEvents();
    mouse(board, points.front(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    PaintCounter counter;
    if (checkPaints) board.installEventFilter(&counter);

    const Clock::time_point start = Clock::now();
    for (size_t i = 1; i < points.size(); ++i)
        mouse(board, points[i], QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
    const Clock::time_point end = Clock::now();
    mouse(board, points.back(), QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);

    pauseMouse();
    const int moves = int(points.size()) - 1;
    if (checkPaints && counter.paints != moves)
        throw std::runtime_error("the board was painted " + std::to_string(counter.paints) +
                                 " times for " + std::to_string(moves) + " moves");
    return end - start;
}

// The same segments straight into an image of the board's size, with the board's pen.
Milliseconds drawInImage(QImage &image, const Surface &board, const std::vector<QPointF> &points)
{
    image.fill(board.backColor());
    const QPen pen(board.foreColor, qMax<qint16>(board.drawWidth, 1), Qt::SolidLine, Qt::RoundCap,
                   Qt::RoundJoin);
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

void measureInk(QSize display, const QString &folder, const Options &options)
{
    PracticeScreen practice(display, folder);
    const Surface &board = practice.board();
    const std::vector<QPointF> points = strokePoints(board.size(), options.moves);
    QImage image(board.image().size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(board.image().devicePixelRatio());

    std::vector<double> screenTimes, imageTimes;
    // The first of each warms the caches and is not counted.
    for (int run = -1; run < options.runs; ++run) {
        const double onScreen = drawOnScreen(practice, points, run < 0).count();
        const double inImage = drawInImage(image, board, points).count();
        if (run < 0) continue;
        screenTimes.push_back(onScreen);
        imageTimes.push_back(inImage);
    }
    if (board.image() != image)
        throw std::runtime_error("the board and the image drew different pictures");
    if (boardInBackingStore(board) != board.image().convertToFormat(QImage::Format_RGB32))
        throw std::runtime_error("the backing store does not hold the board's picture");

    const double onScreen = median(screenTimes), inImage = median(imageTimes);
    const double ratio = onScreen / inImage;
    std::printf("ink offscreen %dx%d: moves on the board %.1f ms, into an image %.1f ms, "
                "ratio %.2f %s\n",
                display.width(), display.height(), onScreen, inImage, ratio,
                verdict(ratio, inkGoal).c_str());
    if (options.verbose) {
        const int moves = int(points.size()) - 1;
        double length = 0;
        for (size_t i = 1; i < points.size(); ++i)
            length +=
                std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
        const auto [screenLow, screenHigh] =
            std::minmax_element(screenTimes.begin(), screenTimes.end());
        const auto [imageLow, imageHigh] =
            std::minmax_element(imageTimes.begin(), imageTimes.end());
        std::printf("  board %dx%d at ratio %.2f, pen %d px, %d moves of %.2f px on average; "
                    "median of %d runs; board %.1f to %.1f ms, image %.1f to %.1f ms\n",
                    board.width(), board.height(), board.image().devicePixelRatio(),
                    int(board.drawWidth), moves, length / moves, options.runs, *screenLow,
                    *screenHigh, *imageLow, *imageHigh);
    }
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        const OffscreenProgram program(argc, argv, largestDisplay);
        for (QSize display : displays) measureInk(display, program.folder(), options);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ink: %s\n", error.what());
        return 1;
    }
}
