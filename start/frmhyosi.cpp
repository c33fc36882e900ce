#include "start/frmhyosi.h"

#include "core/askingorder.h"
#include "core/setname.h"
#include "platform/accessibility.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/fulldisplay.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/widgets.h"
#include "worksheet/sheetoutput.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace piyomoji {

namespace {

// The design grid: 800 units wide, the layout 500 units down.
constexpr float designWidth = 800;
constexpr float designHeight = 500;

} // namespace

// stage is created as a child of area, so area must stay declared before stage in the class:
// members are initialised in declaration order, not in the order of this list.
frmhyosi::frmhyosi(App &application)
    : QMainWindow(nullptr, Qt::Window | titleAndCloseBox), area(new QWidget(this)),
      stage(new QWidget(area)), app(application)
{
    setObjectName("frmhyosi");
    // Closing also deletes the window, so no pointer to it may be used after the close() in
    // startRun or cmdmondai_Click has taken effect.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ。Ver1"));
    setCentralWidget(area);
    // The colour value holds blue, green and red from high byte to low: 0x0080FFFF is blue 80,
    // green FF, red FF, a light yellow.
    setBackground(area, vbColor(0x0080FFFF));
    buildControls();
    buildMenus();
}

void frmhyosi::buildControls()
{
    lbl1 = makeLabel(stage, "lbl1", "もんだいをえらんでね", Qt::AlignCenter, vbColor(0x00FF0000));
    lbl1->setFont(screenFont(msGothic, 12, true));

    File1 = new QListWidget(stage);
    File1->setObjectName("File1");
    File1->setAccessibleName(QStringLiteral("もんだい"));
    // Several sets can be chosen (Ctrl and Shift with a click or the arrows) to print their
    // sheets in one; a run starts on the current one.
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    cmdok = makeButton(stage, "cmdok", "がくしゅうをはじめる", vbColor(0x0000FF00));
    cmdok->setFont(screenFont(msGothic, 12, true));
    cmdok->setEnabled(false);
    cmdseiseki = makeButton(stage, "cmdseiseki", "成績を見る", vbColor(0x0000FFFF));
    cmdmondai = makeButton(stage, "cmdmondai", "問題をつくる", vbColor(0x00FF00FF));
    cmdsiyosya = makeButton(stage, "cmdsiyosya", "学習する人", vbColor(0x00FFFFFF));

    imghyosi = new Picture(QStringLiteral(":/assets/cover.svg"), stage);
    imghyosi->setObjectName("imghyosi");
    setAccessibleRole(imghyosi, QAccessible::Graphic);
    imghyosi->setAccessibleName(QStringLiteral("ぴよもじ"));

    setTabChain({cmdok, cmdseiseki, File1, cmdmondai, cmdsiyosya});
    setDefaultButton(this, cmdok);

    connect(File1, &QListWidget::itemSelectionChanged, this, &frmhyosi::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmhyosi::File1_DblClick);
    connect(cmdok, &QPushButton::clicked, this, &frmhyosi::cmdok_Click);
    connect(cmdseiseki, &QPushButton::clicked, this, &frmhyosi::cmdseiseki_Click);
    connect(cmdmondai, &QPushButton::clicked, this, &frmhyosi::cmdmondai_Click);
    connect(cmdsiyosya, &QPushButton::clicked, this, &frmhyosi::cmdsiyosya_Click);
}

void frmhyosi::buildMenus()
{
    QMenu *mnufile = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    mnugakusyu = mnufile->addAction(QStringLiteral("学習をはじめる"), this, &frmhyosi::cmdok_Click);
    mnupurinto =
        mnufile->addAction(QStringLiteral("プリントをつくる"), this, &frmhyosi::mnupurinto_Click);
    mnuinsatu = mnufile->addAction(QStringLiteral("プリントをいんさつする"), this,
                                   &frmhyosi::mnuinsatu_Click);
    mnuinsatu->setVisible(false);
    mnurensyupurinto = mnufile->addAction(QStringLiteral("れんしゅうプリントをつくる"), this,
                                          &frmhyosi::mnurensyupurinto_Click);
    mnurensyuinsatu = mnufile->addAction(QStringLiteral("れんしゅうプリントをいんさつする"), this,
                                         &frmhyosi::mnurensyuinsatu_Click);
    mnurensyuinsatu->setVisible(false);
    mnutategaki =
        mnufile->addAction(QStringLiteral("たてがき"), this, &frmhyosi::mnutategaki_Click);
    mnutategaki->setCheckable(true);
    mnugakunen = mnufile->addAction(QStringLiteral("おなじ学年をぜんぶえらぶ"), this,
                                    &frmhyosi::mnugakunen_Click);
    mnufile->addSeparator();
    mnuotoari = mnufile->addAction(QStringLiteral("音をだす"), this, &frmhyosi::mnuotoari_Click);
    mnuotonasi =
        mnufile->addAction(QStringLiteral("音を出さない"), this, &frmhyosi::mnuotonasi_Click);
    mnufile->addSeparator();
    mnugakusyusya =
        mnufile->addAction(QStringLiteral("学習する人"), this, &frmhyosi::cmdsiyosya_Click);
    mnumondai = mnufile->addAction(QStringLiteral("問題を作る"), this, &frmhyosi::cmdmondai_Click);
    mnuseiseki =
        mnufile->addAction(QStringLiteral("成績を見る"), this, &frmhyosi::cmdseiseki_Click);
    mnufile->addSeparator();
    mnuend = mnufile->addAction(QStringLiteral("おわる(&X)"), this, &frmhyosi::mnuend_Click);
    mnuend->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    mnuend->setShortcutContext(Qt::WindowShortcut);

    connect(mnufile, &QMenu::aboutToShow, this, &frmhyosi::mnufile_Click);
}

void frmhyosi::Form_Load()
{
    fillDisplay(this, area, app.sys.displaySize(), [this] { layOut(); });
    app.sys.enterProgramFolder();
    layOut();
    app.state.oto = true;
    mnugakusyu->setEnabled(false);
    for (QAction *item : selectionItems()) item->setEnabled(false);
    app.store.saigo = 0;
    listSetFiles();
    // The list's entries measured now, all in one pass, so that the first frame shows them:
    // left to itself, the list measures them from the event loop, and in batches it paints
    // none until the last batch is measured.
    File1->doItemsLayout();
    for (int i = 0; i < runLength; ++i) {
        app.store.mondai[i].clear();
        app.store.kotae[i].clear();
    }
    cmdseiseki->setFocus();
}

// Works from the design figures and not from the current sizes, so repeated calls add up no
// rounding errors. With bairitu 2, lbl1 becomes 1200 by 80 pixels at 200, 80 with font size 60. A
// font of 0, as for the picture, means that no font is set.
void frmhyosi::layOut()
{
    bairitu = fitDesign(area, stage, designWidth, designHeight);
    struct Placement {
        QWidget *control;
        float width, height, left, top, font;
    };
    const Placement placements[] = {
        {lbl1, 600, 40, 100, 40, 30},       {File1, 400, 350, 50, 100, 30},
        {cmdok, 300, 50, 250, 450, 20},     {cmdseiseki, 150, 50, 600, 450, 20},
        {cmdmondai, 150, 50, 600, 380, 16}, {imghyosi, 250, 250, 500, 100, 0},
        {cmdsiyosya, 150, 50, 50, 450, 20},
    };
    for (const Placement &p : placements) {
        place(p.control, px(bairitu * p.width), px(bairitu * p.height), px(bairitu * p.left),
              px(bairitu * p.top));
        if (p.font > 0) setFontSize(p.control, bairitu * p.font);
    }
}

void frmhyosi::listSetFiles()
{
    File1->clear();
    // The program's folder's sets, and those that ship in a folder of their own beside them.
    File1->addItems(listedSetFiles(QDir::currentPath(), app.sys.shippedFolder()));
}

void frmhyosi::File1_Click()
{
    if (File1->selectedItems().isEmpty()) return;
    cmdok->setEnabled(true);
    mnugakusyu->setEnabled(true);
    for (QAction *item : selectionItems()) item->setEnabled(true);
}

QList<QAction *> frmhyosi::selectionItems() const
{
    return {mnupurinto, mnuinsatu, mnurensyupurinto, mnurensyuinsatu, mnugakunen};
}

void frmhyosi::File1_DblClick() { startRun(); }

void frmhyosi::cmdok_Click() { startRun(); }

void frmhyosi::startRun()
{
    const QList<QListWidgetItem *> selected = File1->selectedItems();
    if (selected.isEmpty()) return;
    // Of several sets chosen, the current one.
    QListWidgetItem *current = File1->currentItem();
    const QString fileName =
        (current && current->isSelected() ? current : selected.first())->text();
    if (!app.store.mondai_yomu(listedSetPath(fileName, app.sys.shippedFolder()))) {
        app.sys.messageBox(QStringLiteral("この問題は読み込めません。"), QStringLiteral("エラー"),
                           Platform::Buttons::Ok);
        return;
    }
    // A run asks ten problems: on a shorter set the child would mark blank questions, and
    // the points would count them.
    if (app.store.saigo + 1 < runLength) {
        app.sys.messageBox(QStringLiteral("この もんだいは 10もん ありません。"),
                           QStringLiteral("エラー"), Platform::Buttons::Ok);
        return;
    }
    // The set's name goes into the results, which must hold it whatever the file is called.
    app.state.naiyou = recordableName(setNameOf(fileName));
    app.screens->openPractice();
    close();
}

// The printer item shows while the system lists a printer. Asked as the menu opens, so
// that start-up does not wait for the print system.
void frmhyosi::mnufile_Click()
{
    const bool printer = app.sys.hasPrinter();
    mnuinsatu->setVisible(printer);
    mnurensyuinsatu->setVisible(printer);
    mnutategaki->setChecked(app.tategaki);
}

void frmhyosi::mnupurinto_Click() { printSelectedSets(SheetKind::Dictation, false); }

void frmhyosi::mnuinsatu_Click() { printSelectedSets(SheetKind::Dictation, true); }

void frmhyosi::mnurensyupurinto_Click() { printSelectedSets(SheetKind::Practice, false); }

void frmhyosi::mnurensyuinsatu_Click() { printSelectedSets(SheetKind::Practice, true); }

void frmhyosi::mnutategaki_Click() { app.tategaki = mnutategaki->isChecked(); }

// ---- Several sets at once -------------------------------------------------------------

// The sets of the current set's kind of file (its grade: .ka1 to .ka6; or .kam) all
// selected, in the list's order.
void frmhyosi::mnugakunen_Click()
{
    const QListWidgetItem *current = File1->currentItem();
    if (!current) return;
    const QString suffix = QFileInfo(current->text()).suffix().toLower();
    for (int row = 0; row < File1->count(); ++row) {
        QListWidgetItem *item = File1->item(row);
        item->setSelected(QFileInfo(item->text()).suffix().toLower() == suffix);
    }
}

// The selected sets' sheets in one, in the list's order, each named after its file without
// the extension: as a PDF, or on the printer. A set that cannot be read stops it all.
void frmhyosi::printSelectedSets(SheetKind kind, bool onPrinter)
{
    QList<NamedSet> sets;
    for (int row = 0; row < File1->count(); ++row) {
        const QListWidgetItem *item = File1->item(row);
        if (!item->isSelected()) continue;
        const auto set =
            readSheetSet(app.sys, listedSetPath(item->text(), app.sys.shippedFolder()));
        if (!set) return;
        sets.append({setNameOf(item->text()), *set});
    }
    if (sets.isEmpty()) return;
    const SheetOutput output{kind, app.tategaki, app.dictionaries};
    if (onPrinter)
        printSheets(app.sys, output, sets);
    else
        saveSheets(app.sys, output, sets);
}

void frmhyosi::cmdseiseki_Click()
{
    // Set before the call, because showResults runs the results window and returns only when it is
    // closed.
    app.state.kiroku = false;
    app.screens->showResults(this);
}

void frmhyosi::cmdmondai_Click()
{
    app.screens->openEditor();
    close();
}

// Nothing is read back here: the dialog leaves its outcome in app.state, as hitori and namae.
void frmhyosi::cmdsiyosya_Click() { app.screens->showLearners(this); }

void frmhyosi::mnuotoari_Click() { app.state.oto = true; }

void frmhyosi::mnuotonasi_Click() { app.state.oto = false; }

void frmhyosi::mnuend_Click() { app.sys.endProgram(); }

} // namespace piyomoji
