#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

namespace piyomoji {

// One problem of a set as the sheet prints it.
struct SheetProblem {
    QString question; // the sentence, the reading to write in kana
    QString answer;   // the kanji of the reading, one a writing box
    int position = 0; // where the reading begins, 1 for the first character
    int length = 0;   // length of the reading in characters
};

// The question cut around its reading, as the practice screen marks it; without a reading
// (a position before the first character, a negative length), the boxes follow the whole
// question.
struct QuestionCut {
    QString before, reading, after;
};
QuestionCut cutQuestion(const SheetProblem &problem);

// ①, ②, … for numbers up to 20; a plain number beyond.
QString circledNumber(int number);

// Where one problem goes in its band of the page: its number, the question as a sentence
// whose reading is replaced by one square writing box per answer character, and the
// reading in small kana above the boxes. Lengths are in the page's units (tenths of a
// millimetre); a row too long for its band is scaled down whole, boxes staying square.
struct SheetRow {
    QString number;        // ① for the first problem
    QString before, after; // the question in front of the reading and behind it
    QString reading;       // the reading, in the kana the question holds
    QString answer;        // one character a box
    QRectF band;           // the whole row
    QRectF numberBox, beforeBox, afterBox, readingBox;
    QList<QRectF> boxes; // side by side, each square
    QFont numberFont, textFont, readingFont;

    // Lays out `problem`, number `number`, in `band` (the row's full width and height).
    static SheetRow layOut(const SheetProblem &problem, int number, const QRectF &band);
};

} // namespace piyomoji
