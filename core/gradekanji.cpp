#include "core/gradekanji.h"

#include "core/kanjitemplates.h"

#include <QHash>
#include <array>

namespace piyomoji {

namespace {

struct GradeList {
    std::array<QString, lastGrade> kanji;
    QHash<QChar, int> gradeOf;
};

// The grades of the stroke table built into the program, taken the first time they are asked
// for.
const GradeList &gradeList()
{
    static const GradeList list = [] {
        GradeList read;
        for (const KanjiTemplate &kanji : KanjiTemplates::shipped().schoolTemplates()) {
            if (kanji.grade < firstGrade || kanji.grade > lastGrade || kanji.kanji.size() != 1)
                continue;
            read.kanji[size_t(kanji.grade - 1)] += kanji.kanji;
            read.gradeOf.insert(kanji.kanji.front(), kanji.grade);
        }
        return read;
    }();
    return list;
}

} // namespace

const QString &gradeKanji(int grade)
{
    static const QString none;
    if (grade < firstGrade || grade > lastGrade) return none;
    return gradeList().kanji[size_t(grade - 1)];
}

int kanjiGrade(QChar kanji) { return gradeList().gradeOf.value(kanji, 0); }

} // namespace piyomoji
