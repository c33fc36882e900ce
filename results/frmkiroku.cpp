/*
 * Shows the progress of one learner or of everyone, as a chart of points above a map of one
 * grade's kanji, and writes it out as a PDF. The constructor makes and connects the controls;
 * Form_Load has to run after it to size them, read the saved runs and answers, and pick the first
 * grade. Nothing is read again after that: op1_Click fills the map from states, and the PDF is
 * built from the runs picgraph holds, gakunen and states, so it matches the screen.
 */
#include "results/frmkiroku.h"

#include "core/answerlog.h"
#include "core/gradekanji.h"
#include "core/resultsarchive.h"
#include "core/resultslog.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/widgets.h"
#include "results/progressview.h"
#include "worksheet/sheetoutput.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace piyomoji {

namespace {

// The window in design pixels, as on a display of 1024 by 768.
constexpr int designWidth = 960;
constexpr int designHeight = 700;

} // namespace

frmkiroku::frmkiroku(App &application, QWidget *parent)
    : QDialog(parent, Qt::Window | titleAndCloseBox), area(new QWidget(this)),
      picgraph(new PointsChart(area)), picmap(new KanjiMap(area)), app(application),
      grades(new QButtonGroup(this))
{
    setObjectName("frmkiroku");
    // Closing deletes the window, so it must be created with new, and no plain pointer to it may
    // be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ　きろく"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    setBackground(area, vbColor(0x00E0FFFF));

    lblnamae =
        makeLabel(area, "lblnamae", {}, Qt::AlignLeft | Qt::AlignVCenter, vbColor(0x00FF0000));
    lblgraph = makeLabel(area, "lblgraph", "てんすう", Qt::AlignLeft | Qt::AlignVCenter);
    lblmap = makeLabel(area, "lblmap", {}, Qt::AlignLeft | Qt::AlignVCenter);
    picgraph->setObjectName("picgraph");
    picmap->setObjectName("picmap");
    cmdpurinto = makeButton(area, "cmdpurinto", "プリントを つくる", vbColor(0x00FFFF00),
                            "この きろくを プリントに します。");
    cmdtojiru = makeButton(area, "cmdtojiru", "とじる", vbColor(0x0000FF00));
    for (int i = 0; i < int(op1.size()); ++i) {
        op1[size_t(i)] = makeButton(area, "op1", gradeName(i), vbColor(0x00FF00FF));
        op1[size_t(i)]->setObjectName(QStringLiteral("op1_%1").arg(i));
        makeOptionButton(op1[size_t(i)], grades, i);
    }
    // idToggled comes for the button going up as well as the one going down; only the latter sets
    // the grade. Listening to the toggle also catches the setChecked() in Form_Load.
    connect(grades, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) op1_Click(id);
    });
    connect(cmdpurinto, &QPushButton::clicked, this, &frmkiroku::cmdpurinto_Click);
    connect(cmdtojiru, &QPushButton::clicked, this, &frmkiroku::cmdtojiru_Click);
    setTabChain({op1[0], op1[1], op1[2], op1[3], op1[4], op1[5], cmdpurinto, cmdtojiru});
    setDefaultButton(this, cmdtojiru);
}

void frmkiroku::Form_Load()
{
    app.sys.enterProgramFolder();
    const QSize display = app.sys.displaySize();
    bairitu = windowScale(display);
    layOut();
    move((display.width() - width()) / 2, (display.height() - height()) / 2);

    // Every run kept: those moved to the archive first, then the results file's.
    const QString resultsFile = resultsFileName(app.state);
    QList<ResultsRecord> records = readResultsArchive(resultsFile);
    ResultsLog log;
    // Without a results file name, or when the log cannot be read, the chart has the archive's
    // runs alone.
    if (!resultsFile.isEmpty() && log.kekka_yomu(app.state))
        for (const ResultsRecord &record : log.held()) records.append(record);
    picgraph->setRuns(runPointsOf(records));

    const QList<AnswerEntry> answers = readAnswerLog(answerLogName(resultsFile));
    // Must be set before a grade button is checked below, since op1_Click hands states to the map.
    states = kanjiStates(answers);
    int grade = gradePractisedMost(answers);
    // When the answers give no grade, the last record's is taken: one from the results file if it
    // has any, as those were appended after the archive's. gradeIndex counts from 0, hence the
    // added firstGrade.
    if (grade == 0 && !records.isEmpty())
        grade = gradeIndex(records.last()[ResultsCell::Grade]) + firstGrade;
    lblnamae->setText(title());
    // With neither answers nor records grade is still 0, and max raises it to the first grade,
    // button 0; grade 3 gives button 2. Checking the button runs op1_Click, which fills the map.
    op1[size_t(std::max(grade, firstGrade) - firstGrade)]->setChecked(true);
}

void frmkiroku::layOut()
{
    const double b = bairitu;
    resize(px(designWidth * b), px(designHeight * b));
    setFont(screenFont(msPGothic, 10 * b));
    placeScaled(lblnamae, b, 560, 34, 20, 10);
    lblnamae->setFont(screenFont(msGothic, 18 * b, true));
    placeScaled(cmdpurinto, b, 160, 34, 620, 10);
    placeScaled(cmdtojiru, b, 140, 34, 800, 10);
    for (QPushButton *button : {cmdpurinto, cmdtojiru})
        button->setFont(screenFont(msGothic, 12 * b));
    placeScaled(lblgraph, b, 300, 24, 20, 52);
    placeScaled(picgraph, b, 920, 250, 20, 78);
    placeScaled(lblmap, b, 200, 30, 20, 338);
    for (QLabel *label : {lblgraph, lblmap}) label->setFont(screenFont(msGothic, 13 * b, true));
    for (int i = 0; i < int(op1.size()); ++i) {
        // Buttons 64 wide in steps of 70 leave gaps of 6; the sixth spans 590 to 654 design
        // pixels.
        placeScaled(op1[size_t(i)], b, 64, 30, 240 + 70 * i, 338);
        op1[size_t(i)]->setFont(screenFont(msGothic, 11 * b));
    }
    placeScaled(picmap, b, 920, 312, 20, 376);
    // Both views paint with their own font(), so this is what scales their text.
    for (QWidget *view : {static_cast<QWidget *>(picgraph), static_cast<QWidget *>(picmap)})
        view->setFont(screenFont(msGothic, 12 * b));
}

// Also handed to the PDF and, with .pdf added, proposed as its file name.
QString frmkiroku::title() const
{
    if (!app.state.hitori) return QStringLiteral("みんなの きろく");
    return app.state.namae + QStringLiteral("さんの きろく");
}

void frmkiroku::op1_Click(int index)
{
    gakunen = index + firstGrade;
    lblmap->setText(gradeMapHeading(gakunen));
    picmap->setKanji(gradeKanji(gakunen), states);
}

void frmkiroku::cmdpurinto_Click()
{
    const QString fileName = choosePdfFile(app.sys, title() + QStringLiteral(".pdf"));
    if (fileName.isEmpty()) return;
    const QDate today = app.sys.currentDateTime().date();
    const QString day =
        QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
    const ProgressSheet sheet(title(), day, picgraph->runs(), gakunen, states);
    writePdfFile(app.sys, sheet, fileName, title());
}

void frmkiroku::cmdtojiru_Click() { close(); }

} // namespace piyomoji
