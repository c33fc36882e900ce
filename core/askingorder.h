#pragma once

#include <QtGlobal>
#include <array>
#include <functional>

namespace piyomoji {

// A practice run asks the problems in slots 0 to runLength - 1 of the store, each once. A
// review run of fewer problems due asks slots 0 to its length - 1.
constexpr int runLength = 10;

// The asking order of a run: the store index asked at each position. A run shorter than
// runLength leaves the positions behind its length as they are, each holding its own index.
using AskingOrder = std::array<qint16, runLength>;

// ransu: a shuffled asking order of `length` problems (1 to runLength), each draw of `draw`
// a uniform number 0 <= r < 1. The passes from the last position down to the third exchange
// each position with one chosen before it, never the first: positions 1 to length - 1 become
// one cycle, so no problem but problem 0 is asked in its own position. A last draw then
// exchanges problem 0 with any position.
AskingOrder askingOrder(const std::function<double()> &draw, int length = runLength);

} // namespace piyomoji
