/*
 * Sorts single characters into kana and kanji by ranges of code points, and turns one kana into
 * the other by a fixed shift.
 */
#include "core/kana.h"

namespace piyomoji {

namespace {

// Hiragana and katakana lie 0x60 apart, from ぁ/ァ to ゖ/ヶ.
constexpr char16_t kanaShift = 0x60;

} // namespace

bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x3096; }

bool isKatakana(QChar c) { return (c.unicode() >= 0x30A1 && c.unicode() <= 0x30FA) || c == u'ー'; }

bool isKana(QChar c) { return isHiragana(c) || isKatakana(c); }

bool isKanji(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0xF900 && u <= 0xFAFF) || u == u'々';
}

QString toKatakana(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (isHiragana(c)) c = QChar(char16_t(c.unicode() + kanaShift));
    return out;
}

QString toHiragana(const QString &text)
{
    QString out = text;
    // The range ends at ヶ, short of isKatakana()'s, because ヷ to ヺ and ー have no hiragana 0x60
    // below them; ア (0x30A2) becomes あ (0x3042).
    for (QChar &c : out)
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(char16_t(c.unicode() - kanaShift));
    return out;
}

} // namespace piyomoji
