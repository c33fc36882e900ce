#pragma once

#include <QColor>
#include <QString>
#include <initializer_list>
#include <optional>
#include <qnamespace.h>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QWidget;

namespace piyomoji {

// Looks the screens give their controls.

// The frame of the screens and dialogs: a title bar with a close box and no other buttons.
constexpr Qt::WindowFlags titleAndCloseBox =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A label with the control's name (its object name) and caption, aligned, its text drawn in
// `color` when one is given.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption,
                  Qt::Alignment alignment, std::optional<QColor> color = {});

// A push button with the control's name (its object name), its caption, drawn in `color`
// when one is given, with a tooltip.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        std::optional<QColor> color, const QString &tip = {});

// An opaque background in the colour (labels, panels, the drawing area of a screen).
void setBackground(QWidget *widget, QColor color);
// Text in the colour.
void setTextColor(QWidget *widget, QColor color);
// A button drawn in the colour.
void setButtonColor(QAbstractButton *button, QColor color);
// The font size in points, keeping the family and weight; not rounded.
void setFontSize(QWidget *widget, double points);

// An option button drawn as a push button, in its group: it stays down while chosen, Enter
// does not press it, and it is announced as a radio button with its checked state.
void makeOptionButton(QPushButton *button, QButtonGroup *group, int id = -1);

// The tab order: each control after the one before it.
void setTabChain(std::initializer_list<QWidget *> controls);

// Makes `button` the window's default button: Enter presses it while it is enabled, unless
// another button has the focus, which then takes Enter for itself.
void setDefaultButton(QWidget *window, QPushButton *button);
// For a window without a default button: Enter presses the button that has the focus.
void pressFocusedButtonOnEnter(QWidget *window);

} // namespace piyomoji
