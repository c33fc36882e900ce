#include "core/resultschange.h"

#include "core/sharelock.h"

namespace piyomoji {

void ResultsChange::applyTo(ResultsLog &log, const QString &name, const QString &grade) const
{
    QList<ResultsRecord> records(log.records.begin(), log.records.begin() + log.kensu);
    for (const ResultsRecord &gone : cleared) records.removeOne(gone);
    if (named && !cleared.contains(*named)) {
        if (!namedInFile && records.size() < ResultsLog::capacity) records.append(*named);
        const qsizetype at = records.lastIndexOf(*named);
        if (at >= 0) {
            records[at][0] = name;
            records[at][2] = grade;
        }
    }
    log.kekka_kesu();
    log.kensu = qint16(records.size());
    std::copy(records.begin(), records.end(), log.records.begin());
}

bool saveResultsChange(const SharedState &state, const ResultsChange &change, const QString &name,
                       const QString &grade)
{
    return underShareLock(resultsFileName(state), [&] {
        ResultsLog file;
        if (!file.kekka_yomu(state)) return false;
        change.applyTo(file, name, grade);
        return file.kekka_hozon(state);
    });
}

} // namespace piyomoji
