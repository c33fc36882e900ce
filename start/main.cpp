#include "core/kanjitemplates.h"
#include "platform/app.h"
#include "platform/dictionaries.h"
#include "platform/qtplatform.h"
#include "platform/zinniarecognizer.h"
#include "start/folderwarning.h"
#include "start/programscreens.h"
#include "start/toolkit.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace piyomoji;

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // Blocks of 128 KiB and more (the pictures the screens draw at full-screen sizes) stay
    // mappings of their own, given back to the system when freed; by default glibc raises
    // this threshold after freeing such a block and keeps the next ones in its heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    FontConfigurationAhead fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.wait();
    setUpToolkit(application);
    // Loaded before any screen is built: loaded later, it would have every widget shown
    // repaint itself.
    QTranslator translator;
    loadQtTranslation(application, translator);

    // The program's own folder, or a system install's folders with a data folder elsewhere.
    const ProgramFolders folders = findProgramFolders(QCoreApplication::applicationDirPath());
    QtPlatform sys(folders);
    if (!sys.claimSingleCopy()) {
        sys.messageBox(QStringLiteral("下にあるよ"), QStringLiteral("警告"), Platform::Buttons::Ok);
        return 0;
    }
    // Everything the program writes stays in its (data) folder, the toolkit's settings too.
    keepToolkitSettingsIn(sys.programFolder());
    // The model is opened the first time the practice screen asks for it.
    ZinniaRecognizer recognizer(ZinniaRecognizer::defaultModel,
                                QDir(folders.plugins).filePath(QStringLiteral("piyomoji-zinnia")));
    // The stroke table is read the first time the practice screen judges a board.
    App app{{}, {}, sys, &recognizer, &KanjiTemplates::shipped};
    // Opened the first time the editor checks a reading or a sheet prints one.
    LazyDictionaries dictionaries(LazyDictionaries::defaultKanjidic,
                                  LazyDictionaries::defaultIpadic,
                                  QDir(folders.plugins).filePath(QStringLiteral("piyomoji-mecab")));
    app.dictionaries = &dictionaries;
    sys.enterProgramFolder();
    useProgramScreens(app);
    QWidget *cover = app.screens->openCover();
    // The window icon is not in the cover's first frame: it comes after it, and so does the
    // word that nothing can be saved where the program's folder is, over the cover.
    afterFirstFrame(cover, [&application, &app] {
        setUpAfterFirstFrame(application);
        warnIfFolderReadOnly(app);
    });
    return application.exec();
}
