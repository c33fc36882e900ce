#pragma once

namespace piyomoji {

class Dictionary;

// The two sheets of a set: the dictation sheet (the questions with boxes for the answers, and
// its answer pages) and the practice sheet (each kanji of the answers with its stroke order,
// to trace and to write again).
enum class SheetKind { Dictation, Practice };

// How a sheet is printed: in rows, or vertically (縦書き: columns from right to left, the
// reading to the right of the boxes); with KANJIDIC, readings print in the kana school drills
// use (on in katakana, kun in hiragana) and the practice sheet gives each kanji's strokes
// and readings.
struct SheetOptions {
    bool vertical = false;
    const Dictionary *dictionary = nullptr;
};

} // namespace piyomoji
