#pragma once

#include "core/ink.h"
#include "core/kanjitemplates.h"

#include <QList>
#include <QString>

namespace piyomoji {

// What a teacher says of the strokes of a character against the kanji it should be.
struct StrokeFinding {
    enum class Kind {
        Missing,  // a stroke of the kanji not written: `stroke`
        Joined,   // `stroke` and the one after it written as one
        Extra,    // a written stroke the kanji does not have
        Broken,   // `stroke` written in two
        Swapped,  // `stroke` written after `other`, which comes later in the kanji
        Reversed, // `stroke` written from its end to its start
    };
    Kind kind;
    int stroke = -1;    // of the kanji, from 0
    int other = -1;     // of the kanji, from 0: the later stroke written first
    QList<int> written; // the written strokes meant, from 0
    bool operator==(const StrokeFinding &) const = default;
};

// The written strokes of one character matched to the strokes of a kanji, regardless of the
// order they were written in: each stroke is reduced to where it starts and ends, the
// writing is laid over the kanji's box, and the strokes are paired with the least sum of
// distances between their ends (either way round), by the optimal assignment.
struct StrokeMatch {
    // How far the writing lies from the kanji's shape: the mean distance between the ends
    // of paired strokes, in parts of the kanji's size, a stroke left unpaired counting as
    // `unpairedDistance`.
    double distance = 1;
    // The mean distance of the paired strokes alone, the writing laid over the kanji by the
    // bounds of those strokes where the count differs, and read as strokes joined or broken
    // where the findings say so: how near what was written lies to the kanji.
    double pairedDistance = 1;
    QList<int> strokeOf; // for each written stroke, the kanji's stroke paired with it; -1: none
    // What is wrong with the strokes, the weightiest first: the count (missing, joined,
    // extra, broken), then the order, then the direction. Order and direction are named only
    // where the pairing is clear. Empty when the writing matches stroke for stroke.
    QList<StrokeFinding> findings;
    // The kanji's point `p` (in its box) where it lies on the writing.
    QPointF onWriting(QPointF p) const;

    // How the writing was laid over the kanji's box: p' = (sx p.x, sy p.y) + shift.
    double sx = 1, sy = 1;
    QPointF shift;
};

// What an unpaired stroke adds to the distance.
constexpr double unpairedDistance = 0.35;

// The match of `written` (one character's strokes, in any coordinates) to the kanji.
StrokeMatch matchStrokes(const Strokes &written, const KanjiTemplate &kanji);

// The distance alone, as matchStrokes() gives it, and much faster.
double strokeDistance(const Strokes &written, const KanjiTemplate &kanji);

// One kanji of a list with its distance from the writing.
struct Nearness {
    QString kanji;
    double distance = 0;
};
// The kanji of `list` nearest to the writing first; kanji whose stroke count differs from the
// writing's by more than `countWindow` are left out.
QList<Nearness> nearestKanji(const Strokes &written, const QList<KanjiTemplate> &list,
                             int countWindow = 2);

} // namespace piyomoji
