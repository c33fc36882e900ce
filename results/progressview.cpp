/*
 * Two widgets that draw progress from data handed to them: PointsChart the points of the runs,
 * KanjiMap a set of kanji by state with a legend below. Their setters keep the data, put a summary
 * in the accessible description and call update(); paintEvent then draws from what was kept, at
 * the current size and font.
 */
#include "results/progressview.h"

#include <QPainter>
#include <array>

namespace piyomoji {

namespace {

// The legend's line under the map: a cell's height of text, a few times over.
constexpr double legendShare = 0.09;

} // namespace

PointsChart::PointsChart(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("てんすうの グラフ"));
}

void PointsChart::setRuns(QList<RunPoints> runs)
{
    shown = std::move(runs);
    // last() needs a list that is not empty, hence the separate text for no runs.
    setAccessibleDescription(
        shown.isEmpty()
            ? QStringLiteral("まだ きろくが ないよ")
            : QStringLiteral("%1かい、さいごは %2てん").arg(shown.size()).arg(shown.last().points));
    update();
}

void PointsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPointsChart(painter, QRectF(rect()), shown, font());
}

KanjiMap::KanjiMap(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("かんじの マップ"));
}

void KanjiMap::setKanji(QString kanji, QHash<QChar, KanjiState> kanjiStates)
{
    shownKanji = std::move(kanji);
    states = std::move(kanjiStates);
    // For a screen reader, how many kanji stand in each state.
    std::array<int, 4> count{};
    // A state's value is its index here, so the values must stay within 0 to 3; a fifth state
    // needs a larger array.
    for (const QChar k : shownKanji) ++count[size_t(stateOf(k))];
    QStringList counts;
    for (const KanjiState state : {KanjiState::Learned, KanjiState::RightOnce,
                                   KanjiState::WrongLastTime, KanjiState::NeverAsked})
        counts << QStringLiteral("%1 %2").arg(kanjiStateWord(state)).arg(count[size_t(state)]);
    setAccessibleDescription(counts.join(QStringLiteral("、")));
    update();
}

KanjiState KanjiMap::stateOf(QChar kanji) const
{
    // The hash need not hold every kanji: one missing from it counts as never asked.
    return states.value(kanji, KanjiState::NeverAsked);
}

QRectF KanjiMap::mapArea() const
{
    const QRectF all(rect());
    // Takes 0.09 + 0.03 of the height off the bottom: of 300 pixels the map gets 264, the gap 9
    // and the legend 27.
    return all.adjusted(0, 0, 0, -all.height() * (legendShare + 0.03));
}

QRectF KanjiMap::legendArea() const
{
    const QRectF all(rect());
    return QRectF(all.left(), all.bottom() - all.height() * legendShare, all.width(),
                  all.height() * legendShare);
}

QList<QRectF> KanjiMap::cells() const { return kanjiCells(mapArea(), int(shownKanji.size())); }

void KanjiMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintKanjiMap(painter, mapArea(), shownKanji, states, font());
    paintKanjiLegend(painter, legendArea(), font());
}

} // namespace piyomoji
