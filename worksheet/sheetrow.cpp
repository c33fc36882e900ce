#include "sheetrow.h"

#include "sheetfont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// The row as designed for a band of this height, the height of one row of ten on A4.
constexpr double designHeight = 241;
// Design sizes in that band.
constexpr double numberColumn = 120; // from the band's left edge to the question
constexpr double numberSize = 60;
constexpr double textSize = 100;     // the question's characters, 10 mm
constexpr double readingSize = 42;
constexpr double boxSide = 165;
constexpr double boxCentre = 145;    // from the band's top: the middle of the boxes
constexpr double gap = 15;           // between the question's text and the boxes
constexpr double readingGap = 4;     // between the reading and the boxes below it

double widthOf(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double heightOf(const QFont &font) { return QFontMetricsF(font).height(); }

// ①, ②, … for numbers up to 20; a plain number beyond.
QString circled(int number)
{
    if (number >= 1 && number <= 20) return QString(QChar(char16_t(0x2460 + number - 1)));
    return QString::number(number);
}

} // namespace

SheetRow SheetRow::layOut(const SheetProblem &problem, int number, const QRectF &band)
{
    SheetRow row;
    row.band = band;
    const QString &question = problem.question;
    // The reading as the practice screen marks it; without one, the boxes follow the question.
    const bool marked = problem.position >= 1 && problem.length >= 0;
    const int start = marked ? int(std::min<qsizetype>(problem.position - 1, question.size()))
                             : int(question.size());
    const QString stretch = marked ? question.mid(start, problem.length) : QString();
    row.number = circled(number);
    row.before = question.left(start);
    row.after = question.mid(start + stretch.size());
    row.reading = stretch;
    row.answer = problem.answer;

    const double s = band.height() / designHeight;
    const double left = band.left() + numberColumn * s;
    const double room = band.right() - left;
    const int boxCount = std::max(1, int(problem.answer.size()));

    // The row at its design size, then scaled down whole if it is wider than the band.
    const auto widthAt = [&](double scale, const QFont &font) {
        const double before = widthOf(row.before, font), after = widthOf(row.after, font);
        return before + after + boxCount * boxSide * scale + gap * scale * 2;
    };
    double scale = s;
    row.textFont = sheetFont(SheetFace::Mincho, textSize * scale);
    if (const double wanted = widthAt(scale, row.textFont); wanted > room) {
        scale = s * room / wanted;
        row.textFont = sheetFont(SheetFace::Mincho, textSize * scale);
        // Sizes are whole units: step down until the rounding fits too.
        while (widthAt(scale, row.textFont) > room && scale > 0.01) {
            scale *= 0.99;
            row.textFont = sheetFont(SheetFace::Mincho, textSize * scale);
        }
    }

    const double centre = band.top() + boxCentre * s;
    const double side = boxSide * scale;
    const double textHeight = heightOf(row.textFont);
    double x = left;
    row.beforeBox = QRectF(x, centre - textHeight / 2, widthOf(row.before, row.textFont),
                           textHeight);
    x = row.beforeBox.right() + gap * scale;
    for (int i = 0; i < boxCount; ++i) row.boxes.append(QRectF(x + i * side, centre - side / 2, side, side));
    x = row.boxes.last().right() + gap * scale;
    row.afterBox = QRectF(x, centre - textHeight / 2, widthOf(row.after, row.textFont), textHeight);

    row.numberFont = sheetFont(SheetFace::Gothic, numberSize * s);
    const double numberHeight = heightOf(row.numberFont);
    row.numberBox = QRectF(band.left(), centre - numberHeight / 2, numberColumn * s, numberHeight);

    // The reading over the middle of the boxes, kept inside the band; a reading wider than
    // the whole band is set smaller.
    row.readingFont = sheetFont(SheetFace::Mincho, readingSize * s);
    const double readingWidth = widthOf(row.reading, row.readingFont);
    if (readingWidth > room)
        row.readingFont = sheetFont(SheetFace::Mincho, readingSize * s * room / readingWidth);
    const double width = std::min(widthOf(row.reading, row.readingFont), room);
    const double height = heightOf(row.readingFont);
    const double middle = (row.boxes.first().left() + row.boxes.last().right()) / 2;
    const double readingLeft = std::clamp(middle - width / 2, left, band.right() - width);
    row.readingBox = QRectF(readingLeft, row.boxes.first().top() - readingGap * s - height, width,
                            height);
    return row;
}
