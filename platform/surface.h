#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace piyomoji {

// A drawing surface: it keeps its picture in an off-screen image and repaints from it.
// Lines, text and clearing draw into the image; a line repaints only the rectangle it
// touched. The image follows the screen's device-pixel ratio, so strokes stay sharp on
// scaled displays, while every coordinate here is in the widget's own pixels. The mouse, a
// tablet pen and a finger all report through mouseDown, mouseMove and mouseUp.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QColor background, QWidget *parent = nullptr);

    QColor backColor() const { return background; }
    QColor foreColor; // the drawing colour
    qint16 drawWidth = 1;
    QPointF current; // the current point

    // A line from the current point to `to` in the drawing colour and width, with round
    // ends and joins; `to` becomes the current point.
    void line(QPointF to);
    // The text in the drawing colour and the surface's font, its top-left at the current
    // point.
    void print(const QString &text);
    // The whole surface in its background colour.
    void cls();
    // Repaints the whole surface from its image.
    void refresh();

    // The picture, at the surface's current size.
    const QImage &image() const;

    // Plain copies of rectangles between surfaces' images, in the surfaces' pixels:
    // the source rectangle is copied to the destination unscaled, or stretched to fill it.
    static void bitBlt(Surface &dst, int x, int y, int width, int height, const Surface &src,
                       int srcX, int srcY);
    static void stretchBlt(Surface &dst, int x, int y, int width, int height, const Surface &src,
                           int srcX, int srcY, int srcWidth, int srcHeight);

signals:
    // The mouse on the surface: the button (1 left, 2 right, 4 middle; for a move the sum of
    // the buttons held), the shift keys (1 Shift, 2 Ctrl, 4 Alt) and the point.
    void mouseDown(qint16 button, qint16 shift, float x, float y);
    void mouseMove(qint16 button, qint16 shift, float x, float y);
    // The button let go (a pen lifted, a finger taken off): the button, the shift keys and
    // the point.
    void mouseUp(qint16 button, qint16 shift, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A pen on a tablet and a finger on a touch screen write as the left button does.
    void tabletEvent(QTabletEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Gives the image the widget's size at the screen's device-pixel ratio, keeping what it
    // held; a hidden surface has its size without ever receiving a resize event, so this runs
    // before every use.
    QImage &canvas() const;
    // The same for a line and its repaint, the uses of every mouse move: the widget's size is
    // checked, the ratio (costly to ask for) is left to the next whole repaint, which a
    // change of the ratio brings.
    QImage &canvasAtItsRatio() const;
    void copyFrom(const QRect &target, const Surface &src, const QRect &source);

    QColor background;
    mutable QImage picture;
    mutable QSize pictureSize; // the widget's size the picture was made for
    int touchId = -1;          // the finger that writes
};

} // namespace piyomoji
