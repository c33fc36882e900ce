#pragma once

#include <QString>

namespace piyomoji {

// How the practice screen marks a problem's reading in its question, shared with the editor's
// preview of it.

// The stretch marked: the question from position `iti` (1 for the first character) for
// `mojisu` characters, as far as the question goes; nothing where the problem has no usable
// reading (a position before the first character, a negative length).
QString markedStretch(const QString &question, int iti, int mojisu);

// Where the mark goes: the question's left edge, and a full-width character's advance at the
// question's size in points for each character in front of the stretch.
double markLeft(double questionLeft, double points, int iti);

} // namespace piyomoji
