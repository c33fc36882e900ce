#include "platform/programfolders.h"

#include "platform/qtplatform.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace piyomoji {

QStringList dataFolderSettingFiles()
{
    QStringList files;
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << QDir(folder).filePath(QStringLiteral("piyomoji/piyomoji.conf"));
    return files;
}

namespace {

// The folder a setting names: "~" and "~/…" from the home folder, as a relative path is.
QString settingFolder(QString named)
{
    if (named == QLatin1String("~"))
        named.clear();
    else if (named.startsWith(QLatin1String("~/")))
        named.remove(0, 2);
    return QDir::cleanPath(QDir::home().absoluteFilePath(named));
}

} // namespace

QString configuredDataFolder()
{
    for (const QString &file : dataFolderSettingFiles()) {
        if (!QFileInfo::exists(file)) continue;
        const QSettings settings(file, QSettings::IniFormat);
        // An unquoted comma splits an INI value into a list; the path holds the commas.
        const QString named =
            settings.value(QLatin1String(dataFolderKey)).toStringList().join(QLatin1Char(','));
        if (!named.trimmed().isEmpty()) return settingFolder(named.trimmed());
    }
    return {};
}

QString dataFolderElsewhere()
{
    const QString configured = configuredDataFolder();
    // A school's folder is used as it is: one that is missing is a share not mounted, and a
    // folder made in its place would hide the class's data.
    if (!configured.isEmpty()) return configured;
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(QStringLiteral("piyomoji"));
    QDir().mkpath(own);
    return own;
}

ProgramFolders findProgramFolders(const QString &programFolder)
{
    QDir folder(programFolder);
    if (folder.dirName() == QLatin1String("bin") && folder.cdUp())
        return {folder.filePath(QStringLiteral(PIYOMOJI_SYSTEM_PLUGINS)),
                folder.filePath(QStringLiteral("share/piyomoji")), dataFolderElsewhere()};
    return {programFolder, programFolder,
            canWriteFolder(programFolder) ? programFolder : dataFolderElsewhere()};
}

} // namespace piyomoji
