#pragma once

#include <QColor>

namespace piyomoji {

// A colour as the screens write it, 0x00BBGGRR: blue, green and red bytes.
QColor vbColor(quint32 bgr);

// Colour i (0 to 15) of the standard 16-colour palette: 8 is dark grey #808080,
// 15 bright white.
QColor paletteColor(int index);

} // namespace piyomoji
