#pragma once

#include <functional>
#include <thread>

class QApplication;
class QTranslator;
class QWidget;

namespace piyomoji {

// Fontconfig's configuration and its list of the installed fonts, loaded on a thread of its own
// from construction on, so that Qt connects to the display meanwhile: made before the
// application, waited for before the first font is asked for (setUpToolkit). Loading them
// takes about as long as the connection, and Qt's first font would wait for it.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead &) = delete;
    FontConfigurationAhead &operator=(const FontConfigurationAhead &) = delete;

    void wait();

private:
    std::thread loading;
};

// What the program sets up in the toolkit before its first screen: the style and the fonts the
// screens name.
void setUpToolkit(QApplication &application);

// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in Japanese,
// like the rest of the program. The translator must outlive the application's use of it.
// Loaded before the first screen is built, as installing it sends every widget a change of
// language, on which it repaints itself.
void loadQtTranslation(QApplication &application, QTranslator &translator);

// What the program sets up once its first frame is on the screen, as nothing in that frame
// shows it: the window icon, drawn from its picture at the sizes the window system asks for.
void setUpAfterFirstFrame(QApplication &application);

// Runs `work` once the shown window's first frame is on the screen, from the event loop: for
// what start-up sets up that the first frame does not show, so that it does not delay it.
void afterFirstFrame(QWidget *window, std::function<void()> work);

} // namespace piyomoji
