#include "pdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// The standard output of a poppler tool; empty when it fails.
QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QMap<QString, QString> pdfInfo(const QString &fileName)
{
    QMap<QString, QString> fields;
    const QStringList lines = run(QStringLiteral("pdfinfo"), {fileName}).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0) fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QString pdfPageText(const QString &fileName, int page)
{
    const QString number = QString::number(page);
    QString text = run(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                        QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName,
                        QStringLiteral("-")});
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QList<PdfFont> pdfFonts(const QString &fileName)
{
    // name, type words, encoding, then the columns emb, sub, uni and the object's numbers.
    QList<PdfFont> fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {fileName}).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 7) fonts.append({words.first(), words[words.size() - 5] == u"yes"});
    }
    return fonts;
}
