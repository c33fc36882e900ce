#pragma once

#include <QSize>
#include <QtGlobal>

class QWidget;

namespace piyomoji {

// A design number times the scale factor as whole pixels: rounded to the nearest integer,
// a half going to the even neighbour (2.5 gives 2, 3.5 gives 4), held as a 16-bit integer.
qint16 px(double scaled);

// Sets a control's width, height, left and top in pixels, in that order.
void place(QWidget *widget, qint16 width, qint16 height, qint16 left, qint16 top);

// Places a control of a layout drawn in design units at `bairitu` pixels a unit: its width,
// height, left and top, each times bairitu in whole pixels.
void placeScaled(QWidget *widget, double bairitu, double width, double height, double left,
                 double top);

// The magnification of a window that is not full-screen, drawn in pixels for a display of
// 1024 by 768: 1 there and on smaller displays; on a larger one as much more as the display
// is larger both ways (its width over 1024 or its height over 768, the smaller), so that the
// window keeps its share of a large display as the full-screen screens do.
double windowScale(QSize display);

} // namespace piyomoji
