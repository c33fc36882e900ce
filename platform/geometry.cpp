/*
 * Turns design measures into whole pixels and applies them to widgets.
 */
#include "platform/geometry.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace piyomoji {

qint16 px(double scaled)
{
    // NaN would pass through clamp, and converting it to an integer is undefined.
    if (std::isnan(scaled)) return 0;
    // nearbyint rounds in the current rounding mode, which is to nearest, ties to even.
    const double rounded = std::nearbyint(scaled);
    // Clamped before narrowing: 40000 becomes 32767 instead of wrapping.
    return qint16(std::clamp(rounded, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

void place(QWidget *widget, qint16 width, qint16 height, qint16 left, qint16 top)
{
    widget->setGeometry(left, top, width, height);
}

void placeScaled(QWidget *widget, double bairitu, double width, double height, double left,
                 double top)
{
    // Each measure is rounded separately, so neighbouring edges can differ by a pixel.
    place(widget, px(bairitu * width), px(bairitu * height), px(bairitu * left), px(bairitu * top));
}

double windowScale(QSize display)
{
    const QSize designed(1024, 768);
    // The tighter direction decides: 1280 by 1024 gives 1.25, while 800 by 600 stays at 1.
    return std::max(1.0, std::min(double(display.width()) / designed.width(),
                                  double(display.height()) / designed.height()));
}

} // namespace piyomoji
