#include "core/sharelock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace piyomoji {

namespace {

using Clock = std::chrono::steady_clock;

// The beat: a counter in hexadecimal of fixed width after the identity, rewritten in place.
constexpr int beatWidth = 16;
// Letting go of a lock is tried this often before the lock is left to go stale.
constexpr int releaseTries = 8;

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QByteArray beatText(quint64 beat)
{
    return QByteArray::number(beat, 16).rightJustified(beatWidth, '0') + '\n';
}

// A new file of our own cannot be made: the folder takes none.
bool refusesNewFiles(int error)
{
    return error == ENOENT || error == ENOTDIR || error == EROFS || error == EACCES ||
           error == EPERM || error == ENOSPC || error == EDQUOT || error == EFBIG ||
           error == ENAMETOOLONG;
}

bool lockExists(const QString &path)
{
    struct stat info {};
    return ::lstat(encoded(path).constData(), &info) == 0;
}

void pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

// The locks this process holds, by the absolute path of their data files, so that a save
// finds the lock it is made under.
struct Held {
    std::mutex mutex;
    QHash<QString, ShareLock *> locks;
};

Held &held()
{
    static Held instance;
    return instance;
}

QString key(const QString &dataFile) { return QFileInfo(dataFile).absoluteFilePath(); }

// What this process saw of other copies' locks, and since when by its monotonic clock.
struct Sightings {
    struct Sighting {
        QByteArray content;
        Clock::time_point since;
    };
    std::mutex mutex;
    QHash<QString, Sighting> locks;
};

Sightings &sightings()
{
    static Sightings instance;
    return instance;
}

} // namespace

ShareLock::Holder ShareLock::thisProcess()
{
    return {QSysInfo::machineHostName(), QCoreApplication::applicationPid()};
}

QString ShareLock::lockFileName(const QString &dataFile)
{
    return dataFile + QStringLiteral(".lock");
}

bool ShareLock::confirmHeld(const QString &dataFile)
{
    Held &registry = held();
    const std::lock_guard guard(registry.mutex);
    ShareLock *lock = registry.locks.value(key(dataFile));
    return !lock || lock->stillHeld();
}

ShareLock::ShareLock(const QString &dataFile, Timing lockTiming, Holder holder)
    : dataPath(key(dataFile)), lockPath(lockFileName(dataFile)), timing(lockTiming),
      identity(lockIdentity(holder, QRandomGenerator::system()->generate64()))
{
    const auto deadline = Clock::now() + timing.wait;
    auto wait = std::chrono::milliseconds(2);
    int quickTries = 0;
    bool seenLock = false;
    for (;;) {
        bool plain = true;
        // Once a lock was seen, it is looked at first and the create tried only when it has
        // gone: a look costs a file server less, with a classroom of copies waiting.
        std::optional<QByteArray> found = seenLock ? readOwnFile(lockPath, &plain) : std::nullopt;
        Made made = Made::Exists;
        if (!found) {
            made = tryCreate();
            if (made == Made::Created) {
                hold();
                return;
            }
            if (made == Made::Refused) {
                dropMade();
                state = Status::Refused;
                return;
            }
            if (made == Made::Exists) found = readOwnFile(lockPath, &plain);
        }
        if (made == Made::Exists) {
            seenLock = true;
            // Let go between the two looks: try again at once, a few times.
            if (!found && ++quickTries < 10) continue;
            // Only a plain file is a lock to judge: anything else of that name is left alone.
            if (found && plain && isStale(*found) && removeIfUnchanged(lockPath, *found)) {
                const std::lock_guard guard(sightings().mutex);
                sightings().locks.remove(lockPath);
                seenLock = false;
                continue;
            }
        }
        if (Clock::now() >= deadline) {
            dropMade();
            // The folder kept refusing the lock's create with errors other than "exists".
            state = made == Made::Again ? Status::Refused : Status::Busy;
            return;
        }
        // Saves take milliseconds; look again soon, then less often.
        pause(std::min(
            wait, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())));
        wait = std::min(wait * 2, std::chrono::milliseconds(50));
    }
}

void ShareLock::hold()
{
    state = Status::Held;
    {
        const std::lock_guard guard(held().mutex);
        held().locks.insert(dataPath, this);
    }
    startBeat();
    removeLeftovers(lockPath);
}

bool ShareLock::isHeldFor(const QString &dataFile)
{
    const std::lock_guard guard(held().mutex);
    return held().locks.contains(key(dataFile));
}

ShareLock::~ShareLock()
{
    if (state != Status::Held) return;
    {
        const std::lock_guard guard(held().mutex);
        if (held().locks.value(dataPath) == this) held().locks.remove(dataPath);
    }
    stopBeat();
    letGo();
}

// The lock's content goes into a file of our own first, made once for all tries.
ShareLock::Made ShareLock::tryCreate()
{
    if (noHardLinks) return createDirectly();
    if (madeFile < 0) {
        madeName = ownFileName(lockPath);
        madeFile = ::open(encoded(madeName).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (madeFile < 0) return refusesNewFiles(errno) ? Made::Refused : Made::Again;
        // Written through to the file server before it becomes the lock that others read.
        if (!writeAll(madeFile, currentContent()) || ::fdatasync(madeFile) != 0) {
            const int error = errno;
            dropMade();
            return refusesNewFiles(error) ? Made::Refused : Made::Again;
        }
    }
    return createByLink();
}

void ShareLock::dropMade()
{
    if (madeFile < 0) return;
    ::close(madeFile);
    madeFile = -1;
    ::unlink(encoded(madeName).constData());
}

// The file written whole becomes the lock by a hard link, which fails when the lock exists.
ShareLock::Made ShareLock::createByLink()
{
    const QByteArray from = encoded(madeName);
    const bool linked = ::link(from.constData(), encoded(lockPath).constData()) == 0;
    const int error = errno;
    // A link whose answer was lost (NFS sends it again, and the second finds the lock made)
    // shows in the file's link count.
    struct stat info {};
    if (linked || (::fstat(madeFile, &info) == 0 && info.st_nlink == 2)) {
        ::unlink(from.constData());
        file = std::exchange(madeFile, -1);
        return Made::Created;
    }
    // sshfs answers a lost race with EPERM, not EEXIST.
    if (error == EEXIST || lockExists(lockPath)) return Made::Exists;
    // No lock in the way, and no link made: a folder that takes no hard links (FAT, some SMB
    // servers) fails a link of a second name as well.
    const QByteArray probe = encoded(ownFileName(lockPath));
    noHardLinks = ::link(from.constData(), probe.constData()) != 0;
    ::unlink(probe.constData());
    if (!noHardLinks) return Made::Again;
    dropMade();
    return createDirectly();
}

// The lock made by an exclusive create and written at once: a kill in between leaves a lock
// that names nobody, stale once it has stayed unchanged for the stale time.
ShareLock::Made ShareLock::createDirectly()
{
    const QByteArray path = encoded(lockPath);
    const int fd =
        ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST || lockExists(lockPath)) return Made::Exists;
        return refusesNewFiles(error) ? Made::Refused : Made::Again;
    }
    if (!writeAll(fd, currentContent()) || ::fdatasync(fd) != 0) {
        ::close(fd);
        ::unlink(path.constData()); // a lock we could not write names nobody; it must not block
        return Made::Again;
    }
    file = fd;
    return Made::Created;
}

// A lock is stale when its holder is a process of this host that has ended, or when this
// process has seen it unchanged for the stale time, in this wait or in earlier ones (short
// waits that try again later add up). A live holder's beat changes it.
bool ShareLock::isStale(const QByteArray &found)
{
    const auto holder = lockHolder(found);
    if (holder && holder->host == QSysInfo::machineHostName() && !processRunning(holder->process))
        return true;
    Sightings &seen = sightings();
    const std::lock_guard guard(seen.mutex);
    const auto now = Clock::now();
    const auto last = seen.locks.constFind(lockPath);
    if (last == seen.locks.cend() || last->content != found) {
        seen.locks.insert(lockPath, {found, now});
        return false;
    }
    return now - last->since >= timing.stale;
}

QByteArray ShareLock::currentContent() const { return identity + beatText(beats.load()); }

bool ShareLock::stillHeld() const
{
    const auto found = readOwnFile(lockPath);
    const bool ours = found && found->startsWith(identity);
    if (!ours) wasLost = true;
    return ours;
}

void ShareLock::startBeat()
{
    beating = true;
    beater = std::thread([this] {
        std::unique_lock guard(beatMutex);
        while (!beatWake.wait_for(guard, timing.beat, [this] { return !beating; })) {
            const QByteArray beat = beatText(beats.load() + 1);
            // Written in place into the lock's own file, which stays this holder's whatever
            // was done with its name.
            if (::pwrite(file, beat.constData(), size_t(beat.size()), off_t(identity.size())) ==
                beat.size()) {
                ::fdatasync(file);
                ++beats;
            }
        }
    });
}

void ShareLock::stopBeat()
{
    {
        const std::lock_guard guard(beatMutex);
        beating = false;
    }
    beatWake.notify_all();
    beater.join();
    ::close(file);
    file = -1;
}

// The lock goes only while it is still ours: one that another copy took, and maybe made anew,
// is left to it, or put back at once where it was not known to be taken. A rename refused (an
// SMB server that reports the file busy) is tried again, a few times; a lock left behind goes
// stale for the others.
void ShareLock::letGo()
{
    if (wasLost) return;
    auto wait = std::chrono::milliseconds(5);
    for (int attempt = 0; attempt < releaseTries; ++attempt) {
        if (removeIfUnchanged(lockPath, currentContent())) return;
        const auto found = readOwnFile(lockPath);
        if (!found || !found->startsWith(identity)) return;
        pause(wait);
        wait *= 2;
    }
}

} // namespace piyomoji
