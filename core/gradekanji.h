#pragma once

#include <QString>

namespace piyomoji {

// The kanji that primary school teaches, grade by grade: KANJIDIC's grades G1 to G6 (Debian's
// kanjidic, CC BY-SA 3.0), made into a list at build time (scripts/make-grade-kanji) and built
// into the program. 1,026 kanji in all.

inline constexpr int firstGrade = 1;
inline constexpr int lastGrade = 6;

// The kanji of a grade, 1 to 6, in the school's order (by reading); empty for any other grade.
const QString &gradeKanji(int grade);

// The grade, 1 to 6, that teaches the kanji (one character); 0 for a character no grade
// teaches.
int kanjiGrade(QChar kanji);

} // namespace piyomoji
