/*
 * Runs the poppler tools on a PDF and parses what they print. The run helper hands back a tool's
 * standard output, or nothing on failure, and each reader turns that into fields, text, words or
 * fonts, so a failed tool shows up as an empty result rather than as an error. sheetFaults builds
 * on pdfInfo and pdfPageText: it checks the page count and paper first, then the text page by
 * page, and returns at the first fault.
 */
#include "tests/support/pdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace piyomoji {

namespace {

// The standard output of a poppler tool; empty when it fails.
QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot start, takes over a minute, crashes or exits with an error code counts as
    // failed.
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
        // The split is at the first colon, so a value such as a time of day keeps its own colons.
        if (colon > 0) fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QString pdfPageText(const QString &fileName, int page, bool raw)
{
    const QString number = QString::number(page);
    QStringList arguments{QStringLiteral("-f"),   number,
                          QStringLiteral("-l"),   number,
                          QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (raw) arguments << QStringLiteral("-raw");
    QString text = run(QStringLiteral("pdftotext"), arguments << fileName << QStringLiteral("-"));
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QList<PdfWord> pdfPageWords(const QString &fileName, int page)
{
    const QString number = QString::number(page);
    const QString html =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
             QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

QList<PdfFont> pdfFonts(const QString &fileName)
{
    // name, type words, encoding, then the columns emb, sub, uni and the object's numbers.
    QList<PdfFont> fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {fileName}).split(u'\n');
    // The first two lines are the column headings and the rule below them.
    for (const QString &line : lines.mid(2)) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // The type can be several words, so emb is counted from the end: "F CID TrueType
        // Identity-H yes yes no 8 0" has nine words, and index 4 is the first yes.
        if (words.size() >= 7) fonts.append({words.first(), words[words.size() - 5] == u"yes"});
    }
    return fonts;
}

QString sheetFaults(const QString &fileName, const QString &title, const QList<SheetProblem> &set,
                    int first, int last)
{
    const QMap<QString, QString> info = pdfInfo(fileName);
    if (info.value(QStringLiteral("Pages")) != QString::number(last - first + 1))
        return QStringLiteral("pages: %1").arg(info.value(QStringLiteral("Pages")));
    if (info.value(QStringLiteral("Page size")) != QStringLiteral("595 x 842 pts (A4)"))
        return QStringLiteral("page size: %1").arg(info.value(QStringLiteral("Page size")));
    for (int page = first; page <= last; ++page) {
        // Sheet pages and the file's pages can differ: with first and last both 2, sheet page 2 is
        // page 1 of the file.
        const QString text = pdfPageText(fileName, page - first + 1);
        const auto lacks = [&](const QString &what) {
            // Both strings go in with a single arg call, so a percent sign and digit inside them
            // are not taken for a placeholder.
            return QStringLiteral("page %1 lacks %2: %3").arg(page).arg(what, text);
        };
        // pdfPageText has dropped the page's blanks, so the title must lose its spaces to match.
        if (!text.contains(QString(title).remove(u' '))) return lacks(title);
        for (const SheetProblem &p : set) {
            // The reading as the sheet cuts it out of the question.
            const int start = int(std::min<qsizetype>(p.position - 1, p.question.size()));
            // For "ヤマにのぼる" with position 1 and length 2, start is 0 and the pieces are "", "ヤマ"
            // and "にのぼる"; an empty piece is found in any text.
            for (const QString &piece : {p.question.left(start), p.question.mid(start, p.length),
                                         p.question.mid(start + p.length)})
                if (!text.contains(piece)) return lacks(piece);
            for (const QChar kanji : p.answer) {
                if (page == 2 && !text.contains(kanji)) return lacks(kanji);
                if (page != 2 && text.contains(kanji))
                    return QStringLiteral("page %1 shows the answer %2: %3")
                        .arg(page)
                        .arg(kanji)
                        .arg(text);
            }
        }
    }
    return {};
}

} // namespace piyomoji
