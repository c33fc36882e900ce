#include "platform/boldoutline.h"

#include <QList>
#include <cmath>
#include <numbers>

namespace piyomoji {

namespace {

// A point on the curve where the outline turns outward with a cosine below this is a corner,
// rounded; a gentler turn is mitred, which lies within 3 % of the distance of the arc.
constexpr qreal cornerCosine = 0.9;
// As in FreeType: a point where the outline turns back on itself by more than about 160°
// (and that is not a rounded corner) stays where it is.
constexpr qreal hairpinCosine = -0.9396;
// A mitred point moves at most this many times the distance, so that a sharp inner corner
// does not reach through a thin stroke.
constexpr qreal longestMiter = 3;

// The path with each curve split in two halves: the curves' control points, moved as the
// points of an outline, follow the curve moved out the closer the less each curve bends.
QPainterPath halvedCurves(const QPainterPath &path)
{
    QPainterPath halved;
    halved.setFillRule(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            halved.moveTo(e);
        } else if (e.isLineTo()) {
            halved.lineTo(e);
        } else if (e.isCurveTo()) {
            const QPointF p0 = halved.currentPosition(), p1 = e;
            const QPointF p2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
            const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
            const QPointF ab = (a + b) / 2, bc = (b + c) / 2, middle = (ab + bc) / 2;
            halved.cubicTo(a, ab, middle);
            halved.cubicTo(bc, c, p3);
            i += 2;
        }
    }
    return halved;
}

// One contour of the path: its first element, its elements, and its points, which leave out
// the last element where that only comes back to the first point.
struct Contour {
    int first = 0;
    int elements = 0;
    int points = 0;
};

QList<Contour> contoursOf(const QPainterPath &path)
{
    QList<Contour> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).isMoveTo() || contours.isEmpty()) contours.append({i, 0, 0});
        ++contours.last().elements;
    }
    for (Contour &c : contours) {
        c.points = c.elements;
        const QPointF start = path.elementAt(c.first);
        if (c.elements > 1 && QPointF(path.elementAt(c.first + c.elements - 1)) == start)
            --c.points;
    }
    return contours;
}

// +1 or -1: the side of its direction of travel on which a contour has the outside, as the
// outer contours turn. All outer contours of a font turn one way and its holes the other, so
// the outline's signed area (the shoelace sum over its points) has the sign of its outer
// contours.
qreal outsideOf(const QPainterPath &path, const QList<Contour> &contours)
{
    qreal area = 0;
    for (const Contour &c : contours) {
        for (int k = 0; k < c.points; ++k) {
            const QPointF a = path.elementAt(c.first + k);
            const QPointF b = path.elementAt(c.first + (k + 1) % c.points);
            area += a.x() * b.y() - b.x() * a.y();
        }
    }
    return area >= 0 ? 1 : -1;
}

// Where a point of a contour goes: `from` ends the edge before it and `to` begins the edge
// after it. They differ only at a rounded corner, where an arc of `turn` radians round the
// point joins them.
struct Moved {
    QPointF from, to;
    qreal turn = 0;
};

QPointF perpendicular(QPointF v) { return {-v.y(), v.x()}; }

QPointF rotated(QPointF v, qreal angle)
{
    const qreal c = std::cos(angle), s = std::sin(angle);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

class ContourBolder {
public:
    ContourBolder(const QPainterPath &outline, const Contour &contour, qreal outside,
                  qreal distance)
        : path(outline), c(contour), side(outside), by(distance)
    {}

    void addTo(QPainterPath &bold) const
    {
        QList<Moved> moved(c.points);
        for (int k = 0; k < c.points; ++k) moved[k] = movedPoint(k);
        bold.moveTo(moved[0].to);
        int e = 1;
        while (e < c.elements) {
            if (path.elementAt(c.first + e).type == QPainterPath::CurveToElement) {
                const Moved &end = moved[(e + 2) % c.points];
                bold.cubicTo(moved[e].to, moved[e + 1].to, end.from);
                addArc(bold, point(e + 2), end);
                e += 3;
            } else {
                const Moved &m = moved[e % c.points];
                bold.lineTo(m.from);
                addArc(bold, point(e), m);
                ++e;
            }
        }
        if (c.points == c.elements) { // the contour ends away from its start: the edge back
            bold.lineTo(moved[0].from);
            addArc(bold, point(0), moved[0]);
        }
        bold.closeSubpath();
    }

private:
    QPointF point(int k) const { return path.elementAt(c.first + index(k)); }
    int index(int k) const { return ((k % c.points) + c.points) % c.points; }

    // A point on the curve: where a line or a curve ends, not a curve's control point.
    bool onCurve(int k) const
    {
        const QPainterPath::Element e = path.elementAt(c.first + index(k));
        if (e.type != QPainterPath::CurveToDataElement)
            return e.type != QPainterPath::CurveToElement;
        return path.elementAt(c.first + index(k - 1)).type == QPainterPath::CurveToDataElement;
    }

    Moved movedPoint(int k) const
    {
        const QPointF p = point(k);
        int before = 1, after = 1; // the nearest points that lie elsewhere
        while (before < c.points && point(k - before) == p) ++before;
        while (after < c.points && point(k + after) == p) ++after;
        QPointF in = p - point(k - before), out = point(k + after) - p;
        const qreal inLength = std::hypot(in.x(), in.y());
        const qreal outLength = std::hypot(out.x(), out.y());
        if (inLength == 0 || outLength == 0) return {p, p};
        in /= inLength;
        out /= outLength;
        const qreal cosine = in.x() * out.x() + in.y() * out.y();
        const qreal sine = in.x() * out.y() - in.y() * out.x();
        const QPointF normalIn = side * QPointF(in.y(), -in.x());
        const QPointF normalOut = side * QPointF(out.y(), -out.x());
        if (side * sine > 0 && cosine < cornerCosine && onCurve(k))
            return {p + by * normalIn, p + by * normalOut, std::atan2(sine, cosine)};
        if (cosine <= hairpinCosine) return {p, p};
        // The miter: the point where both edges moved out meet.
        const QPointF miter = (normalIn + normalOut) * (by / (1 + cosine));
        const qreal length = std::hypot(miter.x(), miter.y());
        const QPointF shift =
            length > longestMiter * by ? miter * (longestMiter * by / length) : miter;
        return {p + shift, p + shift};
    }

    // The arc of a rounded corner round the point it was, in cubic pieces of at most a
    // quarter turn.
    void addArc(QPainterPath &bold, QPointF centre, const Moved &m) const
    {
        if (m.turn == 0) return;
        const int pieces = int(std::ceil(std::abs(m.turn) / (std::numbers::pi / 2)));
        const qreal step = m.turn / pieces, handle = 4.0 / 3.0 * std::tan(step / 4);
        QPointF radius = m.from - centre;
        for (int i = 1; i <= pieces; ++i) {
            const QPointF next = i == pieces ? m.to - centre : rotated(radius, step);
            bold.cubicTo(centre + radius + handle * perpendicular(radius),
                         centre + next - handle * perpendicular(next), centre + next);
            radius = next;
        }
    }

    const QPainterPath &path;
    const Contour &c;
    qreal side, by;
};

} // namespace

QPainterPath boldOutline(const QPainterPath &glyphs, qreal distance)
{
    const QPainterPath outline = halvedCurves(glyphs);
    QPainterPath bold;
    bold.setFillRule(outline.fillRule());
    const QList<Contour> contours = contoursOf(outline);
    const qreal outside = outsideOf(outline, contours);
    for (const Contour &c : contours) {
        // Fewer than three points enclose nothing.
        if (c.points >= 3) ContourBolder(outline, c, outside, distance).addTo(bold);
    }
    return bold;
}

} // namespace piyomoji
