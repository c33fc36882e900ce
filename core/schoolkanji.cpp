#include "core/schoolkanji.h"

#include <QHash>
#include <QSet>

namespace piyomoji {

namespace {

// Characters a recognizer names for a school kanji written right, and which a child cannot
// tell from it: radicals and components drawn with the same strokes, and old forms.
const QHash<QString, QString> &sameAsSchoolKanji()
{
    static const QHash<QString, QString> same = {
        {"囗", "口"}, // the enclosure radical: the same three strokes, larger
        {"曰", "日"}, // "to say": the same four strokes, wider
        {"乂", "人"}, // two crossing strokes, as a hurried 人 comes out
        {"巛", "川"}, // the river radical
        {"戶", "戸"}, {"內", "内"}, {"靑", "青"}, {"黃", "黄"}, {"步", "歩"}, {"每", "毎"},
    };
    return same;
}

} // namespace

QString asSchoolKanji(const QString &candidate)
{
    // The compatibility ideographs are the same kanji as their unified forms.
    const QString unified = candidate.normalized(QString::NormalizationForm_C);
    return sameAsSchoolKanji().value(unified, unified);
}

Candidates schoolCandidates(const Candidates &candidates, const QString &answer,
                            const KanjiTemplates &templates)
{
    if (!isKanji(answer)) return candidates;
    Candidates school;
    QSet<QString> named;
    for (const Candidate &candidate : candidates) {
        const QString kanji = asSchoolKanji(candidate.text);
        if (named.contains(kanji) || (kanji != answer && !templates.isSchoolKanji(kanji))) continue;
        named.insert(kanji);
        school.append({kanji, candidate.score});
    }
    return school;
}

} // namespace piyomoji
