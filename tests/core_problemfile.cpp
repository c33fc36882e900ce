// Reading and writing problem-set files: what the store holds after a read that succeeds
// or fails, and the bytes the editor's save writes.
#include "core/problemstore.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

// Tests how a ProblemStore is read from and written to a problem-set file, both by the returned
// bool and by what is left in memory or on disk. The read tests start from a store filled with
// recognisable old content, so that every slot shows whether the file reached it. The save tests
// compare bytes on disk or read the saved file back into a second store. Files are named relative
// to the folder that init() enters before each test function and data row, so rows can reuse the
// same file names.
class CoreProblemFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void example();
    void read_data();
    void read();
    void readMissingFile_data();
    void readMissingFile();
    void roundTrip();
    void saveRefuses_data();
    void saveRefuses();
    void saveIntoMissingFolder();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// A store whose eleven slots all hold "old" content, so a test sees which ones a read set.
ProblemStore oldStore()
{
    ProblemStore store;
    for (int i = 0; i < ProblemStore::slotCount; ++i) {
        store.mondai[i] = QStringLiteral("old%1").arg(i);
        store.kotae[i] = QStringLiteral("古");
        store.iti[i] = 9;
        store.mojisu[i] = 9;
    }
    // No row of read_data() has 5 as its file's count, so a saigo of 5 after a read means that the
    // count was never stored.
    store.saigo = 5;
    return store;
}

// A file of `count` on the first line and then `records` records "q<i>","a<i>",i+1,1.
QByteArray numberedFile(int count, int records)
{
    QString text = QString::number(count) + u'\n';
    for (int i = 0; i < records; ++i)
        text += QStringLiteral("\"q%1\",\"a%1\",%2,1\n").arg(i).arg(i + 1);
    return cp932Lines(text);
}

// The store's slots as one line each, "question|answer|position|length".
QStringList slotsOf(const ProblemStore &store)
{
    QStringList lines;
    // Goes through all the slots and not just up to saigo, so a write behind the set's end shows
    // up too.
    for (int i = 0; i < ProblemStore::slotCount; ++i)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(store.mondai[i], store.kotae[i])
                     .arg(store.iti[i])
                     .arg(store.mojisu[i]);
    return lines;
}

// Must match what oldStore() puts into a slot, as numberedSlot() must match the records of
// numberedFile().
QString oldSlot(int i) { return QStringLiteral("old%1|古|9|9").arg(i); }
QString numberedSlot(int i) { return QStringLiteral("q%1|a%1|%2|1").arg(i).arg(i + 1); }

} // namespace

void CoreProblemFile::init() { QVERIFY(enterTemporaryFolder(dir)); }

// The two-problem set as the editor writes it, byte for byte, and read back.
void CoreProblemFile::example()
{
    const QByteArray expected = fileContent(TEST_DATA "/example.kam");
    // Pins the sample file itself first, so that a changed sample is not mistaken for a fault in
    // saving or reading.
    QCOMPARE(expected, QByteArray::fromHex("310d0a"
                                           "228384837d82c982cc82da82e9222c228e5222"
                                           "2c312c320d0a"
                                           "2282a082a882a2835c8389222c228bf322"
                                           "2c342c320d0a"));
    ProblemStore store;
    // saigo is the index of the last problem, not the number of problems: 1 means that slots 0 and
    // 1 are in use.
    store.saigo = 1;
    store.mondai[0] = QStringLiteral("ヤマにのぼる");
    store.kotae[0] = QStringLiteral("山");
    store.iti[0] = 1;
    store.mojisu[0] = 2;
    store.mondai[1] = QStringLiteral("あおいソラ");
    store.kotae[1] = QStringLiteral("空");
    // Positions count from 1: ソラ starts at the fourth character of あおいソラ and is two characters
    // long.
    store.iti[1] = 4;
    store.mojisu[1] = 2;
    QVERIFY(store.mondai_hozon("set.kam"));
    QCOMPARE(fileContent("set.kam"), expected);

    ProblemStore read;
    QVERIFY(read.mondai_yomu(TEST_DATA "/example.kam"));
    QCOMPARE(read.saigo, qint16(1));
    QCOMPARE(slotsOf(read).mid(0, 2), slotsOf(store).mid(0, 2));
}

// clang-format off
void CoreProblemFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("saigo");
    QTest::addColumn<QStringList>("expectedSlots");

    // The expected slots after a read that filled the first `filled` ones; numbered(0) is a store
    // whose slots the read left alone.
    auto numbered = [](int filled) {
        QStringList filledSlots;
        for (int i = 0; i < ProblemStore::slotCount; ++i)
            filledSlots << (i < filled ? numberedSlot(i) : oldSlot(i));
        return filledSlots;
    };

    QTest::newRow("ten problems") << numberedFile(9, 10) << true << 9 << numbered(10);
    QTest::newRow("a count of 10 fills slot 10") << numberedFile(10, 11) << true << 10
                                                 << numbered(11);
    // The slots end at index 10, so the twelfth record has no place. The eleven before it stay in
    // the store, and saigo keeps the 11 from the file although the read fails.
    QTest::newRow("a count of 11 fails after slot 10") << numberedFile(11, 12) << false << 11
                                                       << numbered(11);
    QTest::newRow("a large count fails after slot 10") << numberedFile(32767, 12) << false
                                                       << 32767 << numbered(11);
    QTest::newRow("a negative count reads nothing") << numberedFile(-1, 3) << true << -1
                                                    << numbered(0);
    QTest::newRow("fewer records than the count") << numberedFile(4, 3) << false << 4
                                                  << numbered(3);
    QTest::newRow("records after the last are not read") << numberedFile(1, 5) << true << 1
                                                         << numbered(2);
    QTest::newRow("all fields on one line")
        << cp932("1,\"q0\",\"a0\",1,1,\"q1\",\"a1\",2,1") << true << 1 << numbered(2);
    QTest::newRow("one field a line")
        << cp932Lines("1\n\"q0\"\n\"a0\"\n1\n1\n\"q1\"\n\"a1\"\n2\n1\n") << true << 1 << numbered(2);

    // The second record ends after its answer, so slot 1 has the new question and answer beside
    // the old position and length, 9 and 9.
    QStringList partial = numbered(1);
    partial[1] = QStringLiteral("q1|a1|9|9");
    QTest::newRow("a slot read in part keeps the fields read")
        << cp932Lines("1\n\"q0\",\"a0\",1,1\n\"q1\",\"a1\"") << false << 1 << partial;

    QStringList textNumbers = numbered(0);
    textNumbers[0] = QStringLiteral("q|a|0|0");
    QTest::newRow("text in the number fields reads as 0")
        << cp932Lines("0\n\"q\",\"a\",x,\"\"\n") << true << 0 << textNumbers;

    // 40000 is above 32767, the largest qint16. The question and answer before it are already
    // stored, while the position and the length after it stay old.
    QStringList tooFar = numbered(0);
    tooFar[0] = QStringLiteral("q|a|9|9");
    QTest::newRow("a position of 40000 fails") << cp932Lines("0\n\"q\",\"a\",40000,1\n") << false
                                               << 0 << tooFar;
    // Here the count itself does not fit, so saigo keeps the 5 of oldStore(), unlike the rows that
    // fail later and show the file's count.
    QTest::newRow("a count of 40000 fails on the count") << cp932Lines("40000\n") << false << 5
                                                         << numbered(0);
    QTest::newRow("an empty file fails on the count") << QByteArray() << false << 5 << numbered(0);

    // A read checks neither for an empty question nor whether position and length lie within it:
    // position 0 and length 11 come through unchanged.
    QStringList odd = numbered(0);
    odd[0] = QStringLiteral("|山山山|0|11");
    QTest::newRow("odd problems are taken as they are")
        << cp932Lines("0\n\"\",\"山山山\",0,11\n") << true << 0 << odd;
}
// clang-format on

void CoreProblemFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, saigo);
    QFETCH(QStringList, expectedSlots);
    writeFile("set.ka1", bytes);
    ProblemStore store = oldStore();
    QCOMPARE(store.mondai_yomu("set.ka1"), ok);
    QCOMPARE(store.saigo, qint16(saigo));
    QCOMPARE(slotsOf(store), expectedSlots);
}

void CoreProblemFile::readMissingFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no such file") << "none.kam";
    QTest::newRow("an empty name") << "";
    QTest::newRow("a folder") << ".";
}

void CoreProblemFile::readMissingFile()
{
    QFETCH(QString, fileName);
    ProblemStore store = oldStore();
    QVERIFY(!store.mondai_yomu(fileName));
    // A file that cannot be opened must leave the whole store as it was, unlike a read that fails
    // midway.
    QCOMPARE(slotsOf(store), slotsOf(oldStore()));
    QCOMPARE(store.saigo, qint16(5));
}

void CoreProblemFile::roundTrip()
{
    ProblemStore store;
    store.saigo = 9;
    for (int i = 0; i <= store.saigo; ++i) {
        // The comma must stay inside its quoted field, and ① and 髙 are in code page 932 but not in
        // plain JIS X 0208.
        store.mondai[i] = QStringLiteral("ガッコウ, %1 ～①髙").arg(i);
        store.kotae[i] = i == 3 ? QString() : QStringLiteral("学校");
        // Runs from -3 to 6, so negative positions and 0 have to survive as well.
        store.iti[i] = qint16(i - 3);
        store.mojisu[i] = qint16(i * 1000);
    }
    // Slot 10 lies behind saigo, so the save must leave it out; the last check finds it empty in
    // the store read back.
    store.mondai[10] = QStringLiteral("spare");
    QVERIFY(store.mondai_hozon("set.kam"));
    // The empty answer of slot 3 must be written as a pair of quotes, not left out.
    QVERIFY(fileContent("set.kam").contains("\"\","));

    ProblemStore read;
    QVERIFY(read.mondai_yomu("set.kam"));
    QCOMPARE(read.saigo, store.saigo);
    QCOMPARE(slotsOf(read).mid(0, 10), slotsOf(store).mid(0, 10));
    QVERIFY(read.mondai[10].isEmpty());
}

// A set that would not read back as it stands is not written, and the file before stays.
void CoreProblemFile::saveRefuses_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("saigo");
    QTest::newRow("a double quote") << "\"ヤマ\"にのぼる" << 0;
    QTest::newRow("outside code page 932") << "ヤマ😀" << 0;
    // With eleven slots the highest valid saigo is 10.
    QTest::newRow("a count beyond the slots") << "ヤマ" << 11;
}

void CoreProblemFile::saveRefuses()
{
    QFETCH(QString, question);
    QFETCH(int, saigo);
    const QByteArray before = fileContent(TEST_DATA "/example.kam");
    writeFile("set.kam", before);
    ProblemStore store;
    store.saigo = qint16(saigo);
    store.mondai[0] = question;
    QVERIFY(!store.mondai_hozon("set.kam"));
    QCOMPARE(fileContent("set.kam"), before);
    // Also catches a leftover helper file beside the set after a refused save.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{"set.kam"});
}

void CoreProblemFile::saveIntoMissingFolder()
{
    ProblemStore store;
    QVERIFY(!store.mondai_hozon("none/set.kam"));
    QVERIFY(!store.mondai_hozon(""));
}

// Runs the tests without a GUI. The .moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(CoreProblemFile)
#include "core_problemfile.moc"
