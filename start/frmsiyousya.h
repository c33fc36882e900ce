#pragma once

#include <QDialog>

class QAction;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace piyomoji {

struct App;

// The learner dialog: decides who is learning and where the results go — everyone together
// in the shared file, a listed learner in their own file, or a new learner who is added to
// the list. It also deletes learners. Its outcome is hitori and namae.
class frmsiyousya : public QDialog {
    Q_OBJECT
public:
    frmsiyousya(App &app, QWidget *parent);

    void Form_Load();
    void Option1_Click();  // みんなでする
    void Option2_Click();  // ひとりでする
    void Option3_Click();  // あたらしくする
    void Text1_GotFocus(); // the new learner's name box
    void List1_Click();    // the list of learners
    void Command2_Click(); // もどる, and the menu's 学習をする
    void cmddel_Click();
    void mnuend_Click();

    // Who is learning: everyone together, a listed learner, or a new learner to be added.
    enum Sentaku : qint16 { Everyone = 0, ListedLearner = 1, NewLearner = 2 };
    Sentaku sentaku = Everyone;

    QWidget *area; // the drawing area, below the menu bar
    // みんなでする, ひとりでする, あたらしくする, なまえをけす, もどる
    QPushButton *Option1, *Option2, *Option3, *cmddel, *Command2;
    QLineEdit *Text1;   // the new learner's name
    QListWidget *List1; // the listed learners
    QAction *mnugakusyu, *mnuend;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every way the dialog closes (もどる, the close box, Escape) ends here.
    void done(int result) override;

private:
    void buildControls();
    void buildMenusAndLayout();
    QStringList listedNames() const;
    void showNames(const QStringList &names);
    void addNewLearner();

    App &app;
    QButtonGroup *modes;
    bool listUnreadable = false; // the list file could not be read: it is never written over
};

} // namespace piyomoji
