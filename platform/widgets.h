#pragma once

#include <QColor>

class QAbstractButton;
class QPushButton;
class QWidget;

// Looks the screens give their controls.

// An opaque background in the colour (labels, panels, the drawing area of a screen).
void setBackground(QWidget *widget, QColor color);
// Text in the colour.
void setTextColor(QWidget *widget, QColor color);
// A button drawn in the colour.
void setButtonColor(QAbstractButton *button, QColor color);
// The font size in points, keeping the family and weight; not rounded.
void setFontSize(QWidget *widget, double points);

// Makes `button` the window's default button: Enter presses it while it is enabled, unless
// another button has the focus, which then takes Enter for itself.
void setDefaultButton(QWidget *window, QPushButton *button);
