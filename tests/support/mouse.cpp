/*
 * Sends mouse events directly to a widget, so each is handled before the call returns.
 */
#include "tests/support/mouse.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace piyomoji {

void sendMouse(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void drag(QWidget *widget, const QList<QPointF> &path)
{
    // The path needs at least one point; a single point gives a press and a release in the same
    // place.
    sendMouse(widget, QEvent::MouseButtonPress, path.first(), Qt::LeftButton, Qt::LeftButton);
    for (qsizetype i = 1; i < path.size(); ++i)
        sendMouse(widget, QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton);
    // The button being released is no longer among those held.
    sendMouse(widget, QEvent::MouseButtonRelease, path.last(), Qt::LeftButton, Qt::NoButton);
}

} // namespace piyomoji
