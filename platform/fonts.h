#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace piyomoji {

// The fonts the screens name, as their designs name them.
inline const QString msMincho = QStringLiteral("ＭＳ 明朝");
inline const QString msPMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString msGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString msPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// The screens name the fonts "ＭＳ 明朝", "ＭＳ Ｐ明朝", "ＭＳ ゴシック" and "ＭＳ Ｐゴシック".
// These map them to the installed IPA fonts of the same metrics, with a fallback chain (Noto CJK,
// then the other IPA family) so that a missing font never shows as boxes: as Qt's
// substitutes for the names, and as the first of the chain's families that is installed,
// looked up here once by any of its names, in whichever language the desktop lists it. The IPA
// fonts have no bold face: the screen style draws large bold text (screenstyle.h). Called once at
// start, before any screen is built.
void installFontSubstitutes();

// A font for the name the screen gives, at a size in points (not rounded): it asks for the
// installed family the name stands for.
QFont screenFont(const QString &family, double points, bool bold = false);

// A bold font for the points a child sees at the end of a run: round digits and a plain zero
// (the IPA Gothic of "ＭＳ ゴシック" slashes its zero), Noto Sans CJK JP with its real bold, else
// IPA P Gothic, whose zero is plain too.
QFont pointsFont(double points);

// The stroke-order font of Debian's fonts-kanjistrokeorders, which draws each kanji with its
// strokes numbered at their starts, at a size in points.
QFont strokeOrderFont(double points);

// The stroke-order guide of `text` on a board of `board` pixels: the stroke-order font at
// the size at which the outlines of its glyphs fill the board as far as they fit, a margin
// left on every side, and the point where the text's baseline starts so that they lie in
// the board's middle. (The font's glyphs reach far below the line its metrics give, so
// placed by its ascent they would run off the board's bottom.)
struct StrokeOrderGuide {
    QFont font;
    QPointF origin;
};
StrokeOrderGuide strokeOrderGuide(const QString &text, QSizeF board);

} // namespace piyomoji
