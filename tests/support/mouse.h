#pragma once

#include <QEvent>
#include <QList>
#include <QPointF>

class QWidget;

namespace piyomoji {

// Mouse events sent straight to a widget, with the buttons they carry: QTest::mouseMove
// carries none, and a stroke on the board needs the left button held.
void sendMouse(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons);
// A stroke of the left button: pressed at the first point, moved through the others and
// released at the last.
void drag(QWidget *widget, const QList<QPointF> &path);

} // namespace piyomoji
