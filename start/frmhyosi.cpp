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

// Entries of the set list measured at a time: more than the list shows at its 30-point font.
constexpr int listBatch = 16;

} // namespace

frmhyosi::frmhyosi(App &application)
    : QMainWindow(nullptr, Qt::Window | titleAndCloseBox), area(new QWidget(this)),
      stage(new QWidget(area)), app(application)
{
    setObjectName("frmhyosi");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ。Ver1"));
    setCentralWidget(area);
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
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The entries are measured in batches from the event loop, the first batch (more than
    // the list shows) before the first paint: the other sets of a long list wait until the
    // cover is on the screen.
    File1->setLayoutMode(QListView::Batched);
    File1->setBatchSize(listBatch);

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
    mnupurinto->setEnabled(false);
    mnuinsatu->setEnabled(false);
    app.store.saigo = 0;
    listSetFiles();
    for (int i = 0; i < runLength; ++i) {
        app.store.mondai[i].clear();
        app.store.kotae[i].clear();
    }
    cmdseiseki->setFocus();
}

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
    mnupurinto->setEnabled(true);
    mnuinsatu->setEnabled(true);
}

void frmhyosi::File1_DblClick() { startRun(); }

void frmhyosi::cmdok_Click() { startRun(); }

void frmhyosi::startRun()
{
    const QList<QListWidgetItem *> selected = File1->selectedItems();
    if (selected.isEmpty()) return;
    const QString fileName = selected.first()->text();
    if (!app.store.mondai_yomu(listedSetPath(fileName, app.sys.shippedFolder()))) {
        app.sys.messageBox(QStringLiteral("この問題は読み込めません。"), QStringLiteral("エラー"),
                           Platform::Buttons::Ok);
        return;
    }
    // The set's name goes into the results, which must hold it whatever the file is called.
    app.state.naiyou = recordableName(setNameOf(fileName));
    app.screens->openPractice();
    close();
}

// The printer item shows while the system lists a printer. Asked as the menu opens, so
// that start-up does not wait for the print system.
void frmhyosi::mnufile_Click() { mnuinsatu->setVisible(app.sys.hasPrinter()); }

void frmhyosi::mnupurinto_Click() { printSelectedSet(false); }

void frmhyosi::mnuinsatu_Click() { printSelectedSet(true); }

// The selected set's sheet, named after its file without the extension: as a PDF, or on
// the printer.
void frmhyosi::printSelectedSet(bool onPrinter)
{
    const QList<QListWidgetItem *> selected = File1->selectedItems();
    if (selected.isEmpty()) return;
    const QString fileName = selected.first()->text();
    const auto set = readSheetSet(app.sys, listedSetPath(fileName, app.sys.shippedFolder()));
    if (!set) return;
    const QString title = setNameOf(fileName);
    if (onPrinter)
        printSheet(app.sys, *set, title);
    else
        saveSheet(app.sys, *set, title);
}

void frmhyosi::cmdseiseki_Click()
{
    app.state.kiroku = false;
    app.screens->showResults(this);
}

void frmhyosi::cmdmondai_Click()
{
    app.screens->openEditor();
    close();
}

void frmhyosi::cmdsiyosya_Click() { app.screens->showLearners(this); }

void frmhyosi::mnuotoari_Click() { app.state.oto = true; }

void frmhyosi::mnuotonasi_Click() { app.state.oto = false; }

void frmhyosi::mnuend_Click() { app.sys.endProgram(); }

} // namespace piyomoji
