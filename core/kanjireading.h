#pragma once

#include "core/dictionary.h"

#include <QString>
#include <optional>

namespace piyomoji {

// How a stretch of kana reads the kanji of an answer, as KANJIDIC lists their readings.

// The kinds of reading a stretch is, one a kanji of the answer: the stretch cut into a
// reading of each kanji, each as KANJIDIC lists it (a kun reading without its okurigana) or as
// it sounds inside a word (its first sound voiced, カ → ガ, or made a p-sound, ハ → パ; its
// last kana a small ッ, or one after it). The cut that takes most readings as listed wins.
struct ReadingPart {
    QString kana; // the part of the stretch, as written there
    bool kun;     // a kun reading, else an on reading
};
// Nothing when the stretch reads as no readings of the kanji (a word read as a whole, such as
// 時計), when a kanji has no entry, or without a dictionary.
std::optional<QList<ReadingPart>> readingParts(const QString &answer, const QString &stretch,
                                               const Dictionary &dictionary);

// The stretch as a school drill prints it: a kun reading in hiragana, an on reading in
// katakana. As written when it reads as no readings of the answer's kanji.
QString schoolKana(const QString &answer, const QString &stretch, const Dictionary *dictionary);

// Whether the answer, put in place of the stretch, is read as the question: its readings as
// KANJIDIC lists them (readingParts), or MeCab's reading of the sentence with the answer put
// in, where a kanji of the question outside the stretch reads as any kana. Nothing when
// MeCab cannot tell: KANJIDIC alone never says no, as a word may be read as a whole.
std::optional<bool> readsAsStretch(const QString &question, const QString &answer, int iti,
                                   int mojisu, const Dictionary &dictionary);

} // namespace piyomoji
