#include "core/pendingruns.h"

#include <QMutexLocker>
#include <algorithm>

namespace piyomoji {

namespace {

// A try in the background waits for the lock only briefly: it comes again soon, and what this
// copy has seen of a dead holder's lock adds up from one try to the next.
constexpr ShareLock::Timing retryTiming{std::chrono::milliseconds(500), ShareLock::standard.stale,
                                        ShareLock::standard.beat};

} // namespace

PendingRuns::PendingRuns(std::chrono::milliseconds retry)
{
    saver.setMaxThreadCount(1);
    timer.setSingleShot(true);
    timer.setInterval(retry);
    connect(&timer, &QTimer::timeout, this, &PendingRuns::tryAgain);
}

PendingRuns::~PendingRuns() { saver.waitForDone(); }

PendingRuns::Id PendingRuns::keep(const SharedState &state, const ResultsRecord &run)
{
    runs.append({++lastId, state, run});
    if (!saving && !timer.isActive()) timer.start();
    return lastId;
}

bool PendingRuns::waiting(Id id)
{
    saver.waitForDone();
    collect();
    return std::any_of(runs.begin(), runs.end(), [id](const Run &run) { return run.id == id; });
}

void PendingRuns::drop(Id id)
{
    runs.removeIf([id](const Run &run) { return run.id == id; });
}

void PendingRuns::rename(Id id, const QString &name, const QString &grade)
{
    for (Run &run : runs) {
        if (run.id != id) continue;
        run.record[ResultsCell::Name] = name;
        run.record[ResultsCell::Grade] = grade;
    }
}

// Saves every waiting run on the saver's thread, each added to its file as it is then, under
// the file's lock; what was saved is collected back on this object's thread.
void PendingRuns::tryAgain()
{
    if (runs.isEmpty() || saving) return;
    saving = true;
    saver.start([this, waitingRuns = runs] {
        QList<Id> saved;
        for (const Run &run : waitingRuns) {
            const ResultsChange change{run.record, false, {}};
            if (saveResultsChange(run.state, change, run.record[ResultsCell::Name],
                                  run.record[ResultsCell::Grade], retryTiming))
                saved.append(run.id);
        }
        {
            const QMutexLocker locker(&doneGuard);
            done += saved;
            finished = true;
        }
        QMetaObject::invokeMethod(this, &PendingRuns::collect, Qt::QueuedConnection);
    });
}

void PendingRuns::collect()
{
    QList<Id> saved;
    {
        const QMutexLocker locker(&doneGuard);
        saved.swap(done);
        if (finished) saving = false;
        finished = false;
    }
    for (Id id : saved) drop(id);
    if (!saving && !runs.isEmpty() && !timer.isActive()) timer.start();
}

} // namespace piyomoji
