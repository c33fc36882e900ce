#include "core/datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace piyomoji {

namespace {

// QSaveFile (Qt 6.4) writes into "<name>.XXXXXX" beside the file, the six X made random
// letters A-Z and a-z: where the file system has no anonymous temporary files from the
// start, and elsewhere for a moment before it takes the old file's place.
constexpr int leftoverLetters = 6;

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Whether `entry`, a name in the folder of the file named `name`, is a temporary file of
// a save of that file.
bool isSaveLeftover(const QString &entry, const QString &name)
{
    if (name.isEmpty() || entry.size() != name.size() + 1 + leftoverLetters ||
        !entry.startsWith(name) || entry[name.size()] != u'.')
        return false;
    const QStringView letters = QStringView(entry).sliced(name.size() + 1);
    return std::all_of(letters.begin(), letters.end(), isAsciiLetter);
}

void removeSaveLeftovers(const QString &fileName)
{
    const QFileInfo target(fileName);
    const QDir folder = target.absoluteDir();
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries)
        if (isSaveLeftover(entry.fileName(), target.fileName())) QFile::remove(entry.filePath());
}

} // namespace

DataFileRead readDataFile(const QString &fileName)
{
    if (fileName.isEmpty()) return {DataFileRead::Status::Missing, {}};
    const QFileInfo info(fileName);
    if (!info.exists()) return {DataFileRead::Status::Missing, {}};
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {DataFileRead::Status::Unreadable, {}};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {DataFileRead::Status::Unreadable, {}};
    return {DataFileRead::Status::Read, bytes};
}

bool saveDataFile(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty()) return false;
    removeSaveLeftovers(fileName);
    QSaveFile file(fileName);
    // Unbuffered, so that write() reports a short write (disk full, file size limit) at
    // once: through the buffer the shortfall is lost and commit() puts a cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString setAsideDataFile(const QString &fileName, const QString &suffix)
{
    if (fileName.isEmpty()) return {};
    QString aside = fileName + suffix;
    for (int number = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++number)
        aside = fileName + suffix + QString::number(number);
    // QFile::rename never replaces a file of the new name.
    return QFile::rename(fileName, aside) ? aside : QString();
}

} // namespace piyomoji
