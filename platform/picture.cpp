/*
 * Draws an SVG file into an image on another thread at each resize, and copies the exposed part on
 * each paint. paintEvent collects what resizeEvent started, which empties the future until the
 * next resize.
 */
#include "platform/picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <utility>

namespace piyomoji {

namespace {

QImage drawPicture(const QString &file, QSize pixels, qreal ratio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(file).render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

Picture::Picture(QString fileName, QWidget *parent) : QWidget(parent), file(std::move(fileName)) {}

QSize Picture::pixels() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void Picture::resizeEvent(QResizeEvent *)
{
    // Lets the previous drawing finish, so that two never run at once.
    if (drawing.valid()) drawing.wait();
    drawing = std::async(std::launch::async, drawPicture, file, pixels(), devicePixelRatioF());
}

void Picture::paintEvent(QPaintEvent *event)
{
    if (drawing.valid()) drawn = drawing.get();
    const qreal ratio = devicePixelRatioF();
    // Covers a pixel ratio that changed without a resize.
    if (drawn.size() != pixels() || drawn.devicePixelRatio() != ratio)
        drawn = drawPicture(file, pixels(), ratio);
    const QRect area = event->rect();
    // The source is in image pixels: at ratio 2, x 10 reads from 20.
    QPainter(this).drawImage(
        QRectF(area), drawn,
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

} // namespace piyomoji
