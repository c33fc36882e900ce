#pragma once

#include "core/practicerun.h"
#include "practice/board.h"
#include "practice/boardreader.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;

namespace piyomoji {

struct App;

// The practice screen: one run of the ten problems in slots 0 to 9 of the store, in an
// order shuffled afresh for every run. The learner writes on the board, checks the answer,
// marks it right or wrong, and goes on; after the tenth problem the run ends. The run's
// rules are the PracticeRun's and the board's are the Board's; the screen shows them and
// forwards the learner's commands.
class frmpiyomoji : public QMainWindow {
    Q_OBJECT
public:
    explicit frmpiyomoji(App &app);

    // The run.
    void Form_Load();
    void ransu();  // starts the run in an order shuffled afresh
    void jyunbi(); // places the reading highlight lblkana over the question of problem kai
    void cmdtasikame_Click();
    void cmdmaru_Click();
    void cmdbatu_Click();
    void cmdtugi_Click();
    void mnumodoru_Click();
    void mnuend_Click();
    void mnuhelp_Click();

    // The layout.
    void set_form(); // places every control for bairitu, with its caption and font size
    // Places one control: width, height, left, top in pixels.
    void set_cont(QWidget *cont, qint16 co_width, qint16 co_height, qint16 co_left, qint16 co_top);

    // The board and its tools.
    void pickotae_MouseDown(qint16 button, qint16 shift, float x, float y);
    void pickotae_MouseMove(qint16 button, qint16 shift, float x, float y);
    void pickotae_MouseUp(qint16 button, qint16 shift, float x, float y);
    void cmdsen_Click();
    void cmdkesu_Click();
    void cmdyarinaosi_Click();
    void cmdclear_Click();
    void cmdfutosa_Click();
    void cmdcolor_Click();
    void cmdrensyu_Click();
    void mnudasu_Click();
    void mnukakusu_Click();

    // Reading the writing, and the stroke order.
    void mnukakijun_Click();
    void mnuyomitoru_Click();

    PracticeRun run;    // the run: its order, position, phase and marks
    float bairitu = 1;  // pixels per design unit
    BoardReader reader; // reads the board's ink onto lblyomi and lblkakijun, marking the board

    QWidget *area;  // the drawing area, below the menu bar
    QWidget *stage; // the layout's rectangle in the drawing area, which holds the controls
    Board *pickotae;
    Surface *picback; // the board's undo snapshot
    QLabel *lblkai, *lblten, *lblmondai, *lblkana, *lblkotae, *lblyomi, *lblkakijun;
    Surface *pichozon;
    QPushButton *cmdkakusu; // closes the board of saved answers
    QWidget *pictool;
    QPushButton *cmdtasikame, *cmdmaru, *cmdbatu, *cmdrensyu, *cmdtugi;
    QPushButton *cmdsen, *cmdkesu, *cmdyarinaosi, *cmdclear, *cmdfutosa, *cmdcolor;
    QAction *mnutasikame, *mnumaru, *mnubatu, *mnurensyu, *mnutugi, *mnumodoru, *mnuend;
    QAction *mnusen, *mnukesigomu, *mnuyarinaosu, *mnuclear, *mnufutosa, *mnucolor;
    QAction *mnukakijun, *mnuyomitoru;
    QAction *mnudasu, *mnukakusu, *mnuhelp;

    // The run's position and order, and the board's ink, under the names the screen has
    // always given them.
    const qint16 &kai;
    const AskingOrder &jun;
    const Ink &ink;

protected:
    // While the board of saved answers covers the screen, Tab stays on it.
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    void buildMenus();
    void relayOut();
    void placeControls();
    void setFontSizes();
    void setLineWidth();
    void setAnswerFonts();
    void showPhase();
    void markAnswer(PracticeRun::Mark mark, const QString &caption, const QString &sound);
    void showPoints();
    void showGuide(const QFont &font, QPointF topLeft);
    void showParts();
    const QString &answer() const; // the answer of the problem asked now
    void focusOn(QWidget *control);

    App &app;
    QPointer<QWidget> focusUnderBoard; // what had the focus before the board was shown
};

} // namespace piyomoji
