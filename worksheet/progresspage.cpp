/*
 * Turns stored results into a printed page with a line chart of points, a map of one grade's kanji
 * coloured by state, and a legend. Records first become chart points through runPointsOf;
 * paintSheetPage then hands those runs and the kanji states to the three painting functions, which
 * work in whatever rectangle and font they are given. Map and legend draw their squares with the
 * same cell painter, so colours and marks agree between them. Each painting function saves the
 * painter on entry and restores it on leaving, while the small helpers change pen, brush and font
 * freely and rely on that.
 */
#include "worksheet/progresspage.h"

#include "core/gradekanji.h"
#include "core/number.h"
#include "core/review.h"
#include "worksheet/sheetfont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace piyomoji {

namespace {

const QColor lineBlue(0x30, 0x70, 0xD0);
const QColor reviewOrange(0xF0, 0x80, 0x20);
const QColor gridGrey(0xD8, 0xD8, 0xD8);
const QColor frameGrey(0x90, 0x90, 0x90);
const QColor textDark(0x20, 0x20, 0x20);
const QColor textGrey(0x80, 0x80, 0x80);

// The top of the points scale, used both to clamp a run's points and to place them in the plot;
// the two must agree for the line to stay inside the frame.
constexpr int pointsTop = 100;

// Works on its own copy of the font. Qt takes only pixel sizes above 0, hence the floor of 1 for
// tiny areas. Bold is set either way, so a bold font passed without the flag comes back regular.
QFont sized(QFont font, double pixels, bool bold = false)
{
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// A day as the chart's axis writes it: month and day, with the year where it changes (and at
// the first label); a day in another form as it stands.
QString axisDay(const QString &date, QString &shownYear)
{
    // The pattern is anchored at both ends, so a date with anything after the day is returned as
    // it stands and leaves shownYear alone. With shownYear empty, 2024/04/05 gives 2024/4/5 and
    // sets the year; 2024/04/06 after it gives 4/6.
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    const QRegularExpressionMatch match = ymd.match(date);
    if (!match.hasMatch()) return date;
    const QString monthDay =
        QStringLiteral("%1/%2").arg(match.captured(2).toInt()).arg(match.captured(3).toInt());
    if (match.captured(1) == shownYear) return monthDay;
    shownYear = match.captured(1);
    return shownYear + u'/' + monthDay;
}

// An empty mark for NeverAsked is what makes paintCell stop before the corner.
QString markOf(KanjiState state)
{
    switch (state) {
    case KanjiState::WrongLastTime:
        return QStringLiteral("×");
    case KanjiState::RightOnce:
        return QStringLiteral("○");
    case KanjiState::Learned:
        return QStringLiteral("◎");
    case KanjiState::NeverAsked:
        break;
    }
    return {};
}

// All sizes follow from the cell's height, so one function serves the map and the smaller legend.
// Pen, brush and font are left changed for the caller.
void paintCell(QPainter &painter, const QRectF &cell, const QString &text, KanjiState state,
               const QFont &font)
{
    const double side = cell.height();
    painter.setPen(QPen(frameGrey, std::max(1.0, side / 30)));
    painter.setBrush(kanjiStateColor(state));
    painter.drawRect(cell);
    painter.setPen(state == KanjiState::NeverAsked ? textGrey : textDark);
    painter.setFont(sized(font, side * 0.62));
    painter.drawText(cell, Qt::AlignCenter, text);
    const QString mark = markOf(state);
    if (mark.isEmpty()) return;
    // On a cell of side 100 the mark's box runs from 66 to 98 across and 0 to 32 down, clear of
    // the right edge.
    const QRectF corner(cell.right() - side * 0.34, cell.top(), side * 0.32, side * 0.32);
    painter.setFont(sized(font, side * 0.26));
    painter.drawText(corner, Qt::AlignCenter, mark);
}

} // namespace

// Keeps the records' order, which becomes the chart's order from left to right; nothing is sorted
// or merged by day.
QList<RunPoints> runPointsOf(const QList<ResultsRecord> &records)
{
    QList<RunPoints> runs;
    for (const ResultsRecord &record : records) {
        const LeadingNumber number = leadingNumber(record[ResultsCell::Points]);
        // Points without a leading number, or with one that has no value, count as 0. A figure of
        // 120 is then held to 100.
        const int points = number.length > 0 && number.value ? *number.value : 0;
        runs.append({record[ResultsCell::Date], std::clamp(points, 0, pointsTop),
                     record[ResultsCell::Set] == reviewSetName()});
    }
    return runs;
}

QColor kanjiStateColor(KanjiState state)
{
    switch (state) {
    case KanjiState::WrongLastTime:
        return {0xFF, 0x8C, 0x8C};
    case KanjiState::RightOnce:
        return {0xFF, 0xE2, 0x7A};
    case KanjiState::Learned:
        return {0x8F, 0xD9, 0x8F};
    case KanjiState::NeverAsked:
        break;
    }
    return Qt::white;
}

// The three days in the word for Learned are fixed text and do not follow the rule that sets the
// state.
QString kanjiStateWord(KanjiState state)
{
    switch (state) {
    case KanjiState::WrongLastTime:
        return QStringLiteral("このまえ まちがえた");
    case KanjiState::RightOnce:
        return QStringLiteral("できた");
    case KanjiState::Learned:
        return QStringLiteral("おぼえた（3にち できた）");
    case KanjiState::NeverAsked:
        break;
    }
    return QStringLiteral("まだ");
}

void paintPointsChart(QPainter &painter, const QRectF &area, const QList<RunPoints> &runs,
                      const QFont &font)
{
    painter.save();
    // The label size is also the unit for the chart's margins, pens and dots. An area of 1800 by
    // 900 gives min(64.3, 45) = 45.
    const double text = std::min(area.height() / 14, area.width() / 40);
    const QFont labelFont = sized(font, text);
    const QFontMetricsF metrics(labelFont);
    // The left margin holds the widest points label. The 2.2 text heights at the bottom hold the
    // day labels, which start 0.4 below the plot and are 1.6 high.
    const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("100")) + text,
                                      text * 0.8, -text, -text * 2.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(plot);
    painter.setFont(labelFont);
    // A line at every ten points, the points of one ○; the half and the whole labelled.
    for (int points = 0; points <= pointsTop; points += 10) {
        const double y = plot.bottom() - plot.height() * points / pointsTop;
        const bool labelled = points % 50 == 0;
        painter.setPen(QPen(labelled ? frameGrey : gridGrey, std::max(1.0, text / 12)));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!labelled) continue;
        painter.setPen(textDark);
        painter.drawText(
            QRectF(area.left(), y - text, plot.left() - area.left() - text / 2, 2 * text),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(points));
    }
    painter.setPen(QPen(frameGrey, std::max(1.0, text / 10)));
    // Without this the white brush of the background would paint over the grid here, and the run
    // line's path would be filled further down.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    // Leaving here also keeps an empty list from the division by its size and from at(0) below.
    // This exit needs its own restore.
    if (runs.isEmpty()) {
        painter.setPen(textGrey);
        painter.setFont(sized(font, text * 1.4));
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("まだ きろくが ないよ"));
        painter.restore();
        return;
    }
    const double step = plot.width() / double(runs.size());
    // Each run sits in the middle of its share of the width: four runs across 400 stand at 50,
    // 150, 250 and 350. The height is multiplied before the division, so the points are not cut by
    // integer division.
    const auto at = [&](qsizetype i) {
        return QPointF(plot.left() + (double(i) + 0.5) * step,
                       plot.bottom() - plot.height() * runs[i].points / pointsTop);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    // With a single run the path has no segment, and only the dot shows it.
    QPainterPath line(at(0));
    for (qsizetype i = 1; i < runs.size(); ++i) line.lineTo(at(i));
    painter.setPen(
        QPen(lineBlue, std::max(1.5, text / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    // Dots where there is room for them; review runs in orange.
    const double dot = std::min(step / 3, text / 3);
    // Dots shrink with the step and are dropped once it falls below 4.5, leaving the line alone.
    if (dot >= 1.5) {
        painter.setPen(Qt::NoPen);
        for (qsizetype i = 0; i < runs.size(); ++i) {
            painter.setBrush(runs[i].review ? reviewOrange : lineBlue);
            painter.drawEllipse(at(i), dot, dot);
        }
    }
    // The days under the runs where a new day begins, as many as there is room for.
    painter.setPen(textDark);
    painter.setFont(labelFont);
    QString shownYear, lastDay;
    // The left limit for the next label, moved past each one drawn plus a gap of one text height.
    double free = plot.left();
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (runs[i].date == lastDay) continue;
        // Set even if the label is then skipped for want of room, so later runs of that day do not
        // get it instead.
        lastDay = runs[i].date;
        // axisDay works on a copy of the year, taken over only when the label is drawn. Otherwise
        // a skipped label could use up the new year, and the next one drawn would lack it.
        QString year = shownYear;
        const QString label = axisDay(runs[i].date, year);
        const double width = metrics.horizontalAdvance(label);
        const double left = std::clamp(at(i).x() - width / 2, plot.left(), plot.right() - width);
        if (left < free) continue;
        shownYear = year;
        painter.drawText(QRectF(left, plot.bottom() + text * 0.4, width, text * 1.6),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
        free = left + width + text;
    }
    painter.restore();
}

// Gives one square per index, row by row from the top left, with the whole grid centred in the
// area. A count of 0 or less, or an empty area, gives no cells.
QList<QRectF> kanjiCells(const QRectF &area, int count)
{
    QList<QRectF> cells;
    if (count <= 0 || area.isEmpty()) return cells;
    // The number of columns that gives the largest squares.
    int columns = 1;
    double side = 0;
    for (int c = 1; c <= count; ++c) {
        const int rows = (count + c - 1) / c;
        const double s = std::min(area.width() / c, area.height() / rows);
        // Strictly larger, so of equal sizes the one with fewer columns stays. For 80 cells in
        // 1800 by 1190, 10 columns give 148.75, then 12 columns in 7 rows give 150 and win.
        if (s > side) {
            side = s;
            columns = c;
        }
    }
    const int rows = (count + columns - 1) / columns;
    const double left = area.left() + (area.width() - columns * side) / 2;
    const double top = area.top() + (area.height() - rows * side) / 2;
    for (int i = 0; i < count; ++i)
        cells.append(QRectF(left + (i % columns) * side, top + (i / columns) * side, side, side));
    return cells;
}

// One QChar is one cell, so the text must hold no surrogate pairs. A kanji missing from the states
// is painted as never asked.
void paintKanjiMap(QPainter &painter, const QRectF &area, const QString &kanji,
                   const QHash<QChar, KanjiState> &states, const QFont &font)
{
    painter.save();
    const QList<QRectF> cells = kanjiCells(area, int(kanji.size()));
    for (qsizetype i = 0; i < cells.size(); ++i)
        paintCell(painter, cells[i], kanji.mid(i, 1),
                  states.value(kanji[i], KanjiState::NeverAsked), font);
    painter.restore();
}

void paintKanjiLegend(QPainter &painter, const QRectF &area, const QFont &font)
{
    painter.save();
    const double side = area.height();
    const QFont wordFont = sized(font, side * 0.6);
    const QFontMetricsF metrics(wordFont);
    double left = area.left();
    for (const KanjiState state : {KanjiState::NeverAsked, KanjiState::WrongLastTime,
                                   KanjiState::RightOnce, KanjiState::Learned}) {
        paintCell(painter, QRectF(left, area.top(), side, side), QString(), state, font);
        const QString word = kanjiStateWord(state);
        const double width = metrics.horizontalAdvance(word);
        // Set again for every word, since paintCell has just left its own pen and font on the
        // painter.
        painter.setPen(textDark);
        painter.setFont(wordFont);
        painter.drawText(QRectF(left + side * 1.25, area.top(), width, side),
                         Qt::AlignLeft | Qt::AlignVCenter, word);
        // Square, a quarter side of space, the word, then one side before the next square: at
        // height 70 the word starts 87.5 from its square's left.
        left += side * 1.25 + width + side;
    }
    painter.restore();
}

// 0xFF10 is the full-width zero, so grade 1 gives １. This holds for single digits only.
QString gradeMapHeading(int grade)
{
    return QString(QChar(0xFF10 + grade)) + QStringLiteral("年の かんじ");
}

ProgressSheet::ProgressSheet(QString sheetTitle, QString printedDay, QList<RunPoints> shownRuns,
                             int shownGrade, QHash<QChar, KanjiState> kanjiStates)
    : title(std::move(sheetTitle)), day(std::move(printedDay)), runs(std::move(shownRuns)),
      grade(shownGrade), states(std::move(kanjiStates))
{}

// The page number is ignored. Chart and map stand at fixed heights, 420 to 1320 and 1490 to 2680,
// while the legend is measured up from the bottom margin; a change to the page height or margin
// moves the legend but not the other two.
void ProgressSheet::paintSheetPage(QPainter &painter, int) const
{
    const double left = margin, right = pageWidth - margin, width = right - left;
    const QFont gothic = sheetFont(SheetFace::Gothic, 50);
    painter.setPen(textDark);
    const QRectF titleBox(left, margin, width * 0.7, 110);
    painter.setFont(fittedFont(sheetFont(SheetFace::Gothic, 80, true), title, titleBox.width()));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(sheetFont(SheetFace::Gothic, 45));
    painter.drawText(QRectF(left + width * 0.7, margin, width * 0.3, 110),
                     Qt::AlignRight | Qt::AlignVCenter, day);
    painter.setPen(QPen(textDark, 5));
    painter.drawLine(QPointF(left, 290), QPointF(right, 290));

    painter.setFont(sheetFont(SheetFace::Gothic, 55, true));
    painter.drawText(QRectF(left, 330, width, 80), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("てんすう"));
    paintPointsChart(painter, QRectF(left, 420, width, 900), runs, gothic);

    painter.setPen(textDark);
    painter.setFont(sheetFont(SheetFace::Gothic, 55, true));
    painter.drawText(QRectF(left, 1390, width, 80), Qt::AlignLeft | Qt::AlignVCenter,
                     gradeMapHeading(grade));
    paintKanjiMap(painter, QRectF(left, 1490, width, 1190), gradeKanji(grade), states, gothic);
    paintKanjiLegend(painter, QRectF(left, pageHeight - margin - 70, width, 70), gothic);
}

} // namespace piyomoji
