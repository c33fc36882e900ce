#pragma once

#include "core/answerlog.h"
#include "core/classmistakes.h"
#include "platform/commondialog.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QStandardItemModel;

namespace piyomoji {

struct App;
class Grid;

// クラスの にがて, for the teacher: the kanji the class marked × most often in the last 30 days,
// across every answer log of the folder (everyone's and each learner's), with how often, the
// share wrong and in how many logs; and a set of ten problems of them, saved as a .kam file
// through the editor's save dialog and its checks, which the cover then lists and prints.
class frmkurasu : public QDialog {
    Q_OBJECT
public:
    frmkurasu(App &app, QWidget *parent);

    void Form_Load();
    void cmdtukuru_Click(); // この漢字で問題をつくる
    void cmdtojiru_Click(); // とじる

    double bairitu = 1;            // pixels a design pixel
    QList<KanjiMistakes> mistakes; // the kanji listed, the most missed first

    QWidget *area;
    QLabel *lblmidasi, *lblnote;
    Grid *Grid1; // 順位, 漢字, ×の数, まちがえた割合, 人数
    QPushButton *cmdtukuru, *cmdtojiru;
    CommonDialog cd1; // the save dialog of the set

private:
    void layOut();
    void showMistakes();

    App &app;
    QStandardItemModel *table;
    QList<QList<AnswerEntry>> logs; // each log's entries of the days looked at
};

} // namespace piyomoji
