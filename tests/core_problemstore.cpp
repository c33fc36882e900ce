// The editor's delete of a problem from the store: which slots move down, what the last slot
// of the set receives, and how saigo follows.
#include "core/problemstore.h"

#include <QtTest>

using namespace piyomoji;

class CoreProblemStore : public QObject {
    Q_OBJECT
private slots:
    void removeProblem_data();
    void removeProblem();
};

namespace {

// Slot i holding problem j: question "q<j>", answer "a<j>", position j + 1, length j + 20.
void fill(ProblemStore &store, int slot, int problem)
{
    store.mondai[slot] = QStringLiteral("q%1").arg(problem);
    store.kotae[slot] = QStringLiteral("a%1").arg(problem);
    store.iti[slot] = qint16(problem + 1);
    store.mojisu[slot] = qint16(problem + 20);
}

// The store's slots by the problem each holds, "-" for an empty slot; "?" for a slot whose
// four arrays disagree, which a delete must never leave.
QString slotsOf(const ProblemStore &store)
{
    QStringList held;
    for (int i = 0; i < ProblemStore::slotCount; ++i) {
        if (store.mondai[i].isEmpty() && store.kotae[i].isEmpty() && store.iti[i] == 0 &&
            store.mojisu[i] == 0) {
            held << QStringLiteral("-");
            continue;
        }
        const int j = store.mondai[i].mid(1).toInt();
        ProblemStore expected;
        fill(expected, 0, j);
        const bool whole = store.mondai[i] == expected.mondai[0] &&
                           store.kotae[i] == expected.kotae[0] && store.iti[i] == expected.iti[0] &&
                           store.mojisu[i] == expected.mojisu[0];
        held << (whole ? QString::number(j) : QStringLiteral("?"));
    }
    return held.join(u' ');
}

} // namespace

// clang-format off
void CoreProblemStore::removeProblem_data()
{
    QTest::addColumn<int>("filled"); // slots 0 to filled - 1 hold their own problem, the rest none
    QTest::addColumn<int>("saigo");
    QTest::addColumn<int>("slot"); // the slot deleted
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("saigoAfter");
    QTest::addColumn<bool>("shortened");

    // Slots behind the set keep what they hold, and the set's last slot takes the one behind it.
    QTest::newRow("the first of three")
        << 11 << 2 << 0 << "1 2 3 3 4 5 6 7 8 9 10" << 1 << true;
    QTest::newRow("the middle of three")
        << 11 << 2 << 1 << "0 2 3 3 4 5 6 7 8 9 10" << 1 << true;
    QTest::newRow("the last of three")
        << 11 << 2 << 2 << "0 1 3 3 4 5 6 7 8 9 10" << 1 << true;
    // In a set the editor made, the spare slot 10 is empty, and so becomes the last slot.
    QTest::newRow("the last of ten")
        << 10 << 9 << 9 << "0 1 2 3 4 5 6 7 8 - -" << 8 << true;
    QTest::newRow("the fifth of ten")
        << 10 << 9 << 4 << "0 1 2 3 5 6 7 8 9 - -" << 8 << true;
    // A loaded set of eleven: behind slot 10 there is nothing, so slot 10 is emptied.
    QTest::newRow("the first of eleven")
        << 11 << 10 << 0 << "1 2 3 4 5 6 7 8 9 10 -" << 9 << true;
    QTest::newRow("the last of eleven")
        << 11 << 10 << 10 << "0 1 2 3 4 5 6 7 8 9 -" << 9 << true;
    // A count beyond the store moves what the store holds and counts one less.
    QTest::newRow("a count beyond the store")
        << 11 << 12 << 3 << "0 1 2 4 5 6 7 8 9 10 -" << 11 << true;
    // The only problem: its slot takes slot 1, and the set keeps its one problem.
    QTest::newRow("the only problem")
        << 3 << 0 << 0 << "1 1 2 - - - - - - - -" << 0 << false;
    QTest::newRow("the only problem, nothing behind")
        << 1 << 0 << 0 << "- - - - - - - - - - -" << 0 << false;
    // A loaded file's negative count holds no problem: nothing moves.
    QTest::newRow("a negative count")
        << 3 << -1 << 0 << "0 1 2 - - - - - - - -" << -1 << false;
    QTest::newRow("a slot before the first")
        << 3 << 2 << -1 << "0 1 2 - - - - - - - -" << 2 << false;
}
// clang-format on

void CoreProblemStore::removeProblem()
{
    QFETCH(int, filled);
    QFETCH(int, saigo);
    QFETCH(int, slot);
    QFETCH(QString, after);
    QFETCH(int, saigoAfter);
    QFETCH(bool, shortened);
    ProblemStore store;
    for (int i = 0; i < filled; ++i) fill(store, i, i);
    store.saigo = qint16(saigo);
    QCOMPARE(store.removeProblem(slot), shortened);
    QCOMPARE(slotsOf(store), after);
    QCOMPARE(int(store.saigo), saigoAfter);
}

QTEST_APPLESS_MAIN(CoreProblemStore)
#include "core_problemstore.moc"
