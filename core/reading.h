#pragma once

#include "core/ink.h"
#include "core/strokematch.h"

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

// One handwritten character: its strokes in a box whose top-left corner is (0, 0), and
// where that corner lies on the board.
struct Written {
    Strokes strokes;
    QSizeF box;
    QPointF corner;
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

// How far below the first candidate's score the answer may stand and still count as read,
// where the recognizer judges alone: an answer the stroke table has no kanji of (kana, a
// mark), or no table. Chosen on the recognizer alone, when it was the only judge: 0.85 read
// 95 in 100 of the stroke files' kanji written right as their answer, against 72 for the
// first candidate alone, and took a look-alike (左 written for 右) for the answer 9 times in
// 100; the reading benchmark shows it as "before".
constexpr float readingMargin = 0.85f;

// The verdict on a kanji of the stroke table: the writing reads as the answer when its
// strokes lie within `nearDistance` of the answer's and no school kanji lies nearer; or when
// the recognizer's first school kanji is the answer, its strokes lie within
// `agreedDistance` and no school kanji lies nearer by more than `agreedLead`. A character
// whose stroke count is not the answer's is not read as it; that is said where it is one
// stroke off the answer's, or off by at most half its strokes, and its paired strokes lie
// within `countDistance` of the answer's (StrokeMatch::pairedDistance). Chosen on the
// reading benchmark (make bench): there the grade kanji written right read 1.000 (the
// recognizer alone, restricted to school kanji, 0.748), the hand-written stroke files
// 0.994 (the strokes alone 0.991), a look-alike is taken for the answer 5 times in 1,000
// (the strokes alone 2) and a random grade kanji never.
struct StrokeVerdict {
    double nearDistance = 0.15;
    double agreedDistance = 0.2;
    double agreedLead = 0.01;
    double countDistance = 0.2;
};

// What the board shows of one character of the answer.
struct CharacterReading {
    QString seen;          // what it looks like: a school kanji, the answer's, or as read
    bool asAnswer = false; // read as the answer's
    // Its strokes matched to the answer's kanji, where the stroke message may speak of
    // them: when it reads as the answer, or when its stroke count is not the answer's and
    // it lies near enough otherwise to be meant for it.
    std::optional<StrokeMatch> strokes;
};

// What the recognizer and the stroke matcher made of an answer written on the board.
struct Reading {
    bool asAnswer = false;              // every character read as the answer's
    QString seen;                       // what each character looks like, joined
    QList<CharacterReading> characters; // each character of the answer; none read: empty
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
// What the candidates of each part read (in the order of toRead()) make of the answer: with
// a stroke table, each kanji it has judged by its candidates and its strokes together,
// as StrokeVerdict says, its candidates restricted to the school kanji; without one, or
// for a character the table lacks, by the candidates alone within `margin`. Nothing when
// the recognizer could not read.
std::optional<Reading> judge(const WrittenAnswer &answer, const QList<Candidates> &read,
                             float margin = readingMargin, const KanjiTemplates *table = nullptr,
                             const StrokeVerdict &verdict = {});
// Both, with the recognizer read to the end.
std::optional<Reading> readAnswer(Recognizer &recognizer, const Strokes &ink, QSizeF board,
                                  const QString &answer, float margin = readingMargin,
                                  const KanjiTemplates *table = nullptr);

// The strokes of one character moved into a square box around them, with a little room on
// every side: the box recognizers expect, whatever size and place the character was
// written in. The box's size goes to `box`, where its top-left corner lay to `corner`.
Strokes inCharacterBox(const Strokes &strokes, QSizeF *box, QPointF *corner = nullptr);

// Whether `expected` is the first candidate, or scores within `margin` of it.
bool readsAs(const Candidates &candidates, const QString &expected, float margin);

// The candidates of the same kind as `expected`: only kanji when a kanji is expected (a
// child writing 二 sees no katakana ニ), all of them otherwise.
Candidates ofTheSameKind(const Candidates &candidates, const QString &expected);

// Whether the text is one kanji.
bool isKanji(const QString &text);
// The characters of a text, a kanji outside the basic plane as one.
QStringList charactersOf(const QString &text);

} // namespace piyomoji
