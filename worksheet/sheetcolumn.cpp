#include "worksheet/sheetcolumn.h"

#include "worksheet/sheetfont.h"

#include <QFontMetricsF>
#include <algorithm>

namespace piyomoji {

namespace {

// The column as designed for a band this wide, one of ten across A4.
constexpr double designWidth = 180;
// Design sizes in that band.
constexpr double numberSize = 60;
constexpr double numberCell = 90;  // from the band's top to the question
constexpr double textSize = 90;    // the question's characters, 9 mm
constexpr double cellHeight = 100; // a character's cell down the column
constexpr double boxSide = 135;
constexpr double gap = 15;          // between the question's text and the boxes
constexpr double readingSize = 34;  // the reading, in small kana
constexpr double readingStrip = 40; // at the right of the boxes, for the reading

} // namespace

SheetColumn SheetColumn::layOut(const SheetProblem &problem, int number, const QRectF &band,
                                const QString &reading)
{
    SheetColumn column;
    column.band = band;
    column.number = circledNumber(number);
    column.answer = problem.answer;
    const QuestionCut cut = cutQuestion(problem);
    column.before = cut.before;
    column.after = cut.after;
    column.reading = reading;

    const int boxCount = std::max(1, int(problem.answer.size()));
    double s = band.width() / designWidth;
    // The question, its boxes and the reading beside them all fit down the band.
    const auto length = [&](double scale) {
        return numberCell * scale +
               (column.before.size() + column.after.size()) * cellHeight * scale +
               (boxCount * boxSide + 2 * gap) * scale;
    };
    const double readingLength = reading.size() * readingSize * 1.05 * s;
    if (const double wanted = std::max(length(s), readingLength + numberCell * s);
        wanted > band.height())
        s *= band.height() / wanted;

    column.centre = band.left() + (band.width() - readingStrip * s) / 2;
    column.numberFont = sheetFont(SheetFace::Gothic, numberSize * s);
    column.numberTop = band.top();
    column.textFont = sheetFont(SheetFace::Mincho, textSize * s);
    column.step = cellHeight * s;
    column.beforeTop = band.top() + numberCell * s;
    const double boxesTop = column.beforeTop + column.before.size() * column.step + gap * s;
    const double side = boxSide * s;
    for (int i = 0; i < boxCount; ++i)
        column.boxes.append(QRectF(column.centre - side / 2, boxesTop + i * side, side, side));
    column.afterTop = column.boxes.last().bottom() + gap * s;
    column.readingFont = sheetFont(SheetFace::Mincho, readingSize * s);
    column.readingStep = readingSize * 1.05 * s;
    column.readingCentre = column.centre + side / 2 + readingStrip * s / 2;
    // The reading beside the middle of the boxes, kept inside the band.
    const double middle = (column.boxes.first().top() + column.boxes.last().bottom()) / 2;
    const double readingLong = reading.size() * column.readingStep;
    column.readingTop = std::clamp(middle - readingLong / 2, column.beforeTop,
                                   std::max(column.beforeTop, band.bottom() - readingLong));
    return column;
}

} // namespace piyomoji
