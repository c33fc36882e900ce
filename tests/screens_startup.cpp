// Start-up: what the cover's first frame does not show is set up after that frame.
#include "start/toolkit.h"

#include <QWidget>
#include <QtTest>

using namespace piyomoji;

class ScreensStartup : public QObject {
    Q_OBJECT
private slots:
    void afterFirstFrameRunsOnceAfterThePaint();
};

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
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

QTEST_MAIN(ScreensStartup)
#include "screens_startup.moc"
