#pragma once

#include "core/answerlog.h"
#include "core/review.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace piyomoji {

// What a class gets wrong: the kanji marked × most often across the answer logs of a folder
// (everyone's and each learner's) in the last days.

inline constexpr int classDays = 30;       // the days looked at, today among them
inline constexpr int classKanjiShown = 20; // the kanji listed

// One kanji and what the logs say of it in those days.
struct KanjiMistakes {
    QChar kanji;
    int wrong = 0;    // × given to answers with it
    int marked = 0;   // ○ and × given to answers with it
    int children = 0; // logs in which it was marked × at least once (everyone's counts as one)
    bool operator==(const KanjiMistakes &) const = default;
};

// The first day of the days looked at, `today` being the last.
QDate firstClassDay(const QDate &today);

// The kanji marked × in the entries of the logs (each log's, of the days looked at), the most
// × first; as often, the larger share wrong, then the kanji's order. At most `most`.
QList<KanjiMistakes> classMistakes(const QList<QList<AnswerEntry>> &logs,
                                   int most = classKanjiShown);

// A set of up to ten problems of these kanji, the most missed first: each kanji in turn gives
// the problem with it marked × most often in the logs, then, going round again, its next; where
// the logs give too few, problems of `setFiles` (read bare, or from `shippedFolder`) whose
// answers hold the kanji. Each problem once, as its set holds it now.
QList<SetProblem> classSet(const QList<KanjiMistakes> &kanji, const QList<QList<AnswerEntry>> &logs,
                           const QStringList &setFiles, const QString &shippedFolder);

} // namespace piyomoji
