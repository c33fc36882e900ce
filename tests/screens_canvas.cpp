// The board of the practice screen and its pen tools: strokes of the mouse, a tablet pen
// and a finger, the one-step undo, pen and eraser, clearing, line width and colour, the
// trace guide, the board of saved answers, drawing at a device-pixel ratio of 2 and what is
// repainted. Drawing is checked on the pixels of the surfaces' images.
#include "core/ink.h"
#include "platform/app.h"
#include "platform/surface.h"
#include "practice/frmpiyomoji.h"
#include "start/programscreens.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/mouse.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>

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

class ScreensCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void leftDragPaintsAlongItsPath();
    void gestureLeavesNoMark_data();
    void gestureLeavesNoMark();

    void undoRemovesTheLatestStroke();
    void undoBeforeFirstPenDown_data();
    void undoBeforeFirstPenDown();
    void undoAfterClearingTheBoard_data();
    void undoAfterClearingTheBoard();

    void eraserPaintsTheBackground_data();
    void eraserPaintsTheBackground();
    void traceGuide_data();
    void traceGuide();
    void lineColour_data();
    void lineColour();
    void lineWidth_data();
    void lineWidth();

    void boardCell_data();
    void boardCell();
    void showAndHideBoard();
    void stackingAtTheBoard_data();
    void stackingAtTheBoard();
    void highlightUnderShownBoard();

    void tabletPenWritesAsTheMouse();
    void fingerWritesAsTheMouse();
    void secondFingerDoesNotDraw();
    void touchWithoutMovementLeavesNoMark();

    void fullResolution();
    void strokeRepaintsOnlyAroundIt_data();
    void strokeRepaintsOnlyAroundIt();
    void wholeBoardRepaints_data();
    void wholeBoardRepaints();

private:
    QPointingDevice *touchScreen = nullptr;
    QPointingDevice *pen = nullptr;
};

namespace {

const QString green = QStringLiteral("#008000"); // the board's background
const QString white = QStringLiteral("#ffffff"); // the pen, and the undo snapshot's background
const QString grey = QStringLiteral("#808080");  // the trace guide

// The practice screen on a scripted system, with a temporary program folder and ten
// problems whose answers are one kanji each. A display 1016 pixels wide and tall enough for
// the layout gives bairitu 1; 1270 gives 1.25.
struct Practice {
    explicit Practice(QSize display = {1016, 900})
    {
        fake.display = display;
        for (int i = 0; i < 10; ++i) {
            app.store.mondai[i] = QStringLiteral("もんだい%1のカンジ").arg(i);
            app.store.kotae[i] = QStringLiteral("字");
            app.store.iti[i] = 7;
            app.store.mojisu[i] = 3;
        }
        app.store.saigo = 9;
        useProgramScreens(app);
        screen = openScreen<frmpiyomoji>(app);
    }
    ~Practice() { delete screen.data(); }

    Surface *board() const { return screen->pickotae; }

    QTemporaryDir dir;
    FakePlatform fake{dir.path()};
    App app{ProblemStore{}, SharedState{}, fake};
    QPointer<frmpiyomoji> screen;
};

// The image pixel under a point in the widget's own coordinates.
QString colourAt(const Surface *surface, QPointF at)
{
    const QImage &image = surface->image();
    const qreal ratio = image.devicePixelRatio();
    return image
        .pixelColor(QPoint(int(std::floor(at.x() * ratio)), int(std::floor(at.y() * ratio))))
        .name();
}

// How far a point lies from the polyline; the eraser's geometry serves, since what is checked
// here is the painting, which QPainter does.
double distanceToPath(QPointF p, const QList<QPointF> &path)
{
    double nearest = distanceToSegment(p, path.first(), path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, path[i - 1], path[i]));
    return nearest;
}

// The pixels of the image not in `background` whose centres lie farther than `reach`
// (widget pixels) from the path; the first of them in `first`.
int strayPixels(const QImage &image, QRgb background, const QList<QPointF> &path, double reach,
                QPoint *first = nullptr)
{
    const qreal ratio = image.devicePixelRatio();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) == (background & 0xffffff)) continue;
            const QPointF centre((x + 0.5) / ratio, (y + 0.5) / ratio);
            if (distanceToPath(centre, path) <= reach) continue;
            if (count++ == 0 && first) *first = QPoint(x, y);
        }
    }
    return count;
}

// How many pixels of the image have exactly this colour, inside `area` (widget pixels).
int pixelsOf(const Surface *surface, const QString &colour, QRectF area)
{
    const QImage &image = surface->image();
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect() & image.rect();
    const QRgb wanted = QColor(colour).rgb() & 0xffffff;
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if ((row[x] & 0xffffff) == wanted) ++count;
    }
    return count;
}

// The width of a line crossing image row `y` (widget pixels), as the amount of the red
// channel's change from the board's green along the row: a white or a green line on the
// other colour adds up its coverage, edge pixels counting in part.
double inkAcrossRow(const Surface *surface, double y, bool darkOnLight)
{
    const QImage &image = surface->image();
    const qreal ratio = image.devicePixelRatio();
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(int(y * ratio)));
    double ink = 0;
    for (int x = 0; x < image.width(); ++x) {
        const double red = qRed(row[x]) / 255.0;
        ink += darkOnLight ? 1 - red : red;
    }
    return ink / ratio;
}

// Answers the next modal dialog once it has opened: clicks the buttons named, in turn;
// "close" closes it as its close box does. `opened` tells whether it was the modal window.
void answerLineWidthDialog(const QStringList &presses, bool *opened)
{
    QTimer::singleShot(0, [presses, opened] {
        QWidget *dialog = QApplication::activeModalWidget();
        *opened = dialog && dialog->objectName() == QLatin1String("frmfutosa");
        if (!*opened) {
            // Close whatever dialog is showing, so that the test fails instead of waiting.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("frmfutosa")) top->close();
            return;
        }
        for (const QString &name : presses) {
            if (name == QLatin1String("close")) {
                dialog->close();
                continue;
            }
            auto *button = dialog->findChild<QPushButton *>(name);
            if (!button) {
                *opened = false;
                dialog->close();
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
}

// Collects the rectangles of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    QList<QRect> rects;
    QRegion painted() const
    {
        QRegion region;
        for (const QRect &rect : rects) region += rect;
        return region;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) rects.append(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

// Opens the line width dialog from its button and answers it.
bool chooseLineWidth(Practice &practice, const QStringList &presses)
{
    bool opened = false;
    answerLineWidthDialog(presses, &opened);
    QTest::mouseClick(practice.screen->cmdfutosa, Qt::LeftButton);
    return opened;
}

} // namespace

void ScreensCanvas::initTestCase()
{
    touchScreen = QTest::createTouchDevice();
    pen =
        new QPointingDevice(QStringLiteral("pen"), 4711, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                            1, 3, QString(), QPointingDeviceUniqueId(), this);
}

// ---- Strokes --------------------------------------------------------------------------

// A drag with the left button draws its chain of segments in white at the pen's width, and
// nothing farther from the path than half the width and the edge's smoothing.
void ScreensCanvas::leftDragPaintsAlongItsPath()
{
    Practice practice;
    Surface *board = practice.board();
    QCOMPARE(practice.screen->bairitu, 1.0f);
    QCOMPARE(board->drawWidth, qint16(10));
    const QList<QPointF> path = {{60, 60}, {250, 150}, {300, 320}};
    drag(board, path);

    for (qsizetype i = 1; i < path.size(); ++i)
        for (double t = 0; t <= 1; t += 0.05) {
            const QPointF p = path[i - 1] + t * (path[i] - path[i - 1]);
            QCOMPARE(colourAt(board, p), white);
        }
    // Across the first segment the line is 10 pixels wide: white 3.5 pixels off its middle on
    // either side, green 7 pixels off.
    const QPointF middle = (path[0] + path[1]) / 2;
    const QPointF along = path[1] - path[0];
    const QPointF normal = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
    QCOMPARE(colourAt(board, middle + 3.5 * normal), white);
    QCOMPARE(colourAt(board, middle - 3.5 * normal), white);
    QCOMPARE(colourAt(board, middle + 7 * normal), green);
    QCOMPARE(colourAt(board, middle - 7 * normal), green);

    QPoint stray;
    const double reach = board->drawWidth / 2.0 + 1;
    const int strays = strayPixels(board->image(), QColor(green).rgb(), path, reach, &stray);
    QVERIFY2(strays == 0, qPrintable(QStringLiteral("%1 pixels off the path, the first at %2,%3")
                                         .arg(strays)
                                         .arg(stray.x())
                                         .arg(stray.y())));
}

void ScreensCanvas::gestureLeavesNoMark_data()
{
    QTest::addColumn<Gesture>("gesture");
    const QPointF a(100, 100), b(200, 150), c(300, 250);
    const auto press = QEvent::MouseButtonPress;
    const auto move = QEvent::MouseMove;
    const auto release = QEvent::MouseButtonRelease;
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;

    QTest::newRow("click without movement") << Gesture{{press, a, Qt::LeftButton, Qt::LeftButton},
                                                       {release, a, Qt::LeftButton, Qt::NoButton}};
    QTest::newRow("moving after the click, no button held")
        << Gesture{{press, a, Qt::LeftButton, Qt::LeftButton},
                   {release, a, Qt::LeftButton, Qt::NoButton},
                   {move, b, Qt::NoButton, Qt::NoButton},
                   {move, c, Qt::NoButton, Qt::NoButton}};
    QTest::newRow("right-button drag") << Gesture{{press, a, Qt::RightButton, Qt::RightButton},
                                                  {move, b, Qt::NoButton, Qt::RightButton},
                                                  {move, c, Qt::NoButton, Qt::RightButton},
                                                  {release, c, Qt::RightButton, Qt::NoButton}};
    QTest::newRow("middle-button drag") << Gesture{{press, a, Qt::MiddleButton, Qt::MiddleButton},
                                                   {move, b, Qt::NoButton, Qt::MiddleButton},
                                                   {release, b, Qt::MiddleButton, Qt::NoButton}};
    QTest::newRow("left and right drag") << Gesture{{press, a, Qt::LeftButton, Qt::LeftButton},
                                                    {press, a, Qt::RightButton, both},
                                                    {move, b, Qt::NoButton, both},
                                                    {move, c, Qt::NoButton, both},
                                                    {release, c, Qt::RightButton, Qt::LeftButton},
                                                    {release, c, Qt::LeftButton, Qt::NoButton}};
    QTest::newRow("right then left, dragged with both")
        << Gesture{{press, a, Qt::RightButton, Qt::RightButton},
                   {press, a, Qt::LeftButton, both},
                   {move, b, Qt::NoButton, both},
                   {move, c, Qt::NoButton, both}};
}

// The board keeps no mark of a click, of drags with other buttons than the left one alone,
// or of the mouse passing over it.
void ScreensCanvas::gestureLeavesNoMark()
{
    QFETCH(Gesture, gesture);
    Practice practice;
    Surface *board = practice.board();
    const QImage before = board->image().copy();
    for (const MouseStep &step : gesture)
        sendMouse(board, step.type, step.at, step.button, step.buttons);
    QCOMPARE(pixelsOf(board, white, board->rect()), 0);
    QVERIFY(board->image() == before);
}

// ---- Undo -----------------------------------------------------------------------------

// Undo takes back the latest stroke and only it; a second undo restores the same image.
void ScreensCanvas::undoRemovesTheLatestStroke()
{
    Practice practice;
    Surface *board = practice.board();
    drag(board, {{50, 50}, {200, 60}});
    const QImage afterFirst = board->image().copy();
    drag(board, {{100, 300}, {300, 200}, {450, 330}});
    QVERIFY(board->image() != afterFirst);

    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    QVERIFY(board->image() == afterFirst);
    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    QVERIFY(board->image() == afterFirst);
    // The menu item is the same undo.
    practice.screen->mnuyarinaosu->trigger();
    QVERIFY(board->image() == afterFirst);
}

void ScreensCanvas::undoBeforeFirstPenDown_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("fresh screen") << QString();
    QTest::newRow("after a right-button click") << QStringLiteral("right click");
    QTest::newRow("after the mouse passing over the board") << QStringLiteral("hover");
    QTest::newRow("new run after drawing in the previous one") << QStringLiteral("previous run");
}

// Until the first pen-down of a run, the snapshot is the white one the screen opened with,
// even after drawing in an earlier run of the same program.
void ScreensCanvas::undoBeforeFirstPenDown()
{
    QFETCH(QString, before);
    Practice practice;
    Surface *board = practice.board();
    if (before == QLatin1String("right click")) {
        sendMouse(board, QEvent::MouseButtonPress, {120, 120}, Qt::RightButton, Qt::RightButton);
        sendMouse(board, QEvent::MouseButtonRelease, {120, 120}, Qt::RightButton, Qt::NoButton);
    } else if (before == QLatin1String("hover")) {
        sendMouse(board, QEvent::MouseMove, {120, 120}, Qt::NoButton, Qt::NoButton);
        sendMouse(board, QEvent::MouseMove, {220, 220}, Qt::NoButton, Qt::NoButton);
    } else if (before == QLatin1String("previous run")) {
        drag(board, {{50, 50}, {300, 300}});
        QTest::mouseClick(practice.screen->cmdclear, Qt::LeftButton);
        drag(board, {{80, 50}, {330, 300}});
        delete practice.screen.data();
        practice.screen = openScreen<frmpiyomoji>(practice.app);
        board = practice.board();
    }
    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    const QSize size = board->image().size();
    QCOMPARE(pixelsOf(board, white, board->rect()), size.width() * size.height());
}

void ScreensCanvas::undoAfterClearingTheBoard_data()
{
    QTest::addColumn<QString>("clearing");
    QTest::newRow("けす") << QStringLiteral("cmdclear");
    QTest::newRow("きれいにする") << QStringLiteral("mnuclear");
    QTest::newRow("れんしゅう") << QStringLiteral("cmdrensyu");
    QTest::newRow("つぎ") << QStringLiteral("cmdtugi");
}

// Clearing, the trace guide and the next problem leave the snapshot alone: undo brings back
// the board as it was before the latest stroke, with the previous problem's drawing.
void ScreensCanvas::undoAfterClearingTheBoard()
{
    QFETCH(QString, clearing);
    Practice practice;
    Surface *board = practice.board();
    drag(board, {{50, 50}, {200, 60}});
    const QImage beforeLatest = board->image().copy();
    drag(board, {{100, 300}, {300, 200}});

    if (clearing == QLatin1String("mnuclear"))
        practice.screen->mnuclear->trigger();
    else
        QTest::mouseClick(practice.screen->findChild<QPushButton *>(clearing), Qt::LeftButton);
    QVERIFY(board->image() != beforeLatest);
    if (clearing == QLatin1String("cmdtugi")) QCOMPARE(practice.screen->kai, qint16(1));

    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    QVERIFY(board->image() == beforeLatest);
}

// ---- Pen, eraser, colour, width -------------------------------------------------------

void ScreensCanvas::eraserPaintsTheBackground_data()
{
    QTest::addColumn<QStringList>("widthDialog"); // buttons pressed in the line width dialog
    QTest::addColumn<QString>("eraser");          // the button or menu item chosen
    QTest::addColumn<int>("width");
    QTest::newRow("button, normal width") << QStringList() << QStringLiteral("cmdkesu") << 10;
    QTest::newRow("menu item, thick")
        << QStringList{QStringLiteral("Option4"), QStringLiteral("Command1")}
        << QStringLiteral("mnukesigomu") << 15;
    QTest::newRow("button, thinnest")
        << QStringList{QStringLiteral("Option1"), QStringLiteral("Command1")}
        << QStringLiteral("cmdkesu") << 3;
}

// The eraser draws in the board's dark green at the width in use; せん brings the white
// pen back. The board is made white first by an undo before any pen-down.
void ScreensCanvas::eraserPaintsTheBackground()
{
    QFETCH(QStringList, widthDialog);
    QFETCH(QString, eraser);
    QFETCH(int, width);
    Practice practice;
    Surface *board = practice.board();
    if (!widthDialog.isEmpty()) QVERIFY(chooseLineWidth(practice, widthDialog));
    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    QCOMPARE(colourAt(board, {250, 190}), white);

    if (eraser == QLatin1String("mnukesigomu"))
        practice.screen->mnukesigomu->trigger();
    else
        QTest::mouseClick(practice.screen->cmdkesu, Qt::LeftButton);
    const QList<QPointF> erased = {{250, 40}, {250, 340}};
    drag(board, erased);
    QCOMPARE(colourAt(board, {250, 190}), green);
    QVERIFY2(std::abs(inkAcrossRow(board, 190, true) - width) < 0.5,
             qPrintable(QString::number(inkAcrossRow(board, 190, true))));
    QCOMPARE(strayPixels(board->image(), QColor(white).rgb(), erased, width / 2.0 + 1), 0);

    QTest::mouseClick(practice.screen->cmdsen, Qt::LeftButton);
    drag(board, {{100, 100}, {400, 100}});
    QCOMPARE(colourAt(board, {250, 100}), white);
    QCOMPARE(colourAt(board, {250, 190}), green);
}

void ScreensCanvas::traceGuide_data()
{
    QTest::addColumn<QString>("tool"); // chosen before the trace guide
    QTest::newRow("pen") << QString();
    QTest::newRow("eraser") << QStringLiteral("eraser");
    QTest::newRow("colour from the dialog") << QStringLiteral("colour");
    QTest::newRow("from the menu, after the eraser") << QStringLiteral("menu");
}

// The trace guide clears the board, prints the answer in grey from the top-left corner and
// leaves the pen white, whatever was chosen before.
void ScreensCanvas::traceGuide()
{
    QFETCH(QString, tool);
    Practice practice;
    Surface *board = practice.board();
    drag(board, {{300, 300}, {480, 360}});
    if (tool == QLatin1String("eraser") || tool == QLatin1String("menu")) {
        QTest::mouseClick(practice.screen->cmdkesu, Qt::LeftButton);
    } else if (tool == QLatin1String("colour")) {
        practice.fake.colors.enqueue(QColor(Qt::yellow));
        QTest::mouseClick(practice.screen->cmdcolor, Qt::LeftButton);
        QCOMPARE(board->foreColor, QColor(Qt::yellow));
    }

    if (tool == QLatin1String("menu"))
        practice.screen->mnurensyu->trigger();
    else
        QTest::mouseClick(practice.screen->cmdrensyu, Qt::LeftButton);
    // The white stroke drawn before is gone; the answer stands in grey from the top-left.
    QCOMPARE(pixelsOf(board, white, board->rect()), 0);
    QVERIFY(pixelsOf(board, grey, QRectF(0, 0, 250, 190)) > 500);

    drag(board, {{20, 350}, {480, 350}});
    QCOMPARE(colourAt(board, {250, 350}), white);
}

// clang-format off
void ScreensCanvas::lineColour_data()
{
    QTest::addColumn<QStringList>("answers"); // one a dialog; empty means cancelled
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("refused"); // colours too close to the board's green to be taken
    QTest::newRow("chosen") << QStringList{"#ffff00"} << "#ffff00" << 0;
    QTest::newRow("cancelled") << QStringList{QString()} << white << 0;
    QTest::newRow("cancelled after a choice") << QStringList{"#00ffff", QString()} << "#00ffff" << 0;
    QTest::newRow("chosen twice") << QStringList{"#00ffff", "#ffff00"} << "#ffff00" << 0;
    // Contrast with the board's green: white 5.1, black 4.1, red 1.3, blue 1.7, orange 2.6.
    QTest::newRow("black") << QStringList{"#000000"} << "#000000" << 0;
    QTest::newRow("the board's own green") << QStringList{green} << white << 1;
    QTest::newRow("red") << QStringList{"#ff0000"} << white << 1;
    QTest::newRow("blue") << QStringList{"#0000ff"} << white << 1;
    QTest::newRow("orange") << QStringList{"#ffa500"} << white << 1;
    QTest::newRow("a dark green after a choice") << QStringList{"#ffff00", "#006400"} << "#ffff00" << 1;
    QTest::newRow("refused, then one that shows") << QStringList{"#ff0000", "#ffc0cb"} << "#ffc0cb" << 1;
    // Where 3 to 1 falls: a dark grey 3.02 and 2.98, a light grey 3.01 and 2.98.
    QTest::newRow("the lightest dark grey taken") << QStringList{"#242424"} << "#242424" << 0;
    QTest::newRow("a dark grey just too light") << QStringList{"#252525"} << white << 1;
    QTest::newRow("the darkest light grey taken") << QStringList{"#c6c6c6"} << "#c6c6c6" << 0;
    QTest::newRow("a light grey just too dark") << QStringList{"#c5c5c5"} << white << 1;
}
// clang-format on

// The colour chosen in the colour dialog becomes the pen's; a cancelled dialog keeps the
// colour the pen had, and so does a colour that would hardly show on the board, with a word
// on why.
void ScreensCanvas::lineColour()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, colour);
    QFETCH(int, refused);
    Practice practice;
    Surface *board = practice.board();
    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton); // a white board
    for (const QString &answer : answers) {
        if (answer.isEmpty())
            practice.fake.colors.enqueue(std::nullopt);
        else
            practice.fake.colors.enqueue(QColor(answer));
        QTest::mouseClick(practice.screen->cmdcolor, Qt::LeftButton);
    }
    QCOMPARE(practice.fake.colorDialogs.size(), answers.size());
    QCOMPARE(practice.fake.messages.size(), refused);
    for (const FakePlatform::Message &message : std::as_const(practice.fake.messages)) {
        QCOMPARE(message.text, QStringLiteral("その いろは ボードと にていて みえにくいよ。"
                                              "ほかの いろに してね。"));
        QCOMPARE(message.title, QStringLiteral("ぴよもじ"));
        QCOMPARE(message.buttons, Platform::Buttons::Ok);
    }
    drag(board, {{50, 100}, {450, 100}});
    // On the white board, so that a colour near the board's green would show as a line too.
    QCOMPARE(colourAt(board, {250, 100}), colour);
    QCOMPARE(colourAt(board, {250, 300}), white);
}

void ScreensCanvas::lineWidth_data()
{
    QTest::addColumn<int>("displayWidth");
    QTest::addColumn<QStringList>("earlier"); // pressed in a dialog opened before
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<int>("width");

    const QStringList none;
    const auto ok = QStringLiteral("Command1");
    const QStringList options = {QStringLiteral("Option1"), QStringLiteral("Option2"),
                                 QStringLiteral("Option3"), QStringLiteral("Option4"),
                                 QStringLiteral("Option5")};
    // bairitu 1: the design widths themselves. bairitu 1.25: 3.75, 7.5, 12.5, 18.75 and 25,
    // the halves going to the even neighbour. bairitu 1.5: 4.5 and 22.5 go down, to even.
    struct Scale {
        const char *name;
        int displayWidth;
        std::array<int, 5> widths;
    };
    const Scale scales[] = {{"bairitu 1", 1016, {3, 6, 10, 15, 20}},
                            {"bairitu 1.25", 1270, {4, 8, 12, 19, 25}},
                            {"bairitu 1.5", 1524, {4, 9, 15, 22, 30}}};
    for (const Scale &scale : scales) {
        for (int i = 0; i < 5; ++i)
            QTest::addRow("%s, %s", scale.name, qPrintable(options[i]))
                << scale.displayWidth << none << QStringList{options[i], ok} << scale.widths[i];
        QTest::addRow("%s, OK at once", scale.name)
            << scale.displayWidth << none << QStringList{ok} << scale.widths[2];
    }
    QTest::newRow("OK at once after the thickest")
        << 1016 << QStringList{options[4], ok} << QStringList{ok} << 10;
    QTest::newRow("OK at once after the thinnest, bairitu 1.25")
        << 1270 << QStringList{options[0], ok} << QStringList{ok} << 12;
    QTest::newRow("two options in turn")
        << 1016 << none << QStringList{options[0], options[3], ok} << 15;
    QTest::newRow("closed by the close box after a choice")
        << 1016 << none << QStringList{options[1], QStringLiteral("close")} << 6;
}

// The line width dialog sets the pen's width to the step's design width times bairitu,
// rounded halves to even; the width drawn across a vertical stroke is that width.
void ScreensCanvas::lineWidth()
{
    QFETCH(int, displayWidth);
    QFETCH(QStringList, earlier);
    QFETCH(QStringList, presses);
    QFETCH(int, width);
    Practice practice(QSize(displayWidth, 1100));
    QCOMPARE(practice.screen->bairitu, float(displayWidth) / 1016);
    Surface *board = practice.board();
    if (!earlier.isEmpty()) QVERIFY(chooseLineWidth(practice, earlier));
    QVERIFY(chooseLineWidth(practice, presses));
    QCOMPARE(board->drawWidth, qint16(width));

    const double x = board->width() / 2.0;
    drag(board, {{x, 20}, {x, board->height() - 20.0}});
    const double ink = inkAcrossRow(board, board->height() / 2.0, false);
    QVERIFY2(std::abs(ink - width) < 0.5, qPrintable(QString::number(ink)));
}

// ---- The board of saved answers -------------------------------------------------------

void ScreensCanvas::boardCell_data()
{
    QTest::addColumn<int>("displayWidth");
    QTest::addColumn<int>("kai");
    QTest::addColumn<QRect>("cell");
    QTest::newRow("first") << 1016 << 0 << QRect(0, 0, 200, 200);
    QTest::newRow("end of the top row") << 1016 << 4 << QRect(800, 0, 200, 200);
    QTest::newRow("start of the second row") << 1016 << 5 << QRect(0, 200, 200, 200);
    QTest::newRow("seventh") << 1016 << 6 << QRect(200, 200, 200, 200);
    QTest::newRow("tenth") << 1016 << 9 << QRect(800, 200, 200, 200);
    QTest::newRow("seventh, bairitu 1.25") << 1270 << 6 << QRect(250, 250, 250, 250);
}

// Checking the answer squeezes the whole drawing into the position's square cell of the
// board; every other cell stays dark green. The drawing is a white board (undo before any
// pen-down) with a red line across at three quarters of its height.
void ScreensCanvas::boardCell()
{
    QFETCH(int, displayWidth);
    QFETCH(int, kai);
    QFETCH(QRect, cell);
    Practice practice(QSize(displayWidth, 1100));
    Surface *board = practice.board();
    Surface *saved = practice.screen->pichozon;
    for (int i = 0; i < kai; ++i) QTest::mouseClick(practice.screen->cmdtugi, Qt::LeftButton);
    QCOMPARE(practice.screen->kai, qint16(kai));

    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    // Red shows on the white board, though the colour dialog refuses it for the green one.
    board->foreColor = QColor(Qt::red);
    const double lineY = board->height() * 0.75;
    drag(board, {{-20, lineY}, {board->width() + 20.0, lineY}});
    QTest::mouseClick(practice.screen->cmdtasikame, Qt::LeftButton);

    // Just inside and just outside each edge of the cell.
    const QPointF middle = QRectF(cell).center();
    const QPointF inside[] = {{cell.left() + 0.5, middle.y() - 20},
                              {cell.right() + 0.5, middle.y() - 20},
                              {middle.x(), cell.top() + 0.5},
                              {middle.x(), cell.bottom() + 0.5}};
    for (const QPointF &p : inside)
        QVERIFY2(colourAt(saved, p) != green,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(colourAt(saved, {cell.left() + 0.5, cell.top() + 0.5}), white);
    QCOMPARE(colourAt(saved, {cell.right() + 0.5, cell.top() + 0.5}), white);
    const QPointF outside[] = {{cell.left() - 0.5, middle.y()},
                               {cell.right() + 1.5, middle.y()},
                               {middle.x(), cell.top() - 0.5},
                               {middle.x(), cell.bottom() + 1.5}};
    for (const QPointF &p : outside)
        if (p.x() >= 0 && p.y() >= 0 && p.x() < saved->width() && p.y() < saved->height())
            QCOMPARE(colourAt(saved, p), green);
    // The red line lies at three quarters of the cell's height, squeezed.
    const QColor line = QColor(colourAt(saved, {middle.x(), cell.top() + cell.height() * 0.75}));
    QVERIFY2(line.red() > 200 && line.green() < 80 && line.blue() < 80, qPrintable(line.name()));
    QCOMPARE(colourAt(saved, {middle.x(), cell.top() + cell.height() * 0.25}), white);

    // Nothing outside the cell is anything but dark green.
    const QImage &image = saved->image();
    const qreal ratio = image.devicePixelRatio();
    const QRect cellPixels(cell.topLeft() * ratio, cell.size() * ratio);
    int outsideCell = 0;
    int greenInside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool isGreen = (image.pixel(x, y) & 0xffffff) == 0x008000;
            if (cellPixels.contains(x, y))
                greenInside += isGreen;
            else
                outsideCell += !isGreen;
        }
    QCOMPARE(outsideCell, 0);
    QCOMPARE(greenInside, 0);
}

// The board is hidden at the start; the menu shows it over the drawing surface and hides it.
void ScreensCanvas::showAndHideBoard()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    const QPoint onSurface = screen->pickotae->geometry().center();
    QVERIFY(!screen->pichozon->isVisible());
    QCOMPARE(screen->area->childAt(onSurface), screen->pickotae);

    screen->mnudasu->trigger();
    QVERIFY(screen->pichozon->isVisible());
    QCOMPARE(screen->area->childAt(onSurface), screen->pichozon);
    screen->mnudasu->trigger();
    QVERIFY(screen->pichozon->isVisible());

    screen->mnukakusu->trigger();
    QVERIFY(!screen->pichozon->isVisible());
    QCOMPARE(screen->area->childAt(onSurface), screen->pickotae);
    screen->mnukakusu->trigger();
    QVERIFY(!screen->pichozon->isVisible());
}

// clang-format off
void ScreensCanvas::stackingAtTheBoard_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // Where the layout's rounding makes neighbours share a pixel, the one above shows it.
    QTest::newRow("the tools over the board") << "pictool" << "pickotae";
    QTest::newRow("the highlight over the board") << "lblkana" << "pickotae";
    QTest::newRow("the saved answers over the highlight") << "pichozon" << "lblkana";
    QTest::newRow("the board over the question") << "pickotae" << "lblmondai";
    QTest::newRow("the board over the model answer") << "pickotae" << "lblkotae";
    QTest::newRow("the board over the reading") << "pickotae" << "lblyomi";
}
// clang-format on

// The controls that meet the board lie over or under it as they always have, whatever order
// the board has among the rest; also once the next problem has placed the highlight again.
void ScreensCanvas::stackingAtTheBoard()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    const auto level = [screen](const QString &name) {
        // A parent's children are kept from the bottom of the stack to its top.
        const QObjectList &stack = screen->stage->children();
        for (qsizetype i = 0; i < stack.size(); ++i)
            if (stack[i]->objectName() == name) return i;
        return qsizetype(-1);
    };
    QVERIFY(level(upper) >= 0 && level(lower) >= 0);
    QVERIFY(level(upper) > level(lower));
    screen->mnutugi->trigger();
    QVERIFY(level(upper) > level(lower));
}

// The reading highlight lies in front of the question, but under the board while the board
// is shown, also once the next problem has placed it again.
void ScreensCanvas::highlightUnderShownBoard()
{
    Practice practice;
    frmpiyomoji *screen = practice.screen;
    const auto atHighlight = [screen] {
        return screen->area->childAt(screen->lblkana->geometry().center());
    };
    QCOMPARE(atHighlight(), screen->lblkana);
    screen->mnudasu->trigger();
    QCOMPARE(atHighlight(), screen->pichozon);
    screen->mnutugi->trigger();
    QCOMPARE(screen->lblkai->text(), QStringLiteral("だい 2 もん"));
    QCOMPARE(atHighlight(), screen->pichozon);
    screen->mnukakusu->trigger();
    QCOMPARE(atHighlight(), screen->lblkana);
    screen->mnutugi->trigger();
    QCOMPARE(atHighlight(), screen->lblkana);
}

// ---- Pen and touch --------------------------------------------------------------------

namespace {

void sendTablet(QWidget *widget, const QPointingDevice *device, QEvent::Type type, QPointF at,
                Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QTabletEvent event(type, device, at, widget->mapToGlobal(at), buttons != Qt::NoButton ? 0.5 : 0,
                       0, 0, 0, 0, 0, Qt::NoModifier, button, buttons);
    QCoreApplication::sendEvent(widget, &event);
}

const QList<QPointF> sample = {{60, 80}, {200, 120}, {260, 300}, {420, 200}};

// The board after the sample stroke drawn with the mouse.
QImage mouseSample()
{
    Practice practice;
    drag(practice.board(), sample);
    return practice.board()->image().copy();
}

} // namespace

// The pen's tip writes exactly as the left button; a pen hovering over the board, before and
// after writing, draws nothing.
void ScreensCanvas::tabletPenWritesAsTheMouse()
{
    const QImage expected = mouseSample();
    Practice practice;
    Surface *board = practice.board();
    sendTablet(board, pen, QEvent::TabletMove, {30, 30}, Qt::NoButton, Qt::NoButton);
    sendTablet(board, pen, QEvent::TabletMove, {400, 50}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(pixelsOf(board, white, board->rect()), 0);

    sendTablet(board, pen, QEvent::TabletPress, sample.first(), Qt::LeftButton, Qt::LeftButton);
    for (qsizetype i = 1; i < sample.size(); ++i)
        sendTablet(board, pen, QEvent::TabletMove, sample[i], Qt::NoButton, Qt::LeftButton);
    sendTablet(board, pen, QEvent::TabletRelease, sample.last(), Qt::LeftButton, Qt::NoButton);
    sendTablet(board, pen, QEvent::TabletMove, {100, 350}, Qt::NoButton, Qt::NoButton);
    sendTablet(board, pen, QEvent::TabletMove, {480, 20}, Qt::NoButton, Qt::NoButton);
    QVERIFY(board->image() == expected);

    // The pen-down took the snapshot, as the mouse's does.
    QTest::mouseClick(practice.screen->cmdyarinaosi, Qt::LeftButton);
    QCOMPARE(pixelsOf(board, white, board->rect()), 0);
}

// A finger writes as the left button held down.
void ScreensCanvas::fingerWritesAsTheMouse()
{
    const QImage expected = mouseSample();
    Practice practice;
    Surface *board = practice.board();
    QVERIFY(QTest::qWaitForWindowExposed(practice.screen));
    QTest::touchEvent(practice.screen, touchScreen).press(0, sample.first().toPoint(), board);
    for (qsizetype i = 1; i < sample.size(); ++i)
        QTest::touchEvent(practice.screen, touchScreen).move(0, sample[i].toPoint(), board);
    QTest::touchEvent(practice.screen, touchScreen).release(0, sample.last().toPoint(), board);
    QVERIFY(board->image() == expected);
}

// While one finger rests on the board, another that moves draws nothing; the first finger
// still writes from where it was put down.
void ScreensCanvas::secondFingerDoesNotDraw()
{
    Practice practice;
    Surface *board = practice.board();
    QVERIFY(QTest::qWaitForWindowExposed(practice.screen));
    const QPoint first(60, 60), second(100, 300), secondTo(450, 300), firstTo(250, 60);
    QTest::touchEvent(practice.screen, touchScreen).press(0, first, board);
    QTest::touchEvent(practice.screen, touchScreen).stationary(0).press(1, second, board);
    QTest::touchEvent(practice.screen, touchScreen).stationary(0).move(1, secondTo, board);
    QCOMPARE(pixelsOf(board, white, board->rect()), 0);

    QTest::touchEvent(practice.screen, touchScreen).move(0, firstTo, board).stationary(1);
    QTest::touchEvent(practice.screen, touchScreen)
        .release(0, firstTo, board)
        .release(1, secondTo, board);
    QCOMPARE(colourAt(board, QPointF(150, 60)), white);
    QCOMPARE(strayPixels(board->image(), QColor(green).rgb(), {QPointF(first), QPointF(firstTo)},
                         board->drawWidth / 2.0 + 1),
             0);
}

// Touching the board and lifting the finger without moving it leaves no mark.
void ScreensCanvas::touchWithoutMovementLeavesNoMark()
{
    Practice practice;
    Surface *board = practice.board();
    QVERIFY(QTest::qWaitForWindowExposed(practice.screen));
    const QImage before = board->image().copy();
    QTest::touchEvent(practice.screen, touchScreen).press(0, QPoint(200, 200), board);
    QTest::touchEvent(practice.screen, touchScreen).release(0, QPoint(200, 200), board);
    QVERIFY(board->image() == before);
}

// ---- Resolution and repainting --------------------------------------------------------

// At a device-pixel ratio of 2 the image has twice the widget's pixels and a stroke is drawn
// at that resolution: the coverage of each image row across a thin horizontal line matches
// the line's band at image resolution, which an image drawn at widget resolution and
// scaled up could not.
void ScreensCanvas::fullResolution()
{
    Practice practice;
    Surface *board = practice.board();
    if (board->devicePixelRatioF() != 2)
        QSKIP("runs with a device-pixel ratio of 2 (QT_SCALE_FACTOR=2)");
    QCOMPARE(board->image().size(), board->size() * 2);
    QCOMPARE(board->image().devicePixelRatio(), 2.0);

    QVERIFY(chooseLineWidth(practice, {QStringLiteral("Option1"), QStringLiteral("Command1")}));
    QCOMPARE(board->drawWidth, qint16(3));
    const double y = 100.25; // the band of the line: 98.75 to 101.75
    drag(board, {{50, y}, {450, y}});
    const QImage &image = board->image();
    const int column = 2 * 250;
    for (int row = 2 * 95; row < 2 * 105; ++row) {
        const double top = row / 2.0, bottom = (row + 1) / 2.0;
        const double overlap = std::max(0.0, std::min(bottom, y + 1.5) - std::max(top, y - 1.5));
        const double expected = overlap / 0.5;
        const double coverage = qRed(image.pixel(column, row)) / 255.0;
        QVERIFY2(
            std::abs(coverage - expected) < 0.15,
            qPrintable(
                QStringLiteral("row %1: %2, expected %3").arg(row).arg(coverage).arg(expected)));
    }
}

// clang-format off
void ScreensCanvas::strokeRepaintsOnlyAroundIt_data()
{
    QTest::addColumn<int>("width"); // 0: the pen the screen sets
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("the screen's pen") << 0 << QPointF(100, 120) << QPointF(180, 150);
    // A pen of an odd width (the one the screen sets on a 4K display) between points a
    // tablet reports, off the pixel grid.
    QTest::newRow("odd width, fractional points") << 33 << QPointF(100.5, 120.25)
                                                  << QPointF(180.75, 150.5);
    QTest::newRow("odd width, a short step upwards") << 33 << QPointF(200.5, 220.5)
                                                     << QPointF(198.25, 217.75);
}
// clang-format on

// A stroke of one segment repaints the rectangle around the segment, which holds every pixel
// the stroke changed, and not the whole board. Measured on the paint events the shown window
// receives.
void ScreensCanvas::strokeRepaintsOnlyAroundIt()
{
    QFETCH(int, width);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    Practice practice;
    Surface *board = practice.board();
    if (width) board->drawWidth = qint16(width);
    QVERIFY(QTest::qWaitForWindowExposed(practice.screen));
    // The first showing has painted the whole board by now.
    QApplication::processEvents();
    PaintRecorder recorder;
    board->installEventFilter(&recorder);

    const QImage before = board->image().copy();
    drag(board, {from, to});
    QApplication::processEvents();
    QVERIFY(!recorder.rects.isEmpty());

    const QRegion painted = recorder.painted();
    const QRect bounds = painted.boundingRect();
    const double w = board->drawWidth;
    const QRect nearSegment = QRectF(from, to).normalized().adjusted(-w, -w, w, w).toAlignedRect();
    QVERIFY2(nearSegment.contains(bounds), qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                                          .arg(bounds.x())
                                                          .arg(bounds.y())
                                                          .arg(bounds.width())
                                                          .arg(bounds.height())));

    const QImage &after = board->image();
    const qreal ratio = after.devicePixelRatio();
    int unpainted = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y) &&
                !painted.contains(QPoint(int(x / ratio), int(y / ratio))))
                ++unpainted;
    QCOMPARE(unpainted, 0);
    QVERIFY(after != before);
}

void ScreensCanvas::wholeBoardRepaints_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("やりなおす") << QStringLiteral("cmdyarinaosi");
    QTest::newRow("けす") << QStringLiteral("cmdclear");
    QTest::newRow("れんしゅう") << QStringLiteral("cmdrensyu");
    QTest::newRow("つぎ") << QStringLiteral("cmdtugi");
}

// What changes the whole board shows on the screen: the surface repaints all of itself.
void ScreensCanvas::wholeBoardRepaints()
{
    QFETCH(QString, button);
    Practice practice;
    Surface *board = practice.board();
    QVERIFY(QTest::qWaitForWindowExposed(practice.screen));
    drag(board, {{50, 50}, {200, 60}});
    drag(board, {{100, 300}, {300, 200}});
    QApplication::processEvents();
    PaintRecorder recorder;
    board->installEventFilter(&recorder);

    QTest::mouseClick(practice.screen->findChild<QPushButton *>(button), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(QRegion(board->rect()).subtracted(recorder.painted()).isEmpty());
}

QTEST_MAIN(ScreensCanvas)
#include "screens_canvas.moc"
