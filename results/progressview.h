#pragma once

#include "core/kanjiprogress.h"
#include "worksheet/progresspage.h"

#include <QHash>
#include <QList>
#include <QWidget>

namespace piyomoji {

// The chart of the points of a learner's runs, as the printed page paints it.
class PointsChart : public QWidget {
    Q_OBJECT
public:
    explicit PointsChart(QWidget *parent = nullptr);
    void setRuns(QList<RunPoints> runs);
    const QList<RunPoints> &runs() const { return shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<RunPoints> shown;
};

// The map of a grade's kanji, each in the colour of its state, with the legend under it, as
// the printed page paints them.
class KanjiMap : public QWidget {
    Q_OBJECT
public:
    explicit KanjiMap(QWidget *parent = nullptr);
    void setKanji(QString kanji, QHash<QChar, KanjiState> states);
    const QString &kanji() const { return shownKanji; }
    KanjiState stateOf(QChar kanji) const;
    // Where each kanji's cell lies on the widget, in the order of kanji().
    QList<QRectF> cells() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF mapArea() const;
    QRectF legendArea() const;

    QString shownKanji;
    QHash<QChar, KanjiState> states;
};

} // namespace piyomoji
