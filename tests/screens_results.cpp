// The score screen and the results screen: the run recorded as the score screen opens, the
// results viewed from the cover and from the score screen, name and grade put on the latest
// record, clearing, the full file, files that cannot be read or saved, the score screen's
// layout and its four ways on.
#include "platform/app.h"
#include "platform/grid.h"
#include "results/frmkekka.h"
#include "results/frmtokuten.h"
#include "start/folderwarning.h"
#include "start/frmhyosi.h"
#include "start/toolkit.h"
#include "tests/support/bytes.h"
#include "tests/support/designtables.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/screentest.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <unistd.h>

using namespace piyomoji;

using Record = QStringList;

class ScreensResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fromTheCoverOnANewFile_data();
    void fromTheCoverOnANewFile();
    void runRecordedOnALogWithRecords_data();
    void runRecordedOnALogWithRecords();
    void gradeOfTheLastRecord_data();
    void gradeOfTheLastRecord();
    void gradeChosenAnyWay_data();
    void gradeChosenAnyWay();
    void clearQuestion_data();
    void clearQuestion();
    void clearThenCloseThroughTheFrame();
    void fullFileFromTheCover();
    void runOnAFullFile_data();
    void runOnAFullFile();
    void points_data();
    void points();
    void scoreLayout_data();
    void scoreLayout();
    void scorePictureClear_data();
    void scorePictureClear();
    void scoresShownWhole_data();
    void scoresShownWhole();
    void scoreButtonsGrowTogether_data();
    void scoreButtonsGrowTogether();
    void seeResultsTwice();
    void enterOnTheScoreScreen();
    void onwardButtons_data();
    void onwardButtons();
    void endCommand();
    void unreadableFile_data();
    void unreadableFile();
    void unreadableFileStartedAfresh_data();
    void unreadableFileStartedAfresh();
    void failedSave_data();
    void failedSave();
    void unwritableFolderSaidOnce_data();
    void unwritableFolderSaidOnce();
    void enterInTheNameBox();
    void nameBoxSaysDroppedOnce();
    void menuShortcutsInTheNameBox_data();
    void menuShortcutsInTheNameBox();
    void help();
    void cellsShownWhole();
    void columnsFitTheTable();
    void windowScalesWithTheDisplay_data();
    void windowScalesWithTheDisplay();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    frmtokuten *openScore();
    frmkekka *showResults();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

// The style and the fonts as the program has them.
void ScreensResults::initTestCase() { setUpToolkit(*qApp); }

namespace {

const QString today = QStringLiteral("2026/12/20"); // the fake clock's day, as runs are dated
const QString set = QStringLiteral("1ねん-01");
const Record taro{"たろう", "99/01/13", "２年", "さくら", "70点"}; // results-example.dat
const QString readError =
    QStringLiteral("せいせきの ファイルが よめません。\rせいせきは のこせません。");
const QString saveError = QStringLiteral("せいせきを ほぞんできませんでした。");
const QString startAfresh =
    QStringLiteral("せいせきの ファイルが よめません。あたらしく しますか。");

QString gradeCaption(int index)
{
    static const QStringList captions{"１年", "２年", "３年", "４年", "５年", "６年"};
    return captions[index];
}

// The bytes of a results file holding the records: the count, then every cell quoted, one
// a line, in code page 932 with CR LF.
QByteArray resultsFile(const QList<Record> &records)
{
    QString text = QString::number(records.size()) + "\n";
    for (const Record &record : records)
        for (const QString &cell : record) text += "\"" + cell + "\"\n";
    return cp932Lines(text);
}

Record tableRow(const frmkekka *screen, int row)
{
    Record cells;
    for (int col = 1; col <= 5; ++col) cells << screen->Grid1->textMatrix(row, col);
    return cells;
}

// The alignment of a cell, counted as the table shows it (row 0 the headers, column 0 the
// labels).
int cellAlignment(const Grid *grid, int row, int col)
{
    return grid->model()->index(row - 1, col - 1).data(Qt::TextAlignmentRole).toInt();
}

// Whether the record rows from `first` to 53 are all empty.
bool rowsEmptyFrom(const frmkekka *screen, int first)
{
    for (int row = first; row <= 53; ++row)
        if (tableRow(screen, row) != Record(5)) return false;
    return true;
}

// The grade button that is down; -1 when none or more than one.
int checkedGrade(const frmkekka *screen)
{
    int checked = -1;
    for (int i = 0; i < 6; ++i) {
        if (!screen->op1[size_t(i)]->isChecked()) continue;
        if (checked != -1) return -1;
        checked = i;
    }
    return checked;
}

QStringList titles(const FakePlatform &fake)
{
    QStringList list;
    for (const auto &message : fake.messages) list << message.title;
    return list;
}

// Acts on the results screen once exec() has shown it, then closes it if it is still open,
// so that a failed check never leaves the test waiting in the dialog's event loop. The
// opener bounds the wait: when no results screen was shown, the act goes with the opener
// and never runs in a later test.
void whenShown(QWidget *opener, std::function<void(frmkekka *)> act)
{
    QTimer::singleShot(0, opener, [act] {
        QPointer<frmkekka> screen = qobject_cast<frmkekka *>(QApplication::activeModalWidget());
        if (screen) act(screen);
        if (screen && screen->isVisible()) screen->close();
    });
}

} // namespace

void ScreensResults::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    app->state.naiyou = set;
}

void ScreensResults::cleanup()
{
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    endScreenTest(dir, fake, app);
}

frmtokuten *ScreensResults::openScore()
{
    frmtokuten *score = openScreen<frmtokuten>(*app);
    QCoreApplication::sendPostedEvents();
    return score;
}

// The results screen loaded and shown as the cover's would be, but not modal, so that the
// test can type and click into it; its activation step has run.
frmkekka *ScreensResults::showResults()
{
    frmkekka *screen = frmkekka::load(*app, nullptr);
    screen->show();
    QCoreApplication::sendPostedEvents();
    return screen;
}

void ScreensResults::fromTheCoverOnANewFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hitori");
    QTest::newRow("everyone, no file yet") << false << QByteArray() << false;
    QTest::newRow("everyone, an empty log") << true << QByteArray("0\r\n") << false;
    QTest::newRow("a file of no bytes") << true << QByteArray() << false;
    QTest::newRow("a learner, no file yet") << false << QByteArray() << true;
    QTest::newRow("a new learner's file")
        << true << fileContent(TEST_DATA "/new-learner.dat") << true;
}

// An empty table with every label and header, grade １年, the name box empty for everyone
// and holding the learner's name in personal mode; OK saves the single line 0.
void ScreensResults::fromTheCoverOnANewFile()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hitori);
    app->state.hitori = hitori;
    app->state.namae = hitori ? "はなこ" : "";
    const QString file = path(hitori ? "はなこ.dat" : "piyo2.dat");
    if (exists) writeFile(file, bytes);
    app->state.kiroku = true; // the cover lowers it before it opens the results

    frmhyosi *cover = openScreen<frmhyosi>(*app);
    bool shown = false;
    whenShown(cover, [&](frmkekka *screen) {
        shown = true;
        QCOMPARE(screen->size(), QSize(640, 480));
        QCOMPARE(screen->pos(), QPoint((1016 - 640) / 2, (700 - 480) / 2));
        QCOMPARE(screen->Grid1->rows(), 54);
        QCOMPARE(screen->Grid1->cols(), 6);
        const QString ideo(QChar(0x3000));
        const QStringList headers{
            "回" + ideo + "数" + ideo,
            ideo + ideo + "名" + ideo + ideo + ideo + ideo + "前" + ideo + ideo + ideo,
            "学習した日 ",
            "学  年  ",
            "    学 習 し た 内 容 " + ideo + ideo + "   ",
            "得" + ideo + "点   ",
        };
        for (int col = 0; col < 6; ++col) QCOMPARE(screen->Grid1->textMatrix(0, col), headers[col]);
        for (int row = 1; row <= 51; ++row)
            QCOMPARE(screen->Grid1->textMatrix(row, 0), QString::number(row) + "回目");
        QCOMPARE(screen->Grid1->textMatrix(52, 0), QString());
        QCOMPARE(screen->Grid1->textMatrix(53, 0), QString());
        QVERIFY(rowsEmptyFrom(screen, 1));
        QCOMPARE(checkedGrade(screen), 0);
        QCOMPARE(screen->gakunen, QStringLiteral("１年"));
        QCOMPARE(screen->txtnamae->text(), app->state.namae);
        QCOMPARE(screen->lblnamae->text(), QStringLiteral("あなたの名前をかいてね。"));
        QCoreApplication::sendPostedEvents(); // the activation step
        QVERIFY(fake->messages.isEmpty());
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(cover->cmdseiseki, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!app->state.kiroku);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(file), QByteArray("0\r\n"));
}

// clang-format off
void ScreensResults::runRecordedOnALogWithRecords_data()
{
    QTest::addColumn<bool>("hitori");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("newRecordName");
    QTest::addColumn<QString>("namedOnOk");
    QTest::newRow("everyone, OK without typing") << false << "" << "たろう" << "" << "たろう";
    QTest::newRow("everyone, a name typed") << false << "じろう" << "たろう" << "" << "じろう";
    QTest::newRow("a learner") << true << "" << "はなこ" << "はなこ" << "はなこ";
}
// clang-format on

// The score screen has the run saved as it opens, with the grade of the record before and
// the name of the mode; the name box offers the last name, and OK puts the name in it.
void ScreensResults::runRecordedOnALogWithRecords()
{
    QFETCH(bool, hitori);
    QFETCH(QString, typed);
    QFETCH(QString, nameBox);
    QFETCH(QString, newRecordName);
    QFETCH(QString, namedOnOk);
    app->state.hitori = hitori;
    app->state.namae = hitori ? "はなこ" : "";
    app->state.seikaisu = 7;
    const QString file = path(hitori ? "はなこ.dat" : "piyo2.dat");
    writeFile(file, fileContent(TEST_DATA "/results-example.dat"));

    QPointer<frmtokuten> score = openScore();
    const Record run{newRecordName, today, "２年", set, "70点"};
    QCOMPARE(fileContent(file), resultsFile({taro, run}));
    QVERIFY(!app->state.kiroku);
    QVERIFY(score->kekka);
    QVERIFY(!score->kekka->isVisible());
    QCOMPARE(score->kekka->txtnamae->text(), nameBox);
    QCOMPARE(checkedGrade(score->kekka), 1);
    QCOMPARE(tableRow(score->kekka, 1), taro);
    QCOMPARE(tableRow(score->kekka, 2), run);
    QVERIFY(rowsEmptyFrom(score->kekka, 3));
    // The points column is right-aligned, the others centred, as the format text says.
    QCOMPARE(cellAlignment(score->kekka->Grid1, 2, 5), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(cellAlignment(score->kekka->Grid1, 2, 1), int(Qt::AlignHCenter | Qt::AlignVCenter));

    whenShown(score, [&](frmkekka *screen) {
        if (!typed.isEmpty()) {
            screen->txtnamae->clear();
            commit(screen->txtnamae, typed);
        }
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    QVERIFY(!score->kekka);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(file), resultsFile({taro, {namedOnOk, today, "２年", set, "70点"}}));
}

void ScreensResults::gradeOfTheLastRecord_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("selected");
    QTest::newRow("１年") << "１年" << 0;
    QTest::newRow("４年") << "４年" << 3;
    QTest::newRow("６年") << "６年" << 5;
    QTest::newRow("a seventh grade") << "７年" << 0;
    QTest::newRow("half-width digit") << "3年" << 0;
    QTest::newRow("a grade with a blank after") << "３年 " << 0;
    QTest::newRow("no grade") << "" << 0;
}

// The last record's grade picks its button, any other text １年, and OK writes the caption.
void ScreensResults::gradeOfTheLastRecord()
{
    QFETCH(QString, grade);
    QFETCH(int, selected);
    const Record first{"じろう", "99/01/12", "５年", "もみじ", "10点"};
    writeFile(path("piyo2.dat"),
              resultsFile({first, {"たろう", "99/01/13", grade, "さくら", "70点"}}));
    frmkekka *screen = showResults();
    QCOMPARE(checkedGrade(screen), selected);
    QCOMPARE(screen->gakunen, gradeCaption(selected));
    QCOMPARE(tableRow(screen, 2)[2], grade);
    QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    QCOMPARE(
        fileContent(path("piyo2.dat")),
        resultsFile({first, {"たろう", "99/01/13", gradeCaption(selected), "さくら", "70点"}}));
}

void ScreensResults::gradeChosenAnyWay_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click") << "click";
    QTest::newRow("the space key") << "space";
    QTest::newRow("a toggle, as a screen reader does it") << "toggle";
}

// However the learner puts a grade button down, OK writes that grade.
void ScreensResults::gradeChosenAnyWay()
{
    QFETCH(QString, how);
    writeFile(path("piyo2.dat"), fileContent(TEST_DATA "/results-example.dat"));
    frmkekka *screen = showResults();
    QPushButton *third = screen->op1[2];
    if (how == "click") {
        QTest::mouseClick(third, Qt::LeftButton);
    } else if (how == "space") {
        third->setFocus();
        QTest::keyClick(third, Qt::Key_Space);
    } else {
        third->toggle();
    }
    QCOMPARE(checkedGrade(screen), 2);
    QCOMPARE(screen->gakunen, gradeCaption(2));
    QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    QCOMPARE(fileContent(path("piyo2.dat")),
             resultsFile({{"たろう", "99/01/13", "３年", "さくら", "70点"}}));
}

void ScreensResults::clearQuestion_data()
{
    QTest::addColumn<bool>("throughButton"); // 消す, or the menu item
    QTest::addColumn<bool>("yes");
    QTest::newRow("消す, no") << true << false;
    QTest::newRow("消す, yes") << true << true;
    QTest::newRow("menu, no") << false << false;
    QTest::newRow("menu, yes") << false << true;
}

// No changes nothing; yes empties the record rows but keeps labels, headers, name box and
// grade. The file changes only at OK. 消す moves the focus to OK whatever the answer.
void ScreensResults::clearQuestion()
{
    QFETCH(bool, throughButton);
    QFETCH(bool, yes);
    const QByteArray example = fileContent(TEST_DATA "/results-example.dat");
    writeFile(path("piyo2.dat"), example);
    frmkekka *screen = showResults();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    screen->txtnamae->setFocus();
    fake->answers.enqueue(yes ? Platform::Answer::Yes : Platform::Answer::No);

    if (throughButton)
        QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
    else
        screen->mnukesu->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("成績を消していいですか。"));
    QCOMPARE(fake->messages[0].title, QStringLiteral("ぴよもじ"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::YesNo);
    QCOMPARE(tableRow(screen, 1), yes ? Record(5) : taro);
    QVERIFY(rowsEmptyFrom(screen, 2));
    QCOMPARE(screen->Grid1->textMatrix(1, 0), QStringLiteral("1回目"));
    QCOMPARE(screen->Grid1->textMatrix(0, 5), QStringLiteral("得　点   "));
    QCOMPARE(screen->txtnamae->text(), QStringLiteral("たろう"));
    QCOMPARE(screen->gakunen, QStringLiteral("２年"));
    QCOMPARE(checkedGrade(screen), 1);
    if (throughButton) QCOMPARE(QApplication::focusWidget(), screen->cmdok);
    QCOMPARE(fileContent(path("piyo2.dat")), example);

    QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    // Without clearing, OK writes back the name and grade the screen restored.
    QCOMPARE(fileContent(path("piyo2.dat")), yes ? QByteArray("0\r\n") : example);
    QCOMPARE(fake->messages.size(), 1);
}

// Closing through the frame saves neither a clearing nor a name typed.
void ScreensResults::clearThenCloseThroughTheFrame()
{
    const QByteArray example = fileContent(TEST_DATA "/results-example.dat");
    writeFile(path("piyo2.dat"), example);
    QPointer<frmkekka> screen = showResults();
    commit(screen->txtnamae, "じろう");
    fake->answers.enqueue(Platform::Answer::Yes);
    QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
    QVERIFY(rowsEmptyFrom(screen, 1));
    QVERIFY(screen->close());
    QTRY_VERIFY(!screen);
    QCOMPARE(fileContent(path("piyo2.dat")), example);
}

// A file of 50 records viewed from the cover: no warning, and OK keeps every byte.
void ScreensResults::fullFileFromTheCover()
{
    const QByteArray full = fileContent(TEST_DATA "/results-50.dat");
    writeFile(path("piyo2.dat"), full);
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    bool shown = false;
    whenShown(cover, [&](frmkekka *screen) {
        shown = true;
        QCoreApplication::sendPostedEvents(); // the activation step
        QCOMPARE(screen->log.kensu, qint16(50));
        QCOMPARE(tableRow(screen, 50), (Record{"はなこ", "26/11/20", "１年", "1ねん-01", "60点"}));
        QVERIFY(rowsEmptyFrom(screen, 51));
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(cover->cmdseiseki, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(path("piyo2.dat")), full);
}

void ScreensResults::runOnAFullFile_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("OK") << false;
    QTest::newRow("cleared, then OK") << true;
}

// A run on a full file becomes record 51: the score screen looks as always, the results
// screen warns when it is shown, and OK keeps the 50 records byte for byte; clearing and
// OK empty the file, record 51 included.
void ScreensResults::runOnAFullFile()
{
    QFETCH(bool, clear);
    const QByteArray full = fileContent(TEST_DATA "/results-50.dat");
    writeFile(path("piyo2.dat"), full);
    app->state.seikaisu = 3;
    frmtokuten *score = openScore();
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(score->Label2->text(), QStringLiteral("30"));
    QCOMPARE(fileContent(path("piyo2.dat")), full);

    bool shown = false;
    whenShown(score, [&](frmkekka *screen) {
        shown = true;
        QTRY_COMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages[0].text,
                 QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"));
        QCOMPARE(fake->messages[0].title, QStringLiteral("いっぱいだよ"));
        QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
        QCOMPARE(screen->Grid1->textMatrix(51, 0), QStringLiteral("51回目"));
        QCOMPARE(tableRow(screen, 51), (Record{"", today, "１年", set, "30点"}));
        if (clear) {
            fake->answers.enqueue(Platform::Answer::Yes);
            QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
        }
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(titles(*fake),
             (clear ? QStringList{"いっぱいだよ", "ぴよもじ"} : QStringList{"いっぱいだよ"}));
    QCOMPARE(fileContent(path("piyo2.dat")), clear ? QByteArray("0\r\n") : full);
}

// clang-format off
void ScreensResults::points_data()
{
    QTest::addColumn<int>("seikaisu");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("no right answer") << 0 << "0" << "0点";
    QTest::newRow("all ten") << 10 << "100" << "100点";
}
// clang-format on

void ScreensResults::points()
{
    QFETCH(int, seikaisu);
    QFETCH(QString, shown);
    QFETCH(QString, recorded);
    app->state.seikaisu = qint16(seikaisu);
    frmtokuten *score = openScore();
    QCOMPARE(score->Label1->text(), QStringLiteral("あなたのとくてんは"));
    QCOMPARE(score->Label2->text(), shown);
    QCOMPARE(score->Label3->text(), QStringLiteral("てん"));
    QCOMPARE(fileContent(path("piyo2.dat")), resultsFile({{"", today, "１年", set, recorded}}));
}

void ScreensResults::scoreLayout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // u = 114, a = 22. The buttons are 28.5 high: each edge is rounded to the even pixel,
    // so they touch, 28, 28, 29 and 29 high.
    QTest::newRow("Label1") << "Label1" << QRect(0, 0, 794, 114) << 59.0 << false;
    QTest::newRow("Label2") << "Label2" << QRect(228, 114, 228, 228) << 118.0 << true;
    QTest::newRow("Label3") << "Label3" << QRect(456, 228, 114, 66) << 39.0 << false;
    QTest::newRow("cmdkekka") << "cmdkekka" << QRect(566, 428, 228, 28) << 13.5 << true;
    QTest::newRow("Command1") << "Command1" << QRect(566, 456, 228, 28) << 14.0 << false;
    QTest::newRow("Command2") << "Command2" << QRect(566, 484, 228, 29) << 14.0 << false;
    QTest::newRow("Command3") << "Command3" << QRect(566, 513, 228, 29) << 14.0 << false;
}

// The score screen fills a drawing area of 794 by 573 pixels; it has no menu bar.
void ScreensResults::scoreLayout()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(double, points);
    QFETCH(bool, bold);
    fake->display = QSize(794, 573);
    frmtokuten *score = openScore();
    QCOMPARE(score->pos(), QPoint(0, 0));
    QCOMPARE(score->size(), QSize(794, 573));
    QCOMPARE(score->u, 114.0);
    QCOMPARE(score->a, qint16(22));
    auto *widget = score->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
}

void ScreensResults::scorePictureClear_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("794 x 573") << QSize(794, 573);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
    QTest::newRow("a tall display") << QSize(768, 1024);
}

// The picture keeps its shape and lies clear of the heading and the points, on the screen,
// whatever the display's size; the points are drawn in a font with a plain zero.
void ScreensResults::scorePictureClear()
{
    QFETCH(QSize, display);
    fake->display = display;
    frmtokuten *score = openScore();
    const QRect picture = score->picture->geometry();
    QVERIFY(score->rect().contains(picture));
    QVERIFY(!picture.intersects(score->Label1->geometry()));
    QVERIFY(!picture.intersects(score->Label2->geometry()));
    QCOMPARE(picture.topLeft(), QPoint(0, score->Label1->geometry().bottom() + 1));
    const QSize natural = score->picture->sizeHint();
    QVERIFY(qAbs(picture.width() * natural.height() - picture.height() * natural.width()) <=
            natural.width() + natural.height());
    QCOMPARE(QFontInfo(score->Label2->font()).family(), QStringLiteral("Noto Sans CJK JP"));
    QVERIFY(score->Label2->font().bold());
}

// On the score screen's displays, from 794 x 573 to 3840 x 2160 and a tall one.
void ScreensResults::scoresShownWhole_data() { scorePictureClear_data(); }

// Every score from 0 to 100 shows whole in its square: no digit runs past the label's edges,
// where it would be cut. Two digits keep the size of the design; three are made as small as
// they must be, and no smaller than they need.
void ScreensResults::scoresShownWhole()
{
    QFETCH(QSize, display);
    fake->display = display;
    const double designed = std::floor(120.0 * display.height() / 579);
    for (int seikaisu = 0; seikaisu <= 10; ++seikaisu) {
        app->state.seikaisu = qint16(seikaisu);
        frmtokuten *score = openScore();
        QLabel *points = score->Label2;
        const QString shown = QString::number(seikaisu * 10);
        QCOMPARE(points->text(), shown);
        const QFontMetrics metrics(points->font());
        QVERIFY2(metrics.horizontalAdvance(shown) <= points->width(), qPrintable(shown));
        QVERIFY2(metrics.tightBoundingRect(shown).height() < points->height(), qPrintable(shown));
        // Nothing red touches the label's left or right edge.
        const QImage drawn = points->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (const int x : {0, drawn.width() - 1})
                QVERIFY2(drawn.pixelColor(x, y).red() < 200 || drawn.pixelColor(x, y).green() > 100,
                         qPrintable(shown));
        if (seikaisu < 10) {
            QCOMPARE(points->font().pointSizeF(), designed);
        } else {
            QVERIFY(points->font().pointSizeF() < designed);
            QVERIFY2(metrics.horizontalAdvance(shown) > 0.9 * points->width(),
                     qPrintable(QString::number(metrics.horizontalAdvance(shown))));
        }
        closeEveryWindow();
    }
}

void ScreensResults::scoreButtonsGrowTogether_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<double>("points"); // of せいせきを見る
    QTest::newRow("794 x 573, as designed") << QSize(794, 573) << 13.5;
    QTest::newRow("a smaller display keeps the design") << QSize(640, 480) << 13.5;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 18 * 13.5 / 14;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 26 * 13.5 / 14;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 53 * 13.5 / 14;
}

// せいせきを見る grows with the display as the three buttons under it do, and its caption
// fits its button.
void ScreensResults::scoreButtonsGrowTogether()
{
    QFETCH(QSize, display);
    QFETCH(double, points);
    fake->display = display;
    frmtokuten *score = openScore();
    QCOMPARE(score->cmdkekka->font().pointSizeF(), points);
    QVERIFY(score->cmdkekka->font().bold());
    const QFontMetrics metrics(score->cmdkekka->font());
    QVERIFY(metrics.horizontalAdvance(score->cmdkekka->text()) < score->cmdkekka->width());
    QVERIFY(metrics.height() <= score->cmdkekka->height());
}

// Shown and closed with OK, the results come back as a fresh screen that reads the file
// again and records nothing: the run stands in the file once, with the name typed.
void ScreensResults::seeResultsTwice()
{
    frmtokuten *score = openScore();
    whenShown(score, [](frmkekka *screen) {
        commit(screen->txtnamae, "じろう");
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    QVERIFY(!score->kekka);
    const QByteArray once = resultsFile({{"じろう", today, "１年", set, "0点"}});
    QCOMPARE(fileContent(path("piyo2.dat")), once);

    bool shown = false;
    whenShown(score, [&](frmkekka *screen) {
        shown = true;
        QCOMPARE(screen->log.kensu, qint16(1));
        QCOMPARE(screen->txtnamae->text(), QStringLiteral("じろう"));
        QVERIFY(rowsEmptyFrom(screen, 2));
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(path("piyo2.dat")), once);
}

// Enter on the score screen presses せいせきを見る.
void ScreensResults::enterOnTheScoreScreen()
{
    frmtokuten *score = openScore();
    score->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(score));
    bool shown = false;
    whenShown(score, [&](frmkekka *) { shown = true; });
    QTest::keyClick(score, Qt::Key_Return);
    QVERIFY(shown);
}

void ScreensResults::onwardButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("resultsSeen"); // the results shown and closed before
    QTest::addColumn<QString>("opens");
    QTest::newRow("もういちどする") << "Command1" << false << "frmpiyomoji";
    QTest::newRow("ちがうもんだいをする") << "Command2" << false << "frmhyosi";
    QTest::newRow("もういちどする, results seen") << "Command1" << true << "frmpiyomoji";
}

// もういちどする opens a practice screen and ちがうもんだいをする the cover; either closes the
// score screen and the results screen, hidden or already gone.
void ScreensResults::onwardButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, resultsSeen);
    QFETCH(QString, opens);
    for (int k = 0; k < 10; ++k) {
        app->store.mondai[size_t(k)] = "ヤマにのぼる";
        app->store.kotae[size_t(k)] = "山";
        app->store.iti[size_t(k)] = 1;
        app->store.mojisu[size_t(k)] = 2;
    }
    app->store.saigo = 9;
    QPointer<frmtokuten> score = openScore();
    if (resultsSeen) {
        whenShown(score,
                  [](frmkekka *screen) { QTest::mouseClick(screen->cmdok, Qt::LeftButton); });
        QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    }
    QPointer<frmkekka> results = score->kekka;
    QCOMPARE(bool(results), !resultsSeen);

    QTest::mouseClick(score->findChild<QPushButton *>(button), Qt::LeftButton);
    QTRY_VERIFY(!score);
    QVERIFY(!results);
    QWidget *next = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == opens && window->isVisible()) next = window;
    QVERIFY(next);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(path("piyo2.dat")), resultsFile({{"", today, "１年", set, "0点"}}));
}

// おわりにする ends the program at once; the run was saved as the screen opened.
void ScreensResults::endCommand()
{
    frmtokuten *score = openScore();
    QCOMPARE(fake->ends, 0);
    QTest::mouseClick(score->Command3, Qt::LeftButton);
    QCOMPARE(fake->ends, 1);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(path("piyo2.dat")), resultsFile({{"", today, "１年", set, "0点"}}));
}

void ScreensResults::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder"); // a folder in the file's place
    QTest::newRow("a blank line") << QByteArray(" \r\n") << false;
    QTest::newRow("count not a number") << cp932Lines("abc\n\"a\"\n") << false;
    QTest::newRow("count below 0") << cp932Lines("-1\n") << false;
    QTest::newRow("count above 53") << cp932Lines("54\n") << false;
    QTest::newRow("fewer fields than promised")
        << cp932Lines("2\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"f\"\n") << false;
    QTest::newRow("bad bytes") << QByteArray("1\r\n\"\x82\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n")
                               << false;
    QTest::newRow("a folder") << QByteArray() << true;
}

// A results file that cannot be read is reported and never saved over: not by the run the
// score screen records, not by clearing and OK answered いいえ to starting afresh, not by OK
// from the cover, which asks nothing when the log was not cleared.
void ScreensResults::unreadableFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    const QString file = path("piyo2.dat");
    if (folder) {
        QVERIFY(QDir(dir->path()).mkdir("piyo2.dat"));
        writeFile(file + "/inside", "kept");
    } else {
        writeFile(file, bytes);
    }
    const auto unchanged = [&] {
        if (!folder) return fileContent(file) == bytes;
        return QFileInfo(file).isDir() && fileContent(file + "/inside") == "kept";
    };
    app->state.seikaisu = 5;

    frmtokuten *score = openScore();
    QCOMPARE(titles(*fake), QStringList{"エラー"});
    QCOMPARE(fake->messages[0].text, readError);
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QCOMPARE(score->Label2->text(), QStringLiteral("50"));
    QCOMPARE(score->kekka->log.kensu, qint16(0));
    QVERIFY(rowsEmptyFrom(score->kekka, 1));
    QVERIFY(unchanged());

    whenShown(score, [&](frmkekka *screen) {
        QCoreApplication::sendPostedEvents(); // the activation step
        commit(screen->txtnamae, "じろう");
        fake->answers.enqueue(Platform::Answer::Yes); // clear
        fake->answers.enqueue(Platform::Answer::No);  // start the file afresh
        QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    });
    QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    QCOMPARE(titles(*fake), (QStringList{"エラー", "ぴよもじ", "ぴよもじ"}));
    QCOMPARE(fake->messages[2].text, startAfresh);
    QVERIFY(unchanged());

    frmhyosi *cover = openScreen<frmhyosi>(*app);
    whenShown(cover, [](frmkekka *screen) { QTest::mouseClick(screen->cmdok, Qt::LeftButton); });
    QTest::mouseClick(cover->cmdseiseki, Qt::LeftButton);
    QCOMPARE(titles(*fake), (QStringList{"エラー", "ぴよもじ", "ぴよもじ", "エラー"}));
    QCOMPARE(fake->messages[3].text, readError);
    QVERIFY(unchanged());
}

// clang-format off
void ScreensResults::unreadableFileStartedAfresh_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("taken"); // names beside it that are taken already
    QTest::addColumn<QString>("kept");      // empty: starting afresh fails
    QTest::addColumn<bool>("folder");       // a folder in the file's place
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("shared") << "piyo2.dat" << QStringList() << "piyo2.dat.よめない" << false
                            << false;
    QTest::newRow("a learner's") << "たろう.dat" << QStringList() << "たろう.dat.よめない"
                                 << false << false;
    QTest::newRow("the new name taken")
        << "piyo2.dat" << QStringList{"piyo2.dat.よめない"} << "piyo2.dat.よめない2" << false
        << false;
    QTest::newRow("two new names taken")
        << "piyo2.dat" << QStringList{"piyo2.dat.よめない", "piyo2.dat.よめない2"}
        << "piyo2.dat.よめない3" << false << false;
    // A folder of the file's name is no file of the program's: it is left where it is.
    QTest::newRow("a folder") << "piyo2.dat" << QStringList() << "" << true << false;
    QTest::newRow("the empty log cannot be saved")
        << "piyo2.dat" << QStringList() << "" << false << true;
}
// clang-format on

// 消す, はい, then OK on a log whose file could not be read asks to start afresh; はい keeps
// the file under a new name beside it, says so and saves the empty log, so that the next
// run is recorded again. A failure says so and leaves the file where it was.
void ScreensResults::unreadableFileStartedAfresh()
{
    QFETCH(QString, file);
    QFETCH(QStringList, taken);
    QFETCH(QString, kept);
    QFETCH(bool, folder);
    QFETCH(bool, diskFull);
    const QByteArray bytes = cp932Lines("abc\n\"a\"\n");
    const QString unreadable = folder ? file + "/inside" : file;
    if (folder) QVERIFY(QDir(dir->path()).mkdir(file));
    writeFile(path(unreadable), bytes);
    for (const QString &name : taken) writeFile(path(name), "taken");
    app->state.hitori = file != "piyo2.dat";
    app->state.namae = app->state.hitori ? "たろう" : "";

    QPointer<frmkekka> screen = showResults();
    fake->answers.enqueue(Platform::Answer::Yes);
    fake->answers.enqueue(Platform::Answer::Yes);
    QTest::mouseClick(screen->cmdkesu, Qt::LeftButton);
    {
        std::optional<FileSizeLimit> limit;
        if (diskFull) limit.emplace(0);
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    }
    QTRY_VERIFY(!screen);

    QCOMPARE(titles(*fake), (QStringList{"エラー", "ぴよもじ", "ぴよもじ",
                                         kept.isEmpty() ? "エラー" : "ぴよもじ"}));
    QCOMPARE(fake->messages[0].text, readError);
    QCOMPARE(fake->messages[2].text, startAfresh);
    QCOMPARE(fake->messages[2].buttons, Platform::Buttons::YesNo);
    QCOMPARE(fake->messages[3].buttons, Platform::Buttons::Ok);
    for (const QString &name : taken) QCOMPARE(fileContent(path(name)), QByteArray("taken"));
    if (kept.isEmpty()) {
        QCOMPARE(fake->messages[3].text, saveError);
        QCOMPARE(fileContent(path(unreadable)), bytes);
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{file});
        return;
    }
    QCOMPARE(
        fake->messages[3].text,
        QStringLiteral("よめない ファイルは「%1」に なまえを かえて のこしました。").arg(kept));
    QCOMPARE(fileContent(path(folder ? kept + "/inside" : kept)), bytes);
    QCOMPARE(fileContent(path(file)), QByteArray("0\r\n"));

    // The file reads again: the next run is recorded.
    fake->messages.clear();
    app->state.seikaisu = 4;
    openScore();
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fileContent(path(file)),
             resultsFile({{app->state.namae, today, "１年", set, "40点"}}));
}

void ScreensResults::failedSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a name too long for a file name") << "long name";
    QTest::newRow("writes beyond the file size limit") << "size limit";
    QTest::newRow("a read-only folder") << "read-only";
}

// A save that fails, as the run is recorded and again at OK, is reported each time and
// leaves the previous file whole; no half-written file is left behind.
void ScreensResults::failedSave()
{
    QFETCH(QString, how);
    const QByteArray example = fileContent(TEST_DATA "/results-example.dat");
    QString file = path("piyo2.dat");
    std::optional<FileSizeLimit> limit;
    if (how == "long name") {
        // 300 characters and ".dat": more than a file name can hold, so it cannot be created.
        app->state.hitori = true;
        app->state.namae = QString(300, QChar(u'あ'));
        file.clear();
    } else {
        writeFile(file, example);
        if (how == "size limit") {
            limit.emplace(rlim_t(example.size()));
        } else {
            if (geteuid() == 0) QSKIP("root writes into a read-only folder");
            QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        }
    }

    frmtokuten *score = openScore();
    whenShown(score, [](frmkekka *screen) { QTest::mouseClick(screen->cmdok, Qt::LeftButton); });
    QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
    limit.reset();

    QCOMPARE(titles(*fake), (QStringList{"エラー", "エラー"}));
    QCOMPARE(fake->messages[0].text, saveError);
    QCOMPARE(fake->messages[1].text, saveError);
    const QStringList left =
        QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (file.isEmpty()) {
        QCOMPARE(left, QStringList());
    } else {
        QCOMPARE(left, QStringList{"piyo2.dat"});
        QCOMPARE(fileContent(file), example);
    }
}

void ScreensResults::unwritableFolderSaidOnce_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("a folder that takes files") << true;
    QTest::newRow("a folder that takes none") << false;
}

// A program folder that takes no files is said once at start-up, with the folder and the
// setting that names another for an adult, never a build command; the first run that cannot
// be recorded says so once more, the runs after it end without a message each. A save that
// fails in a folder that takes files is still reported each time.
void ScreensResults::unwritableFolderSaidOnce()
{
    QFETCH(bool, writable);
    fake->folderWritable = writable;
    warnIfFolderReadOnly(*app);
    QCOMPARE(app->folderWritable, writable);
    if (writable) {
        QVERIFY(fake->messages.isEmpty());
    } else {
        QCOMPARE(titles(*fake), QStringList{"ぴよもじ"});
        const QString said = fake->messages[0].text;
        QVERIFY2(said.startsWith("せいせきを のこせません。\r"), qPrintable(said));
        QVERIFY2(said.contains(QDir::toNativeSeparators(dir->path())), qPrintable(said));
        QVERIFY2(said.contains("DataFolder="), qPrintable(said));
        // The user's settings file and the system's.
        QVERIFY2(said.count("piyomoji/piyomoji.conf") == 2, qPrintable(said));
        QVERIFY2(!said.contains("make"), qPrintable(said));
        fake->messages.clear();
    }
    // Saves that fail as a file system that takes no more would make them fail.
    const QByteArray example = fileContent(TEST_DATA "/results-example.dat");
    writeFile(path("piyo2.dat"), example);
    for (int run = 0; run < 2; ++run) {
        FileSizeLimit limit(rlim_t(example.size()));
        frmtokuten *score = openScore();
        whenShown(score,
                  [](frmkekka *screen) { QTest::mouseClick(screen->cmdok, Qt::LeftButton); });
        QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
        delete score;
    }
    QCOMPARE(fake->messages.size(), writable ? 4 : 1);
    if (!writable) QCOMPARE(fake->messages[0].text, saveError);
    QCOMPARE(fileContent(path("piyo2.dat")), example);
}

// Enter while typing in the name box presses OK: the name is saved and the screen closes.
void ScreensResults::enterInTheNameBox()
{
    writeFile(path("piyo2.dat"), fileContent(TEST_DATA "/results-example.dat"));
    QPointer<frmkekka> screen = showResults();
    screen->txtnamae->clear();
    commit(screen->txtnamae, "じろう");
    QTest::keyClick(screen->txtnamae, Qt::Key_Return);
    QTRY_VERIFY(!screen);
    QCOMPARE(fileContent(path("piyo2.dat")),
             resultsFile({{"じろう", "99/01/13", "２年", "さくら", "70点"}}));
}

// A name with a character outside code page 932 is refused and said so, once; the name saved
// is the one the box holds.
void ScreensResults::nameBoxSaysDroppedOnce()
{
    writeFile(path("piyo2.dat"), fileContent(TEST_DATA "/results-example.dat"));
    QPointer<frmkekka> screen = showResults();
    screen->txtnamae->clear();
    commit(screen->txtnamae, "じろう🐤");
    commit(screen->txtnamae, "じろう");
    commit(screen->txtnamae, "🐤");
    QTRY_COMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text,
             QStringLiteral("つかえない もじ（えもじや いちぶの かんじ など）は いれられません。"));
    QTest::mouseClick(screen->cmdok, Qt::LeftButton);
    QTRY_VERIFY(!screen);
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fileContent(path("piyo2.dat")),
             resultsFile({{"じろう", "99/01/13", "２年", "さくら", "70点"}}));
}

void ScreensResults::menuShortcutsInTheNameBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+X, おわる") << int(Qt::Key_X);
    QTest::newRow("Ctrl+K, せいせきをけす") << int(Qt::Key_K);
}

// The menu's shortcuts work while the name box has the focus, which would otherwise take
// Ctrl+X as cut and Ctrl+K as delete to the end of the line.
void ScreensResults::menuShortcutsInTheNameBox()
{
    QFETCH(int, key);
    writeFile(path("piyo2.dat"), fileContent(TEST_DATA "/results-example.dat"));
    QPointer<frmkekka> screen = showResults();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    screen->txtnamae->setFocus();
    screen->txtnamae->clear();
    commit(screen->txtnamae, "じろう");
    // Where the box took the key, cut or delete to the end of the line would empty it.
    if (key == Qt::Key_X)
        screen->txtnamae->selectAll();
    else
        screen->txtnamae->home(false);
    QTest::keyClick(screen->txtnamae, Qt::Key(key), Qt::ControlModifier);
    if (key == Qt::Key_X) {
        QTRY_VERIFY(!screen);
        QVERIFY(fake->messages.isEmpty());
        QCOMPARE(fileContent(path("piyo2.dat")),
                 resultsFile({{"じろう", "99/01/13", "２年", "さくら", "70点"}}));
        return;
    }
    QCOMPARE(titles(*fake), QStringList{"ぴよもじ"});
    QCOMPARE(fake->messages[0].text, QStringLiteral("成績を消していいですか。"));
    QCOMPARE(screen->txtnamae->text(), QStringLiteral("じろう"));
    QVERIFY(screen->isVisible());
}

void ScreensResults::help()
{
    frmkekka *screen = showResults();
    screen->mnuhelp->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text,
             QStringLiteral("成績は５０回まで記録できます\r成績を部分的に消すことはできません。"));
    QCOMPARE(fake->messages[0].title, QStringLiteral("成績について"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QVERIFY(screen->isVisible());
}

// Every cell shows whole and as the file holds it, the longest of each column too, and the
// dates older versions wrote in other locales' forms: a column is at least as wide as its
// widest text and the margins the style draws it with, and keeps its alignment.
void ScreensResults::cellsShownWhole()
{
    const QList<Record> records{
        {"ながい なまえの がくしゅうしゃさん", "2026/12/20", "６年",
         "かんじの ふくしゅう もんだい だい3かい", "100点"},
        {"Alexander Montgomery", "2026/12/20", "１年", "1ねん-01", "0点"},
        {"", "99/01/13", "２年", "さくら", "70点"},
        {"はなこ", "30 Dec 2026", "３年", "さくら", "90点"},
        {"じろう", "12/30/26", "４年", "さくら", "80点"},
    };
    writeFile(path("piyo2.dat"), resultsFile(records));
    frmkekka *screen = showResults();
    Grid *grid = screen->Grid1;
    const QFontMetrics metrics(grid->font());
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 1; row <= 51; ++row) {
        const QString label = grid->textMatrix(row, 0);
        QVERIFY2(metrics.horizontalAdvance(label) + margins <= grid->verticalHeader()->width(),
                 qPrintable(label));
    }
    const QList<Qt::Alignment> alignments{Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                          Qt::AlignHCenter, Qt::AlignRight};
    for (int col = 1; col <= 5; ++col) {
        for (int row = 1; row <= records.size(); ++row) {
            const QString text = grid->textMatrix(row, col);
            QCOMPARE(text, records[row - 1][col - 1]);
            QVERIFY2(metrics.horizontalAdvance(text) + margins <= grid->columnWidth(col - 1),
                     qPrintable(text));
            QCOMPARE(cellAlignment(grid, row, col), int(alignments[col - 1] | Qt::AlignVCenter));
        }
        const QString header = grid->textMatrix(0, col);
        QVERIFY(metrics.horizontalAdvance(header) + margins <= grid->columnWidth(col - 1));
    }
}

// The records of a class, names and sets of the usual lengths: every column shows without
// scrolling, the points too, in the fonts the screen names (IPA P Gothic, whatever the locale
// calls it).
void ScreensResults::columnsFitTheTable()
{
    writeFile(path("piyo2.dat"), resultsFile({taro,
                                              {"すずき はなこ", today, "３年", "3ねん-12", "100点"},
                                              {"", today, "１年", set, "0点"}}));
    frmkekka *screen = showResults();
    Grid *grid = screen->Grid1;
    QVERIFY2(grid->horizontalHeader()->length() <= grid->viewport()->width(),
             qPrintable(QStringLiteral("columns %1 wide in a table of %2")
                            .arg(grid->horizontalHeader()->length())
                            .arg(grid->viewport()->width())));
}

void ScreensResults::windowScalesWithTheDisplay_data() { addWindowScales(); }

// On a large display the results window keeps its share of it, as the full-screen screens
// do: its size, every control's place and the fonts are the design's times the display's
// scale, centred; the table's columns still take their headers whole.
void ScreensResults::windowScalesWithTheDisplay()
{
    QFETCH(QSize, display);
    QFETCH(double, scale);
    fake->display = display;
    frmkekka *screen = showResults();
    QCOMPARE(screen->size(), scaledDesign(scale, 640, 480, 0, 0).size());
    QCOMPARE(screen->pos(), QPoint((display.width() - screen->width()) / 2,
                                   (display.height() - screen->height()) / 2));
    QCOMPARE(screen->Grid1->geometry(), scaledDesign(scale, 580, 280, 30, 80));
    QCOMPARE(screen->lblnamae->geometry(), scaledDesign(scale, 200, 20, 50, 20));
    QCOMPARE(screen->txtnamae->geometry(), scaledDesign(scale, 150, 20, 300, 20));
    QCOMPARE(screen->cmdkesu->geometry(), scaledDesign(scale, 100, 40, 250, 370));
    QCOMPARE(screen->cmdok->geometry(), scaledDesign(scale, 100, 40, 400, 370));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(screen->op1[size_t(i)]->geometry(), scaledDesign(scale, 50, 20, 50 * (i + 1), 50));
    const QList<QWidget *> texts{screen->lblnamae, screen->txtnamae, screen->cmdkesu,
                                 screen->cmdok,    screen->op1[0],   screen->Grid1};
    for (const QWidget *text : texts) QCOMPARE(text->font().pointSizeF(), 9 * scale);
    const QFontMetrics metrics(screen->Grid1->font());
    for (int col = 1; col <= 5; ++col)
        QVERIFY(metrics.horizontalAdvance(screen->Grid1->textMatrix(0, col)) <
                screen->Grid1->columnWidth(col - 1));
}

QTEST_MAIN(ScreensResults)
#include "screens_results.moc"
