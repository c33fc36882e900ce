#pragma once

#include <QtGlobal>
#include <array>
#include <functional>

namespace piyomoji {

// A practice run asks the problems in slots 0 to runLength - 1 of the store, each once.
constexpr int runLength = 10;

// The asking order of a run: the store index asked at each position.
using AskingOrder = std::array<qint16, runLength>;

// ransu: a shuffled asking order, each draw of `draw` a uniform number 0 <= r < 1. The
// passes from the last position down to the third exchange each position with one chosen
// before it, never the first: positions 1 to 9 become one cycle, so no problem 1 to 9 is
// asked in its own position. A last draw then exchanges problem 0 with any position.
AskingOrder askingOrder(const std::function<double()> &draw);

} // namespace piyomoji
