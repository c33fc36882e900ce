#pragma once

#include <QFont>

namespace piyomoji {

// The faces of the sheet: Mincho for the questions, the readings and the answers, Gothic
// for the name, the numbers and the header (the proportional IPA Gothic, whose zero is plain:
// the fixed-width one slashes it); the stroke-order font of Debian's fonts-kanjistrokeorders
// for the practice sheet's large kanji, which it draws with their strokes numbered.
enum class SheetFace { Mincho, Gothic, StrokeOrder };

// A face of the sheet at a size in the page's units (at least 1), unhinted, so that widths
// grow in step with the size and measure as they print.
//
// The IPA fonts come first, before the families the screens' names map to: Qt writes a
// PDF's text layer from the font's character map, taking for each glyph the lowest code
// point that maps to it, and fonts that share the glyph of a kanji such as 山 with its
// Kangxi radical (U+2F2D), as Noto CJK does, would make the PDF's text read the radical
// (search, copy and screen readers with it).
QFont sheetFont(SheetFace face, double pixels, bool bold = false);

// The font, or a smaller size of it where the text would be wider than `room`.
QFont fittedFont(QFont font, const QString &text, double room);

} // namespace piyomoji
