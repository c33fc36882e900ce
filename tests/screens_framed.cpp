// The full-screen screens where the window system frames every window, as a window manager
// does (Qt's offscreen platform puts a frame of 2 pixels round each): the frame, not the
// inside, covers the display, and the screen lays itself out in what is left inside it, with
// the spare width of a wide display shared left and right. The first window is framed only
// as it shows and is sized again then; a screen opened over a framed one is sized for its
// frame from the start.
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "practice/frmpiyomoji.h"
#include "results/frmtokuten.h"
#include "start/frmhyosi.h"
#include "tests/support/designtables.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screentest.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace piyomoji;

class ScreensFramed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coverFirst_data();
    void coverFirst();
    void practiceOverTheCover_data();
    void practiceOverTheCover();
    void practiceFramedLateKeepsTheRun();
    void scoreScreen();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

namespace {

QRect scaled(const Design &d, float bairitu)
{
    return QRect(px(bairitu * d.left), px(bairitu * d.top), px(bairitu * d.width),
                 px(bairitu * d.height));
}

// The window's frame covers the display, the window system gave it one, and the window is
// the display less that frame.
void checkFramed(QWidget *window, QSize display)
{
    QVERIFY(window->windowHandle());
    const QMargins frame = window->windowHandle()->frameMargins();
    QVERIFY(!frame.isNull());
    QCOMPARE(window->frameGeometry(), QRect(QPoint(0, 0), display));
    QCOMPARE(window->size(), display.shrunkBy(frame));
}

// A main window's drawing area fills what is left below the menu bar; the layout of a
// design `designWidth` wide and `designHeight` down sits in the middle of it at the scale
// the drawing area allows, every control where the design puts it and inside the area.
template <class Screen, size_t n>
void checkLaidOut(Screen *screen, const Design (&design)[n], float designWidth, float designHeight)
{
    const QSize area(screen->width(), screen->height() - screen->menuBar()->height());
    QCOMPARE(screen->area->size(), area);
    QCOMPARE(screen->area->mapTo(screen, QPoint(0, 0)), QPoint(0, screen->menuBar()->height()));
    const float bairitu =
        std::min(float(area.width()) / designWidth, float(area.height()) / designHeight);
    QCOMPARE(screen->bairitu, bairitu);
    const QRect stage = screen->stage->geometry();
    QCOMPARE(stage.width(), int(px(designWidth * bairitu)));
    QCOMPARE(stage.height(), area.height());
    QCOMPARE(stage.y(), 0);
    const int spareLeft = stage.x(), spareRight = area.width() - stage.right() - 1;
    QVERIFY2(spareLeft >= 0 && std::abs(spareLeft - spareRight) <= 1,
             qPrintable(QStringLiteral("%1 px left, %2 px right").arg(spareLeft).arg(spareRight)));
    for (const Design &d : design) {
        auto *control = screen->stage->template findChild<QWidget *>(d.name);
        QVERIFY2(control, d.name);
        QCOMPARE(control->parentWidget(), screen->stage);
        QCOMPARE(control->geometry(), scaled(d, bairitu));
        QVERIFY2(screen->area->rect().contains(control->geometry().translated(stage.topLeft())),
                 d.name);
    }
}

constexpr struct {
    const char *mondai, *kotae;
    qint16 iti, mojisu;
} tenProblems[] = {
    {"ヤマにのぼる", "山", 1, 2}, {"あおいソラ", "空", 4, 2},       {"カワであそぶ", "川", 1, 2},
    {"はやしのキ", "木", 5, 1},   {"ガッコウへいく", "学校", 1, 4}, {"ハナがさく", "花", 1, 2},
    {"あかいクルマ", "車", 4, 3}, {"メをあける", "目", 1, 1},       {"テンキがよい", "天気", 1, 3},
    {"おおきなイシ", "石", 5, 2},
};

} // namespace

void ScreensFramed::initTestCase() { installFontSubstitutes(); }

void ScreensFramed::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    for (int i = 0; i < 10; ++i) {
        app->store.mondai[i] = QString::fromUtf8(tenProblems[i].mondai);
        app->store.kotae[i] = QString::fromUtf8(tenProblems[i].kotae);
        app->store.iti[i] = tenProblems[i].iti;
        app->store.mojisu[i] = tenProblems[i].mojisu;
    }
    app->store.saigo = 9;
}

void ScreensFramed::cleanup() { endScreenTest(dir, fake, app); }

// Displays narrower than the layouts' proportions (scaled by the width) and wider (scaled
// by the height, the spare width left and right).
void ScreensFramed::coverFirst_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
}

// The cover as the program's first window: sized for the whole display, framed as it shows,
// then sized and laid out again inside the frame.
void ScreensFramed::coverFirst()
{
    QFETCH(QSize, display);
    fake->display = display;
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    checkFramed(cover, display);
    checkLaidOut(cover, coverDesign, 800, 500);
    QCOMPARE(cover->lbl1->font().pointSizeF(), double(cover->bairitu * 30));
    QCOMPARE(cover->cmdmondai->font().pointSizeF(), double(cover->bairitu * 16));
}

void ScreensFramed::practiceOverTheCover_data() { coverFirst_data(); }

// The practice screen opens while the framed cover shows: its load step already sizes it for
// that frame and lays it out inside, before it shows.
void ScreensFramed::practiceOverTheCover()
{
    QFETCH(QSize, display);
    fake->display = display;
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    const QMargins frame = cover->windowHandle()->frameMargins();
    QVERIFY(!frame.isNull());

    auto *screen = new frmpiyomoji(*app);
    screen->Form_Load();
    QCOMPARE(screen->size(), display.shrunkBy(frame));
    const float loaded = screen->bairitu;
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    checkFramed(screen, display);
    QCOMPARE(screen->bairitu, loaded);
    checkLaidOut(screen, practiceDesign, 1016, 650);
    QCOMPARE(screen->pichozon->geometry(), QRect(0, 0, px(loaded * 1000), screen->area->height()));
}

// A practice screen framed only as it shows, in the middle of a run (the third problem, the
// thickest line chosen): laid out again for the smaller inside, the run goes on where it was.
void ScreensFramed::practiceFramedLateKeepsTheRun()
{
    const QSize display(1920, 1080);
    fake->display = display;
    auto *screen = new frmpiyomoji(*app);
    screen->Form_Load();
    QCOMPARE(screen->size(), display);
    const float unframed = screen->bairitu;
    screen->cmdtugi_Click();
    screen->cmdtugi_Click();
    app->state.futosa = 4;
    screen->pickotae->drawWidth = px(unframed * 20);

    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    checkFramed(screen, display);
    checkLaidOut(screen, practiceDesign, 1016, 650);
    const float bairitu = screen->bairitu;
    QVERIFY(bairitu < unframed);

    QCOMPARE(screen->kai, qint16(2));
    QCOMPARE(screen->lblkai->text(), QStringLiteral("だい 3 もん"));
    const int p = screen->jun[2];
    QCOMPARE(screen->lblmondai->text(), app->store.mondai[p]);
    QCOMPARE(screen->lblmondai->font().pointSizeF(), double(bairitu * 64));
    QCOMPARE(screen->lblkana->font().pointSizeF(), double(bairitu * 64));
    const int iti = app->store.iti[p];
    QCOMPARE(screen->lblkana->text(), app->store.mondai[p].mid(iti - 1, app->store.mojisu[p]));
    const double left = screen->lblmondai->x() + double(bairitu * 64) * 1.32 * (iti - 1);
    QCOMPARE(screen->lblkana->pos(), QPoint(px(left), screen->lblmondai->y()));
    const bool single = app->store.kotae[p].size() == 1;
    QCOMPARE(screen->lblkotae->font().pointSizeF(), double(bairitu * (single ? 200 : 120)));
    QCOMPARE(screen->pickotae->font().pointSizeF(), double(bairitu * (single ? 280 : 180)));
    QCOMPARE(screen->cmdtugi->font().pointSizeF(), double(bairitu * 24));
    QCOMPARE(screen->pickotae->drawWidth, px(bairitu * 20));
}

// The score screen divides the inside of its frame: on a display of 798 by 577 the frame of
// 2 pixels leaves the 794 by 573 of the worked example (u = 114, a = 22).
void ScreensFramed::scoreScreen()
{
    const QSize display(798, 577);
    fake->display = display;
    frmtokuten *score = openScreen<frmtokuten>(*app);
    checkFramed(score, display);
    QCOMPARE(score->size(), QSize(794, 573));
    QCOMPARE(score->u, 114.0);
    QCOMPARE(score->a, qint16(22));
    QCOMPARE(score->Label1->geometry(), QRect(0, 0, 794, 114));
    QCOMPARE(score->Label2->geometry(), QRect(228, 114, 228, 228));
    QCOMPARE(score->Command3->geometry(), QRect(566, 513, 228, 29));
    QCOMPARE(score->Label2->font().pointSizeF(), 118.0);
    QCOMPARE(score->Command1->font().pointSizeF(), 14.0);
}

QTEST_MAIN(ScreensFramed)
#include "screens_framed.moc"
