#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace piyomoji {

// Conversion between the program's texts and code page 932, the Japanese ANSI code page
// of its data files, through glibc's iconv table "CP932" (the one that matches Windows
// byte for byte).

// The text of the bytes, or nothing when they are no valid code page 932.
std::optional<QString> decodeCp932(QByteArrayView bytes);

// The bytes of the text, or nothing when the text holds a character that code page 932
// cannot hold and give back unchanged (such as ¥, which would come back as a backslash).
std::optional<QByteArray> encodeCp932(QStringView text);

// What comes back when the text is written in code page 932 and read again: the text
// itself, or with the characters that are taken in one way only replaced by what they read
// back as (〜 as ～, − as －, ¥ as a backslash); nothing when a character cannot be written.
// iconv writes nothing for some characters (the tags U+E0000 to U+E007F): they come back as
// nothing.
std::optional<QString> roundTripCp932(QStringView text);

} // namespace piyomoji
