/*
 * Turns design units into pixel rectangles and gives tests a set of display sizes with the scale
 * expected on each.
 */
#include "tests/support/designtables.h"

#include "platform/geometry.h"

#include <QtTest>

namespace piyomoji {

QRect scaledDesign(double bairitu, int width, int height, int left, int top)
{
    // The size comes before the position in the parameters, while QRect takes left and top first.
    return QRect(px(bairitu * left), px(bairitu * top), px(bairitu * width), px(bairitu * height));
}

void addWindowScales()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<double>("scale");
    QTest::newRow("1016 x 700: as designed") << QSize(1016, 700) << 1.0;
    QTest::newRow("800 x 600: as designed") << QSize(800, 600) << 1.0;
    // The smaller ratio decides: 1080 / 768 is about 1.41, while 1920 / 1024 is 1.875.
    QTest::newRow("1920 x 1080: by the height") << QSize(1920, 1080) << 1080.0 / 768;
    QTest::newRow("3840 x 2160: by the height") << QSize(3840, 2160) << 2160.0 / 768;
    QTest::newRow("1080 x 1920: by the width") << QSize(1080, 1920) << 1080.0 / 1024;
}

} // namespace piyomoji
