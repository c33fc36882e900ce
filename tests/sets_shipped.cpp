// Every problem set that ships with the program reads with the program's own reader and
// holds ten problems a child can practise: the reading inside the question, one or two
// kanji to write.
#include "core/problemstore.h"

#include <QDir>
#include <QtTest>

using namespace piyomoji;

class SetsShipped : public QObject {
    Q_OBJECT
private slots:
    void set_data();
    void set();
};

void SetsShipped::set_data()
{
    QTest::addColumn<QString>("path");
    const QDir sets(QStringLiteral(SHIPPED_SETS));
    const QStringList names = sets.entryList({"*.ka1", "*.ka2", "*.ka3", "*.ka4", "*.ka5", "*.ka6"},
                                             QDir::Files, QDir::Name);
    QVERIFY(names.size() >= 6);
    for (const QString &name : names) QTest::newRow(qPrintable(name)) << sets.filePath(name);
}

void SetsShipped::set()
{
    QFETCH(QString, path);
    ProblemStore store;
    QVERIFY(store.mondai_yomu(path));
    QCOMPARE(store.saigo, qint16(9));
    for (int i = 0; i <= store.saigo; ++i) {
        const QString &question = store.mondai[i];
        const QString &answer = store.kotae[i];
        QVERIFY2(question.size() <= 10, qPrintable(question));
        QVERIFY2(store.iti[i] >= 1 && store.mojisu[i] >= 1, qPrintable(question));
        QVERIFY2(store.iti[i] - 1 + store.mojisu[i] <= question.size(), qPrintable(question));
        QVERIFY2(answer.size() == 1 || answer.size() == 2, qPrintable(answer));
        for (const QChar c : answer) QVERIFY2(c.script() == QChar::Script_Han, qPrintable(answer));
    }
}

QTEST_GUILESS_MAIN(SetsShipped)
#include "sets_shipped.moc"
