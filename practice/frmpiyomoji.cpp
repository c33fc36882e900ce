#include "practice/frmpiyomoji.h"

#include "platform/accessibility.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/fulldisplay.h"
#include "platform/geometry.h"
#include "platform/readinghighlight.h"
#include "platform/surface.h"
#include "platform/widgets.h"
#include "practice/answerrecord.h"

#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <utility>

namespace piyomoji {

namespace {

// The design grid: 1016 units wide, the layout 650 units down.
constexpr float designWidth = 1016;
constexpr float designHeight = 650;

// Line widths of the five steps of the line width dialog, in design units.
constexpr std::array<qint16, 5> widthOfStep = {3, 6, 10, 15, 20};

} // namespace

frmpiyomoji::frmpiyomoji(App &application)
    : QMainWindow(nullptr, Qt::Window | titleAndCloseBox), area(new QWidget(this)),
      stage(new QWidget(area)), pickotae(new Board(vbColor(0x00008000), stage)),
      picback(pickotae->snapshot()), kai(run.kai()), jun(run.jun()), ink(pickotae->ink()),
      app(application)
{
    setObjectName("frmpiyomoji");
    setAttribute(Qt::WA_DeleteOnClose);
    // QMainWindow tracks hovering for the separators of dock widgets, which this screen has
    // none of; off, a stroke's moves are not also sent to the window as hover events.
    setAttribute(Qt::WA_Hover, false);
    setWindowTitle(QStringLiteral("ぴよもじ  Ver 1"));
    setFont(screenFont(msMincho, 12));
    setCentralWidget(area);
    setBackground(area, vbColor(0x00C0FFC0));
    buildControls();
    buildMenus();
}

void frmpiyomoji::buildControls()
{
    const QColor yellow = vbColor(0x0000FFFF);
    const QColor cyan = vbColor(0x00FFFF00);
    const QColor red = vbColor(0x000000FF);

    lblkai = makeLabel(stage, "lblkai", {}, Qt::AlignCenter, vbColor(0x00FF0000));
    lblkai->setFont(screenFont(msMincho, 12, true));
    lblten = makeLabel(stage, "lblten", {}, Qt::AlignCenter, vbColor(0x00FF00FF));
    lblten->setFont(screenFont(msMincho, 12, true));
    lblmondai = makeLabel(stage, "lblmondai", {}, Qt::AlignLeft | Qt::AlignTop,
                          palette().color(QPalette::WindowText));
    lblkotae = makeLabel(stage, "lblkotae", {}, Qt::AlignCenter, red);
    // The reading, and under it the stroke message, in the band below the model answer.
    lblyomi = makeLabel(stage, "lblyomi", {}, Qt::AlignHCenter | Qt::AlignTop, red);
    lblyomi->setFont(screenFont(msMincho, 12, true));
    lblyomi->setWordWrap(true);
    // Regular: the screen style draws large bold text as one line, and this one may take two.
    lblkakijun = makeLabel(stage, "lblkakijun", {}, Qt::AlignHCenter | Qt::AlignTop, red);
    lblkakijun->setFont(screenFont(msGothic, 12));
    lblkakijun->setWordWrap(true);
    reader = BoardReader(lblyomi, lblkakijun, app.kanjiStrokes,
                         [this](const Strokes &marks) { pickotae->mark(marks); });

    picback->setObjectName("picback");
    pickotae->setObjectName("pickotae");
    setAccessibleRole(pickotae, QAccessible::Canvas);
    pickotae->setAccessibleName(QStringLiteral("こたえをかくところ"));
    pickotae->foreColor = vbColor(0x00FFFFFF);
    pickotae->setFont(screenFont(msPMincho, 12));
    connect(pickotae, &Surface::mouseDown, this, &frmpiyomoji::pickotae_MouseDown);
    connect(pickotae, &Surface::mouseMove, this, &frmpiyomoji::pickotae_MouseMove);
    connect(pickotae, &Surface::mouseUp, this, &frmpiyomoji::pickotae_MouseUp);

    pictool = new QWidget(stage);
    pictool->setObjectName("pictool");
    setAccessibleRole(pictool, QAccessible::Pane);
    pictool->setAccessibleName(QStringLiteral("どうぐ"));
    setBackground(pictool, vbColor(0x0000FF00));

    cmdtasikame = makeButton(stage, "cmdtasikame", {}, yellow, "答えをたしかめます。");
    cmdmaru = makeButton(stage, "cmdmaru", {}, yellow, "答えが合っていたらおす。");
    cmdmaru->setIcon(QIcon(QStringLiteral(":/assets/maru.svg")));
    cmdmaru->setAccessibleName(QStringLiteral("○"));
    cmdmaru->setEnabled(false);
    cmdbatu = makeButton(stage, "cmdbatu", {}, yellow, "まちがえたときにおす。");
    cmdbatu->setIcon(QIcon(QStringLiteral(":/assets/batu.svg")));
    cmdbatu->setAccessibleName(QStringLiteral("×"));
    cmdbatu->setEnabled(false);
    cmdrensyu = makeButton(stage, "cmdrensyu", {}, yellow, "かんじのれんしゅうをするときにおす。");
    cmdtugi = makeButton(stage, "cmdtugi", {}, yellow, "つぎのもんだいを出すときにおす。");

    cmdsen = makeButton(pictool, "cmdsen", {}, cyan, "せんをかく。");
    cmdkesu = makeButton(pictool, "cmdkesu", {}, cyan, "せんをけす。");
    cmdyarinaosi = makeButton(pictool, "cmdyarinaosi", {}, cyan, "今かいたものをけす。");
    cmdclear = makeButton(pictool, "cmdclear", {}, cyan, "ぜんぶけす。");
    cmdfutosa = makeButton(pictool, "cmdfutosa", {}, cyan, "せんの太さをかえる。");
    cmdcolor = makeButton(pictool, "cmdcolor", {}, cyan, "せんの色をかえる。");
    for (QPushButton *button : {cmdtasikame, cmdmaru, cmdbatu, cmdrensyu, cmdtugi, cmdsen, cmdkesu,
                                cmdyarinaosi, cmdclear, cmdfutosa, cmdcolor})
        button->setFocusPolicy(Qt::TabFocus);
    pressFocusedButtonOnEnter(this);

    // The board of saved answers lies over everything else when it is shown. A click on it,
    // Escape or its own button take it away again.
    pichozon = new Surface(vbColor(0x00008000), stage);
    pichozon->setObjectName("pichozon");
    setAccessibleRole(pichozon, QAccessible::Graphic);
    pichozon->setAccessibleName(QStringLiteral("保存した答え"));
    pichozon->hide();
    cmdkakusu = makeButton(pichozon, "cmdkakusu", {}, cyan, "答えをかくす。");
    cmdkakusu->setFocusPolicy(Qt::TabFocus);
    connect(cmdkakusu, &QPushButton::clicked, this, &frmpiyomoji::mnukakusu_Click);
    connect(pichozon, &Surface::mouseUp, this, &frmpiyomoji::mnukakusu_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), pichozon), &QShortcut::activated, this,
            &frmpiyomoji::mnukakusu_Click);

    // The reading highlight lies over the question.
    lblkana = makeLabel(stage, "lblkana", {}, Qt::AlignLeft | Qt::AlignTop, red);
    lblkana->setFont(screenFont(msMincho, 12, true));
    setBackground(lblkana, vbColor(0x0080FFFF));

    // Qt looks for the widget under the pointer, and for what covers a repaint, from the top
    // down on every move of a stroke: the board lies above every control but those that may
    // share a pixel of it where the layout rounds (the tools, the highlight) and the board
    // of saved answers, which lie above it as they were made.
    pickotae->raise();
    pictool->raise();
    lblkana->raise();
    pichozon->raise();

    connect(cmdtasikame, &QPushButton::clicked, this, &frmpiyomoji::cmdtasikame_Click);
    connect(cmdmaru, &QPushButton::clicked, this, &frmpiyomoji::cmdmaru_Click);
    connect(cmdbatu, &QPushButton::clicked, this, &frmpiyomoji::cmdbatu_Click);
    connect(cmdrensyu, &QPushButton::clicked, this, &frmpiyomoji::cmdrensyu_Click);
    connect(cmdtugi, &QPushButton::clicked, this, &frmpiyomoji::cmdtugi_Click);
    connect(cmdsen, &QPushButton::clicked, this, &frmpiyomoji::cmdsen_Click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmpiyomoji::cmdkesu_Click);
    connect(cmdyarinaosi, &QPushButton::clicked, this, &frmpiyomoji::cmdyarinaosi_Click);
    connect(cmdclear, &QPushButton::clicked, this, &frmpiyomoji::cmdclear_Click);
    connect(cmdfutosa, &QPushButton::clicked, this, &frmpiyomoji::cmdfutosa_Click);
    connect(cmdcolor, &QPushButton::clicked, this, &frmpiyomoji::cmdcolor_Click);
}

void frmpiyomoji::buildMenus()
{
    QMenu *mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnutasikame =
        mnufile->addAction(QStringLiteral("たしかめる"), this, &frmpiyomoji::cmdtasikame_Click);
    mnufile->addSeparator();
    mnumaru = mnufile->addAction(QStringLiteral("○"), this, &frmpiyomoji::cmdmaru_Click);
    mnubatu = mnufile->addAction(QStringLiteral("×"), this, &frmpiyomoji::cmdbatu_Click);
    mnufile->addSeparator();
    mnurensyu =
        mnufile->addAction(QStringLiteral("れんしゅうする"), this, &frmpiyomoji::cmdrensyu_Click);
    mnufile->addSeparator();
    mnutugi = mnufile->addAction(QStringLiteral("つぎの問題"), this, &frmpiyomoji::cmdtugi_Click);
    mnufile->addSeparator();
    mnumodoru = mnufile->addAction(QStringLiteral("もどる"), this, &frmpiyomoji::mnumodoru_Click);
    mnuend = mnufile->addAction(QStringLiteral("おわり"), this, &frmpiyomoji::mnuend_Click);

    QMenu *mnukinou = menuBar()->addMenu(QStringLiteral("きのう"));
    mnusen = mnukinou->addAction(QStringLiteral("せんをかく"), this, &frmpiyomoji::cmdsen_Click);
    mnukesigomu =
        mnukinou->addAction(QStringLiteral("けしごむ"), this, &frmpiyomoji::cmdkesu_Click);
    mnuyarinaosu =
        mnukinou->addAction(QStringLiteral("やりなおす"), this, &frmpiyomoji::cmdyarinaosi_Click);
    mnuclear =
        mnukinou->addAction(QStringLiteral("きれいにする"), this, &frmpiyomoji::cmdclear_Click);
    mnufutosa =
        mnukinou->addAction(QStringLiteral("太さをかえる"), this, &frmpiyomoji::cmdfutosa_Click);
    mnucolor =
        mnukinou->addAction(QStringLiteral("色をかえる"), this, &frmpiyomoji::cmdcolor_Click);
    mnukinou->addSeparator();
    mnukakijun =
        mnukinou->addAction(QStringLiteral("書きじゅん"), this, &frmpiyomoji::mnukakijun_Click);
    mnuyomitoru = mnukinou->addAction(QStringLiteral("もじを よみとる"), this,
                                      &frmpiyomoji::mnuyomitoru_Click);
    mnuyomitoru->setCheckable(true);

    QMenu *mnuh = menuBar()->addMenu(QStringLiteral("保存した答え"));
    mnudasu =
        mnuh->addAction(QStringLiteral("今までの答えを出す"), this, &frmpiyomoji::mnudasu_Click);
    mnukakusu =
        mnuh->addAction(QStringLiteral("答えをかくす"), this, &frmpiyomoji::mnukakusu_Click);

    mnuhelp = menuBar()->addAction(QStringLiteral("使い方"), this, &frmpiyomoji::mnuhelp_Click);
}

// ---- The run --------------------------------------------------------------------------

void frmpiyomoji::Form_Load()
{
    fillDisplay(this, area, app.sys.displaySize(), [this] { relayOut(); });
    bairitu = fitDesign(area, stage, designWidth, designHeight);
    set_form();

    app.state.futosa = 2;
    ransu();
    showPhase();
    jyunbi();
    setAnswerFonts();
    showParts();
    lblmondai->setText(app.store.mondai[run.problem()]);
    app.state.seikaisu = run.seikaisu();
    lblten->setText(QString());

    mnuyomitoru->setChecked(app.reading);
    if (app.recognizer) app.recognizer->prepare();
}

void frmpiyomoji::ransu()
{
    app.sys.seedRandomFromClock();
    const int length = app.source.count;
    run.start(askingOrder([this] { return app.sys.random(); }, length), length);
}

void frmpiyomoji::jyunbi()
{
    const int p = run.problem();
    const QString &question = app.store.mondai[p];
    const qint16 iti = app.store.iti[p];
    const qint16 mojisu = app.store.mojisu[p];
    // A slot without a usable reading (before the first character, or of negative length)
    // shows its question with an empty highlight.
    const QString text = markedStretch(question, iti, mojisu);
    const double left = markLeft(lblmondai->x(), lblmondai->font().pointSizeF(), iti);
    lblkana->setText(text);
    lblkana->adjustSize();
    if (text.isEmpty()) lblkana->resize(0, lblkana->height());
    lblkana->move(px(left), lblmondai->y());
    // In front of the question, yet under the board of saved answers, which covers the
    // screen while it is shown.
    lblkana->stackUnder(pichozon);
}

void frmpiyomoji::cmdtasikame_Click()
{
    if (!run.check()) return;
    // What the board reads as shows below the answer, while the problem and the switch last.
    if (app.reading && app.recognizer)
        reader.show(*app.recognizer, pickotae->ink().strokes(), pickotae->size(), answer(),
                    [this, problem = run.kai()] { return run.kai() == problem && app.reading; });
    lblkotae->setText(answer());
    showPhase();
    // The learner marks next: ○ takes the keyboard.
    focusOn(cmdmaru);
    // The drawing goes into its cell of the board, squeezed into a square.
    const float s = bairitu * 200;
    const qint16 k = run.kai();
    Surface::stretchBlt(*pichozon, px((k % 5) * s), px((k / 5) * s), px(s), px(s), *pickotae, 0, 0,
                        px(pickotae->width()), px(pickotae->height()));
}

void frmpiyomoji::cmdmaru_Click()
{
    markAnswer(PracticeRun::Mark::Right, QStringLiteral("○"), QStringLiteral("seikai.wav"));
}

void frmpiyomoji::cmdbatu_Click()
{
    markAnswer(PracticeRun::Mark::Wrong, QStringLiteral("×"), QStringLiteral("matigai.wav"));
}

// The mark shows in place of the answer with its sound, the points follow, and the
// keyboard goes on to つぎ. The answer is kept in the answer log at once, with the board's
// reading and stroke message where this problem was checked.
void frmpiyomoji::markAnswer(PracticeRun::Mark mark, const QString &caption, const QString &sound)
{
    const bool checked = run.phase() == PracticeRun::Phase::AnswerShown;
    if (!run.mark(mark)) return;
    recordAnswer(app, run.problem(), mark == PracticeRun::Mark::Right,
                 checked ? reader.shown() : std::nullopt,
                 checked ? reader.shownNote() : std::nullopt);
    focusOn(cmdtugi);
    showPhase();
    lblkotae->setText(caption);
    if (app.state.oto) app.sys.playSound(sound);
    app.state.seikaisu = run.seikaisu();
    if (mark == PracticeRun::Mark::Right) showPoints();
}

void frmpiyomoji::cmdtugi_Click()
{
    if (!run.next()) {
        app.screens->openScore();
        close();
        return;
    }
    lblkotae->setText(QString());
    reader.clear();
    cmdclear_Click();
    setAnswerFonts();
    lblkai->setText(QStringLiteral("だい %1 もん").arg(run.kai() + 1));
    lblmondai->setText(app.store.mondai[run.problem()]);
    jyunbi();
    showPoints();
    showPhase();
}

void frmpiyomoji::mnumodoru_Click()
{
    app.screens->openCover();
    close();
}

void frmpiyomoji::mnuend_Click() { app.sys.endProgram(); }

void frmpiyomoji::mnuhelp_Click()
{
    app.sys.messageBox(QStringLiteral("カタカナの部分を漢字になおします。\r"
                                      "漢字をかいたら「たしかめる」をおします。\r"
                                      "漢字が合っているかどうかは、自分でやります。\r"
                                      "書きじゅんは KanjiVG（© Ulrich Apel、CC BY-SA 3.0）の"
                                      "データでしらべます。"),
                       QStringLiteral("このソフトの使い方"), Platform::Buttons::Ok);
}

const QString &frmpiyomoji::answer() const { return app.store.kotae[run.problem()]; }

void frmpiyomoji::setAnswerFonts()
{
    const bool single = answer().size() == 1;
    setFontSize(pickotae, bairitu * (single ? 280 : 180));
    setFontSize(lblkotae, bairitu * (single ? 200 : 120));
}

// Check and the marks are live as the run's phase allows.
void frmpiyomoji::showPhase()
{
    for (QPushButton *button : {cmdmaru, cmdbatu}) button->setEnabled(run.canMark());
    for (QAction *item : {mnumaru, mnubatu}) item->setEnabled(run.canMark());
    cmdtasikame->setEnabled(run.canCheck());
    mnutasikame->setEnabled(run.canCheck());
}

void frmpiyomoji::showPoints() { lblten->setText(pointsText(run.seikaisu())); }

// ---- The layout -----------------------------------------------------------------------

void frmpiyomoji::set_cont(QWidget *cont, qint16 co_width, qint16 co_height, qint16 co_left,
                           qint16 co_top)
{
    place(cont, co_width, co_height, co_left, co_top);
}

void frmpiyomoji::set_form()
{
    placeControls();

    lblkai->setText(QStringLiteral("だい") + QStringLiteral("1") + QStringLiteral("もん"));
    lblmondai->setText(QString());
    cmdtasikame->setText(QStringLiteral("たしかめ"));
    cmdrensyu->setText(QStringLiteral("れんしゅう"));
    cmdtugi->setText(QStringLiteral("つぎ"));
    cmdkakusu->setText(QStringLiteral("とじる"));
    cmdsen->setText(QStringLiteral("せん"));
    cmdkesu->setText(QStringLiteral("けしごむ"));
    cmdyarinaosi->setText(QStringLiteral("やりなおす"));
    cmdclear->setText(QStringLiteral("けす"));
    cmdfutosa->setText(QStringLiteral("線の太さ"));
    cmdcolor->setText(QStringLiteral("線の色"));

    setFontSizes();
    pickotae->drawWidth = px(bairitu * 10);
}

// The window manager's frame turned out other than the one the window was sized for, and
// the drawing area changed size: the layout follows, and the run goes on as it was.
void frmpiyomoji::relayOut()
{
    bairitu = fitDesign(area, stage, designWidth, designHeight);
    placeControls();
    setFontSizes();
    setAnswerFonts();
    setLineWidth();
    jyunbi();
    showParts();
}

void frmpiyomoji::placeControls()
{
    struct Placement {
        QWidget *control;
        float width, height, left, top;
    };
    const Placement placements[] = {
        {lblkai, 300, 60, 100, 20},     {lblten, 300, 60, 600, 20},
        {lblmondai, 900, 100, 50, 80},  {lblkotae, 400, 300, 0, 180},
        {lblyomi, 400, 96, 0, 482},     {lblkakijun, 400, 50, 0, 530},
        {picback, 500, 380, 0, 180},    {pickotae, 500, 380, 400, 180},
        {pictool, 100, 380, 900, 180},  {cmdtasikame, 200, 70, 100, 580},
        {cmdmaru, 70, 70, 330, 580},    {cmdbatu, 70, 70, 430, 580},
        {cmdrensyu, 150, 70, 530, 580}, {cmdtugi, 150, 70, 700, 580},
        {cmdsen, 80, 30, 10, 10},       {cmdkesu, 80, 30, 10, 50},
        {cmdyarinaosi, 80, 30, 10, 90}, {cmdclear, 80, 30, 10, 130},
        {cmdfutosa, 80, 30, 10, 170},   {cmdcolor, 80, 30, 10, 210},
    };
    for (const Placement &p : placements) {
        set_cont(p.control, px(bairitu * p.width), px(bairitu * p.height), px(bairitu * p.left),
                 px(bairitu * p.top));
    }
    // The board spans the top-left of the screen over the drawing area's full height; its
    // button lies where つぎ lies under it.
    set_cont(pichozon, px(bairitu * 1000), px(area->height()), 0, 0);
    set_cont(cmdkakusu, px(bairitu * 150), px(bairitu * 70), px(bairitu * 700), px(bairitu * 580));
}

void frmpiyomoji::setFontSizes()
{
    const std::pair<QWidget *, float> fontSizes[] = {
        {lblkai, 30},      {lblten, 30},       {lblmondai, 64},  {lblkana, 64},   {lblkotae, 120},
        {cmdtasikame, 24}, {cmdrensyu, 20},    {cmdtugi, 24},    {cmdkakusu, 24}, {cmdsen, 12},
        {cmdkesu, 12},     {cmdyarinaosi, 10}, {cmdclear, 12},   {cmdfutosa, 12}, {cmdcolor, 12},
        {pickotae, 120},   {lblyomi, 30},      {lblkakijun, 15},
    };
    for (const auto &[control, n] : fontSizes) setFontSize(control, bairitu * n);
    // The pictures of ○ and × are 32 design units in buttons of 70, as the buttons grow.
    const qint16 mark = px(bairitu * 32);
    for (QPushButton *button : {cmdmaru, cmdbatu}) button->setIconSize(QSize(mark, mark));
}

// ---- The board and its tools ----------------------------------------------------------

// Only the left button (a pen's tip, a finger) writes.
void frmpiyomoji::pickotae_MouseDown(qint16 button, qint16, float x, float y)
{
    if (button == 1) pickotae->penDown(QPointF(x, y));
}

void frmpiyomoji::pickotae_MouseMove(qint16 button, qint16, float x, float y)
{
    if (button == 1) pickotae->drawTo(QPointF(x, y));
}

// Each lifting of the pen lets the reader read the board ahead of たしかめ.
void frmpiyomoji::pickotae_MouseUp(qint16 button, qint16, float, float)
{
    if (button != 1) return;
    if (app.reading && app.recognizer)
        reader.readAhead(*app.recognizer, pickotae->ink().strokes(), pickotae->size(), answer());
    showParts();
}

void frmpiyomoji::cmdsen_Click() { pickotae->foreColor = paletteColor(15); }

void frmpiyomoji::cmdkesu_Click() { pickotae->useEraser(); }

void frmpiyomoji::cmdyarinaosi_Click()
{
    pickotae->undo();
    showParts();
}

void frmpiyomoji::cmdclear_Click()
{
    pickotae->clear();
    showParts();
}

void frmpiyomoji::cmdfutosa_Click()
{
    app.screens->showLineWidth(this);
    setLineWidth();
}

// The pen's width for the step of the line width dialog in `futosa`; any other value keeps
// the width.
void frmpiyomoji::setLineWidth()
{
    const qint16 step = app.state.futosa;
    if (step >= 0 && step < qint16(widthOfStep.size()))
        pickotae->drawWidth = px(bairitu * widthOfStep[size_t(step)]);
}

void frmpiyomoji::cmdcolor_Click()
{
    // A cancelled dialog keeps the colour; so does a colour that would not show on the board.
    const auto color = app.sys.chooseColor(pickotae->foreColor);
    if (!color) return;
    if (pickotae->shows(*color))
        pickotae->foreColor = *color;
    else
        app.sys.messageBox(QStringLiteral("その いろは ボードと にていて みえにくいよ。"
                                          "ほかの いろに してね。"),
                           QStringLiteral("ぴよもじ"), Platform::Buttons::Ok);
}

void frmpiyomoji::cmdrensyu_Click() { showGuide(pickotae->font(), QPointF(0, 0)); }

// The answer in grey in `font`, its line's top-left at `topLeft`, to write over; the pen is
// white after it, whatever it was before.
void frmpiyomoji::showGuide(const QFont &font, QPointF topLeft)
{
    const QFont boardFont = pickotae->font();
    pickotae->setFont(font);
    pickotae->current = topLeft;
    pickotae->clear();
    showParts();
    pickotae->foreColor = paletteColor(8);
    pickotae->print(answer());
    pickotae->foreColor = paletteColor(15);
    pickotae->setFont(boardFont);
}

// The board covers the screen and takes the keyboard, so that no key reaches what lies
// under it; taken away, it gives the keyboard back to what had it.
void frmpiyomoji::mnudasu_Click()
{
    if (!pichozon->isVisible()) focusUnderBoard = focusWidget();
    pichozon->show();
    pichozon->raise();
    cmdkakusu->setFocus(Qt::OtherFocusReason);
}

void frmpiyomoji::mnukakusu_Click()
{
    if (!pichozon->isVisible()) return;
    pichozon->hide();
    if (focusUnderBoard) focusUnderBoard->setFocus(Qt::OtherFocusReason);
}

// While the board of saved answers is shown, the control gets the keyboard once the board
// goes.
void frmpiyomoji::focusOn(QWidget *control)
{
    if (pichozon->isVisible())
        focusUnderBoard = control;
    else
        control->setFocus(Qt::OtherFocusReason);
}

bool frmpiyomoji::focusNextPrevChild(bool next)
{
    return pichozon->isVisible() || QMainWindow::focusNextPrevChild(next);
}

// ---- Reading the writing, and the stroke order -----------------------------------------

// The stroke-order guide: the answer with its strokes numbered, as large as fits the board,
// in its middle.
void frmpiyomoji::mnukakijun_Click()
{
    const StrokeOrderGuide guide = strokeOrderGuide(answer(), pickotae->size());
    showGuide(guide.font, guide.origin - QPointF(0, QFontMetricsF(guide.font).ascent()));
}

// Off, the reading goes with its stroke message and the marks on the board.
void frmpiyomoji::mnuyomitoru_Click()
{
    app.reading = mnuyomitoru->isChecked();
    if (!app.reading) reader.clear();
}

// An answer of more than one character parts the board with faint lines, side by side, or
// one under the other once the ink is written so.
void frmpiyomoji::showParts()
{
    const bool under = shapeOf(ink.strokes()) == Writing::underEachOther;
    pickotae->partInto(int(charactersOf(answer()).size()),
                       under ? Writing::underEachOther : Writing::sideBySide);
}

} // namespace piyomoji
