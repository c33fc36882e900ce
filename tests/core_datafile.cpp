// Reading and saving a data file: what the program itself left behind, cut off by a kill,
// goes at the next save once its maker is gone, and nothing else does; a link or anything but
// a plain file of a data file's name is never followed, read, written or removed; a file
// larger than any the program writes is refused before it is read.
#include "core/datafile.h"
#include "core/learnerlist.h"
#include "core/ownfiles.h"
#include "core/problemstore.h"
#include "core/resultslog.h"
#include "core/sharelock.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <utime.h>

using namespace piyomoji;

namespace {

qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"));
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

// A file of the program's own beside `file`, as process `process` of this host names it.
QString ownName(const QString &file, qint64 process)
{
    static const QRegularExpression maker(QStringLiteral("-[0-9]+-([0-9a-f]{16})\\.piyomoji$"));
    return ownFileName(file).replace(maker, QStringLiteral("-%1-\\1.piyomoji").arg(process));
}

// The same as another host names it.
QString otherHostsName(const QString &file)
{
    static const QRegularExpression host(QStringLiteral("\\.[0-9a-f]{8}-"));
    QString name = ownFileName(file);
    return name.replace(name.lastIndexOf(host), 10, QStringLiteral(".0badc0de-"));
}

QByteArray lockOf(const QString &host, qint64 process)
{
    return "piyomoji-lock\n" + host.toUtf8() + '\n' + QByteArray::number(process) + "\nfeed\n";
}

void stamp(const QString &fileName, qint64 ageSeconds)
{
    const time_t when = time(nullptr) - ageSeconds;
    const utimbuf times{when, when};
    QCOMPARE(utime(QFile::encodeName(fileName).constData(), &times), 0);
}

} // namespace

class CoreDataFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saveRemovesItsLeftovers_data();
    void saveRemovesItsLeftovers();
    void saveKeepsPermissions();
    void noPlainFileLeftAlone_data();
    void noPlainFileLeftAlone();
    void readersAndWritersRefuseLinks();
    void boundedReads_data();
    void boundedReads();
    void writersStayWithinTheLimits();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreDataFile::init() { QVERIFY(enterTemporaryFolder(dir)); }

// clang-format off
void CoreDataFile::saveRemovesItsLeftovers_data()
{
    QTest::addColumn<QString>("saved");      // the file saved, relative to the working folder
    QTest::addColumn<QString>("planted");    // a file beside it before the save
    QTest::addColumn<QByteArray>("content"); // what it holds
    QTest::addColumn<int>("ageSeconds");     // how much older its time stamp is than now
    QTest::addColumn<bool>("goes");
    const qint64 ended = endedProcess(), here = QCoreApplication::applicationPid();
    const QString host = QSysInfo::machineHostName();
    const QByteArray left = "left behind";
    // The program's own files, whose maker has ended.
    QTest::newRow("a save's new file") << "piyo2.dat" << ownName("piyo2.dat", ended) << left << 0 << true;
    QTest::newRow("a learner's") << "たろう.dat" << ownName("たろう.dat", ended) << left << 0 << true;
    QTest::newRow("another file's, as a deleted learner's") << "piyo2.dat" << ownName("じろう.dat", ended) << left << 0 << true;
    QTest::newRow("a problem set in another folder") << "sets/さくら.kam" << ownName("sets/さくら.kam", ended) << left << 0 << true;
    QTest::newRow("a lock being made") << "piyo2.dat" << ownName("piyo2.dat.lock", ended) << left << 0 << true;
    QTest::newRow("this process's own") << "piyo2.dat" << ownName("piyo2.dat", here) << left << 0 << true;
    // Its maker may be at work: it stays.
    QTest::newRow("a running process's") << "piyo2.dat" << ownName("piyo2.dat", 1) << left << 0 << false;
    QTest::newRow("another PC's, just made") << "piyo2.dat" << otherHostsName("piyo2.dat") << left << 0 << false;
    QTest::newRow("another PC's, stamped ahead") << "piyo2.dat" << otherHostsName("piyo2.dat") << left << -600 << false;
    QTest::newRow("another PC's, two minutes old") << "piyo2.dat" << otherHostsName("piyo2.dat") << left << 120 << true;
    // A lock of a data file that is gone (a deleted learner's), once its holder is gone.
    QTest::newRow("a deleted learner's lock") << "piyo2.dat" << "じろう.dat.lock" << lockOf(host, ended) << 0 << true;
    QTest::newRow("a deleted learner's lock, held") << "piyo2.dat" << "じろう.dat.lock" << lockOf(host, 1) << 0 << false;
    QTest::newRow("a deleted learner's lock, held here") << "piyo2.dat" << "じろう.dat.lock" << lockOf(host, here) << 0 << false;
    QTest::newRow("another PC's lock of a deleted learner") << "piyo2.dat" << "じろう.dat.lock" << lockOf("pc-12", 1) << 120 << true;
    QTest::newRow("another PC's lock of a deleted learner, fresh") << "piyo2.dat" << "じろう.dat.lock" << lockOf("pc-12", 1) << 0 << false;
    QTest::newRow("a lock of a file that is there") << "piyo2.dat" << "piyo2.dat.lock" << lockOf(host, ended) << 0 << false;
    QTest::newRow("no lock of ours") << "piyo2.dat" << "じろう.dat.lock" << QByteArray("garbage") << 120 << false;
    // A teacher's files, whatever they look like.
    QTest::newRow("a backup") << "piyo2.dat" << "piyo2.dat.backup" << left << 600 << false;
    QTest::newRow("a backup of the list") << "k0siyou.dat" << "k0siyou.dat.backup" << left << 600 << false;
    QTest::newRow("six letters") << "piyo2.dat" << "piyo2.dat.Before" << left << 600 << false;
    QTest::newRow("what Qt's save once left") << "piyo2.dat" << "piyo2.dat.AbCdEf" << left << 600 << false;
    QTest::newRow("a learner's look-alike") << "たろう.dat" << "たろう.dat.xyzXYZ" << left << 600 << false;
    QTest::newRow("a set aside file") << "piyo2.dat" << "piyo2.dat.よめない" << left << 600 << false;
    QTest::newRow("a learner's file set aside") << "piyo2.dat" << "たろう.dat.リストにない" << left << 600 << false;
    QTest::newRow("almost the program's own") << "piyo2.dat" << "piyo2.dat.0badc0de-12-0123.piyomoji" << left << 600 << false;
    QTest::newRow("the program's own, renamed") << "piyo2.dat" << ownName("piyo2.dat", ended) + ".txt" << left << 600 << false;
}
// clang-format on

void CoreDataFile::saveRemovesItsLeftovers()
{
    QFETCH(QString, saved);
    QFETCH(QString, planted);
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, goes);
    QVERIFY(QDir().mkpath(QFileInfo(saved).path()));
    writeFile(saved, "before");
    writeFile(planted, content);
    stamp(planted, ageSeconds);
    QVERIFY(saveDataFile(saved, "0\r\n"));
    QCOMPARE(fileContent(saved), QByteArray("0\r\n"));
    QCOMPARE(QFile::exists(planted), !goes);
    if (!goes) QCOMPARE(fileContent(planted), content);
    // The save leaves nothing of its own.
    QCOMPARE(QDir(QFileInfo(saved).path()).entryList(QDir::Files | QDir::Hidden).size(),
             goes ? 1 : 2);
}

// A file replaced by a save keeps what a shared folder's permissions gave it.
void CoreDataFile::saveKeepsPermissions()
{
    writeFile("piyo2.dat", "0\r\n");
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                        QFile::WriteGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions("piyo2.dat", shared));
    QVERIFY(saveDataFile("piyo2.dat", "1\r\n"));
    QCOMPARE(QFile::permissions("piyo2.dat") & ~(QFile::ReadUser | QFile::WriteUser), shared);
}

void CoreDataFile::noPlainFileLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link out of the folder") << "link";
    QTest::newRow("a link to nothing") << "dangling";
    QTest::newRow("a link inside the folder") << "inner link";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a named pipe") << "pipe";
}

// A data file's name that is a link or no plain file: unreadable, and neither saved over nor
// through, removed or set aside; what a link points to stays as it was, or is never made.
void CoreDataFile::noPlainFileLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir outside;
    const QString target =
        kind == "inner link" ? dir->filePath("other.dat") : outside.filePath("target");
    if (kind != "dangling") writeFile(target, "1\r\n");
    if (kind == "folder")
        QVERIFY(QDir().mkdir("piyo2.dat"));
    else if (kind == "pipe")
        QCOMPARE(mkfifo("piyo2.dat", 0644), 0);
    else
        QVERIFY(QFile::link(target, "piyo2.dat"));

    QCOMPARE(readDataFile("piyo2.dat", resultsFileLimit).status, DataFileRead::Status::Unreadable);
    QVERIFY(!saveDataFile("piyo2.dat", "0\r\n"));
    QVERIFY(!removeDataFile("piyo2.dat"));
    QCOMPARE(setAsideDataFile("piyo2.dat", ".よめない"), QString());

    QFileInfo there("piyo2.dat");
    QCOMPARE(there.isSymLink(), kind.contains("link") || kind == "dangling");
    QCOMPARE(there.isDir(), kind == "folder");
    if (kind == "dangling")
        QVERIFY(!QFileInfo::exists(target));
    else if (kind != "folder" && kind != "pipe")
        QCOMPARE(fileContent(target), QByteArray("1\r\n"));
    // Nothing of the program's own is left beside it.
    QCOMPARE(QDir()
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                 .size(),
             kind == "inner link" ? 2 : 1);
}

// The results, the learner list and a set through a link: each reads as unreadable, no save
// writes through it.
void CoreDataFile::readersAndWritersRefuseLinks()
{
    QTemporaryDir outside;
    for (const char *name : {"piyo2.dat", "k0siyou.dat", "さくら.kam"}) {
        writeFile(outside.filePath(name), "1\r\n");
        QVERIFY(QFile::link(outside.filePath(name), name));
    }
    ResultsLog log;
    QVERIFY(!log.kekka_yomu(SharedState()));
    QVERIFY(log.readFailed);
    log.readFailed = false;
    QVERIFY(!log.kekka_hozon(SharedState()));
    QCOMPARE(readLearnerList(), std::nullopt);
    QVERIFY(!writeLearnerList({"たろう"}));
    ProblemStore store;
    QVERIFY(!store.mondai_yomu("さくら.kam"));
    QVERIFY(!store.mondai_hozon("さくら.kam"));
    for (const char *name : {"piyo2.dat", "k0siyou.dat", "さくら.kam"})
        QCOMPARE(fileContent(outside.filePath(name)), QByteArray("1\r\n"));
}

// clang-format off
void CoreDataFile::boundedReads_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("a results file at the limit") << resultsFileLimit << resultsFileLimit << true;
    QTest::newRow("a results file a byte over it") << resultsFileLimit << resultsFileLimit + 1 << false;
    QTest::newRow("a results file of 100 MB") << resultsFileLimit << (qint64(100) << 20) << false;
    QTest::newRow("a set at the limit") << setFileLimit << setFileLimit << true;
    QTest::newRow("a set a byte over it") << setFileLimit << setFileLimit + 1 << false;
}
// clang-format on

// A file larger than any the program writes is unreadable at once, never read into memory;
// the files here are sparse, so they take no room on the disk.
void CoreDataFile::boundedReads()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QFile file("piyo2.dat");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    file.close();
    const DataFileRead got = readDataFile("piyo2.dat", limit);
    QCOMPARE(got.status, read ? DataFileRead::Status::Read : DataFileRead::Status::Unreadable);
    QCOMPARE(got.bytes.size(), read ? size : 0);
}

// The writers refuse what their readers would refuse, so the program never writes a file it
// cannot read back; the file there stays as it was.
void CoreDataFile::writersStayWithinTheLimits()
{
    const QString hugeName(int(resultsFileLimit), u'a');
    writeFile("piyo2.dat", "0\r\n");
    ResultsLog log;
    log.kensu = 1;
    log.records[0][ResultsCell::Name] = hugeName;
    QVERIFY(!log.kekka_hozon(SharedState()));
    QCOMPARE(fileContent("piyo2.dat"), QByteArray("0\r\n"));
    QCOMPARE(learnerListBytes({hugeName}), std::nullopt);
    ProblemStore store;
    store.mondai[0] = QString(int(setFileLimit), u'a');
    QCOMPARE(store.fileBytes(), std::nullopt);
}

QTEST_GUILESS_MAIN(CoreDataFile)
#include "core_datafile.moc"
