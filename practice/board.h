#pragma once

#include "core/ink.h"
#include "platform/surface.h"

#include <QLineF>

namespace piyomoji {

// The board the learner writes the answer on. It keeps its pixels and its ink together: a
// pen-down takes the undo snapshot of both, a move draws the line and adds it to the ink (or,
// with the eraser, takes out the strokes it crosses), undo goes back to both as they were at
// the latest pen-down, and clearing empties both. Whatever is only drawn through the
// surface's own calls (a guide printed on it) is pixels alone, no ink.
class Board : public Surface {
    Q_OBJECT
public:
    // A board in the colour, with its undo snapshot, a hidden white surface, beside it in
    // `parent`, where the screen's layout places it.
    Board(QColor boardColor, QWidget *parent);

    Surface *snapshot() const { return picback; }
    const Ink &ink() const { return written; }

    // A pen in the board's own colour is the eraser, whatever chose it.
    bool isEraser() const { return foreColor == backColor(); }
    void useEraser() { foreColor = backColor(); }
    // Whether a pen of this colour can be told from the board: a contrast of 3 to 1 at least,
    // the least that a line on a ground needs to be seen.
    bool shows(QColor pen) const;

    // The pen comes down at the point.
    void penDown(QPointF at);
    // The pen moves to the point, drawing from the current point.
    void drawTo(QPointF to);
    // Back to the board as it was at the latest pen-down.
    void undo();
    // The board empty in its colour, without marks; the snapshot stays.
    void clear();

    // Painted with the board's pixels and never into them, so that neither the undo snapshot
    // nor the board of saved answers holds them, and under the writing: the strokes a stroke
    // message speaks of, in amber round the child's own until the board is cleared or marked
    // anew, and faint dashed lines where the characters of an answer part.
    void mark(const Strokes &strokes);
    const Strokes &marks() const { return marked; }
    // Lines parting the board into `characters` equal parts, side by side or one under the
    // other; none for one character.
    void partInto(int characters, Writing writing);
    const QList<QLineF> &dividers() const { return parting; }

    static QColor markColor();
    static QColor dividerColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect overlayBounds() const;
    QImage underTheWriting(const QRect &area) const;

    Surface *picback;
    Ink written;
    Strokes marked;
    QList<QLineF> parting;
};

} // namespace piyomoji
