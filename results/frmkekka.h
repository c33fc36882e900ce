#pragma once

#include "core/pendingruns.h"
#include "core/resultschange.h"
#include "core/resultslog.h"

#include <QDialog>
#include <array>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace piyomoji {

struct App;
class Grid;
class ResultsTable;

// The results screen: the results log as a table, one row a finished run. The learner puts
// a name and a grade on the latest record, may clear the log, and OK saves it. Loaded while
// kiroku is raised, it records the run just finished and saves it as it loads.
class frmkekka : public QDialog {
    Q_OBJECT
public:
    // Builds the screen and runs its load step, without showing it.
    static frmkekka *load(App &app, QWidget *parent);

    frmkekka(App &app, QWidget *parent);

    void Form_Load();
    void Form_Activate();
    void set_kekka();          // places the controls and makes the grade buttons op1[1] to op1[5]
    void set_hyou();           // the table's columns and its row labels 1回目, 2回目, …
    void op1_Click(int index); // the grade buttons １年 to ６年 are 0 to 5
    void cmdok_Click();
    void mnukesu_Click();
    void cmdkesu_Click();
    void mnuhelp_Click();

    ResultsLog log;
    QString gakunen; // the grade of the grade button selected last
    // Pixels a design pixel: the window keeps its share of a large display.
    double bairitu = 1;

    QWidget *area; // the drawing area, below the menu bar
    QLabel *lblnamae;
    QLineEdit *txtnamae;
    std::array<QPushButton *, 6> op1{};
    Grid *Grid1; // the results table: 回数, 名前, 学習した日, 学年, 学習した内容, 得点
    QPushButton *cmdkesu, *cmdok;
    QAction *mnukesu, *mnuend, *mnuhelp;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenusAndLayout();
    void readAndRecord();
    void restoreFrom(const ResultsRecord &record);
    void save();
    void tellNotRecorded(ResultsOutcome outcome);
    void startAfresh();

    App &app;
    ResultsTable *table; // the log as Grid1 shows it
    QButtonGroup *grades;
    bool cleared = false; // the learner cleared the log since it was read
    ResultsChange change; // what OK changes in the results file as it is then
    // The run of this screen while it waits among the app's pending runs to be saved.
    std::optional<PendingRuns::Id> pending;
};

} // namespace piyomoji
