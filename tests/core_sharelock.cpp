// The short lock beside a shared data file: one holder at a time, also across processes; a
// live holder's lock respected however long it holds it and whatever its file's time stamp
// says; a lock nobody freshens taken once the waiter has seen it unchanged for the stale time;
// a dead holder's lock of this host taken at once; a frozen holder's change started over.
#include "core/datafile.h"
#include "core/sharelock.h"
#include "tests/support/bytes.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace piyomoji;

using namespace std::chrono_literals;

namespace {

// Waits shorter than the stale time: a lock in the way is never judged stale.
constexpr ShareLock::Timing brief{200ms, 5000ms, 50ms};
// Waits longer than the stale time, with a margin a loaded machine's beats keep easily.
constexpr ShareLock::Timing patient{2000ms, 600ms, 50ms};
// The frozen copy's: its wait goes on while it is frozen.
constexpr ShareLock::Timing frozenCopy{20s, 600ms, 50ms};

// A process of this host that has ended: its id names nobody running.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"));
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

void plantLock(const QString &dataFile, const QByteArray &content, qint64 ageSeconds)
{
    QFile lock(ShareLock::lockFileName(dataFile));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    QVERIFY(lock.flush());
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    lock.close();
}

QByteArray lockOf(const QString &host, qint64 process)
{
    return "piyomoji-lock\n" + host.toUtf8() + '\n' + QByteArray::number(process) + "\nfeed\n";
}

bool stopped(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
}

// Adds 1 to the number in `file` under the file's lock, the change started over when the lock
// was lost; `freeze` stops the process once it has read the number, before it saves.
bool addOne(const QString &file, ShareLock::Timing timing, bool freeze)
{
    return changeUnderShareLock(
               file,
               [&] {
                   const DataFileRead read = readDataFile(file, 100);
                   const int value = read.bytes.toInt();
                   if (std::exchange(freeze, false)) ::raise(SIGSTOP);
                   return saveDataFile(file, QByteArray::number(value + 1));
               },
               timing) == ShareOutcome::Done;
}

// Child mode: adds 1 to the number in FILE, TIMES times, each under the file's lock.
int countUnderLock(const QString &file, int times)
{
    for (int i = 0; i < times; ++i)
        if (!addOne(file, {10s, 20s, 1s}, false)) return 3;
    return 0;
}

} // namespace

class CoreShareLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void heldThenLetGo();
    void secondWaitsAndFails();
    void staleness_data();
    void staleness();
    void liveHolderKeepsItsLock();
    void shortWaitsAddUp();
    void frozenHolderStartsOver();
    void wholeOrNotAtAll();
    void leftAloneWhenNoPlainFile_data();
    void leftAloneWhenNoPlainFile();
    void folderWithoutNewFiles();
    void processesTakeTurns();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
};

void CoreShareLock::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    file = dir->filePath(QStringLiteral("piyo2.dat"));
}

void CoreShareLock::heldThenLetGo()
{
    {
        const ShareLock lock(file, brief);
        QVERIFY(lock.acquired());
        QVERIFY(lock.stillHeld());
        QFile content(ShareLock::lockFileName(file));
        QVERIFY(content.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = content.readAll().split('\n');
        QCOMPARE(lines.value(1), QSysInfo::machineHostName().toUtf8());
        QCOMPARE(lines.value(2), QByteArray::number(QCoreApplication::applicationPid()));
    }
    // Nothing stays behind: the folder holds no lock, nothing set aside, nothing of the
    // lock's making.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    const ShareLock again(file, brief);
    QVERIFY(again.acquired());
}

void CoreShareLock::secondWaitsAndFails()
{
    const ShareLock first(file, brief);
    QVERIFY(first.acquired());
    const ShareLock second(file, brief);
    QVERIFY(!second.acquired());
    QCOMPARE(second.status(), ShareLock::Status::Busy);
    // The holder's lock is untouched by the one that waited.
    QVERIFY(first.stillHeld());
    QVERIFY(!first.lost());
}

// A lock nobody freshens: its holder of this host has ended (taken at once), or it names a
// process that runs, another PC, nobody (a lock being written, something else). Such a lock
// is taken by a waiter that has seen it unchanged for the stale time, and never by one that
// waited less, whatever its time stamp: an hour old, or ahead as another clock made it.
// clang-format off
void CoreShareLock::staleness_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("outwaitsStaleTime");
    QTest::addColumn<bool>("taken");
    const QString here = QSysInfo::machineHostName();
    const qint64 ended = endedProcess(), running = QCoreApplication::applicationPid();
    const QByteArray otherPc = lockOf(QStringLiteral("pc-12"), ended);
    QTest::newRow("this host, ended holder") << lockOf(here, ended) << 0 << false << true;
    QTest::newRow("this host, running holder") << lockOf(here, running) << 0 << false << false;
    QTest::newRow("this host, running holder, an hour old") << lockOf(here, running) << 3600 << false << false;
    QTest::newRow("this host, running holder, hung") << lockOf(here, running) << 0 << true << true;
    QTest::newRow("another PC") << otherPc << 0 << false << false;
    QTest::newRow("another PC, an hour old") << otherPc << 3600 << false << false;
    QTest::newRow("another PC, a minute ahead") << otherPc << -60 << false << false;
    QTest::newRow("another PC, unchanged") << otherPc << 0 << true << true;
    QTest::newRow("another PC, unchanged, a minute ahead") << otherPc << -60 << true << true;
    QTest::newRow("still being written") << QByteArray() << 3600 << false << false;
    QTest::newRow("still being written, unchanged") << QByteArray() << 0 << true << true;
    QTest::newRow("not a lock of ours, unchanged") << QByteArray("garbage") << 0 << true << true;
}
// clang-format on

void CoreShareLock::staleness()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, outwaitsStaleTime);
    QFETCH(bool, taken);
    plantLock(file, content, ageSeconds);
    {
        const ShareLock lock(file, outwaitsStaleTime ? patient : brief);
        QCOMPARE(lock.acquired(), taken);
    }
    // A lock that was respected is still there, as it was; one taken leaves nothing behind.
    QFile lock(ShareLock::lockFileName(file));
    QCOMPARE(lock.exists(), !taken);
    if (!taken) {
        QVERIFY(lock.open(QIODevice::ReadOnly));
        QCOMPARE(lock.readAll(), content);
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), taken ? 0 : 1);
}

// Another PC holds the lock for longer than the stale time and beats: a waiter that outwaits
// the stale time still finds it fresh, and the holder keeps it.
void CoreShareLock::liveHolderKeepsItsLock()
{
    const ShareLock holder(file, patient, {QStringLiteral("pc-12"), 4242});
    QVERIFY(holder.acquired());
    const ShareLock waiter(file, patient);
    QCOMPARE(waiter.status(), ShareLock::Status::Busy);
    QVERIFY(holder.stillHeld());
}

// Waits shorter than the stale time, one after the other (a run tried again now and then),
// take a lock nobody freshens once together they have seen it unchanged for the stale time.
void CoreShareLock::shortWaitsAddUp()
{
    plantLock(file, lockOf(QStringLiteral("pc-12"), 4242), 0);
    constexpr ShareLock::Timing shortWait{100ms, 600ms, 50ms};
    int tries = 1;
    for (; tries <= 50; ++tries) {
        const ShareLock lock(file, shortWait);
        if (lock.acquired()) break;
    }
    QCOMPARE_GT(tries, 2);
    QCOMPARE_LE(tries, 50);
}

// A copy freezes (SIGSTOP) after it has read the number and before it saves, for longer than
// the stale time; another takes its lock and adds 1 meanwhile. The frozen copy, going on, finds
// its lock lost before it puts its file in place and starts over: both additions count.
void CoreShareLock::frozenHolderStartsOver()
{
    writeFile(file, "0");
    QProcess frozen;
    frozen.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--freeze"), file});
    QVERIFY(frozen.waitForStarted());
    QDeadlineTimer bound(30s);
    while (!stopped(frozen.processId()) && !bound.hasExpired()) QThread::msleep(5);
    QVERIFY(stopped(frozen.processId()));
    QVERIFY(addOne(file, patient, false));
    QCOMPARE(fileContent(file), "1");
    ::kill(pid_t(frozen.processId()), SIGCONT);
    QVERIFY(frozen.waitForFinished(30000));
    QCOMPARE(frozen.exitCode(), 0);
    QCOMPARE(fileContent(file), "2");
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"piyo2.dat"});
}

// A copy killed while it writes the lock (the write itself kills it: beyond the file size
// limit, a write ends the process with SIGXFSZ) leaves no lock: the next copy has it at once,
// and what the killed one was making goes.
void CoreShareLock::wholeOrNotAtAll()
{
    const pid_t child = fork();
    QVERIFY(child != -1);
    if (child == 0) {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_FSIZE, &none);
        std::signal(SIGXFSZ, SIG_DFL);
        const ShareLock lock(file, brief);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    QVERIFY(!QFileInfo::exists(ShareLock::lockFileName(file)));
    {
        const ShareLock lock(file, brief);
        QVERIFY(lock.acquired());
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Something of the lock's name that is no plain file is nobody's lock: it is waited for,
// never taken away.
void CoreShareLock::leftAloneWhenNoPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a lock") << "link";
}

void CoreShareLock::leftAloneWhenNoPlainFile()
{
    QFETCH(QString, kind);
    const QString lock = ShareLock::lockFileName(file);
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(lock));
    } else {
        writeFile(dir->filePath("elsewhere"), lockOf(QStringLiteral("pc-12"), 4242));
        QVERIFY(QFile::link(dir->filePath("elsewhere"), lock));
    }
    const ShareLock waiter(file, patient);
    QCOMPARE(waiter.status(), ShareLock::Status::Busy);
    QCOMPARE(QFileInfo(lock).isDir(), kind == "folder");
    QCOMPARE(QFileInfo(lock).isSymLink(), kind == "link");
}

// Where no lock can be made at all, nothing is in the way to wait for: the lock fails at
// once instead of after the whole wait (the wait here would outlast the test's time limit).
void CoreShareLock::folderWithoutNewFiles()
{
    const ShareLock lock(dir->filePath(QStringLiteral("gone/piyo2.dat")), {1h, 2h, 1s});
    QVERIFY(!lock.acquired());
    QCOMPARE(lock.status(), ShareLock::Status::Refused);
}

// Copies that each add to one number under the lock never lose an addition.
void CoreShareLock::processesTakeTurns()
{
    constexpr int processes = 8;
    constexpr int times = 40;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < processes; ++i) {
        auto child = std::make_unique<QProcess>();
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--count"), file, QString::number(times)});
        QVERIFY(child->waitForStarted());
        children.push_back(std::move(child));
    }
    for (auto &child : children) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitCode(), 0);
    }
    QCOMPARE(fileContent(file).toInt(), processes * times);
    QVERIFY(!QFile::exists(ShareLock::lockFileName(file)));
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--count"))
        return countUnderLock(args[2], args[3].toInt());
    if (args.size() == 3 && args[1] == QLatin1String("--freeze"))
        return addOne(args[2], frozenCopy, true) ? 0 : 3;
    CoreShareLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "core_sharelock.moc"
