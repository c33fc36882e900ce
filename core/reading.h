#pragma once

#include "ink.h"

#include <QSizeF>
#include <QString>
#include <optional>

// One way a handwriting recognizer reads a character, with its score (higher is likelier).
struct Candidate {
    QString text;
    float score = 0;
};
using Candidates = QList<Candidate>;

// Reads one handwritten character: its strokes in, the ways to read it out, likeliest first.
class Recognizer {
public:
    virtual ~Recognizer() = default;
    // Makes ready, without waiting for it, what the first reading needs.
    virtual void prepare() {}
    // The candidates for the character written as `strokes` in a box of `box`, whose
    // top-left corner is (0, 0). None when the recognizer cannot read at all.
    virtual Candidates recognize(const Strokes &strokes, QSizeF box) = 0;
};

// How far below the first candidate's score the answer may stand and still count as read:
// chosen on the reading benchmark (bench/reading.cpp), so that a kanji written right is
// read as itself as often as the recognizer allows while look-alikes stay out.
constexpr float readingMargin = 0.0f;

// What the recognizer made of an answer written on the board.
struct Reading {
    bool asAnswer = false; // every character read as the answer's
    QString seen;          // the first candidate of each character, joined
};

// Reads the strokes on a board `board` in size as the answer's characters written side by
// side. Nothing when there is nothing to read or the recognizer cannot read.
std::optional<Reading> readAnswer(Recognizer &recognizer, const Strokes &ink, QSizeF board,
                                  const QString &answer, float margin = readingMargin);

// The strokes of one character moved into a square box around them, with a little room on
// every side: the box recognizers expect, whatever size and place the character was
// written in. The box's size goes to `box`.
Strokes inCharacterBox(const Strokes &strokes, QSizeF *box);

// Whether `expected` is the first candidate, or scores within `margin` of it.
bool readsAs(const Candidates &candidates, const QString &expected, float margin);

// The candidates of the same kind as `expected`: only kanji when a kanji is expected (a
// child writing 二 sees no katakana ニ), all of them otherwise.
Candidates ofTheSameKind(const Candidates &candidates, const QString &expected);
