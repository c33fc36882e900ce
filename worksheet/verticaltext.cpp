/*
 * Draws a string character by character down a line of square cells, deciding for each one between
 * an upright, a shifted and a rotated drawing.
 */
#include "worksheet/verticaltext.h"

#include <QPainter>

namespace piyomoji {

namespace {

const QString turned = QStringLiteral("ー－―‐～〜…（）「」『』【】〔〕［］＜＞()[]-~");
const QString small = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
const QString stops = QStringLiteral("、。，．");

} // namespace

void paintVertical(QPainter &painter, const QString &text, QPointF topCentre, const QFont &font,
                   double step)
{
    painter.setFont(font);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QRectF cell(topCentre.x() - step / 2, topCentre.y() + i * step, step, step);
        // With a step of 100, small kana move 10 right and up, and stops 55.
        if (small.contains(c)) cell.translate(step * 0.1, -step * 0.1);
        if (stops.contains(c)) cell.translate(step * 0.55, -step * 0.55);
        if (!turned.contains(c)) {
            painter.drawText(cell, Qt::AlignCenter, QString(c));
            continue;
        }
        // Rotation is about the origin, so the origin goes to the cell's centre first; restoring
        // keeps the next cell upright.
        painter.save();
        painter.translate(cell.center());
        painter.rotate(90);
        painter.drawText(QRectF(-step / 2, -step / 2, step, step), Qt::AlignCenter, QString(c));
        painter.restore();
    }
}

} // namespace piyomoji
