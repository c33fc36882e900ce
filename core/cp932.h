#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Conversion between the program's texts and code page 932, the Japanese ANSI code page
// of its data files, through glibc's iconv table "CP932" (the one that matches Windows
// byte for byte).

// The text of the bytes, or nothing when they are no valid code page 932.
std::optional<QString> decodeCp932(QByteArrayView bytes);

// The bytes of the text, or nothing when the text holds a character that code page 932
// cannot hold and give back unchanged (such as ¥, which would come back as a backslash).
std::optional<QByteArray> encodeCp932(QStringView text);
