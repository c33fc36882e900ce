#pragma once

#include "worksheet/sheetrow.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

namespace piyomoji {

// A PDF read back with poppler-utils, as a reader of the file would see it.

// The fields pdfinfo prints ("Pages", "Page size", "Title", …); empty when it cannot read
// the file.
QMap<QString, QString> pdfInfo(const QString &fileName);

// The text of one page (counted from 1) with every blank and line break taken out, since
// pdftotext spaces pieces of text by where they stand on the page; with `raw`, in the order
// it was drawn in (which keeps a vertical sheet's columns together) rather than by place.
QString pdfPageText(const QString &fileName, int page, bool raw = false);

// Where each word of one page stands, in points from the page's top-left corner, as
// pdftotext -bbox finds the words.
struct PdfWord {
    QString text;
    QRectF box;
};
QList<PdfWord> pdfPageWords(const QString &fileName, int page);

struct PdfFont {
    QString name;
    bool embedded;
};
// The fonts the PDF uses, as pdffonts lists them.
QList<PdfFont> pdfFonts(const QString &fileName);

// What a PDF of the worksheet of `set`, named `title`, gets wrong, in words; empty when
// nothing. It holds the pages `first` to `last` of the two (1 the sheet, 2 the answer
// sheet), each A4 and showing the title, every question's text outside its reading and the
// reading; the answers' characters show on the answer sheet and nowhere else. For sets
// whose readings lie inside their questions, with no answer's kanji in a question or the title.
QString sheetFaults(const QString &fileName, const QString &title, const QList<SheetProblem> &set,
                    int first = 1, int last = 2);

} // namespace piyomoji
