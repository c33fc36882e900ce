/*
 * Samples the curve finely, sums its segment lengths, then interpolates in that table to place
 * points at equal distances, since equal steps of t would cover unequal ones.
 */
#include "bench/stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace piyomoji {

std::vector<QPointF> strokePoints(QSizeF board, int moves)
{
    // Each coordinate stays within 0.5 ± 0.42, so from 8% to 92% of its side.
    const auto curve = [board](double t) {
        return QPointF(board.width() * (0.5 + 0.42 * std::sin(3 * t + std::numbers::pi / 2)),
                       board.height() * (0.5 + 0.42 * std::sin(2 * t)));
    };
    // The curve as a fine polyline, and its length up to each vertex.
    const int fine = moves * 16;
    std::vector<QPointF> polyline;
    std::vector<double> lengths;
    for (int i = 0; i <= fine; ++i) {
        polyline.push_back(curve(2 * std::numbers::pi * i / fine));
        const QPointF step = i ? polyline[size_t(i)] - polyline[size_t(i) - 1] : QPointF();
        lengths.push_back((i ? lengths.back() : 0) + std::hypot(step.x(), step.y()));
    }
    std::vector<QPointF> points;
    // Starts at 1 so that vertex - 1 exists, and is never reset, because the distances sought only
    // grow.
    size_t vertex = 1;
    for (int i = 0; i <= moves; ++i) {
        const double along = lengths.back() * i / moves;
        while (vertex + 1 < lengths.size() && lengths[vertex] < along) ++vertex;
        // The lower bound avoids dividing by zero where two vertices coincide, as on an empty
        // board.
        const double part =
            (along - lengths[vertex - 1]) / std::max(lengths[vertex] - lengths[vertex - 1], 1e-12);
        const QPointF at = polyline[vertex - 1] + (polyline[vertex] - polyline[vertex - 1]) * part;
        const QPointF pixel(std::round(at.x()), std::round(at.y()));
        if (points.empty() || points.back() != pixel) points.push_back(pixel);
    }
    return points;
}

} // namespace piyomoji
