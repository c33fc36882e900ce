#include "core/ownfiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace piyomoji {

namespace {

constexpr char lockMagic[] = "piyomoji-lock";
constexpr char lockSuffix[] = ".lock";
// A lock or file of the program's own is no bigger; reading stops there.
constexpr qsizetype ownFileLimit = 4096;
// How much older than the anchor another host's file must be to count as left behind: far
// longer than any step of a live copy takes.
constexpr qint64 leftoverAgeSeconds = 60;

QString hostTag(const QString &host)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

const QString &thisHost()
{
    static const QString host = QSysInfo::machineHostName();
    return host;
}

const QRegularExpression &ownNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.([0-9a-f]{8})-([1-9][0-9]{0,9})-[0-9a-f]{16}\\.piyomoji$"));
    return pattern;
}

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

struct Maker {
    bool thisHost = false;
    qint64 process = 0;
};

// Whether the maker of a file last changed at `changed` is gone, `now` being the anchor's time
// on the same file server.
bool makerGone(const Maker &maker, const timespec &changed, const timespec &now)
{
    if (!maker.thisHost) return now.tv_sec - changed.tv_sec > leftoverAgeSeconds;
    return maker.process == QCoreApplication::applicationPid() || !processRunning(maker.process);
}

std::optional<Maker> makerOfOwnFile(const QString &name)
{
    const QRegularExpressionMatch match = ownNamePattern().match(name);
    if (!match.hasMatch()) return std::nullopt;
    return Maker{match.captured(1) == hostTag(thisHost()), match.captured(2).toLongLong()};
}

// A lock whose data file is gone, and whose holder is gone too (one naming this process is
// left to it): taken away as a waiter takes a stale lock.
void removeAbandonedLock(const QString &path, const struct stat &info, const timespec &now)
{
    const QString dataFile = path.chopped(int(sizeof lockSuffix) - 1);
    struct stat data {};
    if (::lstat(encoded(dataFile).constData(), &data) == 0 || errno != ENOENT) return;
    const auto content = readOwnFile(path);
    const auto holder = content ? lockHolder(*content) : std::nullopt;
    if (!holder) return;
    const Maker maker{holder->host == thisHost(), holder->process};
    if (maker.thisHost && maker.process == QCoreApplication::applicationPid()) return;
    if (makerGone(maker, info.st_mtim, now)) removeIfUnchanged(path, *content);
}

} // namespace

QString ownFileName(const QString &file)
{
    return QStringLiteral("%1.%2-%3-%4.piyomoji")
        .arg(file, hostTag(thisHost()))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

QByteArray lockIdentity(const LockHolder &holder, quint64 token)
{
    return QByteArray(lockMagic) + '\n' + holder.host.toUtf8() + '\n' +
           QByteArray::number(holder.process) + '\n' + QByteArray::number(token, 16) + '\n';
}

std::optional<LockHolder> lockHolder(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    if (lines.size() < 4 || lines[0] != lockMagic) return std::nullopt;
    bool ok = false;
    const qint64 process = lines[2].toLongLong(&ok);
    if (!ok) return std::nullopt;
    return LockHolder{QString::fromUtf8(lines[1]), process};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

bool processRunning(qint64 process)
{
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
}

std::optional<QByteArray> readOwnFile(const QString &path, bool *plain)
{
    if (plain) *plain = false;
    const int fd =
        ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return QByteArray();
    }
    struct stat info {};
    QByteArray content(ownFileLimit, Qt::Uninitialized);
    qsizetype got = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (plain) *plain = true;
        while (got < content.size()) {
            const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
            if (n <= 0) break;
            got += n;
        }
    }
    ::close(fd);
    content.truncate(got);
    return content;
}

bool removeIfUnchanged(const QString &path, const QByteArray &expected)
{
    const QString aside = ownFileName(path);
    const QByteArray from = encoded(path), to = encoded(aside);
    if (::rename(from.constData(), to.constData()) != 0) return false;
    if (readOwnFile(aside) == expected) return ::unlink(to.constData()) == 0;
    // Another file took the name between the look and the rename: it goes back, unless yet
    // another has taken the name since, whose holder then finds its file gone.
    if (::link(to.constData(), from.constData()) != 0 && errno != EEXIST) {
        struct stat there {};
        if (::lstat(from.constData(), &there) != 0) ::rename(to.constData(), from.constData());
    }
    ::unlink(to.constData());
    return false;
}

void removeLeftovers(const QString &anchor)
{
    struct stat now {};
    if (::lstat(encoded(anchor).constData(), &now) != 0) return;
    const QString folder = QFileInfo(anchor).absolutePath();
    const QString anchorName = QFileInfo(anchor).fileName();
    // Names alone, which a file server lists in one answer; only the program's own are looked
    // at.
    DIR *entries = ::opendir(encoded(folder).constData());
    if (!entries) return;
    while (const dirent *entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        const QString path = folder + u'/' + name;
        const auto maker = makerOfOwnFile(name);
        const bool lock = name.endsWith(QLatin1String(lockSuffix));
        if ((!maker && !lock) || name == anchorName) continue;
        struct stat info {};
        if (::lstat(encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (maker && makerGone(*maker, info.st_mtim, now.st_mtim))
            ::unlink(encoded(path).constData());
        else if (lock)
            removeAbandonedLock(path, info, now.st_mtim);
    }
    ::closedir(entries);
}

} // namespace piyomoji
