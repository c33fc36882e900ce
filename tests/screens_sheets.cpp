// The sheets from the screens: several sets chosen on the cover (with Ctrl, or a whole grade)
// printed as one PDF or on the printer, the dictation sheets first and their answer sheets
// after them; the practice sheets; たてがき, which holds from screen to screen; the save
// dialog starting with the set's name, on the cover and in the editor after a load; a run
// started with several sets chosen.
#include "editor/frmmondai.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "practice/frmpiyomoji.h"
#include "start/frmhyosi.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fixeddictionary.h"
#include "tests/support/pdf.h"
#include "tests/support/screentest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace piyomoji;

using Set = QList<SheetProblem>;

class ScreensSheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void severalSets_data();
    void severalSets();
    void wholeGrade();
    void runOnTheCurrentSet();
    void tategaki();
    void editorNamesTheLoadedSet();

private:
    frmhyosi *openCover();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
    std::unique_ptr<FixedDictionary> dictionary;
    std::unique_ptr<FixedDictionaryAccess> access;
};

namespace {

const Set first = {
    {"ヤマにのぼる", "山", 1, 2}, {"あおいソラ", "空", 4, 2}, {"はやしのキ", "木", 5, 1}};
const Set second = {{"ガッコウへいく", "学校", 1, 4}, {"あかいクルマ", "車", 4, 3}};
const Set other = {{"ソトであそぶ", "外", 1, 2}};

QByteArray setFile(const Set &set)
{
    QString text = QString::number(set.size() - 1) + u'\n';
    for (const SheetProblem &p : set)
        text += QStringLiteral("\"%1\",\"%2\",%3,%4\n")
                    .arg(p.question, p.answer)
                    .arg(p.position)
                    .arg(p.length);
    return cp932Lines(text);
}

// A click on the list's entry, with Ctrl to add it to those chosen.
void clickEntry(frmhyosi *cover, const QString &name, Qt::KeyboardModifiers modifiers = {})
{
    const QList<QListWidgetItem *> items = cover->File1->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QListWidget *list = cover->File1;
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(items.first()).center());
}

QStringList chosen(const frmhyosi *cover)
{
    QStringList names;
    for (int row = 0; row < cover->File1->count(); ++row)
        if (cover->File1->item(row)->isSelected()) names << cover->File1->item(row)->text();
    return names;
}

QString kanjiOf(const Set &set)
{
    QString kanji;
    for (const SheetProblem &p : set) kanji += p.answer;
    return kanji;
}

// The left edge of the word on the page, in points; -1 where it is not there.
double leftOf(const QString &pdf, const QString &text)
{
    for (const PdfWord &word : pdfPageWords(pdf, 1))
        if (word.text == text) return word.box.left();
    return -1;
}

} // namespace

void ScreensSheets::initTestCase() { installFontSubstitutes(); }

void ScreensSheets::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    dictionary = std::make_unique<FixedDictionary>();
    access = std::make_unique<FixedDictionaryAccess>(dictionary.get());
    app->dictionaries = access.get();
    writeFile(dir->filePath("3ねん-01.ka3"), setFile(first));
    writeFile(dir->filePath("3ねん-02.ka3"), setFile(second));
    writeFile(dir->filePath("うんどうかい.kam"), setFile(other));
}

void ScreensSheets::cleanup()
{
    endScreenTest(dir, fake, app);
    access.reset();
    dictionary.reset();
}

frmhyosi *ScreensSheets::openCover()
{
    frmhyosi *cover = openScreen<frmhyosi>(*app);
    QApplication::setActiveWindow(cover);
    if (!QTest::qWaitForWindowActive(cover)) return nullptr;
    settle();
    return cover;
}

void ScreensSheets::severalSets_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("dictation as a PDF") << "mnupurinto";
    QTest::newRow("dictation on the printer") << "mnuinsatu";
    QTest::newRow("practice as a PDF") << "mnurensyupurinto";
    QTest::newRow("practice on the printer") << "mnurensyuinsatu";
}

// Two sets chosen with Ctrl make one document: each set's sheet under its own title, then
// the answer sheets; the practice sheets one set after the other. The save dialog starts
// with the sets' names; the printer is given every page.
void ScreensSheets::severalSets()
{
    QFETCH(QString, item);
    fake->printer = true;
    frmhyosi *cover = openCover();
    QVERIFY(cover);
    clickEntry(cover, "3ねん-01.ka3");
    clickEntry(cover, "3ねん-02.ka3", Qt::ControlModifier);
    QCOMPARE(chosen(cover), (QStringList{"3ねん-01.ka3", "3ねん-02.ka3"}));
    QVERIFY(cover->mnurensyupurinto->isEnabled());

    const bool practice = item.startsWith(QStringLiteral("mnurensyu"));
    const bool printer = item.endsWith(QStringLiteral("insatu"));
    QString pdf = dir->filePath("sheets.pdf");
    const QString titles = QStringLiteral("３ねん その１～３ねん その２");
    if (printer)
        fake->printChoices.enqueue(std::pair(1, practice ? 2 : 4));
    else
        fake->fileNames.enqueue(pdf);
    QAction *action = item == "mnupurinto"         ? cover->mnupurinto
                      : item == "mnuinsatu"        ? cover->mnuinsatu
                      : item == "mnurensyupurinto" ? cover->mnurensyupurinto
                                                   : cover->mnurensyuinsatu;
    action->trigger();
    QVERIFY(fake->messages.isEmpty());
    if (printer) {
        QCOMPARE(fake->printDialogs, QStringList{titles});
        QCOMPARE(fake->printouts.size(), 1);
        pdf = dir->filePath("printout.pdf");
        writeFile(pdf, fake->printouts[0]);
    } else {
        QCOMPARE(fake->fileDialogs.size(), 1);
        QCOMPARE(fake->fileDialogs[0].name, QStringLiteral("3ねん-01～3ねん-02.pdf"));
        QCOMPARE(pdfInfo(pdf).value("Title"), titles);
    }
    const QStringList pageTitles =
        practice ? QStringList{"３ねん その１", "３ねん その２"}
                 : QStringList{"３ねん その１", "３ねん その２", "３ねん その１", "３ねん その２"};
    QCOMPARE(pdfInfo(pdf).value("Pages"), QString::number(pageTitles.size()));
    for (int page = 1; page <= int(pageTitles.size()); ++page) {
        const QString text = pdfPageText(pdf, page, true);
        QVERIFY2(text.startsWith(QString(pageTitles[page - 1]).remove(u' ')), qPrintable(text));
        const QString kanji = kanjiOf(page % 2 == 1 ? first : second);
        const bool shown = practice || page > 2;
        for (QChar k : kanji)
            QVERIFY2(text.contains(k) == shown, qPrintable(QString(k) + u' ' + text));
        // Kun readings in hiragana, on readings in katakana.
        if (!practice && page == 1) QVERIFY(text.contains(QStringLiteral("やま")));
        if (!practice && page == 2) QVERIFY(text.contains(QStringLiteral("ガッコウ")));
    }
    // The set the cover holds is untouched, and the choice stays.
    QCOMPARE(chosen(cover), (QStringList{"3ねん-01.ka3", "3ねん-02.ka3"}));
    QCOMPARE(app->store.saigo, qint16(0));
}

// おなじ学年をぜんぶえらぶ chooses every set of the current set's grade, and only those.
void ScreensSheets::wholeGrade()
{
    writeFile(dir->filePath("2ねん-01.ka2"), setFile(other));
    frmhyosi *cover = openCover();
    QVERIFY(cover);
    QVERIFY(!cover->mnugakunen->isEnabled());
    clickEntry(cover, "3ねん-02.ka3");
    QVERIFY(cover->mnugakunen->isEnabled());
    cover->mnugakunen->trigger();
    QCOMPARE(chosen(cover), (QStringList{"3ねん-01.ka3", "3ねん-02.ka3"}));
    clickEntry(cover, "うんどうかい.kam");
    cover->mnugakunen->trigger();
    QCOMPARE(chosen(cover), QStringList{"うんどうかい.kam"});
    // One set chosen: the save dialog starts with its name.
    fake->fileNames.enqueue(dir->filePath("one.pdf"));
    cover->mnupurinto->trigger();
    QCOMPARE(fake->fileDialogs.size(), 1);
    QCOMPARE(fake->fileDialogs[0].name, QStringLiteral("うんどうかい.pdf"));
    QCOMPARE(pdfPageText(dir->filePath("one.pdf"), 1, true).left(6),
             QStringLiteral("うんどうかい"));
}

// With several sets chosen, がくしゅうをはじめる starts on the current one.
void ScreensSheets::runOnTheCurrentSet()
{
    // A run asks ten problems: the current set holds ten, its own three over again.
    const Set ten = first + first + first + Set{first[0]};
    writeFile(dir->filePath("3ねん-01.ka3"), setFile(ten));
    frmhyosi *cover = openCover();
    QVERIFY(cover);
    clickEntry(cover, "3ねん-02.ka3");
    clickEntry(cover, "3ねん-01.ka3", Qt::ControlModifier);
    QCOMPARE(chosen(cover).size(), 2);
    QTest::mouseClick(cover->cmdok, Qt::LeftButton);
    settle();
    QCOMPARE(app->state.naiyou, QStringLiteral("3ねん-01"));
    QCOMPARE(app->store.saigo, qint16(9));
    QCOMPARE(app->store.mondai[0], first[0].question);
    QCOMPARE(openScreens<frmpiyomoji>().size(), 1);
}

// たてがき is checked in either menu and holds from the cover to the editor: the sheets are
// printed in columns from right to left, ① rightmost, and without it in rows.
void ScreensSheets::tategaki()
{
    frmhyosi *cover = openCover();
    QVERIFY(cover);
    cover->mnufile_Click();
    QVERIFY(!cover->mnutategaki->isChecked());
    cover->mnutategaki->trigger();
    QVERIFY(app->tategaki);
    clickEntry(cover, "3ねん-01.ka3");
    fake->fileNames.enqueue(dir->filePath("tate.pdf"));
    cover->mnupurinto->trigger();
    const QString tate = dir->filePath("tate.pdf");
    QVERIFY(leftOf(tate, QStringLiteral("②")) > 0);
    QVERIFY(leftOf(tate, QStringLiteral("①")) > leftOf(tate, QStringLiteral("②")));
    QVERIFY(leftOf(tate, QStringLiteral("②")) > leftOf(tate, QStringLiteral("③")));

    QTest::mouseClick(cover->cmdmondai, Qt::LeftButton);
    settle();
    const QList<frmmondai *> editors = openScreens<frmmondai>();
    QCOMPARE(editors.size(), 1);
    frmmondai *editor = editors.first();
    editor->mnufile_Click();
    QVERIFY(editor->mnutategaki->isChecked());
    editor->mnutategaki->trigger();
    QVERIFY(!app->tategaki);
    type(editor->Text1, QStringLiteral("ヤマにのぼる"));
    type(editor->Text2, QStringLiteral("山"));
    type(editor->Text3, QStringLiteral("1"));
    type(editor->Text4, QStringLiteral("2"));
    fake->fileNames.enqueue(dir->filePath("yoko.pdf"));
    editor->mnupurinto->trigger();
    const QString yoko = dir->filePath("yoko.pdf");
    QVERIFY(pdfPageText(yoko, 1, true).contains(QStringLiteral("①にのぼるやま")));
    QVERIFY(leftOf(yoko, QStringLiteral("①")) < 100);
}

// In the editor, a set read from a file is named after it: the save dialog starts with its
// name and the sheet takes its title; a set written anew has none.
void ScreensSheets::editorNamesTheLoadedSet()
{
    frmmondai *editor = openScreen<frmmondai>(*app);
    fake->fileNames.enqueue(dir->filePath("3ねん-02.ka3"));
    editor->cmdyomikomu->click();
    QCOMPARE(editor->Text1->text(), second[0].question);
    fake->fileNames.enqueue(dir->filePath("practice.pdf"));
    editor->mnurensyupurinto->trigger();
    QCOMPARE(fake->fileDialogs.last().name, QStringLiteral("3ねん-02.pdf"));
    const QString text = pdfPageText(dir->filePath("practice.pdf"), 1, true);
    QVERIFY2(text.startsWith(QStringLiteral("３ねんその２")), qPrintable(text));
    for (QChar k : kanjiOf(second)) QVERIFY(text.contains(k));
    QVERIFY(text.contains(QStringLiteral("くるま")));

    editor->mnuhajimekara_Click();
    fake->fileNames.enqueue(QString());
    editor->mnupurinto->trigger();
    QCOMPARE(fake->fileDialogs.last().name, QString());
}

QTEST_MAIN(ScreensSheets)
#include "screens_sheets.moc"
