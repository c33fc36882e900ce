#pragma once

#include <QColor>

class QStyle;

namespace piyomoji {

// The look of every screen: Qt's Fusion style, which draws buttons in the colours the screens
// give them, and bold wherever a screen asks for it. The fonts the screens use (the IPA fonts)
// have no bold face, and Qt draws its synthetic bold only for glyphs below 64 pixels; larger
// bold text in a font without a bold face is drawn as the outline of its glyphs made a
// forty-eighth of the font's size bolder on every side, as Qt widens smaller glyphs
// (boldcaptions.h). Labels and buttons draw their captions through it.
QStyle *makeScreenStyle();

// The colour of the ring a button wears when Tab has given it the focus.
QColor focusRingColor();

} // namespace piyomoji
