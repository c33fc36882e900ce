#include "app.h"
#include "qtplatform.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QtPlatform sys;
    App app{{}, {}, sys};
    app.sys.enterProgramFolder();

    // Until the cover screen is built, a window that shows the program runs.
    QLabel window(QStringLiteral("ぴよもじ"));
    window.setAlignment(Qt::AlignCenter);
    window.setWindowTitle(QStringLiteral("ぴよもじ  Ver 1"));
    window.resize(640, 480);
    window.show();
    return application.exec();
}
