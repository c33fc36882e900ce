#include "start/folderwarning.h"

#include "platform/app.h"
#include "platform/programfolders.h"

#include <QDir>

namespace piyomoji {

namespace {

// A settings file as the adult who changes it finds it: the home folder as "~".
QString shownPath(const QString &path)
{
    const QString home = QDir::homePath() + QLatin1Char('/');
    const QString shown =
        path.startsWith(home) ? QStringLiteral("~/") + path.mid(home.size()) : path;
    return QDir::toNativeSeparators(shown);
}

} // namespace

void warnIfFolderReadOnly(App &app)
{
    app.folderWritable = app.sys.canWriteProgramFolder();
    if (app.folderWritable) return;
    // The first lines are for the child at the screen; the rest for the teacher or the
    // school's IT, with the folder and the setting that chooses another.
    const QStringList files = dataFolderSettingFiles();
    QString settings;
    for (qsizetype i = 0; i < files.size(); ++i)
        settings += QStringLiteral("\r%1（%2）")
                        .arg(shownPath(files[i]), i == 0 ? QStringLiteral("この利用者だけ")
                                                         : QStringLiteral("このパソコンの全員"));
    app.sys.messageBox(QStringLiteral("せいせきを のこせません。\r"
                                      "おとなの ひとに みせてね。\r\r"
                                      "先生・管理者の方へ：成績、学習者、作った問題を保存する"
                                      "フォルダが見つからないか、書き込めません。\r%1\r\r"
                                      "書き込めるフォルダ（学校のサーバーの共有フォルダなど）を、"
                                      "次の設定ファイルの %2= に指定してください。%3")
                           .arg(QDir::toNativeSeparators(app.sys.programFolder()),
                                QLatin1String(dataFolderKey), settings),
                       QStringLiteral("ぴよもじ"), Platform::Buttons::Ok);
}

} // namespace piyomoji
