#include "core/datafile.h"

#include "core/ownfiles.h"
#include "core/sharelock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace piyomoji {

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

enum class Kind { Missing, Plain, Other };

Kind kindOf(const QString &fileName, struct stat &info)
{
    if (::lstat(encoded(fileName).constData(), &info) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(info.st_mode) ? Kind::Plain : Kind::Other;
}

} // namespace

DataFileRead readDataFile(const QString &fileName, qint64 limit)
{
    if (fileName.isEmpty()) return {DataFileRead::Status::Missing, {}};
    // Not through a link, and without waiting on a pipe or a device of that name.
    const int fd =
        ::open(encoded(fileName).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A name that no file can have is no file, as is a missing one.
        const bool missing = errno == ENOENT || errno == ENAMETOOLONG || errno == ENOTDIR;
        return {missing ? DataFileRead::Status::Missing : DataFileRead::Status::Unreadable, {}};
    }
    struct stat info {};
    QByteArray bytes;
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= limit;
    if (whole) {
        // One byte more than the limit tells a file that grew meanwhile.
        bytes.resize(qsizetype(limit) + 1);
        qsizetype got = 0;
        for (ssize_t n = 1; whole && n != 0 && got < bytes.size();) {
            n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            whole = n >= 0;
            got += std::max<ssize_t>(n, 0);
        }
        whole = whole && got <= limit;
        bytes.truncate(got);
    }
    ::close(fd);
    if (!whole) return {DataFileRead::Status::Unreadable, {}};
    return {DataFileRead::Status::Read, bytes};
}

bool saveDataFile(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty()) return false;
    struct stat old {};
    const Kind kind = kindOf(fileName, old);
    if (kind == Kind::Other) return false;
    const QString made = ownFileName(fileName);
    const QByteArray madePath = encoded(made);
    const int fd = ::open(madePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Under a lock of this process, the lock has cleaned up as it was had.
    if (!ShareLock::isHeldFor(fileName)) removeLeftovers(made);
    // The file keeps its permissions, which a class's shared folder may have set.
    bool saved = kind == Kind::Missing || ::fchmod(fd, old.st_mode & 07777) == 0;
    // Synced before it takes the old file's place, so that a crash of the PC or the server
    // leaves the old file or the new one.
    saved = saved && writeAll(fd, bytes) && (::fsync(fd) == 0 || errno == EINVAL);
    saved = ::close(fd) == 0 && saved;
    saved = saved && ShareLock::confirmHeld(fileName) &&
            ::rename(madePath.constData(), encoded(fileName).constData()) == 0;
    if (!saved) ::unlink(madePath.constData());
    return saved;
}

bool removeDataFile(const QString &fileName)
{
    struct stat info {};
    const Kind kind = kindOf(fileName, info);
    if (kind != Kind::Plain) return kind == Kind::Missing;
    return ShareLock::confirmHeld(fileName) &&
           (::unlink(encoded(fileName).constData()) == 0 || errno == ENOENT);
}

QString setAsideDataFile(const QString &fileName, const QString &suffix)
{
    struct stat info {};
    if (fileName.isEmpty() || kindOf(fileName, info) != Kind::Plain) return {};
    QString aside = fileName + suffix;
    for (int number = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++number)
        aside = fileName + suffix + QString::number(number);
    // QFile::rename never replaces a file of the new name.
    return ShareLock::confirmHeld(fileName) && QFile::rename(fileName, aside) ? aside : QString();
}

} // namespace piyomoji
