#include "editor/frmmondai.h"

#include "core/askingorder.h"
#include "core/number.h"
#include "core/setname.h"
#include "editor/problemnotes.h"
#include "editor/questionpreview.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/dictionaries.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/inputboxes.h"
#include "platform/textvalidator.h"
#include "platform/widgets.h"
#include "worksheet/sheetoutput.h"
#include "worksheet/worksheet.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

namespace piyomoji {

namespace {

// The drawing area below the menu bar, in pixels.
constexpr int areaWidth = 479;
constexpr int areaHeight = 233;
// Below it the problem as the practice screen shows it, its design 1016 units wide drawn
// across the preview, and the notes on the problem.
constexpr int previewLeft = 8;
constexpr int previewWidth = 463;
constexpr int previewHeight = 52;
constexpr double practiceWidth = 1016;
constexpr double questionSize = 64; // the practice screen's question, in design units
constexpr double questionLeft = 50;
constexpr int notesHeight = 50;
constexpr int panelHeight = previewHeight + notesHeight + 8;

// Typing limits of the boxes, in characters.
constexpr int questionLimit = 10;
constexpr int answerLimit = 2;
constexpr int numberLimit = 1;

const QString deleteTitle = QStringLiteral("問題の削除");

// Said when a set of fewer than ten problems has been saved.
const QString shortSetNote =
    QStringLiteral("保存しました。\r"
                   "問題が %1 問しかないので、このままでは練習に使えません。"
                   "練習は１０問でします。");

// Why the save dialog refuses a name.
const QString notListed = QStringLiteral("この名前では、表紙に出てきません。\r"
                                         "「.」ではじめずに、終わりを「.kam」にしてください。");
const QString notRecordable = QStringLiteral("この名前には、成績に書けない文字"
                                             "（「\"」や絵文字など）があります。\r"
                                             "ほかの名前にしてください。");

// A caption in the editor's font. Captions sit at the top of their boxes, level with the
// text of the boxes beside them.
QLabel *makeCaption(QWidget *parent, const char *name, const char *text, double points,
                    Qt::Alignment horizontal)
{
    QLabel *label = makeLabel(parent, name, QString::fromUtf8(text), horizontal | Qt::AlignTop);
    label->setFont(screenFont(msPGothic, points));
    return label;
}

QLineEdit *makeBox(QLineEdit *box, const char *name, const char *accessibleName, const QFont &font,
                   int limit)
{
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    box->setFont(font);
    box->setMaxLength(limit);
    return box;
}

QString heading(int number) { return QStringLiteral("第 %1 問").arg(number); }

QString totalLine(int count) { return QStringLiteral("全部で %1 問です。").arg(count); }

void showError(Platform &sys, const QString &text)
{
    sys.messageBox(text, QStringLiteral("エラー"), Platform::Buttons::Ok);
}

// Whether a save would write the same file for both: the same saigo and slots 0 to saigo.
bool sameSet(const ProblemStore &a, const ProblemStore &b)
{
    if (a.saigo != b.saigo) return false;
    for (int i = 0; i <= a.lastHeldSlot(); ++i)
        if (a.mondai[i] != b.mondai[i] || a.kotae[i] != b.kotae[i] || a.iti[i] != b.iti[i] ||
            a.mojisu[i] != b.mojisu[i])
            return false;
    return true;
}

} // namespace

frmmondai::frmmondai(App &application)
    : QMainWindow(nullptr, Qt::Window | titleAndCloseBox), area(new QWidget(this)),
      cd1(application.sys), app(application)
{
    setObjectName("frmmondai");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("問題を作る"));
    auto *body = new QWidget(this);
    area->setParent(body);
    setCentralWidget(body);
    buildControls();
    buildPreview(body);
    buildMenus();
    // A fixed frame around a drawing area of exactly 479 × 233 below the menu bar, and the
    // preview with the notes below that.
    area->setFixedSize(areaWidth, areaHeight);
    body->setFixedSize(areaWidth, areaHeight + panelHeight);
    setFixedSize(areaWidth, areaHeight + panelHeight + menuBar()->heightForWidth(areaWidth));
}

void frmmondai::buildControls()
{
    const QColor yellow = vbColor(0x0000FFFF);

    Label1 = makeCaption(area, "Label1", "第１問", 14.25, Qt::AlignHCenter);
    Label2 = makeCaption(area, "Label2", "", 12, Qt::AlignLeft);
    setTextColor(Label2, vbColor(0x000000FF));
    Label3 =
        makeCaption(area, "Label3", "問題（１０文字まで、漢字にするところはカタカナかひらがなで）",
                    12, Qt::AlignHCenter);
    Label4 = makeCaption(area, "Label4", "答え（２文字まで）", 14.25, Qt::AlignHCenter);
    Label5 = makeCaption(area, "Label5", "位置", 12, Qt::AlignHCenter);
    Label6 = makeCaption(area, "Label6", "文字数", 12, Qt::AlignLeft);

    // The question box is a one-line box: ten characters of its font take little more than
    // half its width, so a question never wraps, and Enter is left to the default button.
    auto *question = new LimitedBox(area);
    connect(question, &LimitedBox::cut, this, &frmmondai::Text1_Cut);
    Text1 = makeBox(question, "Text1", "問題", screenFont(msMincho, 20.25), questionLimit);
    Text2 = makeBox(new QLineEdit(area), "Text2", "答え", screenFont(msMincho, 20.25), answerLimit);
    // Position and length take plain half-width characters: no input method. A full-width
    // digit that reaches them all the same is read as the number it shows.
    Text3 = makeBox(new NumberBox(area), "Text3", "位置", screenFont(msPGothic, 12), numberLimit);
    Text4 = makeBox(new NumberBox(area), "Text4", "文字数", screenFont(msPGothic, 12), numberLimit);
    // Question and answer are Japanese and go into quoted texts of the problem file.
    for (QLineEdit *box : {Text1, Text2}) {
        askForJapanese(box);
        box->setValidator(new QuotedTextValidator(box, app.sys));
    }
    Text3->setToolTip(QStringLiteral("答えが前から何文字めかを書く"));
    Text4->setToolTip(QStringLiteral("答えの文字数を書く"));

    cmdyomikomu = makeButton(area, "cmdyomikomu", "よみこむ", std::nullopt,
                             "今まで作った問題をよみこみます。");
    cmdmodoru = makeButton(area, "cmdmodoru", "もどる", yellow, "前の問題にもどります。");
    cmdtugi = makeButton(area, "cmdtugi", "次の問題", yellow, "次の問題を作ります。");
    cmdkesu = makeButton(area, "cmdkesu", "けす", yellow, "問題をけします。");
    cmdhozon =
        makeButton(area, "cmdhozon", "保存する", vbColor(0x0000FF00), "作った問題を保存します。");
    cmdcancel =
        makeButton(area, "cmdcancel", "表紙へ", vbColor(0x00FFFF00), "前の画面にもどります。");
    for (QPushButton *button : {cmdyomikomu, cmdmodoru, cmdtugi, cmdkesu, cmdhozon, cmdcancel}) {
        button->setFont(screenFont(msPGothic, 12));
        button->setAutoDefault(false);
    }

    place(Label1, 121, 25, 16, 8);
    place(Label2, 153, 33, 144, 0);
    place(cmdyomikomu, 89, 33, 368, 0);
    place(Label3, 417, 25, 8, 56);
    place(Text1, 457, 49, 8, 80);
    place(Label4, 153, 25, 0, 152);
    place(Text2, 89, 49, 152, 136);
    place(Label5, 57, 33, 256, 152);
    place(Text3, 33, 33, 304, 144);
    place(Label6, 57, 33, 368, 152);
    place(Text4, 33, 33, 424, 144);
    place(cmdmodoru, 65, 33, 8, 192);
    place(cmdtugi, 105, 33, 80, 192);
    place(cmdkesu, 73, 33, 192, 192);
    place(cmdhozon, 73, 33, 280, 192);
    place(cmdcancel, 65, 33, 368, 192);

    setTabChain({Text1, Text2, Text3, Text4, cmdtugi, cmdhozon, cmdcancel, cmdmodoru, cmdyomikomu,
                 cmdkesu});
    // Enter in any box, the question box included, runs 次の問題.
    setDefaultButton(this, cmdtugi);

    connect(cmdtugi, &QPushButton::clicked, this, &frmmondai::cmdtugi_Click);
    connect(cmdmodoru, &QPushButton::clicked, this, &frmmondai::cmdmodoru_Click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmmondai::cmdkesu_Click);
    connect(cmdhozon, &QPushButton::clicked, this, &frmmondai::cmdhozon_Click);
    connect(cmdyomikomu, &QPushButton::clicked, this, &frmmondai::cmdyomikomu_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmmondai::cmdcancel_Click);
}

void frmmondai::buildPreview(QWidget *body)
{
    // A panel of its own, after the drawing area: the area's controls come first to those
    // who walk the window's controls.
    auto *panel = new QWidget(body);
    panel->setGeometry(0, areaHeight, areaWidth, panelHeight);
    const double scale = previewWidth / practiceWidth;
    picmihon = new QuestionPreview(panel, questionSize * scale, int(questionLeft * scale), 4);
    picmihon->setObjectName("picmihon");
    picmihon->setAccessibleName(QStringLiteral("見本"));
    picmihon->setGeometry(previewLeft, 0, previewWidth, previewHeight);
    lblchui = makeCaption(panel, "lblchui", "", 10.5, Qt::AlignLeft);
    setTextColor(lblchui, vbColor(0x000000FF));
    lblchui->setWordWrap(true);
    lblchui->setGeometry(previewLeft, previewHeight + 4, previewWidth, notesHeight);

    // A changed question drops the note of what its box left out before.
    connect(Text1, &QLineEdit::textChanged, this, [this] { cutNote.clear(); });
    for (QLineEdit *box : {Text1, Text2, Text3, Text4})
        connect(box, &QLineEdit::textChanged, this, &frmmondai::showMihon);
    connect(Text1, &QLineEdit::selectionChanged, this, &frmmondai::Text1_SelectionChange);
    for (QLineEdit *box : {Text3, Text4})
        connect(box, &QLineEdit::textEdited, this, &frmmondai::selectStretch);
    Text1->installEventFilter(this);
}

void frmmondai::buildMenus()
{
    mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnuyomikomu =
        mnufile->addAction(QStringLiteral("よみこむ"), this, &frmmondai::cmdyomikomu_Click);
    mnufile->addSeparator();
    mnuhajimekara =
        mnufile->addAction(QStringLiteral("はじめから"), this, &frmmondai::mnuhajimekara_Click);
    mnufile->addSeparator();
    mnuhozon = mnufile->addAction(QStringLiteral("保存する"), this, &frmmondai::cmdhozon_Click);
    mnupurinto =
        mnufile->addAction(QStringLiteral("プリントをつくる"), this, &frmmondai::mnupurinto_Click);
    mnuinsatu = mnufile->addAction(QStringLiteral("プリントをいんさつする"), this,
                                   &frmmondai::mnuinsatu_Click);
    mnuinsatu->setVisible(false);
    mnurensyupurinto = mnufile->addAction(QStringLiteral("れんしゅうプリントをつくる"), this,
                                          &frmmondai::mnurensyupurinto_Click);
    mnurensyuinsatu = mnufile->addAction(QStringLiteral("れんしゅうプリントをいんさつする"), this,
                                         &frmmondai::mnurensyuinsatu_Click);
    mnurensyuinsatu->setVisible(false);
    mnutategaki =
        mnufile->addAction(QStringLiteral("たてがき"), this, &frmmondai::mnutategaki_Click);
    mnutategaki->setCheckable(true);
    mnufile->addSeparator();
    mnucancel = mnufile->addAction(QStringLiteral("表紙へ"), this, &frmmondai::cmdcancel_Click);
    mnufile->addSeparator();
    mnuend = mnufile->addAction(QStringLiteral("おわりにする"), this, &frmmondai::mnuend_Click);

    mnumondai = menuBar()->addMenu(QStringLiteral("問題"));
    mnutugi = mnumondai->addAction(QStringLiteral("次の問題"), this, &frmmondai::cmdtugi_Click);
    mnumodoru = mnumondai->addAction(QStringLiteral("もどる"), this, &frmmondai::cmdmodoru_Click);
    mnumondai->addSeparator();
    mnukesu = mnumondai->addAction(QStringLiteral("けす"), this, &frmmondai::cmdkesu_Click);

    mnusetumei = menuBar()->addAction(QStringLiteral("位置と文字数について"), this,
                                      &frmmondai::mnusetumei_Click);

    connect(mnufile, &QMenu::aboutToShow, this, &frmmondai::mnufile_Click);
}

void frmmondai::Form_Load()
{
    const QSize display = app.sys.displaySize();
    const QSize outer = frameGeometry().size();
    move((display.width() - outer.width()) / 2, (display.height() - outer.height()) / 2);
    yomikomi = false;
    app.store.saigo = 0;
    ima = 0;
    for (int i = 0; i <= ProblemStore::lastEditableSlot; ++i) {
        app.store.iti[i] = 0;
        app.store.mojisu[i] = 0;
    }
    Text1->setFocus();
    savedSet = shownSet();
    showMihon();
}

// ---- The boxes ------------------------------------------------------------------------

// A box shows what it is given in full: the typing limit binds what is typed, never what
// the program puts there. A longer text (a loaded file may hold one) widens the limit to
// its own length until the box is filled anew, so that storing the boxes gives it back.
void frmmondai::setBox(QLineEdit *box, const QString &text)
{
    const int limit = box == Text1 ? questionLimit : box == Text2 ? answerLimit : numberLimit;
    box->setMaxLength(std::max(limit, int(text.size())));
    box->setText(text);
}

void frmmondai::clearBoxes()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4}) setBox(box, QString());
}

void frmmondai::storeBoxes(ProblemStore &store) const
{
    store.mondai[ima] = Text1->text();
    store.kotae[ima] = Text2->text();
    store.iti[ima] = shownNumber(Text3->text());
    store.mojisu[ima] = shownNumber(Text4->text());
}

// The set as 保存する would write it now: the store with the boxes in slot ima.
ProblemStore frmmondai::shownSet() const
{
    ProblemStore set = app.store;
    storeBoxes(set);
    return set;
}

void frmmondai::showSlot(int k)
{
    setBox(Text1, app.store.mondai[k]);
    setBox(Text2, app.store.kotae[k]);
    setBox(Text3, QString::number(app.store.iti[k]));
    setBox(Text4, QString::number(app.store.mojisu[k]));
}

// Slots 0 to 9 emptied; slot 10 keeps what it holds.
void frmmondai::clearSet()
{
    for (int i = 0; i <= ProblemStore::lastEditableSlot; ++i) app.store.clearSlot(i);
}

// ---- Moving, deleting, starting over --------------------------------------------------

void frmmondai::cmdtugi_Click()
{
    ProblemStore &store = app.store;
    // The tenth problem is the last one the editor writes; only a save stores it.
    if (ima >= ProblemStore::lastEditableSlot) {
        Label1->setText(QStringLiteral("第10問"));
        return;
    }
    storeBoxes(store);
    ++ima;
    setBox(Text1, store.mondai[ima]);
    setBox(Text2, store.kotae[ima]);
    // Position and length show what the slot holds; one that holds 0 was never given a
    // number and shows an empty box, except in a loaded set, where every number shows.
    const auto number = [this](qint16 value) {
        return yomikomi || value != 0 ? QString::number(value) : QString();
    };
    setBox(Text3, number(store.iti[ima]));
    setBox(Text4, number(store.mojisu[ima]));
    Label1->setText(heading(ima + 1));
    // The set counts the slot just shown, even before anything is typed into it.
    if (ima >= store.saigo) store.saigo = ima;
    Label2->setText(totalLine(store.saigo + 1));
    Text1->setFocus();
}

void frmmondai::cmdmodoru_Click()
{
    if (ima <= 0) return;
    // What was typed on the problem being left is kept.
    storeBoxes(app.store);
    --ima;
    showSlot(ima);
    Label1->setText(heading(ima + 1));
}

void frmmondai::cmdkesu_Click()
{
    ProblemStore &store = app.store;
    if (ima == store.saigo)
        app.sys.messageBox(QStringLiteral("この問題が最後です。"), deleteTitle,
                           Platform::Buttons::Ok);
    if (app.sys.messageBox(QStringLiteral("この問題を消していいですか。もどすことはできません。"),
                           deleteTitle, Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    if (store.removeProblem(ima)) {
        if (ima > 0) --ima;
        showSlot(ima);
        Label1->setText(heading(ima + 1));
        Label2->setText(totalLine(store.saigo + 1));
    } else {
        // The only problem: the boxes still show it as typed.
        Label2->setText(QStringLiteral("問題がありません。"));
    }
}

void frmmondai::mnuhajimekara_Click()
{
    ima = 0;
    app.store.saigo = 0;
    setName.clear();
    clearBoxes();
    Label1->setText(heading(1));
    Label2->setText(totalLine(1));
    clearSet();
    Text1->setFocus();
}

// ---- Saving and loading ---------------------------------------------------------------

void frmmondai::cmdhozon_Click() { save(); }

// 保存する: true when the file was written. Only then does the editor start afresh; a
// cancelled dialog or a failed save keeps the set and the screen as they are.
bool frmmondai::save()
{
    // The boxes reach the store first, whatever follows.
    storeBoxes(app.store);
    if (!app.sys.enterProgramFolder()) {
        showError(app.sys, QStringLiteral("この問題は保存できません。"));
        return false;
    }
    cd1.flags = CommonDialog::overwritePrompt;
    cd1.defaultExt = QStringLiteral("kam");
    cd1.fileName.clear();
    cd1.filter = QStringLiteral("漢字問題|*.kam");
    cd1.nameCheck = [this](const QString &path) { return isUsableSetFile(path); };
    cd1.showSave();
    if (cd1.fileName.isEmpty()) return false;
    if (!app.store.mondai_hozon(cd1.fileName)) {
        showError(app.sys, QStringLiteral("この問題は保存できません。"));
        return false;
    }
    // A shorter set is a valid file, but the cover starts a run on ten problems only.
    if (app.store.saigo + 1 < runLength) {
        app.sys.messageBox(shortSetNote.arg(app.store.saigo + 1), QStringLiteral("問題の保存"),
                           Platform::Buttons::Ok);
    }
    // The total line keeps its text.
    setName.clear();
    app.store.saigo = 0;
    ima = 0;
    clearSet();
    clearBoxes();
    Label1->setText(heading(ima + 1));
    Text1->setFocus();
    savedSet = shownSet();
    return true;
}

// The save dialog takes only a name that the cover lists and that the results can record
// whole when the set is practised; any other it refuses with a message and stays open.
bool frmmondai::isUsableSetFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!isListedSetFile(name)) {
        showError(app.sys, notListed);
        return false;
    }
    if (!isRecordableName(setNameOf(name))) {
        showError(app.sys, notRecordable);
        return false;
    }
    return true;
}

void frmmondai::cmdyomikomu_Click()
{
    if (app.sys.enterProgramFolder()) {
        cd1.filter = QStringLiteral("漢字問題２年|*.ka2|漢字問題ファイル|*.kam");
        cd1.fileName.clear();
        cd1.showOpen();
        // The file is read into a copy of the store, taken over only when all of it was
        // read: a failed load leaves the set as it was. Slots behind the loaded set keep
        // what they held. A cancelled dialog leaves no name, which opens no file.
        ProblemStore loaded = app.store;
        if (loaded.mondai_yomu(cd1.fileName)) {
            app.store = loaded;
            setName = setNameOf(cd1.fileName);
            yomikomi = true;
            showSlot(0);
            ima = 0;
            Label1->setText(QStringLiteral("第%1問").arg(ima + 1));
            Label2->setText(totalLine(app.store.saigo + 1));
            savedSet = shownSet();
            return;
        }
    }
    yomikomi = false;
    showError(app.sys, QStringLiteral("この問題は読み込めません。"));
}

// ---- Printing ------------------------------------------------------------------------

// The printer item shows while the system lists a printer. Asked as the menu opens, so
// that opening the screen does not wait for the print system.
void frmmondai::mnufile_Click()
{
    const bool printer = app.sys.hasPrinter();
    mnuinsatu->setVisible(printer);
    mnurensyuinsatu->setVisible(printer);
    mnutategaki->setChecked(app.tategaki);
}

void frmmondai::mnupurinto_Click() { printSet(SheetKind::Dictation, false); }

void frmmondai::mnuinsatu_Click() { printSet(SheetKind::Dictation, true); }

void frmmondai::mnurensyupurinto_Click() { printSet(SheetKind::Practice, false); }

void frmmondai::mnurensyuinsatu_Click() { printSet(SheetKind::Practice, true); }

void frmmondai::mnutategaki_Click() { app.tategaki = mnutategaki->isChecked(); }

// The boxes reach the store first, as a save stores them; the editor keeps its set and its
// screen. A set read from a file is named after it; one written here has no name yet: the
// sheet is then named after the PDF (or かん字プリント on a printer).
void frmmondai::printSet(SheetKind kind, bool onPrinter)
{
    storeBoxes(app.store);
    SheetOutput output{kind, app.tategaki, app.dictionaries};
    const QList<NamedSet> sets{{setName, Worksheet::problemsOf(app.store)}};
    if (onPrinter)
        printSheets(app.sys, output, sets);
    else
        saveSheets(app.sys, output, sets);
}

// ---- The preview and the notes -------------------------------------------------------

// The problem as the boxes hold it, shown as the practice screen shows it, with its notes.
// The readings are checked once the dictionaries are open; until then, and without them,
// the other notes show alone.
void frmmondai::showMihon()
{
    const EditedProblem problem{Text1->text(), Text2->text(), shownNumber(Text3->text()),
                                shownNumber(Text4->text())};
    picmihon->showProblem(problem.question, problem.iti, problem.mojisu);
    const Dictionary *dictionary =
        app.dictionaries ? app.dictionaries->whenOpen(this, [this] { showMihon(); }) : nullptr;
    QStringList notes = problemNotes(problem, questionLimit, dictionary);
    if (!cutNote.isEmpty())
        notes.prepend(
            QStringLiteral("問題は１０文字までです。「%1」は入りませんでした。").arg(cutNote));
    lblchui->setText(notes.join(QLatin1Char('\n')));
}

void frmmondai::Text1_Cut(const QString &leftOut)
{
    cutNote = leftOut;
    showMihon();
}

// A stretch selected in the question box by the mouse or the keyboard becomes the position
// and the length; a selection the box makes itself (all of it, as the focus comes by Tab)
// and the end of a selection do not change them.
void frmmondai::Text1_SelectionChange()
{
    if (!selecting || !Text1->hasFocus() || !Text1->hasSelectedText()) return;
    setBox(Text3, QString::number(Text1->selectionStart() + 1));
    setBox(Text4, QString::number(Text1->selectedText().size()));
}

// Position and length typed select their stretch in the question box.
void frmmondai::selectStretch()
{
    const int iti = shownNumber(Text3->text());
    const int mojisu = shownNumber(Text4->text());
    if (iti >= 1 && mojisu >= 1 && iti - 1 + mojisu <= Text1->text().size())
        Text1->setSelection(iti - 1, mojisu);
    else
        Text1->deselect();
}

bool frmmondai::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::FocusIn)
            selecting = false;
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            selecting = true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Help, leaving --------------------------------------------------------------------

void frmmondai::mnusetumei_Click()
{
    const QStringList lines = {
        QStringLiteral("位置と文字数を入れると、その部分が"),
        QStringLiteral("赤く色が変わります。"),
        QString(),
        QStringLiteral("位置--漢字に変えたい部分が、前から何文字目か。"),
        QStringLiteral("　　　先頭なら１です。"),
        QString(),
        QStringLiteral("文字数--読み仮名の文字数です。"),
        QStringLiteral("　　　　「かわ」は、２です。"),
    };
    app.sys.messageBox(lines.join(QLatin1Char('\r')), QStringLiteral("読んでね"),
                       Platform::Buttons::Ok);
}

// Leaving with problems changed since the last save or load asks first: はい saves and
// leaves only when the file was written, いいえ leaves without saving, キャンセル stays.
bool frmmondai::mayLeave()
{
    if (sameSet(shownSet(), savedSet)) return true;
    switch (app.sys.messageBox(QStringLiteral("保存していない問題があります。保存しますか。"),
                               QStringLiteral("問題を作る"), Platform::Buttons::YesNoCancel)) {
    case Platform::Answer::Yes:
        return save();
    case Platform::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmmondai::cmdcancel_Click()
{
    if (!mayLeave()) return;
    leaving = true;
    app.screens->openCover();
    close();
}

void frmmondai::mnuend_Click()
{
    if (!mayLeave()) return;
    leaving = true;
    app.sys.endProgram();
}

// The close box asks as 表紙へ does; those that have asked already close at once.
void frmmondai::closeEvent(QCloseEvent *event)
{
    if (!leaving && !mayLeave()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace piyomoji
