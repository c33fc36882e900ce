/*
 * Turns one edited problem into a list of remarks, testing the question's length, then its
 * stretch, then the answer, and adding a note for each test that fails. The dictionary lookup
 * comes last because it depends on what the stretch and answer tests found.
 */
#include "editor/problemnotes.h"

#include "core/kana.h"
#include "core/kanjireading.h"

#include <algorithm>

namespace piyomoji {

namespace {

// The text between 「」, as the notes quote what the teacher wrote.
QString quoted(const QString &text) { return QStringLiteral("「%1」").arg(text); }

// The full-width digits of a number, as the editor's own captions write them.
QString wide(qsizetype number)
{
    QString digits = QString::number(number);
    // Works for the digits 0 to 9 only, which stand in the same order in both ranges: 12 becomes
    // １２.
    for (QChar &c : digits) c = QChar(char16_t(c.unicode() - u'0' + u'０'));
    return digits;
}

bool allOf(const QString &text, bool (*kind)(QChar))
{
    return std::all_of(text.begin(), text.end(), kind);
}

} // namespace

QStringList problemNotes(const EditedProblem &p, int questionLimit, const Dictionary *dictionary)
{
    QStringList notes;
    if (p.question.size() > questionLimit)
        notes << QStringLiteral(
                     "問題が%1文字あります。%2文字をこえると、練習の画面からはみ出します。")
                     .arg(wide(p.question.size()), wide(questionLimit));
    bool stretchUsable = false;
    QString stretch;
    if (!p.question.isEmpty()) {
        if (p.iti < 1 || p.mojisu < 1) {
            notes << QStringLiteral("赤くするところを、位置と文字数で決めてください。");
        } else if (p.iti - 1 + p.mojisu > p.question.size()) {
            // With 5 characters, position 4 and length 2 still fit (3 + 2 = 5); length 3 gives 6
            // and ends here.
            notes << QStringLiteral("位置と文字数が、問題の終わり（%1文字）をこえています。")
                         .arg(wide(p.question.size()));
        } else {
            stretch = p.question.mid(p.iti - 1, p.mojisu);
            stretchUsable = allOf(stretch, isKana);
            if (!stretchUsable)
                notes
                    << QStringLiteral("赤いところ%1が、かなではありません。").arg(quoted(stretch));
        }
    }
    // Also true for an empty answer, which gets no note here and so is excluded again before the
    // lookup.
    const bool answerKanji = allOf(p.answer, isKanji);
    if (!answerKanji)
        notes << QStringLiteral("答え%1が、漢字ではありません。").arg(quoted(p.answer));
    if (dictionary && stretchUsable && answerKanji && !p.answer.isEmpty() &&
        readsAsStretch(p.question, p.answer, p.iti, p.mojisu, *dictionary) == false)
        notes << QStringLiteral("答え%1は、%2と読まないようです。")
                     .arg(quoted(p.answer), quoted(stretch));
    return notes;
}

} // namespace piyomoji
