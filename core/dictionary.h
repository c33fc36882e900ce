#pragma once

#include "core/kanjidic.h"

#include <QString>
#include <optional>

namespace piyomoji {

// The dictionaries the program reads Japanese with: KANJIDIC for a kanji's readings and
// strokes, MeCab for how a sentence is read.
class Dictionary {
public:
    virtual ~Dictionary() = default;
    // What KANJIDIC says of the kanji; null when it has no entry (or is not there).
    virtual const KanjiEntry *kanji(QChar kanji) const = 0;
    // The reading of the sentence in katakana, a word MeCab does not know as it is written;
    // nothing when there is no MeCab.
    virtual std::optional<QString> reading(const QString &sentence) const = 0;
};

} // namespace piyomoji
