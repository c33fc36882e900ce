#include "core/sharelock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace piyomoji {

namespace {

constexpr char magic[] = "piyomoji-lock";

struct LockContent {
    QString host;
    qint64 process = 0;
};

// The holder a lock file names; nothing when it is not (yet) a whole lock, as while its
// maker is still writing it.
std::optional<LockContent> parse(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    if (lines.size() < 4 || lines[0] != magic) return std::nullopt;
    bool ok = false;
    const qint64 process = lines[2].toLongLong(&ok);
    if (!ok) return std::nullopt;
    return LockContent{QString::fromUtf8(lines[1]), process};
}

bool processRunning(qint64 process)
{
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ShareLock::Holder ShareLock::Holder::thisProcess()
{
    return {QSysInfo::machineHostName(), QCoreApplication::applicationPid()};
}

QString ShareLock::lockFileName(const QString &dataFile)
{
    return dataFile + QStringLiteral(".lock");
}

ShareLock::ShareLock(const QString &dataFile, Timing lockTiming, Holder lockHolder)
    : lockPath(lockFileName(dataFile)), timing(lockTiming), holder(std::move(lockHolder))
{
    const quint64 token = QRandomGenerator::system()->generate64();
    content = QByteArray(magic) + '\n' + holder.host.toUtf8() + '\n' +
              QByteArray::number(holder.process) + '\n' + QByteArray::number(token, 16) + '\n';
    const QDeadlineTimer deadline(timing.wait);
    int pause = 2;
    for (;;) {
        const Made made = tryCreate();
        if (made == Made::Created) {
            held = true;
            return;
        }
        // No lock in the way: the folder takes no new file (read-only, gone), nothing to wait for.
        if (made == Made::Failed) return;
        const QByteArray found = readAll(lockPath);
        // A lock let go between the two looks has nothing in it: try again at once.
        if (found.isEmpty() && !QFileInfo::exists(lockPath)) continue;
        if (isStale(found) && takeAway(found)) continue;
        if (deadline.hasExpired()) return;
        // Saves take milliseconds; look again soon, then less often.
        QThread::msleep(ulong(std::min<qint64>(pause, deadline.remainingTime())));
        pause = std::min(pause * 2, 50);
    }
}

ShareLock::~ShareLock()
{
    if (held) takeAway(content);
}

// The exclusive create itself, so that a lock in the way (EEXIST) is told apart from a folder
// where no file can be made at all.
ShareLock::Made ShareLock::tryCreate()
{
    const QByteArray path = QFile::encodeName(lockPath);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Made::Exists : Made::Failed;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    if (written) return Made::Created;
    ::unlink(path.constData()); // a lock we could not write names nobody; it must not block others
    return Made::Failed;
}

bool ShareLock::isStale(const QByteArray &found) const
{
    const auto lock = parse(found);
    if (lock && lock->host == holder.host && !processRunning(lock->process)) return true;
    const QDateTime made = QFileInfo(lockPath).lastModified();
    return made.isValid() && made.msecsTo(QDateTime::currentDateTime()) > timing.stale.count();
}

// Removes the lock if it still holds `expected`. The lock is renamed first, so that of two
// copies that find the same stale lock only one takes it; one that finds a fresh lock under
// the new name (made between its look and its rename) puts it back.
bool ShareLock::takeAway(const QByteArray &expected)
{
    const QString aside =
        lockPath + QStringLiteral(".%1").arg(QRandomGenerator::system()->generate64(), 0, 16);
    if (!QFile::rename(lockPath, aside)) return false;
    if (readAll(aside) == expected) return QFile::remove(aside);
    if (!QFile::rename(aside, lockPath)) QFile::remove(aside);
    return false;
}

} // namespace piyomoji
