// The program's one number rule: the number at the start of a text, half-width or full-width,
// and the number a box shows.
#include "core/number.h"

#include <QtTest>

using namespace piyomoji;

class CoreNumber : public QObject {
    Q_OBJECT
private slots:
    void leading_data();
    void leading();
};

void CoreNumber::leading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");   // characters of the number; 0: none at the start
    QTest::addColumn<bool>("inRange"); // the value fits in 16 bits
    QTest::addColumn<int>("shown");    // what a box holding the text shows

    QTest::newRow("digits") << "12" << 2 << true << 12;
    QTest::newRow("full-width digits") << "１２" << 2 << true << 12;
    QTest::newRow("half and full width mixed") << "1２" << 2 << true << 12;
    QTest::newRow("a minus sign") << "-5" << 2 << true << -5;
    QTest::newRow("a full-width minus sign") << "－５" << 2 << true << -5;
    QTest::newRow("leading zeros") << "007" << 3 << true << 7;
    QTest::newRow("what follows the digits") << "12ab" << 2 << true << 12;
    QTest::newRow("empty") << "" << 0 << false << 0;
    QTest::newRow("a sign alone") << "-" << 0 << false << 0;
    QTest::newRow("letters first") << "a1" << 0 << false << 0;
    QTest::newRow("a blank first") << " 1" << 0 << false << 0;
    QTest::newRow("a plus sign") << "+1" << 0 << false << 0;
    QTest::newRow("kanji numerals are no digits") << "十二" << 0 << false << 0;
    QTest::newRow("the top of the range") << "32767" << 5 << true << 32767;
    QTest::newRow("the bottom of the range") << "-32768" << 6 << true << -32768;
    QTest::newRow("beyond the top stops there") << "32768" << 5 << false << 32767;
    QTest::newRow("beyond the bottom stops there") << "－９９９９９９" << 7 << false << -32768;
    QTest::newRow("many digits") << QString(40, u'9') << 40 << false << 32767;
}

void CoreNumber::leading()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(bool, inRange);
    QFETCH(int, shown);
    const LeadingNumber number = leadingNumber(text);
    QCOMPARE(int(number.length), length);
    QCOMPARE(number.value.has_value(), inRange);
    if (inRange) QCOMPARE(int(*number.value), shown);
    QCOMPARE(int(shownNumber(text)), shown);
}

QTEST_APPLESS_MAIN(CoreNumber)
#include "core_number.moc"
