#pragma once

#include "worksheet/sheetkind.h"
#include "worksheet/sheetpages.h"
#include "worksheet/sheetrow.h"

#include <QChar>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace piyomoji {

// One kanji of a practice sheet, with what the sheet prints beside it.
struct PracticeKanji {
    QChar kanji;
    QString word;    // the set's question with the answer in place of its stretch
    int strokes = 0; // 0 where KANJIDIC is not there
    QStringList on;  // in katakana
    QStringList kun; // in hiragana, the okurigana in brackets: ま（がる）
};

// Where a practice sheet puts one kanji: in a row, or a column of the vertical sheet.
struct PracticeCell {
    QRectF band;
    QRectF glyph;        // the kanji large, its strokes numbered
    QRectF strokesBox;   // its stroke count
    QRectF readingsBox;  // its readings and word: a line in a row, the strip beside a column
    QList<QRectF> boxes; // the grey copies to trace, then the empty boxes
};

// The practice sheet of a set: for each kanji of its answers (in the order they come, each
// once), a row with the kanji large in the stroke-order font, its stroke count, its on
// readings in katakana and kun readings in hiragana, the set's question it is asked in, three
// grey copies to trace and six empty boxes; vertically a column each, from right to left,
// the readings at the right of the boxes. Six to a page, under the sheet's head.
class PracticeSheet : public SheetPages {
public:
    static constexpr int perPage = 6;
    static constexpr int traced = 3;
    static constexpr int empty = 6;

    PracticeSheet(QString title, const QList<SheetProblem> &problems, SheetOptions options = {});

    // The kanji of the answers, each once, with their readings from the options' dictionary.
    static QList<PracticeKanji> kanjiOf(const QList<SheetProblem> &problems,
                                        const Dictionary *dictionary);
    // Where kanji number `index` (from 0) lies on its page.
    PracticeCell cell(int index) const;

    int pages() const override;
    void paintSheetPage(QPainter &painter, int page) const override;

private:
    void paintKanji(QPainter &painter, const PracticeKanji &kanji, const PracticeCell &cell) const;

    QString name;
    QList<PracticeKanji> kanji;
    SheetOptions options;
};

} // namespace piyomoji
