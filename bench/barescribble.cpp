// The floor for ink on the display: the toolkit's own scribble pattern (Qt's Scribble example)
// on a bare window of the screen's size, its canvas where the practice screen has its board
// and drawn as the board draws, white on dark green with the board's pen, round caps and
// joins, antialiased. The canvas keeps its picture in a QImage, draws each segment into it,
// asks for a repaint of only the segment's rectangle padded by half the pen, and paints only
// the rectangle its paint event names. It paints every pixel it is asked for, so it is marked
// opaque as the board is, and like the board it draws nothing when the button goes up.
//
//   bare_scribble LEFT TOP WIDTH HEIGHT PEN
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace {

class Canvas : public QWidget {
public:
    Canvas(QWidget *parent, QSize size, int pen)
        : QWidget(parent), image(size, QImage::Format_RGB32), penWidth(pen)
    {
        setAttribute(Qt::WA_StaticContents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        image.fill(QColor(0x00, 0x80, 0x00));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) return;
        lastPoint = event->position().toPoint();
        scribbling = true;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if ((event->buttons() & Qt::LeftButton) && scribbling)
            drawLineTo(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) scribbling = false;
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirtyRect = event->rect();
        painter.drawImage(dirtyRect, image, dirtyRect);
    }

private:
    void drawLineTo(const QPoint &endPoint)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(lastPoint, endPoint);
        const int rad = (penWidth / 2) + 2;
        update(QRect(lastPoint, endPoint).normalized().adjusted(-rad, -rad, +rad, +rad));
        lastPoint = endPoint;
    }

    QImage image;
    int penWidth;
    bool scribbling = false;
    QPoint lastPoint;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    int left = 0, top = 0, width = 0, height = 0, pen = 0;
    if (argc != 6 || std::sscanf(argv[1], "%d", &left) != 1 ||
        std::sscanf(argv[2], "%d", &top) != 1 || std::sscanf(argv[3], "%d", &width) != 1 ||
        std::sscanf(argv[4], "%d", &height) != 1 || std::sscanf(argv[5], "%d", &pen) != 1 ||
        width < 1 || height < 1 || pen < 1) {
        std::fprintf(stderr, "usage: bare_scribble LEFT TOP WIDTH HEIGHT PEN\n");
        return 2;
    }
    QWidget window;
    window.move(0, 0);
    window.setFixedSize(QGuiApplication::primaryScreen()->geometry().size());
    Canvas canvas(&window, QSize(width, height), pen);
    canvas.setGeometry(left, top, width, height);
    window.show();
    return application.exec();
}
