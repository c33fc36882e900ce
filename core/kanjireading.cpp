#include "core/kanjireading.h"

#include "core/kana.h"

#include <QHash>
#include <QRegularExpression>

namespace piyomoji {

namespace {

struct Listed {
    QString kana; // in katakana, a kun reading without its okurigana
    bool kun;
};

QList<Listed> listedReadings(const KanjiEntry &entry)
{
    QList<Listed> listed;
    for (const QString &on : entry.on) listed.append({toKatakana(on), false});
    for (const QString &kun : entry.kun) listed.append({toKatakana(kun.section(u'.', 0, 0)), true});
    return listed;
}

// A reading's first sound voiced or made a p-sound.
const QHash<QChar, QChar> &changedFirstSounds()
{
    static const QHash<QChar, QChar> sounds = [] {
        QHash<QChar, QChar> table;
        const QString plain = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホハヒフヘホ");
        const QString changed =
            QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ");
        for (qsizetype i = 0; i < plain.size(); ++i) table.insert(changed[i], plain[i]);
        return table;
    }();
    return sounds;
}

// Whether `part` is the reading as it sounds inside a word (the reading given in katakana).
bool soundsAs(const QString &part, const QString &reading)
{
    if (part.isEmpty() || reading.isEmpty()) return false;
    const auto sameStart = [&](const QString &a, const QString &b) {
        if (a.isEmpty() || b.isEmpty()) return a == b;
        return a.mid(1) == b.mid(1) && (a[0] == b[0] || changedFirstSounds().value(a[0]) == b[0]);
    };
    if (sameStart(part, reading)) return true;
    if (!part.endsWith(u'ッ')) return false;
    const QString stem = part.chopped(1);
    // A small ッ after the reading, or in place of its last kana.
    return sameStart(stem, reading) ||
           (!stem.isEmpty() && sameStart(stem, reading.chopped(1)) && reading.size() > 1);
}

struct Cut {
    QList<ReadingPart> parts;
    int exact = -1;
};

// The best cut of `stretch` (katakana, `written` as in the question) from kanji `i` on.
Cut bestCut(const QList<QList<Listed>> &kanji, qsizetype i, const QString &stretch,
            const QString &written)
{
    if (i == kanji.size()) return stretch.isEmpty() ? Cut{{}, 0} : Cut{};
    Cut best;
    const qsizetype rest = kanji.size() - i - 1;
    for (qsizetype length = 1; length + rest <= stretch.size(); ++length) {
        if (rest == 0 && length != stretch.size()) continue;
        const QString part = stretch.left(length);
        const Listed *match = nullptr;
        bool exact = false;
        for (const Listed &listed : kanji[i]) {
            if (listed.kana == part) {
                match = &listed;
                exact = true;
                break;
            }
            if (!match && soundsAs(part, listed.kana)) match = &listed;
        }
        if (!match) continue;
        Cut after = bestCut(kanji, i + 1, stretch.mid(length), written.mid(length));
        if (after.exact < 0) continue;
        after.exact += exact ? 1 : 0;
        after.parts.prepend({written.left(length), match->kun});
        if (after.exact > best.exact) best = after;
    }
    return best;
}

// The readings a question allows, as a pattern over katakana: its kana in katakana, each run
// of kanji standing for at least as many kana as it has kanji.
QRegularExpression questionPattern(const QString &question)
{
    QString pattern;
    for (qsizetype i = 0; i < question.size();) {
        qsizetype j = i;
        const bool kanji = isKanji(question[i]);
        while (j < question.size() && isKanji(question[j]) == kanji) ++j;
        if (kanji)
            pattern += QStringLiteral("[ァ-ヺー]{%1,}").arg(j - i);
        else
            pattern += QRegularExpression::escape(toKatakana(question.mid(i, j - i)));
        i = j;
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

std::optional<QList<ReadingPart>> readingParts(const QString &answer, const QString &stretch,
                                               const Dictionary &dictionary)
{
    if (answer.isEmpty() || stretch.isEmpty()) return std::nullopt;
    QList<QList<Listed>> kanji;
    for (QChar k : answer) {
        const KanjiEntry *entry = dictionary.kanji(k);
        if (!entry) return std::nullopt;
        kanji.append(listedReadings(*entry));
    }
    const Cut cut = bestCut(kanji, 0, toKatakana(stretch), stretch);
    if (cut.exact < 0) return std::nullopt;
    return cut.parts;
}

QString schoolKana(const QString &answer, const QString &stretch, const Dictionary *dictionary)
{
    const auto parts = dictionary ? readingParts(answer, stretch, *dictionary) : std::nullopt;
    if (!parts) return stretch;
    QString kana;
    for (const ReadingPart &part : *parts)
        kana += part.kun ? toHiragana(part.kana) : toKatakana(part.kana);
    return kana;
}

std::optional<bool> readsAsStretch(const QString &question, const QString &answer, int iti,
                                   int mojisu, const Dictionary &dictionary)
{
    if (iti < 1 || mojisu < 1 || iti - 1 + mojisu > question.size() || answer.isEmpty())
        return std::nullopt;
    const QString stretch = question.mid(iti - 1, mojisu);
    if (readingParts(answer, stretch, dictionary)) return true;
    // KANJIDIC alone cannot say no: a word may be read as a whole (時計, 今日).
    const QString sentence = question.left(iti - 1) + answer + question.mid(iti - 1 + mojisu);
    const auto read = dictionary.reading(sentence);
    if (!read) return std::nullopt;
    return questionPattern(question).match(*read).hasMatch();
}

} // namespace piyomoji
