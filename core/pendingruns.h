#pragma once

#include "core/resultschange.h"
#include "core/sharedstate.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <chrono>

namespace piyomoji {

// Runs that could not be recorded when they ended (another copy held the results file's lock
// for longer than the wait, or the save failed), kept for as long as the program runs and
// saved again in the background until they are in their file. The saves run on a thread of
// their own, so that a results file another PC keeps busy never holds up the screens.
class PendingRuns : public QObject {
    Q_OBJECT
public:
    using Id = quint64;
    static constexpr std::chrono::milliseconds standardRetry{3000};

    explicit PendingRuns(std::chrono::milliseconds retry = standardRetry);
    ~PendingRuns() override; // waits for a save on its way

    // Keeps `run`, a record not in its file yet, for the results file of `state`'s learner
    // mode; the first try comes after the retry time.
    Id keep(const SharedState &state, const ResultsRecord &run);
    // Whether the run is still waiting, once a save on its way has come back.
    bool waiting(Id id);
    // The run was saved otherwise (by the results screen's OK): it waits no more.
    void drop(Id id);
    // The learner gave the waiting run a name and a grade: it is saved with them.
    void rename(Id id, const QString &name, const QString &grade);
    bool isEmpty() const { return runs.isEmpty(); }
    void setRetryTime(std::chrono::milliseconds retry) { timer.setInterval(retry); }

private:
    struct Run {
        Id id;
        SharedState state;
        ResultsRecord record;
    };
    void tryAgain();
    void collect();

    QList<Run> runs; // the application's thread only
    Id lastId = 0;
    QTimer timer;
    QThreadPool saver;
    bool saving = false;
    QMutex doneGuard; // guards what the saver hands back:
    QList<Id> done;   // the runs it saved, not yet collected
    bool finished = false;
};

} // namespace piyomoji
