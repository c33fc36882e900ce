/*
 * Shows the teacher the kanji most often missed in the answer logs and makes a problem set of
 * them. Form_Load() has to be called after construction: it sets the scale, lays out the window,
 * reads the logs and fills the table. The lists `logs` and `mistakes` it leaves behind are what
 * cmdtukuru_Click() later picks the problems from, so the set matches the table on screen.
 */
#include "editor/frmkurasu.h"

#include "core/setname.h"
#include "editor/setsaving.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/widgets.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace piyomoji {

namespace {

// The window in design pixels, as on a display of 1024 by 768.
constexpr int designWidth = 640;
constexpr int designHeight = 690;

// Five headings for a model of four columns: the first, 順位, belongs to the row numbers that
// showMistakes() puts into the vertical header.
const QString format = QStringLiteral(
    "^　順位　|^　　　漢字　　　|>　　　×の数　　　|>　　まちがえた割合　　|>　　　人数　　　");

void tell(Platform &sys, const QString &text, const QString &title)
{
    sys.messageBox(text, title, Platform::Buttons::Ok);
}

} // namespace

// Members are initialised in the order the class declares them: `area` comes before Grid1, which
// needs it as parent, while `app` comes after cd1, so cd1 is built from the parameter and not from
// the member.
frmkurasu::frmkurasu(App &application, QWidget *parent)
    : QDialog(parent, Qt::Window | titleAndCloseBox), area(new QWidget(this)),
      Grid1(new Grid(area)), cd1(application.sys), app(application),
      table(new QStandardItemModel(this))
{
    setObjectName("frmkurasu");
    // Closing deletes the window, so it must be created with new, and a plain pointer to it is
    // dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ　クラスの にがて"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);

    lblmidasi = makeLabel(area, "lblmidasi", "クラスの にがて（この30日に まちがいの多い漢字）",
                          Qt::AlignLeft | Qt::AlignVCenter, vbColor(0x00FF0000));
    lblnote = makeLabel(area, "lblnote", {}, Qt::AlignLeft | Qt::AlignVCenter);
    lblnote->setWordWrap(true);
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName(QStringLiteral("まちがいの多い漢字"));
    cmdtukuru = makeButton(area, "cmdtukuru", "この漢字で問題をつくる", vbColor(0x00FF00FF),
                           "上の漢字の問題を10問あつめて、問題のファイルにします。");
    cmdtojiru = makeButton(area, "cmdtojiru", "とじる", vbColor(0x0000FF00));
    connect(cmdtukuru, &QPushButton::clicked, this, &frmkurasu::cmdtukuru_Click);
    connect(cmdtojiru, &QPushButton::clicked, this, &frmkurasu::cmdtojiru_Click);
    setTabChain({Grid1, cmdtukuru, cmdtojiru});
    setDefaultButton(this, cmdtojiru);
}

void frmkurasu::Form_Load()
{
    const QSize display = app.sys.displaySize();
    // The scale comes before layOut(), which uses it, and layOut() before move(), which centres by
    // the new size: at scale 1 on 1024 by 768 the window goes to (192, 39).
    bairitu = windowScale(display);
    layOut();
    move((display.width() - width()) / 2, (display.height() - height()) / 2);
    if (app.sys.enterProgramFolder()) {
        const QDate since = firstClassDay(app.sys.currentDateTime().date());
        // Entries are added to `logs`, so a second call would count them twice. If the folder
        // cannot be entered, `logs` stays empty.
        for (const QString &name : answerLogsInFolder()) logs.append(readAnswerLog(name, since));
    }
    mistakes = classMistakes(logs);
    showMistakes();
}

// Sizes and places are design pixels, given as width, height, left, top. The rows must not
// overlap: the grid ends at 48 + 540 = 588 and the note starts at 592, ends at 626, and the
// buttons start at 634.
void frmkurasu::layOut()
{
    const double b = bairitu;
    resize(px(designWidth * b), px(designHeight * b));
    setFont(screenFont(msPGothic, 10 * b));
    placeScaled(lblmidasi, b, 600, 30, 20, 10);
    lblmidasi->setFont(screenFont(msGothic, 13 * b, true));
    placeScaled(Grid1, b, 600, 540, 20, 48);
    placeScaled(lblnote, b, 600, 34, 20, 592);
    placeScaled(cmdtukuru, b, 300, 40, 20, 634);
    placeScaled(cmdtojiru, b, 140, 40, 480, 634);
    for (QPushButton *button : {cmdtukuru, cmdtojiru})
        button->setFont(screenFont(msGothic, 12 * b));
}

void frmkurasu::showMistakes()
{
    // Clearing also drops the headers and sets both counts to 0, so the counts are set anew after
    // it.
    table->clear();
    table->setColumnCount(4);
    table->setRowCount(int(mistakes.size()));
    for (int row = 0; row < int(mistakes.size()); ++row) {
        const KanjiMistakes &kanji = mistakes[row];
        // Rounded to whole percent: 3 wrong of 7 marked is 42.86, shown as 43%. The divisor is at
        // least 1, so a kanji with nothing marked does not divide by zero.
        const int share = int(std::lround(100.0 * kanji.wrong / std::max(kanji.marked, 1)));
        const QStringList cells = {QString(kanji.kanji), QString::number(kanji.wrong),
                                   QStringLiteral("%1%").arg(share),
                                   QStringLiteral("%1人").arg(kanji.children)};
        for (int col = 0; col < int(cells.size()); ++col)
            table->setItem(row, col, new QStandardItem(cells[col]));
        table->setVerticalHeaderItem(row, new QStandardItem(QString::number(row + 1)));
    }
    Grid1->setModel(table);
    Grid1->setFormatString(format);
    lblnote->setText(
        mistakes.isEmpty()
            ? QStringLiteral("この30日に まちがえた漢字は ありません。")
            : QStringLiteral("人数は、まちがえた人の数です（みんなで した分は 1人）。"));
    cmdtukuru->setEnabled(!mistakes.isEmpty());
}

// Ten problems of the kanji listed, the most missed first, saved as the editor saves a set.
void frmkurasu::cmdtukuru_Click()
{
    // The current folder is searched for set files below, so it has to be the program folder
    // first.
    if (!app.sys.enterProgramFolder()) return;
    const QString shipped = app.sys.shippedFolder();
    const QList<SetProblem> problems =
        classSet(mistakes, logs, listedSetFiles(QDir::currentPath(), shipped), shipped);
    // The loop below reads runLength problems by index, so a shorter list must end here.
    if (problems.size() < runLength) {
        tell(app.sys,
             QStringLiteral("この漢字の問題が 10問 そろいません。\r"
                            "まちがいの多い漢字が ふえてから、もういちど ためしてください。"),
             QStringLiteral("ぴよもじ"));
        return;
    }
    // A store of its own: the set being edited in app.store is not touched.
    ProblemStore set;
    for (int slot = 0; slot < runLength; ++slot) {
        set.mondai[slot] = problems[slot].mondai;
        set.kotae[slot] = problems[slot].kotae;
        set.iti[slot] = problems[slot].iti;
        set.mojisu[slot] = problems[slot].mojisu;
    }
    // The index of the last problem, not the count.
    set.saigo = runLength - 1;
    const SetSaving saved = saveSetAs(app.sys, cd1, set);
    // A result other than Failed or Saved ends without a message.
    if (saved == SetSaving::Failed)
        tell(app.sys, QStringLiteral("この問題は保存できません。"), QStringLiteral("エラー"));
    else if (saved == SetSaving::Saved)
        tell(app.sys,
             QStringLiteral("問題を保存しました。\r表紙の一覧から、学習やプリントができます。"),
             QStringLiteral("ぴよもじ"));
}

void frmkurasu::cmdtojiru_Click() { close(); }

} // namespace piyomoji
