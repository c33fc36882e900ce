#pragma once

#include "worksheet/sheetrow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace piyomoji {

struct ProblemStore;

// A problem set printed for homework: one A4 page, portrait, with the set's name, a line
// for the child's name and the date, and one numbered row a problem in which the reading
// is replaced by writing boxes; and the answer sheet, the same page with the answers in
// the boxes. Rows are sized so that ten fit; a longer set gets smaller rows.
class Worksheet {
public:
    // The page in its own units, tenths of a millimetre.
    static constexpr double pageWidth = 2100;
    static constexpr double pageHeight = 2970;
    static constexpr double margin = 150;
    // Page 1 is the sheet, page 2 the answer sheet.
    static constexpr int pageCount = 2;
    static constexpr int answerPage = 2;

    Worksheet(QString title, QList<SheetProblem> problems);

    // Slots 0 to saigo of the store, as far as the store goes.
    static QList<SheetProblem> problemsOf(const ProblemStore &store);

    // Paints the sheet, or the answer sheet, on a painter in the page's units.
    void paintPage(QPainter &painter, bool answers) const;
    // Pages first to last on the device, each fitted into its printable area.
    bool render(QPagedPaintDevice &device, int first = 1, int last = pageCount) const;
    // A PDF of the two pages, with the fonts embedded, written to the file, which takes the
    // place of an old one only once complete.
    bool writePdf(const QString &fileName) const;

private:
    // The rows as they lie on the page.
    QList<SheetRow> rows() const;
    // The PDF's bytes; nothing when the pages cannot be painted.
    std::optional<QByteArray> pdfBytes() const;

    QString name;
    QList<SheetProblem> problems;
};

} // namespace piyomoji
