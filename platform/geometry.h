#pragma once

#include <QtGlobal>

class QWidget;

namespace piyomoji {

// A design number times the scale factor as whole pixels: rounded to the nearest integer,
// a half going to the even neighbour (2.5 gives 2, 3.5 gives 4), held as a 16-bit integer.
qint16 px(double scaled);

// Sets a control's width, height, left and top in pixels, in that order.
void place(QWidget *widget, qint16 width, qint16 height, qint16 left, qint16 top);

} // namespace piyomoji
