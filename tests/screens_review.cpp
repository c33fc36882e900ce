// What a child gets wrong comes back, through the real screens: a week of practice on a moved
// clock (a set practised, then にがてを れんしゅう every day), the review run bringing back the
// problems marked × on the days the rule gives, recorded as にがて, and the map of the kanji
// changing colour as they are learned; a review of fewer than ten problems asked without
// blank screens, and again with もういちどする; each learner's own mistakes; nothing due.
#include "core/resultslog.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/screenstyle.h"
#include "practice/frmpiyomoji.h"
#include "results/frmkiroku.h"
#include "results/frmtokuten.h"
#include "results/progressview.h"
#include "start/frmhyosi.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screentest.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

namespace {

struct Problem {
    QString question, answer;
    int iti, mojisu;
};
const QList<Problem> week = {
    {"ヤマにのぼる", "山", 1, 2}, {"カワであそぶ", "川", 1, 2}, {"あおいソラ", "空", 4, 2},
    {"はやしのキ", "木", 5, 1},   {"にわにハナ", "花", 4, 2},   {"あかいクルマ", "車", 4, 3},
    {"おおきなイシ", "石", 5, 2}, {"メをあける", "目", 1, 1},   {"イヌとあそぶ", "犬", 1, 2},
    {"ヒがもえる", "火", 1, 1},
};
const QString nothingDue = QStringLiteral("いまは にがてな もんだいは ないよ");

QByteArray weekSet()
{
    QString text = QString::number(week.size() - 1) + u'\n';
    for (const Problem &p : week)
        text += QStringLiteral("\"%1\",\"%2\",%3,%4\n")
                    .arg(p.question, p.answer)
                    .arg(p.iti)
                    .arg(p.mojisu);
    return cp932Lines(text);
}

void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

} // namespace

class ScreensReview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aWeekOfPractice();
    void fewerThanTen();
    void eachLearnerHisOwn();
    void nothingDueAtFirst();

private:
    frmhyosi *cover();
    void setDay(int day);
    // Practises the run now showing: × for the answers in `wrong`, ○ for the others; the
    // answers asked, in order. The score screen is open after it.
    QStringList practise(const QSet<QString> &wrong);
    // にがてを れんしゅう on a fresh cover: the answers it asks, practised so, or none when
    // nothing is due (which it says).
    QStringList review(const QSet<QString> &wrong);
    // Back to the cover from the score screen.
    void toCover();
    // The state the map of grade 1 shows each answer's kanji in, checked by the pixels of
    // its cell.
    QHash<QString, KanjiState> mapStates();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

void ScreensReview::initTestCase()
{
    QApplication::setStyle(makeScreenStyle());
    installFontSubstitutes();
}

void ScreensReview::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    writeFile("week.kam", weekSet());
    setDay(0);
}

void ScreensReview::cleanup() { endScreenTest(dir, fake, app); }

frmhyosi *ScreensReview::cover()
{
    closeEveryWindow();
    return openScreen<frmhyosi>(*app);
}

// Monday the 7th of December 2026 and the days after it, at four in the afternoon.
void ScreensReview::setDay(int day)
{
    fake->now = QDateTime(QDate(2026, 12, 7).addDays(day), QTime(16, 0));
}

QStringList ScreensReview::practise(const QSet<QString> &wrong)
{
    QStringList asked;
    frmpiyomoji *screen = openScreens<frmpiyomoji>().value(0);
    if (!screen) return asked;
    const int length = screen->run.length();
    for (int k = 0; k < length; ++k) {
        // Every problem of the run shows its question and the position it is at.
        if (screen->lblmondai->text().isEmpty()) return {};
        if (screen->lblkai->text() !=
            (k == 0 ? QStringLiteral("だい1もん") : QStringLiteral("だい %1 もん").arg(k + 1)))
            return {};
        const QString answer = app->store.kotae[screen->run.problem()];
        asked << answer;
        click(screen->cmdtasikame);
        click(wrong.contains(answer) ? screen->cmdbatu : screen->cmdmaru);
        click(screen->cmdtugi);
    }
    settle();
    return asked;
}

QStringList ScreensReview::review(const QSet<QString> &wrong)
{
    frmhyosi *shown = cover();
    const qsizetype told = fake->messages.size();
    click(shown->cmdnigate);
    settle();
    if (fake->messages.size() > told) {
        if (fake->messages.last().text != nothingDue) return {"?"};
        return {};
    }
    return practise(wrong);
}

void ScreensReview::toCover()
{
    frmtokuten *score = openScreens<frmtokuten>().value(0);
    QVERIFY(score);
    click(score->Command2);
    settle();
}

QHash<QString, KanjiState> ScreensReview::mapStates()
{
    closeEveryWindow();
    auto *progress = new frmkiroku(*app, nullptr);
    progress->Form_Load();
    progress->show();
    QHash<QString, KanjiState> states;
    if (progress->gakunen != 1) return states;
    const QImage shot = progress->picmap->grab().toImage();
    const QList<QRectF> cells = progress->picmap->cells();
    for (const Problem &p : week) {
        const qsizetype at = progress->picmap->kanji().indexOf(p.answer);
        const KanjiState state = progress->picmap->stateOf(p.answer[0]);
        // The cell's colour where neither its kanji nor its mark lies: near its bottom left.
        const QRectF cell = cells.value(at);
        const QPoint inside(int(cell.left() + cell.width() * 0.12),
                            int(cell.bottom() - cell.height() * 0.12));
        const QColor painted = shot.pixelColor(inside * shot.devicePixelRatio());
        if (painted == kanjiStateColor(state)) states.insert(p.answer, state);
    }
    progress->close();
    return states;
}

// A week: on the first day the set with 山, 川 and 空 wrong; then にがてを れんしゅう every
// day. Each comes back the next day; a ○ once it is due puts it off a day, then three, then
// seven; a × brings it back the next day. Runs are recorded as the set and as にがて; the
// map turns the kanji from wrong (red) to right (yellow) to learned (green, right on three
// days), and shows the others right once.
void ScreensReview::aWeekOfPractice()
{
    using S = KanjiState;
    frmhyosi *first = cover();
    first->File1->setCurrentItem(first->File1->findItems("week.kam", Qt::MatchExactly).value(0));
    click(first->cmdok);
    settle();
    QCOMPARE(practise({"山", "川", "空"}).size(), 10);
    toCover();
    QCOMPARE(mapStates().value("山"), S::WrongLastTime);
    QCOMPARE(mapStates().value("木"), S::RightOnce);
    QCOMPARE(review({}), QStringList{});

    struct Day {
        int day;
        QSet<QString> due;
        QSet<QString> wrong;
        QHash<QString, KanjiState> after;
    };
    // clang-format off
    const QList<Day> days = {
        {1, {"山", "川", "空"}, {"川"}, {{"山", S::RightOnce}, {"川", S::WrongLastTime}, {"空", S::RightOnce}}},
        {2, {"山", "川", "空"}, {},     {{"山", S::RightOnce}, {"川", S::RightOnce}, {"空", S::RightOnce}}},
        {3, {"川"},             {},     {{"川", S::RightOnce}}},
        {4, {},                 {},     {{"山", S::RightOnce}}},
        {5, {"山", "空"},       {},     {{"山", S::Learned}, {"空", S::Learned}, {"川", S::RightOnce}}},
        {6, {"川"},             {},     {{"川", S::Learned}, {"木", S::RightOnce}}},
        {7, {},                 {},     {{"山", S::Learned}}},
    };
    // clang-format on
    int reviews = 0;
    for (const Day &day : days) {
        setDay(day.day);
        const QStringList asked = review(day.wrong);
        QCOMPARE(QSet<QString>(asked.begin(), asked.end()), day.due);
        QCOMPARE(asked.size(), day.due.size());
        if (!asked.isEmpty()) {
            ++reviews;
            toCover();
        }
        const QHash<QString, KanjiState> shown = mapStates();
        for (auto it = day.after.cbegin(); it != day.after.cend(); ++it)
            QVERIFY2(shown.value(it.key(), S::NeverAsked) == it.value(),
                     qPrintable(QStringLiteral("day %1, %2").arg(day.day).arg(it.key())));
    }
    // Every run in the results: the set's, then each review as にがて with its points.
    ResultsLog results;
    QVERIFY(results.kekka_yomu(app->state));
    QCOMPARE(results.kensu, qint16(1 + reviews));
    QCOMPARE(results.records[0][ResultsCell::Set], QStringLiteral("week"));
    QCOMPARE(results.records[0][ResultsCell::Points], QStringLiteral("70点"));
    QCOMPARE(results.records[1][ResultsCell::Set], QStringLiteral("にがて"));
    QCOMPARE(results.records[1][ResultsCell::Points], QStringLiteral("20点"));
    QCOMPARE(results.records[1][ResultsCell::Date], QStringLiteral("2026/12/08"));
    // Every answer kept, each under the set it came from.
    const QList<AnswerEntry> answers = readAnswerLog("piyo2.ans");
    QCOMPARE(answers.size(), 10 + 3 + 3 + 1 + 2 + 1);
    for (const AnswerEntry &answer : answers) QCOMPARE(answer.setFile, QStringLiteral("week.kam"));
}

// Four problems due: a run of four, each shown, then the score screen; もういちどする asks the
// same four again.
void ScreensReview::fewerThanTen()
{
    frmhyosi *first = cover();
    first->File1->setCurrentItem(first->File1->findItems("week.kam", Qt::MatchExactly).value(0));
    click(first->cmdok);
    settle();
    const QSet<QString> wrong = {"木", "花", "車", "石"};
    practise(wrong);
    toCover();
    setDay(1);
    const QStringList asked = review({});
    QCOMPARE(QSet<QString>(asked.begin(), asked.end()), wrong);
    frmtokuten *score = openScreens<frmtokuten>().value(0);
    QVERIFY(score);
    QCOMPARE(score->Label2->text(), QStringLiteral("40"));
    QCOMPARE(app->state.naiyou, QStringLiteral("にがて"));
    click(score->Command1);
    settle();
    const QStringList again = practise({});
    QCOMPARE(QSet<QString>(again.begin(), again.end()), wrong);
    QCOMPARE(again.size(), 4);
}

// A learner's review asks what that learner got wrong, from the learner's own log; everyone's
// mistakes stay everyone's.
void ScreensReview::eachLearnerHisOwn()
{
    frmhyosi *first = cover();
    first->File1->setCurrentItem(first->File1->findItems("week.kam", Qt::MatchExactly).value(0));
    click(first->cmdok);
    settle();
    practise({"山"});
    toCover();
    app->state.hitori = true;
    app->state.namae = "たろう";
    first = cover();
    first->File1->setCurrentItem(first->File1->findItems("week.kam", Qt::MatchExactly).value(0));
    click(first->cmdok);
    settle();
    practise({"川"});
    toCover();
    setDay(1);
    QCOMPARE(review({}), QStringList{"川"});
    toCover();
    app->state.hitori = false;
    app->state.namae.clear();
    QCOMPARE(review({}), QStringList{"山"});
    QVERIFY(QFile::exists("たろう.ans") && QFile::exists("piyo2.ans"));
}

// Before any practice, and once its set is gone, nothing is due: the cover says so and stays.
void ScreensReview::nothingDueAtFirst()
{
    QCOMPARE(review({}), QStringList{});
    QCOMPARE(fake->messages.last().title, QStringLiteral("ぴよもじ"));
    QCOMPARE(fake->messages.last().buttons, Platform::Buttons::Ok);
    QCOMPARE(openScreens<frmhyosi>().size(), 1);
    frmhyosi *first = cover();
    first->File1->setCurrentItem(first->File1->findItems("week.kam", Qt::MatchExactly).value(0));
    click(first->cmdok);
    settle();
    practise({"山"});
    toCover();
    setDay(1);
    QVERIFY(QFile::remove("week.kam"));
    QCOMPARE(review({}), QStringList{});
    QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
}

QTEST_MAIN(ScreensReview)
#include "screens_review.moc"
