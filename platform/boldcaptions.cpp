#include "platform/boldcaptions.h"

#include "platform/boldoutline.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace piyomoji {

namespace {

// The outline filled in the brush, its baseline's start at `origin`.
void fill(QPainter *painter, const QPainterPath &outline, QPointF origin, const QRect &rect,
          int flags, const QBrush &brush)
{
    painter->save();
    if (!(flags & Qt::TextDontClip)) painter->setClipRect(rect, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(origin);
    painter->fillPath(outline, brush);
    painter->restore();
}

// Whether what the painter paints lies on the device as it lies on the painter: moved by
// whole pixels at most.
bool movedByWholePixels(const QPainter *painter)
{
    const QTransform &world = painter->worldTransform();
    return world.type() <= QTransform::TxTranslate && world.dx() == std::trunc(world.dx()) &&
           world.dy() == std::trunc(world.dy());
}

// What the outline covers, as the alpha of a picture at the painter's pixels, and where the
// picture goes: on a whole pixel, with the outline in it where it lies on the device, so that
// the picture drawn there covers what filling the outline there would.
QImage coverage(const QPainter *painter, const QPainterPath &outline, QPointF origin,
                QPointF &topLeft)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QRectF box = outline.boundingRect().translated(origin);
    const QPoint first(int(std::floor(box.left() * ratio)) - 1,
                       int(std::floor(box.top() * ratio)) - 1);
    const QPoint last(int(std::ceil(box.right() * ratio)) + 1,
                      int(std::ceil(box.bottom() * ratio)) + 1);
    topLeft = QPointF(first) / ratio;
    QImage image(QSize(last.x() - first.x(), last.y() - first.y()),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHint(QPainter::Antialiasing);
    onImage.translate(origin - topLeft);
    onImage.fillPath(outline, Qt::white);
    return image;
}

// The covered pixels in the brush.
QImage inBrush(QImage image, const QBrush &brush)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(), image.deviceIndependentSize()), brush);
    return image;
}

void drawImage(QPainter *painter, QPointF at, const QImage &image, const QRect &rect, int flags)
{
    painter->save();
    if (!(flags & Qt::TextDontClip)) painter->setClipRect(rect, Qt::IntersectClip);
    painter->drawImage(at, image);
    painter->restore();
}

// The etched copy and the caption over it, the outline filled once: into a picture that goes
// down in both brushes, where that lies on whole pixels; else filled twice.
void fillEtched(QPainter *painter, const QPainterPath &outline, QPointF origin, const QRect &rect,
                int flags, const QBrush &brush, const QBrush &etching)
{
    const QPointF down(1, 1);
    if (!movedByWholePixels(painter)) {
        fill(painter, outline, origin + down, rect.translated(1, 1), flags, etching);
        fill(painter, outline, origin, rect, flags, brush);
        return;
    }
    QPointF topLeft;
    const QImage covered = coverage(painter, outline, origin, topLeft);
    drawImage(painter, topLeft + down, inBrush(covered, etching), rect.translated(1, 1), flags);
    drawImage(painter, topLeft, inBrush(covered, brush), rect, flags);
}

} // namespace

void BoldCaptions::draw(QPainter *painter, const QRect &rect, int flags, const QString &text,
                        const QBrush &brush, const QBrush &etching) const
{
    const QPainterPath outline = outlineOf(painter->font(), text);
    const QFontMetricsF metrics(painter->font(), painter->device());
    const QRectF line = metrics.boundingRect(QRectF(rect), flags, text);
    const QPointF origin(line.left(), line.top() + metrics.ascent());
    if (etching.style() == Qt::NoBrush)
        fill(painter, outline, origin, rect, flags, brush);
    else
        fillEtched(painter, outline, origin, rect, flags, brush, etching);
}

QPainterPath BoldCaptions::outlineOf(const QFont &font, const QString &text) const
{
    const QString key = font.key() + u'\n' + text;
    if (const QPainterPath *kept = outlines.object(key)) return *kept;
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    const QPainterPath outline = boldOutline(glyphs, QFontInfo(font).pixelSize() / 48.0);
    outlines.insert(key, new QPainterPath(outline), std::max(1, outline.elementCount()));
    return outline;
}

} // namespace piyomoji
