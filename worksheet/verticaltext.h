#pragma once

#include <QPointF>
#include <QString>

class QFont;
class QPainter;

namespace piyomoji {

// Text set vertically, one character a cell of `step` from the top down, centred on
// `topCentre`'s line: the long-vowel mark, dashes, brackets and parentheses turned a quarter
// to the right, small kana and the comma and full stop at the upper right of their cell, as
// vertical Japanese has them.
void paintVertical(QPainter &painter, const QString &text, QPointF topCentre, const QFont &font,
                   double step);

} // namespace piyomoji
