#pragma once

#include <QString>

namespace piyomoji {

// The kanji that primary school teaches, grade by grade: the grades of the stroke table built
// into the program (KanjiTemplates, which takes them from KANJIDIC's G1 to G6 at build time).
// 1,026 kanji in all.

inline constexpr int firstGrade = 1;
inline constexpr int lastGrade = 6;

// The kanji of a grade, 1 to 6, in the order of their code points; empty for any other grade.
const QString &gradeKanji(int grade);

// The grade, 1 to 6, that teaches the kanji (one character); 0 for a character no grade
// teaches.
int kanjiGrade(QChar kanji);

} // namespace piyomoji
