/*
 * Works out from an answer log which problems are due and builds a practice run of them.
 * dueProblems groups the log by problem, lets reviewState replay each group's marks, and sorts
 * what is due. findInSets then looks those problems up in the set files, and putInStore lays the
 * found ones into the store's slots with their source. The steps pass plain lists along, so each
 * can be called by itself.
 */
#include "core/review.h"

#include "core/setname.h"

#include <QHash>
#include <algorithm>

namespace piyomoji {

QString reviewSetName() { return QStringLiteral("にがて"); }

size_t qHash(const ProblemKey &key, size_t seed)
{
    return qHashMulti(seed, key.setFile, key.question, key.answer);
}

ProblemKey problemOf(const AnswerEntry &entry)
{
    return {entry.setFile, entry.question, entry.answer};
}

ReviewState reviewState(const QList<AnswerEntry> &marks)
{
    QList<AnswerEntry> inTime = marks;
    // Stable, so marks with the same time keep the order they were given in, which decides whether
    // a × or a ○ counts last.
    std::stable_sort(inTime.begin(), inTime.end(),
                     [](const AnswerEntry &a, const AnswerEntry &b) { return a.when < b.when; });
    ReviewState state;
    for (const AnswerEntry &mark : inTime) {
        const QDate day = mark.when.date();
        state.latest = mark.when;
        if (!mark.right) {
            state.rightsDue = 0;
            state.due = day.addDays(1);
        } else if (state.due.isValid() && day >= state.due) {
            ++state.rightsDue;
            // Wrong on 1 May is due on 2 May; right that day gives rightsDue 1 and 3 May; right on
            // 3 May gives 2 and 6 May. The sixth such ○ runs past the five intervals and clears
            // the day.
            state.due = state.rightsDue <= int(reviewIntervals.size())
                            ? day.addDays(reviewIntervals[size_t(state.rightsDue - 1)])
                            : QDate();
        }
    }
    return state;
}

QList<ProblemKey> dueProblems(const QList<AnswerEntry> &log, const QDate &today)
{
    QHash<ProblemKey, QList<AnswerEntry>> byProblem;
    QList<ProblemKey> order;
    for (const AnswerEntry &entry : log) {
        const ProblemKey key = problemOf(entry);
        auto found = byProblem.find(key);
        if (found == byProblem.end()) {
            order.append(key);
            found = byProblem.insert(key, {});
        }
        found->append(entry);
    }
    struct Due {
        ProblemKey key;
        ReviewState state;
    };
    QList<Due> due;
    for (const ProblemKey &key : order) {
        const ReviewState state = reviewState(byProblem.value(key));
        if (state.due.isValid() && state.due <= today) due.append({key, state});
    }
    // Each key occurs once, so the last three fields settle every tie and the order does not
    // depend on the sort being stable.
    std::sort(due.begin(), due.end(), [](const Due &a, const Due &b) {
        return std::tie(a.state.due, a.state.latest, a.key.setFile, a.key.question, a.key.answer) <
               std::tie(b.state.due, b.state.latest, b.key.setFile, b.key.question, b.key.answer);
    });
    QList<ProblemKey> keys;
    for (const Due &problem : due) keys.append(problem.key);
    return keys;
}

QList<SetProblem> findInSets(const QList<ProblemKey> &problems, const QString &shippedFolder,
                             int most)
{
    // Holds each set file tried in this call, with an empty entry for one that could not be used,
    // so no set is read twice.
    QHash<QString, std::optional<ProblemStore>> sets;
    QList<SetProblem> found;
    for (const ProblemKey &key : problems) {
        if (found.size() >= most) break;
        auto set = sets.find(key.setFile);
        if (set == sets.end()) {
            // A set named bare, as the cover lists it: nothing outside the folders is opened
            // because of a name a log gave.
            const bool bare = !key.setFile.contains(u'/') && !key.setFile.contains(u'\\');
            ProblemStore read;
            // The order matters: the file is opened only after both checks of its name have
            // passed.
            const bool whole = bare && isListedSetFile(key.setFile) &&
                               read.mondai_yomu(listedSetPath(key.setFile, shippedFolder));
            set = sets.insert(key.setFile, whole ? std::optional(read) : std::nullopt);
        }
        if (!*set) continue;
        const ProblemStore &store = **set;
        for (int slot = 0; slot <= store.lastHeldSlot(); ++slot) {
            if (store.mondai[slot] != key.question || store.kotae[slot] != key.answer) continue;
            found.append({key.setFile, store.mondai[slot], store.kotae[slot], store.iti[slot],
                          store.mojisu[slot]});
            // The first matching slot is enough; a set that repeats the problem gives it once.
            break;
        }
    }
    return found;
}

void putInStore(const QList<SetProblem> &problems, ProblemStore &store, RunSource &source)
{
    const int count = int(std::min<qsizetype>(problems.size(), runLength));
    source = RunSource();
    // An empty list still gives a count of 1 and a saigo of 0, with slot 0 cleared like the
    // others.
    source.count = qint16(std::max(count, 1));
    for (int slot = 0; slot < runLength; ++slot) {
        store.clearSlot(slot);
        if (slot >= count) continue;
        const SetProblem &problem = problems[slot];
        store.mondai[slot] = problem.mondai;
        store.kotae[slot] = problem.kotae;
        store.iti[slot] = problem.iti;
        store.mojisu[slot] = problem.mojisu;
        source.setFiles[size_t(slot)] = problem.setFile;
    }
    store.saigo = qint16(std::max(count - 1, 0));
}

} // namespace piyomoji
