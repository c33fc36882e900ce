#pragma once

#include <QByteArray>
#include <QString>

namespace piyomoji {

// Test data written as UTF-8 text and turned into a data file's bytes: code page 932 with
// every "\n" made CR LF. For byte-exact expectations the tests spell the bytes in hex.
QByteArray cp932(const QString &text);
QByteArray cp932Lines(const QString &text);

// The bytes of a file, or an empty array when it cannot be read.
QByteArray fileContent(const QString &fileName);
void writeFile(const QString &fileName, const QByteArray &bytes);

} // namespace piyomoji
