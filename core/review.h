#pragma once

#include "core/answerlog.h"
#include "core/problemstore.h"
#include "core/runsource.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace piyomoji {

// What a child got wrong comes back: the spaced-repetition rule over an answer log.
//
// A problem marked × is due the next day. Each ○ given once it is due pushes it further: the
// first due again a day later, then 3, 7, 14 and 30 days later; a ○ given at the 30 days step
// has it learned, and it comes back no more. A ○ given before it is due (the set practised
// again the same day) changes nothing; a × at any time brings it back to the start: due the
// next day. Days are calendar days of the log's times.

// The name a review run is recorded under, as a set's name: にがて.
QString reviewSetName();

// A problem as the log names it: its set's file, its question and its answer.
struct ProblemKey {
    QString setFile;
    QString question;
    QString answer;
    bool operator==(const ProblemKey &) const = default;
};
size_t qHash(const ProblemKey &key, size_t seed = 0);

ProblemKey problemOf(const AnswerEntry &entry);

// The days from a ○ given when due to the next due day, for the first ○ after a × and on.
inline constexpr std::array<int, 5> reviewIntervals = {1, 3, 7, 14, 30};

// Where a problem stands after its marks, oldest first.
struct ReviewState {
    QDate due; // when it comes back; none when it is not to come back (never wrong, learned)
    int rightsDue = 0; // ○ given when due since the latest ×
    QDateTime latest;  // when it was marked last
};
ReviewState reviewState(const QList<AnswerEntry> &marks);

// The problems of the log due on `today` (due then or before), the longest due first, then
// those marked longest ago, then by set, question and answer.
QList<ProblemKey> dueProblems(const QList<AnswerEntry> &log, const QDate &today);

// A problem of a set as the set's file holds it now.
struct SetProblem {
    QString setFile;
    QString mondai;
    QString kotae;
    qint16 iti = 0;
    qint16 mojisu = 0;
};

// The problems found in their sets as the working folder or the shipped folder hold them now,
// as many as `most`, in the order given; a problem whose set is gone, or no longer holds its
// question with its answer, is left out.
QList<SetProblem> findInSets(const QList<ProblemKey> &problems, const QString &shippedFolder,
                             int most = runLength);

// A review run: the problems in slots 0 to count - 1 of the store, every other slot of the
// run emptied, saigo the last; its source, each slot's set file.
void putInStore(const QList<SetProblem> &problems, ProblemStore &store, RunSource &source);

} // namespace piyomoji
