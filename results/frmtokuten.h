#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QSvgWidget;

namespace piyomoji {

struct App;
class frmkekka;

// The score screen at the end of a run: the points in large type over a cheerful picture.
// As it loads it has the run recorded in the results; it leads on to the results, another
// run on the same set, the cover, or the end of the program.
class frmtokuten : public QWidget {
    Q_OBJECT
public:
    explicit frmtokuten(App &app);

    void Form_Load();
    void cmdkekka_Click(); // せいせきを見る
    void Command1_Click(); // もういちどする
    void Command2_Click(); // ちがうもんだいをする
    void Command3_Click(); // おわりにする

    double u = 0; // the row unit: a fifth of the height, in whole pixels
    qint16 a = 0; // a fifth of the row unit

    QSvgWidget *picture;
    QLabel *Label1, *Label2, *Label3; // あなたのとくてんは; the points; てん
    // せいせきを見る, もういちどする, ちがうもんだいをする, おわりにする
    QPushButton *cmdkekka, *Command1, *Command2, *Command3;
    // The results screen loaded with the run recorded, until it has been shown and closed.
    QPointer<frmkekka> kekka;

private:
    void layOut(int width, int height);
    void closeResults();

    App &app;
};

} // namespace piyomoji
