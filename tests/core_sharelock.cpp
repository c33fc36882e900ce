// The short lock beside a shared data file: one holder at a time, also across processes;
// another PC's lock respected until it is stale; a dead holder's lock taken at once.
#include "core/sharelock.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

using namespace piyomoji;

using namespace std::chrono_literals;

namespace {

constexpr ShareLock::Timing quick{200ms, 2000ms};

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

// Child mode: adds 1 to the number in FILE, TIMES times, each under the file's lock.
int countUnderLock(const QString &file, int times)
{
    for (int i = 0; i < times; ++i) {
        const ShareLock lock(file, {10s, 20s});
        if (!lock.acquired()) return 3;
        QFile in(file);
        const int value = in.open(QIODevice::ReadOnly) ? in.readAll().toInt() : 0;
        in.close();
        QFile out(file + QStringLiteral(".new"));
        if (!out.open(QIODevice::WriteOnly)) return 4;
        out.write(QByteArray::number(value + 1));
        out.close();
        // rename() over the old file, as the data-file saves do.
        if (::rename(QFile::encodeName(out.fileName()).constData(),
                     QFile::encodeName(file).constData()) != 0)
            return 5;
    }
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
        const ShareLock lock(file, quick);
        QVERIFY(lock.acquired());
        QFile content(ShareLock::lockFileName(file));
        QVERIFY(content.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = content.readAll().split('\n');
        QCOMPARE(lines.value(1), QSysInfo::machineHostName().toUtf8());
        QCOMPARE(lines.value(2), QByteArray::number(QCoreApplication::applicationPid()));
    }
    // Nothing stays behind: the folder holds no lock, nothing set aside.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    const ShareLock again(file, quick);
    QVERIFY(again.acquired());
}

void CoreShareLock::secondWaitsAndFails()
{
    const ShareLock first(file, quick);
    QVERIFY(first.acquired());
    const ShareLock second(file, quick);
    QVERIFY(!second.acquired());
    // The holder's lock is untouched by the one that waited.
    QFile lock(ShareLock::lockFileName(file));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QVERIFY(lock.readAll().contains(QByteArray::number(QCoreApplication::applicationPid())));
}

// clang-format off
void CoreShareLock::staleness_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("taken");
    const QString here = QSysInfo::machineHostName();
    const qint64 ended = endedProcess();
    QTest::newRow("this host, ended holder") << lockOf(here, ended) << 0 << true;
    QTest::newRow("this host, running holder") << lockOf(here, QCoreApplication::applicationPid()) << 0 << false;
    QTest::newRow("this host, running holder, hung") << lockOf(here, QCoreApplication::applicationPid()) << 60 << true;
    QTest::newRow("another PC, fresh") << lockOf(QStringLiteral("pc-12"), ended) << 0 << false;
    QTest::newRow("another PC, just under the stale time") << lockOf(QStringLiteral("pc-12"), 1) << 1 << false;
    QTest::newRow("another PC, stale") << lockOf(QStringLiteral("pc-12"), 1) << 3 << true;
    QTest::newRow("still being written, fresh") << QByteArray() << 0 << false;
    QTest::newRow("still being written, stale") << QByteArray() << 3 << true;
    QTest::newRow("not a lock of ours, stale") << QByteArray("garbage") << 3 << true;
}
// clang-format on

void CoreShareLock::staleness()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, taken);
    plantLock(file, content, ageSeconds);
    {
        const ShareLock lock(file, quick);
        QCOMPARE(lock.acquired(), taken);
    }
    // A lock that was respected is still there, as it was.
    QFile lock(ShareLock::lockFileName(file));
    QCOMPARE(lock.exists(), !taken);
    if (!taken) {
        QVERIFY(lock.open(QIODevice::ReadOnly));
        QCOMPARE(lock.readAll(), content);
    }
}

// Where no lock can be made at all, nothing is in the way to wait for: the lock fails at
// once instead of after the whole wait (the wait here would outlast the test's time limit).
void CoreShareLock::folderWithoutNewFiles()
{
    const ShareLock lock(dir->filePath(QStringLiteral("gone/piyo2.dat")), {1h, 2h});
    QVERIFY(!lock.acquired());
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
    QFile result(file);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll().toInt(), processes * times);
    QVERIFY(!QFile::exists(ShareLock::lockFileName(file)));
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--count"))
        return countUnderLock(args[2], args[3].toInt());
    CoreShareLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "core_sharelock.moc"
