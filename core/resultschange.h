#pragma once

#include "core/resultslog.h"

#include <QList>
#include <array>
#include <optional>

namespace piyomoji {

// One record of the results log: its five cells.
using ResultsRecord = std::array<QString, ResultsLog::cells>;

// What a results screen changes in its results file when the learner presses OK, kept apart
// from the log it shows: copies of the program on other PCs may record runs into the same file
// meanwhile, so the change is applied to the file as it is at that moment, under its lock,
// never by writing back the log read earlier.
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
// file, applies the change, saves it. False when the lock could not be had in time, the file
// could not be read, or the save failed; the file is then as it was.
bool saveResultsChange(const SharedState &state, const ResultsChange &change, const QString &name,
                       const QString &grade);

} // namespace piyomoji
