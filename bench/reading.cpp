// Reading benchmark: how well the practice screen reads what a child writes, and how soon
// the label answers たしかめ, on Zinnia with Debian's Japanese model.
//
// The corpus is the hand-written stroke files of tests/data/strokes (33 kanji of the first
// grades, each in its stroke order). Each is made into many writers' hands: turned, sheared,
// squeezed and moved a little as a whole, each stroke shifted and each point jittered, then
// reported every few pixels and at whole pixels as a mouse does. A sample is written on the
// board of the practice screen at 1920x1080 as mouse events handed to Qt where the platform
// plugin hands them over, たしかめ is clicked, and the label is read; the same strokes of each
// character go to the recognizer directly (the bare call), in the box the reading uses.
//
// (a) Kanji written right, one a board or two side by side: the part read as the answer
//     through the screen, against the part read so by the bare calls. The ratio must be 1.00:
//     the screen loses nothing (no dropped point, no wrong scaling, no wrong split).
// (b) A kanji checked against a look-alike answer (右/左, 末/未, 土/士, 人/入, 日/目, 持/待,
//     大/犬, 玉/王, both ways): read as that answer at most 1 time in 10.
// The margin of the verdict (readingMargin) is chosen on (a) and (b) from the bare calls:
// the margin where (a) less (b) is highest while (b) keeps its goal, the smallest of equals.
// The time from the click on たしかめ until the label has painted, for a two-kanji answer, is
// set against the two bare calls for its characters: at most 50 ms and 1.2 times the calls.
// On a display of 3840x2160, where the screen's labels are large and drawn in bold of its own,
// the label comes at most 15 ms after the click once the board has been read ahead.
//
//   reading [--samples N] [--runs N]
#include "core/reading.h"
#include "bench/benchsupport.h"
#include "bench/options.h"
#include "bench/report.h"
#include "platform/app.h"
#include "platform/surface.h"
#include "platform/zinniarecognizer.h"
#include "practice/frmpiyomoji.h"
#include "start/programscreens.h"
#include "tests/support/strokefile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <string>

using namespace piyomoji;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const QSize display(1920, 1080), largeDisplay(3840, 2160);
constexpr double lookAlikeGoal = 0.1, timeGoalMs = 50, timeRatioGoal = 1.2, largeTimeGoalMs = 15;
const QString read = QStringLiteral("よめたよ！");

const char *const lookAlikes[][2] = {{"右", "左"}, {"末", "未"}, {"土", "士"}, {"人", "入"},
                                     {"日", "目"}, {"持", "待"}, {"大", "犬"}, {"玉", "王"}};
const char *const words[] = {"山川", "一人", "三日", "十日", "火山",
                             "大木", "上下", "左右", "月日", "土木"};

struct Options {
    int samples = 10; // hands of each kanji, each look-alike and each word
    int runs = 30;    // of the timing
};

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("reading")
        .count("--samples", options.samples)
        .count("--runs", options.runs)
        .read(argc, argv);
    return options;
}

// ---- Hands ------------------------------------------------------------------------------

// The kanji of a stroke file written by one more hand into `square` of the board.
Strokes handwritten(const Strokes &model, const QRectF &square, std::mt19937 &random)
{
    const auto between = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const double turn = between(-6, 6) * std::numbers::pi / 180, shear = between(-0.08, 0.08);
    const double sx = between(0.82, 1.0), sy = between(0.82, 1.0);
    const QPointF centre(50 + between(-4, 4), 50 + between(-4, 4));
    Strokes hand;
    for (const Stroke &stroke : model) {
        const QPointF shift(between(-2.5, 2.5), between(-2.5, 2.5));
        Stroke written;
        for (QPointF p : stroke) {
            const QPointF q =
                p - QPointF(50, 50) + shift + QPointF(between(-1.5, 1.5), between(-1.5, 1.5));
            const double x = sx * (q.x() + shear * q.y()), y = sy * q.y();
            written.append(centre + QPointF(x * std::cos(turn) - y * std::sin(turn),
                                            x * std::sin(turn) + y * std::cos(turn)));
        }
        hand.append(written);
    }
    Strokes onBoard;
    for (const Stroke &stroke : placedIn(hand, square)) {
        Stroke mouse;
        for (QPointF p : resampled(stroke, 5)) {
            const QPointF pixel(std::round(p.x()), std::round(p.y()));
            if (mouse.isEmpty() || mouse.last() != pixel) mouse.append(pixel);
        }
        if (mouse.size() < 2) mouse.append(mouse.first() + QPointF(1, 0));
        onBoard.append(mouse);
    }
    return onBoard;
}

// One sample: the answer asked, and the strokes of each character written side by side.
struct Sample {
    QString answer;
    QList<Strokes> characters;
    QList<Candidates> direct; // what the bare calls read for each character
};

// The squares a board gives the characters of an answer of `count`.
QList<QRectF> squaresOn(QSizeF board, int count)
{
    if (count == 1) {
        const double side = board.height() * 0.8;
        return {QRectF((board.width() - side) / 2, board.height() * 0.1, side, side)};
    }
    const double side = std::min(board.height() * 0.8, board.width() * 0.42);
    const double top = (board.height() - side) / 2;
    return {QRectF(board.width() * 0.05, top, side, side),
            QRectF(board.width() * 0.95 - side, top, side, side)};
}

Sample written(const QString &answer, const QString &kanji, QSizeF board, std::mt19937 &random)
{
    Sample sample{answer, {}, {}};
    const QList<QRectF> squares = squaresOn(board, int(kanji.size()));
    for (qsizetype k = 0; k < kanji.size(); ++k)
        sample.characters.append(
            handwritten(strokesOf(QStringLiteral(STROKES), kanji.mid(k, 1)), squares[k], random));
    return sample;
}

struct Corpus {
    QList<Sample> right;      // (a)
    QList<Sample> lookAlikes; // (b)
};

Corpus makeCorpus(QSizeF board, int samples)
{
    std::mt19937 random(20261220);
    Corpus corpus;
    const QStringList files = QDir(QStringLiteral(STROKES)).entryList({"*.txt"}, QDir::Files);
    for (const QString &file : files) {
        const QString kanji = file.chopped(4);
        for (int i = 0; i < samples; ++i) corpus.right.append(written(kanji, kanji, board, random));
    }
    for (const char *word : words)
        for (int i = 0; i < samples; ++i)
            corpus.right.append(
                written(QString::fromUtf8(word), QString::fromUtf8(word), board, random));
    for (const auto &pair : lookAlikes)
        for (int way = 0; way < 2; ++way)
            for (int i = 0; i < samples; ++i)
                corpus.lookAlikes.append(written(QString::fromUtf8(pair[1 - way]),
                                                 QString::fromUtf8(pair[way]), board, random));
    return corpus;
}

// ---- The bare calls ---------------------------------------------------------------------

Candidates bareCall(Recognizer &recognizer, const Strokes &character)
{
    QSizeF box;
    const Strokes inBox = inCharacterBox(character, &box);
    return recognizer.recognize(inBox, box);
}

void readDirectly(Recognizer &recognizer, QList<Sample> &samples)
{
    for (Sample &sample : samples)
        for (const Strokes &character : sample.characters)
            sample.direct.append(bareCall(recognizer, character));
}

bool directlyRead(const Sample &sample, float margin)
{
    for (qsizetype k = 0; k < sample.characters.size(); ++k) {
        const QString expected = sample.answer.mid(k, 1);
        if (!readsAs(ofTheSameKind(sample.direct[k], expected), expected, margin)) return false;
    }
    return true;
}

double directRate(const QList<Sample> &samples, float margin)
{
    int count = 0;
    for (const Sample &sample : samples) count += directlyRead(sample, margin);
    return double(count) / samples.size();
}

// The margin at which (a) gains most over (b), of those whose (b) keeps its goal (the
// smallest of equals): a look-alike taken for the answer weighs as much as a kanji written
// right and not read. Printed with the figures at each margin.
float chooseMargin(const Corpus &corpus)
{
    std::printf("reading, margins on the bare calls: margin, (a) written right read as the "
                "answer, (b) look-alike read as the answer\n");
    float best = 0;
    double bestGain = -2;
    for (int step = 0; step <= 30; ++step) {
        const float margin = step * 0.05f;
        const double right = directRate(corpus.right, margin);
        const double alike = directRate(corpus.lookAlikes, margin);
        std::printf("  %.2f  (a) %.3f  (b) %.3f\n", margin, right, alike);
        if (alike <= lookAlikeGoal && right - alike > bestGain) {
            best = margin;
            bestGain = right - alike;
        }
    }
    return best;
}

// ---- Through the screen -----------------------------------------------------------------

// Notes when a label paints with a text.
class LabelPainted : public QObject {
public:
    bool done = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !static_cast<QLabel *>(watched)->text().isEmpty())
            done = true;
        return QObject::eventFilter(watched, event);
    }
};

struct Screen {
    BenchPlatform platform;
    App app;
    frmpiyomoji *screen = nullptr;

    // `folder` is the screen's program folder.
    Screen(Recognizer &recognizer, const QString &folder, QSize displaySize)
        : platform(displaySize, folder), app{{}, {}, platform, &recognizer}
    {
        useProgramScreens(app);
        open();
    }
    ~Screen() { close(); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    void open()
    {
        fillStore(app.store);
        screen = openScreen<frmpiyomoji>(app);
        if (!QTest::qWaitForWindowExposed(screen))
            throw std::runtime_error("practice screen never exposed");
        QCoreApplication::processEvents();
    }
    void close()
    {
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click(const QWidget &button)
    {
        const QPointF middle = QRectF(button.rect()).center();
        mouse(button, middle, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        mouse(button, middle, QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
        pauseMouse();
    }

    // The sample written on a fresh problem whose answer it asks.
    void write(const Sample &sample)
    {
        if (screen->kai >= runLength - 1) {
            close();
            open();
        } else if (!screen->cmdtasikame->isEnabled()) {
            click(*screen->cmdtugi);
        }
        for (QString &answer : app.store.kotae) answer = sample.answer;
        const Surface &board = *screen->pickotae;
        for (const Strokes &character : sample.characters)
            for (const Stroke &stroke : character) {
                mouse(board, stroke.first(), QEvent::MouseButtonPress, Qt::LeftButton,
                      Qt::LeftButton);
                for (qsizetype i = 1; i < stroke.size(); ++i)
                    mouse(board, stroke[i], QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
                mouse(board, stroke.last(), QEvent::MouseButtonRelease, Qt::NoButton,
                      Qt::LeftButton);
                pauseMouse();
            }
    }

    // たしかめ, and the label once it has painted with the reading.
    QString check()
    {
        LabelPainted painted;
        screen->lblyomi->installEventFilter(&painted);
        click(*screen->cmdtasikame);
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        while (!painted.done && !deadline.hasExpired()) QCoreApplication::processEvents();
        screen->lblyomi->removeEventFilter(&painted);
        if (!painted.done) throw std::runtime_error("the label never showed a reading");
        return screen->lblyomi->text();
    }
};

struct ScreenFigures {
    double rate = 0;
    int differing = 0; // samples the screen judged otherwise than the bare calls
};

ScreenFigures throughTheScreen(Screen &screen, const QList<Sample> &samples)
{
    ScreenFigures figures;
    int count = 0;
    for (const Sample &sample : samples) {
        screen.write(sample);
        const bool onScreen = screen.check() == read;
        count += onScreen;
        figures.differing += onScreen != directlyRead(sample, readingMargin);
    }
    figures.rate = double(count) / samples.size();
    return figures;
}

const char *verdict(bool met) { return met ? "met" : "not met"; }

// ---- The time to the label --------------------------------------------------------------

// The median time from the click on たしかめ to the painted label, and of the bare calls for
// the same characters. The board is read ahead each time the pen is lifted; `readAhead`
// says whether that reading is done when たしかめ is clicked, as when the child takes longer
// than the recognizer to reach the button, or whether the click follows the last stroke at
// once.
struct Times {
    double labelMs = 0, bareMs = 0;
};

Times measureTime(Screen &screen, ZinniaRecognizer &recognizer, const Sample &sample, int runs,
                  bool readAhead)
{
    std::vector<double> toLabel, bare;
    for (int run = -1; run < runs; ++run) {
        screen.write(sample);
        if (readAhead) {
            recognizer.finish();
            QCoreApplication::processEvents();
        }
        const Clock::time_point start = Clock::now();
        screen.check();
        const Milliseconds label = Clock::now() - start;
        const Clock::time_point bareStart = Clock::now();
        for (const Strokes &character : sample.characters) bareCall(recognizer, character);
        const Milliseconds calls = Clock::now() - bareStart;
        if (run < 0) continue; // warming up
        toLabel.push_back(label.count());
        bare.push_back(calls.count());
    }
    return {median(toLabel), median(bare)};
}

const char *clicked(bool readAhead)
{
    return readAhead ? "once the board was read ahead" : "right after the last stroke";
}

void printTime(const Sample &sample, const Times &times, bool readAhead)
{
    const double ratio = times.labelMs / times.bareMs;
    std::printf("reading time, たしかめ to the label for %s at %dx%d, clicked %s: %.1f ms "
                "(goal at most %.0f ms): %s; against the bare calls (%.1f ms) %.2f (goal at "
                "most %.1f): %s\n",
                qPrintable(sample.answer), display.width(), display.height(), clicked(readAhead),
                times.labelMs, timeGoalMs, verdict(times.labelMs <= timeGoalMs), times.bareMs,
                ratio, timeRatioGoal, verdict(ratio <= timeRatioGoal));
}

// たしかめ to the label on the large display, once the board was read ahead.
void measureLargeTime(ZinniaRecognizer &recognizer, const QString &folder, int runs)
{
    Screen screen(recognizer, folder, largeDisplay);
    std::mt19937 random(7);
    const Sample twoKanji = written(QStringLiteral("山川"), QStringLiteral("山川"),
                                    screen.screen->pickotae->size(), random);
    const Times times = measureTime(screen, recognizer, twoKanji, runs, true);
    std::printf("reading time, たしかめ to the label for %s at %dx%d, clicked %s: %.1f ms "
                "(goal at most %.0f ms): %s\n",
                qPrintable(twoKanji.answer), largeDisplay.width(), largeDisplay.height(),
                clicked(true), times.labelMs, largeTimeGoalMs,
                verdict(times.labelMs <= largeTimeGoalMs));
}

// What is read and how soon, at 1920x1080.
void measureReading(ZinniaRecognizer &recognizer, const QString &folder, const Options &options)
{
    Screen screen(recognizer, folder, display);
    const QSizeF board = screen.screen->pickotae->size();

    Corpus corpus = makeCorpus(board, options.samples);
    readDirectly(recognizer, corpus.right);
    readDirectly(recognizer, corpus.lookAlikes);
    if (corpus.right.first().direct.first().isEmpty())
        throw std::runtime_error(
            "the recognizer reads nothing: is tegaki-zinnia-japanese installed?");
    const float chosen = chooseMargin(corpus);
    std::printf("reading margin chosen on (a) and (b): %.2f; the program's %.2f: %s\n", chosen,
                readingMargin,
                verdict(std::lround(chosen * 100) == std::lround(readingMargin * 100)));

    const ScreenFigures right = throughTheScreen(screen, corpus.right);
    const double direct = directRate(corpus.right, readingMargin);
    const double ratio = direct > 0 ? right.rate / direct : 0;
    std::printf("reading (a) written right, read as the answer: screen %.3f, bare calls %.3f "
                "of %lld samples, ratio %.2f, %d judged otherwise (goal 1.00): %s\n",
                right.rate, direct, static_cast<long long>(corpus.right.size()), ratio,
                right.differing, verdict(right.differing == 0 && ratio == 1.0));
    const ScreenFigures alike = throughTheScreen(screen, corpus.lookAlikes);
    std::printf("reading (b) look-alike read as the answer: screen %.3f of %lld samples, %d "
                "judged otherwise than the bare calls (goal at most %.2f): %s\n",
                alike.rate, static_cast<long long>(corpus.lookAlikes.size()), alike.differing,
                lookAlikeGoal, verdict(alike.rate <= lookAlikeGoal));

    std::mt19937 random(7);
    const Sample twoKanji = written(QStringLiteral("山川"), QStringLiteral("山川"), board, random);
    for (bool readAhead : {true, false})
        printTime(twoKanji, measureTime(screen, recognizer, twoKanji, options.runs, readAhead),
                  readAhead);
}

int run(const QString &folder, const Options &options)
{
    ZinniaRecognizer recognizer(ZinniaRecognizer::defaultModel, QStringLiteral(ZINNIA_PLUGIN));
    measureReading(recognizer, folder, options);
    measureLargeTime(recognizer, folder, options.runs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        // The offscreen screen holds the large display; the smaller one lies in it.
        const OffscreenProgram program(argc, argv, largeDisplay);
        return run(program.folder(), options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "reading: %s\n", error.what());
        return 1;
    }
}
