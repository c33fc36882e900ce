// A run recorded into the results file under its lock, with what came of it; and a results
// screen's change applied to its file as it is when OK is pressed: the records that other
// copies recorded meanwhile stay, the screen's own record gets the name and the grade.
#include "core/resultschange.h"
#include "core/sharelock.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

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
    record[ResultsCell::Name] = name;
    record[ResultsCell::Grade] = grade;
    return record;
}

ResultsLog logOf(const Records &records)
{
    ResultsLog log;
    log.hold(records);
    return log;
}

Records recordsOf(const ResultsLog &log)
{
    const std::span<const ResultsRecord> held = log.held();
    return Records(held.begin(), held.end());
}

} // namespace

class CoreResultsChange : public QObject {
    Q_OBJECT
private slots:
    void init();
    void applyTo_data();
    void applyTo();
    void savedUnderTheLock();
    void lockHeldElsewhere();
    void recordRun_data();
    void recordRun();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreResultsChange::init() { QVERIFY(enterTemporaryFolder(dir)); }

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

// clang-format off
void CoreResultsChange::recordRun_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Records>("file"); // what the file holds before the run
    QTest::addColumn<int>("outcome");  // ResultsOutcome::Kind
    QTest::addColumn<QString>("grade"); // the run's
    const ResultsRecord a = named(run("はなこ", "1ねん-01"), "はなこ", "３年");
    const ResultsRecord noGrade = named(run("", "2ねん-03"), "", "ごねんせい");
    using O = ResultsOutcome;
    QTest::newRow("no file yet") << "" << Records{} << int(O::Done) << "１年";
    QTest::newRow("a file with records") << "" << Records{noGrade, a} << int(O::Done) << "３年";
    QTest::newRow("the last record's grade is none of the six")
        << "" << Records{a, noGrade} << int(O::Done) << "１年";
    QTest::newRow("a full file") << "" << Records(ResultsLog::fileLimit, a) << int(O::Full) << "３年";
    QTest::newRow("an unreadable file") << "unreadable" << Records{} << int(O::Unreadable) << "";
    QTest::newRow("the lock held elsewhere") << "busy" << Records{a} << int(O::Busy) << "３年";
    QTest::newRow("a set name the file cannot hold")
        << "cannot be written" << Records{a} << int(O::Failed) << "３年";
}
// clang-format on

// The run is appended to the file as it is, with the grade of its latest record, and saved;
// the outcome tells a busy folder from a failed save, a full file and one that cannot be
// read. Whatever it is, the file keeps its records, the log shows what was read with the run,
// and the change of OK names the run, which it adds to the file unless it is there already.
void CoreResultsChange::recordRun()
{
    QFETCH(QString, how);
    QFETCH(Records, file);
    QFETCH(int, outcome);
    QFETCH(QString, grade);
    SharedState state;
    state.seikaisu = 7;
    state.naiyou = how == "cannot be written" ? "ひよこ🐣" : "3ねん-05";
    if (how == "unreadable")
        writeFile("piyo2.dat", cp932Lines("abc\n"));
    else if (!file.isEmpty())
        QVERIFY(logOf(file).kekka_hozon(state));
    const QByteArray before = fileContent("piyo2.dat");
    // Another PC's lock, kept fresh while it holds it.
    std::optional<ShareLock> elsewhere;
    if (how == "busy")
        elsewhere.emplace("piyo2.dat", ShareLock::standard, ShareLock::Holder{"pc-12", 4242});

    const OpenedResults opened =
        piyomoji::recordRun(state, QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    QCOMPARE(int(opened.outcome.kind), outcome);
    QCOMPARE(bool(opened.outcome),
             outcome == ResultsOutcome::Done || outcome == ResultsOutcome::Full);
    QCOMPARE(opened.lastRead, file.isEmpty() ? std::nullopt : std::optional(file.last()));
    elsewhere.reset();
    QVERIFY(!QFile::exists(ShareLock::lockFileName("piyo2.dat")));
    if (outcome == ResultsOutcome::Unreadable) {
        QVERIFY(opened.log.readFailed);
        QCOMPARE(opened.log.kensu, qint16(0));
        QCOMPARE(opened.change.named, std::nullopt);
        QCOMPARE(fileContent("piyo2.dat"), before);
        return;
    }
    const ResultsRecord recorded{"", opened.log.hiduke, grade, state.naiyou, "70点"};
    QCOMPARE(recordsOf(opened.log), file + Records{recorded});
    QCOMPARE(opened.change.named, std::optional(recorded));
    QCOMPARE(opened.change.namedInFile, outcome == ResultsOutcome::Done);
    if (outcome != ResultsOutcome::Done) {
        QCOMPARE(fileContent("piyo2.dat"), before);
        return;
    }
    ResultsLog saved;
    QVERIFY(saved.kekka_yomu(state));
    QCOMPARE(recordsOf(saved), file + Records{recorded});
}

QTEST_GUILESS_MAIN(CoreResultsChange)
#include "core_resultschange.moc"
