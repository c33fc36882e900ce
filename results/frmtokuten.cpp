#include "results/frmtokuten.h"

#include "core/practicerun.h"
#include "platform/accessibility.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/fulldisplay.h"
#include "platform/geometry.h"
#include "platform/widgets.h"
#include "results/frmkekka.h"

#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <algorithm>
#include <cmath>

namespace piyomoji {

namespace {

// Places a control whose edges may fall between pixels: each edge is rounded, so controls
// that touch in the layout touch on the screen.
void placeEdges(QWidget *control, double left, double top, double width, double height)
{
    const qint16 x = px(left), y = px(top);
    place(control, qint16(px(left + width) - x), qint16(px(top + height) - y), x, y);
}

// The label's text at `points`, or at the largest whole size below that at which it is no
// wider than the label: three digits are wider than the square of the points at their
// design size.
void fitFontSize(QLabel *label, double points)
{
    const QString text = label->text();
    QFont font = label->font();
    font.setPointSizeF(points);
    // Text grows about as its size: the size that just fills the width is close.
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance > label->width()) points = std::floor(points * label->width() / advance);
    font.setPointSizeF(points);
    while (points > 1 && QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSizeF(--points);
    label->setFont(font);
}

} // namespace

frmtokuten::frmtokuten(App &application)
    : QWidget(nullptr, Qt::Window | titleAndCloseBox),
      picture(new QSvgWidget(QStringLiteral(":/assets/tokuten.svg"), this)), app(application)
{
    // A screen of its own, though made of a plain widget.
    setAccessibleRole(this, QAccessible::Window);
    setObjectName("frmtokuten");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ　得点"));
    picture->setObjectName("picture");
    setAccessibleRole(picture, QAccessible::Graphic);
    picture->setAccessibleName(QStringLiteral("はなまる"));
    Label1 = makeLabel(this, "Label1", {}, Qt::AlignCenter, vbColor(0x00FF0000));
    Label2 = makeLabel(this, "Label2", {}, Qt::AlignCenter, vbColor(0x000000FF));
    Label2->setFont(pointsFont(12));
    Label3 = makeLabel(this, "Label3", {}, Qt::AlignCenter, vbColor(0x0000FF00));
    for (QLabel *label : {Label1, Label3}) label->setFont(screenFont(msGothic, 12));
    cmdkekka = makeButton(this, "cmdkekka", "せいせきを見る", vbColor(0x00FFFF00));
    cmdkekka->setFont(screenFont(msGothic, 13.5, true));
    Command1 = makeButton(this, "Command1", "もういちどする", vbColor(0x0000FFFF));
    Command2 = makeButton(this, "Command2", "ちがうもんだいをする", vbColor(0x0000FF00));
    Command3 = makeButton(this, "Command3", "おわりにする", vbColor(0x00FF00FF));
    for (QPushButton *button : {Command1, Command2, Command3})
        button->setFont(screenFont(msGothic, 12));
    setDefaultButton(this, cmdkekka);
    connect(cmdkekka, &QPushButton::clicked, this, &frmtokuten::cmdkekka_Click);
    connect(Command1, &QPushButton::clicked, this, &frmtokuten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmtokuten::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmtokuten::Command3_Click);
}

void frmtokuten::Form_Load()
{
    const QSize inside =
        fillDisplay(this, app.sys.displaySize(), [this] { layOut(width(), height()); });
    // The captions first: the points' size follows the points.
    Label1->setText(QStringLiteral("あなたのとくてんは"));
    Label2->setText(QString::number(points(app.state.seikaisu)));
    Label3->setText(QStringLiteral("てん"));
    layOut(inside.width(), inside.height());
    cmdkekka->setFocus();

    app.state.kiroku = true;
    kekka = frmkekka::load(app, this);
    app.state.kiroku = false;
}

void frmtokuten::layOut(int width, int height)
{
    const double W = width, H = height;
    u = std::floor(H / 5);
    a = qint16(std::floor(u / 5));
    placeEdges(Label1, 0, 0, W, u);
    placeEdges(Label2, 2 * u, u, 2 * u, 2 * u);
    placeEdges(Label3, 4 * u, 2 * u, u, 3 * a);
    placeEdges(cmdkekka, W - 2 * u, 3.75 * u, 2 * u, 0.25 * u);
    placeEdges(Command1, W - 2 * u, 4 * u, 2 * u, 0.25 * u);
    placeEdges(Command2, W - 2 * u, 4.25 * u, 2 * u, 0.25 * u);
    placeEdges(Command3, W - 2 * u, 4.5 * u, 2 * u, 0.25 * u);
    // The picture, behind the labels, fills the column left of the points under the heading,
    // so that the heading never runs over it at any size of the display.
    const QSize natural = picture->sizeHint();
    const double side = std::min(2 * u, (H - u) * natural.width() / natural.height());
    placeEdges(picture, 0, u, side, side * natural.height() / natural.width());

    // Whole points; the buttons and the labels divide by two different constants.
    const double buttonPoints = std::floor(14 * H / 569);
    for (QWidget *button : {Command1, Command2, Command3}) setFontSize(button, buttonPoints);
    // せいせきを見る grows with the other buttons, as its 13.5 points stand to their 14, and
    // never falls below its design size.
    setFontSize(cmdkekka, std::max(13.5, buttonPoints * 13.5 / 14));
    setFontSize(Label1, std::floor(60 * H / 579));
    fitFontSize(Label2, std::floor(120 * H / 579));
    setFontSize(Label3, std::floor(40 * H / 579));
}

void frmtokuten::cmdkekka_Click()
{
    // After the first results screen has closed, a fresh one shows the file as it is.
    if (!kekka) kekka = frmkekka::load(app, this);
    kekka->exec();
}

void frmtokuten::Command1_Click()
{
    app.screens->openPractice();
    closeResults();
    close();
}

void frmtokuten::Command2_Click()
{
    app.screens->openCover();
    closeResults();
    close();
}

void frmtokuten::Command3_Click() { app.sys.endProgram(); }

void frmtokuten::closeResults()
{
    if (kekka) kekka->close();
}

} // namespace piyomoji
