// Start-up: what the cover's first frame does not show is set up after that frame, and
// leaves that frame as it is.
#include "start/frmhyosi.h"
#include "start/toolkit.h"
#include "tests/support/screentest.h"

#include <QLabel>
#include <QWidget>
#include <QtTest>
#include <memory>

using namespace piyomoji;

class ScreensStartup : public QObject {
    Q_OBJECT
private slots:
    void afterFirstFrameRunsOnceAfterThePaint();
    void afterFirstFrameRepaintsNothing();
};

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Counts the paint events of the widgets it watches.
class PaintWatch : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void ScreensStartup::afterFirstFrameRunsOnceAfterThePaint()
{
    PaintCounter window;
    window.resize(300, 200);
    window.show();
    int runs = 0, paintsBefore = -1;
    afterFirstFrame(&window, [&] {
        ++runs;
        paintsBefore = window.paints;
    });
    QCOMPARE(runs, 0); // never from within the call
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    QVERIFY2(paintsBefore >= 1, "the work ran before the first frame was painted");

    // Later frames run nothing more.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

// What start-up sets up once the cover is on the screen changes nothing on it: no control of
// the cover paints again (a change of language, say, would have every widget repaint).
void ScreensStartup::afterFirstFrameRepaintsNothing()
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
    QVERIFY(startScreenTest(dir, fake, app));
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    QVERIFY(QTest::qWaitForWindowExposed(cover));
    QCoreApplication::processEvents();
    PaintWatch watch;
    for (QWidget *control : cover->findChildren<QWidget *>()) control->installEventFilter(&watch);
    setUpAfterFirstFrame(*qApp);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(watch.paints, 0);
    endScreenTest(dir, fake, app);
}

QTEST_MAIN(ScreensStartup)
#include "screens_startup.moc"
