#include "core/resultschange.h"

#include "core/sharelock.h"

namespace piyomoji {

namespace {

// Saves the log over its file and says how that went.
ResultsOutcome save(const ResultsLog &log, const SharedState &state)
{
    if (log.kensu > ResultsLog::fileLimit) return {ResultsOutcome::Full};
    return {log.kekka_hozon(state) ? ResultsOutcome::Done : ResultsOutcome::Failed};
}

// What a lock that was not had means for the save it was taken for: a folder that takes no
// lock takes no results file either.
ResultsOutcome notHad(ShareLock::Status status)
{
    return {status == ShareLock::Status::Busy ? ResultsOutcome::Busy : ResultsOutcome::Failed};
}

} // namespace

void ResultsChange::applyTo(ResultsLog &log, const QString &name, const QString &grade) const
{
    const std::span<const ResultsRecord> held = log.held();
    QList<ResultsRecord> records(held.begin(), held.end());
    for (const ResultsRecord &gone : cleared) records.removeOne(gone);
    if (named && !cleared.contains(*named)) {
        if (!namedInFile && records.size() < ResultsLog::capacity) records.append(*named);
        const qsizetype at = records.lastIndexOf(*named);
        if (at >= 0) {
            records[at][ResultsCell::Name] = name;
            records[at][ResultsCell::Grade] = grade;
        }
    }
    log.hold(records);
}

ResultsOutcome saveResultsChange(const SharedState &state, const ResultsChange &change,
                                 const QString &name, const QString &grade,
                                 ShareLock::Timing timing)
{
    ResultsOutcome outcome{ResultsOutcome::Busy};
    const ShareOutcome locked = changeUnderShareLock(
        resultsFileName(state),
        [&] {
            ResultsLog file;
            outcome = {ResultsOutcome::Unreadable};
            if (!file.kekka_yomu(state)) return false;
            change.applyTo(file, name, grade);
            outcome = save(file, state);
            return bool(outcome);
        },
        timing);
    if (locked == ShareOutcome::Busy) return notHad(ShareLock::Status::Busy);
    if (locked == ShareOutcome::Refused) return notHad(ShareLock::Status::Refused);
    return outcome;
}

OpenedResults readResults(const SharedState &state)
{
    OpenedResults opened;
    if (!opened.log.kekka_yomu(state)) opened.outcome = {ResultsOutcome::Unreadable};
    opened.lastRead = opened.log.last();
    opened.change.named = opened.lastRead;
    return opened;
}

OpenedResults recordRun(const SharedState &state, const QDateTime &now)
{
    // A lock taken away meanwhile (this PC froze for longer than the stale time) is had again,
    // and the file read and the run appended again.
    for (;;) {
        const ShareLock lock(resultsFileName(state));
        OpenedResults opened = readResults(state);
        if (!opened.outcome) return opened;
        const int grade = opened.lastRead ? gradeIndex((*opened.lastRead)[ResultsCell::Grade]) : 0;
        opened.log.kekka_tuika(state, gradeName(grade), now);
        opened.change.named = opened.log.last();
        opened.outcome = lock.acquired() ? save(opened.log, state) : notHad(lock.status());
        opened.change.namedInFile = opened.outcome.kind == ResultsOutcome::Done;
        if (!lock.lost()) return opened;
    }
}

QString startResultsAfresh(const SharedState &state, ResultsLog &log)
{
    QString kept;
    underShareLock(resultsFileName(state), [&] {
        kept = log.startAfresh(state);
        return !kept.isEmpty();
    });
    return kept;
}

} // namespace piyomoji
