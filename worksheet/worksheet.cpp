#include "worksheet/worksheet.h"

#include "core/problemstore.h"
#include "worksheet/sheetfont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace piyomoji {

namespace {

// The header: the set's name, then the date and the child's name on a line, then a rule.
// On the answer sheet, こたえ is marked at the right of the name.
constexpr double titleTop = Worksheet::margin;
constexpr double titleHeight = 100;
constexpr double titleSize = 80;
constexpr double nameSize = 50;
constexpr double nameBoxLeft = 1100;
constexpr double nameBoxTop = 260;
constexpr double nameBoxHeight = 100;
constexpr double ruleY = 390;
// The rows, below the header: ten of them fill the rest of the page.
constexpr double rowsTop = 410;
constexpr double rowsBottom = Worksheet::pageHeight - Worksheet::margin;
constexpr int rowsFitted = 10;

constexpr double contentLeft = Worksheet::margin;
constexpr double contentRight = Worksheet::pageWidth - Worksheet::margin;

// Lines: the boxes' edges, the dotted centre cross, the rules between rows.
constexpr double boxPen = 5;
constexpr double crossPen = 3;
constexpr double rulePen = 3;
constexpr double answerFill = 0.8; // of a box's side: the answer's character

const QString answerMark = QStringLiteral("こたえ");

void paintBox(QPainter &painter, const QRectF &box)
{
    // The centre cross: fine dots, in grey.
    QPen dots(QColor(0x80, 0x80, 0x80), crossPen, Qt::CustomDashLine, Qt::FlatCap);
    dots.setDashPattern({1, 2});
    painter.setPen(dots);
    painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    painter.setPen(QPen(Qt::black, boxPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

// The set's name; on the answer sheet, こたえ in a frame at the right. The name has the same
// room on both pages, so that the two pages match.
void paintTitle(QPainter &painter, const QString &name, bool answers)
{
    const QFont markFont = sheetFont(SheetFace::Gothic, nameSize, true);
    const double markWidth = QFontMetricsF(markFont).horizontalAdvance(answerMark) + 2 * nameSize;
    const QRectF mark(contentRight - markWidth, titleTop + (titleHeight - nameSize * 1.6) / 2,
                      markWidth, nameSize * 1.6);
    const QRectF title(contentLeft, titleTop, mark.left() - nameSize - contentLeft, titleHeight);
    painter.setPen(Qt::black);
    painter.setFont(fittedFont(sheetFont(SheetFace::Gothic, titleSize, true), name, title.width()));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, name);
    if (!answers) return;
    painter.setFont(markFont);
    painter.setPen(QPen(Qt::black, boxPen));
    painter.drawRoundedRect(mark, nameSize * 0.4, nameSize * 0.4);
    painter.drawText(mark, Qt::AlignCenter, answerMark);
}

// "月" and "日" with room to write in front of each, なまえ beside a box to write in, and
// the rule above the rows.
void paintNameLine(QPainter &painter)
{
    const QRectF nameBox(nameBoxLeft, nameBoxTop, contentRight - nameBoxLeft, nameBoxHeight);
    const QRectF line(contentLeft, nameBoxTop, nameBoxLeft - contentLeft - nameSize / 2,
                      nameBoxHeight);
    painter.setFont(sheetFont(SheetFace::Gothic, nameSize));
    painter.setPen(Qt::black);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("　　　月　　　日"));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("なまえ"));
    painter.setPen(QPen(Qt::black, rulePen));
    painter.drawRect(nameBox);
    painter.setPen(QPen(Qt::black, boxPen));
    painter.drawLine(QPointF(contentLeft, ruleY), QPointF(contentRight, ruleY));
}

// The number, the question around its boxes, the reading; the answers on the answer sheet.
void paintRow(QPainter &painter, const SheetRow &row, bool answers)
{
    painter.setPen(Qt::black);
    painter.setFont(row.numberFont);
    painter.drawText(row.numberBox, Qt::AlignLeft | Qt::AlignVCenter, row.number);
    painter.setFont(row.textFont);
    painter.drawText(row.beforeBox, Qt::AlignLeft | Qt::AlignVCenter, row.before);
    painter.drawText(row.afterBox, Qt::AlignLeft | Qt::AlignVCenter, row.after);
    painter.setFont(row.readingFont);
    painter.drawText(row.readingBox, Qt::AlignHCenter | Qt::AlignBottom, row.reading);
    for (qsizetype i = 0; i < row.boxes.size(); ++i) {
        paintBox(painter, row.boxes[i]);
        if (!answers || i >= row.answer.size()) continue;
        QFont font = row.textFont;
        font.setPixelSize(int(row.boxes[i].height() * answerFill));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(row.boxes[i], Qt::AlignCenter, row.answer.mid(i, 1));
    }
}

} // namespace

Worksheet::Worksheet(QString title, QList<SheetProblem> set)
    : name(std::move(title)), problems(std::move(set))
{}

QList<SheetProblem> Worksheet::problemsOf(const ProblemStore &store)
{
    QList<SheetProblem> set;
    for (int i = 0; i <= store.lastHeldSlot(); ++i)
        set.append({store.mondai[i], store.kotae[i], store.iti[i], store.mojisu[i]});
    return set;
}

QList<SheetRow> Worksheet::rows() const
{
    QList<SheetRow> laid;
    const double height = (rowsBottom - rowsTop) / std::max<qsizetype>(rowsFitted, problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const QRectF band(contentLeft, rowsTop + i * height, contentRight - contentLeft, height);
        laid.append(SheetRow::layOut(problems[i], int(i + 1), band));
    }
    return laid;
}

void Worksheet::paintPage(QPainter &painter, bool answers) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintTitle(painter, name, answers);
    paintNameLine(painter);
    const QList<SheetRow> laid = rows();
    for (qsizetype i = 0; i < laid.size(); ++i) {
        paintRow(painter, laid[i], answers);
        if (i + 1 == laid.size()) continue;
        // A light rule between two rows.
        const double y = laid[i].band.bottom();
        painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), rulePen));
        painter.drawLine(QPointF(contentLeft, y), QPointF(contentRight, y));
    }
}

void Worksheet::paintSheetPage(QPainter &painter, int page) const
{
    paintPage(painter, page == answerPage);
}

bool Worksheet::render(QPagedPaintDevice &device, int first, int last) const
{
    return renderPages(device, first, last);
}

bool Worksheet::writePdf(const QString &fileName) const { return writePdfFile(fileName, name); }

} // namespace piyomoji
