#pragma once

#include <QString>

namespace piyomoji {

// Whether a name can be the stem of a data file in the program's folder and be read back
// from the learner list: not empty, no folder separator or other character that a file name
// cannot hold, not "." or "..", no comma and no leading blank or double quote, only
// characters of code page 932, not the stem of the program's own data files ("k0siyou",
// "piyo2"), and no device name of Windows (CON, PRN, AUX, NUL, COM1–9, LPT1–9).
bool isPlainStem(const QString &name);

} // namespace piyomoji
