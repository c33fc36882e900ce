// The practice screen and the line width dialog: the shuffle, a whole run of ten problems,
// the marks and the points, the reading highlight, the answer-length fonts, the scaled
// layout, the pen width chosen in the dialog and the board of saved answers.
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/screenstyle.h"
#include "platform/surface.h"
#include "practice/frmfutosa.h"
#include "practice/frmpiyomoji.h"
#include "results/frmtokuten.h"
#include "start/frmhyosi.h"
#include "tests/support/designtables.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/grabink.h"
#include "tests/support/screentest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <random>
#include <set>

using namespace piyomoji;

using Order = AskingOrder;
Q_DECLARE_METATYPE(Order)

namespace QTest {
template <> char *toString(const Order &order)
{
    QStringList numbers;
    for (qint16 n : order) numbers << QString::number(n);
    return qstrdup(qPrintable(numbers.join(u' ')));
}
} // namespace QTest

class ScreensPractice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ransuScripted_data();
    void ransuScripted();
    void ransuManyRuns();
    void wholeRun();
    void states_data();
    void states();
    void marks_data();
    void marks();
    void answersKept_data();
    void answersKept();
    void answerFonts_data();
    void answerFonts();
    void highlight_data();
    void highlight();
    void boldDrawn_data();
    void boldDrawn();
    void runWithoutUsableProblems();
    void layoutDesignTable_data();
    void layoutDesignTable();
    void layoutHalfToEven();
    void layoutFitsDisplay_data();
    void layoutFitsDisplay();
    void questionAndGuideShowWhole_data();
    void questionAndGuideShowWhole();
    void help();
    void end();
    void back();
    void closeBox();
    void futosaLoad();
    void futosaScalesWithTheDisplay_data();
    void futosaScalesWithTheDisplay();
    void futosaOptions_data();
    void futosaOptions();
    void chosenOptionStandsOut();
    void lineWidth_data();
    void lineWidth();
    void boardCopy_data();
    void boardCopy();

private:
    int menuBarHeight();
    frmpiyomoji *openWithArea(QSize drawingArea);
    QString kotaeOf(frmpiyomoji *screen) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

namespace {

// Ten problems with distinct questions and answers, and a spare slot 10 that is never asked.
struct Problem {
    const char *mondai, *kotae;
    qint16 iti, mojisu;
};
constexpr Problem tenProblems[] = {
    {"ヤマにのぼる", "山", 1, 2}, {"あおいソラ", "空", 4, 2},       {"カワであそぶ", "川", 1, 2},
    {"はやしのキ", "木", 5, 1},   {"ガッコウへいく", "学校", 1, 4}, {"ハナがさく", "花", 1, 2},
    {"あかいクルマ", "車", 4, 3}, {"メをあける", "目", 1, 1},       {"テンキがよい", "天気", 1, 3},
    {"おおきなイシ", "石", 5, 2},
};

void fillStore(ProblemStore &store)
{
    for (int i = 0; i < 10; ++i) {
        store.mondai[i] = QString::fromUtf8(tenProblems[i].mondai);
        store.kotae[i] = QString::fromUtf8(tenProblems[i].kotae);
        store.iti[i] = tenProblems[i].iti;
        store.mojisu[i] = tenProblems[i].mojisu;
    }
    store.mondai[10] = QStringLiteral("つかわないもんだい");
    store.kotae[10] = QStringLiteral("無");
    store.iti[10] = 1;
    store.mojisu[10] = 1;
    store.saigo = 9;
}

void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// The design table of the practice screen: the controls of the drawing area, then the tool
// buttons in the panel's own coordinates.
const QList<Design> designTable =
    QList<Design>(std::begin(practiceDesign), std::end(practiceDesign)) +
    QList<Design>(std::begin(practiceToolDesign), std::end(practiceToolDesign));

// Font sizes in design points that the answer of a problem does not change.
constexpr std::pair<const char *, int> designFonts[] = {
    {"lblkai", 30},      {"lblten", 30},    {"lblmondai", 64},    {"lblkana", 64},
    {"cmdtasikame", 24}, {"cmdrensyu", 20}, {"cmdtugi", 24},      {"cmdsen", 12},
    {"cmdkesu", 12},     {"cmdclear", 12},  {"cmdyarinaosi", 10}, {"cmdfutosa", 12},
    {"cmdcolor", 12},
};

const QColor darkGreen(0x00, 0x80, 0x00);

} // namespace

void ScreensPractice::initTestCase()
{
    QApplication::setStyle(makeScreenStyle());
    installFontSubstitutes();
}

void ScreensPractice::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    fillStore(app->store);
    app->state.oto = true;
}

void ScreensPractice::cleanup() { endScreenTest(dir, fake, app); }

// The menu bar's height on the practice screen, which uses the screen's own font.
int ScreensPractice::menuBarHeight()
{
    frmpiyomoji probe(*app);
    return probe.menuBar()->sizeHint().height();
}

// Opens the practice screen on a display whose area below the menu bar has the given size.
frmpiyomoji *ScreensPractice::openWithArea(QSize drawingArea)
{
    fake->display = QSize(drawingArea.width(), drawingArea.height() + menuBarHeight());
    return openScreen<frmpiyomoji>(*app);
}

QString ScreensPractice::kotaeOf(frmpiyomoji *screen) const
{
    return app->store.kotae[screen->jun[screen->kai]];
}

// ---- The shuffle ----------------------------------------------------------------------

void ScreensPractice::ransuScripted_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<Order>("expected");

    // Every draw 0 picks slot 1 in each pass, turning 1..9 into the cycle 1→2→…→9→1.
    QTest::newRow("all draws 0") << QList<double>(9, 0.0) << Order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    // Draws just below 1 pick slot i - 1 each pass; the last draw moves problem 0 to slot 9.
    QTest::newRow("all draws just below 1")
        << QList<double>(9, 0.999) << Order{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    QTest::newRow("all draws one half")
        << QList<double>(9, 0.5) << Order{6, 9, 1, 7, 2, 0, 3, 8, 4, 5};
    QTest::newRow("a last draw below 0.1 leaves problem 0 first")
        << (QList<double>(8, 0.5) << 0.05) << Order{0, 9, 1, 7, 2, 6, 3, 8, 4, 5};
    QTest::newRow("mixed draws") << QList<double>{0.1, 0.9, 0.3, 0.65, 0.2, 0.8, 0.4, 0.7, 0.35}
                                 << Order{5, 8, 6, 0, 3, 9, 4, 2, 7, 1};
    // A tenth number is left for later: ransu draws nine.
    QTest::newRow("a tenth number is not drawn")
        << (QList<double>(9, 0.0) << 0.99) << Order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
}

void ScreensPractice::ransuScripted()
{
    QFETCH(QList<double>, draws);
    QFETCH(Order, expected);
    frmpiyomoji screen(*app);
    for (double r : draws) fake->randoms.enqueue(r);
    screen.ransu();
    QCOMPARE(screen.jun, expected);
    QCOMPARE(fake->randoms.size(), draws.size() - (runLength - 1));
    QCOMPARE(fake->seeds, 1);
}

// Uniform draws as the program makes them: every order is a permutation of the ten
// problems, no problem 1 to 9 comes in its own position, and problem 0 comes first in
// about one run in ten.
void ScreensPractice::ransuManyRuns()
{
    frmpiyomoji screen(*app);
    std::mt19937_64 generator(20261220);
    const int runs = 2000;
    int zeroFirst = 0;
    std::array<int, runLength> positionOfZero{};
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < runLength - 1; ++i)
            fake->randoms.enqueue(double(generator() >> 11) * 0x1.0p-53);
        screen.ransu();
        QVERIFY(fake->randoms.isEmpty());
        Order sorted = screen.jun;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        for (qint16 k = 1; k < runLength; ++k)
            QVERIFY2(screen.jun[k] != k, qPrintable(QString::number(run)));
        if (screen.jun[0] == 0) ++zeroFirst;
        ++positionOfZero[size_t(std::find(screen.jun.begin(), screen.jun.end(), 0) -
                                screen.jun.begin())];
    }
    QCOMPARE(fake->seeds, runs);
    QVERIFY2(zeroFirst > 140 && zeroFirst < 260, qPrintable(QString::number(zeroFirst)));
    for (int count : positionOfZero) QVERIFY(count > 140 && count < 260);
}

// ---- The run --------------------------------------------------------------------------

// Ten problems in the shuffled order, each slot once; ○ on some, × on others, some never
// checked; the tenth つぎ ends the run on the score screen although it was never checked.
void ScreensPractice::wholeRun()
{
    for (int i = 0; i < runLength - 1; ++i) fake->randoms.enqueue(0.5);
    const Order expected{6, 9, 1, 7, 2, 0, 3, 8, 4, 5};
    QPointer<frmpiyomoji> screen = openWithArea(QSize(1016, 700));
    QCOMPARE(fake->seeds, 1);
    QCOMPARE(screen->jun, expected);
    QCOMPARE(screen->lblkai->text(), QStringLiteral("だい1もん"));
    QCOMPARE(screen->lblten->text(), QString());
    QCOMPARE(screen->lblkotae->text(), QString());
    QCOMPARE(app->state.futosa, qint16(2));

    // What is done on each problem: ○, ×, checked only, or nothing.
    const QString plan = QStringLiteral("ox-o.xo-..");
    std::set<QString> asked;
    int right = 0;
    for (int k = 0; k < runLength; ++k) {
        QVERIFY(screen);
        QCOMPARE(screen->kai, qint16(k));
        QCOMPARE(screen->lblkai->text(),
                 k == 0 ? QStringLiteral("だい1もん") : QStringLiteral("だい %1 もん").arg(k + 1));
        QCOMPARE(screen->lblmondai->text(), app->store.mondai[expected[k]]);
        asked.insert(screen->lblmondai->text());
        const QChar step = plan[k];
        if (step != u'.') {
            click(screen->cmdtasikame);
            QCOMPARE(screen->lblkotae->text(), app->store.kotae[expected[k]]);
        }
        if (step == u'o') {
            click(screen->cmdmaru);
            ++right;
            QCOMPARE(screen->lblten->text(), QStringLiteral("%1点").arg(right * 10));
        } else if (step == u'x') {
            click(screen->cmdbatu);
        }
        QCOMPARE(app->state.seikaisu, qint16(right));
        click(screen->cmdtugi);
        if (k < runLength - 1) {
            QCOMPARE(screen->lblten->text(), QStringLiteral("%1点").arg(right * 10));
            QCOMPARE(screen->lblkotae->text(), QString());
        }
    }
    QCOMPARE(asked.size(), size_t(10));
    QVERIFY(!asked.count(app->store.mondai[10]));
    settle();
    QVERIFY(!screen);
    QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
    const QList<frmtokuten *> score = openScreens<frmtokuten>();
    QCOMPARE(score.size(), 1);
    QCOMPARE(app->state.seikaisu, qint16(3));
    QCOMPARE(score.first()->Label2->text(), QStringLiteral("30"));
    QCOMPARE(fake->sounds,
             (QStringList{"seikai.wav", "matigai.wav", "seikai.wav", "matigai.wav", "seikai.wav"}));
}

// The enabled states of check (button and menu item) and of the four marks through the
// states of one problem, and the captions that go with them.
void ScreensPractice::states_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QString>("kotae"); // "answer" stands for the current problem's answer
    QTest::addColumn<QString>("ten");
    QTest::addColumn<int>("seikaisu");

    QTest::newRow("asking") << QStringList{} << true << false << ""
                            << "" << 0;
    QTest::newRow("answer shown") << QStringList{"cmdtasikame"} << false << true << "answer"
                                  << "" << 0;
    QTest::newRow("answer shown from the menu")
        << QStringList{"mnutasikame"} << false << true << "answer"
        << "" << 0;
    QTest::newRow("marked right") << QStringList{"cmdtasikame", "cmdmaru"} << false << false << "○"
                                  << "10点" << 1;
    QTest::newRow("marked wrong from the menu")
        << QStringList{"cmdtasikame", "mnubatu"} << false << false << "×"
        << "" << 0;
    QTest::newRow("marked, then next: asking")
        << QStringList{"cmdtasikame", "mnumaru", "cmdtugi"} << true << false << ""
        << "10点" << 1;
    QTest::newRow("next with nothing right") << QStringList{"mnutugi"} << true << false << ""
                                             << "0点" << 0;
    QTest::newRow("answer shown, then next: marks left on")
        << QStringList{"cmdtasikame", "cmdtugi"} << true << true << ""
        << "0点" << 0;
    QTest::newRow("marks left on, marked before checking")
        << QStringList{"cmdtasikame", "cmdtugi", "cmdmaru"} << true << false << "○"
        << "10点" << 1;
    QTest::newRow("marks left on, then checked")
        << QStringList{"cmdtasikame", "cmdtugi", "cmdtasikame"} << false << true << "answer"
        << "0点" << 0;
    QTest::newRow("marks left on, then next")
        << QStringList{"cmdtasikame", "cmdtugi", "cmdtugi"} << true << true << ""
        << "0点" << 0;
    QTest::newRow("a disabled mark does nothing")
        << QStringList{"cmdmaru", "mnumaru", "mnubatu"} << true << false << ""
        << "" << 0;
    QTest::newRow("a disabled check does nothing")
        << QStringList{"cmdtasikame", "cmdbatu", "mnutasikame", "cmdtasikame"} << false << false
        << "×"
        << "" << 0;
}

void ScreensPractice::states()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, check);
    QFETCH(bool, marks);
    QFETCH(QString, kotae);
    QFETCH(QString, ten);
    QFETCH(int, seikaisu);

    frmpiyomoji *screen = openWithArea(QSize(1016, 700));
    const QHash<QString, QAction *> items = {
        {"mnutasikame", screen->mnutasikame},
        {"mnumaru", screen->mnumaru},
        {"mnubatu", screen->mnubatu},
        {"mnutugi", screen->mnutugi},
    };
    for (const QString &step : steps) {
        if (QAction *item = items.value(step))
            item->trigger();
        else
            click(screen->findChild<QPushButton *>(step));
    }
    QCOMPARE(screen->cmdtasikame->isEnabled(), check);
    QCOMPARE(screen->mnutasikame->isEnabled(), check);
    QCOMPARE(screen->cmdmaru->isEnabled(), marks);
    QCOMPARE(screen->cmdbatu->isEnabled(), marks);
    QCOMPARE(screen->mnumaru->isEnabled(), marks);
    QCOMPARE(screen->mnubatu->isEnabled(), marks);
    QVERIFY(screen->cmdtugi->isEnabled());
    QVERIFY(screen->mnutugi->isEnabled());
    QCOMPARE(screen->lblkotae->text(), kotae == "answer" ? kotaeOf(screen) : kotae);
    QCOMPARE(screen->lblten->text(), ten);
    QCOMPARE(app->state.seikaisu, qint16(seikaisu));
}

// ○ and × replace the answer shown and play their sound only while sound is on.
void ScreensPractice::marks_data()
{
    QTest::addColumn<bool>("oto");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("seikaisu");
    QTest::newRow("right with sound") << true << "cmdmaru"
                                      << "○" << QStringList{"seikai.wav"} << 1;
    QTest::newRow("wrong with sound") << true << "cmdbatu"
                                      << "×" << QStringList{"matigai.wav"} << 0;
    QTest::newRow("right without sound") << false << "cmdmaru"
                                         << "○" << QStringList{} << 1;
    QTest::newRow("wrong without sound") << false << "cmdbatu"
                                         << "×" << QStringList{} << 0;
}

void ScreensPractice::marks()
{
    QFETCH(bool, oto);
    QFETCH(QString, mark);
    QFETCH(QString, caption);
    QFETCH(QStringList, sounds);
    QFETCH(int, seikaisu);
    app->state.oto = oto;
    frmpiyomoji *screen = openWithArea(QSize(1016, 700));
    click(screen->cmdtasikame);
    QVERIFY(fake->sounds.isEmpty());
    click(screen->findChild<QPushButton *>(mark));
    QCOMPARE(screen->lblkotae->text(), caption);
    QCOMPARE(fake->sounds, sounds);
    QCOMPARE(app->state.seikaisu, qint16(seikaisu));
}

// clang-format off
void ScreensPractice::answersKept_data()
{
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("steps");   // c たしかめ, o ○, x ×, n つぎ
    QTest::addColumn<QString>("marked");  // the marks kept, in order: o or x
    QTest::addColumn<QList<int>>("asked"); // the positions they were given at
    QTest::newRow("○ after たしかめ") << "" << "co" << "o" << QList<int>{0};
    QTest::newRow("× after たしかめ") << "" << "cx" << "x" << QList<int>{0};
    QTest::newRow("つぎ without a mark keeps nothing") << "" << "cnco" << "o" << QList<int>{1};
    QTest::newRow("a mark before its own check counts for the problem shown")
        << "" << "cnxco" << "xo" << QList<int>{1, 1};
    QTest::newRow("a learner's answers in the learner's log") << "たろう" << "cocxn" << "o"
                                                               << QList<int>{0};
}
// clang-format on

// Each mark goes into the answer log at once, before the run is over: the time, the mark, the
// set file the problem came from, its question, answer, position and length, the PC.
void ScreensPractice::answersKept()
{
    QFETCH(QString, learner);
    QFETCH(QString, steps);
    QFETCH(QString, marked);
    QFETCH(QList<int>, asked);
    app->state.hitori = !learner.isEmpty();
    app->state.namae = learner;
    app->source = RunSource::ofSet("そら.kam");
    fake->now = QDateTime(QDate(2026, 12, 21), QTime(9, 30, 15, 250));
    frmpiyomoji *screen = openWithArea(QSize(1016, 700));
    for (const QChar step : steps) {
        if (step == u'c') click(screen->cmdtasikame);
        if (step == u'o') click(screen->cmdmaru);
        if (step == u'x') click(screen->cmdbatu);
        if (step == u'n') click(screen->cmdtugi);
    }
    const QString log = learner.isEmpty() ? QStringLiteral("piyo2.ans") : learner + ".ans";
    const QList<AnswerEntry> kept = readAnswerLog(log);
    QCOMPARE(kept.size(), marked.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const int slot = screen->jun[asked[i]];
        QCOMPARE(kept[i].right, marked[i] == u'o');
        QCOMPARE(kept[i].when, fake->now);
        QCOMPARE(kept[i].setFile, QStringLiteral("そら.kam"));
        QCOMPARE(kept[i].question, app->store.mondai[slot]);
        QCOMPARE(kept[i].answer, app->store.kotae[slot]);
        QCOMPARE(kept[i].iti, app->store.iti[slot]);
        QCOMPARE(kept[i].mojisu, app->store.mojisu[slot]);
        QCOMPARE(kept[i].reading, QString());
        QVERIFY(!kept[i].pc.isEmpty());
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{log});
}

// The drawing surface's and the answer label's font sizes follow the length of the answer,
// at load and again at つぎ; at bairitu 1.5 they are 1.5 × the design points.
void ScreensPractice::answerFonts_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("surfaceFirst");
    QTest::addColumn<double>("labelFirst");
    QTest::addColumn<double>("surfaceSecond");
    QTest::addColumn<double>("labelSecond");
    QTest::newRow("one character, then two") << "山"
                                             << "学校" << 420.0 << 300.0 << 270.0 << 180.0;
    QTest::newRow("empty, then one character") << ""
                                               << "月" << 270.0 << 180.0 << 420.0 << 300.0;
    QTest::newRow("two characters, then empty") << "学校"
                                                << "" << 270.0 << 180.0 << 270.0 << 180.0;
    QTest::newRow("three characters, then one") << "三日月"
                                                << "日" << 270.0 << 180.0 << 420.0 << 300.0;
}

void ScreensPractice::answerFonts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, surfaceFirst);
    QFETCH(double, labelFirst);
    QFETCH(double, surfaceSecond);
    QFETCH(double, labelSecond);
    // No draws scripted: every draw is 0, so slot 0 is asked first and slot 2 second.
    app->store.kotae[0] = first;
    app->store.kotae[2] = second;
    frmpiyomoji *screen = openWithArea(QSize(1524, 1000));
    QCOMPARE(screen->bairitu, 1.5f);
    QCOMPARE(screen->jun[1], qint16(2));
    QCOMPARE(screen->pickotae->font().pointSizeF(), surfaceFirst);
    QCOMPARE(screen->lblkotae->font().pointSizeF(), labelFirst);
    click(screen->cmdtugi);
    QCOMPARE(screen->pickotae->font().pointSizeF(), surfaceSecond);
    QCOMPARE(screen->lblkotae->font().pointSizeF(), labelSecond);
}

// The reading highlight over the question at bairitu 1: the question at left 50 in 64
// points, so each character before the reading moves the highlight 64 × 1.32 = 84.48 px.
void ScreensPractice::highlight_data()
{
    QTest::addColumn<QString>("mondai");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left"); // checked only for a highlight that shows text

    QTest::newRow("position 1 at the question's left") << "ヤマにのぼる" << 1 << 2 << "ヤマ" << 50;
    QTest::newRow("position 2, 134.48 rounds down") << "みずウミ" << 2 << 1 << "ず" << 134;
    QTest::newRow("position 3, 218.96 rounds up") << "みずウミ" << 3 << 2 << "ウミ" << 219;
    QTest::newRow("the last character") << "あおいソラ" << 5 << 1 << "ラ" << 388;
    QTest::newRow("a reading past the end is cut") << "あおいソラ" << 4 << 5 << "ソラ" << 303;
    QTest::newRow("the longest reading is the rest")
        << "あおいソラ" << 1 << 32767 << "あおいソラ" << 50;
    QTest::newRow("just beyond the end") << "あおいソラ" << 6 << 1 << "" << 0;
    QTest::newRow("far beyond the end") << "あおいソラ" << 32767 << 2 << "" << 0;
    QTest::newRow("length 0") << "あおいソラ" << 2 << 0 << "" << 0;
    QTest::newRow("position 0") << "あおいソラ" << 0 << 2 << "" << 0;
    QTest::newRow("a negative position") << "あおいソラ" << -32768 << 2 << "" << 0;
    QTest::newRow("a negative length") << "あおいソラ" << 2 << -1 << "" << 0;
    QTest::newRow("an empty question") << "" << 1 << 2 << "" << 0;
}

void ScreensPractice::highlight()
{
    QFETCH(QString, mondai);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(QString, text);
    QFETCH(int, left);
    for (int i = 0; i < 10; ++i) {
        app->store.mondai[i] = mondai;
        app->store.iti[i] = qint16(iti);
        app->store.mojisu[i] = qint16(mojisu);
    }
    frmpiyomoji *screen = openWithArea(QSize(1016, 700));
    // At load and again after つぎ, which places the highlight for the new problem.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(screen->lblmondai->text(), mondai);
        QCOMPARE(screen->lblkana->text(), text);
        QCOMPARE(screen->lblkana->y(), screen->lblmondai->y());
        QCOMPARE(screen->lblkana->font().pointSizeF(), screen->lblmondai->font().pointSizeF());
        QVERIFY(screen->lblkana->font().bold());
        if (!text.isEmpty()) {
            QCOMPARE(screen->lblkana->x(), left);
            // In front of the question.
            QCOMPARE(screen->area->childAt(screen->lblkana->geometry().center()), screen->lblkana);
        }
        click(screen->cmdtugi);
    }
}

// Labels asked for in bold are drawn heavier than the same text in regular, at every size:
// from 64 pixels up, where Qt draws no bold of its own (the reading at each of these sizes,
// the problem number at full HD), and below, in Qt's own synthetic bold (the problem number
// at 800 x 600).
void ScreensPractice::boldDrawn_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("control");
    QTest::newRow("lblkana, 1920 x 1080") << QSize(1920, 1080) << "lblkana";
    QTest::newRow("lblkana, 1024 x 768") << QSize(1024, 768) << "lblkana";
    QTest::newRow("lblkana, 3840 x 2160") << QSize(3840, 2160) << "lblkana";
    QTest::newRow("lblkai, 1920 x 1080") << QSize(1920, 1080) << "lblkai";
    QTest::newRow("lblkai, 800 x 600") << QSize(800, 600) << "lblkai";
}

void ScreensPractice::boldDrawn()
{
    QFETCH(QSize, display);
    QFETCH(QString, control);
    fake->display = display;
    frmpiyomoji *screen = openScreen<frmpiyomoji>(*app);
    auto *label = screen->findChild<QLabel *>(control);
    QVERIFY(label && !label->text().isEmpty());
    QVERIFY(label->font().bold());
    const auto [bold, regular] =
        inkInBoldAndRegular(label, label->palette().color(QPalette::WindowText));
    QVERIFY2(bold > 1.4 * regular,
             qPrintable(QStringLiteral("ink %1 in bold, %2 in regular").arg(bold).arg(regular)));
}

// Slots without usable problems (the empty store after the cover emptied it): the whole
// run still goes through, with every tool, and ends on the score screen.
void ScreensPractice::runWithoutUsableProblems()
{
    app->store = ProblemStore();
    app->store.iti[4] = -5;
    app->store.mojisu[5] = -7;
    QPointer<frmpiyomoji> screen = openWithArea(QSize(1016, 700));
    for (int k = 0; k < runLength; ++k) {
        QVERIFY(screen);
        QCOMPARE(screen->lblmondai->text(), QString());
        QCOMPARE(screen->lblkana->text(), QString());
        click(screen->cmdrensyu);
        click(screen->cmdtasikame);
        QCOMPARE(screen->lblkotae->text(), QString());
        click(screen->cmdmaru);
        click(screen->cmdtugi);
    }
    settle();
    QVERIFY(!screen);
    QCOMPARE(openScreens<frmtokuten>().size(), 1);
    QCOMPARE(app->state.seikaisu, qint16(10));
}

// ---- The layout -----------------------------------------------------------------------

// A drawing area 1016 wide (and taller than the layout) gives bairitu 1: every number of
// the design tables in pixels and points; twice as wide, everything doubles.
void ScreensPractice::layoutDesignTable_data()
{
    QTest::addColumn<QSize>("drawingArea");
    QTest::addColumn<int>("factor");
    QTest::newRow("1016 wide") << QSize(1016, 700) << 1;
    QTest::newRow("1016 wide, exactly the layout's height") << QSize(1016, 650) << 1;
    QTest::newRow("2032 wide") << QSize(2032, 1400) << 2;
}

void ScreensPractice::layoutDesignTable()
{
    QFETCH(QSize, drawingArea);
    QFETCH(int, factor);
    frmpiyomoji *screen = openWithArea(drawingArea);
    QCOMPARE(screen->pos(), QPoint(0, 0));
    QCOMPARE(screen->size(), fake->display);
    QCOMPARE(screen->area->size(), drawingArea);
    QCOMPARE(screen->bairitu, float(factor));
    for (const Design &d : designTable) {
        auto *control = screen->findChild<QWidget *>(d.name);
        QVERIFY2(control, d.name);
        QCOMPARE(control->geometry(),
                 QRect(d.left * factor, d.top * factor, d.width * factor, d.height * factor));
    }
    QCOMPARE(screen->pichozon->geometry(), QRect(0, 0, 1000 * factor, drawingArea.height()));
    for (const auto &[name, points] : designFonts)
        QCOMPARE(screen->findChild<QWidget *>(name)->font().pointSizeF(), double(points * factor));
    QCOMPARE(screen->pickotae->drawWidth, qint16(10 * factor));
    // The layout itself sets the answer label and the surface to 120 points; the load step
    // then sizes them for the first answer, here of one character.
    QCOMPARE(screen->pickotae->font().pointSizeF(), double(280 * factor));
    QCOMPARE(screen->lblkotae->font().pointSizeF(), double(200 * factor));
    screen->set_form();
    QCOMPARE(screen->pickotae->font().pointSizeF(), double(120 * factor));
    QCOMPARE(screen->lblkotae->font().pointSizeF(), double(120 * factor));

    QCOMPARE(screen->lblkai->text(), QStringLiteral("だい1もん"));
    const std::pair<QPushButton *, const char *> captions[] = {
        {screen->cmdtasikame, "たしかめ"}, {screen->cmdrensyu, "れんしゅう"},
        {screen->cmdtugi, "つぎ"},         {screen->cmdsen, "せん"},
        {screen->cmdkesu, "けしごむ"},     {screen->cmdyarinaosi, "やりなおす"},
        {screen->cmdclear, "けす"},        {screen->cmdfutosa, "線の太さ"},
        {screen->cmdcolor, "線の色"},
    };
    for (const auto &[button, caption] : captions)
        QCOMPARE(button->text(), QString::fromUtf8(caption));
}

// At bairitu 1.25 design numbers that end in a half after scaling go to the even pixel.
void ScreensPractice::layoutHalfToEven()
{
    frmpiyomoji *screen = openWithArea(QSize(1270, 900));
    QCOMPARE(screen->bairitu, 1.25f);
    QCOMPARE(screen->pickotae->drawWidth, qint16(12)); // 12.5
    QCOMPARE(screen->lblkai->geometry(), QRect(125, 25, 375, 75));
    QCOMPARE(screen->lblmondai->geometry(), QRect(62, 100, 1125, 125));  // left 62.5
    QCOMPARE(screen->cmdtasikame->geometry(), QRect(125, 725, 250, 88)); // height 87.5
    QCOMPARE(screen->cmdmaru->geometry(), QRect(412, 725, 88, 88));      // left 412.5
    QCOMPARE(screen->cmdbatu->geometry(), QRect(538, 725, 88, 88));      // left 537.5
    QCOMPARE(screen->cmdsen->geometry(), QRect(12, 12, 100, 38));        // 12.5, 37.5
    QCOMPARE(screen->cmdkesu->geometry(), QRect(12, 62, 100, 38));       // top 62.5
    QCOMPARE(screen->cmdyarinaosi->geometry(), QRect(12, 112, 100, 38)); // top 112.5
    QCOMPARE(screen->cmdclear->geometry(), QRect(12, 162, 100, 38));     // top 162.5
    QCOMPARE(screen->cmdfutosa->geometry(), QRect(12, 212, 100, 38));    // top 212.5
    QCOMPARE(screen->cmdcolor->geometry(), QRect(12, 262, 100, 38));     // top 262.5
    QCOMPARE(screen->lblmondai->font().pointSizeF(), 80.0);
    QCOMPARE(screen->cmdyarinaosi->font().pointSizeF(), 12.5);
}

// On any display the whole layout lies inside the drawing area: the width sets the scale
// where the display is narrow (4:3, 5:4), the height where it is wide (16:9, 16:10).
void ScreensPractice::layoutFitsDisplay_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("byWidth");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << false;
    QTest::newRow("1280 x 800") << QSize(1280, 800) << false;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << false;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << true;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << true;
    QTest::newRow("800 x 600") << QSize(800, 600) << true;
}

void ScreensPractice::layoutFitsDisplay()
{
    QFETCH(QSize, display);
    QFETCH(bool, byWidth);
    fake->display = display;
    frmpiyomoji *screen = openScreen<frmpiyomoji>(*app);
    const QSize drawing(display.width(), display.height() - menuBarHeight());
    QCOMPARE(screen->size(), display);
    QCOMPARE(screen->area->size(), drawing);
    const float byW = float(drawing.width()) / 1016, byH = float(drawing.height()) / 650;
    QCOMPARE(screen->bairitu, byWidth ? byW : byH);
    QVERIFY(byWidth ? byW <= byH : byH < byW);

    const QRect inside = screen->area->rect();
    const QPoint stage = screen->stage->pos();
    for (QWidget *control : screen->stage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(inside.contains(control->geometry().translated(stage)),
                 qPrintable(control->objectName()));
    for (QWidget *button : screen->pictool->findChildren<QPushButton *>())
        QVERIFY2(screen->pictool->rect().contains(button->geometry()),
                 qPrintable(button->objectName()));
    QCOMPARE(screen->picback->size(), screen->pickotae->size());
    QCOMPARE(screen->pichozon->height(), drawing.height());
    QCOMPARE(screen->lblmondai->font().pointSizeF(), double(screen->bairitu * 64));
    // The pictures of ○ and × grow with their buttons: 32 design units of 70.
    const int mark = px(screen->bairitu * 32);
    QCOMPARE(screen->cmdmaru->iconSize(), QSize(mark, mark));
    QCOMPARE(screen->cmdbatu->iconSize(), QSize(mark, mark));
}

void ScreensPractice::questionAndGuideShowWhole_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("answer");
    for (const QSize display : {QSize(1024, 768), QSize(3840, 2160)}) {
        const QByteArray size =
            QByteArray::number(display.width()) + " x " + QByteArray::number(display.height());
        QTest::addRow("山, %s", size.data()) << display << QStringLiteral("山");
        QTest::addRow("学校, %s", size.data()) << display << QStringLiteral("学校");
    }
}

// In the fonts the screen names (IPA Mincho, whatever the locale calls it) the question's
// line stays within its label, above the board, and the trace guide lies whole on the
// board: no stroke reaches its edges.
void ScreensPractice::questionAndGuideShowWhole()
{
    QFETCH(QSize, display);
    QFETCH(QString, answer);
    app->store.kotae[0] = answer; // every draw is 0: slot 0 is asked first
    fake->display = display;
    frmpiyomoji *screen = openScreen<frmpiyomoji>(*app);
    QVERIFY2(screen->lblmondai->fontMetrics().height() <= screen->lblmondai->height(),
             qPrintable(QStringLiteral("a line %1 high in a label of %2")
                            .arg(screen->lblmondai->fontMetrics().height())
                            .arg(screen->lblmondai->height())));
    click(screen->cmdrensyu);
    const QImage &board = screen->pickotae->image();
    QRect guide;
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            if (board.pixel(x, y) == paletteColor(8).rgb()) guide |= QRect(x, y, 1, 1);
    QVERIFY(guide.width() > board.width() / 3 && guide.height() > board.height() / 2);
    QVERIFY2(board.rect().adjusted(1, 1, -1, -1).contains(guide),
             qPrintable(QStringLiteral("the guide at %1, %2 to %3, %4 on a board of %5 x %6")
                            .arg(guide.left())
                            .arg(guide.top())
                            .arg(guide.right())
                            .arg(guide.bottom())
                            .arg(board.width())
                            .arg(board.height())));
}

// ---- Help, end, back ------------------------------------------------------------------

void ScreensPractice::help()
{
    frmpiyomoji *screen = openWithArea(QSize(1016, 700));
    screen->mnuhelp->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text,
             QStringLiteral(
                 "カタカナの部分を漢字になおします。\r"
                 "漢字をかいたら「たしかめる」をおします。\r"
                 "漢字が合っているかどうかは、自分でやります。\r"
                 "書きじゅんは KanjiVG（© Ulrich Apel、CC BY-SA 3.0）のデータでしらべます。"));
    QCOMPARE(fake->messages[0].title, QStringLiteral("このソフトの使い方"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
}

void ScreensPractice::end()
{
    frmpiyomoji *screen = openWithArea(QSize(1016, 700));
    screen->mnuend->trigger();
    QCOMPARE(fake->ends, 1);
    QVERIFY(fake->messages.isEmpty());
}

// もどる in the middle of a run goes to the cover and records no run; the next run starts
// with a new order and no points.
void ScreensPractice::back()
{
    for (int i = 0; i < runLength - 1; ++i) fake->randoms.enqueue(0.5);
    QPointer<frmpiyomoji> screen = openWithArea(QSize(1016, 700));
    click(screen->cmdtasikame);
    click(screen->cmdmaru);
    screen->mnumodoru->trigger();
    settle();
    QVERIFY(!screen);
    QCOMPARE(openScreens<frmhyosi>().size(), 1);
    QCOMPARE(openScreens<frmtokuten>().size(), 0);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fake->ends, 0);
    QCOMPARE(app->state.seikaisu, qint16(1));
    // No run is recorded; the answer given is kept, as a run left half-way still counts.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"piyo2.ans"});
    QCOMPARE(readAnswerLog("piyo2.ans").size(), 1);

    fillStore(app->store); // the cover emptied the texts
    screen = openScreen<frmpiyomoji>(*app);
    QCOMPARE(fake->seeds, 2);
    QCOMPARE(screen->jun, (Order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    QCOMPARE(app->state.seikaisu, qint16(0));
    QCOMPARE(screen->lblten->text(), QString());
}

// The window's close box ends the run and opens nothing; no run is recorded, the answer given
// is kept.
void ScreensPractice::closeBox()
{
    QPointer<frmpiyomoji> screen = openWithArea(QSize(1016, 700));
    click(screen->cmdtasikame);
    click(screen->cmdmaru);
    QVERIFY(screen->close());
    settle();
    QVERIFY(!screen);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fake->ends, 0);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"piyo2.ans"});
    QCOMPARE(readAnswerLog("piyo2.ans").size(), 1);
}

// ---- The line width dialog ------------------------------------------------------------

void ScreensPractice::futosaLoad()
{
    app->state.futosa = 4;
    frmfutosa dialog(*app, nullptr);
    dialog.Form_Load();
    QCOMPARE(app->state.futosa, qint16(2));
    for (int i = 0; i < 5; ++i) QCOMPARE(dialog.Option[size_t(i)]->isChecked(), i == 2);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("線の太さ"));
    QCOMPARE(dialog.size(), QSize(164, 230));
    // Centred on the display (1016 x 700 by default).
    QCOMPARE(dialog.pos(), QPoint((1016 - 164) / 2, (700 - 230) / 2));
    const char *captions[] = {"もっとほそい", "ほそい", "ふつう", "ふとい", "もっとふとい"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(dialog.Option[size_t(i)]->text(), QString::fromUtf8(captions[i]));
        QCOMPARE(dialog.Option[size_t(i)]->geometry(), QRect(16, 16 + 32 * i, 129, 33));
    }
    QCOMPARE(dialog.Command1->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.Command1->geometry(), QRect(32, 192, 97, 33));
}

void ScreensPractice::futosaScalesWithTheDisplay_data() { addWindowScales(); }

// On a large display the dialog keeps its share of it: its size, the buttons' places and
// their fonts are the design's times the display's scale, centred, every caption whole.
void ScreensPractice::futosaScalesWithTheDisplay()
{
    QFETCH(QSize, display);
    QFETCH(double, scale);
    fake->display = display;
    frmfutosa dialog(*app, nullptr);
    dialog.Form_Load();
    QCOMPARE(dialog.size(), scaledDesign(scale, 164, 230, 0, 0).size());
    QCOMPARE(dialog.pos(), QPoint((display.width() - dialog.width()) / 2,
                                  (display.height() - dialog.height()) / 2));
    for (int i = 0; i < 5; ++i) {
        const QPushButton *option = dialog.Option[size_t(i)];
        QCOMPARE(option->geometry(), scaledDesign(scale, 129, 33, 16, 16 + 32 * i));
        QCOMPARE(option->font().pointSizeF(), 14.25 * scale);
        QVERIFY(QFontMetrics(option->font()).horizontalAdvance(option->text()) < option->width());
    }
    QCOMPARE(dialog.Command1->geometry(), scaledDesign(scale, 97, 33, 32, 192));
    QCOMPARE(dialog.Command1->font().pointSizeF(), 15.75 * scale);
}

// Each click sets the step at once and leaves exactly that option down.
void ScreensPractice::futosaOptions_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("futosa");
    QTest::addColumn<bool>("toggle"); // put down as a screen reader does, without a click
    for (int i = 0; i < 5; ++i) QTest::addRow("Option%d", i + 1) << QList<int>{i} << i << false;
    QTest::newRow("two in turn leave the second") << QList<int>{4, 0} << 0 << false;
    QTest::newRow("the same twice") << QList<int>{3, 3} << 3 << false;
    QTest::newRow("toggled, not clicked") << QList<int>{4, 1} << 1 << true;
}

void ScreensPractice::futosaOptions()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, futosa);
    QFETCH(bool, toggle);
    frmfutosa dialog(*app, nullptr);
    dialog.Form_Load();
    dialog.show();
    for (int i : clicks) {
        if (toggle)
            dialog.Option[size_t(i)]->toggle();
        else
            click(dialog.Option[size_t(i)]);
        QCOMPARE(app->state.futosa, qint16(i));
    }
    QCOMPARE(app->state.futosa, qint16(futosa));
    for (int i = 0; i < 5; ++i) QCOMPARE(dialog.Option[size_t(i)]->isChecked(), i == futosa);
}

// The chosen width stands out from the other options: a deep shade of their yellow, and a
// white tick on its left where the others show their face.
void ScreensPractice::chosenOptionStandsOut()
{
    frmfutosa dialog(*app, nullptr);
    dialog.Form_Load();
    dialog.show();
    const QImage chosen = dialog.Option[2]->grab().toImage();
    const QImage other = dialog.Option[0]->grab().toImage();
    const auto whiteIn = [](const QImage &image, QRect box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += image.pixelColor(x, y).lightness() > 230;
        return n;
    };
    const QRect mark(chosen.width() / 40 + 2, chosen.height() / 4, chosen.height() / 2,
                     chosen.height() / 2);
    const QColor face = chosen.pixelColor(chosen.width() - 4, chosen.height() / 2);
    const QColor otherFace = other.pixelColor(other.width() - 4, other.height() / 2);
    QVERIFY2(face.lightness() < otherFace.lightness() - 60,
             qPrintable(face.name() + " against " + otherFace.name()));
    QVERIFY(whiteIn(chosen, mark) > 5);
    QCOMPARE(whiteIn(other, mark), 0);
}

// "線の太さ" opens the dialog modally over the practice screen; once it has closed, the pen
// width is bairitu × {3, 6, 10, 15, 20} for the step chosen. At bairitu 1.25: 3.75, 7.5,
// 12.5, 18.75 and 25 give 4, 8, 12, 19 and 25. Every case starts from a width chosen before.
void ScreensPractice::lineWidth_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<int>("width");
    QTest::newRow("OK at once") << QList<int>{} << false << false << 12;
    QTest::newRow("もっとほそい") << QList<int>{0} << false << false << 4;
    QTest::newRow("ほそい") << QList<int>{1} << false << false << 8;
    QTest::newRow("ふつう") << QList<int>{2} << false << false << 12;
    QTest::newRow("ふとい") << QList<int>{3} << false << false << 19;
    QTest::newRow("もっとふとい") << QList<int>{4} << false << false << 25;
    QTest::newRow("two in turn") << QList<int>{0, 3} << false << false << 19;
    QTest::newRow("closed with the close box") << QList<int>{1} << true << false << 8;
    QTest::newRow("from the menu") << QList<int>{0} << false << true << 4;
}

void ScreensPractice::lineWidth()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, closeBox);
    QFETCH(bool, fromMenu);
    QFETCH(int, width);
    QPointer<frmpiyomoji> screen = openWithArea(QSize(1270, 900));

    // Answers the dialog once its exec() runs; checks follow once it has closed, so that a
    // failing check never leaves the dialog open.
    auto choose = [&](const QList<int> &options, bool useCloseBox, bool useMenu) {
        QPointer<frmfutosa> dialog;
        QWidget *parent = nullptr;
        qint16 stepAtOpening = -1;
        whenModal([&](QWidget *modal) {
            dialog = qobject_cast<frmfutosa *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            parent = dialog->parentWidget();
            stepAtOpening = app->state.futosa;
            for (int i : options) click(dialog->Option[size_t(i)]);
            if (useCloseBox)
                dialog->close();
            else
                click(dialog->Command1);
        });
        if (useMenu)
            screen->mnufutosa->trigger();
        else
            click(screen->cmdfutosa);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(parent, screen.data());
        QCOMPARE(stepAtOpening, qint16(2));
        // The dialog lived only while it was open.
        QVERIFY(!dialog);
    };

    choose({4}, false, false);
    QCOMPARE(screen->pickotae->drawWidth, qint16(25));
    choose(clicks, closeBox, fromMenu);
    QCOMPARE(app->state.futosa, qint16(clicks.isEmpty() ? 2 : clicks.last()));
    QCOMPARE(screen->pickotae->drawWidth, qint16(width));
}

// ---- The board of saved answers -------------------------------------------------------

// Check squeezes the whole surface into the board cell of its position; the drawing's
// left half (red) lands in the cell's left half, and nothing outside the cell changes.
void ScreensPractice::boardCopy_data()
{
    QTest::addColumn<QSize>("drawingArea");
    QTest::addColumn<int>("kai");
    QTest::addColumn<QRect>("cell");
    QTest::newRow("the seventh problem at bairitu 1")
        << QSize(1016, 700) << 6 << QRect(200, 200, 200, 200);
    QTest::newRow("the first problem at bairitu 1")
        << QSize(1016, 700) << 0 << QRect(0, 0, 200, 200);
    QTest::newRow("the tenth problem at bairitu 1")
        << QSize(1016, 700) << 9 << QRect(800, 200, 200, 200);
    QTest::newRow("the fourth problem at bairitu 1.25")
        << QSize(1270, 900) << 3 << QRect(750, 0, 250, 250);
    QTest::newRow("the sixth problem at bairitu 1.25")
        << QSize(1270, 900) << 5 << QRect(0, 250, 250, 250);
}

void ScreensPractice::boardCopy()
{
    QFETCH(QSize, drawingArea);
    QFETCH(int, kai);
    QFETCH(QRect, cell);
    frmpiyomoji *screen = openWithArea(drawingArea);
    for (int k = 0; k < kai; ++k) click(screen->cmdtugi);
    QCOMPARE(screen->kai, qint16(kai));

    Surface *surface = screen->pickotae;
    const int w = surface->width(), h = surface->height();
    surface->foreColor = Qt::red;
    surface->drawWidth = qint16(w / 2);
    surface->current = QPointF(w / 4.0, -h);
    surface->line(QPointF(w / 4.0, 2.0 * h));
    click(screen->cmdtasikame);

    QVERIFY(!screen->pichozon->isVisible());
    const QImage &board = screen->pichozon->image();
    QCOMPARE(board.size(), QSize(screen->pichozon->width(), drawingArea.height()));
    auto at = [&](double fx, double fy) {
        return QColor(
            board.pixel(cell.x() + int(fx * cell.width()), cell.y() + int(fy * cell.height())));
    };
    for (double fy : {0.02, 0.5, 0.98}) {
        for (double fx : {0.02, 0.25, 0.45}) QCOMPARE(at(fx, fy), QColor(Qt::red));
        for (double fx : {0.55, 0.75, 0.98}) QCOMPARE(at(fx, fy), darkGreen);
    }
    // Just outside the cell on each side.
    const QPoint outside[] = {
        {cell.left() - 2, cell.center().y()},
        {cell.right() + 2, cell.center().y()},
        {cell.left() + 5, cell.top() - 2},
        {cell.left() + 5, cell.bottom() + 2},
    };
    for (const QPoint &p : outside)
        if (board.rect().contains(p)) QCOMPARE(QColor(board.pixel(p)), darkGreen);

    screen->mnudasu->trigger();
    QVERIFY(screen->pichozon->isVisible());
    screen->mnukakusu->trigger();
    QVERIFY(!screen->pichozon->isVisible());
}

QTEST_MAIN(ScreensPractice)
#include "screens_practice.moc"
