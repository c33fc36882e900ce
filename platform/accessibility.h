#pragma once

#include <QAccessible>

class QWidget;

namespace piyomoji {

// Gives a control the role a screen reader announces it by where its class would be announced
// as a plain container: a picture (QAccessible::Graphic), a drawing surface (Canvas), the
// panel of the pen tools (Pane), a screen made of a plain widget (Window). Its name stays its
// accessible name, a window's its title. Called right after the control is made, before
// anything has asked how it is announced.
void setAccessibleRole(QWidget *control, QAccessible::Role role);

} // namespace piyomoji
