#pragma once

#include <functional>

class QApplication;
class QTranslator;
class QWidget;

namespace piyomoji {

// What the program sets up in the toolkit before its first screen: the style and the fonts the
// screens name.
void setUpToolkit(QApplication &application);

// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in Japanese,
// like the rest of the program. The translator must outlive the application's use of it.
void loadQtTranslation(QApplication &application, QTranslator &translator);

// What the program sets up once its first frame is on the screen, as nothing in that frame
// shows it: the window icon and Qt's own texts in Japanese (loadQtTranslation).
void setUpAfterFirstFrame(QApplication &application, QTranslator &translator);

// Runs `work` once the shown window's first frame is on the screen, from the event loop: for
// what start-up sets up that the first frame does not show, so that it does not delay it.
void afterFirstFrame(QWidget *window, std::function<void()> work);

} // namespace piyomoji
