/*
 * Builds data-file bytes from readable test text through one chain: setFileBytes lays out the
 * lines, cp932Lines fixes the line ends, cp932 encodes.
 */
#include "tests/support/bytes.h"

#include "core/cp932.h"

#include <QFile>
#include <QTest>

namespace piyomoji {

QByteArray cp932(const QString &text)
{
    const auto bytes = encodeCp932(text);
    if (!bytes) qFatal("test text not in code page 932");
    return *bytes;
}

QByteArray cp932Lines(const QString &text)
{
    // The copy is needed because replace changes its string in place.
    return cp932(QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

QByteArray setFileBytes(const QStringList &problems)
{
    // Ten problems give "9" as the first line, the index of the last one.
    QString text = QString::number(problems.size() - 1) + u'\n';
    for (const QString &problem : problems) text += problem + u'\n';
    return cp932Lines(text);
}

QByteArray fileContent(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file");
}

} // namespace piyomoji
