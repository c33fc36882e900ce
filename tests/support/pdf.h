#pragma once

#include <QList>
#include <QMap>
#include <QString>

// A PDF read back with poppler-utils, as a reader of the file would see it.

// The fields pdfinfo prints ("Pages", "Page size", "Title", …); empty when it cannot read
// the file.
QMap<QString, QString> pdfInfo(const QString &fileName);

// The text of one page (counted from 1) with every blank and line break taken out, since
// pdftotext spaces pieces of text by where they stand on the page.
QString pdfPageText(const QString &fileName, int page);

struct PdfFont {
    QString name;
    bool embedded;
};
// The fonts the PDF uses, as pdffonts lists them.
QList<PdfFont> pdfFonts(const QString &fileName);
