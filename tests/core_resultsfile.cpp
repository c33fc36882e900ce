// The results log and its file: reading, recording a run, setting name and grade, clearing,
// saving, the 50-record limit, and files that cannot be read as results.
#include "core/resultslog.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class CoreResultsFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fileName_data();
    void fileName();
    void example();
    void readsAsEmpty_data();
    void readsAsEmpty();
    void savesSingleZeroLine_data();
    void savesSingleZeroLine();
    void recordOfARun_data();
    void recordOfARun();
    void dateIsWrittenTheJapaneseWay_data();
    void dateIsWrittenTheJapaneseWay();
    void olderDateFormsRead_data();
    void olderDateFormsRead();
    void fullFileStaysUnchanged();
    void tableHoldsNoMore();
    void unreadableFile_data();
    void unreadableFile();
    void cellThatCannotBeWritten();

private:
    std::unique_ptr<QTemporaryDir> dir;
    // A fixed moment, so the recorded date does not depend on the day the tests run.
    const QDateTime now{QDate(2026, 12, 20), QTime(10, 0)};
};

namespace {

SharedState everyone() { return SharedState(); }

// Both fields are needed: without hitori the name is ignored, and without a name there is no file.
SharedState learner(const QString &name)
{
    SharedState state;
    state.hitori = true;
    state.namae = name;
    return state;
}

// The cells of record i, counted from 1 as the table's rows.
QStringList recordOf(const ResultsLog &log, int i)
{
    QStringList cells;
    for (const ResultsCell cell : resultsCells) cells << log.records[size_t(i - 1)][cell];
    return cells;
}

} // namespace

void CoreResultsFile::init() { QVERIFY(enterTemporaryFolder(dir)); }

// clang-format off
void CoreResultsFile::fileName_data()
{
    QTest::addColumn<bool>("hitori");
    QTest::addColumn<QString>("namae");
    QTest::addColumn<QString>("expected");
    QTest::newRow("everyone") << false << "" << "piyo2.dat";
    QTest::newRow("everyone, a name left over") << false << "たろう" << "piyo2.dat";
    QTest::newRow("a learner") << true << "たろう" << "たろう.dat";
    // An empty result means that there is no file to use; the two rows below get it for names that
    // must not become a file name.
    QTest::newRow("personal mode without a name") << true << "" << "";
    QTest::newRow("a name that leaves the folder") << true << "../piyo" << "";
    // Where file names ignore case, PIYO2.dat would be everyone's piyo2.dat, so the comparison has
    // to ignore case as well.
    QTest::newRow("a name that is another data file") << true << "PIYO2" << "";
}
// clang-format on

void CoreResultsFile::fileName()
{
    QFETCH(bool, hitori);
    QFETCH(QString, namae);
    QFETCH(QString, expected);
    SharedState state;
    state.hitori = hitori;
    state.namae = namae;
    QCOMPARE(resultsFileName(state), expected);
}

// The record of たろう's run: the five lines of the file, byte for byte, both ways.
void CoreResultsFile::example()
{
    const QByteArray bytes = fileContent(TEST_DATA "/results-example.dat");
    // One count line, then five quoted lines for the record, one for each cell.
    QCOMPARE(bytes, QByteArray::fromHex("310d0a"
                                        "2282bd82eb82a4220d0a"
                                        "2239392f30312f3133220d0a"
                                        "228251944e220d0a"
                                        "2282b382ad82e7220d0a"
                                        "223730935f220d0a"));
    writeFile("たろう.dat", bytes);
    ResultsLog log;
    QVERIFY(log.kekka_yomu(learner("たろう")));
    QCOMPARE(log.kensu, qint16(1));
    QCOMPARE(recordOf(log, 1), (QStringList{"たろう", "99/01/13", "２年", "さくら", "70点"}));
    // Saving an unchanged log must give back the same bytes, so merely opening and saving a file
    // never alters it.
    QVERIFY(log.kekka_hozon(learner("たろう")));
    QCOMPARE(fileContent("たろう.dat"), bytes);
}

void CoreResultsFile::readsAsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::newRow("no file yet") << QByteArray();
    QTest::newRow("a new learner's file") << fileContent(TEST_DATA "/new-learner.dat");
    // Empty but not null, so readsAsEmpty does write a file, one of zero bytes; the null array in
    // the first row writes none.
    QTest::newRow("a file of no bytes, left by a cut-off save") << QByteArray("");
    QTest::newRow("an empty log") << QByteArray("0\r\n");
    QTest::newRow("a count of 0 with further lines") << cp932Lines("0\n\"a\"\n\"b\"\n");
}

void CoreResultsFile::readsAsEmpty()
{
    QFETCH(QByteArray, bytes);
    if (!bytes.isNull()) writeFile("piyo2.dat", bytes);
    ResultsLog log;
    // A missing file counts as a successful read of an empty log, which is why the save below is
    // allowed.
    QVERIFY(log.kekka_yomu(everyone()));
    QCOMPARE(log.kensu, qint16(0));
    QVERIFY(log.kekka_hozon(everyone()));
    // Lines that followed a count of 0 are gone after the save, as only what the log holds is
    // written.
    QCOMPARE(fileContent("piyo2.dat"), QByteArray("0\r\n"));
}

// Clearing, or setting name and grade on an empty log, saves the single line 0.
void CoreResultsFile::savesSingleZeroLine_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("cleared log") << true;
    QTest::newRow("name and grade on an empty log") << false;
}

void CoreResultsFile::savesSingleZeroLine()
{
    QFETCH(bool, clear);
    const SharedState state = learner("たろう");
    // The row that does not clear starts from a 0 with blanks around it, which still reads as a
    // count.
    writeFile("たろう.dat",
              clear ? fileContent(TEST_DATA "/results-50.dat") : QByteArray(" 0 \r\n"));
    ResultsLog log;
    QVERIFY(log.kekka_yomu(state));
    if (clear) log.kekka_kesu();
    QCOMPARE(log.kensu, qint16(0));
    // With no records there is no last one to name, so the call must leave the log as it is.
    log.kekka_kakutei("はなこ", "３年");
    QCOMPARE(log.kensu, qint16(0));
    QVERIFY(log.kekka_hozon(state));
    QCOMPARE(fileContent("たろう.dat"), QByteArray("0\r\n"));
}

void CoreResultsFile::recordOfARun_data()
{
    QTest::addColumn<int>("seikaisu");
    // Each right answer is worth ten points: 7 gives "70点".
    QTest::addColumn<QString>("points");
    QTest::newRow("no right answer") << 0 << "0点";
    QTest::newRow("seven") << 7 << "70点";
    QTest::newRow("all ten") << 10 << "100点";
}

// A run recorded in everyone mode, then named and graded, saved and read back.
void CoreResultsFile::recordOfARun()
{
    QFETCH(int, seikaisu);
    QFETCH(QString, points);
    SharedState state;
    state.seikaisu = qint16(seikaisu);
    state.naiyou = "2ねん-01";
    // Starting from one record shows that the run is appended behind it and that the count becomes
    // 2.
    writeFile("piyo2.dat", fileContent(TEST_DATA "/results-example.dat"));

    ResultsLog log;
    QVERIFY(log.kekka_yomu(state));
    log.kekka_tuika(state, "１年", now);
    QCOMPARE(log.kensu, qint16(2));
    // Taken from the log rather than written out, so this test holds for whatever short date
    // format the system has.
    const QString date = log.hiduke;
    // The name stays empty until kekka_kakutei sets it; the grade passed in stands until then.
    QCOMPARE(recordOf(log, 2), (QStringList{"", date, "１年", "2ねん-01", points}));
    QVERIFY(log.kekka_hozon(state));
    const QByteArray saved = fileContent("piyo2.dat");
    QVERIFY(saved.startsWith("2\r\n"));
    QVERIFY(saved.endsWith("\r\n\"\"\r\n\"" + cp932(date) + "\"\r\n\"" + cp932("１年") +
                           "\"\r\n\"" + cp932("2ねん-01") + "\"\r\n\"" + cp932(points) + "\"\r\n"));
    // One count line and two records of five lines make 11.
    QCOMPARE(saved.count('\n'), 11);

    log.kekka_kakutei("じろう", "２年");
    QVERIFY(log.kekka_hozon(state));
    ResultsLog read;
    QVERIFY(read.kekka_yomu(state));
    // The first record keeps its own name and grade, since only the last one is changed.
    QCOMPARE(recordOf(read, 1), (QStringList{"たろう", "99/01/13", "２年", "さくら", "70点"}));
    QCOMPARE(recordOf(read, 2), (QStringList{"じろう", date, "２年", "2ねん-01", points}));
}

void CoreResultsFile::dateIsWrittenTheJapaneseWay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("written");
    QTest::newRow("late in the year") << QDate(2026, 12, 20) << "2026/12/20";
    QTest::newRow("month and day of one digit") << QDate(2027, 1, 5) << "2027/01/05";
}

// The date of a run is written yyyy/MM/dd under every locale (the suite runs under C.UTF-8
// and ja_JP.UTF-8), so that a classroom's file holds one form whichever desktop recorded the
// run; the whole date, where eight characters of date and time would cut a four-digit year's
// date short.
void CoreResultsFile::dateIsWrittenTheJapaneseWay()
{
    QFETCH(QDate, day);
    QFETCH(QString, written);
    ResultsLog log;
    log.kekka_tuika(everyone(), "１年", QDateTime(day, QTime(23, 59)));
    QCOMPARE(log.records[0][ResultsCell::Date], written);
    QCOMPARE(log.hiduke, written);
}

void CoreResultsFile::olderDateFormsRead_data()
{
    QTest::addColumn<QString>("date");
    QTest::newRow("two-digit year, Japanese") << "99/01/13";
    QTest::newRow("four-digit year, Japanese") << "2026/12/30";
    QTest::newRow("C locale") << "30 Dec 2026";
    QTest::newRow("American") << "12/30/26";
    QTest::newRow("German") << "30.12.26";
}

// Older versions wrote the system's short date form of whatever locale they ran under: such
// a date reads as the text it is and is saved back unchanged, beside a run recorded now.
void CoreResultsFile::olderDateFormsRead()
{
    QFETCH(QString, date);
    const QByteArray bytes =
        cp932Lines("1\n\"たろう\"\n\"" + date + "\"\n\"２年\"\n\"さくら\"\n\"70点\"\n");
    writeFile("piyo2.dat", bytes);
    ResultsLog log;
    QVERIFY(log.kekka_yomu(everyone()));
    QCOMPARE(recordOf(log, 1), (QStringList{"たろう", date, "２年", "さくら", "70点"}));
    log.kekka_tuika(everyone(), "１年", now);
    QVERIFY(log.kekka_hozon(everyone()));
    QVERIFY(fileContent("piyo2.dat").startsWith("2" + bytes.mid(1)));
}

void CoreResultsFile::fullFileStaysUnchanged()
{
    const QByteArray full = fileContent(TEST_DATA "/results-50.dat");
    // 1 count line + 50 records × 5 lines = 251.
    QCOMPARE(full.count('\n'), 251);
    writeFile("piyo2.dat", full);
    ResultsLog log;
    QVERIFY(log.kekka_yomu(everyone()));
    QCOMPARE(log.kensu, qint16(50));
    log.kekka_tuika(everyone(), "１年", now);
    // In memory the log does take a 51st record, so the limit of 50 applies to the file and not to
    // the table.
    QCOMPARE(log.kensu, qint16(51));
    // The save reports success although the new run is not written; a caller cannot tell from the
    // result that the file was full.
    QVERIFY(log.kekka_hozon(everyone()));
    QCOMPARE(fileContent("piyo2.dat"), full);
}

// A file of 53 records, made by hand, fills every row; recording a run adds nothing.
void CoreResultsFile::tableHoldsNoMore()
{
    QString text = "53\n";
    for (int i = 1; i <= 53; ++i)
        text += QStringLiteral("\"n%1\"\n\"d\"\n\"g\"\n\"s\"\n\"p\"\n").arg(i);
    writeFile("piyo2.dat", cp932Lines(text));
    ResultsLog log;
    QVERIFY(log.kekka_yomu(everyone()));
    QCOMPARE(log.kensu, qint16(53));
    log.kekka_tuika(everyone(), "１年", now);
    QCOMPARE(log.kensu, qint16(53));
    QCOMPARE(log.records[52][ResultsCell::Name], QStringLiteral("n53"));
}

// clang-format off
void CoreResultsFile::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Differs from a file of no bytes, which reads as an empty log: here there is a line, but no
    // count in it.
    QTest::newRow("a blank line") << QByteArray(" \r\n");
    QTest::newRow("count not a number") << cp932Lines("abc\n\"a\"\n");
    QTest::newRow("count below 0") << cp932Lines("-1\n");
    QTest::newRow("count above 53") << cp932Lines("54\n");
    QTest::newRow("count out of range") << cp932Lines("40000\n");
    // Two records need ten fields and the file ends after six, so even the complete first record
    // is dropped.
    QTest::newRow("fewer fields than promised") << cp932Lines("2\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"f\"\n");
    // In code page 932 the byte 82 opens a two-byte character, and the quote after it cannot be
    // the second byte.
    QTest::newRow("bad bytes") << QByteArray("1\r\n\"\x82\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
}
// clang-format on

// The log stays empty, and nothing is saved over the file, even after clearing.
void CoreResultsFile::unreadableFile()
{
    QFETCH(QByteArray, bytes);
    writeFile("piyo2.dat", bytes);
    ResultsLog log;
    QVERIFY(!log.kekka_yomu(everyone()));
    QVERIFY(log.readFailed);
    QCOMPARE(log.kensu, qint16(0));
    for (const ResultsCell cell : resultsCells) QVERIFY(log.records[0][cell].isEmpty());
    log.kekka_tuika(everyone(), "１年", now);
    QVERIFY(!log.kekka_hozon(everyone()));
    log.kekka_kesu();
    QVERIFY(!log.kekka_hozon(everyone()));
    QCOMPARE(fileContent("piyo2.dat"), bytes);
}

// A name that the file cannot hold is refused, and the file keeps its records.
void CoreResultsFile::cellThatCannotBeWritten()
{
    const QByteArray before = fileContent(TEST_DATA "/results-example.dat");
    writeFile("piyo2.dat", before);
    ResultsLog log;
    QVERIFY(log.kekka_yomu(everyone()));
    // The quotes are part of the name. The log takes it in memory, and the refusal comes from the
    // save.
    log.kekka_kakutei("\"たろう\"", "２年");
    QVERIFY(!log.kekka_hozon(everyone()));
    QCOMPARE(fileContent("piyo2.dat"), before);
}

QTEST_GUILESS_MAIN(CoreResultsFile)
#include "core_resultsfile.moc"
