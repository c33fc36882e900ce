#pragma once

#include <QPointF>
#include <QSizeF>
#include <vector>

namespace piyomoji {

// The points of the benchmarks' stroke in a board's coordinates: a closed 3:2 Lissajous
// figure spanning most of the board, one point for the press and then one for each move,
// evenly spaced along the curve as a hand moving at an even pace reports them. Positions are
// whole pixels, as the board receives them; a point that falls on the one before it is left
// out, as it would not be reported as a move.
std::vector<QPointF> strokePoints(QSizeF board, int moves);

} // namespace piyomoji
