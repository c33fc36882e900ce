#pragma once

#include "core/kanjiprogress.h"
#include "core/resultsrecord.h"
#include "worksheet/sheetpages.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace piyomoji {

// A learner's progress at a glance, painted alike on the screen and on a printed page: a chart
// of the points of each run, the oldest on the left, and a map of a grade's kanji, each a cell
// in the colour of how far the learner has come with it. Each takes the rectangle it fills and
// a font whose family it writes in, and sizes its lines and text to the rectangle.

// One run as the chart shows it: its day as the results hold it, its points, and whether it
// was a review run (にがて).
struct RunPoints {
    QString date;
    int points = 0;
    bool review = false;
    bool operator==(const RunPoints &) const = default;
};
// The runs of results records, the oldest first; a record whose points are no number shows 0.
QList<RunPoints> runPointsOf(const QList<ResultsRecord> &records);

// The colour of a kanji's cell in each state, and what the legend calls the state.
QColor kanjiStateColor(KanjiState state);
QString kanjiStateWord(KanjiState state);

// The points from 0 to 100 over the runs, with the days below; a word in place of the chart
// where there is no run yet.
void paintPointsChart(QPainter &painter, const QRectF &area, const QList<RunPoints> &runs,
                      const QFont &font);

// The cells of `count` kanji in rows in the area: squares as large as the area takes them, the
// rows centred, the first kanji at the top left.
QList<QRectF> kanjiCells(const QRectF &area, int count);
// Each kanji of `kanji` in its cell, in the colour of its state (never asked where `states`
// has none), with a small mark of the state for a page printed without colour.
void paintKanjiMap(QPainter &painter, const QRectF &area, const QString &kanji,
                   const QHash<QChar, KanjiState> &states, const QFont &font);
// The four states in a line, each a cell of its colour and its word.
void paintKanjiLegend(QPainter &painter, const QRectF &area, const QFont &font);

// The progress as one A4 page, for a parents' meeting: the title, the day it was printed, the
// chart, and the map of one grade's kanji with its legend.
class ProgressSheet : public SheetPages {
public:
    ProgressSheet(QString title, QString day, QList<RunPoints> runs, int grade,
                  QHash<QChar, KanjiState> states);

    int pages() const override { return 1; }
    void paintSheetPage(QPainter &painter, int page) const override;

private:
    QString title, day;
    QList<RunPoints> runs;
    int grade;
    QHash<QChar, KanjiState> states;
};

// The heading of a grade's map: "３年の かんじ".
QString gradeMapHeading(int grade);

} // namespace piyomoji
