#pragma once

#include "worksheet/sheetkind.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace piyomoji {

struct App;
class Picture;

// The cover: the first screen and the hub of the program. It lists the problem-set files of
// the program's folder and starts a practice run on the chosen one; from it the learner
// dialog, the problem editor and the results are reached, sound is switched on and off, and
// the chosen sets' sheets are printed: several sets, or a whole grade, can be chosen for that.
class frmhyosi : public QMainWindow {
    Q_OBJECT
public:
    explicit frmhyosi(App &app);

    void Form_Load();
    void File1_Click();    // a set selected in the list of set files
    void File1_DblClick(); // a set double-clicked: the run starts
    void cmdok_Click();
    void mnufile_Click();
    void mnupurinto_Click();
    void mnuinsatu_Click();
    void mnurensyupurinto_Click();
    void mnurensyuinsatu_Click();
    void mnutategaki_Click();
    void mnugakunen_Click(); // every set of the selected set's grade selected
    void cmdseiseki_Click();
    void cmdmondai_Click();
    void cmdsiyosya_Click();
    void mnuotoari_Click();
    void mnuotonasi_Click();
    void mnuend_Click();

    float bairitu = 1; // pixels per design unit

    QWidget *area;      // the drawing area, below the menu bar
    QWidget *stage;     // the layout's rectangle in the drawing area, which holds the controls
    QLabel *lbl1;       // もんだいをえらんでね
    QListWidget *File1; // the problem-set files of the program's folder and the shipped ones
    QPushButton *cmdok, *cmdseiseki, *cmdmondai, *cmdsiyosya;
    Picture *imghyosi;
    QAction *mnugakusyu, *mnuotoari, *mnuotonasi, *mnugakusyusya, *mnumondai, *mnuseiseki;
    QAction *mnuend;
    QAction *mnupurinto, *mnuinsatu;             // the selected sets' sheets as a PDF; on a printer
    QAction *mnurensyupurinto, *mnurensyuinsatu; // their practice sheets, likewise
    QAction *mnutategaki;                        // たてがき: the sheets in columns
    QAction *mnugakunen;                         // おなじ学年をぜんぶえらぶ

private:
    void buildControls();
    void buildMenus();
    void layOut();
    void listSetFiles();
    void startRun();
    void printSelectedSets(SheetKind kind, bool onPrinter);
    QList<QAction *> selectionItems() const; // the items a selected set enables

    App &app;
};

} // namespace piyomoji
