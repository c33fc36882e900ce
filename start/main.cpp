#include "app.h"
#include "folderwarning.h"
#include "fonts.h"
#include "frmhyosi.h"
#include "qtplatform.h"
#include "screenstyle.h"
#include "zinniarecognizer.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in Japanese,
// like the rest of the program.
void loadQtTranslation(QApplication &application, QTranslator &translator)
{
    if (translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setStyle(makeScreenStyle());
    application.setWindowIcon(QIcon(QStringLiteral(":/assets/piyomoji.svg")));
    QTranslator translator;
    loadQtTranslation(application, translator);
    installFontSubstitutes();
    QApplication::setFont(screenFont(QStringLiteral("ＭＳ Ｐゴシック"), QApplication::font().pointSizeF()));

    QtPlatform sys;
    if (!sys.claimSingleCopy()) {
        sys.messageBox(QStringLiteral("下にあるよ"), QStringLiteral("警告"), Platform::Buttons::Ok);
        return 0;
    }
    // Everything the program writes stays in its folder, the toolkit's settings too.
    keepToolkitSettingsIn(sys.programFolder());
    // The model is opened the first time the practice screen asks for it.
    ZinniaRecognizer recognizer;
    App app{{}, {}, sys, &recognizer};
    sys.enterProgramFolder();
    warnIfFolderReadOnly(app);
    frmhyosi::open(app);
    return application.exec();
}
