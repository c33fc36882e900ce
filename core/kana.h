#pragma once

#include <QChar>
#include <QString>

namespace piyomoji {

// The kinds of Japanese characters the checks and the sheets tell apart.

bool isHiragana(QChar c); // ぁ to ゖ
bool isKatakana(QChar c); // ァ to ヺ and the long-vowel mark ー
bool isKana(QChar c);
// A kanji of the unified ideographs (with extension A and the compatibility block), or 々.
bool isKanji(QChar c);

// Hiragana written as katakana, and katakana as hiragana (ヴ, ヷ to ヺ and ー stay as they
// are); other characters stay as they are.
QString toKatakana(const QString &text);
QString toHiragana(const QString &text);

} // namespace piyomoji
