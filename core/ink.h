#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace piyomoji {

// One stroke: the points the pen passed through, in board coordinates, from the pen-down on.
using Stroke = QList<QPointF>;
using Strokes = QList<Stroke>;

// The strokes on the board, kept beside its pixels and following them: a line of the pen
// adds to the stroke the pen-down began, the eraser takes out the strokes it crosses, and
// undo goes back to the strokes as they were at the latest pen-down, as the board's own
// snapshot does. A pen-down with no line after it leaves no stroke.
class Ink {
public:
    // The pen comes down: the strokes as they are now become what undo goes back to, and
    // the next line starts a stroke of its own.
    void penDown();
    // A line of the pen: extends the stroke this pen-down began, or begins it at `from`.
    void line(QPointF from, QPointF to);
    // A line of the eraser: takes out every stroke that passes within `reach` of it.
    void erase(QPointF from, QPointF to, double reach);
    // Back to the strokes as they were at the latest pen-down; again, the same.
    void undo();
    // No strokes; what undo goes back to stays.
    void clear();

    const Strokes &strokes() const { return current; }
    bool isEmpty() const { return current.isEmpty(); }

private:
    Strokes current;
    Strokes snapshot;
    bool open = false; // the last stroke is the one the latest pen-down began
};

// The strokes of an answer of `count` characters written side by side on a board `width`
// wide, one list a character, left to right. The characters are told apart by gaps between
// the strokes' horizontal extents near where the characters should meet; without such gaps
// each stroke goes to the equal part of the board that holds its middle.
QList<Strokes> splitCharacters(const Strokes &strokes, int count, double width);

// How the characters of an answer lie on the board.
enum class Writing { sideBySide, underEachOther };

// The way the ink's shape alone shows characters written: one under the other where it is
// clearly taller than wide (characters side by side make ink about as many times wider than
// tall as they are, one under the other as many times taller), side by side where it is
// clearly wider; nothing in between, nor for no ink.
std::optional<Writing> shapeOf(const Strokes &strokes);

// The way the ink shows an answer of `count` characters written: as its shape shows it, or,
// where that leaves it open, one under the other where only its heights part at gaps near
// where characters meet; else side by side.
Writing writingOf(const Strokes &strokes, int count);

// The strokes of an answer of `count` characters on a board of `board`, parted as
// splitCharacters() parts them, side by side or one under the other as writingOf() says:
// one list a character, in reading order.
QList<Strokes> partCharacters(const Strokes &strokes, int count, QSizeF board);

// The smallest rectangle holding every point of the strokes.
QRectF inkBounds(const Strokes &strokes);

// How far `p` lies from the nearest point of the segment from `a` to `b` (from the point `a`
// where `b` is the same).
double distanceToSegment(QPointF p, QPointF a, QPointF b);

} // namespace piyomoji
