#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QPushButton;

namespace piyomoji {

struct App;

// The line width dialog: five widths from thinnest to thickest as option buttons. It only
// sets the shared step futosa; the practice screen turns the step into a width afterwards.
class frmfutosa : public QDialog {
    Q_OBJECT
public:
    frmfutosa(App &app, QWidget *parent);

    void Form_Load();
    void Option_Click(int index); // Option1 to Option5 are 0 to 4
    void Command1_Click();        // OK

    // Pixels a design pixel: the dialog keeps its share of a large display.
    double bairitu = 1;
    std::array<QPushButton *, 5> Option{}; // もっとほそい, ほそい, ふつう, ふとい, もっとふとい
    QPushButton *Command1; // OK

private:
    App &app;
    QButtonGroup *group;
};

} // namespace piyomoji
