#pragma once

#include "core/answerlog.h"

#include <QHash>
#include <QList>

namespace piyomoji {

// How far a child has come with each kanji, as the answer log tells it: every kanji of an
// answer counts the problem's marks as its own.
enum class KanjiState {
    NeverAsked,    // in no answer marked yet
    WrongLastTime, // its latest mark was ×
    RightOnce,     // right since its latest × (or ever), on fewer than learnedDays days
    Learned,       // right on learnedDays different days since its latest ×
};
inline constexpr int learnedDays = 3;

// The kanji of an answer, each once, in their order: the characters of the CJK ideographs'
// blocks (not the iteration mark 々).
QList<QChar> kanjiOf(const QString &answer);

// The state of every kanji the log asked; a kanji it never asked is not in it.
QHash<QChar, KanjiState> kanjiStates(const QList<AnswerEntry> &log);

// The grade (1 to 6) whose kanji the log's answers ask most often, the lower of two as often;
// 0 when they ask none of a grade.
int gradePractisedMost(const QList<AnswerEntry> &log);

} // namespace piyomoji
