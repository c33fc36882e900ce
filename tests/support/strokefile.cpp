/*
 * Gets strokes from text files or from the template table and reshapes them for a test.
 * readStrokeFile turns each line into a stroke through pointOf, and malformed input throws with
 * the path in the message instead of giving partial strokes. Both sources use the same box, so
 * either result can go on to placedIn, and its strokes to resampled.
 */
#include "tests/support/strokefile.h"

#include "core/kanjitemplates.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace piyomoji {

namespace {

std::runtime_error fault(const QString &path, const QString &what)
{
    return std::runtime_error(QStringLiteral("%1: %2").arg(path, what).toStdString());
}

QPointF pointOf(const QString &path, const QString &text)
{
    const QStringList xy = text.split(u',');
    bool xOk = false, yOk = false;
    const QPointF p(xy.value(0).toDouble(&xOk), xy.value(1).toDouble(&yOk));
    // Without a comma the second value is empty and fails to convert; the size check catches
    // "1,2,3", whose first two numbers convert well.
    if (xy.size() != 2 || !xOk || !yOk) throw fault(path, QStringLiteral("not a point: ") + text);
    return p;
}

} // namespace

Strokes readStrokeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw fault(path, QStringLiteral("cannot be read"));
    Strokes strokes;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Trimming first keeps the split below from giving pointOf an empty piece at either end.
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(u'#')) continue;
        Stroke stroke;
        for (const QString &point : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            stroke.append(pointOf(path, point));
        if (stroke.size() < 2) throw fault(path, QStringLiteral("a stroke of one point"));
        strokes.append(stroke);
    }
    if (strokes.isEmpty()) throw fault(path, QStringLiteral("no strokes"));
    return strokes;
}

Strokes strokesOf(const QString &folder, const QString &kanji)
{
    return readStrokeFile(QDir(folder).filePath(kanji + QStringLiteral(".txt")));
}

Strokes templateLines(const QString &kanji)
{
    const std::optional<KanjiTemplate> found = KanjiTemplates::shipped().find(kanji);
    if (!found) throw std::runtime_error("no template of " + kanji.toStdString());
    Strokes lines;
    // Scales from 256 units to 100: a coordinate of 128 becomes 50.
    for (const TemplateStroke &stroke : found->strokes)
        lines.append({stroke.start * 100 / 256, stroke.end * 100 / 256});
    return lines;
}

// Each axis scales by itself, so a target that is not square stretches the strokes.
Strokes placedIn(const Strokes &strokes, const QRectF &target)
{
    Strokes placed = strokes;
    for (Stroke &stroke : placed)
        for (QPointF &p : stroke)
            p = target.topLeft() + QPointF(p.x() * target.width(), p.y() * target.height()) / 100;
    return placed;
}

// Needs at least one point and a step above zero.
Stroke resampled(const Stroke &stroke, double step)
{
    Stroke points{stroke.first()};
    for (qsizetype i = 1; i < stroke.size(); ++i) {
        const QPointF from = stroke[i - 1], to = stroke[i];
        // Rounding up keeps gaps within the step: a length of 25 with step 10 gives 3 pieces. The
        // minimum of one keeps a repeated point.
        const int pieces =
            std::max(1, int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / step)));
        for (int k = 1; k <= pieces; ++k) points.append(from + (to - from) * (double(k) / pieces));
    }
    return points;
}

} // namespace piyomoji
