#include "start/folderwarning.h"

#include "platform/app.h"

#include <QDir>

namespace piyomoji {

void warnIfFolderReadOnly(App &app)
{
    app.folderWritable = app.sys.canWriteProgramFolder();
    if (app.folderWritable) return;
    // Where `make install` puts the program by default: the user's own data folder.
    const QString ownFolder =
        QDir(QDir::homePath()).filePath(QStringLiteral(".local/share/piyomoji"));
    app.sys.messageBox(QStringLiteral("せいせきを のこせません。\r"
                                      "このフォルダには かきこめません：\r%1\r\r"
                                      "かきこめる フォルダに いれなおしてください。\r"
                                      "たとえば「make install」で %2 に はいります。")
                           .arg(QDir::toNativeSeparators(app.sys.programFolder()),
                                QDir::toNativeSeparators(ownFolder)),
                       QStringLiteral("ぴよもじ"), Platform::Buttons::Ok);
}

} // namespace piyomoji
