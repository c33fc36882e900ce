#pragma once

#include "core/ownfiles.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace piyomoji {

// A short lock beside a data file that several copies of the program change, also copies on
// other PCs when the program's folder lies on a file server: while one copy holds it, it
// re-reads the file, applies its change and writes the file; the others wait.
//
// The lock is the file's name followed by ".lock". It appears whole or not at all: its content
// (the holder's host, process and a random token) is written into a file of the program's own
// first, which becomes the lock by a hard link, an exclusive create that file servers (NFS,
// SMB, sshfs) carry out atomically: of two copies that make it at once, one succeeds. Where the
// folder takes no hard links, the lock is created exclusively and written at once. Any other
// error of the create than "exists" is tried again within the wait.
//
// While it holds the lock, the holder writes a beat into it every `beat`, so that a live
// holder's lock keeps changing, on a thread of its own however long its work takes. A waiter
// takes a lock as stale only when it has seen it unchanged for the stale time by its own
// monotonic clock, over one wait or several, or at once when its holder is a process of this
// host that has ended: no clock of one PC is ever compared with a file's time stamp, which
// another PC's or the file server's clock made. A holder frozen for longer (a PC that sleeps or
// hangs) so loses its lock; every save under the lock checks that the lock is still its own right
// before it puts the new file in place (confirmHeld), and changeUnderShareLock starts the change
// over when it was not. Taking a lock away renames it aside first and checks it was the one judged
// stale; letting go is tried again when it fails. Byte-range locks, which file servers keep
// across clients only in some set-ups, are not used.
class ShareLock {
public:
    struct Timing {
        std::chrono::milliseconds wait;  // how long to wait for the lock at most
        std::chrono::milliseconds stale; // how long a lock must stay unchanged to be stale
        std::chrono::milliseconds beat;  // how often the holder freshens its lock
    };
    // Saves take milliseconds; a holder misses four beats before its lock is stale, and a
    // waiter can outwait a dead holder's lock.
    static constexpr Timing standard{std::chrono::milliseconds(8000),
                                     std::chrono::milliseconds(5000),
                                     std::chrono::milliseconds(1000)};
    // Who holds a lock: this process, unless a test or drill stands for another PC.
    using Holder = LockHolder;
    static Holder thisProcess();

    enum class Status {
        Held,
        Busy,    // another copy held it for all of the wait
        Refused, // the folder takes no new file (read-only, gone, full)
    };

    // Waits for the lock of `dataFile` (a path as the data file is opened) for at most
    // timing.wait; status() tells whether it was had.
    explicit ShareLock(const QString &dataFile, Timing timing = standard,
                       Holder holder = thisProcess());
    ~ShareLock();
    ShareLock(const ShareLock &) = delete;
    ShareLock &operator=(const ShareLock &) = delete;

    Status status() const { return state; }
    bool acquired() const { return state == Status::Held; }
    // Whether the lock is its holder's still: false once another copy took it as stale.
    bool stillHeld() const;
    // A check found the lock taken away while it was held.
    bool lost() const { return wasLost; }

    // The name of the lock beside a data file.
    static QString lockFileName(const QString &dataFile);
    // Asked by a save right before it puts its new file in place: false when this process
    // holds the lock of `dataFile` and that lock is not its own any more; true when it holds
    // it still, or holds no lock of that file.
    static bool confirmHeld(const QString &dataFile);
    // Whether this process holds the lock of `dataFile`.
    static bool isHeldFor(const QString &dataFile);

private:
    enum class Made { Created, Exists, Refused, Again };
    Made tryCreate();
    Made createByLink();
    Made createDirectly();
    void dropMade();
    void hold();
    bool isStale(const QByteArray &found);
    void startBeat();
    void stopBeat();
    QByteArray currentContent() const;
    void letGo();

    QString dataPath;
    QString lockPath;
    Timing timing;
    QByteArray identity; // what this lock's file holds before its beat
    Status state = Status::Busy;
    mutable bool wasLost = false;
    bool noHardLinks = false;

    QString madeName;  // the lock's content in a file of our own, before it becomes the lock
    int madeFile = -1; // that file, open
    int file = -1;     // the lock's own file, open for the beat while held
    std::atomic<quint64> beats{0};
    std::thread beater;
    std::mutex beatMutex;
    std::condition_variable beatWake;
    bool beating = false;
};

// How a change under a lock ended.
enum class ShareOutcome {
    Done,    // the change ran and succeeded
    Failed,  // the change ran and failed (a file that could not be read or saved)
    Busy,    // another copy held the lock for all of the wait: nothing was changed
    Refused, // the folder takes no new file, not even the lock: nothing was changed
};

// Runs `change` (which reads the file as it is now, applies its change and saves it, and tells
// whether it succeeded) while holding the lock of `dataFile`. When the lock was taken away
// while `change` ran (its save found it so, as after the PC froze for longer than the stale
// time), the lock is had again and `change` runs again from the start, within the same wait.
template <class Change>
ShareOutcome changeUnderShareLock(const QString &dataFile, Change &&change,
                                  ShareLock::Timing timing = ShareLock::standard)
{
    const auto deadline = std::chrono::steady_clock::now() + timing.wait;
    for (;;) {
        ShareLock lock(dataFile, timing);
        if (lock.status() == ShareLock::Status::Busy) return ShareOutcome::Busy;
        if (lock.status() == ShareLock::Status::Refused) return ShareOutcome::Refused;
        const bool done = change();
        if (!lock.lost()) return done ? ShareOutcome::Done : ShareOutcome::Failed;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return ShareOutcome::Busy;
        timing.wait = left;
    }
}

// Runs `change` under the lock as above: true when it ran and succeeded.
template <class Change> bool underShareLock(const QString &dataFile, Change &&change)
{
    return changeUnderShareLock(dataFile, std::forward<Change>(change)) == ShareOutcome::Done;
}

} // namespace piyomoji
