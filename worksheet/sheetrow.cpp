#include "worksheet/sheetrow.h"

#include "worksheet/sheetfont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace piyomoji {

namespace {

// The row as designed for a band of this height, the height of one row of ten on A4.
constexpr double designHeight = 241;
// Design sizes in that band.
constexpr double numberColumn = 120; // from the band's left edge to the question
constexpr double numberSize = 60;
constexpr double textSize = 100; // the question's characters, 10 mm
constexpr double readingSize = 42;
constexpr double boxSide = 165;
constexpr double boxCentre = 145; // from the band's top: the middle of the boxes
constexpr double gap = 15;        // between the question's text and the boxes
constexpr double readingGap = 4;  // between the reading and the boxes below it

double widthOf(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double heightOf(const QFont &font) { return QFontMetricsF(font).height(); }

// The scale of the row, `s` at its design size, smaller when the question's text and the
// boxes are wider than `room`; the question's font at that scale goes into the row.
double fitRow(SheetRow &row, int boxCount, double s, double room)
{
    const auto width = [&](double scale) {
        row.textFont = sheetFont(SheetFace::Mincho, textSize * scale);
        return widthOf(row.before, row.textFont) + widthOf(row.after, row.textFont) +
               (boxCount * boxSide + 2 * gap) * scale;
    };
    double scale = s;
    if (const double wanted = width(scale); wanted > room) scale = s * room / wanted;
    // Font sizes are whole units: step down until the rounding fits too.
    while (width(scale) > room && scale > 0.01) scale *= 0.99;
    return scale;
}

} // namespace

QString circledNumber(int number)
{
    if (number >= 1 && number <= 20) return QString(QChar(char16_t(0x2460 + number - 1)));
    return QString::number(number);
}

QuestionCut cutQuestion(const SheetProblem &problem)
{
    const QString &question = problem.question;
    const bool marked = problem.position >= 1 && problem.length >= 0;
    const qsizetype start =
        marked ? std::min<qsizetype>(problem.position - 1, question.size()) : question.size();
    QuestionCut cut;
    cut.reading = marked ? question.mid(start, problem.length) : QString();
    cut.before = question.left(start);
    cut.after = question.mid(start + cut.reading.size());
    return cut;
}

SheetRow SheetRow::layOut(const SheetProblem &problem, int number, const QRectF &band)
{
    SheetRow row;
    row.band = band;
    row.number = circledNumber(number);
    row.answer = problem.answer;
    const QuestionCut cut = cutQuestion(problem);
    row.before = cut.before;
    row.reading = cut.reading;
    row.after = cut.after;

    const double s = band.height() / designHeight;
    const double left = band.left() + numberColumn * s;
    const double room = band.right() - left;
    const int boxCount = std::max(1, int(problem.answer.size()));
    const double scale = fitRow(row, boxCount, s, room);

    // The question's text on either side of the boxes, all on the boxes' middle line.
    const double centre = band.top() + boxCentre * s;
    const double side = boxSide * scale;
    const double textHeight = heightOf(row.textFont);
    row.beforeBox =
        QRectF(left, centre - textHeight / 2, widthOf(row.before, row.textFont), textHeight);
    const double boxesLeft = row.beforeBox.right() + gap * scale;
    for (int i = 0; i < boxCount; ++i)
        row.boxes.append(QRectF(boxesLeft + i * side, centre - side / 2, side, side));
    row.afterBox = QRectF(row.boxes.last().right() + gap * scale, centre - textHeight / 2,
                          widthOf(row.after, row.textFont), textHeight);
    row.numberFont = sheetFont(SheetFace::Gothic, numberSize * s);
    const double numberHeight = heightOf(row.numberFont);
    row.numberBox = QRectF(band.left(), centre - numberHeight / 2, numberColumn * s, numberHeight);

    // The reading over the middle of the boxes, kept inside the band.
    row.readingFont = fittedFont(sheetFont(SheetFace::Mincho, readingSize * s), row.reading, room);
    const double width = std::min(widthOf(row.reading, row.readingFont), room);
    const double height = heightOf(row.readingFont);
    const double middle = (row.boxes.first().left() + row.boxes.last().right()) / 2;
    row.readingBox = QRectF(std::clamp(middle - width / 2, left, band.right() - width),
                            row.boxes.first().top() - readingGap * s - height, width, height);
    return row;
}

} // namespace piyomoji
