#pragma once

#include <QSize>
#include <functional>

class QMainWindow;
class QWidget;

namespace piyomoji {

// Full-screen screens: the window's outer frame, title bar and borders included, covers the
// display, its top-left corner at the display's, and the screen lays itself out in what is
// left inside the frame.
//
// A window manager frames a window only once it shows, so the window is first sized for the
// frame of a full-screen window already on the screen (a new one gets the same frame), or for
// none. When its own frame turns out other (the first window of the program, a window
// manager that starts or changes its frame later), the window is sized again and `relayOut`
// runs for the new inside. Without a window manager there is no frame, and the inside is the
// display.

// Sizes `window` so; returns the size inside its frame.
QSize fillDisplay(QWidget *window, QSize display, std::function<void()> relayOut);

// A main window, likewise: its drawing area `area` (the central widget, below the menu bar)
// gets the rest of the inside.
void fillDisplay(QMainWindow *window, QWidget *area, QSize display, std::function<void()> relayOut);

// The scale factor of a layout designed on a grid `designWidth` units wide, whose controls
// reach `designHeight` units down, laid out in `area`: the area's width over the design
// width, or its height over the design height where that is smaller, so that nothing falls
// below the bottom edge of a wide display. `stage`, the child of `area` that holds the
// controls, gets the area's height and the layout's width, centred, so that the spare width
// of a wide display is shared left and right.
float fitDesign(QWidget *area, QWidget *stage, float designWidth, float designHeight);

} // namespace piyomoji
