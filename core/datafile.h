#pragma once

#include <QByteArray>
#include <QString>

namespace piyomoji {

// Whole-file reading and writing of the data files. A data file is a plain file of the
// program's folder: a link or anything else of its name is never followed, neither read nor
// written through nor removed, and counts as unreadable.

// The size beyond which a file is none the program wrote, refused before it is read: far
// more than the fullest results file (50 records), learner list or problem set (ten problems)
// the program writes, whose writers refuse to go past it.
inline constexpr qint64 resultsFileLimit = 1 << 20; // a results file, the learner list
inline constexpr qint64 setFileLimit = 64 << 10;    // a problem set

struct DataFileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status;
    QByteArray bytes;
};

// Reads the named file whole: unreadable when it is larger than `limit` bytes, without reading
// it. An empty name names no file.
DataFileRead readDataFile(const QString &fileName, qint64 limit);

// Replaces the named file with the bytes, or creates it. The bytes go to a file of the
// program's own in the same folder (ownfiles.h) that takes the old file's place only once it
// is complete, so a failed save leaves the previous file whole, and only while the file's
// lock, where this process holds one, is still its own. What earlier saves and locks left
// in the folder, cut off by a kill, is removed first.
bool saveDataFile(const QString &fileName, const QByteArray &bytes);

// Deletes the named file, under its lock as a save does; a file that is not there counts as
// deleted.
bool removeDataFile(const QString &fileName);

// Renames the named file to its name followed by `suffix`, or by the suffix and 2, 3 … where
// that name is taken; nothing is ever replaced. The new name, or an empty text when the file
// could not be renamed.
QString setAsideDataFile(const QString &fileName, const QString &suffix);

} // namespace piyomoji
