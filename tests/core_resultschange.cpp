// A results screen's change applied to its file as it is when OK is pressed: the records that
// other copies recorded meanwhile stay, the screen's own record gets the name and the grade.
#include "core/resultschange.h"
#include "core/sharelock.h"
#include "tests/support/bytes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

using Records = QList<ResultsRecord>;
Q_DECLARE_METATYPE(ResultsRecord)

namespace {

ResultsRecord run(const QString &name, const QString &set, const QString &points = "70点")
{
    return {name, "2026/12/20", "１年", set, points};
}

ResultsRecord named(ResultsRecord record, const QString &name, const QString &grade)
{
    record[0] = name;
    record[2] = grade;
    return record;
}

ResultsLog logOf(const Records &records)
{
    ResultsLog log;
    log.kensu = qint16(records.size());
    std::copy(records.begin(), records.end(), log.records.begin());
    return log;
}

Records recordsOf(const ResultsLog &log)
{
    return Records(log.records.begin(), log.records.begin() + log.kensu);
}

} // namespace

class CoreResultsChange : public QObject {
    Q_OBJECT
private slots:
    void applyTo_data();
    void applyTo();
    void savedUnderTheLock();
    void lockHeldElsewhere();
};

// clang-format off
void CoreResultsChange::applyTo_data()
{
    QTest::addColumn<Records>("file");
    QTest::addColumn<ResultsRecord>("namedRecord");
    QTest::addColumn<bool>("namedInFile");
    QTest::addColumn<Records>("cleared");
    QTest::addColumn<Records>("expected");
    const ResultsRecord a = run("", "1ねん-01"), b = run("はなこ", "2ねん-03", "90点");
    const ResultsRecord mine = run("", "3ねん-05", "40点"), theirs = run("", "4ねん-02", "60点");
    const ResultsRecord none;

    // As on a single PC: the last record gets the name and the grade.
    QTest::newRow("nothing else changed") << Records{a, b, mine} << mine << true << Records{}
                                          << Records{a, b, named(mine, "たろう", "３年")};
    QTest::newRow("another PC recorded a run since")
        << Records{a, mine, theirs} << mine << true << Records{}
        << Records{a, named(mine, "たろう", "３年"), theirs};
    QTest::newRow("the named record is gone") << Records{theirs} << mine << true << Records{}
                                              << Records{theirs};
    QTest::newRow("nothing named") << Records{a, theirs} << none << true << Records{}
                                   << Records{a, theirs};
    QTest::newRow("the same cells twice: the last is named")
        << Records{mine, mine} << mine << true << Records{}
        << Records{mine, named(mine, "たろう", "３年")};
    // A clear takes out what the screen showed, and nothing recorded since.
    QTest::newRow("cleared") << Records{a, b, mine} << mine << true << Records{a, b, mine}
                             << Records{};
    QTest::newRow("cleared, another PC recorded a run since")
        << Records{a, b, theirs} << b << true << Records{a, b} << Records{theirs};
    QTest::newRow("cleared twice over a record the file holds twice")
        << Records{a, a, a} << none << true << Records{a, a} << Records{a};
    // A run that could not be saved when it was recorded is saved with OK.
    QTest::newRow("a run not saved yet") << Records{a, theirs} << mine << false << Records{}
                                         << Records{a, theirs, named(mine, "たろう", "３年")};
    QTest::newRow("a run not saved yet, then cleared")
        << Records{a, theirs} << mine << false << Records{a, mine} << Records{theirs};
}
// clang-format on

void CoreResultsChange::applyTo()
{
    QFETCH(Records, file);
    QFETCH(ResultsRecord, namedRecord);
    QFETCH(bool, namedInFile);
    QFETCH(Records, cleared);
    QFETCH(Records, expected);
    ResultsChange change;
    if (namedRecord != ResultsRecord{}) change.named = namedRecord;
    change.namedInFile = namedInFile;
    change.cleared = cleared;
    ResultsLog log = logOf(file);
    change.applyTo(log, "たろう", "３年");
    QCOMPARE(recordsOf(log), expected);
    // Nothing of the records that went stays behind the log.
    for (int i = log.kensu; i < ResultsLog::capacity; ++i)
        QCOMPARE(log.records[size_t(i)], ResultsRecord{});
}

void CoreResultsChange::savedUnderTheLock()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    const ResultsRecord mine = run("", "3ねん-05", "40点"), theirs = run("", "4ねん-02");
    ResultsLog file = logOf({mine, theirs});
    SharedState state;
    QVERIFY(file.kekka_hozon(state));
    ResultsChange change;
    change.named = mine;
    QVERIFY(saveResultsChange(state, change, "たろう", "３年"));
    ResultsLog saved;
    QVERIFY(saved.kekka_yomu(state));
    QCOMPARE(recordsOf(saved), (Records{named(mine, "たろう", "３年"), theirs}));
    QVERIFY(!QFile::exists(ShareLock::lockFileName("piyo2.dat")));
}

// A PC that holds the file's lock and does not let go: the change fails after the wait, and
// the file is as it was.
void CoreResultsChange::lockHeldElsewhere()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    const ResultsRecord mine = run("", "3ねん-05", "40点");
    SharedState state;
    QVERIFY(logOf({mine}).kekka_hozon(state));
    const QByteArray before = fileContent("piyo2.dat");
    const ShareLock elsewhere("piyo2.dat", ShareLock::standard, {"pc-12", 4242});
    ResultsChange change;
    change.named = mine;
    QVERIFY(!saveResultsChange(state, change, "たろう", "３年"));
    QCOMPARE(fileContent("piyo2.dat"), before);
}

QTEST_GUILESS_MAIN(CoreResultsChange)
#include "core_resultschange.moc"
