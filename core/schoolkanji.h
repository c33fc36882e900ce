#pragma once

#include "core/kanjitemplates.h"
#include "core/reading.h"

#include <QString>

namespace piyomoji {

// The school kanji a recognizer's candidate stands for: a character drawn the same as a
// school kanji in a child's hand (囗 as 口, 曰 as 日, 乂 as 人, 巛 as 川, an old form as
// today's) counts as that kanji; any other character stands for itself.
QString asSchoolKanji(const QString &candidate);

// The candidates a child may be told of for a kanji `answer`: each read as asSchoolKanji(),
// only the school kanji among them and the answer itself (which a teacher's set may ask
// beyond the school kanji), each once where it first comes, with its score. For any other
// answer (kana, a mark), all the candidates.
Candidates schoolCandidates(const Candidates &candidates, const QString &answer,
                            const KanjiTemplates &templates);

} // namespace piyomoji
