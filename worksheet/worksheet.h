#pragma once

#include "worksheet/sheetcolumn.h"
#include "worksheet/sheetkind.h"
#include "worksheet/sheetpages.h"
#include "worksheet/sheetrow.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace piyomoji {

struct ProblemStore;

// A problem set printed for dictation: one A4 page, portrait, with the sheet's head (the
// set's name, fields for the score, the date, the class, the number and the name), and one
// numbered row a problem in which the reading is replaced by writing boxes (vertically: one
// column a problem, from right to left); and the answer sheet, the same page with the
// answers in the boxes. Rows are sized so that ten fit; a longer set gets smaller rows.
class Worksheet : public SheetPages {
public:
    // Page 1 is the sheet, page 2 the answer sheet.
    static constexpr int pageCount = 2;
    static constexpr int answerPage = 2;

    Worksheet(QString title, QList<SheetProblem> problems, SheetOptions options = {});

    // Slots 0 to saigo of the store, as far as the store goes.
    static QList<SheetProblem> problemsOf(const ProblemStore &store);

    // Paints the sheet, or the answer sheet, on a painter in the page's units.
    void paintPage(QPainter &painter, bool answers) const;
    // Pages first to last on the device, each fitted into its printable area.
    bool render(QPagedPaintDevice &device, int first = 1, int last = pageCount) const;
    // A PDF of the two pages, with the fonts embedded, written to the file, which takes the
    // place of an old one only once complete.
    bool writePdf(const QString &fileName) const;

    int pages() const override { return pageCount; }
    void paintSheetPage(QPainter &painter, int page) const override;

    // The rows as they lie on the page, and the columns of the vertical sheet.
    QList<SheetRow> rows() const;
    QList<SheetColumn> columns() const;

private:
    QString name;
    QList<SheetProblem> problems;
    SheetOptions options;
};

} // namespace piyomoji
