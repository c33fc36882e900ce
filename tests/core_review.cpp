// What a child got wrong comes back: the spaced-repetition rule over a problem's marks, the
// problems due on a day in their order, the due problems found in the sets as they are now,
// and a review run put into the store.
#include "core/review.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

namespace {

const QDate day0(2026, 12, 1);

AnswerEntry mark(int day, bool right, const QString &question = "ヤマにのぼる",
                 const QString &answer = "山", const QString &setFile = "a.kam", int minute = 0)
{
    return {QDateTime(day0.addDays(day), QTime(9, minute)),
            right,
            setFile,
            question,
            answer,
            1,
            2,
            "",
            "",
            "pc"};
}

// Marks written as "day:mark" ("0x 1o 4o"): × or o for ○, on that day after day0.
QList<AnswerEntry> marks(const QString &script)
{
    QList<AnswerEntry> list;
    for (const QString &one : script.split(u' ', Qt::SkipEmptyParts))
        list.append(mark(one.chopped(1).toInt(), one.endsWith(u'o')));
    return list;
}

} // namespace

class CoreReview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void schedule_data();
    void schedule();
    void markedInAnyOrder();
    void dueInOrder();
    void foundInSets();
    void reviewRunInStore_data();
    void reviewRunInStore();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreReview::init() { QVERIFY(enterTemporaryFolder(dir)); }

// clang-format off
void CoreReview::schedule_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("due"); // days after day0; -1: not to come back
    QTest::addColumn<int>("rightsDue");

    QTest::newRow("never marked") << "" << -1 << 0;
    QTest::newRow("only right: never comes back") << "0o 3o" << -1 << 0;
    QTest::newRow("wrong: the next day") << "0x" << 1 << 0;
    QTest::newRow("right when due: a day later") << "0x 1o" << 2 << 1;
    QTest::newRow("then 3 days") << "0x 1o 2o" << 5 << 2;
    QTest::newRow("then 7 days") << "0x 1o 2o 5o" << 12 << 3;
    QTest::newRow("then 14 days") << "0x 1o 2o 5o 12o" << 26 << 4;
    QTest::newRow("then 30 days") << "0x 1o 2o 5o 12o 26o" << 56 << 5;
    QTest::newRow("right at the 30 days step: learned") << "0x 1o 2o 5o 12o 26o 56o" << -1 << 6;
    QTest::newRow("right late counts as when due") << "0x 4o" << 5 << 1;
    QTest::newRow("right before it is due changes nothing") << "0x 0o 1o" << 2 << 1;
    QTest::newRow("right early at a later step changes nothing") << "0x 1o 2o 3o" << 5 << 2;
    QTest::newRow("wrong again: back to the start") << "0x 1o 2o 5o 7x" << 8 << 0;
    QTest::newRow("wrong again before it was due") << "0x 1o 1x" << 2 << 0;
    QTest::newRow("wrong after it was learned") << "0x 1o 2o 5o 12o 26o 56o 90x" << 91 << 0;
}
// clang-format on

void CoreReview::schedule()
{
    QFETCH(QString, script);
    QFETCH(int, due);
    QFETCH(int, rightsDue);
    const ReviewState state = reviewState(marks(script));
    QCOMPARE(state.due, due < 0 ? QDate() : day0.addDays(due));
    QCOMPARE(state.rightsDue, rightsDue);
}

// The marks count in the order they were given, whatever order the log holds them in (PCs
// whose clocks differ a little append to one log).
void CoreReview::markedInAnyOrder()
{
    QList<AnswerEntry> shuffled = marks("0x 1o 2o 5o");
    std::swap(shuffled[0], shuffled[3]);
    std::swap(shuffled[1], shuffled[2]);
    QCOMPARE(reviewState(shuffled).due, day0.addDays(12));
}

// Of the problems due, the longest due first, then the one marked longest ago; a problem not
// due yet or never wrong is not among them.
void CoreReview::dueInOrder()
{
    const QList<AnswerEntry> log = {
        mark(0, false, "いち"),
        mark(0, true, "に"),
        mark(1, false, "さん", "三", "a.kam", 5),
        mark(1, false, "よん", "四", "a.kam", 1),
        mark(2, false, "ご"),
        mark(1, true, "いち"),
        mark(0, false, "ろく", "六", "b.kam"),
    };
    const QList<ProblemKey> due = dueProblems(log, day0.addDays(2));
    QCOMPARE(due, (QList<ProblemKey>{{"b.kam", "ろく", "六"},
                                     {"a.kam", "いち", "山"},
                                     {"a.kam", "よん", "四"},
                                     {"a.kam", "さん", "三"}}));
    QCOMPARE(dueProblems(log, day0), QList<ProblemKey>{});
}

// A due problem comes back as its set holds it now (its position and length too), from the
// folder's own set before the shipped one; one whose set is gone, no longer holds it, cannot be
// read, or is named with a folder, is left out; no more than asked for.
void CoreReview::foundInSets()
{
    // The data folder inside the test's folder, a set beside it that no log may reach.
    writeFile("outside.kam", setFileBytes({"\"そと\",\"外\",1,2"}));
    QVERIFY(QDir().mkdir("shipped") && QDir().mkdir("class") && QDir::setCurrent("class"));
    writeFile("a.kam", setFileBytes({"\"ヤマにのぼる\",\"山\",1,2", "\"あおいソラ\",\"空\",4,2"}));
    writeFile("../shipped/a.kam", setFileBytes({"\"ヤマへいく\",\"山\",1,2"}));
    writeFile("../shipped/b.ka2", setFileBytes({"\"ヤマへいく\",\"山\",3,2"}));
    writeFile("bad.kam", "x");
    const QList<ProblemKey> asked = {
        {"a.kam", "あおいソラ", "空"},   {"a.kam", "ヤマへいく", "山"},
        {"b.ka2", "ヤマへいく", "山"},   {"gone.kam", "ヤマにのぼる", "山"},
        {"bad.kam", "ヤマ", "山"},       {"../outside.kam", "そと", "外"},
        {"a.kam", "ヤマにのぼる", "川"}, {"a.kam", "ヤマにのぼる", "山"},
    };
    const QString shipped = QDir("../shipped").absolutePath();
    const QList<SetProblem> found = findInSets(asked, shipped);
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].setFile, QStringLiteral("a.kam"));
    QCOMPARE(found[0].mondai, QStringLiteral("あおいソラ"));
    QCOMPARE(found[0].iti, qint16(4));
    QCOMPARE(found[1].setFile, QStringLiteral("b.ka2"));
    QCOMPARE(found[1].iti, qint16(3));
    QCOMPARE(found[2].mondai, QStringLiteral("ヤマにのぼる"));
    QCOMPARE(findInSets(asked, shipped, 1).size(), 1);
}

void CoreReview::reviewRunInStore_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("four") << 4;
    QTest::newRow("ten") << 10;
}

// The problems fill slots 0 on, each slot's set file goes into the source with their count,
// and the slots behind them are emptied: nothing of an earlier set shows in the run.
void CoreReview::reviewRunInStore()
{
    QFETCH(int, count);
    ProblemStore store;
    for (int slot = 0; slot < ProblemStore::slotCount; ++slot) {
        store.mondai[slot] = QStringLiteral("old%1").arg(slot);
        store.iti[slot] = 7;
    }
    QList<SetProblem> problems;
    for (int i = 0; i < count; ++i)
        problems.append({QStringLiteral("s%1.kam").arg(i), QStringLiteral("q%1").arg(i), "字",
                         qint16(i + 1), 1});
    RunSource source;
    putInStore(problems, store, source);
    QCOMPARE(source.count, qint16(count));
    QCOMPARE(store.saigo, qint16(count - 1));
    for (int slot = 0; slot < runLength; ++slot) {
        QCOMPARE(store.mondai[slot], slot < count ? QStringLiteral("q%1").arg(slot) : QString());
        QCOMPARE(store.iti[slot], qint16(slot < count ? slot + 1 : 0));
        QCOMPARE(source.setFiles[size_t(slot)],
                 slot < count ? QStringLiteral("s%1.kam").arg(slot) : QString());
    }
    QCOMPARE(store.mondai[10], QStringLiteral("old10"));
}

QTEST_GUILESS_MAIN(CoreReview)
#include "core_review.moc"
