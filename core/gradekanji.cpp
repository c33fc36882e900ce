#include "core/gradekanji.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <array>

namespace piyomoji {

namespace {

struct GradeList {
    std::array<QString, lastGrade> kanji;
    QHash<QChar, int> gradeOf;
};

// The list built into the program, read the first time it is asked for.
const GradeList &gradeList()
{
    static const GradeList list = [] {
        GradeList read;
        QFile file(QStringLiteral(":/gradekanji.txt"));
        if (!file.open(QIODevice::ReadOnly)) return read;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int grade = firstGrade; grade <= lastGrade && grade <= lines.size(); ++grade) {
            read.kanji[size_t(grade - 1)] = lines[grade - 1];
            for (const QChar kanji : lines[grade - 1]) read.gradeOf.insert(kanji, grade);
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
