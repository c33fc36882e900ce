/*
 * Keeps a drawing in an off-screen picture and turns mouse, pen and touch input into the same
 * three signals, mouseDown, mouseMove and mouseUp. Drawing calls change the picture, and
 * paintEvent copies the exposed part of it to the widget. The picture is made or resized on
 * demand, so it must be fetched through canvas() or canvasAtItsRatio() before use. Coordinates are
 * the widget's logical ones, while the picture holds device pixels.
 */
#include "platform/surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>
#include <cmath>

namespace piyomoji {

Surface::Surface(QColor backgroundColor, QWidget *parent)
    : QWidget(parent), foreColor(Qt::black), background(backgroundColor)
{
    // paintEvent covers its whole area with the picture, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Moves are reported with no button held too, with button code 0.
    setMouseTracking(true);
}

namespace {

// Each button has its own bit, so left and right held together give 1 + 2 = 3.
qint16 buttonCode(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                  (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftCode(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) |
                  (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

void Surface::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()),
                   float(at.y()));
}

void Surface::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // A move has no button of its own, so it reports every button held; press and release report
    // the one that changed.
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(at.x()),
                   float(at.y()));
}

void Surface::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit mouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()),
                 float(at.y()));
}

// The pen's tip counts as the left button, its side buttons as the others. Taking the event
// keeps Qt from sending the same stroke again as mouse events.
void Surface::tabletEvent(QTabletEvent *event)
{
    const QPointF at = event->position();
    const qint16 shift = shiftCode(event->modifiers());
    if (event->type() == QEvent::TabletPress)
        emit mouseDown(buttonCode(event->button()), shift, float(at.x()), float(at.y()));
    else if (event->type() == QEvent::TabletMove)
        emit mouseMove(buttonCode(event->buttons()), shift, float(at.x()), float(at.y()));
    else if (event->type() == QEvent::TabletRelease)
        emit mouseUp(buttonCode(event->button()), shift, float(at.x()), float(at.y()));
    event->accept();
}

// The first finger on the surface writes as the left button held down; further fingers
// are ignored, so a resting palm or a second hand does not draw.
bool Surface::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel)
        return QWidget::event(event);
    auto *touch = static_cast<QTouchEvent *>(event);
    const QList<QEventPoint> &points = touch->points();
    const qint16 shift = shiftCode(touch->modifiers());
    if (type == QEvent::TouchBegin && !points.isEmpty()) {
        // The id is kept because the order of the points in later events does not tell which
        // finger began the stroke.
        touchId = points.first().id();
        const QPointF at = points.first().position();
        emit mouseDown(1, shift, float(at.x()), float(at.y()));
    } else if (type == QEvent::TouchUpdate || type == QEvent::TouchEnd) {
        // A finger can lift while others stay down, which arrives as an update, so a release is
        // looked for in both event types.
        for (const QEventPoint &point : points) {
            if (point.id() != touchId) continue;
            const QPointF at = point.position();
            if (point.state() == QEventPoint::Updated)
                emit mouseMove(1, shift, float(at.x()), float(at.y()));
            else if (point.state() == QEventPoint::Released)
                emit mouseUp(1, shift, float(at.x()), float(at.y()));
        }
    }
    touch->accept();
    return true;
}

QImage &Surface::canvas() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (picture.size() == pixels && picture.devicePixelRatio() == ratio) return picture;
    QImage resized(pixels, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(background);
    if (!picture.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPointF(0, 0), picture);
    }
    picture = resized;
    pictureSize = size();
    return picture;
}

QImage &Surface::canvasAtItsRatio() const
{
    // Only the logical size is compared, so a new pixel ratio alone does not resample the picture
    // in the middle of a stroke.
    if (!picture.isNull() && pictureSize == size()) return picture;
    return canvas();
}

const QImage &Surface::image() const { return canvas(); }

void Surface::paintEvent(QPaintEvent *event)
{
    const QRect area = event->rect();
    // A change of the screen's pixel ratio repaints the whole window, so the picture follows
    // the ratio there; a line's repaint needs only the picture as the line left it.
    const QImage &image = area == rect() ? canvas() : canvasAtItsRatio();
    QPainter painter(this);
    // The source rectangle counts image pixels: at ratio 2, an area at (10, 20) is read from (20,
    // 40).
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    painter.drawImage(QRectF(area), image, source);
}

void Surface::line(QPointF to)
{
    QPainter painter(&canvasAtItsRatio());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(foreColor, qMax<qint16>(drawWidth, 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(current, to);
    painter.end();
    // Half the pen and the pixel its antialiased edge may reach, as Qt's Scribble pads.
    const int pad = drawWidth / 2 + 2;
    // A line drawn leftwards or upwards gives a negative size, hence normalized(). From (10, 10)
    // to (4, 20) with width 5, the pad is 4 and the repaint covers 14 by 18 from (0, 6).
    update(QRectF(current, to).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad));
    // The end becomes the next start, so successive calls join into one stroke.
    current = to;
}

void Surface::print(const QString &text)
{
    QPainter painter(&canvas());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(foreColor);
    const QFontMetricsF metrics(font(), &picture);
    // drawText places the baseline, so adding the ascent makes current the top left of the text.
    painter.drawText(QPointF(current.x(), current.y() + metrics.ascent()), text);
    painter.end();
    update();
}

void Surface::cls()
{
    canvas().fill(background);
    update();
}

void Surface::refresh() { repaint(); }

// Replaces the target's pixels, scaling where the sizes differ. It asks for no repaint, so the
// result shows at the next paint, such as one from refresh().
void Surface::copyFrom(const QRect &target, const Surface &src, const QRect &source)
{
    const QImage &from = src.canvas();
    const qreal ratio = from.devicePixelRatio();
    QPainter painter(&canvas());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(target), from,
                      QRectF(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                             source.height() * ratio));
}

void Surface::bitBlt(Surface &dst, int x, int y, int width, int height, const Surface &src,
                     int srcX, int srcY)
{
    dst.copyFrom(QRect(x, y, width, height), src, QRect(srcX, srcY, width, height));
}

void Surface::stretchBlt(Surface &dst, int x, int y, int width, int height, const Surface &src,
                         int srcX, int srcY, int srcWidth, int srcHeight)
{
    dst.copyFrom(QRect(x, y, width, height), src, QRect(srcX, srcY, srcWidth, srcHeight));
}

} // namespace piyomoji
