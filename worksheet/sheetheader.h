#pragma once

#include <QString>

class QPainter;
class QRectF;

namespace piyomoji {

// The head of every page of a sheet, within the page's margins: the set's name, and at its
// right a field for the score (on an answer page, こたえ in a frame instead); below them
// fields for the date, the class (くみ), the child's number in it (ばん) and name (なまえ);
// then a rule. Below the rule, from `sheetBodyTop`, lies the sheet's body.
constexpr double sheetBodyTop = 410;

void paintSheetHeader(QPainter &painter, const QString &title, bool answers);

// A writing box with a fine dotted cross in grey through its middle.
void paintWritingBox(QPainter &painter, const QRectF &box);

} // namespace piyomoji
