// Reading the child's writing on the practice screen, with a scripted recognizer: the
// strokes kept beside the board's pixels through the pen, undo, clearing, the eraser and
// the guides; the split of a two-kanji answer; the label after たしかめ, its place and its
// three states; the switch; the marks and points it leaves alone; a missing model; the
// stroke-order guide.
#include "core/kanjitemplates.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/zinniarecognizer.h"
#include "practice/frmpiyomoji.h"
#include "start/programscreens.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/mouse.h"
#include "tests/support/scriptedrecognizer.h"
#include "tests/support/strokefile.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

using namespace piyomoji;

// One mouse event of a gesture on the board.
struct MouseStep {
    QEvent::Type type;
    QPointF at;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
};
using Gesture = QList<MouseStep>;
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(QList<Candidates>)
Q_DECLARE_METATYPE(QList<Strokes>)
Q_DECLARE_METATYPE(QList<QLineF>)

class ScreensReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { touchScreen = QTest::createTouchDevice(); }
    void strokesFollowThePen_data();
    void strokesFollowThePen();
    void tabletPenAndFingerKeepStrokes();
    void undoTakesBackTheLatestStroke();
    void emptiedWithTheBoard_data();
    void emptiedWithTheBoard();
    void eraserTakesOutCrossedStrokes();

    void twoKanjiSplit_data();
    void twoKanjiSplit();

    void label_data();
    void label();
    void nothingWithoutInkOrBeforeChecking();
    void labelPlace_data();
    void labelPlace();
    void switchTurnsTheReadingOff();
    void marksAndPointsStayTheLearners();
    void readAheadOnPenUp();
    void lateReadingGoesWithItsProblem();
    void missingModel_data();
    void missingModel();
    void readingKept_data();
    void readingKept();

    void strokeOrderGuide();
    void strokeOrderGuideFits_data();
    void strokeOrderGuideFits();
    void strokeOrderGuideOnTheBoard_data();
    void strokeOrderGuideOnTheBoard();

    void strokeLine_data();
    void strokeLine();
    void strokeLinePlace_data();
    void strokeLinePlace();
    void marksAreNotStored();
    void switchTurnsBothLinesOff();
    void divider_data();
    void divider();

private:
    QPointingDevice *touchScreen = nullptr; // Qt keeps it registered till the end
};

namespace {

// The practice screen on a scripted system and a scripted recognizer, every problem with
// the same answer. A display 1016 pixels wide and tall enough gives bairitu 1.
// With the stroke table, it judges the strokes too.
struct Practice {
    explicit Practice(const QString &answer = QStringLiteral("右"), QSize display = {1016, 900},
                      Recognizer *reader = nullptr, StrokeTable strokes = nullptr)
    {
        fake.display = display;
        app.recognizer = reader ? reader : &recognizer;
        app.kanjiStrokes = strokes;
        for (int i = 0; i < 10; ++i) {
            app.store.mondai[i] = QStringLiteral("ミギてをあげる");
            app.store.kotae[i] = answer;
            app.store.iti[i] = 1;
            app.store.mojisu[i] = 2;
        }
        app.store.saigo = 9;
        useProgramScreens(app);
        screen = openScreen<frmpiyomoji>(app);
    }
    ~Practice() { delete screen.data(); }

    Surface *board() const { return screen->pickotae; }
    QString label() const { return screen->lblyomi->text(); }
    void check() const { QTest::mouseClick(screen->cmdtasikame, Qt::LeftButton); }

    QTemporaryDir dir;
    FakePlatform fake{dir.path()};
    ScriptedRecognizer recognizer;
    App app{ProblemStore{}, SharedState{}, fake};
    QPointer<frmpiyomoji> screen;
};

// The practice screen judging by the stroke table, the recognizer answering each character
// of the answer with itself unless told otherwise.
struct Judging : Practice {
    explicit Judging(const QString &answer, QSize display = {1016, 900})
        : Practice(answer, display, nullptr, &KanjiTemplates::shipped)
    {
        for (const QString &kanji : charactersOf(answer)) recognizer.answers.append({{kanji, 1}});
    }
    // The stroke message, as it reads: the label may part it in two lines.
    QString strokeLine() const { return screen->lblkakijun->text().replace(u'\n', u' '); }
};

// The kanji's lines written on the board in a square, as a mouse moves through them.
void writeOn(Surface *board, const Strokes &lines, const QRectF &square)
{
    for (const Stroke &stroke : placedIn(lines, square)) drag(board, resampled(stroke, 6));
}

// The squares the characters of an answer are written in on the board at bairitu 1.
QList<QRectF> squaresFor(int count, bool underEachOther = false)
{
    if (count == 1) return {QRectF(100, 40, 300, 300)};
    if (underEachOther) return {QRectF(160, 10, 170, 170), QRectF(160, 200, 170, 170)};
    return {QRectF(20, 60, 210, 210), QRectF(270, 60, 210, 210)};
}

// How many pixels of an image are of the colour.
int pixelsOf(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

const QList<QPointF> first = {{60, 60}, {200, 70}, {220, 200}};
const QList<QPointF> second = {{100, 300}, {300, 250}, {450, 330}};

// The stroke with one more point, `by` pixels right of its end: a shape of its own (moving
// a character does not change it, as it is read in a box around it).
QList<QPointF> lengthened(const QList<QPointF> &stroke, double by)
{
    return stroke + QList<QPointF>{stroke.last() + QPointF(by, 0)};
}

QString colourOf(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText).name();
}

const QString green = QStringLiteral("#008000");
const QString red = QStringLiteral("#ff0000");

} // namespace

// ---- The strokes ----------------------------------------------------------------------

// clang-format off
void ScreensReading::strokesFollowThePen_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Strokes>("strokes");
    const QPointF a(100, 100), b(200, 150), c(300, 250);
    const auto press = QEvent::MouseButtonPress;
    const auto move = QEvent::MouseMove;
    const auto release = QEvent::MouseButtonRelease;
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    const MouseStep down{press, a, Qt::LeftButton, Qt::LeftButton};
    const MouseStep up{release, c, Qt::LeftButton, Qt::NoButton};

    QTest::newRow("left-button drag")
        << Gesture{down, {move, b, Qt::NoButton, Qt::LeftButton},
                   {move, c, Qt::NoButton, Qt::LeftButton}, up}
        << Strokes{{a, b, c}};
    QTest::newRow("two drags") << Gesture{down, {move, b, Qt::NoButton, Qt::LeftButton}, up,
                                          {press, b, Qt::LeftButton, Qt::LeftButton},
                                          {move, c, Qt::NoButton, Qt::LeftButton}, up}
                               << Strokes{{a, b}, {b, c}};
    QTest::newRow("click without movement")
        << Gesture{down, {release, a, Qt::LeftButton, Qt::NoButton}} << Strokes{};
    QTest::newRow("moving after the click, no button held")
        << Gesture{down, {release, a, Qt::LeftButton, Qt::NoButton},
                   {move, b, Qt::NoButton, Qt::NoButton}}
        << Strokes{};
    QTest::newRow("right-button drag") << Gesture{{press, a, Qt::RightButton, Qt::RightButton},
                                                  {move, b, Qt::NoButton, Qt::RightButton},
                                                  {release, b, Qt::RightButton, Qt::NoButton}}
                                       << Strokes{};
    QTest::newRow("left and right drag")
        << Gesture{down, {press, a, Qt::RightButton, both}, {move, b, Qt::NoButton, both}, up}
        << Strokes{};
    // Fractions of a pixel stay as the board got them.
    QTest::newRow("fractional points")
        << Gesture{{press, {10.25, 20.5}, Qt::LeftButton, Qt::LeftButton},
                   {move, {11.75, 22.5}, Qt::NoButton, Qt::LeftButton}}
        << Strokes{{{10.25, 20.5}, {11.75, 22.5}}};
}
// clang-format on

// The ink holds each left-button stroke, point for point, from its pen-down through the
// moves with the left button alone held; nothing else makes a stroke.
void ScreensReading::strokesFollowThePen()
{
    QFETCH(Gesture, gesture);
    QFETCH(Strokes, strokes);
    Practice practice;
    for (const MouseStep &step : gesture)
        sendMouse(practice.board(), step.type, step.at, step.button, step.buttons);
    QCOMPARE(practice.screen->ink.strokes(), strokes);
}

// A tablet pen and a finger write strokes as the mouse does.
void ScreensReading::tabletPenAndFingerKeepStrokes()
{
    Practice practice;
    Surface *board = practice.board();
    QVERIFY(QTest::qWaitForWindowExposed(practice.screen));
    const QPointingDevice pen(QStringLiteral("pen"), 4712, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position,
                              1, 3);
    const auto tablet = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QTabletEvent event(type, &pen, at, board->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton, buttons);
        QCoreApplication::sendEvent(board, &event);
    };
    tablet(QEvent::TabletPress, first[0], Qt::LeftButton);
    tablet(QEvent::TabletMove, first[1], Qt::LeftButton);
    tablet(QEvent::TabletMove, first[2], Qt::LeftButton);
    tablet(QEvent::TabletRelease, first[2], Qt::NoButton);
    QCOMPARE(practice.screen->ink.strokes(), Strokes{first});

    QTest::touchEvent(practice.screen, touchScreen).press(0, second[0].toPoint(), board);
    QTest::touchEvent(practice.screen, touchScreen).move(0, second[1].toPoint(), board);
    QTest::touchEvent(practice.screen, touchScreen).release(0, second[1].toPoint(), board);
    QCOMPARE(practice.screen->ink.strokes(), Strokes({first, {second[0], second[1]}}));
}

// やりなおす takes back the latest stroke exactly when it takes back its pixels; a second
// undo changes neither.
void ScreensReading::undoTakesBackTheLatestStroke()
{
    Practice practice;
    Surface *board = practice.board();
    drag(board, first);
    const QImage afterFirst = board->image().copy();
    drag(board, second);
    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    QCOMPARE(practice.screen->ink.strokes(), Strokes{first});
    QVERIFY(board->image() == afterFirst);
    practice.screen->mnuyarinaosu->trigger();
    QCOMPARE(practice.screen->ink.strokes(), Strokes{first});
    QVERIFY(board->image() == afterFirst);
}

void ScreensReading::emptiedWithTheBoard_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("けす") << QStringLiteral("cmdclear");
    QTest::newRow("きれいにする") << QStringLiteral("mnuclear");
    QTest::newRow("つぎ") << QStringLiteral("cmdtugi");
    QTest::newRow("れんしゅう") << QStringLiteral("cmdrensyu");
    QTest::newRow("書きじゅん") << QStringLiteral("mnukakijun");
}

// What wipes the board empties the ink; undo then brings back the strokes with the pixels
// of the latest stroke's snapshot.
void ScreensReading::emptiedWithTheBoard()
{
    QFETCH(QString, control);
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    drag(practice.board(), first);
    drag(practice.board(), second);
    const std::map<QString, std::function<void()>> press = {
        {"cmdclear", [&] { QTest::mouseClick(screen->cmdclear, Qt::LeftButton); }},
        {"mnuclear", [&] { screen->mnuclear->trigger(); }},
        {"cmdtugi", [&] { QTest::mouseClick(screen->cmdtugi, Qt::LeftButton); }},
        {"cmdrensyu", [&] { QTest::mouseClick(screen->cmdrensyu, Qt::LeftButton); }},
        {"mnukakijun", [&] { screen->mnukakijun->trigger(); }},
    };
    press.at(control)();
    QVERIFY(screen->ink.isEmpty());
    QTest::mouseClick(screen->cmdyarinaosi, Qt::LeftButton);
    QCOMPARE(screen->ink.strokes(), Strokes{first});
}

// A stroke of けしごむ takes out the strokes it crosses and no others, and makes no stroke of
// its own; so does a pen chosen in the board's colour. With せん the pen writes again.
void ScreensReading::eraserTakesOutCrossedStrokes()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    Surface *board = practice.board();
    drag(board, first);
    drag(board, second);
    QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
    drag(board, {{150, 20}, {150, 120}}); // across the first stroke's first segment
    QCOMPARE(screen->ink.strokes(), Strokes{second});
    drag(board, {{20, 200}, {80, 200}}); // crosses nothing
    QCOMPARE(screen->ink.strokes(), Strokes{second});

    QTest::mouseClick(screen->cmdsen, Qt::LeftButton);
    drag(board, first);
    QCOMPARE(screen->ink.strokes(), Strokes({second, first}));

    board->foreColor = board->backColor();
    drag(board, {{380, 240}, {380, 340}});
    QCOMPARE(screen->ink.strokes(), Strokes{first});
}

// ---- The split ------------------------------------------------------------------------

// clang-format off
void ScreensReading::twoKanjiSplit_data()
{
    QTest::addColumn<QList<QList<QPointF>>>("strokes");
    QTest::addColumn<QList<int>>("perCharacter"); // how many strokes each character gets
    // A 山 of three strokes in the left half and a 川 of three in the right, with a gap.
    QTest::newRow("two groups with a gap")
        << QList<QList<QPointF>>{{{120, 60}, {120, 300}},
                                 {{40, 140}, {40, 320}, {200, 320}},
                                 {{200, 130}, {200, 330}},
                                 {{280, 60}, {270, 300}},
                                 {{350, 80}, {350, 280}},
                                 {{430, 50}, {430, 330}}}
        << QList<int>{3, 3};
    // Two groups whose strokes reach into each other: the board's halves part them.
    QTest::newRow("two touching groups")
        << QList<QList<QPointF>>{{{30, 100}, {270, 100}},
                                 {{150, 40}, {150, 320}},
                                 {{230, 200}, {470, 200}},
                                 {{350, 60}, {350, 330}}}
        << QList<int>{2, 2};
}
// clang-format on

// The strokes of a two-kanji answer are read as two characters, each on its own box.
void ScreensReading::twoKanjiSplit()
{
    QFETCH(QList<QList<QPointF>>, strokes);
    QFETCH(QList<int>, perCharacter);
    Practice practice(QStringLiteral("山川"));
    practice.recognizer.answers = {{{"山", 1}}, {{"川", 1}}};
    for (const QList<QPointF> &stroke : strokes) drag(practice.board(), stroke);
    practice.check();
    QCOMPARE(practice.recognizer.asked.size(), 2);
    QCOMPARE(practice.recognizer.asked[0].size(), perCharacter[0]);
    QCOMPARE(practice.recognizer.asked[1].size(), perCharacter[1]);
    // Each character lies inside its box.
    for (int i = 0; i < 2; ++i) {
        const QRectF box(QPointF(0, 0), practice.recognizer.boxes[i]);
        QVERIFY(box.contains(inkBounds(practice.recognizer.asked[i])));
        QCOMPARE(box.width(), box.height());
    }
    QCOMPARE(practice.label(), QStringLiteral("よめたよ！"));
}

// ---- The label ------------------------------------------------------------------------

void ScreensReading::label_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<Candidates>>("readings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::newRow("read as the answer")
        << "右" << QList<Candidates>{{{"右", 0.4f}, {"左", 0.1f}}} << "よめたよ！" << green;
    // The answer second, within the margin of the first or beyond it.
    const float within = 0.4f - readingMargin + 0.01f, beyond = 0.4f - readingMargin - 0.05f;
    QTest::newRow("second, within the margin")
        << "右" << QList<Candidates>{{{"左", 0.4f}, {"右", within}}} << "よめたよ！" << green;
    QTest::newRow("read as another kanji")
        << "右" << QList<Candidates>{{{"左", 0.4f}, {"右", beyond}}} << "「左」に みえるよ" << red;
    QTest::newRow("katakana before the kanji")
        << "二" << QList<Candidates>{{{"ニ", 0.9f}, {"二", 0.8f}, {"三", 0.1f}}} << "よめたよ！"
        << green;
    QTest::newRow("two kanji, both read")
        << "山川" << QList<Candidates>{{{"山", 0.5f}}, {{"川", 0.5f}}} << "よめたよ！" << green;
    QTest::newRow("two kanji, the second read as another")
        << "山川" << QList<Candidates>{{{"山", 0.5f}}, {{"州", 0.4f}, {"川", beyond}}}
        << "「山州」に みえるよ" << red;
}

// After たしかめ (and its menu item) the label tells whether the board reads as the answer,
// in green, or what it looks like, in red; its accessible name is its text.
void ScreensReading::label()
{
    QFETCH(QString, answer);
    QFETCH(QList<Candidates>, readings);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    for (const bool fromMenu : {false, true}) {
        Practice practice(answer);
        practice.recognizer.answers = readings;
        drag(practice.board(), {{40, 100}, {200, 100}});
        drag(practice.board(), {{280, 100}, {460, 100}});
        if (fromMenu)
            practice.screen->mnutasikame->trigger();
        else
            practice.check();
        QCOMPARE(practice.label(), text);
        QCOMPARE(colourOf(practice.screen->lblyomi), colour);
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(practice.screen->lblyomi);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), text);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
    }
}

// Nothing shows before たしかめ, nor after it on an empty board (the recognizer is not even
// asked); the label goes with the next problem.
void ScreensReading::nothingWithoutInkOrBeforeChecking()
{
    Practice practice;
    practice.recognizer.answers = {{{"左", 1}}, {{"左", 1}}};
    drag(practice.board(), first);
    QCOMPARE(practice.label(), QString());
    practice.check();
    QCOMPARE(practice.label(), QStringLiteral("「左」に みえるよ"));
    QTest::mouseClick(practice.screen->cmdtugi, Qt::LeftButton);
    QCOMPARE(practice.label(), QString());

    // Ink drawn and rubbed out again leaves the board without strokes.
    drag(practice.board(), first);
    QTest::mouseClick(practice.screen->cmdkesu, Qt::LeftButton);
    drag(practice.board(), {{150, 20}, {150, 120}});
    practice.check();
    QCOMPARE(practice.label(), QString());
    QCOMPARE(practice.recognizer.asked.size(), 1);

    // The trace guide's grey answer is not the child's writing.
    QTest::mouseClick(practice.screen->cmdtugi, Qt::LeftButton);
    QTest::mouseClick(practice.screen->cmdrensyu, Qt::LeftButton);
    practice.check();
    QCOMPARE(practice.label(), QString());
    QCOMPARE(practice.recognizer.asked.size(), 1);
}

void ScreensReading::labelPlace_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1016x900") << QSize(1016, 900);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1024x768") << QSize(1024, 768);
}

// The label lies below the model answer, in the free space above the row of buttons and
// left of the board, scaled like its neighbours, its font as large as the points'; the
// longest text of a two-kanji answer fits on it.
void ScreensReading::labelPlace()
{
    QFETCH(QSize, display);
    Practice practice(QStringLiteral("山川"), display);
    frmpiyomoji *screen = practice.screen;
    const float b = screen->bairitu;
    const QRect label = screen->lblyomi->geometry();
    QCOMPARE(label, QRect(0, px(b * 482), px(b * 400), px(b * 96)));
    QVERIFY(label.top() >= screen->lblkotae->geometry().bottom());
    QVERIFY(label.bottom() < screen->cmdtasikame->geometry().top());
    QVERIFY(label.right() < screen->pickotae->geometry().left());
    QVERIFY(screen->lblyomi->font().pointSizeF() >= screen->lblten->font().pointSizeF());
    QVERIFY(screen->area->rect().contains(label));

    practice.recognizer.answers = {{{"左", 1}}, {{"州", 1}}};
    drag(practice.board(), {{40, 100}, {200, 100}});
    drag(practice.board(), {{280, 100}, {460, 100}});
    practice.check();
    const QFontMetrics metrics(screen->lblyomi->font());
    QVERIFY2(metrics.horizontalAdvance(practice.label()) <= label.width(),
             qPrintable(QString::number(metrics.horizontalAdvance(practice.label()))));
    QVERIFY(screen->lblyomi->isVisible());
}

// もじを よみとる is a checked item of きのう at the start. Unchecked, たしかめ reads nothing
// and the label shown goes; the choice holds for the next run, and every start of the
// program (a new App) begins with it on.
void ScreensReading::switchTurnsTheReadingOff()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    QCOMPARE(practice.recognizer.prepared, 1);
    QVERIFY(screen->mnuyomitoru->isCheckable());
    QVERIFY(screen->mnuyomitoru->isChecked());
    QCOMPARE(screen->mnuyomitoru->text(), QStringLiteral("もじを よみとる"));
    QCOMPARE(screen->mnukakijun->text(), QStringLiteral("書きじゅん"));
    const auto *kinou = qobject_cast<QMenu *>(screen->mnusen->parent());
    QVERIFY(kinou);
    QCOMPARE(kinou->title(), QStringLiteral("きのう"));
    QVERIFY(kinou->actions().contains(screen->mnukakijun));
    QVERIFY(kinou->actions().contains(screen->mnuyomitoru));

    practice.recognizer.answers = {{{"左", 1}}, {{"右", 1}}};
    drag(practice.board(), first);
    practice.check();
    QCOMPARE(practice.label(), QStringLiteral("「左」に みえるよ"));
    screen->mnuyomitoru->trigger();
    QVERIFY(!screen->mnuyomitoru->isChecked());
    QCOMPARE(practice.label(), QString());

    QTest::mouseClick(screen->cmdtugi, Qt::LeftButton);
    drag(practice.board(), first);
    practice.check();
    QCOMPARE(practice.label(), QString());
    QCOMPARE(practice.recognizer.asked.size(), 1);

    // The next run keeps it off; turned on again, the next check reads.
    delete screen;
    practice.screen = openScreen<frmpiyomoji>(practice.app);
    QVERIFY(!practice.screen->mnuyomitoru->isChecked());
    practice.screen->mnuyomitoru->trigger();
    drag(practice.board(), first);
    practice.check();
    QCOMPARE(practice.label(), QStringLiteral("よめたよ！"));

    Practice restarted;
    QVERIFY(restarted.screen->mnuyomitoru->isChecked());
}

// Whatever the label says, the marks, the points and the model answer behave as without it.
void ScreensReading::marksAndPointsStayTheLearners()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    practice.recognizer.answers = {{{"左", 1}}, {{"右", 1}}};
    drag(practice.board(), first);
    practice.check();
    QCOMPARE(practice.label(), QStringLiteral("「左」に みえるよ"));
    QCOMPARE(screen->lblkotae->text(), QStringLiteral("右"));
    QVERIFY(screen->cmdmaru->isEnabled() && screen->cmdbatu->isEnabled());
    QCOMPARE(practice.app.state.seikaisu, qint16(0));
    QCOMPARE(screen->lblten->text(), QString());
    // The child marks the red answer right: it counts.
    QTest::mouseClick(screen->cmdmaru, Qt::LeftButton);
    QCOMPARE(practice.app.state.seikaisu, qint16(1));
    QCOMPARE(screen->lblten->text(), QStringLiteral("10点"));
    QCOMPARE(screen->lblkotae->text(), QStringLiteral("○"));
    QCOMPARE(practice.label(), QStringLiteral("「左」に みえるよ"));

    // And a green one wrong: no points.
    QTest::mouseClick(screen->cmdtugi, Qt::LeftButton);
    drag(practice.board(), second);
    practice.check();
    QCOMPARE(practice.label(), QStringLiteral("よめたよ！"));
    QTest::mouseClick(screen->cmdbatu, Qt::LeftButton);
    QCOMPARE(practice.app.state.seikaisu, qint16(1));
    QCOMPARE(screen->lblten->text(), QStringLiteral("10点"));
    QCOMPARE(screen->lblkotae->text(), QStringLiteral("×"));
    QVERIFY(!screen->cmdmaru->isEnabled() && !screen->mnumaru->isEnabled());
}

// With a recognizer that reads in the background, each lifting of the pen reads the board
// ahead; たしかめ shows that reading when the board still holds the same strokes, the latest
// one once it comes, and asks anew when the strokes changed since.
void ScreensReading::readAheadOnPenUp()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    practice.recognizer.deferred = true;
    practice.recognizer.answers = {{{"左", 1}}, {{"右", 1}}, {{"石", 1}}};
    drag(practice.board(), first);
    QCOMPARE(practice.recognizer.asked.size(), 1);
    drag(practice.board(), second);
    QCOMPARE(practice.recognizer.asked.size(), 2);
    practice.check();
    QCOMPARE(practice.recognizer.asked.size(), 2);
    QCOMPARE(practice.label(), QString());
    practice.recognizer.deliver();
    QCOMPARE(practice.label(), QStringLiteral("よめたよ！"));

    // Undone to the first stroke, the board is read again at たしかめ; what the pen writes
    // after it does not change the reading shown.
    QTest::mouseClick(screen->cmdtugi, Qt::LeftButton);
    drag(practice.board(), lengthened(first, 30));
    drag(practice.board(), second);
    QTest::mouseClick(screen->cmdyarinaosi, Qt::LeftButton);
    practice.recognizer.answers = {{{"石", 1}}, {{"左", 1}}};
    practice.recognizer.asked.clear();
    practice.check();
    drag(practice.board(), second);
    practice.recognizer.deliver();
    QCOMPARE(practice.recognizer.asked, QList<Strokes>{practice.recognizer.asked.first()});
    QCOMPARE(practice.label(), QStringLiteral("「石」に みえるよ"));
}

// A reading that comes after a while shows only while its problem is asked and the switch
// is on; one that comes after the screen closed is dropped.
void ScreensReading::lateReadingGoesWithItsProblem()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    practice.recognizer.deferred = true;
    for (int i = 0; i < 4; ++i) practice.recognizer.answers.append({{"左", 1}});
    int problem = 0;
    const auto write = [&] {
        if (problem++ > 0) QTest::mouseClick(screen->cmdtugi, Qt::LeftButton);
        drag(practice.board(), lengthened(first, 10 * problem));
        practice.check();
        QCOMPARE(practice.label(), QString());
    };
    write();
    practice.recognizer.deliver();
    QCOMPARE(practice.label(), QStringLiteral("「左」に みえるよ"));

    write();
    QTest::mouseClick(screen->cmdtugi, Qt::LeftButton);
    practice.recognizer.deliver();
    QCOMPARE(practice.label(), QString());

    write();
    screen->mnuyomitoru->trigger();
    practice.recognizer.deliver();
    QCOMPARE(practice.label(), QString());
    screen->mnuyomitoru->trigger();

    write();
    delete screen;
    practice.recognizer.deliver();
    QVERIFY(practice.recognizer.pending.isEmpty());
}

// clang-format off
void ScreensReading::readingKept_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("kept"); // the reading in the answer log
    QTest::newRow("read as the answer: the answer") << "read" << "右";
    QTest::newRow("seen as another kanji: that kanji") << "seen" << "左";
    QTest::newRow("nothing written: nothing") << "empty" << "";
    QTest::newRow("the reading still to come at the mark: nothing") << "late" << "";
    QTest::newRow("もじを よみとる off: nothing") << "off" << "";
}
// clang-format on

// What the board read as goes into the answer log with the mark, as the child saw it.
void ScreensReading::readingKept()
{
    QFETCH(QString, how);
    QFETCH(QString, kept);
    Practice practice;
    practice.recognizer.answers = {{{how == "read" ? "右" : "左", 1}}};
    practice.recognizer.deferred = how == "late";
    if (how == "off") practice.screen->mnuyomitoru->trigger();
    if (how != "empty") drag(practice.board(), first);
    practice.check();
    QTest::mouseClick(practice.screen->cmdmaru, Qt::LeftButton);
    practice.recognizer.deliver();
    const QList<AnswerEntry> log = readAnswerLog(practice.dir.filePath("piyo2.ans"));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].reading, kept);
    QVERIFY(log[0].right);
}

void ScreensReading::missingModel_data()
{
    QTest::addColumn<QByteArray>("content"); // of the model file; null: no file at all
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("not a model") << QByteArray(4096, '\x5a');
}

// A model that is missing or cannot be read turns the reading off: no label, no message.
void ScreensReading::missingModel()
{
    QFETCH(QByteArray, content);
    QTemporaryDir models;
    const QString path = models.filePath(QStringLiteral("handwriting-ja.model"));
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ZinniaRecognizer zinnia(path, QStringLiteral(ZINNIA_PLUGIN));
    Practice practice(QStringLiteral("右"), {1016, 900}, &zinnia);
    drag(practice.board(), first);
    practice.check();
    zinnia.finish();
    QCoreApplication::processEvents();
    QCOMPARE(practice.label(), QString());
    QVERIFY(practice.fake.messages.isEmpty());
    QCOMPARE(practice.screen->lblkotae->text(), QStringLiteral("右"));
    QVERIFY(practice.screen->cmdmaru->isEnabled());
}

// ---- The stroke order -----------------------------------------------------------------

// 書きじゅん clears the board and prints the answer from its top-left corner in grey, in the
// stroke-order font at the trace guide's size, then leaves the pen white; the board keeps
// its own font for the trace guide.
void ScreensReading::strokeOrderGuide()
{
    QVERIFY(QFontDatabase::hasFamily(QStringLiteral("KanjiStrokeOrders")));
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    Surface *board = practice.board();
    QTest::mouseClick(screen->cmdrensyu, Qt::LeftButton);
    const QImage traceGuide = board->image().copy();
    const QFont boardFont = board->font();

    drag(board, first);
    QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
    screen->mnukakijun->trigger();
    const QImage &guide = board->image();
    int grey = 0, white = 0;
    QRect greyBounds;
    for (int y = 0; y < guide.height(); ++y)
        for (int x = 0; x < guide.width(); ++x) {
            const QRgb pixel = guide.pixel(x, y) & 0xffffff;
            if (pixel == 0x808080) {
                ++grey;
                greyBounds |= QRect(x, y, 1, 1);
            }
            white += pixel == 0xffffff;
        }
    QVERIFY(grey > 1000);
    QCOMPARE(white, 0);
    QVERIFY(guide != traceGuide);
    // Sized like the trace guide: it reaches as far down the board.
    const qreal ratio = guide.devicePixelRatio();
    QVERIFY2(greyBounds.height() > board->height() * ratio / 2,
             qPrintable(QString::number(greyBounds.height())));
    QCOMPARE(board->font(), boardFont);
    QCOMPARE(board->foreColor, QColor(Qt::white));
    QVERIFY(screen->ink.isEmpty());
    // The pen writes white over it.
    drag(board, {{250, 300}, {400, 300}});
    QCOMPARE(board->image().pixelColor(QPoint(int(300 * ratio), int(300 * ratio))).name(),
             QStringLiteral("#ffffff"));
}

void ScreensReading::strokeOrderGuideFits_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
}

// For every one- and two-kanji answer of the shipped sets, the outlines of the guide's
// glyphs lie inside the board, a little room around them, and fill most of it.
void ScreensReading::strokeOrderGuideFits()
{
    QFETCH(QSize, display);
    Practice practice(QStringLiteral("右"), display);
    const QSizeF board = practice.board()->size();
    const QDir sets(QStringLiteral(SHIPPED_SETS));
    QStringList answers;
    for (const QString &name :
         sets.entryList({"*.ka1", "*.ka2", "*.ka3", "*.ka4", "*.ka5", "*.ka6"}, QDir::Files)) {
        ProblemStore store;
        QVERIFY(store.mondai_yomu(sets.filePath(name)));
        for (int i = 0; i <= store.saigo; ++i)
            if (!answers.contains(store.kotae[i])) answers.append(store.kotae[i]);
    }
    QVERIFY(answers.size() > 1000);
    const QRectF inside = QRectF(QPointF(0, 0), board).adjusted(2, 2, -2, -2);
    for (const QString &answer : answers) {
        const StrokeOrderGuide guide = piyomoji::strokeOrderGuide(answer, board);
        QPainterPath path;
        path.addText(guide.origin, guide.font, answer);
        const QRectF glyphs = path.boundingRect();
        QVERIFY2(inside.contains(glyphs), qPrintable(QStringLiteral("%1: %2,%3 %4x%5 on %6x%7")
                                                         .arg(answer)
                                                         .arg(glyphs.x())
                                                         .arg(glyphs.y())
                                                         .arg(glyphs.width())
                                                         .arg(glyphs.height())
                                                         .arg(board.width())
                                                         .arg(board.height())));
        QVERIFY2(glyphs.width() >= board.width() * 0.8 || glyphs.height() >= board.height() * 0.8,
                 qPrintable(answer));
    }
}

void ScreensReading::strokeOrderGuideOnTheBoard_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("answer");
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160)})
        for (const char *answer : {"花", "貝", "曜", "学校", "図工"})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2x%3")
                                         .arg(QString::fromUtf8(answer))
                                         .arg(display.width())
                                         .arg(display.height())))
                << display << QString::fromUtf8(answer);
}

// On the board itself, the guide's grey lies inside it, clear of every edge: no stroke and
// no number of the guide is cut (花 lost strokes 5 and 7 at 1920x1080, 貝 6 and 7 at
// 3840x2160, when the guide stood at the font's ascent).
void ScreensReading::strokeOrderGuideOnTheBoard()
{
    QFETCH(QSize, display);
    QFETCH(QString, answer);
    Practice practice(answer, display);
    practice.screen->mnukakijun->trigger();
    const QImage &guide = practice.board()->image();
    QRect grey;
    for (int y = 0; y < guide.height(); ++y)
        for (int x = 0; x < guide.width(); ++x)
            if ((guide.pixel(x, y) & 0xffffff) != 0x008000) grey |= QRect(x, y, 1, 1);
    QVERIFY(!grey.isEmpty());
    QVERIFY2(guide.rect().adjusted(2, 2, -2, -2).contains(grey),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(grey.x())
                            .arg(grey.y())
                            .arg(grey.width())
                            .arg(grey.height())
                            .arg(guide.width())
                            .arg(guide.height())));
    QVERIFY(grey.width() > guide.width() * 0.7 || grey.height() > guide.height() * 0.7);
}

// ---- The stroke message ---------------------------------------------------------------

void ScreensReading::strokeLine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<Strokes>>("written"); // each character's lines
    QTest::addColumn<bool>("underEachOther");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("marks");
    QTest::addColumn<QList<Candidates>>("read"); // none: each character as itself
    const QString amber = QStringLiteral("#904000");
    const auto lines = [](const char *kanji) { return templateLines(QString::fromUtf8(kanji)); };
    Strokes swapped = lines("右");
    std::swap(swapped[0], swapped[1]);
    Strokes reversed = lines("川");
    std::reverse(reversed[2].begin(), reversed[2].end());
    Strokes short_ = lines("田");
    short_.removeAt(2);
    Strokes stray = lines("口");
    stray.append({{4, 96}, {10, 96}});
    QTest::newRow("stroke for stroke")
        << "右" << QList<Strokes>{lines("右")} << false << "よめたよ！"
        << "かきじゅんも ばっちり！" << green << 0 << QList<Candidates>{};
    QTest::newRow("order") << "右" << QList<Strokes>{swapped} << false << "よめたよ！"
                           << "1かくめと 2かくめの じゅんばんが ちがうよ" << amber << 2
                           << QList<Candidates>{};
    QTest::newRow("direction") << "川" << QList<Strokes>{reversed} << false << "よめたよ！"
                               << "3かくめの むきが ぎゃくだよ" << amber << 1
                               << QList<Candidates>{};
    QTest::newRow("a stroke left out")
        << "田" << QList<Strokes>{short_} << false << "「日」に みえるよ"
        << "1かく たりないよ" << amber << 1 << QList<Candidates>{};
    QTest::newRow("a stroke too many")
        << "口" << QList<Strokes>{stray} << false << "「口」に みえるよ"
        << "1かく おおいよ" << amber << 1 << QList<Candidates>{};
    QTest::newRow("another kanji")
        << "右" << QList<Strokes>{lines("左")} << false << "「左」に みえるよ"
        << "" << green << 0 << QList<Candidates>{{{"左", 1}, {"右", 0.9f}}};
    QTest::newRow("two kanji") << "山川" << QList<Strokes>{lines("山"), reversed} << false
                               << "よめたよ！"
                               << "2もじめの 3かくめの むきが ぎゃくだよ" << amber << 1
                               << QList<Candidates>{};
    QTest::newRow("two kanji one under the other")
        << "山川" << QList<Strokes>{lines("山"), lines("川")} << true << "よめたよ！"
        << "かきじゅんも ばっちり！" << green << 0 << QList<Candidates>{};
}

// After たしかめ the line under the reading says what matters most of the strokes, in words a
// first-grader reads, and the board marks the strokes it means; praise is green, the rest
// dark amber like the marks. Its accessible name is its text, and the mark keeps it.
void ScreensReading::strokeLine()
{
    QFETCH(QString, answer);
    QFETCH(QList<Strokes>, written);
    QFETCH(bool, underEachOther);
    QFETCH(QString, reading);
    QFETCH(QString, strokes);
    QFETCH(QString, colour);
    QFETCH(int, marks);
    QFETCH(QList<Candidates>, read);
    Judging practice(answer);
    if (!read.isEmpty()) practice.recognizer.answers = read;
    const QList<QRectF> squares = squaresFor(int(written.size()), underEachOther);
    for (qsizetype k = 0; k < written.size(); ++k)
        writeOn(practice.board(), written[k], squares[k]);
    practice.check();
    QCOMPARE(practice.label(), reading);
    QCOMPARE(practice.strokeLine(), strokes);
    if (!strokes.isEmpty()) QCOMPARE(colourOf(practice.screen->lblkakijun), colour);
    QCOMPARE(practice.screen->pickotae->marks().size(), marks);
    QAccessibleInterface *accessible =
        QAccessible::queryAccessibleInterface(practice.screen->lblkakijun);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), strokes);
    // The mark keeps the message in the answer log as the child read it.
    QTest::mouseClick(practice.screen->cmdmaru, Qt::LeftButton);
    const QList<AnswerEntry> log = readAnswerLog(practice.dir.filePath("piyo2.ans"));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].strokes, strokes);
    // The next problem begins without them.
    QTest::mouseClick(practice.screen->cmdtugi, Qt::LeftButton);
    QCOMPARE(practice.strokeLine(), QString());
    QVERIFY(practice.screen->pickotae->marks().isEmpty());
}

void ScreensReading::strokeLinePlace_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
}

// The stroke message lies under the reading's line, in the band below the model answer and
// left of the board, above the buttons, scaled like its neighbours; the longest of its
// texts fits in it in two lines at most, and the reading's line above it.
void ScreensReading::strokeLinePlace()
{
    QFETCH(QSize, display);
    Judging practice(QStringLiteral("右"), display);
    frmpiyomoji *screen = practice.screen;
    const float b = screen->bairitu;
    const QRect line = screen->lblkakijun->geometry();
    const QRect reading = screen->lblyomi->geometry();
    QCOMPARE(line, QRect(0, px(b * 530), px(b * 400), px(b * 50)));
    QVERIFY(line.top() >= screen->lblkotae->geometry().bottom());
    QVERIFY(line.bottom() < screen->cmdtasikame->geometry().top());
    QVERIFY(line.right() < screen->pickotae->geometry().left());
    QVERIFY(screen->area->rect().contains(line));
    const QFontMetrics readingMetrics(screen->lblyomi->font());
    QVERIFY2(reading.top() + readingMetrics.height() <= line.top(),
             qPrintable(QStringLiteral("%1 + %2 > %3")
                            .arg(reading.top())
                            .arg(readingMetrics.height())
                            .arg(line.top())));
    const QFontMetrics metrics(screen->lblkakijun->font());
    for (const char *text : {"2もじめの 10かくめと 11かくめの じゅんばんが ちがうよ",
                             "2もじめの 12かくめの むきが ぎゃくだよ", "かきじゅんも ばっちり！",
                             "1もじめの 10かく たりないよ"}) {
        showStrokeNote(screen->lblkakijun, StrokeNote{QString::fromUtf8(text), false, {}});
        const QStringList lines = screen->lblkakijun->text().split(u'\n');
        QVERIFY2(lines.size() <= 2, text);
        for (const QString &shown : lines)
            QVERIFY2(metrics.horizontalAdvance(shown) <= line.width(), qPrintable(shown));
        QVERIFY2(screen->lblkakijun->heightForWidth(line.width()) <= line.height(),
                 qPrintable(QString::number(screen->lblkakijun->heightForWidth(line.width()))));
    }
}

// The marks are painted with the board and never into its pixels: neither the board of
// saved answers nor the undo snapshot holds them, while the board shows them.
void ScreensReading::marksAreNotStored()
{
    Judging practice(QStringLiteral("右"));
    Strokes swapped = templateLines(QStringLiteral("右"));
    std::swap(swapped[0], swapped[1]);
    writeOn(practice.board(), swapped, squaresFor(1).first());
    practice.check();
    QCOMPARE(practice.screen->pickotae->marks().size(), 2);
    const QColor amber = Board::markColor();
    QVERIFY(pixelsOf(practice.board()->grab().toImage(), amber) > 500);
    QCOMPARE(pixelsOf(practice.board()->image(), amber), 0);
    QCOMPARE(pixelsOf(practice.screen->pichozon->image(), amber), 0);
    // Written on, the board takes its snapshot: still none.
    drag(practice.board(), {{20, 360}, {60, 360}});
    QCOMPARE(pixelsOf(practice.screen->picback->image(), amber), 0);
    QTest::mouseClick(practice.screen->cmdclear, Qt::LeftButton);
    QCOMPARE(pixelsOf(practice.board()->grab().toImage(), amber), 0);
}

// もじを よみとる turned off takes both lines and the marks away.
void ScreensReading::switchTurnsBothLinesOff()
{
    Judging practice(QStringLiteral("川"));
    Strokes reversed = templateLines(QStringLiteral("川"));
    std::reverse(reversed[0].begin(), reversed[0].end());
    writeOn(practice.board(), reversed, squaresFor(1).first());
    practice.check();
    QCOMPARE(practice.strokeLine(), QStringLiteral("1かくめの むきが ぎゃくだよ"));
    practice.screen->mnuyomitoru->trigger();
    QCOMPARE(practice.label(), QString());
    QCOMPARE(practice.strokeLine(), QString());
    QVERIFY(practice.screen->pickotae->marks().isEmpty());
}

void ScreensReading::divider_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("underEachOther");
    QTest::addColumn<QList<QLineF>>("dividers");
    QTest::newRow("one kanji") << "山" << false << QList<QLineF>{};
    QTest::newRow("two side by side") << "山川" << false << QList<QLineF>{{250, 0, 250, 380}};
    QTest::newRow("two one under the other") << "山川" << true << QList<QLineF>{{0, 190, 500, 190}};
}

// A two-kanji answer parts the board with a faint line where its characters go: side by side,
// until the ink shows them one under the other. The board shows it, its pixels never hold it,
// nor the board of saved answers.
void ScreensReading::divider()
{
    QFETCH(QString, answer);
    QFETCH(bool, underEachOther);
    QFETCH(QList<QLineF>, dividers);
    Judging practice(answer);
    Board *board = practice.screen->pickotae;
    QCOMPARE(board->dividers().size(), dividers.size());
    if (!dividers.isEmpty() && !underEachOther) QCOMPARE(board->dividers(), dividers);
    const QStringList kanji = charactersOf(answer);
    const QList<QRectF> squares = squaresFor(int(kanji.size()), underEachOther);
    for (qsizetype k = 0; k < kanji.size(); ++k)
        writeOn(board, templateLines(kanji[k]), squares[k]);
    QCOMPARE(board->dividers(), dividers);
    const int shown = pixelsOf(board->grab().toImage(), Board::dividerColor());
    QCOMPARE(shown > 100, !dividers.isEmpty());
    QCOMPARE(pixelsOf(board->image(), Board::dividerColor()), 0);
    practice.check();
    QCOMPARE(practice.label(), QStringLiteral("よめたよ！"));
    QCOMPARE(pixelsOf(practice.screen->pichozon->image(), Board::dividerColor()), 0);
    // Cleared, the board parts side by side again.
    QTest::mouseClick(practice.screen->cmdclear, Qt::LeftButton);
    QCOMPARE(board->dividers().size(), dividers.size());
    if (!dividers.isEmpty()) QCOMPARE(board->dividers().first().dx(), 0.0);
}

QTEST_MAIN(ScreensReading)
#include "screens_reading.moc"
