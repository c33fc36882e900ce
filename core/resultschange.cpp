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
                                 const QString &name, const QString &grade)
{
    const ShareLock lock(resultsFileName(state));
    if (!lock.acquired()) return {ResultsOutcome::Busy};
    ResultsLog file;
    if (!file.kekka_yomu(state)) return {ResultsOutcome::Unreadable};
    change.applyTo(file, name, grade);
    return save(file, state);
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
    const ShareLock lock(resultsFileName(state));
    OpenedResults opened = readResults(state);
    if (!opened.outcome) return opened;
    const int grade = opened.lastRead ? gradeIndex((*opened.lastRead)[ResultsCell::Grade]) : 0;
    opened.log.kekka_tuika(state, gradeName(grade), now);
    opened.change.named = opened.log.last();
    opened.outcome =
        lock.acquired() ? save(opened.log, state) : ResultsOutcome{ResultsOutcome::Busy};
    opened.change.namedInFile = opened.outcome.kind == ResultsOutcome::Done;
    return opened;
}

QString startResultsAfresh(const SharedState &state, ResultsLog &log)
{
    const ShareLock lock(resultsFileName(state));
    return lock.acquired() ? log.startAfresh(state) : QString();
}

} // namespace piyomoji
