#pragma once

#include "core/ink.h"

#include <QRectF>
#include <random>

namespace piyomoji {

// A child's hand, made up: a character's strokes (given in a box of `side` a side, from its
// top-left corner) written into `square` of a board as a child writes them with a mouse.
// The whole character is turned by up to 7 degrees, sheared, squeezed on either side and
// moved a little; each stroke is moved and resized on its own, bowed and waved as a hand
// wobbles, and its points jittered; then the mouse reports it every few pixels, at whole
// pixels. Every draw comes from `random`, so that a seed gives the same hand again.
Strokes childHand(const Strokes &model, double side, const QRectF &square, std::mt19937 &random);

// The squares a board of `board` gives the characters of an answer of `count`, side by side,
// or one under the other.
QList<QRectF> squaresOn(QSizeF board, int count, bool underEachOther = false);

} // namespace piyomoji
