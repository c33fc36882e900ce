#pragma once

#include "core/ink.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace piyomoji {

// One way a handwriting recognizer reads a character, with its score (higher is likelier).
struct Candidate {
    QString text;
    float score = 0;
};
using Candidates = QList<Candidate>;

// One handwritten character: its strokes in a box whose top-left corner is (0, 0).
struct Written {
    Strokes strokes;
    QSizeF box;
    bool operator==(const Written &) const = default;
};

// Reads handwritten characters: strokes in, the ways to read them out, likeliest first.
class Recognizer {
public:
    virtual ~Recognizer() = default;
    // Makes ready, without waiting for it, what the first reading needs.
    virtual void prepare() {}
    // The candidates for the character written as `strokes` in a box of `box`, whose
    // top-left corner is (0, 0). None when the recognizer cannot read at all.
    virtual Candidates recognize(const Strokes &strokes, QSizeF box) = 0;
    // The candidates for each of several characters, one after the other.
    QList<Candidates> recognizeEach(const QList<Written> &characters);

    using Done = std::function<void(const QList<Candidates> &)>;
    // Reads the characters and hands the candidates of each to `done` on the thread of
    // `receiver`, unless `receiver` is gone by then: here at once, unless the recognizer
    // reads in the background. There, a reading that has not begun when the next is asked
    // for is dropped, without `done`: only the newest counts.
    virtual void recognizeLater(const QList<Written> &characters, QObject *receiver, Done done);
    // Whether recognizeLater() reads in the background, so that reading ahead costs the
    // caller nothing.
    virtual bool readsInBackground() const { return false; }
};

// How far below the first candidate's score the answer may stand and still count as read.
// Chosen on the reading benchmark (bench/reading.cpp, make bench): there, 0.85 reads 95 in
// 100 kanji written right as their answer, against 72 for the first candidate alone, and
// takes a look-alike (左 written for 右) for the answer 9 times in 100, within the 10 allowed.
constexpr float readingMargin = 0.85f;

// What the recognizer made of an answer written on the board.
struct Reading {
    bool asAnswer = false; // every character read as the answer's
    QString seen;          // the first candidate of each character, joined
};

// An answer as written on the board, its characters side by side, ready to be read.
struct WrittenAnswer {
    QStringList characters; // the answer's
    QList<Written> parts;   // each character's strokes in its box; none where left unwritten
    // The parts that hold strokes: what a recognizer is asked to read.
    QList<Written> toRead() const;
    bool operator==(const WrittenAnswer &) const = default;
};

// The strokes on a board `board` in size parted into the answer's characters. Nothing when
// there is nothing to read: no strokes, or no answer.
std::optional<WrittenAnswer> writtenAnswer(const Strokes &ink, QSizeF board, const QString &answer);
// What the candidates of each part read (in the order of toRead()) make of the answer.
// Nothing when the recognizer could not read.
std::optional<Reading> judge(const WrittenAnswer &answer, const QList<Candidates> &read,
                             float margin = readingMargin);
// Both, with the recognizer read to the end.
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

} // namespace piyomoji
