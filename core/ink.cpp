/*
 * Follows the pen and the eraser as lists of strokes, and parts finished ink into the characters
 * of an answer. The drawing calls share one flag that tells whether the next pen line extends the
 * last stroke or begins a new one. Parting first settles the direction, by the ink's shape and
 * then by its gaps. Ink written downwards has x and y swapped, is cut by the same left-to-right
 * code and is swapped back.
 */
#include "core/ink.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace piyomoji {

void Ink::penDown()
{
    snapshot = current;
    open = false;
}

void Ink::line(QPointF from, QPointF to)
{
    if (!open) {
        current.append(Stroke{from});
        open = true;
    }
    current.last().append(to);
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // The place along the segment nearest to p, held to 0..1 so that nothing beyond the ends
    // counts; a segment of no length would divide by zero. For p (3,4) and a segment from (0,0) to
    // (10,0) it is 30 / 100 = 0.3, and the distance 4.
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

namespace {

double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// True where each segment's ends lie strictly on opposite sides of the other. Segments that merely
// touch or overlap on one line give false; distanceBetweenSegments() still finds 0 for them, as an
// end of one lies on the other.
bool segmentsIntersect(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const double d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double distanceBetweenSegments(QPointF a, QPointF b, QPointF c, QPointF d)
{
    if (segmentsIntersect(a, b, c, d)) return 0;
    return std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d),
                     distanceToSegment(c, a, b), distanceToSegment(d, a, b)});
}

bool passesNear(const Stroke &stroke, QPointF from, QPointF to, double reach)
{
    for (qsizetype i = 1; i < stroke.size(); ++i)
        if (distanceBetweenSegments(stroke[i - 1], stroke[i], from, to) <= reach) return true;
    return false;
}

} // namespace

void Ink::erase(QPointF from, QPointF to, double reach)
{
    // A smaller count means a stroke went. line() must then begin a new one, or it would add to
    // whichever stroke is now last, or ask an empty list for its last.
    const qsizetype before = current.size();
    current.removeIf([&](const Stroke &stroke) { return passesNear(stroke, from, to, reach); });
    // The pen's stroke, if the eraser took it, is closed with it.
    if (current.size() != before) open = false;
}

void Ink::undo()
{
    current = snapshot;
    open = false;
}

void Ink::clear()
{
    current.clear();
    open = false;
}

QRectF inkBounds(const Strokes &strokes)
{
    QRectF bounds;
    bool first = true;
    for (const Stroke &stroke : strokes)
        for (QPointF p : stroke) {
            // The first point replaces the default rectangle, whose corner at (0,0) would
            // otherwise count as ink.
            if (first) bounds = QRectF(p, p);
            bounds.setLeft(std::min(bounds.left(), p.x()));
            bounds.setRight(std::max(bounds.right(), p.x()));
            bounds.setTop(std::min(bounds.top(), p.y()));
            bounds.setBottom(std::max(bounds.bottom(), p.y()));
            first = false;
        }
    return bounds;
}

namespace {

struct Span {
    double left, right;
};

Span horizontalSpan(const Stroke &stroke)
{
    const QRectF bounds = inkBounds({stroke});
    return {bounds.left(), bounds.right()};
}

// The gaps between the strokes' horizontal extents, left to right.
QList<Span> gapsBetween(QList<Span> spans)
{
    // The list is a copy, so sorting it leaves the caller's spans matched by index to their
    // strokes, as splitCharacters() needs. It must hold at least one span.
    std::sort(spans.begin(), spans.end(),
              [](const Span &a, const Span &b) { return a.left < b.left; });
    QList<Span> gaps;
    double reached = spans.first().right;
    for (const Span &span : spans) {
        if (span.left > reached) gaps.append({reached, span.left});
        // The furthest right edge so far, not the latest one: spans 0–10, 2–4 and 15–20 leave the
        // one gap 10–15.
        reached = std::max(reached, span.right);
    }
    return gaps;
}

double distanceToGap(const Span &gap, double x)
{
    return x < gap.left ? gap.left - x : x > gap.right ? x - gap.right : 0;
}

// Where to cut between the characters: for each place where two characters should meet
// (the ink's width parted equally), the nearest gap after the one chosen before, if it lies
// within a quarter of a character's width. Nothing when some place has no such gap.
std::optional<QList<double>> cutsAtGaps(const QList<Span> &spans, int count)
{
    const QList<Span> gaps = gapsBetween(spans);
    double left = spans.first().left, right = spans.first().right;
    for (const Span &span : spans) {
        left = std::min(left, span.left);
        right = std::max(right, span.right);
    }
    const double character = (right - left) / count;
    QList<double> cuts;
    qsizetype next = 0;
    for (int k = 1; k < count; ++k) {
        const double meet = left + character * k;
        qsizetype best = -1;
        for (qsizetype g = next; g < gaps.size(); ++g)
            if (best < 0 || distanceToGap(gaps[g], meet) < distanceToGap(gaps[best], meet))
                best = g;
        // Ink from 0 to 100 for two characters should part at 50. A gap 55–61 is 5 away, within 50
        // / 4 = 12.5, so the cut falls in its middle, at 58.
        if (best < 0 || distanceToGap(gaps[best], meet) > character / 4) return std::nullopt;
        cuts.append((gaps[best].left + gaps[best].right) / 2);
        // Going on behind the chosen gap keeps the cuts rising, which the binary search in
        // splitCharacters() relies on.
        next = best + 1;
    }
    return cuts;
}

} // namespace

namespace {

// Ink this much taller than wide holds its characters one under the other.
constexpr double clearlyTall = 1.3;

Strokes turnedOver(Strokes strokes)
{
    for (Stroke &stroke : strokes)
        for (QPointF &p : stroke) p = QPointF(p.y(), p.x());
    return strokes;
}

bool partsAtGaps(const Strokes &strokes, int count)
{
    QList<Span> spans;
    for (const Stroke &stroke : strokes) spans.append(horizontalSpan(stroke));
    return cutsAtGaps(spans, count).has_value();
}

} // namespace

std::optional<Writing> shapeOf(const Strokes &strokes)
{
    if (strokes.isEmpty()) return std::nullopt;
    const QRectF bounds = inkBounds(strokes);
    // The least width keeps an upright line from dividing by zero. Ink 100 wide counts as tall
    // from 130 high, and as wide up to about 76.9 high.
    const double tallness = bounds.height() / std::max(bounds.width(), 1e-9);
    if (tallness >= clearlyTall) return Writing::underEachOther;
    if (tallness <= 1 / clearlyTall) return Writing::sideBySide;
    return std::nullopt;
}

Writing writingOf(const Strokes &strokes, int count)
{
    if (count < 2 || strokes.isEmpty()) return Writing::sideBySide;
    // Where narrow or flat characters leave the shape unclear, the gaps tell.
    if (const std::optional<Writing> shape = shapeOf(strokes)) return *shape;
    return partsAtGaps(turnedOver(strokes), count) && !partsAtGaps(strokes, count)
               ? Writing::underEachOther
               : Writing::sideBySide;
}

QList<Strokes> partCharacters(const Strokes &strokes, int count, QSizeF board)
{
    if (writingOf(strokes, count) == Writing::sideBySide)
        return splitCharacters(strokes, count, board.width());
    QList<Strokes> parts = splitCharacters(turnedOver(strokes), count, board.height());
    for (Strokes &part : parts) part = turnedOver(part);
    return parts;
}

QList<Strokes> splitCharacters(const Strokes &strokes, int count, double width)
{
    if (count < 1) return {};
    QList<Strokes> parts(count);
    if (count == 1 || strokes.isEmpty()) {
        parts.first() = strokes;
        return parts;
    }
    QList<Span> spans;
    for (const Stroke &stroke : strokes) spans.append(horizontalSpan(stroke));
    const std::optional<QList<double>> cuts = cutsAtGaps(spans, count);
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        // A stroke goes whole to one part by its middle; one exactly on a cut goes to the later
        // part. Without cuts, a middle of 160 on a board 300 wide for two characters gives
        // floor(160 / 150) = 1, the second part; the clamp keeps ink beyond the board's edges in
        // the first or last.
        const double middle = (spans[i].left + spans[i].right) / 2;
        const qsizetype part =
            cuts ? std::upper_bound(cuts->begin(), cuts->end(), middle) - cuts->begin()
                 : std::clamp<qsizetype>(qsizetype(std::floor(middle / (width / count))), 0,
                                         count - 1);
        parts[part].append(strokes[i]);
    }
    return parts;
}

} // namespace piyomoji
