#include "datafile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
