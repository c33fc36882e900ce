#pragma once

#include "core/problemstore.h"
#include "platform/commondialog.h"
#include "worksheet/sheetkind.h"

#include <QMainWindow>

class QAction;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QEvent;

namespace piyomoji {

struct App;
class QuestionPreview;

// The problem editor: a set of up to ten problems written one at a time (question, answer,
// position and length of the reading) straight into the problem store, where slot ima is
// the problem shown; moving between problems, deleting, starting over, saving the set to a
// problem-set file and loading one, and printing its sheet. Leaving with problems that were
// changed since the last save or load asks whether to save them first. Below the boxes the
// problem shows as the practice screen will show it, with what may be wrong with it; the
// stretch can be chosen by selecting it in the question box.
class frmmondai : public QMainWindow {
    Q_OBJECT
public:
    explicit frmmondai(App &app);

    void Form_Load();
    void cmdtugi_Click();
    void cmdmodoru_Click();
    void cmdkesu_Click();
    void mnuhajimekara_Click();
    void cmdhozon_Click();
    void cmdyomikomu_Click();
    void mnufile_Click();
    void mnupurinto_Click();
    void mnuinsatu_Click();
    void mnurensyupurinto_Click();
    void mnurensyuinsatu_Click();
    void mnutategaki_Click();
    void Text1_SelectionChange();           // the stretch chosen by selecting it
    void Text1_Cut(const QString &leftOut); // what the typing limit left out of the question
    void cmdcancel_Click();
    void mnuend_Click();
    void mnusetumei_Click();

    qint16 ima = 0;        // the slot shown in the boxes
    bool yomikomi = false; // the set was read from a file: Next shows positions and lengths

    QWidget *area;  // the drawing area, below the menu bar
    QLabel *Label1; // the heading 第 N 問
    QLabel *Label2; // the total line 全部で N 問です。
    QLabel *Label3; // 問題（１０文字まで、漢字にするところはカタカナかひらがなで）
    QLabel *Label4;           // 答え（２文字まで）
    QLabel *Label5;           // 位置
    QLabel *Label6;           // 文字数
    QLineEdit *Text1, *Text2; // the question (a LimitedBox, which tells what it cuts), the answer
    QLineEdit *Text3, *Text4; // the position and the length of the reading
    QPushButton *cmdyomikomu, *cmdmodoru, *cmdtugi, *cmdkesu, *cmdhozon, *cmdcancel;
    QMenu *mnufile, *mnumondai;
    QAction *mnuyomikomu, *mnuhajimekara, *mnuhozon, *mnucancel, *mnuend;
    QAction *mnupurinto, *mnuinsatu; // the set's sheet as a PDF; on a printer, where there is one
    QAction *mnurensyupurinto, *mnurensyuinsatu; // the set's practice sheet, likewise
    QAction *mnutategaki;                        // たてがき: the sheets in columns
    QuestionPreview *picmihon;                   // the problem as the practice screen shows it
    QLabel *lblchui;                             // what may be wrong with the problem
    QAction *mnutugi, *mnumodoru, *mnukesu, *mnusetumei;
    CommonDialog cd1; // the open and save dialogs

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildPreview(QWidget *body);
    void showMihon();
    void selectStretch();
    void printSet(SheetKind kind, bool onPrinter);
    void storeBoxes(ProblemStore &store) const;
    ProblemStore shownSet() const;
    void showSlot(int k);
    void setBox(QLineEdit *box, const QString &text);
    void clearBoxes();
    void clearSet();
    bool save();
    bool isUsableSetFile(const QString &path);
    bool mayLeave();

    App &app;
    ProblemStore savedSet;  // the set as last saved or loaded, or as the editor opened
    bool leaving = false;   // 表紙へ or おわりにする has asked already
    QString setName;        // the file the set was read from, without its extension
    QString cutNote;        // what the question box left out last, until it changes
    bool selecting = false; // the question box's selection is the teacher's, not a focus's
};

} // namespace piyomoji
