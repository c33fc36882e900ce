#include "app.h"
#include "frmhyosi.h"
#include "qtplatform.h"
#include "toolkit.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    setUpToolkit(application);
    application.setWindowIcon(QIcon(QStringLiteral(":/assets/piyomoji.svg")));
    QTranslator translator;
    loadQtTranslation(application, translator);

    QtPlatform sys;
    if (!sys.claimSingleCopy()) {
        sys.messageBox(QStringLiteral("下にあるよ"), QStringLiteral("警告"), Platform::Buttons::Ok);
        return 0;
    }
    App app{{}, {}, sys};
    sys.enterProgramFolder();
    frmhyosi::open(app);
    return application.exec();
}
