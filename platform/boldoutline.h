#pragma once

#include <QPainterPath>

namespace piyomoji {

// The outline of glyphs made bolder by `distance` on every side, as filling the outline and
// stroking it with a pen twice that wide, with round joins, would draw them: each point of a
// contour (the curves' control points too, the curves halved first) moves out along the
// bisector of its two edges so that both edges move by `distance`, as FreeType emboldens a
// glyph, and a convex corner is rounded with an arc round the point it was. Holes shrink as
// the strokes round them grow. Filling the result costs about what filling the glyphs costs,
// where a wide antialiased stroke of every contour costs several times that.
QPainterPath boldOutline(const QPainterPath &outline, qreal distance);

} // namespace piyomoji
