#include "platform/fulldisplay.h"

#include "platform/geometry.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace piyomoji {

namespace {

const QString watchName = QStringLiteral("frameWatch");

// The frame round the window as the window system reports it; none before it shows.
QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The frame of a window of the same kind already on the screen: the window manager gives a
// new one the same.
QMargins frameOfShownWindows(const QWidget *window)
{
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->windowFlags() == window->windowFlags())
            return frameOf(other);
    }
    return {};
}

// Puts the frame's top-left corner at the display's and gives the window the display's size
// less the frame.
QSize sizeFor(QWidget *window, QSize display, QMargins frame)
{
    const QSize inside = display.shrunkBy(frame);
    window->move(0, 0);
    window->setFixedSize(inside);
    return inside;
}

// Keeps a window's frame on the display: follows the frame the window system reports for
// it as it shows and as it moves or changes size, and sizes the window again whenever that
// differs from the frame it was sized for. Until the window manager has framed a window, X
// reports no frame, so as the window shows only a frame counts; a move or a change of size
// reported by the window system tells the frame as it is, none included.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget *watched, QSize displaySize, std::function<void()> layOutAgain)
        : QObject(watched), window(watched), display(displaySize), relayOut(std::move(layOutAgain)),
          frame(frameOfShownWindows(watched))
    {
        setObjectName(watchName);
        window->installEventFilter(this);
    }

    QSize fit() { return sizeFor(window, display, frame); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool shown = type == QEvent::Show;
        const bool moved = (type == QEvent::Move || type == QEvent::Resize) && event->spontaneous();
        if (!shown && !moved) return false;
        const QMargins reported = frameOf(window);
        if (reported != frame && !(shown && reported.isNull())) {
            frame = reported;
            fit();
            relayOut();
        }
        return false;
    }

private:
    QWidget *window;
    QSize display;
    std::function<void()> relayOut;
    QMargins frame; // the frame the window is sized for
};

} // namespace

QSize fillDisplay(QWidget *window, QSize display, std::function<void()> relayOut)
{
    delete window->findChild<QObject *>(watchName, Qt::FindDirectChildrenOnly);
    return (new FrameWatch(window, display, std::move(relayOut)))->fit();
}

void fillDisplay(QMainWindow *window, QWidget *area, QSize display, std::function<void()> relayOut)
{
    const auto giveArea = [window, area] {
        area->resize(window->width(), window->height() - window->menuBar()->sizeHint().height());
    };
    fillDisplay(window, display, [=] {
        giveArea();
        relayOut();
    });
    giveArea();
}

float fitDesign(QWidget *area, QWidget *stage, float designWidth, float designHeight)
{
    const QSize size = area->size();
    const float bairitu =
        std::min(float(size.width()) / designWidth, float(size.height()) / designHeight);
    const int width = std::min(int(px(designWidth * bairitu)), size.width());
    stage->setGeometry((size.width() - width) / 2, 0, width, size.height());
    return bairitu;
}

} // namespace piyomoji
