#include "practice/board.h"

#include "platform/colors.h"
#include "platform/geometry.h"

namespace piyomoji {

Board::Board(QColor boardColor, QWidget *parent)
    : Surface(boardColor, parent), picback(new Surface(vbColor(0x00FFFFFF), parent))
{
    picback->hide();
}

bool Board::shows(QColor pen) const { return contrastRatio(pen, backColor()) >= 3; }

void Board::penDown(QPointF at)
{
    Surface::bitBlt(*picback, 0, 0, px(picback->width()), px(picback->height()), *this, 0, 0);
    written.penDown();
    current = at;
}

void Board::drawTo(QPointF to)
{
    const QPointF from = current;
    line(to);
    if (isEraser())
        written.erase(from, current, drawWidth / 2.0);
    else
        written.line(from, current);
}

void Board::undo()
{
    Surface::bitBlt(*this, 0, 0, px(width()), px(height()), *picback, 0, 0);
    refresh();
    written.undo();
}

void Board::clear()
{
    cls();
    written.clear();
}

} // namespace piyomoji
