/*
 * Counts wrong answers per kanji across the given logs, and builds a practice set from the kanji
 * so ranked. The list classMistakes returns fits classSet, which deals problems in the order of
 * the kanji it is given. For each kanji, classSet lines up problems found through the logs, then
 * those of the set files, and takes them in rounds up to runLength. No entry is checked for its
 * date here, so the logs must already be cut to the days wanted.
 */
#include "core/classmistakes.h"

#include "core/kanjiprogress.h"
#include "core/setname.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

namespace piyomoji {

namespace {

// The problems with the kanji marked × in the logs, the most often first.
QList<ProblemKey> missedProblems(QChar kanji, const QList<QList<AnswerEntry>> &logs)
{
    QHash<ProblemKey, int> wrong;
    // QHash has no dependable order, so this list keeps the order of first sight, which the stable
    // sort preserves among equal counts.
    QList<ProblemKey> order;
    for (const QList<AnswerEntry> &log : logs) {
        for (const AnswerEntry &entry : log) {
            if (entry.right || !entry.answer.contains(kanji)) continue;
            const ProblemKey key = problemOf(entry);
            if (!wrong.contains(key)) order.append(key);
            ++wrong[key];
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&wrong](const ProblemKey &a, const ProblemKey &b) {
                         return wrong.value(a) > wrong.value(b);
                     });
    return order;
}

// Every problem of the sets that can be read, set by set.
QList<SetProblem> problemsOfSets(const QStringList &setFiles, const QString &shippedFolder)
{
    QList<SetProblem> found;
    for (const QString &setFile : setFiles) {
        ProblemStore set;
        // A set that cannot be read is passed over, and the others still count.
        if (!set.mondai_yomu(listedSetPath(setFile, shippedFolder))) continue;
        for (int slot = 0; slot <= set.lastHeldSlot(); ++slot)
            found.append(
                {setFile, set.mondai[slot], set.kotae[slot], set.iti[slot], set.mojisu[slot]});
    }
    return found;
}

} // namespace

// Both ends count: with 30 days, 30 June gives 1 June.
QDate firstClassDay(const QDate &today) { return today.addDays(1 - classDays); }

QList<KanjiMistakes> classMistakes(const QList<QList<AnswerEntry>> &logs, int most)
{
    QHash<QChar, KanjiMistakes> byKanji;
    QList<QChar> order;
    for (const QList<AnswerEntry> &log : logs) {
        // Fresh for each log, so one log raises `children` at most once per kanji.
        QSet<QChar> wrongHere;
        for (const AnswerEntry &entry : log) {
            for (const QChar kanji : kanjiOf(entry.answer)) {
                if (!byKanji.contains(kanji)) {
                    order.append(kanji);
                    byKanji.insert(kanji, {kanji, 0, 0, 0});
                }
                // Taken after the insertion above, since inserting into a QHash can invalidate
                // references.
                KanjiMistakes &of = byKanji[kanji];
                ++of.marked;
                if (entry.right) continue;
                ++of.wrong;
                if (!wrongHere.contains(kanji)) ++of.children;
                wrongHere.insert(kanji);
            }
        }
    }
    QList<KanjiMistakes> missed;
    for (const QChar kanji : order)
        if (byKanji.value(kanji).wrong > 0) missed.append(byKanji.value(kanji));
    // The larger share wrong, wrong / marked, compared without dividing.
    std::stable_sort(
        missed.begin(), missed.end(), [](const KanjiMistakes &a, const KanjiMistakes &b) {
            if (a.wrong != b.wrong) return a.wrong > b.wrong;
            // With 3 wrong of 4 against 3 of 6, 3 * 6 = 18 beats 3 * 4 = 12, so the first leads.
            const qint64 left = qint64(a.wrong) * b.marked, right = qint64(b.wrong) * a.marked;
            if (left != right) return left > right;
            return a.kanji < b.kanji;
        });
    if (missed.size() > most) missed.resize(most);
    return missed;
}

QList<SetProblem> classSet(const QList<KanjiMistakes> &kanji, const QList<QList<AnswerEntry>> &logs,
                           const QStringList &setFiles, const QString &shippedFolder)
{
    // Each kanji's problems in the order they are taken: from the logs, then from the sets.
    const QList<SetProblem> inSets = problemsOfSets(setFiles, shippedFolder);
    QList<QList<SetProblem>> offered;
    for (const KanjiMistakes &one : kanji) {
        QList<SetProblem> problems = findInSets(missedProblems(one.kanji, logs), shippedFolder,
                                                std::numeric_limits<int>::max());
        // A problem already found through the logs may come again here; `taken` drops the repeat
        // later.
        for (const SetProblem &problem : inSets)
            if (problem.kotae.contains(one.kanji)) problems.append(problem);
        offered.append(problems);
    }
    QList<SetProblem> set;
    QSet<std::pair<QString, QString>> taken;
    QList<qsizetype> next(offered.size(), 0);
    // If one kanji offers P, Q and the next P, R, the first round takes P and R, the second Q, and
    // the third finds nothing and ends the loop.
    for (bool more = true; more && set.size() < runLength;) {
        more = false;
        for (qsizetype k = 0; k < offered.size() && set.size() < runLength; ++k) {
            // Repeats are stepped over within the same turn, so a kanji loses its turn only when
            // its list runs out.
            while (next[k] < offered[k].size()) {
                const SetProblem &problem = offered[k][next[k]++];
                if (taken.contains({problem.mondai, problem.kotae})) continue;
                taken.insert({problem.mondai, problem.kotae});
                set.append(problem);
                more = true;
                break;
            }
        }
    }
    return set;
}

} // namespace piyomoji
