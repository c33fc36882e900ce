#pragma once

#include <QString>

namespace piyomoji {

// Whether a name can be the stem of a data file in the program's folder and be read back
// from the learner list: not empty, no folder separator or other character that a file name
// cannot hold, not "." or "..", no comma and no leading blank or double quote, only
// characters of code page 932, not the stem of the program's own data files ("k0siyou",
// "piyo2"), and no device name of Windows (CON, PRN, AUX, NUL, COM1–9, LPT1–9).
bool isPlainStem(const QString &name);

// What keeps a name from being a plain stem, as isPlainStem tells it.
enum class StemFault {
    None,
    Empty,
    OnlyDots, // "." or ".."
    LeadingBlank,
    ForbiddenCharacter, // a folder separator, a character a file name cannot hold, a comma
    OwnDataFile,        // "k0siyou", "piyo2"
    DeviceName,         // CON, PRN, AUX, NUL, COM1–9, LPT1–9
    OutsideCodePage,    // a character outside code page 932
};
StemFault stemFault(const QString &name);
// The first character of the name that no file name may hold, for a ForbiddenCharacter.
QChar forbiddenCharacterOf(const QString &name);

// Whether a new learner's results file can have this stem: its name, and the names of the
// files that go beside it (a save's temporary file, its lock, a stale lock taken away), are
// no longer than the 255 bytes the usual file systems take.
bool fitsFileNameLength(const QString &stem);

} // namespace piyomoji
