// クラスの にがて: the kanji marked × most in the last 30 days across every answer log of the
// folder, with how often, the share wrong and in how many logs; the set of ten made of them
// through the editor's save dialog and its checks, which the cover then lists, starts and
// prints; too few problems, nothing missed, and its window on large displays.
#include "editor/frmkurasu.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/screenstyle.h"
#include "start/frmhyosi.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/pdf.h"
#include "tests/support/screentest.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

namespace {

const QDate today(2026, 12, 20);

// Marks written as "answer:mark@days ago" ("山x3" is 山 marked × three days ago); the problem
// is the set's whose answer it is.
QByteArray log(const QStringList &marks)
{
    QByteArray bytes;
    for (const QString &mark : marks) {
        const QString answer = mark.left(1);
        const bool right = mark.mid(1, 1) == u"o";
        const int ago = mark.mid(2).toInt();
        const AnswerEntry entry{QDateTime(today.addDays(-ago), QTime(9, 0)),
                                right,
                                "class.kam",
                                answer + QStringLiteral("のもんだい"),
                                answer,
                                1,
                                1,
                                "",
                                "",
                                "pc"};
        bytes += *answerLineBytes(entry) + "\r\n";
    }
    return bytes;
}

// A set of the answers, one problem each: "山のもんだい", 山, 1, 1.
QByteArray setOf(const QString &answers)
{
    QString text = QString::number(answers.size() - 1) + u'\n';
    for (const QChar answer : answers)
        text += QStringLiteral("\"%1のもんだい\",\"%1\",1,1\n").arg(answer);
    return cp932Lines(text);
}

QStringList row(const Grid *grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->cols(); ++col) cells << grid->textMatrix(row, col);
    return cells;
}

} // namespace

class ScreensClassView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mostMissed();
    void twentyAtMost();
    void nothingMissed();
    void setMade();
    void tooFew();
    void largeDisplay_data();
    void largeDisplay();

private:
    frmkurasu *openClassView();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

void ScreensClassView::initTestCase()
{
    QApplication::setStyle(makeScreenStyle());
    installFontSubstitutes();
}

void ScreensClassView::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    fake->now = QDateTime(today, QTime(15, 0));
}

void ScreensClassView::cleanup() { endScreenTest(dir, fake, app); }

frmkurasu *ScreensClassView::openClassView()
{
    auto *view = new frmkurasu(*app, nullptr);
    view->Form_Load();
    view->show();
    return view;
}

// Every log counts, everyone's and each learner's, with what its archive holds of the days
// looked at; a mark more than 30 days ago does not, nor a file that is no log; a log counts as
// one child however often it got a kanji wrong; the most × first, then the larger share.
void ScreensClassView::mostMissed()
{
    writeFile("piyo2.ans", log({"山x0", "山x1", "山o2", "川x29", "空x30"}));
    writeFile("たろう.ans", log({"山x5", "川o3", "川x3"}));
    writeFile("はなこ.ans", log({"川x10", "川o10", "川o11", "木x12"}));
    writeFile("はなこ.ans2026", log({"山x13"}));
    writeFile("notes.txt", log({"木x1", "木x1", "木x1"}));
    frmkurasu *view = openClassView();
    QCOMPARE(view->windowTitle(), QStringLiteral("ぴよもじ　クラスの にがて"));
    QCOMPARE(view->Grid1->rows(), 1 + 3);
    QCOMPARE(row(view->Grid1, 1), (QStringList{"1", "山", "4", "80%", "3人"}));
    QCOMPARE(row(view->Grid1, 2), (QStringList{"2", "川", "3", "50%", "3人"}));
    QCOMPARE(row(view->Grid1, 3), (QStringList{"3", "木", "1", "100%", "1人"}));
    QVERIFY(view->cmdtukuru->isEnabled());
}

void ScreensClassView::twentyAtMost()
{
    const QString kanji = QStringLiteral("一右雨円王音下火花貝学気休玉金九空月犬見五口校左");
    QStringList marks;
    for (qsizetype i = 0; i < kanji.size(); ++i)
        for (qsizetype n = 0; n <= i; ++n) marks << kanji.mid(i, 1) + "x1";
    writeFile("piyo2.ans", log(marks));
    frmkurasu *view = openClassView();
    QCOMPARE(view->mistakes.size(), 20);
    QCOMPARE(view->Grid1->textMatrix(1, 1), kanji.right(1));
    QCOMPARE(view->Grid1->textMatrix(20, 0), QStringLiteral("20"));
}

// No mark × in the days looked at: the list is empty, says so, and no set can be made.
void ScreensClassView::nothingMissed()
{
    writeFile("piyo2.ans", log({"山o0", "川x31"}));
    frmkurasu *view = openClassView();
    QCOMPARE(view->Grid1->rows(), 1);
    QCOMPARE(view->lblnote->text(), QStringLiteral("この30日に まちがえた漢字は ありません。"));
    QVERIFY(!view->cmdtukuru->isEnabled());
}

// The set: ten problems of the kanji most missed, saved through the editor's save dialog,
// which refuses a name the cover would not list; the cover lists it once the window closes,
// starts it and prints it.
void ScreensClassView::setMade()
{
    writeFile("class.kam", setOf("山川空木花車石目犬火"));
    writeFile("piyo2.ans", log({"山x0", "山x1", "川x0", "空x2", "木x3", "花x3", "車x3", "石x4",
                                "目x5", "犬x6", "火x7"}));
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    cover->File1->setCurrentItem(cover->File1->findItems("class.kam", Qt::MatchExactly)[0]);
    bool shown = false;
    whenModal([&](QWidget *window) {
        auto *view = qobject_cast<frmkurasu *>(window);
        if (!view) return;
        shown = true;
        fake->fileNames << dir->filePath("にがて.txt") << dir->filePath("クラスのにがて.kam");
        QTest::mouseClick(view->cmdtukuru, Qt::LeftButton);
        view->close();
    });
    QTest::mouseClick(cover->cmdkurasu, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(fake->fileDialogs.size(), 1);
    QCOMPARE(saveDialogFaults(fake->fileDialogs[0], "漢字問題|*.kam", "kam", dir->path()),
             QString());
    QCOMPARE(fake->fileDialogs[0].refused, QStringList{dir->filePath("にがて.txt")});
    QCOMPARE(fake->messages.size(), 2);
    QVERIFY(
        fake->messages[0].text.startsWith(QStringLiteral("この名前では、表紙に出てきません。")));
    QCOMPARE(fake->messages[1].title, QStringLiteral("ぴよもじ"));
    ProblemStore made;
    QVERIFY(made.mondai_yomu("クラスのにがて.kam"));
    QCOMPARE(made.saigo, qint16(9));
    QString answers;
    for (int slot = 0; slot < 10; ++slot) answers += made.kotae[slot];
    // 山 twice wrong first, then the kanji wrong once, in their order.
    QCOMPARE(answers, QStringLiteral("山川木火犬目石空花車"));
    QCOMPARE(made.mondai[0], QStringLiteral("山のもんだい"));

    // Listed, the set chosen before still chosen; printed as the cover prints any set.
    QVERIFY(!cover->File1->findItems("クラスのにがて.kam", Qt::MatchExactly).isEmpty());
    QCOMPARE(cover->File1->currentItem()->text(), QStringLiteral("class.kam"));
    cover->File1->setCurrentItem(
        cover->File1->findItems("クラスのにがて.kam", Qt::MatchExactly)[0]);
    const QString pdf = dir->filePath("にがて.pdf");
    fake->fileNames.enqueue(pdf);
    cover->mnupurinto->trigger();
    QList<SheetProblem> sheet;
    for (int slot = 0; slot < 10; ++slot)
        sheet.append({made.mondai[slot], made.kotae[slot], made.iti[slot], made.mojisu[slot]});
    QCOMPARE(pdfInfo(pdf).value("Pages"), QStringLiteral("2"));
    QVERIFY(pdfPageText(pdf, 2).contains(QStringLiteral("クラスのにがて")));
    QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("山のもんだい").mid(1)));
}

// Fewer than ten problems of the kanji in the logs and the sets: nothing is asked or saved,
// and the teacher is told why.
void ScreensClassView::tooFew()
{
    writeFile("class.kam", setOf("山川空"));
    writeFile("piyo2.ans", log({"山x0", "川x0"}));
    frmkurasu *view = openClassView();
    QTest::mouseClick(view->cmdtukuru, Qt::LeftButton);
    QCOMPARE(fake->fileDialogs.size(), 0);
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(
        fake->messages[0].text.startsWith(QStringLiteral("この漢字の問題が 10問 そろいません。")));
    QCOMPARE(QDir(dir->path()).entryList({"*.kam"}), QStringList{"class.kam"});
}

void ScreensClassView::largeDisplay_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
}

// The window keeps its share of the display, every control inside it, the twenty rows and
// every column of the table in view without scrolling.
void ScreensClassView::largeDisplay()
{
    QFETCH(QSize, display);
    fake->display = display;
    const QString kanji = QStringLiteral("一右雨円王音下火花貝学気休玉金九空月犬見");
    QStringList marks;
    for (const QChar k : kanji) marks << QString(k) + "x1";
    writeFile("piyo2.ans", log(marks));
    frmkurasu *view = openClassView();
    QVERIFY(QRect(QPoint(0, 0), display).contains(view->geometry()));
    QCOMPARE(view->width(), px(640 * windowScale(display)));
    for (QWidget *control : view->area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(view->area->rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
    QTRY_VERIFY(!view->Grid1->verticalScrollBar()->isVisible());
    QVERIFY(!view->Grid1->horizontalScrollBar()->isVisible());
}

QTEST_MAIN(ScreensClassView)
#include "screens_classview.moc"
