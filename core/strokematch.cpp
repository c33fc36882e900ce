#include "core/strokematch.h"

#include "core/assignment.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace piyomoji {

namespace {

// Two strokes are named as written in the wrong order only when pairing them the other way
// costs this much more, and each lies this near the stroke it is paired with.
constexpr double orderMargin = 0.08;
constexpr double clearPair = 0.15;
// A stroke is named as reversed only when it is this long (in parts of the kanji's size) and
// fits this much better the other way round.
constexpr double reversibleLength = 0.2;
constexpr double reverseMargin = 0.1;
// Two strokes are named as written as one, or one as broken in two, only where the one
// stroke lies within clearPair of the two as one, and this much nearer than to either alone.
constexpr double countMargin = 0.05;

// A stroke by its ends, written or of a kanji.
using Segment = TemplateStroke;
using Segments = QList<Segment>;

// (std::hypot guards against overflow at a cost that shows over a search of many kanji.)
double length(QPointF v) { return std::sqrt(v.x() * v.x() + v.y() * v.y()); }

Segments segmentsOf(const Strokes &strokes)
{
    Segments segments;
    for (const Stroke &stroke : strokes)
        if (!stroke.isEmpty()) segments.append({stroke.first(), stroke.last()});
    return segments;
}

QRectF boundsOf(const Segments &segments)
{
    double left = segments.first().start.x(), right = left;
    double top = segments.first().start.y(), bottom = top;
    for (const Segment &s : segments)
        for (QPointF p : {s.start, s.end}) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The writing laid over the kanji's box: its ends' bounds onto the kanji's, each side scaled
// on its own where both are wide enough to tell (a child squeezes a character), else both
// by the larger sides.
struct Overlay {
    double sx, sy; // x' = sx x + dx, y' = sy y + dy
    QPointF shift;
    double size; // the kanji's larger side, the unit of distances
    QPointF map(QPointF p) const { return QPointF(sx * p.x(), sy * p.y()) + shift; }
    Segment map(const Segment &s) const { return {map(s.start), map(s.end)}; }
};

Overlay overlay(const QRectF &from, const QRectF &to)
{
    const double toSize = std::max({to.width(), to.height(), 1.0});
    const double fromSize = std::max({from.width(), from.height(), 1e-6});
    const double scale = toSize / fromSize;
    const auto sideScale = [&](double toSide, double fromSide) {
        if (toSide < 0.3 * toSize || fromSide < 0.3 * fromSize) return scale;
        return std::clamp(toSide / fromSide, scale / 1.6, scale * 1.6);
    };
    const double sx = sideScale(to.width(), from.width());
    const double sy = sideScale(to.height(), from.height());
    const QPointF shift = to.center() - QPointF(from.center().x() * sx, from.center().y() * sy);
    return {sx, sy, shift, toSize};
}

// The distances between a written stroke (laid over) and a kanji's stroke, in parts of the
// kanji's size: between their ends as written, and with the written one turned round.
struct PairDistance {
    double forward, backward;
    double best() const { return std::min(forward, backward); }
};

PairDistance pairDistance(const Segment &w, const Segment &t, double size)
{
    return {(length(w.start - t.start) + length(w.end - t.end)) / (2 * size),
            (length(w.start - t.end) + length(w.end - t.start)) / (2 * size)};
}

// The written strokes laid over the kanji and paired with its strokes.
struct Pairing {
    Overlay laid;
    Segments written;                     // laid over the kanji's box
    QList<QList<PairDistance>> distances; // [written][kanji]
    QList<int> strokeOf;
    double distance = 0;
    double to(const Segment &w, const Segment &t) const
    {
        return pairDistance(w, t, laid.size).best();
    }
};

Pairing pair(const Segments &written, const Segments &kanji, const Overlay &laid)
{
    Pairing p{laid, {}, {}, {}, 0};
    CostMatrix cost;
    for (const Segment &s : written) {
        p.written.append(p.laid.map(s));
        QList<PairDistance> row;
        QList<double> costs;
        for (const Segment &t : kanji) {
            row.append(pairDistance(p.written.last(), t, p.laid.size));
            costs.append(row.last().best());
        }
        p.distances.append(row);
        cost.append(costs);
    }
    p.strokeOf = optimalAssignment(cost);
    double sum = unpairedDistance * double(std::abs(written.size() - kanji.size()));
    for (qsizetype i = 0; i < written.size(); ++i)
        if (p.strokeOf[i] >= 0) sum += cost[i][p.strokeOf[i]];
    p.distance = sum / double(std::max(written.size(), kanji.size()));
    return p;
}

Pairing pair(const Segments &written, const Segments &kanji)
{
    return pair(written, kanji, overlay(boundsOf(written), boundsOf(kanji)));
}

// The mean distance of the paired strokes alone.
double pairedDistance(const Pairing &p)
{
    double sum = 0;
    int paired = 0;
    for (qsizetype i = 0; i < p.strokeOf.size(); ++i)
        if (p.strokeOf[i] >= 0) {
            sum += p.distances[i][p.strokeOf[i]].best();
            ++paired;
        }
    return paired ? sum / paired : 1;
}

// Where the counts differ, the bounds of the whole writing and of the whole kanji need not
// match (a stroke left out at an edge), so the writing is laid again over the kanji by the
// bounds of the strokes paired alone, and paired again.
Pairing pairedAgain(const Pairing &p, const Segments &written, const Segments &kanji)
{
    Segments pairedWritten, pairedKanji;
    for (qsizetype i = 0; i < written.size(); ++i)
        if (p.strokeOf[i] >= 0) {
            pairedWritten.append(written[i]);
            pairedKanji.append(kanji[p.strokeOf[i]]);
        }
    if (pairedWritten.isEmpty()) return p;
    return pair(written, kanji, overlay(boundsOf(pairedWritten), boundsOf(pairedKanji)));
}

// The strokes `at` and `at + 1` as one, from the start of the first to the end of the second.
Segments joinedAt(Segments segments, qsizetype at)
{
    segments[at].end = segments[at + 1].end;
    segments.removeAt(at + 1);
    return segments;
}

// Two neighbouring strokes written as one, or one written as two: where, the written strokes
// of it and the kanji's stroke they are, or `at` -1.
struct Merge {
    int at = -1;
    QList<int> written;
    int stroke = -1;
    double distance = 0;
    double paired = 1; // the mean distance of the paired strokes, read so
};

// Whether `one` stroke clearly stands for two strokes, `first` and `second`: it lies near
// `together`, what the two make as one, and clearly nearer than to either alone.
bool standsForBoth(const Pairing &p, const Segment &one, const Segment &together,
                   const Segment &first, const Segment &second)
{
    const double near = p.to(one, together);
    return near <= clearPair && near + countMargin <= std::min(p.to(one, first), p.to(one, second));
}

void keepBest(Merge &best, const Merge &found)
{
    if (best.at < 0 || found.distance < best.distance) best = found;
}

Merge joinedStrokes(const Segments &written, const Segments &kanji)
{
    Merge best;
    for (qsizetype at = 0; at + 1 < kanji.size(); ++at) {
        const Segments merged = joinedAt(kanji, at);
        const Pairing p = pair(written, merged);
        const int w = int(p.strokeOf.indexOf(int(at)));
        if (w >= 0 && standsForBoth(p, p.written[w], merged[at], kanji[at], kanji[at + 1]))
            keepBest(best, {int(at), {w}, int(at), p.distance, pairedDistance(p)});
    }
    return best;
}

Merge brokenStroke(const Segments &written, const Segments &kanji)
{
    Merge best;
    for (qsizetype at = 0; at + 1 < written.size(); ++at) {
        const Pairing p = pair(joinedAt(written, at), kanji);
        const int t = p.strokeOf[at];
        if (t >= 0 && standsForBoth(p, kanji[t], p.written[at], p.laid.map(written[at]),
                                    p.laid.map(written[at + 1])))
            keepBest(best, {int(at), {int(at), int(at) + 1}, t, p.distance, pairedDistance(p)});
    }
    return best;
}

// The findings of a count not the kanji's, with the mean distance of the paired strokes as
// the findings read the writing.
struct CountFindings {
    QList<StrokeFinding> findings;
    double paired;
};

CountFindings countFindings(const Segments &written, const Segments &kanji, const Pairing &plain)
{
    const qsizetype n = written.size(), m = kanji.size();
    const Merge merged = n + 1 == m   ? joinedStrokes(written, kanji)
                         : n == m + 1 ? brokenStroke(written, kanji)
                                      : Merge();
    if (merged.at >= 0)
        return {{{n < m ? StrokeFinding::Kind::Joined : StrokeFinding::Kind::Broken, merged.stroke,
                  -1, merged.written}},
                merged.paired};
    CountFindings found{{}, pairedDistance(plain)};
    if (n < m) {
        for (int j = 0; j < m; ++j)
            if (!plain.strokeOf.contains(j))
                found.findings.append({StrokeFinding::Kind::Missing, j, -1, {}});
    } else {
        for (int i = 0; i < n; ++i)
            if (plain.strokeOf[i] < 0)
                found.findings.append({StrokeFinding::Kind::Extra, -1, -1, {i}});
    }
    return found;
}

// Pairs that cross the writing's order without a clear reason are turned back into its
// order: where pairing two strokes the other way costs hardly more, or either lies far from
// its stroke, the order they were written in decides.
void followTheWritingWhereUnclear(Pairing &p)
{
    const qsizetype n = p.strokeOf.size();
    const auto cost = [&p](qsizetype i, int j) { return p.distances[i][j].best(); };
    for (bool changed = true; changed;) {
        changed = false;
        for (qsizetype a = 0; a < n; ++a)
            for (qsizetype b = a + 1; b < n; ++b) {
                const int ja = p.strokeOf[a], jb = p.strokeOf[b];
                if (ja < jb) continue;
                const double extra = cost(a, jb) + cost(b, ja) - cost(a, ja) - cost(b, jb);
                if (extra >= orderMargin && cost(a, ja) <= clearPair && cost(b, jb) <= clearPair)
                    continue;
                std::swap(p.strokeOf[a], p.strokeOf[b]);
                changed = true;
            }
    }
}

// The first stroke written before one that comes earlier in the kanji.
QList<StrokeFinding> orderFindings(const Pairing &p)
{
    const qsizetype n = p.strokeOf.size();
    QList<bool> written(n, false);
    for (qsizetype i = 0; i < n; ++i) {
        const int expected = int(written.indexOf(false));
        const int got = p.strokeOf[i];
        written[got] = true;
        if (got != expected)
            return {{StrokeFinding::Kind::Swapped,
                     expected,
                     got,
                     {int(i), int(p.strokeOf.indexOf(expected))}}};
    }
    return {};
}

QList<StrokeFinding> directionFindings(const Pairing &p, const Segments &kanji)
{
    QList<StrokeFinding> findings;
    for (int j = 0; j < kanji.size(); ++j) {
        const int i = int(p.strokeOf.indexOf(j));
        const PairDistance d = p.distances[i][j];
        if (length(kanji[j].end - kanji[j].start) >= reversibleLength * p.laid.size &&
            d.backward <= clearPair && d.forward - d.backward >= reverseMargin)
            findings.append({StrokeFinding::Kind::Reversed, j, -1, {i}});
    }
    return findings;
}

} // namespace

QPointF StrokeMatch::onWriting(QPointF p) const
{
    return QPointF((p.x() - shift.x()) / sx, (p.y() - shift.y()) / sy);
}

StrokeMatch matchStrokes(const Strokes &strokes, const KanjiTemplate &kanji)
{
    const Segments written = segmentsOf(strokes), &model = kanji.strokes;
    StrokeMatch match;
    if (written.isEmpty() || model.isEmpty()) return match;
    Pairing p = pair(written, model);
    match.distance = p.distance;
    if (written.size() != model.size()) {
        p = pairedAgain(p, written, model);
        const CountFindings found = countFindings(written, model, p);
        match.findings = found.findings;
        match.pairedDistance = found.paired;
    } else {
        followTheWritingWhereUnclear(p);
        match.findings = orderFindings(p) + directionFindings(p, model);
        match.pairedDistance = pairedDistance(p);
    }
    match.strokeOf = p.strokeOf;
    match.sx = p.laid.sx;
    match.sy = p.laid.sy;
    match.shift = p.laid.shift;
    return match;
}

namespace {

// The distance alone, as pair() gives it, without its lists: for a search over many kanji.
double distanceTo(const Segments &written, const QRectF &writtenBounds, const KanjiTemplate &kanji)
{
    const Segments &model = kanji.strokes;
    const Overlay laid = overlay(writtenBounds, boundsOf(model));
    const qsizetype n = written.size(), m = model.size();
    const bool turned = n > m; // the flat assignment wants no more rows than columns
    thread_local std::vector<double> cost;
    thread_local std::vector<int> columnOf;
    cost.resize(size_t(n * m));
    columnOf.resize(size_t(std::min(n, m)));
    for (qsizetype i = 0; i < n; ++i) {
        const Segment w = laid.map(written[i]);
        for (qsizetype j = 0; j < m; ++j)
            cost[size_t(turned ? j * n + i : i * m + j)] =
                pairDistance(w, model[j], laid.size).best();
    }
    const int rows = int(std::min(n, m)), columns = int(std::max(n, m));
    optimalAssignment(cost.data(), rows, columns, columnOf.data());
    double sum = unpairedDistance * double(columns - rows);
    for (int r = 0; r < rows; ++r)
        sum += cost[size_t(r) * size_t(columns) + size_t(columnOf[size_t(r)])];
    return sum / columns;
}

} // namespace

double strokeDistance(const Strokes &strokes, const KanjiTemplate &kanji)
{
    const Segments written = segmentsOf(strokes);
    if (written.isEmpty() || kanji.strokes.isEmpty()) return 1;
    return distanceTo(written, boundsOf(written), kanji);
}

QList<Nearness> nearestKanji(const Strokes &strokes, const QList<KanjiTemplate> &list,
                             int countWindow)
{
    const Segments written = segmentsOf(strokes);
    QList<Nearness> near;
    if (written.isEmpty()) return near;
    const QRectF bounds = boundsOf(written);
    for (const KanjiTemplate &kanji : list)
        if (std::abs(kanji.strokes.size() - written.size()) <= countWindow)
            near.append({kanji.kanji, distanceTo(written, bounds, kanji)});
    std::stable_sort(near.begin(), near.end(),
                     [](const Nearness &x, const Nearness &y) { return x.distance < y.distance; });
    return near;
}

} // namespace piyomoji
