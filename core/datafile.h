#pragma once

#include <QByteArray>
#include <QString>

namespace piyomoji {

// Whole-file reading and writing of the data files.

struct DataFileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status;
    QByteArray bytes;
};

// Reads the named file whole. An empty name names no file.
DataFileRead readDataFile(const QString &fileName);

// Replaces the named file with the bytes, or creates it. The bytes go to a temporary file
// in the same folder that takes the old file's place only once it is complete, so a
// failed save leaves the previous file whole. Temporary files that earlier saves of this
// file left behind, cut off by a kill, are removed first.
bool saveDataFile(const QString &fileName, const QByteArray &bytes);

// Renames the named file (or folder) to its name followed by `suffix`, or by the suffix
// and 2, 3 … where that name is taken; nothing is ever replaced. The new name, or an
// empty text when the file could not be renamed.
QString setAsideDataFile(const QString &fileName, const QString &suffix);

} // namespace piyomoji
