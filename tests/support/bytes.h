#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace piyomoji {

// Test data written as UTF-8 text and turned into a data file's bytes: code page 932 with
// every "\n" made CR LF. For byte-exact expectations the tests spell the bytes in hex.
QByteArray cp932(const QString &text);
QByteArray cp932Lines(const QString &text);
// A problem set's bytes: its last problem's index, then each problem line as the file has it
// ("\"ヤマにのぼる\",\"山\",1,2").
QByteArray setFileBytes(const QStringList &problems);

// The bytes of a file, or an empty array when it cannot be read.
QByteArray fileContent(const QString &fileName);
void writeFile(const QString &fileName, const QByteArray &bytes);

} // namespace piyomoji
