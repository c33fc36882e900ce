/*
 * Measures how much a widget draws in a colour by counting the pixels of its grab that come near
 * it.
 */
#include "tests/support/grabink.h"

#include <QImage>
#include <QWidget>
#include <cstdlib>

namespace piyomoji {

int inkOf(QWidget *widget, QColor ink)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - ink.red()) +
                                 std::abs(pixel.green() - ink.green()) +
                                 std::abs(pixel.blue() - ink.blue());
            // With black ink, a grey of 49 in each channel sums to 147 and counts; 50 gives 150
            // and does not.
            count += distance < 150;
        }
    return count;
}

BoldAndRegular inkInBoldAndRegular(QWidget *widget, QColor ink)
{
    const QFont font = widget->font();
    QFont regular = font;
    regular.setBold(false);
    const int bold = inkOf(widget, ink);
    widget->setFont(regular);
    const int plain = inkOf(widget, ink);
    // The widget gets its own font back, so later grabs show it as before.
    widget->setFont(font);
    return {bold, plain};
}

} // namespace piyomoji
