/*
 * Turns a list of problems into one page of rows or columns and paints it, with the answers or
 * without. The layout is computed anew from the stored problems at each painting and doesn't
 * depend on the answers flag, so the sheet and the answer sheet match box for box. Painting goes
 * from the head through the problems in order, each followed by a rule except the last. Page
 * numbers become that flag in paintSheetPage, while output to a device or a PDF is handed to the
 * inherited page functions.
 */
#include "worksheet/worksheet.h"

#include "core/kanjireading.h"
#include "core/problemstore.h"
#include "worksheet/sheetfont.h"
#include "worksheet/sheetheader.h"
#include "worksheet/verticaltext.h"

#include <QPainter>
#include <algorithm>

namespace piyomoji {

namespace {

// The rows, below the head: ten of them fill the rest of the page.
constexpr double rowsBottom = Worksheet::pageHeight - Worksheet::margin;
constexpr int rowsFitted = 10;

constexpr double contentLeft = Worksheet::margin;
constexpr double contentRight = Worksheet::pageWidth - Worksheet::margin;

constexpr double rulePen = 3;
constexpr double answerFill = 0.8; // of a box's side: the answer's character
const QColor ruleColour(0xC0, 0xC0, 0xC0);

// The font is taken by value, so the size set here doesn't reach the row or column it came from.
void paintAnswer(QPainter &painter, const QRectF &box, const QString &answer, qsizetype i,
                 QFont font)
{
    if (i >= answer.size()) return;
    // A box 99 units high gives 79.2, cut to a pixel size of 79.
    font.setPixelSize(int(box.height() * answerFill));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, answer.mid(i, 1));
}

// The number, the question around its boxes, the reading; the answers on the answer sheet.
void paintRow(QPainter &painter, const SheetRow &row, bool answers)
{
    // The rule drawn after the previous row leaves its grey pen on the painter, so black has to be
    // set again.
    painter.setPen(Qt::black);
    painter.setFont(row.numberFont);
    painter.drawText(row.numberBox, Qt::AlignLeft | Qt::AlignVCenter, row.number);
    painter.setFont(row.textFont);
    painter.drawText(row.beforeBox, Qt::AlignLeft | Qt::AlignVCenter, row.before);
    painter.drawText(row.afterBox, Qt::AlignLeft | Qt::AlignVCenter, row.after);
    painter.setFont(row.readingFont);
    painter.drawText(row.readingBox, Qt::AlignHCenter | Qt::AlignBottom, row.reading);
    // Box i belongs to character i of the answer; the box is painted first so that the character
    // lies on top of it.
    for (qsizetype i = 0; i < row.boxes.size(); ++i) {
        paintWritingBox(painter, row.boxes[i]);
        if (answers) paintAnswer(painter, row.boxes[i], row.answer, i, row.textFont);
    }
}

// The column from its number down, the reading at the right of the boxes.
void paintColumn(QPainter &painter, const SheetColumn &column, bool answers)
{
    painter.setPen(Qt::black);
    painter.setFont(column.numberFont);
    // The number's cell is one step wide around the column's centre and ends where the question
    // begins.
    painter.drawText(QRectF(column.centre - column.step / 2, column.numberTop, column.step,
                            column.beforeTop - column.numberTop),
                     Qt::AlignHCenter | Qt::AlignTop, column.number);
    paintVertical(painter, column.before, {column.centre, column.beforeTop}, column.textFont,
                  column.step);
    paintVertical(painter, column.after, {column.centre, column.afterTop}, column.textFont,
                  column.step);
    // The reading runs on a centre line and a step of its own, apart from the question's.
    paintVertical(painter, column.reading, {column.readingCentre, column.readingTop},
                  column.readingFont, column.readingStep);
    for (qsizetype i = 0; i < column.boxes.size(); ++i) {
        paintWritingBox(painter, column.boxes[i]);
        if (answers) paintAnswer(painter, column.boxes[i], column.answer, i, column.textFont);
    }
}

} // namespace

Worksheet::Worksheet(QString title, QList<SheetProblem> set, SheetOptions sheetOptions)
    : name(std::move(title)), problems(std::move(set)), options(sheetOptions)
{}

QList<SheetProblem> Worksheet::problemsOf(const ProblemStore &store)
{
    QList<SheetProblem> set;
    // The last slot is included: 4 gives five problems, -1 an empty set. The values follow the
    // field order of SheetProblem, where the position comes before the length; both are ints, so a
    // swap would still compile.
    for (int i = 0; i <= store.lastHeldSlot(); ++i)
        set.append({store.mondai[i], store.kotae[i], store.iti[i], store.mojisu[i]});
    return set;
}

QList<SheetRow> Worksheet::rows() const
{
    QList<SheetRow> laid;
    // Five problems still get a tenth of the space each and leave the lower half free; twenty get
    // a twentieth. The minimum of ten also keeps an empty set from dividing by zero.
    const double height =
        (rowsBottom - sheetBodyTop) / std::max<qsizetype>(rowsFitted, problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const QRectF band(contentLeft, sheetBodyTop + i * height, contentRight - contentLeft,
                          height);
        SheetRow row = SheetRow::layOut(problems[i], int(i + 1), band);
        // The row is laid out with the reading as cut from the question, and the text is exchanged
        // afterwards; columns() converts the reading first and passes it to the layout.
        row.reading = schoolKana(problems[i].answer, row.reading, options.dictionary);
        laid.append(row);
    }
    return laid;
}

// From the right edge to the left, one column a problem.
QList<SheetColumn> Worksheet::columns() const
{
    QList<SheetColumn> laid;
    const double width =
        (contentRight - contentLeft) / std::max<qsizetype>(rowsFitted, problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i) {
        // Problem 0 ends at the right margin; with ten problems, the band of problem 9 begins at
        // the left one.
        const QRectF band(contentRight - (i + 1) * width, sheetBodyTop, width,
                          rowsBottom - sheetBodyTop);
        const QString reading =
            schoolKana(problems[i].answer, cutQuestion(problems[i]).reading, options.dictionary);
        laid.append(SheetColumn::layOut(problems[i], int(i + 1), band, reading));
    }
    return laid;
}

// The painter's hints, font and pen stay changed afterwards, since nothing is saved here.
void Worksheet::paintPage(QPainter &painter, bool answers) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintSheetHeader(painter, name, answers);
    // A light rule between two rows, or two columns.
    const QPen rule(ruleColour, rulePen);
    if (options.vertical) {
        const QList<SheetColumn> laid = columns();
        for (qsizetype i = 0; i < laid.size(); ++i) {
            paintColumn(painter, laid[i], answers);
            if (i + 1 == laid.size()) continue;
            painter.setPen(rule);
            // The next column lies to the left, so the rule goes on this band's left edge.
            const double x = laid[i].band.left();
            painter.drawLine(QPointF(x, sheetBodyTop), QPointF(x, rowsBottom));
        }
        return;
    }
    const QList<SheetRow> laid = rows();
    for (qsizetype i = 0; i < laid.size(); ++i) {
        paintRow(painter, laid[i], answers);
        if (i + 1 == laid.size()) continue;
        painter.setPen(rule);
        const double y = laid[i].band.bottom();
        painter.drawLine(QPointF(contentLeft, y), QPointF(contentRight, y));
    }
}

void Worksheet::paintSheetPage(QPainter &painter, int page) const
{
    // Any page number other than answerPage paints the sheet without answers.
    paintPage(painter, page == answerPage);
}

bool Worksheet::render(QPagedPaintDevice &device, int first, int last) const
{
    return renderPages(device, first, last);
}

bool Worksheet::writePdf(const QString &fileName) const { return writePdfFile(fileName, name); }

} // namespace piyomoji
