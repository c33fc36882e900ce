#include "start/frmsiyousya.h"

#include "core/filestem.h"
#include "core/learnerlist.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/inputboxes.h"
#include "platform/textvalidator.h"
#include "platform/widgets.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace piyomoji {

namespace {

void tellCannotSave(Platform &sys)
{
    sys.messageBox(QStringLiteral("がくしゅうする人の リストを ほぞんできません。"),
                   QStringLiteral("エラー"), Platform::Buttons::Ok);
}

// Why the name box's text cannot be a new learner's name, in words a child's parent reads;
// empty when it can.
QString refusalOf(const QString &name)
{
    const QString cannot = QStringLiteral("その なまえは つかえません。\r");
    switch (stemFault(name)) {
    case StemFault::None:
        if (fitsFileNameLength(name)) return {};
        return cannot + QStringLiteral("なまえが ながすぎます。もっと みじかく してください。");
    case StemFault::Empty:
        return QStringLiteral("なまえを いれてください。");
    case StemFault::OnlyDots:
        return cannot + QStringLiteral("「.」だけでは なまえに なりません。");
    case StemFault::LeadingBlank:
        return cannot + QStringLiteral("なまえの はじめに くうはくを いれないでください。");
    case StemFault::ForbiddenCharacter:
        return cannot + QStringLiteral("「%1」は なまえに つかえない もじです。")
                            .arg(forbiddenCharacterOf(name));
    case StemFault::OwnDataFile:
        return cannot +
               QStringLiteral("「%1」は ぴよもじが じぶんの ファイルに つかう なまえです。")
                   .arg(name);
    case StemFault::DeviceName:
        return cannot +
               QStringLiteral("「%1」は パソコンが とくべつに つかう なまえです。").arg(name);
    case StemFault::OutsideCodePage:
        return cannot + QStringLiteral(
                            "つかえない もじ（えもじや いちぶの かんじ など）が はいっています。");
    }
    return cannot;
}

bool isArrowKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Left || key.key() == Qt::Key_Right || key.key() == Qt::Key_Up ||
           key.key() == Qt::Key_Down;
}

bool isEnterKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

bool isPickKey(const QKeyEvent &key)
{
    return isEnterKey(key) || (key.modifiers() == Qt::NoModifier && key.key() == Qt::Key_Space);
}

} // namespace

frmsiyousya::frmsiyousya(App &application, QWidget *parent)
    : QDialog(parent, Qt::Dialog | titleAndCloseBox), area(new QWidget(this)), app(application),
      modes(new QButtonGroup(this))
{
    setObjectName("frmsiyousya");
    setWindowTitle(QStringLiteral("がくしゅうするひとをえらびます"));
    setBackground(area, vbColor(0x0080FFFF));
    buildControls();
    buildMenusAndLayout();
}

void frmsiyousya::buildControls()
{
    const QColor cyan = vbColor(0x00FFFF00);
    Option1 = makeButton(area, "Option1", "みんなでする", cyan, "いろいろな人が自由にするとき");
    Option2 = makeButton(area, "Option2", "ひとりでする", cyan, "自分だけの学習の記録をつけるとき");
    Option3 = makeButton(area, "Option3", "あたらしくする", cyan, "学習者が新しくなるとき");
    for (QPushButton *option : {Option1, Option2, Option3}) {
        option->setFont(screenFont(msMincho, 12));
        makeOptionButton(option, modes);
        option->installEventFilter(this);
    }
    Text1 = new QLineEdit(area);
    Text1->setObjectName("Text1");
    Text1->setAccessibleName(QStringLiteral("なまえ"));
    Text1->setFont(screenFont(msMincho, 15.75));
    askForJapanese(Text1);
    // The name goes into the results file as a quoted text as well.
    Text1->setValidator(new QuotedTextValidator(Text1, app.sys));
    Text1->installEventFilter(this);
    cmddel = makeButton(area, "cmddel", "なまえをけす", vbColor(0x00FF00FF), "学習者を消します。");
    cmddel->setFont(screenFont(msMincho, 12));
    cmddel->setEnabled(false);
    List1 = new QListWidget(area);
    List1->setObjectName("List1");
    List1->setAccessibleName(QStringLiteral("がくしゅうする人"));
    List1->setFont(screenFont(msMincho, 15.75));
    List1->installEventFilter(this);
    Command2 = makeButton(area, "Command2", "もどる", vbColor(0x0000FF00), "学習を始めます。");
    Command2->setFont(screenFont(msMincho, 20.25, true));

    place(Option1, 137, 33, 16, 8);
    place(Option2, 137, 33, 160, 8);
    place(Option3, 137, 33, 304, 8);
    place(Text1, 217, 33, 16, 48);
    place(cmddel, 137, 33, 304, 48);
    place(List1, 169, 130, 32, 88);
    place(Command2, 153, 105, 264, 104);

    setTabChain({List1, Text1, Command2, Option1, Option2, Option3, cmddel});

    // A mode put down in any way (a click, the keyboard, a screen reader) runs its handler.
    connect(Option1, &QPushButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QPushButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(Option3, &QPushButton::toggled, this, [this](bool on) {
        if (on) Option3_Click();
    });
    // Picking an entry runs List1_Click when the selection moves, and also on a click on
    // the entry that is selected already (after みんなでする and ひとりでする again).
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmsiyousya::List1_Click);
    connect(List1, &QListWidget::itemClicked, this, &frmsiyousya::List1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmsiyousya::Command2_Click);
    connect(cmddel, &QPushButton::clicked, this, &frmsiyousya::cmddel_Click);
}

void frmsiyousya::buildMenusAndLayout()
{
    auto *bar = new QMenuBar(this);
    QMenu *mnufile = bar->addMenu(QStringLiteral("えらぶ"));
    mnugakusyu =
        mnufile->addAction(QStringLiteral("学習をする"), this, &frmsiyousya::Command2_Click);
    mnuend = mnufile->addAction(QStringLiteral("おわり"), this, &frmsiyousya::mnuend_Click);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(area);
    area->setFixedSize(456, 246);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmsiyousya::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn) Text1_GotFocus();
    // Enter in the name box is もどる, once, whichever button the dialog takes for its
    // default; the input method keeps the Enter that ends a conversion for itself.
    if (watched == Text1 && event->type() == QEvent::KeyPress &&
        isEnterKey(*static_cast<QKeyEvent *>(event))) {
        Command2->click();
        return true;
    }
    // An arrow key puts the next mode down and then moves the focus onto its button; after
    // あたらしくする the focus belongs in the name box, where the name is typed.
    if (modes->buttons().contains(watched) && event->type() == QEvent::KeyPress &&
        isArrowKey(*static_cast<QKeyEvent *>(event))) {
        watched->event(event);
        if (sentaku == NewLearner) Text1->setFocus();
        return true;
    }
    if (watched == List1 && event->type() == QEvent::KeyPress &&
        isPickKey(*static_cast<QKeyEvent *>(event)) && List1->currentItem()) {
        // Space or Enter picks the current entry as a click does, selected already or not.
        List1->currentItem()->setSelected(true);
        List1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmsiyousya::done(int result)
{
    // Closed after ひとりでする or あたらしくする without a learner chosen: the mode goes back
    // to everyone, so that the next run is recorded in the shared file, not dropped.
    if (app.state.hitori && app.state.namae.isEmpty()) app.state.hitori = false;
    QDialog::done(result);
}

void frmsiyousya::Form_Load()
{
    Text1->hide();
    List1->hide();
    adjustSize();
    const QSize display = app.sys.displaySize();
    move((display.width() - width()) / 2, (display.height() - height()) / 2);
    app.sys.enterProgramFolder();
    if (const auto names = readLearnerList()) {
        List1->addItems(*names);
    } else {
        listUnreadable = true;
        app.sys.messageBox(QStringLiteral("がくしゅうする人の リストが よめません。"),
                           QStringLiteral("エラー"), Platform::Buttons::Ok);
    }
    Option1->setChecked(true);
    Option1_Click();
    app.state.hitori = false;
    app.state.namae.clear();
    sentaku = Everyone;
    Command2->setFocus();
}

void frmsiyousya::Option1_Click()
{
    app.state.hitori = false;
    sentaku = Everyone;
    app.state.namae.clear();
    Command2->setEnabled(true);
    cmddel->setEnabled(false);
    Text1->hide();
    List1->hide();
}

void frmsiyousya::Option2_Click()
{
    app.state.hitori = true;
    sentaku = ListedLearner;
    Command2->setEnabled(false);
    mnugakusyu->setEnabled(false);
    Text1->hide();
    List1->show();
}

void frmsiyousya::Option3_Click()
{
    app.state.hitori = true;
    Command2->setEnabled(false);
    cmddel->setEnabled(false);
    Text1->show();
    Text1->setFocus();
    Text1_GotFocus();
    sentaku = NewLearner;
}

void frmsiyousya::Text1_GotFocus()
{
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
}

void frmsiyousya::List1_Click()
{
    if (List1->selectedItems().isEmpty()) return;
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
    cmddel->setEnabled(true);
}

void frmsiyousya::Command2_Click()
{
    if (sentaku == Everyone) {
        app.state.namae.clear();
        close();
    } else if (sentaku == ListedLearner) {
        const QList<QListWidgetItem *> selected = List1->selectedItems();
        app.state.namae = selected.isEmpty() ? QString() : selected.first()->text();
        if (!app.state.namae.isEmpty()) close();
    } else if (sentaku == NewLearner) {
        addNewLearner();
    }
}

// A name that is empty, cannot be a file's stem or is too long for a file's name keeps the
// dialog open, saying why.
void frmsiyousya::addNewLearner()
{
    const QString name = Text1->text();
    if (const QString refusal = refusalOf(name); !refusal.isEmpty()) {
        app.sys.messageBox(refusal, QStringLiteral("エラー"), Platform::Buttons::Ok);
        Text1->setFocus();
        return;
    }
    // A learner who is listed already is chosen as picking the entry and もどる would: one
    // entry, and the results file as it is.
    const int listed = int(listedNames().indexOf(name));
    if (listed >= 0) {
        List1->setCurrentRow(listed);
        app.state.namae = name;
        close();
        return;
    }
    app.sys.enterProgramFolder();
    const auto names = listUnreadable ? std::nullopt : addLearner(name);
    if (!names) {
        tellCannotSave(app.sys);
        return;
    }
    showNames(*names);
    List1->setCurrentRow(int(names->indexOf(name)));
    app.state.namae = name;
    close();
}

void frmsiyousya::cmddel_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty()) return;
    app.sys.enterProgramFolder();
    if (app.sys.messageBox(QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"),
                           Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    const auto names = listUnreadable ? std::nullopt : removeLearner(selected.first()->text());
    if (!names) {
        tellCannotSave(app.sys);
        return;
    }
    showNames(*names);
    if (List1->count() > 0) {
        List1->setCurrentRow(List1->count() - 1);
        List1_Click();
    }
}

void frmsiyousya::mnuend_Click() { app.sys.endProgram(); }

QStringList frmsiyousya::listedNames() const
{
    QStringList names;
    for (int i = 0; i < List1->count(); ++i) names << List1->item(i)->text();
    return names;
}

// The list as the file holds it now, with what other PCs sharing the folder changed too.
void frmsiyousya::showNames(const QStringList &names)
{
    const QSignalBlocker quiet(List1);
    List1->clear();
    List1->addItems(names);
}

} // namespace piyomoji
