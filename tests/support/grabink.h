#pragma once

#include <QColor>

class QWidget;

namespace piyomoji {

// The ink of a widget as it paints itself: how many pixels of its grab lie near `ink`, the
// colour its text is drawn in.
int inkOf(QWidget *widget, QColor ink);

// The ink of a widget's text in its font, and in the same font made regular.
struct BoldAndRegular {
    int bold, regular;
};
BoldAndRegular inkInBoldAndRegular(QWidget *widget, QColor ink);

} // namespace piyomoji
