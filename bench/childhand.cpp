/*
 * Turns model strokes into randomly distorted ones, as points a mouse could report, and lays out
 * the squares they go into. childHand() first works in a box of side 1 around (0, 0), bending and
 * shifting each stroke and then slanting and turning the whole drawing, and afterwards converts to
 * board pixels, thins the points and rounds them. All chance comes from the caller's generator, so
 * in the same build an equal seed and input repeat the drawing.
 */
#include "bench/childhand.h"

#include "tests/support/strokefile.h"

#include <QSizeF>
#include <cmath>
#include <numbers>

namespace piyomoji {

namespace {

double lengthOf(const Stroke &stroke)
{
    double length = 0;
    for (qsizetype i = 1; i < stroke.size(); ++i) {
        const QPointF d = stroke[i] - stroke[i - 1];
        length += std::hypot(d.x(), d.y());
    }
    return length;
}

} // namespace

// The model's coordinates run from 0 to side, which must not be 0: with side 100 the point (75,
// 50) becomes (0.25, 0). Each stroke needs at least one point.
Strokes childHand(const Strokes &model, double side, const QRectF &square, std::mt19937 &random)
{
    const auto between = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    // In a box of 1 a side around the middle (0, 0).
    const double turn = between(-7, 7) * std::numbers::pi / 180, shear = between(-0.1, 0.1);
    const double sx = between(0.82, 1.0), sy = between(0.82, 1.0);
    const QPointF centre(between(-0.04, 0.04), between(-0.04, 0.04));
    Strokes hand;
    for (const Stroke &stroke : model) {
        Stroke unit;
        for (QPointF p : stroke) unit.append(p / side - QPointF(0.5, 0.5));
        const QPointF shift(between(-0.03, 0.03), between(-0.03, 0.03));
        const double resize = between(0.88, 1.12);
        QPointF middle(0, 0);
        // The average of the points; resizing about it changes the stroke's size without moving it
        // away from its place.
        for (QPointF p : unit) middle += p / double(unit.size());
        const Stroke dense = resampled(unit, 0.01);
        // The floor keeps the division by length below defined for a stroke that is a single dot.
        const double length = std::max(lengthOf(dense), 1e-6);
        // The bow grows with the stroke, at most 0.03 for a length of 0.6, while the wave stays
        // within 0.01 whatever the length.
        const double bow = between(-0.05, 0.05) * length, wave = between(-0.01, 0.01);
        const double waves = between(1, 3), phase = between(0, 2 * std::numbers::pi);
        const QPointF along = dense.last() - dense.first();
        const double alongLength = std::max(std::hypot(along.x(), along.y()), 1e-6);
        // The unit vector at right angles to the line from start to end: (0.6, 0) gives (0, 1).
        // When both ends coincide it is zero and the stroke is not bent.
        const QPointF across(-along.y() / alongLength, along.x() / alongLength);
        Stroke written;
        double travelled = 0;
        for (qsizetype i = 0; i < dense.size(); ++i) {
            if (i > 0) {
                const QPointF d = dense[i] - dense[i - 1];
                travelled += std::hypot(d.x(), d.y());
            }
            const double t = travelled / length;
            // The bow's half sine is 0 at both ends and greatest halfway, so it leaves the ends in
            // place; the wave, with its random phase, can move them.
            const double off = bow * std::sin(std::numbers::pi * t) +
                               wave * std::sin(2 * std::numbers::pi * waves * t + phase);
            QPointF q = middle + (dense[i] - middle) * resize + shift + across * off +
                        QPointF(between(-0.004, 0.004), between(-0.004, 0.004));
            // Slant, scale and turn use the same values for every stroke, so the strokes keep
            // their relation to each other.
            q = QPointF(sx * (q.x() + shear * q.y()), sy * q.y());
            written.append(centre + QPointF(q.x() * std::cos(turn) - q.y() * std::sin(turn),
                                            q.x() * std::sin(turn) + q.y() * std::cos(turn)));
        }
        hand.append(written);
    }
    // On the board, as a mouse reports it: every few pixels, at whole pixels.
    Strokes onBoard;
    // A square 300 pixels wide gives steps of 5 pixels; below 120 the minimum of 2 applies.
    const double step = std::max(2.0, square.width() / 60);
    for (const Stroke &stroke : hand) {
        Stroke onSquare;
        for (QPointF p : stroke)
            onSquare.append(square.center() +
                            QPointF(p.x() * square.width(), p.y() * square.height()));
        Stroke mouse;
        const Stroke sparse = [&] {
            Stroke kept{onSquare.first()};
            double since = 0;
            for (qsizetype i = 1; i < onSquare.size(); ++i) {
                const QPointF d = onSquare[i] - onSquare[i - 1];
                since += std::hypot(d.x(), d.y());
                // The last point is kept however close it is, so that the stroke keeps its end.
                if (since >= step || i + 1 == onSquare.size()) {
                    kept.append(onSquare[i]);
                    since = 0;
                }
            }
            return kept;
        }();
        for (QPointF p : sparse) {
            const QPointF pixel(std::round(p.x()), std::round(p.y()));
            if (mouse.isEmpty() || mouse.last() != pixel) mouse.append(pixel);
        }
        // A stroke that rounds to one pixel gets a second point beside it, so that each stroke has
        // at least one movement.
        if (mouse.size() < 2) mouse.append(mouse.first() + QPointF(1, 0));
        onBoard.append(mouse);
    }
    return onBoard;
}

QList<QRectF> squaresOn(QSizeF board, int count, bool underEachOther)
{
    QList<QRectF> squares;
    if (count == 1) {
        const double side = board.height() * 0.8;
        return {QRectF((board.width() - side) / 2, board.height() * 0.1, side, side)};
    }
    if (underEachOther) {
        const double side = board.height() * 0.9 / count;
        for (int k = 0; k < count; ++k)
            squares.append(QRectF((board.width() - side) / 2, board.height() * 0.05 + k * side,
                                  side * 0.92, side * 0.92));
        return squares;
    }
    // The smaller limit wins: two squares on a board of 1000 by 400 get min(320, 450) = 320, a gap
    // of 260, and left edges at 50 and 630. Each is drawn at 0.92 of its cell, which leaves space
    // between neighbours even when the gap is 0.
    const double side = std::min(board.height() * 0.8, board.width() * 0.9 / count);
    const double gap = (board.width() * 0.9 - side * count) / std::max(1, count - 1);
    for (int k = 0; k < count; ++k)
        squares.append(QRectF(board.width() * 0.05 + k * (side + gap), (board.height() - side) / 2,
                              side * 0.92, side * 0.92));
    return squares;
}

} // namespace piyomoji
