#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

namespace piyomoji {

// A short lock beside a data file that several copies of the program change, also copies on
// other PCs when the program's folder lies on a file server: while one copy holds it, it
// re-reads the file, applies its change and writes the file; the others wait.
//
// The lock is the file's name followed by ".lock", made with an exclusive create, which file
// servers (NFS, SMB) carry out atomically: of two copies that make it at once, one succeeds.
// It names its holder (host, process and a random token). A holder on this host whose process
// has ended has left a stale lock, taken away at once; any other lock counts as stale once it
// is older than the stale time, so that a PC that crashed while saving blocks the others only
// for a few seconds. Taking a lock away renames it first (also atomic on file servers) and
// checks that it was the one judged stale; byte-range locks, which file servers keep across
// clients only in some set-ups, are not used.
class ShareLock {
public:
    struct Timing {
        std::chrono::milliseconds wait;  // how long to wait for the lock at most
        std::chrono::milliseconds stale; // the age at which another holder's lock is stale
    };
    // A few seconds either way: saves take milliseconds.
    static constexpr Timing standard{std::chrono::milliseconds(3000),
                                     std::chrono::milliseconds(8000)};
    // Who holds a lock: this process, unless a test or drill stands for another PC.
    struct Holder {
        QString host;
        qint64 process = 0;
        static Holder thisProcess();
    };

    // Waits for the lock of `dataFile` (a path as the data file is opened) for at most
    // timing.wait; acquired() tells whether it was had.
    explicit ShareLock(const QString &dataFile, Timing timing = standard,
                       Holder holder = Holder::thisProcess());
    ~ShareLock();
    ShareLock(const ShareLock &) = delete;
    ShareLock &operator=(const ShareLock &) = delete;

    bool acquired() const { return held; }

    // The name of the lock beside a data file.
    static QString lockFileName(const QString &dataFile);

private:
    enum class Made { Created, Exists, Failed };
    Made tryCreate();
    bool isStale(const QByteArray &content) const;
    bool takeAway(const QByteArray &expected);

    QString lockPath;
    Timing timing;
    Holder holder;
    QByteArray content; // what this lock's file holds while it is ours
    bool held = false;
};

// Runs `change` while holding the lock of `dataFile`: false, without running it, when the lock
// could not be had in time.
template <class Change> bool underShareLock(const QString &dataFile, Change &&change)
{
    const ShareLock lock(dataFile);
    return lock.acquired() && change();
}

} // namespace piyomoji
