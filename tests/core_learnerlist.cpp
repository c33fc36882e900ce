// The learner list "k0siyou.dat", the learners' own results files, and which names can
// stand in the list at all.
#include "core/filestem.h"
#include "core/learnerlist.h"
#include "tests/support/bytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace piyomoji;

class CoreLearnerList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void write_data();
    void write();
    void writeRefuses_data();
    void writeRefuses();
    void read_data();
    void read();
    void addAndDelete();
    void removeLearner_data();
    void removeLearner();
    void addLearnerFails_data();
    void addLearnerFails();
    void personalFileKeepsExisting();
    void unlistedFileNotHandedOn_data();
    void unlistedFileNotHandedOn();
    void unlistedLinkLeftAlone();
    void personalFileWholeOrNotAtAll();
    void personalFileRefusesBadNames_data();
    void personalFileRefusesBadNames();
    void plainStem_data();
    void plainStem();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreLearnerList::init() { QVERIFY(enterTemporaryFolder(dir)); }

// clang-format off
void CoreLearnerList::write_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no names") << QStringList() << QByteArray(" 0 \r\n");
    QTest::newRow("one") << QStringList{"A"} << QByteArray(" 1 \r\nA\r\n");
    QTest::newRow("kana and kanji")
        << QStringList{"たろう", "花子"} << QByteArray::fromHex("2032200d0a82bd82eb82a40d0a89d48e710d0a");
}
// clang-format on

void CoreLearnerList::write()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, expected);
    QVERIFY(writeLearnerList(names));
    QCOMPARE(fileContent("k0siyou.dat"), expected);
    QCOMPARE(readLearnerList(), names);
}

void CoreLearnerList::writeRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a comma") << "a,b";
    QTest::newRow("a leading blank") << " a";
    QTest::newRow("a leading quote") << "\"a";
    QTest::newRow("outside code page 932") << "😀";
}

// A list that would not read back as written is not written; the list before stays.
void CoreLearnerList::writeRefuses()
{
    QFETCH(QString, name);
    QVERIFY(writeLearnerList({"A"}));
    QVERIFY(!writeLearnerList({"B", name}));
    QCOMPARE(fileContent("k0siyou.dat"), QByteArray(" 1 \r\nA\r\n"));
}

// clang-format off
void CoreLearnerList::read_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("no list yet") << QByteArray() << true << QStringList();
    QTest::newRow("written by the program") << cp932Lines(" 2 \nたろう\nはなこ\n") << true
                                            << QStringList{"たろう", "はなこ"};
    QTest::newRow("a count of 0 with names after it") << cp932Lines(" 0 \nA\n") << true
                                                      << QStringList();
    QTest::newRow("a negative count") << cp932Lines("-2 \nA\nB\n") << true << QStringList();
    QTest::newRow("fewer names than the count") << cp932Lines(" 3 \nA\nB\n") << true
                                                << QStringList{"A", "B"};
    QTest::newRow("names that are no plain stem are left out")
        << cp932Lines(" 7 \n../x\nCON\npiyo2\na/b\n\nc:d\nB\n") << true << QStringList{"B"};
    QTest::newRow("a count out of range") << cp932Lines("40000\nA\n") << false << QStringList();
    QTest::newRow("bad bytes") << QByteArray(" 2 \r\nA\r\n\x82\r\n") << false << QStringList();
    QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf 1 \r\nA\r\n") << false
                                       << QStringList();
    QTest::newRow("a byte-order mark, no blank") << QByteArray("\xef\xbb\xbf" "1\r\nA\r\n")
                                                 << false << QStringList();
    QTest::newRow("a count that is text") << cp932Lines("ふたり\nA\nB\n") << false << QStringList();
    QTest::newRow("a name where the count belongs") << cp932Lines("A\nB\n") << false
                                                    << QStringList();
    QTest::newRow("an empty count line") << cp932Lines("\nA\n") << false << QStringList();
}
// clang-format on

void CoreLearnerList::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);
    if (!bytes.isEmpty()) writeFile("k0siyou.dat", bytes);
    const auto read = readLearnerList();
    QCOMPARE(read.has_value(), ok);
    if (ok) QCOMPARE(*read, names);
}

// The learner dialog's steps: add A to an empty list, add two more, delete the second,
// delete the rest.
void CoreLearnerList::addAndDelete()
{
    QVERIFY(writeLearnerList({}));
    QVERIFY(createPersonalResults("A"));
    QVERIFY(writeLearnerList({"A"}));
    QCOMPARE(fileContent("k0siyou.dat"), QByteArray(" 1 \r\nA\r\n"));
    QCOMPARE(fileContent("A.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(fileContent("A.dat"), fileContent(TEST_DATA "/new-learner.dat"));

    QVERIFY(createPersonalResults("たろう"));
    QVERIFY(createPersonalResults("C"));
    QVERIFY(writeLearnerList({"A", "たろう", "C"}));
    QVERIFY(deletePersonalResults("たろう"));
    QVERIFY(writeLearnerList({"A", "C"}));
    QCOMPARE(fileContent("k0siyou.dat"), QByteArray(" 2 \r\nA\r\nC\r\n"));
    QVERIFY(!QFile::exists("たろう.dat"));

    QVERIFY(deletePersonalResults("A"));
    QVERIFY(deletePersonalResults("C"));
    QVERIFY(writeLearnerList({}));
    QCOMPARE(fileContent("k0siyou.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{"k0siyou.dat"});
    // A file that is already gone counts as deleted.
    QVERIFY(deletePersonalResults("A"));
}

void CoreLearnerList::removeLearner_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("removed") << "";
    QTest::newRow("the list cannot be saved") << "disk full";
    QTest::newRow("the results file cannot be deleted") << "a folder";
}

// The list is saved without the learner before the results file goes, and the file goes
// only once the list is saved: a failure at either step leaves list and file as they were.
void CoreLearnerList::removeLearner()
{
    QFETCH(QString, failure);
    // Names enough that the shortened list outgrows the file size limit that stands for a
    // full disk, while the short lock beside the list still fits under it.
    QStringList others;
    for (int i = 0; i < 40; ++i)
        others << QStringLiteral("learner%1").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList names = QStringList{others.first(), "たろう"} + others.mid(1);
    QVERIFY(writeLearnerList(names));
    const QByteArray list = fileContent("k0siyou.dat");
    const QByteArray results = fileContent(TEST_DATA "/results-example.dat");
    if (failure == "a folder") {
        QVERIFY(QDir().mkdir("たろう.dat"));
        writeFile("たろう.dat/inside", results);
    } else {
        writeFile("たろう.dat", results);
    }
    std::optional<FileSizeLimit> limit;
    if (failure == "disk full") limit.emplace(200);

    const auto left = piyomoji::removeLearner("たろう");
    limit.reset();
    QCOMPARE(left.has_value(), failure.isEmpty());
    if (left) {
        QCOMPARE(*left, others);
        QCOMPARE(readLearnerList(), others);
        QVERIFY(!QFileInfo::exists("たろう.dat"));
        return;
    }
    QCOMPARE(fileContent("k0siyou.dat"), list);
    QCOMPARE(fileContent(failure == "a folder" ? "たろう.dat/inside" : "たろう.dat"), results);
}

void CoreLearnerList::addLearnerFails_data()
{
    QTest::addColumn<int>("listed");         // names in the list before
    QTest::addColumn<bool>("diskFull");      // the new list outgrows the disk
    QTest::addColumn<bool>("resultsBefore"); // たろう.dat was there, unlisted
    QTest::newRow("a list at its limit") << 32767 << false << false;
    QTest::newRow("the list cannot be saved") << 40 << true << false;
    QTest::newRow("the list cannot be saved, results of that name kept") << 40 << true << true;
}

// A learner who cannot be added leaves the list and the results file as they were: no
// results file is left behind for a learner the list does not hold, and one that was there
// already keeps its results.
void CoreLearnerList::addLearnerFails()
{
    QFETCH(int, listed);
    QFETCH(bool, diskFull);
    QFETCH(bool, resultsBefore);
    QStringList names;
    for (int i = 0; i < listed; ++i) names << QStringLiteral("learner%1").arg(i);
    QVERIFY(writeLearnerList(names));
    const QByteArray list = fileContent("k0siyou.dat");
    const QByteArray results = fileContent(TEST_DATA "/results-example.dat");
    if (resultsBefore) writeFile("たろう.dat", results);
    std::optional<FileSizeLimit> limit;
    // The new list outgrows the limit; the results file and the locks fit under it.
    if (diskFull) limit.emplace(200);

    QVERIFY(!addLearner("たろう"));
    limit.reset();
    QCOMPARE(fileContent("k0siyou.dat"), list);
    QCOMPARE(QFileInfo::exists("たろう.dat"), resultsBefore);
    if (resultsBefore) QCOMPARE(fileContent("たろう.dat"), results);
}

void CoreLearnerList::personalFileKeepsExisting()
{
    const QByteArray results = fileContent(TEST_DATA "/results-example.dat");
    writeFile("たろう.dat", results);
    QVERIFY(createPersonalResults("たろう"));
    QCOMPARE(fileContent("たろう.dat"), results);
}

// clang-format off
void CoreLearnerList::unlistedFileNotHandedOn_data()
{
    QTest::addColumn<QByteArray>("found"); // たろう.dat before たろう is added (none: empty)
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("aside");    // where it is kept, or empty: not kept aside
    const QByteArray results = fileContent(TEST_DATA "/results-example.dat");
    QTest::newRow("no file") << QByteArray() << QStringList() << "";
    QTest::newRow("a file of no record, as an add cut off leaves") << QByteArray(" 0 \r\n") << QStringList() << "";
    QTest::newRow("an earlier たろう's records, as a delete cut off leaves") << results << QStringList() << "たろう.dat.リストにない";
    QTest::newRow("a file that cannot be read") << QByteArray("garbage") << QStringList() << "たろう.dat.リストにない";
    QTest::newRow("the aside name taken") << results << QStringList{"たろう.dat.リストにない"} << "たろう.dat.リストにない2";
}
// clang-format on

// A learner's results file left without its learner in the list is never handed to a new
// learner of that name: the new たろう starts with no record, the earlier one's records are kept
// aside, and a file of no record is the new learner's file as it is.
void CoreLearnerList::unlistedFileNotHandedOn()
{
    QFETCH(QByteArray, found);
    QFETCH(QStringList, taken);
    QFETCH(QString, aside);
    QVERIFY(writeLearnerList({"A"}));
    if (!found.isEmpty()) writeFile("たろう.dat", found);
    for (const QString &name : taken) writeFile(name, "taken");
    QCOMPARE(addLearner("たろう"), (QStringList{"A", "たろう"}));
    QCOMPARE(fileContent("たろう.dat"), QByteArray(" 0 \r\n"));
    if (!aside.isEmpty()) QCOMPARE(fileContent(aside), found);
    for (const QString &name : taken) QCOMPARE(fileContent(name), QByteArray("taken"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(),
             2 + qsizetype(!aside.isEmpty()) + taken.size());
}

// A link of the learner's file name is left alone: the learner is not added.
void CoreLearnerList::unlistedLinkLeftAlone()
{
    QTemporaryDir outside;
    writeFile(outside.filePath("results"), "1\r\n");
    QVERIFY(QFile::link(outside.filePath("results"), "たろう.dat"));
    QVERIFY(writeLearnerList({"A"}));
    QCOMPARE(addLearner("たろう"), std::nullopt);
    QCOMPARE(readLearnerList(), QStringList{"A"});
    QVERIFY(QFileInfo("たろう.dat").isSymLink());
    QCOMPARE(fileContent(outside.filePath("results")), QByteArray("1\r\n"));
}

// A kill while a learner is added leaves no results file that could lock the learner out:
// the file appears whole or not at all. The kill comes from the write itself: beyond the
// file size limit, a write ends the process with SIGXFSZ.
void CoreLearnerList::personalFileWholeOrNotAtAll()
{
    const pid_t child = fork();
    QVERIFY(child != -1);
    if (child == 0) {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_FSIZE, &none);
        std::signal(SIGXFSZ, SIG_DFL);
        createPersonalResults("A");
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    QVERIFY(!QFileInfo::exists("A.dat"));

    QVERIFY(createPersonalResults("A"));
    QCOMPARE(fileContent("A.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"A.dat"});
}

// No file outside the folder, or of the program's own, is created or deleted for a name.
void CoreLearnerList::personalFileRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder above") << "../x";
    QTest::newRow("the shared results") << "piyo2";
    QTest::newRow("empty") << "";
}

void CoreLearnerList::personalFileRefusesBadNames()
{
    QFETCH(QString, name);
    QDir().mkdir("inner");
    QVERIFY(QDir::setCurrent("inner"));
    writeFile("../x.dat", "keep");
    writeFile("piyo2.dat", "keep");
    QVERIFY(!createPersonalResults(name));
    QVERIFY(!deletePersonalResults(name));
    QCOMPARE(fileContent("../x.dat"), QByteArray("keep"));
    QCOMPARE(fileContent("piyo2.dat"), QByteArray("keep"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{"piyo2.dat"});
}

// clang-format off
void CoreLearnerList::plainStem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("kana") << "たろう" << true;
    QTest::newRow("latin with a blank inside") << "Taro Y" << true;
    QTest::newRow("a trailing blank") << "A " << true;
    QTest::newRow("fullwidth solidus") << "Ａ／Ｂ" << true;
    QTest::newRow("a dot inside") << "a.b" << true;
    QTest::newRow("COM0 is no device") << "COM0" << true;
    QTest::newRow("CONSOLE is no device") << "CONSOLE" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    for (const char *c : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|", ","})
        QTest::addRow("holds %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
    QTest::newRow("a tab") << "a\tb" << false;
    QTest::newRow("a line end") << "a\r\nb" << false;
    QTest::newRow("DEL") << "a\x7f" << false;
    QTest::newRow("a leading blank") << " a" << false;
    QTest::newRow("a leading quote") << "\"a" << false;
    QTest::newRow("outside code page 932") << "😀" << false;
    QTest::newRow("the learner list") << "k0siyou" << false;
    QTest::newRow("the learner list in capitals") << "K0SIYOU" << false;
    QTest::newRow("the shared results") << "Piyo2" << false;
    for (const char *device : {"CON", "prn", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9", "nul.txt"})
        QTest::addRow("device %s", device) << QString::fromLatin1(device) << false;
}
// clang-format on

void CoreLearnerList::plainStem()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainStem(name), plain);
}

QTEST_GUILESS_MAIN(CoreLearnerList)
#include "core_learnerlist.moc"
