#pragma once

#include "core/resultslog.h"
#include "core/sharelock.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace piyomoji {

// The operations of the results screen on its results file, each one step under the file's
// lock (ShareLock): copies of the program on other PCs may record runs into the same file, so
// every change is applied to the file as it is at that moment, never by writing back a log
// read earlier.

// How an operation on a results file ended. True when there is nothing to tell the learner
// at once: done, or a full file that keeps what it held (the results screen warns of that
// as it shows).
struct ResultsOutcome {
    enum Kind {
        Done,       // read, and saved where there was something to save
        Full,       // the log holds more records than a file may: the file keeps what it held
        Unreadable, // the file could not be read as a results file: nothing saved over it
        Busy,       // another copy held the lock for longer than the wait: nothing saved
        Failed,     // the save failed, or the folder takes no file: the file is as it was
    };
    Kind kind = Done;

    explicit operator bool() const { return kind == Done || kind == Full; }
};

// What a results screen changes in its results file when the learner presses OK, kept apart
// from the log it shows.
struct ResultsChange {
    std::optional<ResultsRecord> named; // the record OK gives the name and the grade
    bool namedInFile = true;            // false: it is a run that could not be saved yet
    QList<ResultsRecord> cleared;       // the records shown when the learner cleared the log

    // Applies the change to `log`, read from the file just now: takes out the records that
    // were cleared (one for each), adds the run not saved yet unless it was cleared, and gives
    // the named record (the last with its cells) the name and the grade, unless it is gone.
    // Records that other copies added meanwhile stay as they are.
    void applyTo(ResultsLog &log, const QString &name, const QString &grade) const;
};

// Applies the change to the results file of the current mode under the file's lock: reads the
// file, applies the change, saves it. Unless it is done (or the file is full), the file is as
// it was.
ResultsOutcome saveResultsChange(const SharedState &state, const ResultsChange &change,
                                 const QString &name, const QString &grade,
                                 ShareLock::Timing timing = ShareLock::standard);

// The results file of the current mode as the results screen opens it.
struct OpenedResults {
    ResultsLog log; // as read, with the record of the run last where one was recorded
    // The latest record as the file held it, before any run: the screen offers its name and
    // grade.
    std::optional<ResultsRecord> lastRead;
    // What OK applies: the latest record is named; a run that was not saved is added then.
    ResultsChange change;
    ResultsOutcome outcome;
};

// Reads the file to show it: its latest record is the one OK names.
OpenedResults readResults(const SharedState &state);

// Records the run just finished (namae, the date of `now`, the grade of the latest record or
// １年, naiyou and the points): under the file's lock reads the file, appends the run and
// saves it, so that a run another PC records at the same moment is not lost. A file that
// cannot be read gets no record. When the lock cannot be had in time the file is read all the
// same and the log shows the run, which the outcome calls busy; the change then carries the
// run, so that OK, or any later save of the change, adds it to the file.
OpenedResults recordRun(const SharedState &state, const QDateTime &now);

// Starts the unreadable file of `log` afresh (ResultsLog::startAfresh) under the file's lock.
// The name the file was kept under, or an empty text when that could not be done.
QString startResultsAfresh(const SharedState &state, ResultsLog &log);

} // namespace piyomoji
