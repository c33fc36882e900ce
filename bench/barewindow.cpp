// The floor the toolkit sets for start-up: a Qt Widgets program that shows one empty window
// of the cover's size and position (the whole primary screen, at its top left corner) and
// nothing else, so that it pays for loading Qt, connecting to the display and painting one
// full-screen frame, but for none of the program's own work.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    const QScreen *screen = QGuiApplication::primaryScreen();
    window.move(0, 0);
    window.setFixedSize(screen ? screen->geometry().size() : QSize(800, 600));
    window.show();
    return application.exec();
}
