#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace piyomoji {

namespace {

const char *const roleProperty = "accessibleRole";

// Asked for every object a screen reader meets, before Qt's own interfaces: answers for the
// controls given a role, and leaves the others to Qt.
QAccessibleInterface *roleInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(roleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget *control, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleInterface);
        return true;
    }();
    Q_UNUSED(installed);
    control->setProperty(roleProperty, int(role));
}

} // namespace piyomoji
