#pragma once

#include "core/kanjiprogress.h"
#include "worksheet/progresspage.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace piyomoji {

struct App;
class KanjiMap;
class PointsChart;

// きろくを みる: a learner's progress at a glance (everyone's in everyone mode). A chart of
// the points of every run kept, in the results file and its archive, and a map of a grade's
// kanji, each in the colour of its state by the answer log: the grade practised most at first,
// the others a button away. It prints as one A4 page.
class frmkiroku : public QDialog {
    Q_OBJECT
public:
    frmkiroku(App &app, QWidget *parent);

    void Form_Load();
    void op1_Click(int index); // the grade buttons １年 to ６年 are 0 to 5
    void cmdpurinto_Click();   // プリントを つくる
    void cmdtojiru_Click();    // とじる

    // Pixels a design pixel: the window keeps its share of a large display.
    double bairitu = 1;
    int gakunen = 1; // the grade whose kanji the map shows, 1 to 6

    QWidget *area;
    QLabel *lblnamae, *lblgraph, *lblmap;
    PointsChart *picgraph;
    KanjiMap *picmap;
    std::array<QPushButton *, 6> op1{};
    QPushButton *cmdpurinto, *cmdtojiru;

private:
    void layOut();
    QString title() const;

    App &app;
    QButtonGroup *grades;
    QHash<QChar, KanjiState> states;
};

} // namespace piyomoji
