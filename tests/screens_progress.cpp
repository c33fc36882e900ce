// きろくを みる: the points of every run kept (the archive's and the results file's), the map of
// the grade practised most with buttons for the others, whose name is on it, the page it
// prints (one A4 page through the save dialog of a PDF), and its window on every display from
// 1024 x 768 to 3840 x 2160.
#include "core/gradekanji.h"
#include "core/resultsarchive.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/screenstyle.h"
#include "results/frmkiroku.h"
#include "results/progressview.h"
#include "start/frmhyosi.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/pdf.h"
#include "tests/support/screentest.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

// Makes RunPoints known to Qt's meta-type system; runsKept passes lists of them through a column
// of its test data.
Q_DECLARE_METATYPE(RunPoints)

namespace {

// The number of records stands on the first line, then every cell on a line of its own in quotes,
// with nothing between records: two records of five cells give 11 lines. Cells are not escaped, so
// they must hold no quote themselves.
QByteArray resultsFile(const QList<QStringList> &records)
{
    QString text = QString::number(records.size()) + "\n";
    for (const QStringList &record : records)
        for (const QString &cell : record) text += "\"" + cell + "\"\n";
    return cp932Lines(text);
}

// Unlike the results file there is no count, and a record is one line: the cells a and b become
// "a","b". The join supplies the inner quotes, the loop the outer ones.
QByteArray archiveFile(const QList<QStringList> &records)
{
    QString text;
    for (const QStringList &record : records) text += "\"" + record.join("\",\"") + "\"\n";
    return cp932Lines(text);
}

// A leading x marks a wrong answer: "x漢" is 漢 answered wrong, "漢" is 漢 answered right. Entries are
// one minute apart from 9:00, so the order of the list is the order in time. At most 60 answers
// fit, as the minute must stay below 60.
QByteArray answers(const QStringList &answered)
{
    QByteArray bytes;
    int minute = 0;
    for (const QString &answer : answered) {
        const bool right = !answer.startsWith(u'x');
        const QString kanji = right ? answer : answer.mid(1);
        const AnswerEntry entry{QDateTime(QDate(2026, 12, 1), QTime(9, minute++)),
                                right,
                                "a.kam",
                                "もんだい",
                                kanji,
                                1,
                                1,
                                "",
                                "",
                                "pc"};
        bytes += *answerLineBytes(entry) + "\r\n";
    }
    return bytes;
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around every test function and every row
// of its data, so no row builds on the window or files of the row before.
class ScreensProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runsKept_data();
    void runsKept();
    void gradeShown_data();
    void gradeShown();
    void gradeButtons();
    void printedPage();
    void printCancelled();
    void fitsTheDisplay_data();
    void fitsTheDisplay();

private:
    frmkiroku *openProgress();

    // Members are destroyed in reverse order: the app first, then the platform it was started
    // with, the folder last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

void ScreensProgress::initTestCase()
{
    // The application takes ownership of the style. It is set once, before any window is made.
    QApplication::setStyle(makeScreenStyle());
    installFontSubstitutes();
}

// When the check fails here, Qt Test does not run the test function itself.
void ScreensProgress::init() { QVERIFY(startScreenTest(dir, fake, app)); }

void ScreensProgress::cleanup() { endScreenTest(dir, fake, app); }

// Loads the window before showing it, as the tests read its state right after. A test that needs
// files, a day or a display size sets them before calling this.
frmkiroku *ScreensProgress::openProgress()
{
    auto *progress = new frmkiroku(*app, nullptr);
    progress->Form_Load();
    progress->show();
    return progress;
}

// clang-format off
void ScreensProgress::runsKept_data()
{
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<RunPoints>>("runs");
    // The points are the number in a cell such as "30点", and the flag is true only for the run
    // whose set is にがて. Days stay as written, so the two-digit year of 26/11/02 is expected
    // unchanged.
    const QList<RunPoints> everyone = {{"2026/11/01", 30, false}, {"26/11/02", 100, false},
                                       {"2026/12/01", 70, false}, {"2026/12/02", 40, true}};
    QTest::newRow("everyone: the archive's runs, then the file's") << "" << "みんなの きろく"
                                                                     << everyone;
    QTest::newRow("a learner: the learner's own") << "たろう" << "たろうさんの きろく"
                                                   << QList<RunPoints>{{"2026/12/05", 90, false}};
    QTest::newRow("a learner without results yet") << "じろう" << "じろうさんの きろく"
                                                    << QList<RunPoints>{};
}
// clang-format on

// The chart shows every run kept, the oldest first, a review run (にがて) told apart; the title
// names the learner, or everyone.
void ScreensProgress::runsKept()
{
    QFETCH(QString, learner);
    QFETCH(QString, title);
    QFETCH(QList<RunPoints>, runs);
    // はなこ's run counts among everyone's but must not turn up in the list of another learner.
    writeFile("piyo2.arc", archiveFile({{"", "2026/11/01", "１年", "1ねん-01", "30点"},
                                        {"はなこ", "26/11/02", "２年", "2ねん-01", "100点"}}));
    writeFile("piyo2.dat", resultsFile({{"", "2026/12/01", "１年", "1ねん-02", "70点"},
                                        {"", "2026/12/02", "１年", "にがて", "40点"}}));
    writeFile("たろう.dat", resultsFile({{"たろう", "2026/12/05", "３年", "3ねん-01", "90点"}}));
    // A count of zero with blanks around it and no records: the window must show an empty chart
    // without a message.
    writeFile("じろう.dat", " 0 \r\n");
    // An empty learner stands for everyone, so the flag and the name are set together.
    app->state.hitori = !learner.isEmpty();
    app->state.namae = learner;
    frmkiroku *progress = openProgress();
    QCOMPARE(progress->windowTitle(), QStringLiteral("ぴよもじ　きろく"));
    QCOMPARE(progress->lblnamae->text(), title);
    QCOMPARE(progress->picgraph->runs(), runs);
    QVERIFY(fake->messages.isEmpty());
}

// clang-format off
void ScreensProgress::gradeShown_data()
{
    QTest::addColumn<QStringList>("answered");
    QTest::addColumn<QString>("grade"); // of the results' latest record
    QTest::addColumn<int>("shown");
    // 漢 twice and 感 once are grade 3, 字 is grade 1. The results say grade 1, so this row also
    // shows that the answers go before the results.
    QTest::newRow("the grade whose kanji were practised most") << QStringList{"漢", "字", "漢", "感"}
                                                               << "１年" << 3;
    QTest::newRow("no answers yet: the results' grade") << QStringList{} << "５年" << 5;
    QTest::newRow("neither: grade 1") << QStringList{} << "" << 1;
}
// clang-format on

void ScreensProgress::gradeShown()
{
    QFETCH(QStringList, answered);
    QFETCH(QString, grade);
    QFETCH(int, shown);
    // An empty column writes no file at all, so the last row opens the window with neither file
    // there.
    if (!answered.isEmpty()) writeFile("piyo2.ans", answers(answered));
    if (!grade.isEmpty())
        writeFile("piyo2.dat", resultsFile({{"", "2026/12/01", grade, "5ねん-01", "70点"}}));
    frmkiroku *progress = openProgress();
    QCOMPARE(progress->gakunen, shown);
    QCOMPARE(progress->picmap->kanji(), gradeKanji(shown));
    // Grades count from 1 and the buttons from 0: for grade 3 only op1[2] may be checked.
    for (int i = 0; i < 6; ++i) QCOMPARE(progress->op1[size_t(i)]->isChecked(), i == shown - 1);
    QCOMPARE(progress->lblmap->text(), gradeMapHeading(shown));
}

// Each grade button shows its grade's kanji, in the states the log gives them.
void ScreensProgress::gradeButtons()
{
    // Grade 1 has three answers (山, 字, 字) and grade 3 has three (漢), but over two kanji against
    // one; the window must open on grade 1.
    writeFile("piyo2.ans", answers({"山", "x漢", "漢", "x漢", "字", "字"}));
    frmkiroku *progress = openProgress();
    QCOMPARE(progress->gakunen, 1);
    QCOMPARE(progress->picmap->stateOf(u'山'), KanjiState::RightOnce);
    QTest::mouseClick(progress->op1[2], Qt::LeftButton);
    QCOMPARE(progress->gakunen, 3);
    QCOMPARE(progress->lblmap->text(), QStringLiteral("３年の かんじ"));
    QCOMPARE(progress->picmap->kanji(), gradeKanji(3));
    // 漢 was wrong, right, then wrong again: the last answer decides its state.
    QCOMPARE(progress->picmap->stateOf(u'漢'), KanjiState::WrongLastTime);
    QCOMPARE(progress->picmap->cells().size(), gradeKanji(3).size());
    QVERIFY(progress->picmap->accessibleDescription().contains(
        QStringLiteral("このまえ まちがえた 1")));
    // The buttons must work from the keyboard too; index 3 is grade 4.
    QTest::keyClick(progress->op1[3], Qt::Key_Space);
    QCOMPARE(progress->gakunen, 4);
}

// プリントを つくる saves one A4 page as a PDF through the save dialog, in the program's folder:
// the title, the day, the chart's words and the kanji of the grade shown, with the fonts in it.
// A picture of the page goes into the build's screenshots for a person to look at.
void ScreensProgress::printedPage()
{
    // All three kanji are of grade 1, so that is the grade whose heading and kanji are looked for
    // on the page below.
    writeFile("piyo2.ans", answers({"山", "x川", "空", "空", "空"}));
    writeFile("piyo2.dat", resultsFile({{"", "2026/12/01", "１年", "1ねん-01", "70点"},
                                        {"", "2026/12/02", "１年", "にがて", "100点"}}));
    fake->now = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    frmkiroku *progress = openProgress();
    const QString pdf = dir->filePath("きろく.pdf");
    // The queued name is what the save dialog answers; with nothing queued it counts as cancelled,
    // as printCancelled uses it.
    fake->fileNames.enqueue(pdf);
    QTest::mouseClick(progress->cmdpurinto, Qt::LeftButton);
    QCOMPARE(fake->fileDialogs.size(), 1);
    // The helper returns what is wrong with the dialog as text, so an empty string means it was
    // asked for as expected.
    QCOMPARE(saveDialogFaults(fake->fileDialogs[0], "PDF|*.pdf", "pdf", dir->path()), QString());
    QVERIFY(fake->messages.isEmpty());
    const QMap<QString, QString> info = pdfInfo(pdf);
    QCOMPARE(info.value("Pages"), QStringLiteral("1"));
    QVERIFY2(info.value("Page size").contains("A4"), qPrintable(info.value("Page size")));
    QCOMPARE(info.value("Title"), QStringLiteral("みんなの きろく"));
    const QString text = pdfPageText(pdf, 1);
    // The phrases are written without the spaces they have on the screen, as the page's text is
    // compared without them.
    for (const char *shown : {"みんなのきろく", "2026年12月20日", "てんすう", "１年のかんじ",
                              "まだ", "このまえまちがえた", "おぼえた"})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    QVERIFY(text.contains(gradeKanji(1).left(10)));
    for (const PdfFont &font : pdfFonts(pdf)) QVERIFY2(font.embedded, qPrintable(font.name));
    const QString shots = QStringLiteral(SHOTS_FOLDER);
    QDir().mkpath(shots);
    QProcess render;
    // At 60 dots an inch an A4 page is about 496 x 702 pixels. With -singlefile the picture gets
    // no page number in its name.
    render.start("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, shots + "/progress-page"});
    // Waiting also fails when the program could not be started, so pdftoppm must be installed for
    // this test to pass.
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
}

// A cancelled save dialog writes nothing and says nothing; a folder that takes no file is said.
void ScreensProgress::printCancelled()
{
    frmkiroku *progress = openProgress();
    QTest::mouseClick(progress->cmdpurinto, Qt::LeftButton);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(QDir(dir->path()).entryList({"*.pdf"}, QDir::Files), QStringList());
    // Nothing here makes the folder "none", so the file cannot be created. The single message
    // expected below covers both clicks, the cancelled one included.
    fake->fileNames.enqueue(dir->filePath("none/きろく.pdf"));
    QTest::mouseClick(progress->cmdpurinto, Qt::LeftButton);
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("プリントを つくれませんでした。"));
}

void ScreensProgress::fitsTheDisplay_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
}

// The window lies on the display, centred; every control inside it, each caption whole; the
// map's cells inside the map, none over another, large enough to read.
void ScreensProgress::fitsTheDisplay()
{
    QFETCH(QSize, display);
    fake->display = display;
    // One answer with 漢 makes the window open on grade 3, which the count of cells below relies
    // on.
    writeFile("piyo2.ans", answers({"漢"}));
    frmkiroku *progress = openProgress();
    QVERIFY(QRect(QPoint(0, 0), display).contains(progress->geometry()));
    // Doubling keeps the sum in whole numbers, and the 1 allows for an odd remainder: a window
    // 1001 wide on 1366 stands at 182, and 364 + 1001 = 1365.
    QVERIFY(qAbs(progress->x() * 2 + progress->width() - display.width()) <= 1);
    const QList<QWidget *> controls = progress->area->findChildren<QWidget *>();
    // Keeps the loop below from passing on an empty or nearly empty list.
    QVERIFY(controls.size() >= 12);
    for (QWidget *control : controls) {
        QVERIFY2(progress->area->rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
        // Stays empty for a control that is neither a label nor a push button, which then skips
        // the width check.
        QString caption;
        if (auto *label = qobject_cast<QLabel *>(control)) caption = label->text();
        if (auto *button = qobject_cast<QPushButton *>(control)) caption = button->text();
        if (!caption.isEmpty())
            QVERIFY2(control->fontMetrics().horizontalAdvance(caption) <= control->width(),
                     qPrintable(caption));
    }
    const QList<QRectF> cells = progress->picmap->cells();
    QCOMPARE(cells.size(), gradeKanji(3).size());
    // The least width grows with the window's scale, so a cell may not stay small on a large
    // display.
    const double least = 28 * windowScale(display);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QVERIFY(QRectF(progress->picmap->rect()).contains(cells[i]));
        QVERIFY(cells[i].width() >= least);
        // The cell before is shortened by half a pixel at its right and bottom, so rounding does
        // not count as overlap: one from 0 to 30 may be followed by one starting at 29.5.
        if (i > 0) QVERIFY(!cells[i].intersects(cells[i - 1].adjusted(0, 0, -0.5, -0.5)));
    }
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(ScreensProgress)
#include "screens_progress.moc"
