// The asking order of a run (ransu): scripted draws give the orders they must, every choice of
// the draws gives an order of its own, and no problem 1 to 9 comes in its own position.
#include "core/askingorder.h"

#include <QList>
#include <QSet>
#include <QtTest>
#include <limits>

using namespace piyomoji;

Q_DECLARE_METATYPE(AskingOrder)

class CoreAskingOrder : public QObject {
    Q_OBJECT
private slots:
    void scripted_data();
    void scripted();
    void everyChoice();
    void shorter_data();
    void shorter();
};

// clang-format off
void CoreAskingOrder::scripted_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<AskingOrder>("expected");

    // Each pass picks slot 1: positions 1 to 9 become the cycle 1→2→…→9→1.
    QTest::newRow("every draw 0")
        << QList<double>(9, 0.0) << AskingOrder{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    // Each pass picks the slot just before its own; the last draw moves problem 0 to the end.
    QTest::newRow("every draw as near 1 as a double gets")
        << QList<double>(9, 1 - std::numeric_limits<double>::epsilon() / 2)
        << AskingOrder{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    QTest::newRow("problem 0 moved to the middle")
        << (QList<double>(8, 0.0) << 0.45) << AskingOrder{5, 2, 3, 4, 0, 6, 7, 8, 9, 1};
    QTest::newRow("mixed draws") << QList<double>{0.9, 0.1, 0.7, 0.3, 0.5, 0.05, 0.95, 0.6, 0.72}
                                 << AskingOrder{5, 7, 4, 6, 9, 3, 2, 0, 1, 8};
    // A source that breaks its range still gives an order: its nearest pick.
    QTest::newRow("draws of 1 and above pick as just below 1")
        << QList<double>{1.0, 1.0, 1.0, 1.0, 7.0, 1.0, 1.0, 1.0, 1.0}
        << AskingOrder{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    QTest::newRow("draws below 0 and not a number pick as 0")
        << QList<double>{-1.0, -0.5, -1e300, std::numeric_limits<double>::quiet_NaN(), -0.1, -2.0,
                         -3.0, -4.0, -5.0}
        << AskingOrder{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
}
// clang-format on

void CoreAskingOrder::scripted()
{
    QFETCH(QList<double>, draws);
    QFETCH(AskingOrder, expected);
    qsizetype drawn = 0;
    const AskingOrder order = askingOrder([&] { return draws.value(drawn++); });
    QCOMPARE(order, expected);
    QCOMPARE(drawn, qsizetype(runLength - 1));
}

// Draws that pick each possible slot in each pass: 8! × 10 choices, each a different order,
// each a permutation of the ten problems with no problem 1 to 9 in its own position. So the
// orders are these 403,200, each as likely as the next.
void CoreAskingOrder::everyChoice()
{
    // The number of slots to choose from in each pass, from the pass at position 9 on.
    QList<int> choices;
    for (int i = runLength - 1; i >= 2; --i) choices << i - 1;
    choices << runLength;
    QList<int> picked(choices.size(), 0);
    QSet<quint64> seen;
    bool more = true;
    while (more) {
        int pass = 0;
        const AskingOrder order = askingOrder([&] {
            const double r = (picked[pass] + 0.5) / choices[pass];
            ++pass;
            return r;
        });
        quint64 key = 0;
        QList<bool> asked(runLength, false);
        for (int k = 0; k < runLength; ++k) {
            QVERIFY(order[k] >= 0 && order[k] < runLength && !asked[order[k]]);
            asked[order[k]] = true;
            if (k > 0) QVERIFY(order[k] != k);
            key = key * runLength + quint64(order[k]);
        }
        seen.insert(key);
        // The next choice, as a counter whose digits run to their number of choices.
        more = false;
        for (qsizetype d = picked.size() - 1; d >= 0 && !more; --d) {
            more = ++picked[d] < choices[d];
            if (!more) picked[d] = 0;
        }
    }
    QCOMPARE(seen.size(), 403200);
}

// clang-format off
void CoreAskingOrder::shorter_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<AskingOrder>("expected");
    QTest::newRow("one problem") << 1 << QList<double>{0.9} << AskingOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("two, exchanged") << 2 << QList<double>{0.9} << AskingOrder{1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("two, kept") << 2 << QList<double>{0.1} << AskingOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("four, every draw 0") << 4 << QList<double>(3, 0.0)
                                        << AskingOrder{0, 2, 3, 1, 4, 5, 6, 7, 8, 9};
    QTest::newRow("four, problem 0 last") << 4 << QList<double>{0.0, 0.0, 0.99}
                                          << AskingOrder{1, 2, 3, 0, 4, 5, 6, 7, 8, 9};
    QTest::newRow("a length above ten asks ten") << 12 << QList<double>(9, 0.0)
                                                 << AskingOrder{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
}
// clang-format on

// A review run of fewer problems asks each of its slots once, in the same shuffle over its
// length; the positions behind it keep their own index and take no draw.
void CoreAskingOrder::shorter()
{
    QFETCH(int, length);
    QFETCH(QList<double>, draws);
    QFETCH(AskingOrder, expected);
    qsizetype drawn = 0;
    QCOMPARE(askingOrder([&] { return draws.value(drawn++); }, length), expected);
    QCOMPARE(drawn, draws.size());
}

QTEST_APPLESS_MAIN(CoreAskingOrder)
#include "core_askingorder.moc"
