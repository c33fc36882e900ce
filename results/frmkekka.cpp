#include "results/frmkekka.h"

#include "core/resultstable.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/inputboxes.h"
#include "platform/textvalidator.h"
#include "platform/widgets.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace piyomoji {

namespace {

// The table's columns, one a line.
const QString format = QStringLiteral("^回　数　|"
                                      "^　　名　　　　前　　　|"
                                      "^学習した日 |"
                                      "^学  年  |"
                                      "^    学 習 し た 内 容 　　   |"
                                      ">得　点   ");

void tellCannotSave(Platform &sys)
{
    sys.messageBox(QStringLiteral("せいせきを ほぞんできませんでした。"), QStringLiteral("エラー"),
                   Platform::Buttons::Ok);
}

} // namespace

frmkekka *frmkekka::load(App &app, QWidget *parent)
{
    auto *screen = new frmkekka(app, parent);
    screen->Form_Load();
    return screen;
}

frmkekka::frmkekka(App &application, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      area(new QWidget(this)), lblnamae(new QLabel(area)), txtnamae(new QLineEdit(area)),
      Grid1(new Grid(area)), cmdkesu(new QPushButton(QStringLiteral("消す"), area)),
      cmdok(new QPushButton(QStringLiteral("OK"), area)), app(application),
      table(new ResultsTable(log, this)), grades(new QButtonGroup(this))
{
    setObjectName("frmkekka");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ　成績だよ"));

    lblnamae->setObjectName("lblnamae");
    txtnamae->setObjectName("txtnamae");
    txtnamae->setAccessibleName(QStringLiteral("名前"));
    askForJapanese(txtnamae);
    txtnamae->setValidator(new QuotedTextValidator(txtnamae, app.sys));
    txtnamae->installEventFilter(this);
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName(QStringLiteral("せいせき"));
    cmdkesu->setObjectName("cmdkesu");
    setButtonColor(cmdkesu, vbColor(0x0000FFFF));
    cmdok->setObjectName("cmdok");
    setButtonColor(cmdok, vbColor(0x0000FF00));
    cmdok->setDefault(true);

    // Grade button 0 is made here; the load step makes the other five like it.
    op1[0] = new QPushButton(area);
    op1[0]->setObjectName("op1_0");
    setButtonColor(op1[0], vbColor(0x00FF00FF));
    makeOptionButton(op1[0], grades, 0);
    // A grade button put down in any way (a click, the keyboard, a screen reader's toggle)
    // chooses its grade.
    connect(grades, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) op1_Click(id);
    });

    connect(cmdok, &QPushButton::clicked, this, &frmkekka::cmdok_Click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmkekka::cmdkesu_Click);
    buildMenusAndLayout();
}

void frmkekka::buildMenusAndLayout()
{
    auto *bar = new QMenuBar(this);
    QMenu *mnufile = bar->addMenu(QStringLiteral("えらぶ(&F)"));
    mnukesu =
        mnufile->addAction(QStringLiteral("せいせきをけす(&K)"), this, &frmkekka::mnukesu_Click);
    mnukesu->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    mnuend = mnufile->addAction(QStringLiteral("おわる(&X)"), this, &frmkekka::cmdok_Click);
    mnuend->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    mnuhelp = bar->addAction(QStringLiteral("つかいかた(&H)"), this, &frmkekka::mnuhelp_Click);

    // The controls keep their places when the window is resized.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(area);
}

void frmkekka::Form_Load()
{
    app.sys.enterProgramFolder();
    const QSize display = app.sys.displaySize();
    bairitu = windowScale(display);
    setFont(screenFont(msPGothic, 9 * bairitu));
    resize(px(640 * bairitu), px(480 * bairitu));
    move((display.width() - width()) / 2, (display.height() - height()) / 2);
    set_kekka();
    set_hyou();

    readAndRecord();
    lblnamae->setText(QStringLiteral("あなたの名前をかいてね。"));
    if (app.state.hitori) txtnamae->setText(app.state.namae);
}

// Reads the log and, when a run is to be recorded, has it recorded in the file, which also
// tells the name and grade to offer; messages come after the file's lock is let go.
void frmkekka::readAndRecord()
{
    OpenedResults opened =
        app.state.kiroku ? recordRun(app.state, app.sys.currentDateTime()) : readResults(app.state);
    log = std::move(opened.log);
    change = std::move(opened.change);
    table->logChanged();
    if (opened.lastRead) restoreFrom(*opened.lastRead);
    if (opened.outcome.kind == ResultsOutcome::Unreadable) {
        app.sys.messageBox(QStringLiteral("せいせきの ファイルが よめません。\r"
                                          "せいせきは のこせません。"),
                           QStringLiteral("エラー"), Platform::Buttons::Ok);
    } else if (!opened.outcome) {
        // The run is kept and saved in the background as soon as its file takes it, also
        // when the learner never presses OK.
        if (change.named && !change.namedInFile)
            pending = app.pendingRuns.keep(app.state, *change.named);
        tellNotRecorded(opened.outcome);
    }
}

// The name box and the grade of the latest record as read.
void frmkekka::restoreFrom(const ResultsRecord &record)
{
    txtnamae->setText(record[ResultsCell::Name]);
    const int index = gradeIndex(record[ResultsCell::Grade]);
    op1[size_t(index)]->setChecked(true);
    op1_Click(index);
}

void frmkekka::set_kekka()
{
    placeScaled(Grid1, bairitu, 580, 280, 30, 80);
    placeScaled(lblnamae, bairitu, 200, 20, 50, 20);
    placeScaled(txtnamae, bairitu, 150, 20, 300, 20);
    placeScaled(cmdkesu, bairitu, 100, 40, 250, 370);
    placeScaled(cmdok, bairitu, 100, 40, 400, 370);
    placeScaled(op1[0], bairitu, 50, 20, 50, 50);
    for (int i = 1; i < int(op1.size()); ++i) {
        auto *option = new QPushButton(area);
        option->setObjectName(QStringLiteral("op1_%1").arg(i));
        option->setPalette(op1[0]->palette());
        makeOptionButton(option, grades, i);
        placeScaled(option, bairitu, 50, 20, 50 * (i + 1), 50);
        option->show();
        op1[size_t(i)] = option;
    }
    for (int i = 0; i < int(op1.size()); ++i) op1[size_t(i)]->setText(gradeName(i));
    setTabChain({txtnamae, op1[0], op1[1], op1[2], op1[3], op1[4], op1[5], Grid1, cmdkesu, cmdok});
    op1[0]->setChecked(true);
    op1_Click(0);
}

// The table shows the log: a row for every record it can hold, labelled 1回目 to 51回目.
void frmkekka::set_hyou()
{
    Grid1->setModel(table);
    Grid1->setFormatString(format);
}

void frmkekka::save()
{
    // A log whose file could not be read was reported when it loaded and is never saved
    // over that file; once the learner has cleared it, the file may be started afresh.
    if (log.readFailed) {
        if (cleared) startAfresh();
        return;
    }
    // The run may have been saved in the background meanwhile: then OK only names it.
    if (pending && !app.pendingRuns.waiting(*pending)) {
        change.namedInFile = true;
        pending.reset();
    }
    const ResultsOutcome outcome = saveResultsChange(app.state, change, txtnamae->text(), gakunen);
    if (pending) {
        // Saved now, or cleared by the learner: it waits no more; else it waits with the
        // name and the grade given.
        if (outcome || change.cleared.contains(*change.named))
            app.pendingRuns.drop(*pending);
        else
            app.pendingRuns.rename(*pending, txtnamae->text(), gakunen);
    }
    if (!outcome) tellNotRecorded(outcome);
}

// A save that failed is told each time; a run kept to be saved later because its file was busy,
// and anything that cannot be saved in a folder that takes no files, once a start.
void frmkekka::tellNotRecorded(ResultsOutcome outcome)
{
    const bool busy = outcome.kind == ResultsOutcome::Busy && app.folderWritable;
    if (busy || !app.folderWritable) {
        if (app.toldNotRecorded) return;
        app.toldNotRecorded = true;
    }
    if (busy)
        app.sys.messageBox(QStringLiteral("いまは せいせきを ほぞんできません。\r"
                                          "あとで ほぞんします。"),
                           QStringLiteral("ぴよもじ"), Platform::Buttons::Ok);
    else
        tellCannotSave(app.sys);
}

// Asks before anything is done; the unreadable file is kept under a new name, never lost.
void frmkekka::startAfresh()
{
    if (app.sys.messageBox(
            QStringLiteral("せいせきの ファイルが よめません。あたらしく しますか。"),
            QStringLiteral("ぴよもじ"), Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    const QString kept = startResultsAfresh(app.state, log);
    if (kept.isEmpty()) {
        tellCannotSave(app.sys);
        return;
    }
    app.sys.messageBox(
        QStringLiteral("よめない ファイルは「%1」に なまえを かえて のこしました。").arg(kept),
        QStringLiteral("ぴよもじ"), Platform::Buttons::Ok);
}

void frmkekka::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QMetaObject::invokeMethod(this, &frmkekka::Form_Activate, Qt::QueuedConnection);
}

// The name box would take the menu's shortcuts for itself (Ctrl+X as cut, Ctrl+K as delete
// to the end of the line); they go to the menu, as everywhere else on the screen.
bool frmkekka::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtnamae && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        if (pressed == mnuend->shortcut() || pressed == mnukesu->shortcut()) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmkekka::Form_Activate()
{
    if (log.kensu <= ResultsLog::fileLimit) return;
    app.sys.messageBox(QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"),
                       QStringLiteral("いっぱいだよ"), Platform::Buttons::Ok);
}

void frmkekka::op1_Click(int index) { gakunen = op1[size_t(index)]->text(); }

void frmkekka::cmdok_Click()
{
    hide();
    log.kekka_kakutei(txtnamae->text(), gakunen);
    save();
    if (!app.state.kiroku) close();
}

void frmkekka::mnukesu_Click()
{
    if (app.sys.messageBox(QStringLiteral("成績を消していいですか。"), QStringLiteral("ぴよもじ"),
                           Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    for (const ResultsRecord &record : log.held()) change.cleared.append(record);
    log.kekka_kesu();
    cleared = true;
    table->logChanged();
}

void frmkekka::cmdkesu_Click()
{
    mnukesu_Click();
    cmdok->setFocus();
}

void frmkekka::mnuhelp_Click()
{
    app.sys.messageBox(
        QStringLiteral("成績は５０回まで記録できます\r成績を部分的に消すことはできません。"),
        QStringLiteral("成績について"), Platform::Buttons::Ok);
}

} // namespace piyomoji
