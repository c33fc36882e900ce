#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace piyomoji {

// The files the program itself makes beside the data files: a save's new file before it takes
// the old one's place, a lock being made, a lock set aside to be removed, each there for a
// moment only, and the locks ("<file>.lock", see sharelock.h). A kill can leave any of them
// behind; they are cleaned up here, and nothing else is.

// A name for a file of the program's own beside `file`: the file's name, a dot, this host (a
// hash of its name), this process and a random number, and ".piyomoji", so that no file a user
// names, a teacher's "piyo2.dat.backup" among them, takes this form, and the maker of such a
// file can be told.
QString ownFileName(const QString &file);
// The most bytes ownFileName adds to the name it is given: a dot, eight hexadecimal digits, a
// dash, a process number of up to ten digits, a dash, sixteen digits and ".piyomoji".
constexpr int longestOwnFileSuffix = 1 + 8 + 1 + 10 + 1 + 16 + 9;

// Who holds a lock: the host, the process and a random token, one a line, after the line
// "piyomoji-lock"; what follows the token (the holder's beat) is not part of it.
struct LockHolder {
    QString host;
    qint64 process = 0;
};
QByteArray lockIdentity(const LockHolder &holder, quint64 token);
std::optional<LockHolder> lockHolder(const QByteArray &content);

// Writes the bytes whole to the open file `fd` (a file of the program's own being made), going
// on after an interrupted or short write; false when the file takes no more.
bool writeAll(int fd, const QByteArray &bytes);

// Whether a process of this host runs.
bool processRunning(qint64 process);

// Removes `path`, a file of the program's own, if it still holds `expected`: it is renamed
// aside first, so that of two copies that remove it at once only one does, and one that finds
// another file under the name (made in between) puts that back. False when the file was not
// removed.
bool removeIfUnchanged(const QString &path, const QByteArray &expected);

// Reads a small file of the program's own (a lock) without following a link: nothing when
// there is no such file, an empty text when it is no plain file (`plain` tells) or cannot be
// read.
std::optional<QByteArray> readOwnFile(const QString &path, bool *plain = nullptr);

// Removes what the program left in the folder of `anchor` and whose maker is gone: its own
// files (above) and locks of data files that are not there any more (a deleted learner's).
// The maker is gone when it was a process of this host that has ended, or this process
// itself (which has none of these files in use while it cleans up; a lock naming it is left
// to it); of another host, when the file is older than a minute by the time stamps of the
// folder's own file server: `anchor` is a file this process has just written there, never a
// clock of this PC's.
void removeLeftovers(const QString &anchor);

} // namespace piyomoji
