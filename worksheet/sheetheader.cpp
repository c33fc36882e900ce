/*
 * Paints the head of a sheet's page and the writing boxes, in the page's units. paintSheetHeader
 * works from the right end of the top line: what stands there sets the room left for the title,
 * which is shrunk to fit. The fields go through paintField, which measures and writes in the font
 * the painter holds, so that font must be set before them. Neither function restores the painter:
 * the pen, and after the header the font, stay as last set.
 */
#include "worksheet/sheetheader.h"

#include "worksheet/sheetfont.h"
#include "worksheet/sheetpages.h"

#include <QFontMetricsF>
#include <QPainter>

namespace piyomoji {

namespace {

constexpr double contentLeft = SheetPages::margin;
constexpr double contentRight = SheetPages::pageWidth - SheetPages::margin;
constexpr double titleTop = SheetPages::margin;
constexpr double titleHeight = 100;
constexpr double titleSize = 80;
constexpr double fieldSize = 50;
constexpr double fieldsTop = 260;
constexpr double fieldHeight = 100;
constexpr double ruleY = 390;
constexpr double scoreWidth = 330;
constexpr double boxPen = 5;
constexpr double crossPen = 3;
constexpr double fieldPen = 3;

const QString answerMark = QStringLiteral("こたえ");

// A field to write in: a frame, its caption after it (くみ, ばん, てん) or, for なまえ, before.
void paintField(QPainter &painter, const QRectF &frame, const QString &caption, bool after)
{
    painter.setPen(QPen(Qt::black, fieldPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(caption);
    const double gap = fieldSize / 4;
    // The caption stands 50 / 4 = 12.5 from the frame: くみ, whose frame ends at 730, starts at
    // 742.5, and なまえ ends at 1317.5, before its frame at 1330.
    const QRectF text(after ? frame.right() + gap : frame.left() - gap - width, frame.top(), width,
                      frame.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

} // namespace

void paintSheetHeader(QPainter &painter, const QString &title, bool answers)
{
    painter.setPen(Qt::black);
    const QFont markFont = sheetFont(SheetFace::Gothic, fieldSize, true);
    const double markWidth = QFontMetricsF(markFont).horizontalAdvance(answerMark) + 2 * fieldSize;
    // The score's frame and its てん, or こたえ: the title has the same room on both pages.
    const double rightWidth = std::max(markWidth, scoreWidth + 2 * fieldSize);
    const QRectF right(contentRight - rightWidth, titleTop + (titleHeight - fieldSize * 1.6) / 2,
                       rightWidth, fieldSize * 1.6);
    // Where the score's 330 + 2 × 50 = 430 is the wider, the right part starts at 1950 - 430 =
    // 1520 and the title has 1520 - 50 - 150 = 1320.
    const QRectF titleBox(contentLeft, titleTop, right.left() - fieldSize - contentLeft,
                          titleHeight);
    painter.setFont(
        fittedFont(sheetFont(SheetFace::Gothic, titleSize, true), title, titleBox.width()));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(sheetFont(SheetFace::Gothic, fieldSize));
    if (answers) {
        const QRectF mark(contentRight - markWidth, right.top(), markWidth, right.height());
        painter.setFont(markFont);
        painter.setPen(QPen(Qt::black, boxPen));
        painter.drawRoundedRect(mark, fieldSize * 0.4, fieldSize * 0.4);
        painter.drawText(mark, Qt::AlignCenter, answerMark);
    } else {
        const QRectF score(right.left(), titleTop, scoreWidth, titleHeight);
        paintField(painter, score, QStringLiteral("てん"), true);
    }

    // Set again because the answer branch leaves its bold font on the painter, and the captions
    // below would be measured and written in it.
    painter.setFont(sheetFont(SheetFace::Gothic, fieldSize));
    painter.setPen(Qt::black);
    const QRectF date(contentLeft, fieldsTop, 400, fieldHeight);
    painter.drawText(date, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("　　月　　日"));
    paintField(painter, QRectF(600, fieldsTop, 130, fieldHeight), QStringLiteral("くみ"), true);
    paintField(painter, QRectF(880, fieldsTop, 130, fieldHeight), QStringLiteral("ばん"), true);
    paintField(painter, QRectF(1330, fieldsTop, contentRight - 1330, fieldHeight),
               QStringLiteral("なまえ"), false);
    painter.setPen(QPen(Qt::black, boxPen));
    painter.drawLine(QPointF(contentLeft, ruleY), QPointF(contentRight, ruleY));
}

void paintWritingBox(QPainter &painter, const QRectF &box)
{
    QPen dots(QColor(0x80, 0x80, 0x80), crossPen, Qt::CustomDashLine, Qt::FlatCap);
    // Dashes count in pen widths: at 3 wide, dots of 3 with gaps of 6. The flat cap keeps them so;
    // a square one would lengthen each dot by half a width at either end.
    dots.setDashPattern({1, 2});
    painter.setPen(dots);
    painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    // Drawn after the cross, so that the frame covers the ends of its lines.
    painter.setPen(QPen(Qt::black, boxPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

} // namespace piyomoji
