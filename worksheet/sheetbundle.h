#pragma once

#include "worksheet/sheetkind.h"
#include "worksheet/sheetpages.h"
#include "worksheet/sheetrow.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace piyomoji {

// A set to print, with its title.
struct TitledSet {
    QString title;
    QList<SheetProblem> problems;
};

// The title a set's sheet goes by, made from the name of its file without the extension: the
// sets of a grade, named "3ねん-05", as ３ねん その５; any other name as it is.
QString setTitle(const QString &fileStem);

// The sheets of several sets in one document: the dictation sheet of each set, then the
// answer sheets in the same order; or the practice sheet of each, one after the other.
class SheetBundle : public SheetPages {
public:
    SheetBundle(SheetKind kind, const QList<TitledSet> &sets, SheetOptions options = {});

    int pages() const override;
    void paintSheetPage(QPainter &painter, int page) const override;
    // Whether page `page` (from 1) is an answer sheet.
    bool isAnswerPage(int page) const;

private:
    struct Page {
        const SheetPages *sheet;
        int page;
        bool answers;
    };
    std::vector<std::unique_ptr<SheetPages>> sheets;
    QList<Page> order;
};

} // namespace piyomoji
