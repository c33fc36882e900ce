// The cover: its load step, the list of problem-set files, starting a run on the chosen set
// (and refusing a set that cannot be read), Enter and the default button, the sound
// switch, the end command and the scaled layout.
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/qtplatform.h"
#include "platform/screenstyle.h"
#include "practice/frmpiyomoji.h"
#include "results/frmkekka.h"
#include "start/frmhyosi.h"
#include "start/toolkit.h"
#include "tests/support/bytes.h"
#include "tests/support/designtables.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/grabink.h"
#include "tests/support/pdf.h"
#include "tests/support/recordingscreens.h"
#include "tests/support/screentest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace piyomoji;

class ScreensCover : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls these three by name: initTestCase() once before everything, init() and
    // cleanup() around every test function and again around every data row.
    void initTestCase();
    void init();
    void cleanup();

    void loadStep();
    void tabOrder();
    void fileList_data();
    void fileList();
    void noSetFiles();
    void firstFrameShowsTheSets();
    void shippedSets_data();
    void shippedSets();
    void selecting_data();
    void selecting();
    void startRun_data();
    void startRun();
    void enterElsewhere_data();
    void enterElsewhere();
    void readFails_data();
    void readFails();
    void shortSetStartsNothing_data();
    void shortSetStartsNothing();
    void printItems();
    void printing_data();
    void printing();
    void printNothing_data();
    void printNothing();
    void qtPrintDialog_data();
    void qtPrintDialog();
    // Where each of its controls leads, through the App's screens.
    void leadsOn_data();
    void leadsOn();
    void sound();
    void end();
    void closeBox();
    void layoutDesignTable_data();
    void layoutDesignTable();
    void layoutFitsDisplay_data();
    void layoutFitsDisplay();
    void listShowsEightSets_data();
    void listShowsEightSets();
    void boldDrawn_data();
    void boldDrawn();

private:
    // Declared outside the slots section so that Qt Test does not run these helpers as tests.
    int menuBarHeight();
    frmhyosi *openWithArea(QSize drawingArea);
    frmhyosi *openActive();

    // Members are destroyed in reverse order, so the App goes first, then the fake platform, then
    // the folder; keep this order if one is added.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

namespace {

// A problem-set file of `count` on the first line and then `records` records
// "q<i>","a<i>",1,1.
QByteArray numberedFile(int count, int records)
{
    // `count` is the index of the last problem, not how many there are, so a readable file has
    // count + 1 records: numberedFile(9, 10) holds q0 to q9. The two are separate parameters so
    // that a test can also make them disagree.
    QString text = QString::number(count) + u'\n';
    for (int i = 0; i < records; ++i) text += QStringLiteral("\"q%1\",\"a%1\",1,1\n").arg(i);
    return cp932Lines(text);
}

// Sorted, so that tests do not depend on the order in which the list shows its rows. An expected
// list must therefore be in plain QString order, with capitals before small letters.
QStringList listed(const frmhyosi *cover)
{
    QStringList names;
    for (int row = 0; row < cover->File1->count(); ++row) names << cover->File1->item(row)->text();
    names.sort();
    return names;
}

void selectFile(frmhyosi *cover, const QString &name)
{
    // The name must match exactly one row. Making a row current also selects it, which is what
    // enables the start button.
    const QList<QListWidgetItem *> items = cover->File1->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    cover->File1->setCurrentItem(items.first());
}

// Problems in kana whose answers' kanji show nowhere else on a sheet; `count` of them, from
// the one at `first` on, as a problem-set file.
const QList<SheetProblem> kanaProblems = {
    {"ヤマにのぼる", "山", 1, 2},     {"あおいソラ", "空", 4, 2},   {"はやしのキ", "木", 5, 1},
    {"ガッコウへいく", "学校", 1, 4}, {"あかいクルマ", "車", 4, 3}, {"テンキがよい", "天気", 1, 3},
    {"おおきなイシ", "石", 5, 2},     {"ソトであそぶ", "外", 1, 2}, {"メをあける", "目", 1, 1},
    {"にわにハナがさく", "花", 4, 2}, {"カワであそぶ", "川", 1, 2},
};

QByteArray kanaFile(int count, int first = 0)
{
    QString text = QString::number(count - 1) + u'\n';
    for (const SheetProblem &p : kanaProblems.mid(first, count))
        text += QStringLiteral("\"%1\",\"%2\",%3,%4\n")
                    .arg(p.question, p.answer)
                    .arg(p.position)
                    .arg(p.length);
    return cp932Lines(text);
}

} // namespace

// The style and the fonts as the program has them, the list's font too.
void ScreensCover::initTestCase() { setUpToolkit(*qApp); }

// If this check fails, Qt Test does not run the test function, so tests may use dir, fake and app
// without testing them.
void ScreensCover::init() { QVERIFY(startScreenTest(dir, fake, app)); }

void ScreensCover::cleanup() { endScreenTest(dir, fake, app); }

// Asks a cover that is never shown, since the height depends on style and font and cannot be
// written down as a number. The probe is gone again on return.
int ScreensCover::menuBarHeight()
{
    frmhyosi probe(*app);
    return probe.menuBar()->sizeHint().height();
}

// The menu bar takes its height from the display, so it is added here: for an area of 800 x 600
// and a bar of height h, the display is 800 x (600 + h). The display must be set before the cover
// opens and lays itself out.
frmhyosi *ScreensCover::openWithArea(QSize drawingArea)
{
    fake->display = QSize(drawingArea.width(), drawingArea.height() + menuBarHeight());
    return openScreen<frmhyosi>(*app);
}

// The cover as the active window, so that keys reach it as they reach a user's.
frmhyosi *ScreensCover::openActive()
{
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    QApplication::setActiveWindow(cover);
    // Gives null if the window does not become active in time, so callers check the result before
    // using it.
    if (!QTest::qWaitForWindowActive(cover)) return nullptr;
    return cover;
}

// ---- The load step --------------------------------------------------------------------

void ScreensCover::loadStep()
{
    fillWithEarlierSet(app->store);
    app->state.oto = false;
    QVERIFY(QDir::setCurrent(QDir::tempPath()));

    frmhyosi *cover = openActive();
    QVERIFY(cover);
    QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(),
             QFileInfo(dir->path()).canonicalFilePath());
    QCOMPARE(app->state.oto, true);
    QCOMPARE(app->store.saigo, qint16(0));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(app->store.mondai[i], QString());
        QCOMPARE(app->store.kotae[i], QString());
    }
    QCOMPARE(app->store.mondai[10], QStringLiteral("old10"));
    QCOMPARE(app->store.kotae[10], QStringLiteral("古"));
    for (int i = 0; i < ProblemStore::slotCount; ++i) {
        QCOMPARE(app->store.iti[i], qint16(i + 1));
        QCOMPARE(app->store.mojisu[i], qint16(20 + i));
    }

    QVERIFY(!cover->cmdok->isEnabled());
    QVERIFY(!cover->mnugakusyu->isEnabled());
    QVERIFY(!cover->mnupurinto->isEnabled());
    QVERIFY(!cover->mnuinsatu->isVisible());
    QVERIFY(cover->cmdseiseki->isEnabled());
    QVERIFY(cover->cmdmondai->isEnabled());
    QVERIFY(cover->cmdsiyosya->isEnabled());
    QCOMPARE(cover->focusWidget(), cover->cmdseiseki);
    QCOMPARE(QApplication::focusWidget(), cover->cmdseiseki);

    QCOMPARE(cover->windowTitle(), QStringLiteral("ぴよもじ。Ver1"));
    QCOMPARE(cover->lbl1->text(), QStringLiteral("もんだいをえらんでね"));
    QCOMPARE(cover->cmdok->text(), QStringLiteral("がくしゅうをはじめる"));
    QCOMPARE(cover->cmdseiseki->text(), QStringLiteral("成績を見る"));
    QCOMPARE(cover->cmdmondai->text(), QStringLiteral("問題をつくる"));
    QCOMPARE(cover->cmdsiyosya->text(), QStringLiteral("学習する人"));
    const QList<QAction *> menus = cover->menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->text(), QStringLiteral("えらぶ(&F)"));
    QStringList items;
    for (QAction *item : menus[0]->menu()->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(items,
             (QStringList{"学習をはじめる", "プリントをつくる", "プリントをいんさつする",
                          "れんしゅうプリントをつくる", "れんしゅうプリントをいんさつする",
                          "たてがき", "おなじ学年をぜんぶえらぶ", "-", "音をだす", "音を出さない",
                          "-", "学習する人", "問題を作る", "成績を見る", "-", "おわる(&X)"}));
    QCOMPARE(cover->mnuend->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
}

// Tab walks がくしゅうをはじめる, 成績を見る, the file list, 問題をつくる, 学習する人.
void ScreensCover::tabOrder()
{
    // A selected set is needed to begin at the start button, since a disabled button cannot take
    // the focus.
    writeFile("a.kam", numberedFile(0, 1));
    frmhyosi *cover = openActive();
    QVERIFY(cover);
    cover->File1->setCurrentRow(0);
    cover->cmdok->setFocus();
    QCOMPARE(QApplication::focusWidget(), cover->cmdok);
    QStringList order;
    // Each key goes to whichever control has the focus by then, so four presses from the start
    // button visit the other four in turn.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"cmdseiseki", "File1", "cmdmondai", "cmdsiyosya"}));
}

// ---- The file list --------------------------------------------------------------------

void ScreensCover::fileList_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the seven kinds")
        << QStringList{"a.kam", "b.ka1", "c.ka2", "d.ka3", "e.ka4", "f.ka5", "g.ka6"}
        << QStringList{}
        << QStringList{"a.kam", "b.ka1", "c.ka2", "d.ka3", "e.ka4", "f.ka5", "g.ka6"};
    // The case of the extension is ignored, also when it is mixed, and the name is shown as it is
    // on disk.
    QTest::newRow("upper-case extensions")
        << QStringList{"A.KAM", "B.Ka6", "c.kA1"} << QStringList{}
        << QStringList{"A.KAM", "B.Ka6", "c.kA1"};
    // Mostly near misses: 7 and 0 lie just outside the digits 1 to 6, others have something after
    // the extension or too little of it, and "kam" has no dot at all.
    QTest::newRow("other files are left out")
        << QStringList{"x.txt", "y.ka7",     "z.ka0",       "w.kam.bak",  "v.kam~", "u.ka",
                       "kam",   "piyo2.dat", "k0siyou.dat", "seikai.wav", "t.kamx"}
        << QStringList{} << QStringList{};
    // The folder's name would pass as a set file, so only its being a folder can keep it out.
    QTest::newRow("folders are left out")
        << QStringList{"set.ka2"} << QStringList{"sub.kam"} << QStringList{"set.ka2"};
    QTest::newRow("Japanese names and blanks")
        << QStringList{"1ねん-01.ka1", "かんじ もんだい.kam", "x.txt"} << QStringList{}
        << QStringList{"1ねん-01.ka1", "かんじ もんだい.kam"};
}

// The list shows the set files of the program's folder by bare name, even when the
// working folder was elsewhere before the cover opened.
void ScreensCover::fileList()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, expected);
    for (const QString &name : files) writeFile(name, numberedFile(0, 1));
    // A relative name is made in the working folder, so the files and folders must be in place
    // before the next line moves elsewhere.
    for (const QString &name : folders) QVERIFY(QDir().mkdir(name));
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    QCOMPARE(listed(cover), expected);
    QCOMPARE(cover->File1->selectedItems().size(), 0);
    QVERIFY(!cover->cmdok->isEnabled());
}

namespace {

// Notes, as the list first paints, whether the entry at its top left corner is laid out to
// be painted there: the list paints only the entries it has measured.
class FirstListPaint : public QObject {
public:
    explicit FirstListPaint(QListWidget *watched) : list(watched)
    {
        list->viewport()->installEventFilter(this);
    }
    int paints = 0;
    bool showedEntry = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            showedEntry = list->indexAt(QPoint(2, 2)).isValid();
        return false;
    }

private:
    QListWidget *list;
};

} // namespace

// The cover's first frame shows the sets, also when there are more than the list shows at
// once: their names are painted with the rest of the cover.
void ScreensCover::firstFrameShowsTheSets()
{
    for (int i = 0; i < 40; ++i)
        writeFile(QStringLiteral("%1.kam").arg(i, 2, 10, QChar(u'0')), numberedFile(0, 1));
    fake->display = QSize(1920, 1080);
    auto *cover = new frmhyosi(*app);
    cover->Form_Load();
    FirstListPaint first(cover->File1);
    cover->show();
    QVERIFY(QTest::qWaitForWindowExposed(cover));
    QTRY_VERIFY(first.paints > 0);
    QVERIFY(first.showedEntry);
    QCOMPARE(cover->File1->count(), 40);
    cover->close();
}

// With no set file the list is empty and nothing starts a run: not the button, the menu
// item or Enter.
void ScreensCover::noSetFiles()
{
    writeFile("notes.txt", "x");
    frmhyosi *cover = openActive();
    QVERIFY(cover);
    QCOMPARE(cover->File1->count(), 0);
    QVERIFY(!cover->cmdok->isEnabled());
    QVERIFY(!cover->mnugakusyu->isEnabled());
    // Triggering a disabled action and clicking a disabled button do nothing; both are tried as
    // well as Enter, so that the test covers the effect and not just the enabled flags.
    cover->mnugakusyu->trigger();
    QTest::mouseClick(cover->cmdok, Qt::LeftButton);
    cover->File1->setFocus();
    QTest::keyClick(cover->File1, Qt::Key_Return);
    settle();
    QCOMPARE(openScreens<frmhyosi>().size(), 1);
    QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
    QVERIFY(fake->messages.isEmpty());
}

void ScreensCover::shippedSets_data()
{
    QTest::addColumn<bool>("ownCopy");
    QTest::addColumn<QString>("how");
    QTest::newRow("a shipped set, practised") << false << "run";
    QTest::newRow("a shipped set, printed") << false << "print";
    QTest::newRow("the program's folder's set of the same name, practised") << true << "run";
    QTest::newRow("the program's folder's set of the same name, printed") << true << "print";
}

// Sets shipped in a folder of their own (a system install) are listed by bare name beside
// the program's folder's and read from there, unless the program's folder has a set of the
// same name, which is read instead. The run records the set's name alone; nothing is written
// into the shipped folder.
void ScreensCover::shippedSets()
{
    QFETCH(bool, ownCopy);
    QFETCH(QString, how);
    QTemporaryDir shipped;
    fake->shipped = shipped.path();
    writeFile(shipped.filePath("1ねん-01.ka1"), kanaFile(10));
    writeFile(shipped.filePath("1ねん-02.ka1"), kanaFile(2));
    // The program's folder's copy: ten problems, from the second on.
    const int first = ownCopy ? 1 : 0;
    if (ownCopy) writeFile("1ねん-01.ka1", kanaFile(10, first));
    writeFile("わたしの.kam", kanaFile(3));
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    QCOMPARE(listed(cover), (QStringList{"1ねん-01.ka1", "1ねん-02.ka1", "わたしの.kam"}));
    selectFile(cover, "1ねん-01.ka1");
    if (how == "run") {
        QTest::mouseClick(cover->cmdok, Qt::LeftButton);
        settle();
        QVERIFY(!cover);
        QCOMPARE(app->store.saigo, qint16(9));
        QCOMPARE(app->store.mondai[0], kanaProblems[first].question);
        QCOMPARE(app->state.naiyou, QStringLiteral("1ねん-01"));
    } else {
        fake->printer = true;
        fake->printChoices.enqueue(std::pair(1, 2));
        cover->mnuinsatu->trigger();
        QCOMPARE(fake->printouts.size(), 1);
        const QString pdf = dir->filePath("sheet.pdf");
        writeFile(pdf, fake->printouts[0]);
        // The sheet goes by the set's title, made from its file's name.
        QCOMPARE(sheetFaults(pdf, "１ねん その１", kanaProblems.mid(first, 10), 1, 2), QString());
    }
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(QDir(shipped.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"1ねん-01.ka1", "1ねん-02.ka1"}));
}

// Selecting a file in any way enables the start button and its menu item.
void ScreensCover::selecting_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from the program") << "program";
    QTest::newRow("a mouse click") << "click";
    QTest::newRow("the arrow key") << "key";
}

void ScreensCover::selecting()
{
    QFETCH(QString, how);
    writeFile("a.kam", numberedFile(0, 1));
    // A second file gives the list a row 1 for the first two ways and somewhere for the arrow key
    // to go.
    writeFile("b.ka3", numberedFile(0, 1));
    frmhyosi *cover = openActive();
    QVERIFY(cover);
    QVERIFY(!cover->cmdok->isEnabled());
    if (how == "program") {
        cover->File1->setCurrentRow(1);
    } else if (how == "click") {
        QListWidgetItem *item = cover->File1->item(1);
        // An item view receives its mouse events on the viewport, and visualItemRect() is in the
        // viewport's coordinates.
        QTest::mouseClick(cover->File1->viewport(), Qt::LeftButton, {},
                          cover->File1->visualItemRect(item).center());
    } else {
        cover->File1->setFocus();
        QTest::keyClick(cover->File1, Qt::Key_Down);
    }
    // Asks for one selected row but not which, because the arrow key need not end on the same row
    // as the other two ways.
    QCOMPARE(cover->File1->selectedItems().size(), 1);
    QVERIFY(cover->cmdok->isEnabled());
    QVERIFY(cover->mnugakusyu->isEnabled());
    QVERIFY(cover->mnupurinto->isEnabled());
    QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
}

// ---- Starting a run -------------------------------------------------------------------

// clang-format off
void ScreensCover::startRun_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("naiyou");
    QTest::newRow("がくしゅうをはじめる") << "cmdok"
                                          << "1ねん-01.ka1" << 9 << "1ねん-01";
    QTest::newRow("学習をはじめる") << "mnugakusyu"
                                    << "1ねん-01.ka1" << 9 << "1ねん-01";
    QTest::newRow("a double click") << "double"
                                    << "1ねん-01.ka1" << 9 << "1ねん-01";
    QTest::newRow("Enter on the file list") << "enter"
                                            << "1ねん-01.ka1" << 9 << "1ねん-01";
    QTest::newRow("an upper-case extension") << "cmdok"
                                             << "SET.KAM" << 9 << "SET";
    QTest::newRow("a set of eleven, of which ten are asked") << "cmdok"
                                                         << "じゅういち.ka6" << 10 << "じゅういち";
    // Whatever the file is called, naiyou is a name the results file can hold and give back.
    QTest::newRow("a wave dash, recorded as code page 932 gives it back")
        << "cmdok" << "なみ\u301cせん.kam" << 9 << "なみ\uff5eせん";
    QTest::newRow("a double quote") << "cmdok" << "ぴよ\"もじ.kam" << 9 << "ぴよ”もじ";
    QTest::newRow("characters outside code page 932") << "cmdok" << "한글🐤.kam" << 9 << "？？？";
    QTest::newRow("a decomposed name, composed") << "cmdok" << "か\u3099.ka2" << 9 << "が";
}
// clang-format on

// The chosen set is read into the store, its name less the extension becomes naiyou (as
// the results can record it), the practice screen opens on it and the cover closes.
void ScreensCover::startRun()
{
    QFETCH(QString, how);
    QFETCH(QString, fileName);
    QFETCH(int, count);
    QFETCH(QString, naiyou);
    writeFile(fileName, numberedFile(count, count + 1));
    // A second set in the folder, so that the run must use the chosen file and not simply the only
    // one.
    writeFile("other.kam", numberedFile(0, 1));
    // A QPointer turns null when the cover is destroyed, which the check after settle() relies on;
    // a plain pointer would dangle.
    QPointer<frmhyosi> cover = openActive();
    QVERIFY(cover);

    if (how == "double") {
        const QList<QListWidgetItem *> items = cover->File1->findItems(fileName, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        QWidget *viewport = cover->File1->viewport();
        const QPoint at = cover->File1->visualItemRect(items.first()).center();
        // A double click reaches a widget as press, release, double click, release, and these
        // three calls send that sequence. The last one still uses the viewport, so the cover must
        // not be deleted while it handles the double click itself.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    } else {
        selectFile(cover, fileName);
        if (how == "cmdok") {
            QTest::mouseClick(cover->cmdok, Qt::LeftButton);
        } else if (how == "mnugakusyu") {
            cover->mnugakusyu->trigger();
        } else {
            // Enter is only meant to start the run from the list, so the list is given the focus
            // and that is confirmed before the key is sent.
            cover->File1->setFocus();
            QCOMPARE(QApplication::focusWidget(), cover->File1);
            QTest::keyClick(cover->File1, Qt::Key_Return);
        }
    }
    settle();
    QVERIFY(!cover);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(app->store.saigo, qint16(count));
    // Slots up to and including `count` are filled and the rest stay blank: with a count of 2,
    // slots 0 to 2 hold q0 to q2 and slots 3 to 9 are empty.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(app->store.mondai[i], i <= count ? QStringLiteral("q%1").arg(i) : QString());
        QCOMPARE(app->store.kotae[i], i <= count ? QStringLiteral("a%1").arg(i) : QString());
    }
    QCOMPARE(app->state.naiyou, naiyou);
    const QList<frmpiyomoji *> practice = openScreens<frmpiyomoji>();
    QCOMPARE(practice.size(), 1);
    // jun[0] is the slot of the problem shown first. Going through it keeps the test independent
    // of the order in which the run asks its problems.
    QCOMPARE(practice.first()->lblmondai->text(), app->store.mondai[practice.first()->jun[0]]);
}

// A button that has the focus takes Enter for itself; without a selection Enter on the
// list does nothing.
void ScreensCover::enterElsewhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("results");
    // A set is selected here, so Enter would start a run if it went to the start button instead of
    // the focused one.
    QTest::newRow("成績を見る has the focus") << "cmdseiseki" << true << true;
    QTest::newRow("the list without a selection") << "File1" << false << false;
}

void ScreensCover::enterElsewhere()
{
    QFETCH(QString, focus);
    QFETCH(bool, select);
    QFETCH(bool, results);
    writeFile("a.kam", numberedFile(9, 10));
    QPointer<frmhyosi> cover = openActive();
    QVERIFY(cover);
    if (select) cover->File1->setCurrentRow(0);
    app->state.kiroku = true;
    auto *target = cover->findChild<QWidget *>(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QString modalName;
    if (results) {
        whenModal([&](QWidget *modal) {
            modalName = modal->objectName();
            modal->close();
        });
    }
    QTest::keyClick(target, Qt::Key_Return);
    settle();
    QVERIFY(cover);
    QVERIFY(cover->isVisible());
    QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
    QCOMPARE(app->store.saigo, qint16(0)); // the set was not read
    // 成績を見る lowers kiroku and shows the results screen modally.
    QCOMPARE(app->state.kiroku, !results);
    QCOMPARE(modalName, results ? QStringLiteral("frmkekka") : QString());
}

// A set that cannot be read: the message, and the cover stays as it was, ready to try again.
void ScreensCover::readFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("vanish");
    QTest::addColumn<int>("saigo");
    QTest::addColumn<int>("filled"); // slots read before the failure

    // The count is stored before the records are read, so saigo is 11 although the read fails.
    // Slots 0 to 10 are filled by then, and the twelfth record, index 11, is the one that fails.
    QTest::newRow("a count of 11 with 12 records") << numberedFile(11, 12) << false << 11 << 11;
    // A last index of 4 asks for five records. Three are there, so slots 0 to 2 are filled when
    // the read runs out.
    QTest::newRow("fewer records than the count") << numberedFile(4, 3) << false << 4 << 3;
    // 40000 is more than 32767, the largest qint16, so the count itself is refused and saigo keeps
    // its 0.
    QTest::newRow("a count beyond 16 bits") << cp932Lines("40000\n") << false << 0 << 0;
    QTest::newRow("an empty file") << QByteArray() << false << 0 << 0;
    QTest::newRow("the file is gone") << numberedFile(9, 10) << true << 0 << 0;
}

void ScreensCover::readFails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, vanish);
    QFETCH(int, saigo);
    QFETCH(int, filled);
    writeFile("bad.ka1", bytes);
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    selectFile(cover, "bad.ka1");
    // Removed only after it was listed and selected, so the name is still on the cover when the
    // read finds no file.
    if (vanish) QVERIFY(QFile::remove("bad.ka1"));
    // The second round shows that a refusal leaves the cover usable. The number of messages must
    // equal the attempt, so each click gives exactly one.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(cover->cmdok, Qt::LeftButton);
        settle();
        QCOMPARE(fake->messages.size(), attempt);
        const FakePlatform::Message &message = fake->messages.last();
        QCOMPARE(message.text, QStringLiteral("この問題は読み込めません。"));
        QCOMPARE(message.title, QStringLiteral("エラー"));
        QCOMPARE(message.buttons, Platform::Buttons::Ok);
        QVERIFY(cover);
        QVERIFY(cover->isVisible());
        QVERIFY(cover->cmdok->isEnabled());
        QVERIFY(cover->mnugakusyu->isEnabled());
        QCOMPARE(cover->File1->currentItem()->text(), QStringLiteral("bad.ka1"));
        QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
        // A failed read is not undone: the store keeps the count and the records read up to that
        // point, and a second attempt ends in the same state.
        QCOMPARE(app->store.saigo, qint16(saigo));
        for (int i = 0; i < ProblemStore::slotCount; ++i)
            QCOMPARE(app->store.mondai[i], i < filled ? QStringLiteral("q%1").arg(i) : QString());
    }
}

void ScreensCover::shortSetStartsNothing_data()
{
    QTest::addColumn<int>("count"); // problems in the set
    QTest::newRow("one problem") << 1;
    QTest::newRow("a set of three") << 3;
    QTest::newRow("nine problems") << 9;
}

// A run asks ten problems: a set of fewer is refused with a message, no run starts, and the
// cover stays as it was, its selection and start command too.
void ScreensCover::shortSetStartsNothing()
{
    QFETCH(int, count);
    writeFile("みじかい.kam", numberedFile(count - 1, count));
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    selectFile(cover, "みじかい.kam");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(cover->cmdok, Qt::LeftButton);
        settle();
        QCOMPARE(fake->messages.size(), attempt);
        const FakePlatform::Message &message = fake->messages.last();
        QCOMPARE(message.text, QStringLiteral("この もんだいは 10もん ありません。"));
        QCOMPARE(message.title, QStringLiteral("エラー"));
        QCOMPARE(message.buttons, Platform::Buttons::Ok);
        QVERIFY(cover);
        QVERIFY(cover->isVisible());
        QVERIFY(cover->cmdok->isEnabled());
        QCOMPARE(cover->File1->currentItem()->text(), QStringLiteral("みじかい.kam"));
        QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
        QCOMPARE(app->state.naiyou, QString());
    }
}

// ---- Printing the selected set --------------------------------------------------------

// プリントをつくる comes on with a selection, as 学習をはじめる does; プリントをいんさつする
// shows only while the system lists a printer, as えらぶ opens.
void ScreensCover::printItems()
{
    writeFile("a.kam", kanaFile(10));
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    QMenu *menu = cover->menuBar()->actions().first()->menu();
    QVERIFY(cover->mnupurinto->isVisible());
    QVERIFY(!cover->mnupurinto->isEnabled());
    QVERIFY(!cover->mnuinsatu->isVisible());
    // Sent by hand in place of opening the menu, which would put a popup on the screen. The
    // printer is looked for in answer to this signal, so the item's visibility is checked after
    // each one.
    emit menu->aboutToShow();
    QVERIFY(!cover->mnuinsatu->isVisible());
    // Still disabled without a selection, so no save dialog may be asked for.
    cover->mnupurinto->trigger();
    QVERIFY(fake->fileDialogs.isEmpty());

    fake->printer = true;
    emit menu->aboutToShow();
    QVERIFY(cover->mnuinsatu->isVisible());
    // Two separate conditions: a printer makes the item visible, a selection makes it enabled.
    QVERIFY(!cover->mnuinsatu->isEnabled());
    cover->File1->setCurrentRow(0);
    QVERIFY(cover->mnupurinto->isEnabled());
    QVERIFY(cover->mnuinsatu->isEnabled());
}

// clang-format off
void ScreensCover::printing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fileName");
    // The number of problems, as kanaFile() takes it, and not the last index as in
    // startRun_data().
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first"); // the pages the print dialog chose
    QTest::addColumn<int>("last");
    QTest::newRow("a PDF of ten") << "pdf" << "2ねん-うみ.ka2" << 10 << 1 << 2;
    QTest::newRow("a PDF of one") << "pdf" << "ひとつ.kam" << 1 << 1 << 2;
    // Eleven uses every slot from 0 to 10, and is the row that would overwrite the marker which
    // printing() puts in slot 10 if the set were read into the program's store.
    QTest::newRow("a PDF of eleven") << "pdf" << "じゅういち.kam" << 11 << 1 << 2;
    QTest::newRow("the printer") << "printer" << "2ねん-うみ.ka2" << 10 << 1 << 2;
    QTest::newRow("the printer, the sheet alone") << "printer" << "2ねん-うみ.ka2" << 10 << 1 << 1;
}
// clang-format on

// The set selected in the list is read into a store of its own and printed, named after
// its file: the program's store, the cover and its selection stay as they were.
void ScreensCover::printing()
{
    QFETCH(QString, item);
    QFETCH(QString, fileName);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);
    writeFile(fileName, kanaFile(count));
    writeFile("other.kam", kanaFile(3));
    // Slot 10 is the one the load step leaves alone, so this marker outlasts the opening of the
    // cover and any later change to it would come from printing.
    app->store.mondai[10] = QStringLiteral("old10");
    fake->printer = true;
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    selectFile(cover, fileName);
    // Moved away after the cover opened, so the set must be found, and the save dialog started, in
    // the program's folder whatever the working folder is. From here on the test uses full paths.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));

    QString pdf = dir->filePath(QStringLiteral("しゅくだい.pdf"));
    if (item == "pdf") {
        // The fake's answer has to be waiting beforehand, because the dialog is asked for within
        // trigger(); the results are checked right after it, with no settle() between.
        fake->fileNames.enqueue(pdf);
        cover->mnupurinto->trigger();
        QCOMPARE(fake->fileDialogs.size(), 1);
        // The helper describes what is wrong in words and gives an empty string when all is well,
        // so a failing comparison prints the reason. sheetFaults() below is used the same way.
        QCOMPARE(saveDialogFaults(fake->fileDialogs[0], QStringLiteral("PDF|*.pdf"),
                                  QStringLiteral("pdf"), dir->path()),
                 QString());
    } else {
        fake->printChoices.enqueue(std::pair(first, last));
        cover->mnuinsatu->trigger();
        QCOMPARE(fake->printDialogs, QStringList{QFileInfo(fileName).completeBaseName()});
        QCOMPARE(fake->printouts.size(), 1);
        // The captured printout is saved under the same path as the PDF, so that one check of the
        // sheet serves both ways of printing.
        writeFile(pdf, fake->printouts[0]);
    }
    const QString title = QFileInfo(fileName).completeBaseName();
    QCOMPARE(sheetFaults(pdf, title, kanaProblems.mid(0, count), first, last), QString());
    QVERIFY(fake->messages.isEmpty());
    settle();
    QVERIFY(cover);
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->File1->currentItem()->text(), fileName);
    QCOMPARE(openScreens<frmpiyomoji>().size(), 0);
    // Opening the cover left the store blank, and it must still be so: the set was read somewhere
    // else.
    QCOMPARE(app->store.saigo, qint16(0));
    for (int i = 0; i < 10; ++i) QCOMPARE(app->store.mondai[i], QString());
    QCOMPARE(app->store.mondai[10], QStringLiteral("old10"));
}

// clang-format off
void ScreensCover::printNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("vanish");
    QTest::addColumn<QString>("message");
    const QString unreadable = QStringLiteral("この問題は読み込めません。");
    const QString noSheet = QStringLiteral("プリントを つくれませんでした。");
    // A last index of 11 is one more than a store can take, so this is refused in the same words
    // as a missing file.
    QTest::newRow("a count of 11") << "pdf" << numberedFile(11, 12) << false << unreadable;
    QTest::newRow("the file is gone") << "pdf" << kanaFile(10) << true << unreadable;
    QTest::newRow("the printer, a count of 11") << "printer" << numberedFile(11, 12) << false
                                                << unreadable;
    // The first line is the last index, so -1 means zero problems. Such a file reads without
    // error, which is why the message is the one about the sheet and not the one about reading.
    QTest::newRow("no problems: a count below 0") << "pdf" << cp932Lines("-1\n") << false
                                                  << noSheet;
    QTest::newRow("the printer, no problems") << "printer" << cp932Lines("-1\n") << false
                                              << noSheet;
}
// clang-format on

// A set that cannot be read, or one without problems, is told and asks no dialog.
void ScreensCover::printNothing()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, vanish);
    QFETCH(QString, message);
    writeFile("bad.ka1", bytes);
    fake->printer = true;
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    selectFile(cover, "bad.ka1");
    if (vanish) QVERIFY(QFile::remove("bad.ka1"));
    // Answers are ready for both dialogs although neither should be asked. If one were, the run
    // would carry on to an output instead of looking like a cancelled dialog, and the checks below
    // would show it.
    fake->fileNames.enqueue(dir->filePath("sheet.pdf"));
    fake->printChoices.enqueue(std::pair(1, 2));
    (item == "pdf" ? cover->mnupurinto : cover->mnuinsatu)->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, message);
    QCOMPARE(fake->messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QVERIFY(fake->fileDialogs.isEmpty());
    QVERIFY(fake->printDialogs.isEmpty());
    QVERIFY(!QFile::exists(dir->filePath("sheet.pdf")));
    QCOMPARE(app->store.saigo, qint16(0));
    QVERIFY(cover->isVisible());
}

// clang-format off
void ScreensCover::qtPrintDialog_data()
{
    QTest::addColumn<QList<int>>("pages");   // first and last page chosen in the dialog; empty: all
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QList<int>>("painted"); // first and last page painted; empty: none
    QTest::newRow("cancelled") << QList<int>{} << false << QList<int>{};
    QTest::newRow("all pages") << QList<int>{} << true << QList<int>{1, 2};
    QTest::newRow("the answer sheet alone") << QList<int>{2, 2} << true << QList<int>{2, 2};
    QTest::newRow("the sheet alone") << QList<int>{1, 1} << true << QList<int>{1, 1};
}
// clang-format on

// Qt's print dialog behind the platform, told to print to a file: an A4 portrait page,
// the document's name, its two pages to choose from, and the range chosen painted.
void ScreensCover::qtPrintDialog()
{
    QFETCH(QList<int>, pages);
    QFETCH(bool, accept);
    QFETCH(QList<int>, painted);
    const QString target = dir->filePath(QStringLiteral("printed.pdf"));
    bool seen = false;
    // Set up before print(), which does not return while its dialog is open. A failed check in
    // here leaves only the lambda, so `seen` tells the test itself that the right dialog came up.
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->printer()->docName(), QStringLiteral("1ねん-01"));
        QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(dialog->minPage(), 1);
        QCOMPARE(dialog->maxPage(), 2);
        // Never a real printer from a test: the dialog's last destination, a PDF file.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1);
        // "printers", "filename", "printRange", "from" and "to" are object names inside Qt's own
        // dialog and not part of its public interface, so another Qt version may need other names
        // here.
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(file);
        file->setText(target);
        if (!pages.isEmpty()) {
            // The range button is chosen first, since the two page numbers count only while it is
            // on.
            dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
            dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(pages[0]);
            dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(pages[1]);
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    // The real platform instead of the fake, because Qt's own dialog is what is tested here.
    QtPlatform sys(QStringLiteral(PLUGIN_FOLDER));
    QList<int> range;
    const auto paint = [&](QPagedPaintDevice &device, int from, int to) {
        // A second guard against real paper: unless the device is a printer writing a PDF, nothing
        // is painted, `range` stays empty and the comparison with `painted` fails.
        auto *printer = dynamic_cast<QPrinter *>(&device);
        if (!printer || printer->outputFormat() != QPrinter::PdfFormat) return false;
        range = {from, to};
        // Beginning and ending a painter is enough to produce the file; the pages' content is
        // checked in printing().
        QPainter painter(&device);
        return painter.end();
    };
    const Platform::Printing printed = sys.print(QStringLiteral("1ねん-01"), 2, paint);
    QVERIFY(seen);
    QCOMPARE(printed, accept ? Platform::Printing::Printed : Platform::Printing::Cancelled);
    // After a cancel, paint must not have been called, so the range is still empty and, on the
    // next line, no file exists.
    QCOMPARE(range, painted);
    QCOMPARE(QFile::exists(target), accept);
}

// ---- The screens it leads on to --------------------------------------------------------

// Each button and its menu item ask for their screen: a dialog over the cover, which stays;
// the editor in its place.
// clang-format off
void ScreensCover::leadsOn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("dialog"); // shown over the cover, which stays; else the cover closes
    QTest::newRow("成績を見る") << "cmdseiseki" << "results" << true;
    QTest::newRow("menu 成績を見る") << "mnuseiseki" << "results" << true;
    QTest::newRow("問題をつくる") << "cmdmondai" << "editor" << false;
    QTest::newRow("menu 問題を作る") << "mnumondai" << "editor" << false;
    QTest::newRow("学習する人") << "cmdsiyosya" << "learners" << true;
    QTest::newRow("menu 学習する人") << "mnugakusyusya" << "learners" << true;
}
// clang-format on

void ScreensCover::leadsOn()
{
    QFETCH(QString, control);
    QFETCH(QString, screen);
    QFETCH(bool, dialog);
    // The App takes ownership through reset(); the plain pointer is kept only to read the requests
    // and is valid as long as the App keeps these screens. They record a request instead of
    // opening the screen.
    auto *screens = new RecordingScreens;
    app->screens.reset(screens);
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    // The keys must match the names in the data rows: looking up an unknown one gives an empty
    // function, and calling that throws. The lambdas refer to `cover`, which is still alive when
    // the one chosen runs.
    const QHash<QString, std::function<void()>> press = {
        {"cmdseiseki", [&] { cover->cmdseiseki->click(); }},
        {"mnuseiseki", [&] { cover->mnuseiseki->trigger(); }},
        {"cmdmondai", [&] { cover->cmdmondai->click(); }},
        {"mnumondai", [&] { cover->mnumondai->trigger(); }},
        {"cmdsiyosya", [&] { cover->cmdsiyosya->click(); }},
        {"mnugakusyusya", [&] { cover->mnugakusyusya->trigger(); }},
    };
    press[control]();
    settle();
    QCOMPARE(screens->requests.size(), 1);
    QCOMPARE(screens->requests[0].screen, screen);
    // A dialog is requested with the cover as its parent; the editor is requested with none, since
    // the cover is about to close and could not own it.
    QCOMPARE(screens->requests[0].parent.data(), dialog ? cover.data() : nullptr);
    QCOMPARE(!cover.isNull(), dialog);
}

// ---- Sound, end -----------------------------------------------------------------------

// The menu switches sound; every opening of the cover switches it on again, also after a
// run in which it was off.
void ScreensCover::sound()
{
    writeFile("a.kam", numberedFile(9, 10));
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    cover->mnuotonasi->trigger();
    QCOMPARE(app->state.oto, false);
    cover->mnuotoari->trigger();
    QCOMPARE(app->state.oto, true);
    // Off again before the run starts, so that the silence below and the switching on at the end
    // both mean something.
    cover->mnuotonasi->trigger();

    selectFile(cover, "a.kam");
    QTest::mouseClick(cover->cmdok, Qt::LeftButton);
    settle();
    // value(0) gives null for an empty list, so a missing practice screen fails the next check
    // instead of reading past the end.
    QPointer<frmpiyomoji> practice = openScreens<frmpiyomoji>().value(0);
    QVERIFY(practice);
    // Checks an answer and marks it; with the sound off, neither click may reach the platform's
    // sounds.
    QTest::mouseClick(practice->cmdtasikame, Qt::LeftButton);
    QTest::mouseClick(practice->cmdmaru, Qt::LeftButton);
    QVERIFY(fake->sounds.isEmpty());
    QCOMPARE(app->state.oto, false);

    // Back to the cover: the practice screen goes and a newly opened cover runs its load step,
    // which turns the sound on.
    practice->mnumodoru->trigger();
    settle();
    QVERIFY(!practice);
    QCOMPARE(openScreens<frmhyosi>().size(), 1);
    QCOMPARE(app->state.oto, true);
}

void ScreensCover::end()
{
    frmhyosi *cover = openActive();
    QVERIFY(cover);
    // The fake only counts requests to end, so the cover is still there for the shortcut to be
    // tried. The shortcut needs an active window, hence openActive().
    cover->mnuend->trigger();
    QCOMPARE(fake->ends, 1);
    QTest::keyClick(cover, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(fake->ends, 2);
    QVERIFY(fake->messages.isEmpty());
}

// The window's close box closes the cover and opens nothing else.
void ScreensCover::closeBox()
{
    writeFile("a.kam", numberedFile(9, 10));
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    // With a set selected a run could start, so finding no practice screen afterwards says
    // something.
    cover->File1->setCurrentRow(0);
    QVERIFY(cover->close());
    settle();
    QVERIFY(!cover);
    // Any window still showing fails the test and is reported by its class name.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
    QCOMPARE(app->store.saigo, qint16(0));
    QVERIFY(fake->messages.isEmpty());
    // Closing the window is not the end command: the platform is not asked to end.
    QCOMPARE(fake->ends, 0);
}

// ---- The layout -----------------------------------------------------------------------

// On a drawing area 800 wide (and tall enough) the design values are pixels and points; at
// 1600 every position, size and font size doubles.
void ScreensCover::layoutDesignTable_data()
{
    QTest::addColumn<QSize>("drawingArea");
    QTest::addColumn<int>("factor");
    QTest::newRow("800 wide") << QSize(800, 600) << 1;
    // Both ratios are 1 here, 800 / 800 and 500 / 500, so this is the smallest area with scale 1.
    // At 600 high the height would allow 1.2 and the width still decides.
    QTest::newRow("800 wide, exactly the layout's height") << QSize(800, 500) << 1;
    // The width gives 1600 / 800 = 2 and the height 1200 / 500 = 2.4; the smaller one is used.
    QTest::newRow("1600 wide") << QSize(1600, 1200) << 2;
}

void ScreensCover::layoutDesignTable()
{
    QFETCH(QSize, drawingArea);
    QFETCH(int, factor);
    frmhyosi *cover = openWithArea(drawingArea);
    QCOMPARE(cover->pos(), QPoint(0, 0));
    QCOMPARE(cover->size(), fake->display);
    QCOMPARE(cover->area->size(), drawingArea);
    QCOMPARE(cover->bairitu, float(factor));
    for (const Design &d : coverDesign) {
        auto *control = cover->findChild<QWidget *>(d.name);
        QVERIFY2(control, d.name);
        QCOMPARE(control->geometry(),
                 QRect(d.left * factor, d.top * factor, d.width * factor, d.height * factor));
        if (d.points) QCOMPARE(control->font().pointSizeF(), double(d.points * factor));
    }
}

// On any display the whole cover lies inside its drawing area, scaled by the width on
// narrow displays and by the height on wide ones; font sizes are design × bairitu.
void ScreensCover::layoutFitsDisplay_data()
{
    // `byWidth` says which ratio is the smaller. 1920 x 1080 gives 2.4 by width and less than 2.16
    // by height, so height decides; 1024 x 768 gives 1.28 by width and about 1.5 by height, so
    // width does.
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("byWidth");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << false;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << false;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << true;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << true;
}

void ScreensCover::layoutFitsDisplay()
{
    QFETCH(QSize, display);
    QFETCH(bool, byWidth);
    fake->display = display;
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    const QSize drawing(display.width(), display.height() - menuBarHeight());
    QCOMPARE(cover->area->size(), drawing);
    const float byW = float(drawing.width()) / 800, byH = float(drawing.height()) / 500;
    QCOMPARE(cover->bairitu, byWidth ? byW : byH);
    QVERIFY(byWidth ? byW <= byH : byH < byW);
    for (const Design &d : coverDesign) {
        auto *control = cover->findChild<QWidget *>(d.name);
        QVERIFY2(cover->area->rect().contains(control->geometry()), d.name);
        if (d.points)
            QCOMPARE(control->font().pointSizeF(), double(cover->bairitu * float(d.points)));
    }
}

void ScreensCover::listShowsEightSets_data()
{
    QTest::addColumn<QSize>("display");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
}

// In the fonts the screens name (IPA P Gothic, whatever the locale calls it), the list
// shows eight sets whole at every display size.
void ScreensCover::listShowsEightSets()
{
    QFETCH(QSize, display);
    fake->display = display;
    for (int i = 1; i <= 10; ++i)
        writeFile(QStringLiteral("1ねん-%1.ka1").arg(i, 2, 10, QLatin1Char('0')), {});
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    QCoreApplication::processEvents(); // the list lays its entries out in batches
    const QRect eighth = cover->File1->visualItemRect(cover->File1->item(7));
    QVERIFY2(cover->File1->viewport()->rect().contains(eighth),
             qPrintable(QStringLiteral("the eighth set at %1 to %2 of %3")
                            .arg(eighth.top())
                            .arg(eighth.bottom())
                            .arg(cover->File1->viewport()->height())));
}

// The heading and the start button ask for bold: drawn heavier than regular where Qt's own
// synthetic bold stops (the 4K display) and where it draws (1024 x 768). The start button is
// shown enabled, as once a set is chosen, and disabled, its caption etched.
void ScreensCover::boldDrawn_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("lbl1, 3840 x 2160") << QSize(3840, 2160) << "lbl1" << true;
    QTest::newRow("cmdok, 3840 x 2160") << QSize(3840, 2160) << "cmdok" << true;
    QTest::newRow("cmdok disabled, 3840 x 2160") << QSize(3840, 2160) << "cmdok" << false;
    QTest::newRow("lbl1, 1024 x 768") << QSize(1024, 768) << "lbl1" << true;
    QTest::newRow("cmdok, 1024 x 768") << QSize(1024, 768) << "cmdok" << true;
}

void ScreensCover::boldDrawn()
{
    QFETCH(QSize, display);
    QFETCH(QString, control);
    QFETCH(bool, enabled);
    fake->display = display;
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    auto *widget = cover->findChild<QWidget *>(control);
    QVERIFY(widget && widget->font().bold());
    // No set is chosen, so the start button opens disabled; the state is forced here to get both
    // looks without a file.
    widget->setEnabled(enabled);
    // A button's caption is drawn in another palette role than a label's text, and ink of the
    // wrong colour would not be counted.
    const QPalette::ColorRole role =
        qobject_cast<QPushButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    const QColor ink =
        widget->palette().color(enabled ? QPalette::Active : QPalette::Disabled, role);
    const auto [bold, regular] = inkInBoldAndRegular(widget, ink);
    // Bold must leave over 1.4 times the ink of regular: with 100 in regular, 140 is not enough
    // and 141 is. A ratio is used because the amount of ink grows with the display.
    QVERIFY2(bold > 1.4 * regular,
             qPrintable(QStringLiteral("ink %1 in bold, %2 in regular").arg(bold).arg(regular)));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(ScreensCover)
#include "screens_cover.moc"
