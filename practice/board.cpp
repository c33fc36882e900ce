#include "practice/board.h"

#include "platform/colors.h"
#include "platform/geometry.h"

#include <QPaintEvent>
#include <QPainter>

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
    mark({});
}

QColor Board::markColor() { return vbColor(0x0000C0FF); }

QColor Board::dividerColor() { return vbColor(0x00229E22); }

void Board::mark(const Strokes &strokes)
{
    if (strokes.isEmpty() && marked.isEmpty()) return;
    marked = strokes;
    update();
}

void Board::partInto(int characters, Writing writing)
{
    QList<QLineF> lines;
    for (int k = 1; k < characters; ++k) {
        const double x = width() * double(k) / characters, y = height() * double(k) / characters;
        lines.append(writing == Writing::sideBySide ? QLineF(x, 0, x, height())
                                                    : QLineF(0, y, width(), y));
    }
    if (lines == parting) return;
    parting = lines;
    update();
}

void Board::paintEvent(QPaintEvent *event)
{
    Surface::paintEvent(event);
    // A line's repaint that touches no mark and no divider paints nothing more.
    const QRect area = event->rect() & overlayBounds();
    if (area.isEmpty()) return;
    QPainter(this).drawImage(area.topLeft(), underTheWriting(area));
}

// Where the marks and the dividers may paint: none, when there are none.
QRect Board::overlayBounds() const
{
    QRectF bounds;
    for (const QLineF &divider : parting) bounds |= QRectF(divider.p1(), divider.p2()).normalized();
    for (const Stroke &stroke : marked)
        for (QPointF p : stroke) bounds |= QRectF(p, QSizeF(0.01, 0.01));
    // Half the marks' pen, and the dividers', with the pixel antialiasing may reach.
    const double reach = std::max(drawWidth * 1.25, drawWidth / 2.0 + 4) + px(width() / 250.0) + 2;
    return bounds.isNull() ? QRect()
                           : bounds.adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

// The board's pixels of `area` with the marks and the dividers laid under the writing: they
// show only where the board shows its own colour, so that the child's strokes stay whole
// over them.
QImage Board::underTheWriting(const QRect &area) const
{
    const QImage &pixels = image();
    const qreal ratio = pixels.devicePixelRatio();
    const QRect source =
        QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect();
    QImage piece = pixels.copy(source).convertToFormat(QImage::Format_RGB32);
    QImage layer(piece.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.translate(-area.topLeft());
        QPen dashed(dividerColor(), std::max<int>(1, px(width() / 250.0)), Qt::DashLine);
        dashed.setDashPattern({6, 6});
        painter.setPen(dashed);
        painter.drawLines(parting);
        // Wider than the pen, so that the stroke meant shows round the child's own.
        painter.setPen(QPen(markColor(), std::max(drawWidth * 2.5, drawWidth + 8.0), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        for (const Stroke &stroke : marked) painter.drawPolyline(stroke.data(), int(stroke.size()));
    }
    const QRgb board = backColor().rgb();
    for (int y = 0; y < piece.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(piece.scanLine(y));
        const QRgb *over = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = 0; x < piece.width(); ++x) {
            const int alpha = qAlpha(over[x]);
            if (alpha == 0 || row[x] != board) continue;
            // Premultiplied: the layer's colour plus the board's share it leaves.
            const auto mix = [&](int layerPart, int boardPart) {
                return layerPart + boardPart * (255 - alpha) / 255;
            };
            row[x] = qRgb(mix(qRed(over[x]), qRed(board)), mix(qGreen(over[x]), qGreen(board)),
                          mix(qBlue(over[x]), qBlue(board)));
        }
    }
    piece.setDevicePixelRatio(ratio);
    return piece;
}

} // namespace piyomoji
