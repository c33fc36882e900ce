#pragma once

#include <QColor>

namespace piyomoji {

// A colour as the screens write it, 0x00BBGGRR: blue, green and red bytes.
QColor vbColor(quint32 bgr);

// Colour i (0 to 15) of the standard 16-colour palette: 8 is dark grey #808080,
// 15 bright white.
QColor paletteColor(int index);

// How far two colours stand apart to the eye, as the contrast ratio of their relative
// luminances (sRGB, as WCAG defines it): 1 for the same colour, 21 for black and white.
double contrastRatio(QColor a, QColor b);

} // namespace piyomoji
