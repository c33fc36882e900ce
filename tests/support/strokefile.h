#pragma once

#include "core/ink.h"

#include <QString>

namespace piyomoji {

// The stroke files of tests/data/strokes, hand-written for the tests and the reading
// benchmark: one kanji a file, named after it, one stroke a line in stroke order, each point
// "x,y" in a box of 100 x 100 from the top-left corner; lines starting with '#' are comments.

// The strokes of a file; throws std::runtime_error when it cannot be read.
Strokes readStrokeFile(const QString &path);
// The strokes of the kanji's file in the folder.
Strokes strokesOf(const QString &folder, const QString &kanji);
// The strokes of the kanji's template in the program's stroke table, each as a line from its
// start to its end, in a box of 100 x 100 as a stroke file's; throws std::runtime_error for a
// kanji the table lacks.
Strokes templateLines(const QString &kanji);
// The strokes moved from their 100 x 100 box into `target`.
Strokes placedIn(const Strokes &strokes, const QRectF &target);
// The stroke with a point every `step` along it, at least its own points' ends, as a mouse
// moved at an even pace reports it.
Stroke resampled(const Stroke &stroke, double step);

} // namespace piyomoji
