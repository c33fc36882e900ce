// The run of the practice screen: the phase each command leads to and what the phase
// allows, the marks and the count of ○, the problem asked at each position, the end of the
// run on the last つぎ, a fresh start; and the points.
#include "core/practicerun.h"

#include <QtTest>

using namespace piyomoji;

class CorePracticeRun : public QObject {
    Q_OBJECT
private slots:
    void phases_data();
    void phases();
    void problemFollowsTheOrder();
    void startIsFresh();
    void points_data();
    void points();
};

namespace {

using Phase = PracticeRun::Phase;
using Mark = PracticeRun::Mark;

QString nameOf(Phase phase)
{
    switch (phase) {
    case Phase::Asking:
        return QStringLiteral("asking");
    case Phase::AnswerShown:
        return QStringLiteral("answer shown");
    case Phase::Marked:
        return QStringLiteral("marked");
    case Phase::AskingMarksLeftOn:
        return QStringLiteral("asking, marks left on");
    case Phase::Ended:
        return QStringLiteral("ended");
    }
    return {};
}

// The marks of a run as a line of ten: o for ○, x for ×, . for none.
QString marksLine(const PracticeRun::Marks &marks)
{
    QString line;
    for (Mark mark : marks) line += mark == Mark::Right ? u'o' : mark == Mark::Wrong ? u'x' : u'.';
    return line;
}

const AskingOrder inOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

} // namespace

// clang-format off
void CorePracticeRun::phases_data()
{
    // The commands in turn: c たしかめ, o ○, x ×, n つぎ, - a mark of nothing.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("taken"); // 1 where the phase allowed the command, 0 where not
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<int>("kai");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("seikaisu");

    QTest::newRow("asking") << "" << "" << "asking" << true << false << 0 << ".........." << 0;
    QTest::newRow("answer shown") << "c" << "1" << "answer shown" << false << true << 0 << ".........." << 0;
    QTest::newRow("marked right") << "co" << "11" << "marked" << false << false << 0 << "o........." << 1;
    QTest::newRow("marked wrong") << "cx" << "11" << "marked" << false << false << 0 << "x........." << 0;
    QTest::newRow("marked, then next: asking") << "con" << "111" << "asking" << true << false << 1 << "o........." << 1;
    QTest::newRow("next with nothing done") << "n" << "1" << "asking" << true << false << 1 << ".........." << 0;
    QTest::newRow("answer shown, then next: marks left on") << "cn" << "11" << "asking, marks left on" << true << true << 1 << ".........." << 0;
    QTest::newRow("marks left on, marked before checking") << "cno" << "111" << "asking" << true << false << 1 << ".o........" << 1;
    QTest::newRow("marks left on, then checked") << "cnc" << "111" << "answer shown" << false << true << 1 << ".........." << 0;
    QTest::newRow("marks left on, then next") << "cnn" << "111" << "asking, marks left on" << true << true << 2 << ".........." << 0;
    QTest::newRow("marked before checking, checked, marked again") << "cnoco" << "11111" << "marked" << false << false << 1 << ".o........" << 2;
    QTest::newRow("the later of two marks stands") << "cnocx" << "11111" << "marked" << false << false << 1 << ".x........" << 1;
    QTest::newRow("no mark before checking") << "oox" << "000" << "asking" << true << false << 0 << ".........." << 0;
    QTest::newRow("no second check") << "cxcc" << "1100" << "marked" << false << false << 0 << "x........." << 0;
    QTest::newRow("no second mark") << "coxo" << "1100" << "marked" << false << false << 0 << "o........." << 1;
    QTest::newRow("a mark of nothing is none") << "c-" << "10" << "answer shown" << false << true << 0 << ".........." << 0;
    QTest::newRow("a run of marks") << "concxnnconcxncnocon" << "1111111111111111111" << "asking" << true << false << 7 << "ox.ox.o..." << 4;
    QTest::newRow("the tenth next ends the run") << "nnnnnnnnnn" << "1111111110" << "ended" << false << false << 9 << ".........." << 0;
    QTest::newRow("ended with the marks on") << "nnnnnnnnncn" << "11111111110" << "ended" << false << false << 9 << ".........." << 0;
    QTest::newRow("nothing after the end") << "nnnnnnnnnncox" << "1111111110000" << "ended" << false << false << 9 << ".........." << 0;
    QTest::newRow("the last problem marked, then the end") << "nnnnnnnnncon" << "111111111110" << "ended" << false << false << 9 << ".........o" << 1;
}
// clang-format on

void CorePracticeRun::phases()
{
    QFETCH(QString, steps);
    QFETCH(QString, taken);
    QFETCH(QString, phase);
    QFETCH(bool, check);
    QFETCH(bool, marks);
    QFETCH(int, kai);
    QFETCH(QString, marked);
    QFETCH(int, seikaisu);
    PracticeRun run;
    run.start(inOrder);
    QString allowed;
    for (QChar step : steps) {
        bool done = false;
        if (step == u'c') done = run.check();
        if (step == u'o') done = run.mark(Mark::Right);
        if (step == u'x') done = run.mark(Mark::Wrong);
        if (step == u'-') done = run.mark(Mark::None);
        if (step == u'n') done = run.next();
        allowed += done ? u'1' : u'0';
    }
    QCOMPARE(allowed, taken);
    QCOMPARE(nameOf(run.phase()), phase);
    QCOMPARE(run.canCheck(), check);
    QCOMPARE(run.canMark(), marks);
    QCOMPARE(run.kai(), qint16(kai));
    QCOMPARE(marksLine(run.marks()), marked);
    QCOMPARE(run.seikaisu(), qint16(seikaisu));
}

// The problem asked at each position is the store index the order gives it.
void CorePracticeRun::problemFollowsTheOrder()
{
    const AskingOrder order{6, 9, 1, 7, 2, 0, 3, 8, 4, 5};
    PracticeRun run;
    run.start(order);
    for (int k = 0; k < runLength; ++k) {
        QCOMPARE(run.kai(), qint16(k));
        QCOMPARE(run.problem(), order[size_t(k)]);
        QCOMPARE(run.jun(), order);
        run.next();
    }
    QCOMPARE(run.problem(), qint16(5));
}

// A run started again, in the middle of one or after its end, is a fresh one in its order.
void CorePracticeRun::startIsFresh()
{
    PracticeRun run;
    run.start(inOrder);
    for (int k = 0; k < runLength; ++k) {
        run.check();
        run.mark(Mark::Right);
        run.next();
    }
    QCOMPARE(run.phase(), Phase::Ended);
    const AskingOrder order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    run.start(order);
    QCOMPARE(run.phase(), Phase::Asking);
    QCOMPARE(run.kai(), qint16(0));
    QCOMPARE(run.jun(), order);
    QCOMPARE(run.seikaisu(), qint16(0));
    QCOMPARE(marksLine(run.marks()), QStringLiteral(".........."));
    QVERIFY(run.check());
}

// Each ○ is worth ten points, shown with 点.
void CorePracticeRun::points_data()
{
    QTest::addColumn<int>("seikaisu");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << 0 << "0点";
    QTest::newRow("one") << 1 << 10 << "10点";
    QTest::newRow("seven") << 7 << 70 << "70点";
    QTest::newRow("all ten") << 10 << 100 << "100点";
}

void CorePracticeRun::points()
{
    QFETCH(int, seikaisu);
    QFETCH(int, points);
    QFETCH(QString, text);
    QCOMPARE(piyomoji::points(qint16(seikaisu)), points);
    QCOMPARE(pointsText(qint16(seikaisu)), text);
}

QTEST_MAIN(CorePracticeRun)
#include "core_practicerun.moc"
