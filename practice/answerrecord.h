#pragma once

#include "core/reading.h"
#include "core/strokenote.h"

#include <optional>

namespace piyomoji {

struct App;

// Keeps the answer the child just marked in the answer log of the current learner mode (beside
// its results file): the slot's problem and its set's file, the mark, and what the board read
// as and what was said of its strokes, where it was read for this problem. Nothing is kept
// where the program's folder takes no files, as start-up has said.
void recordAnswer(App &app, int slot, bool right, const std::optional<Reading> &reading,
                  const std::optional<StrokeNote> &strokes);

} // namespace piyomoji
