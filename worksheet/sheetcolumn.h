#pragma once

#include "worksheet/sheetrow.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

namespace piyomoji {

// One problem of a vertical sheet, in its column of the page: its number at the top, the
// question from the top down with its reading replaced by one square writing box per answer
// character, and the reading in small kana to the right of the boxes. A column too long for
// its band is set smaller whole, boxes staying square.
struct SheetColumn {
    QString number;        // ① for the first problem
    QString before, after; // the question in front of the reading and behind it
    QString reading;       // the reading as the sheet prints it
    QString answer;        // one character a box
    QRectF band;           // the whole column
    double centre = 0;     // the line down the middle of the question's characters and boxes
    double numberTop = 0, beforeTop = 0, afterTop = 0, readingTop = 0;
    double step = 0, readingStep = 0; // the height of a character of the question, of the reading
    double readingCentre = 0;         // the line down the middle of the reading
    QList<QRectF> boxes;              // one under the other, each square
    QFont numberFont, textFont, readingFont;

    // Lays out `problem`, number `number`, in `band`, its reading printed as `reading`.
    static SheetColumn layOut(const SheetProblem &problem, int number, const QRectF &band,
                              const QString &reading);
};

} // namespace piyomoji
