// The problem editor: its window and controls, what the boxes take, moving between problems,
// deleting, starting over, help, leaving for the cover or the end, saving and loading through
// the file dialogs, printing the set's sheet, and the cover's 問題をつくる. Qt's own dialogs
// behind the file dialogs are platform_dialogs'.
#include "core/cp932.h"
#include "editor/frmmondai.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "start/frmhyosi.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/pdf.h"
#include "tests/support/screentest.h"
#include "tests/support/tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace piyomoji;

using Problem = QStringList; // question, answer, position, length, as the boxes hold them

class ScreensEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The window and its controls.
    void loadStep();
    void controls_data();
    void controls();
    void captionsFit();
    void menus();
    void menuItemsRunTheirButtons_data();
    void menuItemsRunTheirButtons();
    void tabOrder();

    // Typing.
    void typingLimits_data();
    void typingLimits();
    void inputMethod_data();
    void inputMethod();
    void enter_data();
    void enter();

    // Moving between problems.
    void tenthProblem();
    void backOnTheFirst();
    void backThenForwardNotLoaded();
    void backAndForthThenSave();
    void nextInALoadedSet();
    void longValuesShownWhole();

    // Deleting.
    void deleting_data();
    void deleting();
    void deleteTheOnlyProblem();
    void deleteANewEmptySlot();
    void deleteFromSlotTenOrBeyond_data();
    void deleteFromSlotTenOrBeyond();

    // Starting over, help, leaving.
    void startOver();
    void help();
    void leaving_data();
    void leaving();
    void coverOpensEditor_data();
    void coverOpensEditor();

    // Saving.
    void saveDialog();
    void saving_data();
    void saving();
    void shortSetSaid_data();
    void shortSetSaid();
    void saveCancelled_data();
    void saveCancelled();
    void saveChecksTheName_data();
    void saveChecksTheName();
    // Saving and printing that fail.
    void saveOrPrintFails_data();
    void saveOrPrintFails();

    // Loading.
    void loadDialog();
    void loadThreeOverEight();
    void loadEleven();
    void loadFails_data();
    void loadFails();

    // Printing the set's sheet.
    void printItems();
    void printing_data();
    void printing();
    void printCancelled_data();
    void printCancelled();

private:
    frmmondai *openEditor();
    frmmondai *openActive();
    void restart();
    QString path(const QString &name) const { return dir->filePath(name); }
    QStringList snapshot(frmmondai *editor);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

namespace {

// Ten problems of a set, and an eleventh for a file that fills slot 10 too.
const QList<Problem> problems = {
    {"ヤマにのぼる", "山", "1", "2"},     {"あおいソラ", "空", "4", "2"},
    {"カワであそぶ", "川", "1", "2"},     {"はやしのキ", "木", "5", "1"},
    {"ガッコウへいく", "学校", "1", "4"}, {"ハナがさく", "花", "1", "2"},
    {"あかいクルマ", "車", "4", "3"},     {"メをあける", "目", "1", "1"},
    {"テンキがよい", "天気", "1", "3"},   {"おおきなイシ", "石", "5", "2"},
    {"ソトであそぶ", "外", "1", "2"},
};
const Problem emptyProblem{"", "", "0", "0"};

const QString readError = QStringLiteral("この問題は読み込めません。");
const QString saveError = QStringLiteral("この問題は保存できません。");
const QString lastOne = QStringLiteral("この問題が最後です。");
const QString deleteQuestion =
    QStringLiteral("この問題を消していいですか。もどすことはできません。");
const QString notListed = QStringLiteral("この名前では、表紙に出てきません。\r"
                                         "「.」ではじめずに、終わりを「.kam」にしてください。");
const QString notRecordable =
    QStringLiteral("この名前には、成績に書けない文字（「\"」や絵文字など）"
                   "があります。\rほかの名前にしてください。");

// Said once a set of fewer than ten problems is saved.
QString shortSetNote(int count)
{
    return QStringLiteral("保存しました。\r問題が %1 問しかないので、このままでは練習に使えません。"
                          "練習は１０問でします。")
        .arg(count);
}

// The text of a problem-set file: the count line, then one record a line.
QString setText(int count, const QList<Problem> &records)
{
    QString text = QString::number(count) + u'\n';
    for (const Problem &p : records)
        text += QStringLiteral("\"%1\",\"%2\",%3,%4\n").arg(p[0], p[1], p[2], p[3]);
    return text;
}

QByteArray setFile(int count, const QList<Problem> &records)
{
    return cp932Lines(setText(count, records));
}

QList<QLineEdit *> boxes(const frmmondai *editor)
{
    return {editor->Text1, editor->Text2, editor->Text3, editor->Text4};
}

void typeProblem(frmmondai *editor, const Problem &problem)
{
    const QList<QLineEdit *> four = boxes(editor);
    for (int i = 0; i < 4; ++i) {
        four[i]->clear();
        type(four[i], problem[i]);
    }
}

// Types the problems one after another, each followed by 次の問題.
void typeSet(frmmondai *editor, const QList<Problem> &set)
{
    for (const Problem &problem : set) {
        typeProblem(editor, problem);
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    }
}

// What the screen shows: heading, total line and the four boxes.
QStringList screen(const frmmondai *editor)
{
    return {editor->Label1->text(), editor->Label2->text(), editor->Text1->text(),
            editor->Text2->text(),  editor->Text3->text(),  editor->Text4->text()};
}

QStringList showing(const QString &heading, const QString &total, const Problem &p)
{
    return QStringList{heading, total} + p;
}

Problem slot(const App &app, int k)
{
    return {app.store.mondai[k], app.store.kotae[k], QString::number(app.store.iti[k]),
            QString::number(app.store.mojisu[k])};
}

void fillStore(App &app, const QList<Problem> &set, int saigo)
{
    for (int k = 0; k < int(set.size()); ++k) {
        app.store.mondai[k] = set[k][0];
        app.store.kotae[k] = set[k][1];
        app.store.iti[k] = qint16(set[k][2].toInt());
        app.store.mojisu[k] = qint16(set[k][3].toInt());
    }
    app.store.saigo = qint16(saigo);
}

QStringList messageTexts(const FakePlatform &fake)
{
    QStringList texts;
    for (const auto &message : fake.messages) texts << message.text;
    return texts;
}

const QString sheetError = QStringLiteral("プリントを つくれませんでした。");

SheetProblem sheetProblem(const Problem &p) { return {p[0], p[1], p[2].toInt(), p[3].toInt()}; }

QList<SheetProblem> sheetSet(const QList<Problem> &set)
{
    QList<SheetProblem> converted;
    for (const Problem &p : set) converted << sheetProblem(p);
    return converted;
}

} // namespace

void ScreensEditor::initTestCase() { installFontSubstitutes(); }

void ScreensEditor::init() { QVERIFY(startScreenTest(dir, fake, app)); }

void ScreensEditor::cleanup() { endScreenTest(dir, fake, app); }

void ScreensEditor::restart()
{
    cleanup();
    init();
}

frmmondai *ScreensEditor::openEditor() { return openScreen<frmmondai>(*app); }

// The editor as the active window, so that keys reach it as they reach a user's.
frmmondai *ScreensEditor::openActive()
{
    frmmondai *editor = openScreen<frmmondai>(*app);
    QApplication::setActiveWindow(editor);
    if (!QTest::qWaitForWindowActive(editor)) return nullptr;
    return editor;
}

// Everything an action can change, written out so that two runs can be compared: the
// screen, the focus, the editor's values, the store, what was asked, the files written and
// the screens open.
QStringList ScreensEditor::snapshot(frmmondai *editor)
{
    QStringList lines;
    lines << QStringLiteral("visible %1").arg(editor->isVisible());
    lines << screen(editor);
    const QWidget *focus = editor->focusWidget();
    lines << QStringLiteral("focus %1").arg(focus ? focus->objectName() : QString());
    lines << QStringLiteral("ima %1 yomikomi %2 saigo %3")
                 .arg(editor->ima)
                 .arg(editor->yomikomi)
                 .arg(app->store.saigo);
    for (int k = 0; k < ProblemStore::slotCount; ++k) lines << slot(*app, k).join(u'|');
    for (const auto &message : fake->messages)
        lines << message.title + u'|' + message.text + u'|' + QString::number(int(message.buttons));
    for (const auto &asked : fake->fileDialogs)
        lines << QStringLiteral("dialog %1|%2|%3|%4|%5")
                     .arg(int(asked.kind))
                     .arg(asked.filter, asked.defaultExtension)
                     .arg(asked.confirmOverwrite)
                     .arg(asked.folder == dir->path());
    lines << QStringLiteral("ends %1").arg(fake->ends);
    for (const QString &name : folderEntries(dir->path()))
        lines << name + u'|' + QString::fromLatin1(fileContent(path(name)).toHex());
    lines << QStringLiteral("covers %1 editors %2")
                 .arg(openScreens<frmhyosi>().size())
                 .arg(openScreens<frmmondai>().size());
    return lines;
}

// ---- The window and its controls ------------------------------------------------------

// The load step: the window centred, the counters and the numbers of slots 0 to 9 at 0,
// every text of the store and slot 10 kept, the boxes empty and Text1 with the focus.
void ScreensEditor::loadStep()
{
    fillWithEarlierSet(app->store);
    fake->display = QSize(1024, 768);

    frmmondai *editor = openActive();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("問題を作る"));
    QCOMPARE(editor->area->size(), QSize(479, 233));
    QCOMPARE(editor->area->mapTo(editor, QPoint(0, 0)),
             QPoint(0, editor->menuBar()->geometry().bottom() + 1));
    QCOMPARE(editor->minimumSize(), editor->maximumSize());
    // Below the drawing area the preview and its notes make the window taller.
    QCOMPARE(editor->size(),
             QSize(479, editor->centralWidget()->height() + editor->menuBar()->height()));
    QCOMPARE(editor->pos(), QPoint((1024 - editor->width()) / 2, (768 - editor->height()) / 2));
    const Qt::WindowFlags flags = editor->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!editor->isModal());

    QCOMPARE(editor->ima, qint16(0));
    QCOMPARE(editor->yomikomi, false);
    QCOMPARE(app->store.saigo, qint16(0));
    for (int k = 0; k < ProblemStore::slotCount; ++k) {
        QCOMPARE(app->store.mondai[k], QStringLiteral("old%1").arg(k));
        QCOMPARE(app->store.kotae[k], QStringLiteral("古"));
        QCOMPARE(app->store.iti[k], qint16(k <= ProblemStore::lastEditableSlot ? 0 : k + 1));
        QCOMPARE(app->store.mojisu[k], qint16(k <= ProblemStore::lastEditableSlot ? 0 : 20 + k));
    }
    QCOMPARE(screen(editor), (QStringList{"第１問", "", "", "", "", ""}));
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    QVERIFY(fake->messages.isEmpty());
    QVERIFY(fake->fileDialogs.isEmpty());
}

// clang-format off
void ScreensEditor::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry"); // left, top, width, height
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("color"); // buttons: face, labels: text; invalid: the standard one
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("alignment"); // labels only

    const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    const QColor none;
    const QColor yellow(255, 255, 0), green(0, 255, 0), cyan(0, 255, 255), red(255, 0, 0);
    const int centred = int(Qt::AlignHCenter | Qt::AlignTop);
    const int left = int(Qt::AlignLeft | Qt::AlignTop);
    struct Row {
        const char *name, *text;
        QRect geometry;
        QString family;
        double points;
        QColor color;
        const char *tip;
        int alignment;
    };
    const Row rows[] = {
        {"Label1", "第１問", {16, 8, 121, 25}, gothic, 14.25, none, "", centred},
        {"Label2", "", {144, 0, 153, 33}, gothic, 12, red, "", left},
        {"cmdyomikomu", "よみこむ", {368, 0, 89, 33}, gothic, 12, none,
         "今まで作った問題をよみこみます。", 0},
        {"Label3", "問題（１０文字まで、漢字にするところはカタカナかひらがなで）", {8, 56, 417, 25},
         gothic, 12, none, "", centred},
        {"Text1", "", {8, 80, 457, 49}, mincho, 20.25, none, "", 0},
        {"Label4", "答え（２文字まで）", {0, 152, 153, 25}, gothic, 14.25, none, "", centred},
        {"Text2", "", {152, 136, 89, 49}, mincho, 20.25, none, "", 0},
        {"Label5", "位置", {256, 152, 57, 33}, gothic, 12, none, "", centred},
        {"Text3", "", {304, 144, 33, 33}, gothic, 12, none, "答えが前から何文字めかを書く", 0},
        {"Label6", "文字数", {368, 152, 57, 33}, gothic, 12, none, "", left},
        {"Text4", "", {424, 144, 33, 33}, gothic, 12, none, "答えの文字数を書く", 0},
        {"cmdmodoru", "もどる", {8, 192, 65, 33}, gothic, 12, yellow, "前の問題にもどります。", 0},
        {"cmdtugi", "次の問題", {80, 192, 105, 33}, gothic, 12, yellow, "次の問題を作ります。", 0},
        {"cmdkesu", "けす", {192, 192, 73, 33}, gothic, 12, yellow, "問題をけします。", 0},
        {"cmdhozon", "保存する", {280, 192, 73, 33}, gothic, 12, green, "作った問題を保存します。",
         0},
        {"cmdcancel", "表紙へ", {368, 192, 65, 33}, gothic, 12, cyan, "前の画面にもどります。", 0},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.name << QString::fromUtf8(row.text) << row.geometry
                                << row.family << row.points << row.color
                                << QString::fromUtf8(row.tip) << row.alignment;
}
// clang-format on

// Every control where the screen puts it, in its font and colour, with its tooltip.
void ScreensEditor::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(QColor, color);
    QFETCH(QString, tip);
    QFETCH(int, alignment);
    frmmondai *editor = openEditor();
    auto *control = editor->area->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), editor->area);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().families(), screenFont(family, points).families());
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->toolTip(), tip);
    QVERIFY(control->isVisible());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(int(label->alignment()), alignment);
        const QColor standard = QApplication::palette(label).color(QPalette::WindowText);
        QCOMPARE(label->palette().color(QPalette::WindowText), color.isValid() ? color : standard);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        const QColor standard = QApplication::palette(button).color(QPalette::Button);
        QCOMPARE(button->palette().color(QPalette::Button), color.isValid() ? color : standard);
        QCOMPARE(button->accessibleName().isEmpty() ? button->text() : button->accessibleName(),
                 text);
    } else {
        auto *box = qobject_cast<QLineEdit *>(control);
        QVERIFY(box);
        QCOMPARE(box->text(), text);
        QVERIFY(!box->accessibleName().isEmpty());
    }
}

// With the fonts the program uses, every caption fits its label or button whole: nothing
// is cut off at the right or the bottom.
void ScreensEditor::captionsFit()
{
    frmmondai *editor = openEditor();
    for (QLabel *label : editor->area->findChildren<QLabel *>()) {
        const QRect needed = label->fontMetrics().boundingRect(label->text());
        QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().height() <= label->contentsRect().height(),
                 qPrintable(label->objectName()));
    }
    for (QPushButton *button : editor->area->findChildren<QPushButton *>()) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin <=
                     button->width(),
                 qPrintable(button->objectName()));
        QVERIFY2(button->fontMetrics().height() <= button->height(),
                 qPrintable(button->objectName()));
    }
    // Ten of the widest characters in the question's font fit its one-line box, so a
    // question never needs a second line.
    const QFontMetrics question = editor->Text1->fontMetrics();
    QVERIFY(question.horizontalAdvance(QString(10, QChar(u'漢'))) <
            editor->Text1->contentsRect().width());
}

// The menu bar: えらぶ and 問題 with their items in order, and 位置と文字数について as a
// command on the bar itself; nothing has a shortcut key.
void ScreensEditor::menus()
{
    frmmondai *editor = openEditor();
    const QList<QAction *> bar = editor->menuBar()->actions();
    QStringList barTexts;
    for (QAction *action : bar) barTexts << action->text();
    QCOMPARE(barTexts, (QStringList{"えらぶ", "問題", "位置と文字数について"}));
    QCOMPARE(bar[0]->menu(), editor->mnufile);
    QCOMPARE(bar[1]->menu(), editor->mnumondai);
    QCOMPARE(bar[2], editor->mnusetumei);
    QVERIFY(!editor->mnusetumei->menu());

    const auto items = [](QMenu *menu) {
        QStringList texts;
        for (QAction *item : menu->actions())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    };
    QCOMPARE(items(editor->mnufile),
             (QStringList{"よみこむ", "-", "はじめから", "-", "保存する", "プリントをつくる",
                          "プリントをいんさつする", "れんしゅうプリントをつくる",
                          "れんしゅうプリントをいんさつする", "たてがき", "-", "表紙へ", "-",
                          "おわりにする"}));
    QCOMPARE(items(editor->mnumondai), (QStringList{"次の問題", "もどる", "-", "けす"}));
    QList<QAction *> all = bar + editor->mnufile->actions() + editor->mnumondai->actions();
    for (QAction *action : all) {
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
    }
    const QList<QAction *> named = {editor->mnuyomikomu, editor->mnuhajimekara, editor->mnuhozon,
                                    editor->mnupurinto,  editor->mnuinsatu,     editor->mnucancel,
                                    editor->mnuend,      editor->mnutugi,       editor->mnumodoru,
                                    editor->mnukesu};
    for (QAction *action : named) QVERIFY(all.contains(action));
}

// clang-format off
void ScreensEditor::menuItemsRunTheirButtons_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("button");
    QTest::newRow("次の問題") << "mnutugi" << "cmdtugi";
    QTest::newRow("もどる") << "mnumodoru" << "cmdmodoru";
    QTest::newRow("けす") << "mnukesu" << "cmdkesu";
    QTest::newRow("保存する") << "mnuhozon" << "cmdhozon";
    QTest::newRow("よみこむ") << "mnuyomikomu" << "cmdyomikomu";
    QTest::newRow("表紙へ") << "mnucancel" << "cmdcancel";
}
// clang-format on

// A menu item that repeats a button does exactly what the button does, from the same state:
// three problems typed and the second one shown, with an answer and a file name ready for
// whatever is asked.
void ScreensEditor::menuItemsRunTheirButtons()
{
    QFETCH(QString, item);
    QFETCH(QString, button);
    QList<QStringList> runs;
    for (const bool throughMenu : {false, true}) {
        if (throughMenu) restart();
        writeFile(path("set.kam"), setFile(1, problems.mid(5, 2)));
        fake->answers.enqueue(Platform::Answer::Yes);
        fake->fileNames.enqueue(path(button == "cmdhozon" ? "new.kam" : "set.kam"));
        frmmondai *editor = openEditor();
        typeSet(editor, problems.mid(0, 2));
        typeProblem(editor, problems[2]);
        QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
        editor->Text2->setFocus();
        if (throughMenu) {
            const QHash<QString, QAction *> actions = {
                {"mnutugi", editor->mnutugi},         {"mnumodoru", editor->mnumodoru},
                {"mnukesu", editor->mnukesu},         {"mnuhozon", editor->mnuhozon},
                {"mnuyomikomu", editor->mnuyomikomu}, {"mnucancel", editor->mnucancel}};
            actions.value(item)->trigger();
        } else {
            // A click from the keyboard or a screen reader, which leaves the focus alone.
            editor->area->findChild<QPushButton *>(button)->click();
        }
        runs << snapshot(editor);
        settle();
    }
    QCOMPARE(runs[1], runs[0]);
}

// Tab walks the boxes, then 次の問題, 保存する, 表紙へ, もどる, よみこむ, けす, and back.
void ScreensEditor::tabOrder()
{
    frmmondai *editor = openActive();
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"Text2", "Text3", "Text4", "cmdtugi", "cmdhozon", "cmdcancel",
                                 "cmdmodoru", "cmdyomikomu", "cmdkesu", "Text1"}));
}

// ---- Typing ---------------------------------------------------------------------------

// clang-format off
void ScreensEditor::typingLimits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("oneCommit"); // the input method hands the whole text at once
    QTest::addColumn<QString>("kept");

    QTest::newRow("question: ten kana") << "Text1" << "きょうはいいテンキだね" << false
                                        << "きょうはいいテンキだ";
    QTest::newRow("question: ten kanji count ten") << "Text1" << "一二三四五六七八九十百" << false
                                                   << "一二三四五六七八九十";
    QTest::newRow("question: a long conversion is cut at ten")
        << "Text1" << "あいうえおかきくけこさし" << true << "あいうえおかきくけこ";
    QTest::newRow("question: half-width letters and digits")
        << "Text1" << "ABC 123 xyz" << false << "ABC 123 xy";
    QTest::newRow("question: a double quote is refused") << "Text1" << "ヤマ\"に" << false
                                                         << "ヤマに";
    QTest::newRow("question: a conversion with a double quote is refused")
        << "Text1" << "ヤマ\"に" << true << "";
    QTest::newRow("question: hangul is refused") << "Text1" << "ヤ한マ" << false << "ヤマ";
    QTest::newRow("question: the yen sign is refused") << "Text1" << "ヤ¥マ" << false << "ヤマ";
    QTest::newRow("question: a character beyond 16 bits is refused")
        << "Text1" << "ヤ𠮷マ" << false << "ヤマ";
    QTest::newRow("question: full-width forms of code page 932")
        << "Text1" << "～∥－￢①" << false << "～∥－￢①";
    QTest::newRow("answer: two kanji") << "Text2" << "学校" << false << "学校";
    QTest::newRow("answer: a third is refused") << "Text2" << "天気雨" << false << "天気";
    QTest::newRow("answer: a double quote is refused") << "Text2" << "\"山" << false << "山";
    QTest::newRow("answer: a character outside code page 932 is refused")
        << "Text2" << "山€" << false << "山";
    QTest::newRow("position: one digit") << "Text3" << "12" << false << "1";
    QTest::newRow("position: a minus sign") << "Text3" << "-5" << false << "-";
    QTest::newRow("length: one digit") << "Text4" << "34" << false << "3";
    QTest::newRow("length: any half-width character") << "Text4" << "x" << false << "x";
}
// clang-format on

// The boxes take at most their number of characters, and question and answer only what the
// problem file can hold and read back: no double quote, nothing outside code page 932, which
// they say once. Question and answer take the input method, position and length none.
void ScreensEditor::typingLimits()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, oneCommit);
    QFETCH(QString, kept);
    frmmondai *editor = openEditor();
    auto *target = editor->area->findChild<QLineEdit *>(box);
    QVERIFY(target);
    QCOMPARE(target->testAttribute(Qt::WA_InputMethodEnabled), box == "Text1" || box == "Text2");
    if (oneCommit)
        commit(target, typed);
    else
        type(target, typed);
    QCOMPARE(target->text(), kept);
    QCoreApplication::processEvents(); // the note comes once the typing is done
    QCOMPARE(fake->messages.size(), encodeCp932(typed) ? 0 : 1);
    // What a box holds goes into the store as it is.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    const int column = int(boxes(editor).indexOf(target));
    if (column < 2) QCOMPARE(slot(*app, 0)[column], kept);
}

// clang-format off
void ScreensEditor::inputMethod_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("reaching"); // what an input method hands over all the same
    QTest::addColumn<QString>("stored");

    QTest::newRow("question") << "Text1" << "ヤマにのぼる" << "ヤマにのぼる";
    QTest::newRow("answer") << "Text2" << "山" << "山";
    QTest::newRow("position: a full-width digit") << "Text3" << "１" << "1";
    QTest::newRow("position: a half-width digit") << "Text3" << "7" << "7";
    QTest::newRow("position: the first of two full-width digits") << "Text3" << "１２" << "1";
    QTest::newRow("length: a full-width digit") << "Text4" << "９" << "9";
    QTest::newRow("length: a full-width minus alone") << "Text4" << "－" << "0";
    QTest::newRow("length: kana") << "Text4" << "に" << "0";
}
// clang-format on

// Question and answer ask for the input method; position and length refuse it (a Japanese
// input method left on would otherwise take the digits typed there and hand over full-width
// ones) and hint at Latin digits. What reaches them all the same is read as the number it
// shows, never as 0 for a digit.
void ScreensEditor::inputMethod()
{
    QFETCH(QString, box);
    QFETCH(QString, reaching);
    QFETCH(QString, stored);
    frmmondai *editor = openEditor();
    auto *target = editor->area->findChild<QLineEdit *>(box);
    QVERIFY(target);
    const bool number = box == "Text3" || box == "Text4";
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(target, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), !number);
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    QCOMPARE(hints.testFlag(Qt::ImhDigitsOnly), number);
    QCOMPARE(hints.testFlag(Qt::ImhPreferLatin), number);
    QCOMPARE(hints.testFlag(Qt::ImhLatinOnly), false);
    commit(target, reaching);
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(slot(*app, 0)[boxes(editor).indexOf(target)], stored);
}

void ScreensEditor::enter_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the question") << "Text1" << int(Qt::Key_Return);
    QTest::newRow("Enter in the answer") << "Text2" << int(Qt::Key_Return);
    QTest::newRow("Enter in the position") << "Text3" << int(Qt::Key_Return);
    QTest::newRow("Enter in the length") << "Text4" << int(Qt::Key_Return);
    QTest::newRow("the keypad's Enter in the question") << "Text1" << int(Qt::Key_Enter);
    QTest::newRow("Enter on 次の問題") << "cmdtugi" << int(Qt::Key_Return);
    QTest::newRow("Enter on もどる runs もどる") << "cmdmodoru" << int(Qt::Key_Return);
}

// Right after opening, a problem typed and Enter: it is stored in slot 0, the boxes are
// empty for problem 2, and the question box holds no line break. A button that has the
// focus takes Enter for itself.
void ScreensEditor::enter()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, problems[0]);
    auto *target = editor->area->findChild<QWidget *>(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));
    if (focus == "cmdmodoru") {
        QCOMPARE(screen(editor), showing("第１問", "", problems[0]));
        QCOMPARE(slot(*app, 0), emptyProblem);
        QCOMPARE(app->store.saigo, qint16(0));
        return;
    }
    QCOMPARE(slot(*app, 0), problems[0]);
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 2 問です。", {"", "", "", ""}));
    QCOMPARE(editor->ima, qint16(1));
    QCOMPARE(app->store.saigo, qint16(1));
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    QVERIFY(fake->messages.isEmpty());
}

// ---- Moving between problems ----------------------------------------------------------

// On the tenth problem 次の問題 only writes 第10問: nothing is stored and the boxes keep
// what was typed; もどる then stores it, and 次の問題 shows it again.
void ScreensEditor::tenthProblem()
{
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, 9));
    QCOMPARE(screen(editor), showing("第 10 問", "全部で 10 問です。", {"", "", "", ""}));
    typeProblem(editor, problems[9]);
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
        QCOMPARE(screen(editor), showing("第10問", "全部で 10 問です。", problems[9]));
        QCOMPARE(editor->ima, qint16(9));
        QCOMPARE(app->store.saigo, qint16(9));
        QCOMPARE(slot(*app, 9), emptyProblem);
        QCOMPARE(slot(*app, 10), emptyProblem);
    }
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 9 問", "全部で 10 問です。", problems[8]));
    QCOMPARE(slot(*app, 9), problems[9]);
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 10 問", "全部で 10 問です。", problems[9]));
    for (int k = 0; k <= ProblemStore::lastEditableSlot; ++k) QCOMPARE(slot(*app, k), problems[k]);
}

// もどる on the first problem does nothing at all.
void ScreensEditor::backOnTheFirst()
{
    frmmondai *editor = openEditor();
    typeProblem(editor, problems[0]);
    editor->Text3->setFocus();
    editor->cmdmodoru->click();
    QCOMPARE(screen(editor), showing("第１問", "", problems[0]));
    QCOMPARE(editor->ima, qint16(0));
    QCOMPARE(slot(*app, 0), emptyProblem);
    QCOMPARE(editor->focusWidget(), editor->Text3);
}

// In a set that was not loaded, back to problem 1 and forward again shows problem 2 with its
// question, answer, position and length; a number the slot holds as 0 shows as an empty box,
// and the next 次の問題 stores what the boxes show.
void ScreensEditor::backThenForwardNotLoaded()
{
    frmmondai *editor = openEditor();
    const Problem noPosition{"カワ", "川", "", "2"};
    typeSet(editor, {problems[0], problems[1], noPosition});
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 3 問", "全部で 4 問です。", {"カワ", "川", "0", "2"}));
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 1 問", "全部で 4 問です。", problems[0]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 4 問です。", problems[1]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 3 問", "全部で 4 問です。", noPosition));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 4 問", "全部で 4 問です。", {"", "", "", ""}));
    QCOMPARE(slot(*app, 0), problems[0]);
    QCOMPARE(slot(*app, 1), problems[1]);
    QCOMPARE(slot(*app, 2), (Problem{"カワ", "川", "0", "2"}));
    QCOMPARE(app->store.saigo, qint16(3));
}

// A set typed, gone through with もどる and 次の問題 (the last problem left with もどる
// before 次の問題 ever stored it) and saved: the file holds every problem with the numbers
// typed.
void ScreensEditor::backAndForthThenSave()
{
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, 3));
    typeProblem(editor, problems[3]);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 1 問", "全部で 4 問です。", problems[0]));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 4 問", "全部で 4 問です。", problems[3]));
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    fake->fileNames.enqueue(path("mondai.kam"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(messageTexts(*fake), QStringList{shortSetNote(4)});
    QCOMPARE(fileContent(path("mondai.kam")), setFile(3, problems.mid(0, 4)));
}

// In a loaded set 次の問題 shows position and length, "0" on a slot never filled; so it
// does after はじめから that follows a load.
void ScreensEditor::nextInALoadedSet()
{
    writeFile(path("two.kam"), fileContent(TEST_DATA "/example.kam"));
    frmmondai *editor = openEditor();
    fake->fileNames.enqueue(path("two.kam"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第1問", "全部で 2 問です。", problems[0]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 2 問です。", problems[1]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 3 問", "全部で 3 問です。", emptyProblem));
    editor->mnuhajimekara->trigger();
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 2 問です。", emptyProblem));
    QVERIFY(editor->yomikomi);
    QVERIFY(fake->messages.isEmpty());
}

// Values longer than a box's typing limit, which only a file brings, are shown whole and
// stored back unchanged; typing cannot lengthen them, and a box filled anew has its limit.
void ScreensEditor::longValuesShownWhole()
{
    const Problem longOne{"あいうえおかきくけこさし", "天気雨", "12", "-1"};
    writeFile(path("long.kam"), setFile(1, {longOne, problems[1]}));
    frmmondai *editor = openEditor();
    fake->fileNames.enqueue(path("long.kam"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第1問", "全部で 2 問です。", longOne));
    type(editor->Text1, QStringLiteral("す"));
    type(editor->Text2, QStringLiteral("山"));
    type(editor->Text3, QStringLiteral("3"));
    QCOMPARE(screen(editor), showing("第1問", "全部で 2 問です。", longOne));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(slot(*app, 0), longOne);

    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 1 問", "全部で 2 問です。", longOne));
    QTest::keyClick(editor->Text3, Qt::Key_End);
    QTest::keyClick(editor->Text3, Qt::Key_Backspace);
    QCOMPARE(editor->Text3->text(), QStringLiteral("1"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(app->store.iti[0], qint16(1));

    editor->mnuhajimekara->trigger();
    typeProblem(editor, {"あいうえおかきくけこさし", "天気雨", "12", "-1"});
    QCOMPARE(screen(editor),
             showing("第 1 問", "全部で 1 問です。", {"あいうえおかきくけこ", "天気", "1", "-"}));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(slot(*app, 0), (Problem{"あいうえおかきくけこ", "天気", "1", "0"}));
}

// ---- Deleting -------------------------------------------------------------------------

// clang-format off
void ScreensEditor::deleting_data()
{
    QTest::addColumn<int>("on"); // the problem shown, 1 to 3
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("shows");       // the problem of the set then shown, 1 to 3
    QTest::addColumn<QList<int>>("after"); // slots 0 to 3 as problems of the set; 4 the one behind

    const QStringList question{deleteQuestion};
    const QStringList last{lastOne, deleteQuestion};
    QTest::newRow("problem 1 of 3") << 1 << true << question << "第 1 問" << 2
                                    << QList<int>{2, 3, 4, 4};
    QTest::newRow("problem 2 of 3") << 2 << true << question << "第 1 問" << 1
                                    << QList<int>{1, 3, 4, 4};
    QTest::newRow("problem 3 of 3, the last") << 3 << true << last << "第 2 問" << 2
                                              << QList<int>{1, 2, 4, 4};
    QTest::newRow("No") << 2 << false << question << "" << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("No on the last") << 3 << false << last << "" << 0 << QList<int>{1, 2, 3, 4};
}
// clang-format on

// Deleting in a set of three: the later problems move down, the slot behind the set moves
// into the last one, and the screen shows the problem in front (the new first one after
// deleting the first). No leaves everything as it was.
void ScreensEditor::deleting()
{
    QFETCH(int, on);
    QFETCH(bool, yes);
    QFETCH(QStringList, asked);
    QFETCH(QString, heading);
    QFETCH(int, shows);
    QFETCH(QList<int>, after);
    const Problem behind{"うしろのモンダイ", "後", "0", "0"};
    fillStore(*app, {problems[7], problems[8], problems[9], behind}, 0);
    writeFile(path("three.kam"), setFile(2, problems.mid(0, 3)));
    const QList<Problem> set = problems.mid(0, 3) + QList<Problem>{behind};

    frmmondai *editor = openEditor();
    fake->fileNames.enqueue(path("three.kam"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    for (int i = 1; i < on; ++i) QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    typeProblem(editor, {"かえたけどしまわない", "", "9", "9"}); // not stored by けす
    editor->Text2->setFocus();
    const QStringList before = screen(editor);

    fake->answers.enqueue(yes ? Platform::Answer::Yes : Platform::Answer::No);
    editor->cmdkesu->click(); // as the keyboard does it, leaving the focus where it was
    QCOMPARE(messageTexts(*fake), asked);
    for (const auto &message : fake->messages) {
        QCOMPARE(message.title, QStringLiteral("問題の削除"));
        QCOMPARE(message.buttons,
                 message.text == lastOne ? Platform::Buttons::Ok : Platform::Buttons::YesNo);
    }
    if (shows)
        QCOMPARE(screen(editor), showing(heading, "全部で 2 問です。", set[shows - 1]));
    else
        QCOMPARE(screen(editor), before);
    for (int k = 0; k < 4; ++k) QCOMPARE(slot(*app, k), set[after[k] - 1]);
    QCOMPARE(app->store.saigo, qint16(yes ? 1 : 2));
    QCOMPARE(editor->ima, qint16(yes ? std::max(on - 2, 0) : on - 1));
    QCOMPARE(editor->focusWidget(), editor->Text2);
}

// Deleting the only problem: the question, the message, the boxes as typed; slot 0 now
// holds what slot 1 held, and 次の問題 stores the boxes into slot 0 again.
void ScreensEditor::deleteTheOnlyProblem()
{
    app->store.mondai[1] = QStringLiteral("のこり");
    frmmondai *editor = openEditor();
    typeProblem(editor, problems[0]);
    fake->answers.enqueue(Platform::Answer::Yes);
    QTest::mouseClick(editor->cmdkesu, Qt::LeftButton);
    QCOMPARE(messageTexts(*fake), (QStringList{lastOne, deleteQuestion}));
    QCOMPARE(screen(editor), showing("第１問", "問題がありません。", problems[0]));
    QCOMPARE(slot(*app, 0), (Problem{"のこり", "", "0", "0"}));
    QCOMPARE(app->store.saigo, qint16(0));
    QCOMPARE(editor->ima, qint16(0));

    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(slot(*app, 0), problems[0]);
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 2 問です。", {"のこり", "", "", ""}));
}

// After 次の問題 onto a new slot the total line counts that empty problem; deleting it
// gives the count before back.
void ScreensEditor::deleteANewEmptySlot()
{
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, 2));
    QCOMPARE(screen(editor), showing("第 3 問", "全部で 3 問です。", {"", "", "", ""}));
    fake->answers.enqueue(Platform::Answer::Yes);
    QTest::mouseClick(editor->cmdkesu, Qt::LeftButton);
    QCOMPARE(messageTexts(*fake), (QStringList{lastOne, deleteQuestion}));
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 2 問です。", problems[1]));
    QCOMPARE(app->store.saigo, qint16(1));
}

void ScreensEditor::deleteFromSlotTenOrBeyond_data()
{
    QTest::addColumn<bool>("failedLoadAfter"); // a file of 20 problems then fails to load
    QTest::newRow("an eleven-problem file") << false;
    QTest::newRow("an eleven-problem file, kept through a failed load") << true;
}

// With slot 10 in the set, deleting moves slots 1 to 10 down and slot 10 takes an empty
// problem: there is nothing behind slot 10 to read.
void ScreensEditor::deleteFromSlotTenOrBeyond()
{
    QFETCH(bool, failedLoadAfter);
    writeFile(path("eleven.kam"), setFile(10, problems));
    writeFile(path("twenty.kam"), setFile(20, problems.mid(1) + problems));
    frmmondai *editor = openEditor();
    fake->fileNames.enqueue(path("eleven.kam"));
    if (failedLoadAfter) fake->fileNames.enqueue(path("twenty.kam"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    if (failedLoadAfter) QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QCOMPARE(messageTexts(*fake), failedLoadAfter ? QStringList{readError} : QStringList());
    QCOMPARE(app->store.saigo, qint16(10));

    fake->answers.enqueue(Platform::Answer::Yes);
    QTest::mouseClick(editor->cmdkesu, Qt::LeftButton);
    for (int k = 0; k < 10; ++k) QCOMPARE(slot(*app, k), problems[k + 1]);
    QCOMPARE(slot(*app, 10), emptyProblem);
    QCOMPARE(app->store.saigo, qint16(9));
    QCOMPARE(screen(editor), showing("第 1 問", "全部で 10 問です。", problems[1]));
}

// ---- Starting over, help, leaving -----------------------------------------------------

// はじめから, without a question: problem 1 of a set of one, slots 0 to 9 empty, slot 10
// and yomikomi as they were, the focus in the question.
void ScreensEditor::startOver()
{
    writeFile(path("eleven.kam"), setFile(10, problems));
    frmmondai *editor = openEditor();
    fake->fileNames.enqueue(path("eleven.kam"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    editor->Text4->setFocus();

    editor->mnuhajimekara->trigger();
    QCOMPARE(screen(editor), (QStringList{"第 1 問", "全部で 1 問です。", "", "", "", ""}));
    QCOMPARE(editor->ima, qint16(0));
    QCOMPARE(app->store.saigo, qint16(0));
    for (int k = 0; k <= ProblemStore::lastEditableSlot; ++k) QCOMPARE(slot(*app, k), emptyProblem);
    QCOMPARE(slot(*app, 10), problems[10]);
    QVERIFY(editor->yomikomi);
    QCOMPARE(editor->focusWidget(), editor->Text1);
    QVERIFY(fake->messages.isEmpty());
}

void ScreensEditor::help()
{
    frmmondai *editor = openEditor();
    editor->mnusetumei->trigger();
    QCOMPARE(fake->messages.size(), 1);
    const QString text = QString::fromUtf8("位置と文字数を入れると、その部分が\r"
                                           "赤く色が変わります。\r"
                                           "\r"
                                           "位置--漢字に変えたい部分が、前から何文字目か。\r"
                                           "\u3000\u3000\u3000先頭なら１です。\r"
                                           "\r"
                                           "文字数--読み仮名の文字数です。\r"
                                           "\u3000\u3000\u3000\u3000「かわ」は、２です。");
    QCOMPARE(fake->messages[0].text, text);
    QCOMPARE(fake->messages[0].text.count(u'\r'), 7);
    QVERIFY(!fake->messages[0].text.contains(u'\n'));
    QCOMPARE(fake->messages[0].title, QStringLiteral("読んでね"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QCOMPARE(screen(editor), (QStringList{"第１問", "", "", "", "", ""}));
}

// clang-format off
void ScreensEditor::leaving_data()
{
    QTest::addColumn<QString>("how");    // cmdcancel, mnucancel, mnuend or close
    QTest::addColumn<QString>("before"); // what was done before leaving
    QTest::addColumn<Platform::Answer>("answer");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer after はい; empty: cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("leaves");

    using A = Platform::Answer;
    const QStringList ways = {"cmdcancel", "mnucancel", "mnuend", "close"};
    for (const QString &how : ways) {
        const QByteArray way = how.toUtf8();
        QTest::addRow("%s: nothing done", way.data()) << how << "nothing" << A::Cancel << ""
                                                      << false << true;
        QTest::addRow("%s: typed, はい", way.data())
            << how << "typed" << A::Yes << "mondai.kam" << true << true;
        QTest::addRow("%s: typed, はい, save dialog cancelled", way.data())
            << how << "typed" << A::Yes << "" << true << false;
        QTest::addRow("%s: typed, いいえ", way.data()) << how << "typed" << A::No << "" << true
                                                        << true;
        QTest::addRow("%s: typed, キャンセル", way.data())
            << how << "typed" << A::Cancel << "" << true << false;
    }
    // What counts as changed since the last save or load: exactly what a save would write.
    const auto row = [](const char *name, const char *before, bool asked) {
        QTest::newRow(name) << "cmdcancel" << before << Platform::Answer::Cancel << "" << asked
                            << !asked;
    };
    row("typed, then erased", "erased", false);
    row("a character typed into a loaded set and taken out again", "same again", false);
    row("after a save", "saved", false);
    row("typed after a save", "typed after save", true);
    row("after a load, moved through the set", "loaded", false);
    row("changed after a load", "changed after load", true);
    row("a number typed that reads as the same", "same number", false);
    row("次の問題 onto a new slot, which the set then counts", "new slot", true);
    row("typed, then a load that failed", "failed load", true);
    row("typed, then the save dialog cancelled", "cancelled save", true);
    row("a problem deleted from a loaded set", "deleted", true);
}
// clang-format on

// Leaving with problems changed since the last save or load (表紙へ, its menu item,
// おわりにする, the close box) asks "保存していない問題があります。保存しますか。" first:
// はい saves and leaves only when the file was written, いいえ leaves without saving,
// キャンセル stays with everything as it was. Nothing asks when nothing changed. 表紙へ
// opens a fresh cover and closes the editor, おわりにする ends the program, the close box
// closes the editor alone.
void ScreensEditor::leaving()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(Platform::Answer, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, asked);
    QFETCH(bool, leaves);
    writeFile(path("two.kam"), fileContent(TEST_DATA "/example.kam"));
    frmmondai *editor = openEditor();
    QPointer<frmmondai> watch = editor;
    const auto load = [&](const QString &name) {
        fake->fileNames.enqueue(path(name));
        QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    };
    if (before == "typed" || before == "failed load" || before == "cancelled save") {
        typeSet(editor, problems.mid(0, 1));
        typeProblem(editor, problems[1]);
    }
    if (before == "erased") {
        typeProblem(editor, problems[0]);
        for (QLineEdit *box : boxes(editor)) box->clear();
    } else if (before == "saved" || before == "typed after save") {
        typeSet(editor, problems.mid(0, 2));
        fake->fileNames.enqueue(path("saved.kam"));
        QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
        if (before == "typed after save") type(editor->Text2, QStringLiteral("山"));
    } else if (before == "loaded" || before == "changed after load" || before == "same number" ||
               before == "same again" || before == "deleted") {
        load("two.kam");
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
        QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
        if (before == "changed after load" || before == "same again")
            type(editor->Text1, QStringLiteral("ね"));
        if (before == "same again") QTest::keyClick(editor->Text1, Qt::Key_Backspace);
        if (before == "same number") {
            editor->Text3->clear();
            type(editor->Text3, QStringLiteral("1"));
        }
        if (before == "deleted") {
            fake->answers.enqueue(Platform::Answer::Yes);
            QTest::mouseClick(editor->cmdkesu, Qt::LeftButton);
        }
    } else if (before == "new slot") {
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    } else if (before == "failed load") {
        load("gone.kam");
    } else if (before == "cancelled save") {
        QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    }
    fake->messages.clear();
    fake->fileDialogs.clear();
    const QStringList shown = screen(editor);
    const QStringList files = folderEntries(dir->path());
    QList<Problem> held;
    for (int k = 0; k < ProblemStore::slotCount; ++k) held << slot(*app, k);
    // 保存する, when はい runs it, stores the boxes into the slot they show, even when its
    // dialog is then cancelled.
    if (answer == Platform::Answer::Yes)
        held[editor->ima] = {editor->Text1->text(), editor->Text2->text(),
                             QString::number(editor->Text3->text().toInt()),
                             QString::number(editor->Text4->text().toInt())};

    fake->answers.enqueue(answer);
    if (!saveAs.isEmpty()) fake->fileNames.enqueue(path(saveAs));
    bool closed = false;
    if (how == "cmdcancel")
        QTest::mouseClick(editor->cmdcancel, Qt::LeftButton);
    else if (how == "mnucancel")
        editor->mnucancel->trigger();
    else if (how == "mnuend")
        editor->mnuend->trigger();
    else
        closed = editor->close();
    settle();

    if (asked) {
        // The set saved by はい has two problems, and the save says so.
        QCOMPARE(fake->messages.size(), saveAs.isEmpty() ? 1 : 2);
        if (!saveAs.isEmpty()) QCOMPARE(fake->messages[1].text, shortSetNote(2));
        QCOMPARE(fake->messages[0].text,
                 QStringLiteral("保存していない問題があります。保存しますか。"));
        QCOMPARE(fake->messages[0].title, QStringLiteral("問題を作る"));
        QCOMPARE(fake->messages[0].buttons, Platform::Buttons::YesNoCancel);
    } else {
        QVERIFY(fake->messages.isEmpty());
    }
    // はい runs 保存する, whose dialog saves the set typed.
    QCOMPARE(fake->fileDialogs.size(), answer == Platform::Answer::Yes && asked ? 1 : 0);
    if (!saveAs.isEmpty())
        QCOMPARE(fileContent(path(saveAs)), setFile(1, problems.mid(0, 2)));
    else
        QCOMPARE(folderEntries(dir->path()), files);

    const bool toCover = how == "cmdcancel" || how == "mnucancel";
    QCOMPARE(fake->ends, how == "mnuend" && leaves ? 1 : 0);
    QCOMPARE(openScreens<frmhyosi>().size(), toCover && leaves ? 1 : 0);
    if (how == "close") QCOMPARE(closed, leaves);
    if (how == "mnuend" && leaves) return; // the fake leaves the screen as it is
    QCOMPARE(!watch, leaves);
    if (leaves) return;
    // Staying changes nothing else, also after a save dialog that was cancelled.
    QVERIFY(editor->isVisible());
    QCOMPARE(screen(editor), shown);
    for (int k = 0; k < ProblemStore::slotCount; ++k) QCOMPARE(slot(*app, k), held[k]);
}

void ScreensEditor::coverOpensEditor_data()
{
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("問題をつくる") << false;
    QTest::newRow("menu 問題を作る") << true;
}

// The cover's 問題をつくる opens a fresh editor, which runs its load step, and closes the
// cover; 表紙へ goes back (いいえ to saving what was typed), and the editor opened again
// starts afresh.
void ScreensEditor::coverOpensEditor()
{
    QFETCH(bool, throughMenu);
    fillStore(*app, problems.mid(0, 3), 2);
    for (int round = 0; round < 2; ++round) {
        QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
        if (throughMenu)
            cover->mnumondai->trigger();
        else
            QTest::mouseClick(cover->cmdmondai, Qt::LeftButton);
        settle();
        QVERIFY(!cover);
        const QList<frmmondai *> editors = openScreens<frmmondai>();
        QCOMPARE(editors.size(), 1);
        QPointer<frmmondai> editor = editors.first();
        QCOMPARE(screen(editor), (QStringList{"第１問", "", "", "", "", ""}));
        QCOMPARE(editor->focusWidget(), editor->Text1);
        QCOMPARE(app->store.saigo, qint16(0));
        for (int k = 0; k <= ProblemStore::lastEditableSlot; ++k)
            QCOMPARE(slot(*app, k), emptyProblem);

        typeSet(editor, problems.mid(4, 2));
        fake->answers.enqueue(Platform::Answer::No);
        QTest::mouseClick(editor->cmdcancel, Qt::LeftButton);
        settle();
        QVERIFY(!editor);
        QCOMPARE(openScreens<frmhyosi>().size(), 1);
        QCOMPARE(openScreens<frmmondai>().size(), 0);
        delete openScreens<frmhyosi>().first();
        settle();
    }
    // Each round left typed problems unsaved, and was asked about them once.
    QCOMPARE(messageTexts(*fake),
             QStringList(2, QStringLiteral("保存していない問題があります。保存しますか。")));
}

// ---- Saving ---------------------------------------------------------------------------

// The save dialog is asked for *.kam under 漢字問題, with kam added to a bare name and a
// question before replacing a file, in the program's folder, which becomes the working one.
void ScreensEditor::saveDialog()
{
    frmmondai *editor = openEditor();
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(fake->fileDialogs.size(), 1);
    QCOMPARE(saveDialogFaults(fake->fileDialogs[0], QStringLiteral("漢字問題|*.kam"),
                              QStringLiteral("kam"), dir->path()),
             QString());
    QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(),
             QFileInfo(dir->path()).canonicalFilePath());
}

// clang-format off
void ScreensEditor::saving_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("total"); // the total line before the save, and after it
    QTest::addColumn<int>("count");     // problems saved

    QTest::newRow("two problems, the second saved from the boxes")
        << "two" << fileContent(TEST_DATA "/example.kam") << "全部で 2 問です。" << 2;
    QTest::newRow("after 次の問題 onto a new, empty slot")
        << "empty slot" << setFile(2, problems.mid(0, 2) + QList<Problem>{emptyProblem})
        << "全部で 3 問です。" << 3;
    QTest::newRow("on the tenth problem") << "tenth" << setFile(9, problems.mid(0, 10))
                                          << "全部で 10 問です。" << 10;
    QTest::newRow("an eleven-problem file loaded") << "eleven" << setFile(10, problems)
                                                   << "全部で 11 問です。" << 11;
    QTest::newRow("over an existing file, which then holds only the new set")
        << "replace" << setFile(0, problems.mid(3, 1)) << "" << 1;
}
// clang-format on

// Saving writes the count line and slots 0 to saigo, the boxes stored first, byte for byte
// in code page 932 with CR LF; then the editor starts afresh, with no message but the note
// on a set of fewer than ten problems, and the total line still counts the set that was
// saved.
void ScreensEditor::saving()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, expected);
    QFETCH(QString, total);
    QFETCH(int, count);
    const QString target = path("mondai.kam");
    app->store.mondai[10] = QStringLiteral("うしろ");
    frmmondai *editor = openEditor();
    if (setup == "two") {
        typeSet(editor, problems.mid(0, 1));
        typeProblem(editor, problems[1]);
    } else if (setup == "empty slot") {
        typeSet(editor, problems.mid(0, 2));
    } else if (setup == "tenth") {
        typeSet(editor, problems.mid(0, 9));
        typeProblem(editor, problems[9]);
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton); // does not store the tenth
    } else if (setup == "eleven") {
        writeFile(path("eleven.kam"), expected);
        fake->fileNames.enqueue(path("eleven.kam"));
        QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
        QVERIFY(QFile::remove(path("eleven.kam")));
    } else {
        writeFile(target, setFile(9, problems.mid(0, 10)));
        typeProblem(editor, problems[3]);
    }
    QCOMPARE(editor->Label2->text(), total);
    editor->Text3->setFocus();

    fake->fileNames.enqueue(target);
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(fileContent(target), expected);
    QCOMPARE(folderEntries(dir->path()), QStringList{"mondai.kam"});
    QCOMPARE(messageTexts(*fake), count < 10 ? QStringList{shortSetNote(count)} : QStringList());
    QCOMPARE(screen(editor), (QStringList{"第 1 問", total, "", "", "", ""}));
    QCOMPARE(editor->ima, qint16(0));
    QCOMPARE(app->store.saigo, qint16(0));
    for (int k = 0; k <= ProblemStore::lastEditableSlot; ++k) QCOMPARE(slot(*app, k), emptyProblem);
    QCOMPARE(app->store.mondai[10], setup == "eleven" ? problems[10][0] : QStringLiteral("うしろ"));
    QCOMPARE(editor->focusWidget(), editor->Text1);

    // What was saved reads back as the set that was typed.
    ProblemStore readBack;
    QVERIFY(readBack.mondai_yomu(target));
    QCOMPARE(readBack.fileBytes().value_or(QByteArray()), expected);
}

void ScreensEditor::shortSetSaid_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one problem") << 1;
    QTest::newRow("nine problems") << 9;
    QTest::newRow("ten problems") << 10;
}

// A set of fewer than ten problems is saved as any set is, a file the editor and the cover
// read, and a message then tells that it is too short to practise; ten are saved without one.
void ScreensEditor::shortSetSaid()
{
    QFETCH(int, count);
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, count - 1));
    typeProblem(editor, problems[count - 1]);
    fake->fileNames.enqueue(path("mondai.kam"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(fileContent(path("mondai.kam")), setFile(count - 1, problems.mid(0, count)));
    QCOMPARE(screen(editor)[0], QStringLiteral("第 1 問")); // started afresh
    if (count == 10) {
        QVERIFY(fake->messages.isEmpty());
        return;
    }
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, shortSetNote(count));
    QCOMPARE(fake->messages[0].title, QStringLiteral("問題の保存"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
}

void ScreensEditor::saveCancelled_data()
{
    QTest::addColumn<QString>("refused"); // a name the dialog refused before it was cancelled
    QTest::newRow("cancelled") << "";
    QTest::newRow("cancelled after a name was refused") << "ぴよ\"もじ.kam";
}

// Cancelling the save dialog writes nothing and changes nothing but the slot shown, which
// holds the boxes: the set, the heading, the total line, the boxes and the focus stay, and
// the set can be saved afterwards.
void ScreensEditor::saveCancelled()
{
    QFETCH(QString, refused);
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, 2));
    typeProblem(editor, problems[2]);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    typeProblem(editor, problems[4]);
    editor->Text2->setFocus();
    const QStringList before = screen(editor);

    if (!refused.isEmpty()) fake->fileNames.enqueue(path(refused));
    editor->cmdhozon->click();
    QCOMPARE(fake->fileDialogs.size(), 1);
    QCOMPARE(fake->fileDialogs[0].refused,
             refused.isEmpty() ? QStringList() : QStringList{path(refused)});
    QCOMPARE(folderEntries(dir->path()), QStringList());
    QCOMPARE(fake->messages.size(), refused.isEmpty() ? 0 : 1);
    QCOMPARE(screen(editor), before);
    QCOMPARE(editor->focusWidget(), editor->Text2);
    QCOMPARE(editor->ima, qint16(1));
    QCOMPARE(app->store.saigo, qint16(2));
    QCOMPARE(slot(*app, 0), problems[0]);
    QCOMPARE(slot(*app, 1), problems[4]);
    QCOMPARE(slot(*app, 2), problems[2]);

    fake->fileNames.enqueue(path("mondai.kam"));
    editor->cmdhozon->click();
    QCOMPARE(fileContent(path("mondai.kam")), setFile(2, {problems[0], problems[4], problems[2]}));
}

// clang-format off
void ScreensEditor::saveChecksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // the message; empty: taken

    QTest::newRow("another extension") << "mondai.txt" << notListed;
    QTest::newRow("a dot inside, no extension of a set") << "3.5ねん" << notListed;
    QTest::newRow("hidden") << ".mondai.kam" << notListed;
    QTest::newRow("a double quote") << "ぴよ\"もじ.kam" << notRecordable;
    QTest::newRow("hangul") << "한글.kam" << notRecordable;
    QTest::newRow("an emoji") << "ぴよ🐤.kam" << notRecordable;
    QTest::newRow("a wave dash, recorded as ～") << "なみ\u301cせん.kam" << "";
    QTest::newRow("upper case") << "SET.KAM" << "";
    QTest::newRow("a set of a grade") << "3ねん-01.ka3" << "";
    QTest::newRow("a decomposed name") << "か\u3099.kam" << "";
}
// clang-format on

// The save dialog takes only a name that the cover lists and that the results can record
// whole; any other it refuses with a message and stays open, and the next name typed is
// saved.
void ScreensEditor::saveChecksTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    frmmondai *editor = openEditor();
    typeProblem(editor, problems[0]);
    fake->fileNames.enqueue(path(name));
    fake->fileNames.enqueue(path("mondai.kam"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(fake->fileDialogs.size(), 1);
    // The set of one problem is saved with the note that says so.
    if (refusal.isEmpty()) {
        QCOMPARE(messageTexts(*fake), QStringList{shortSetNote(1)});
        QCOMPARE(fake->fileDialogs[0].refused, QStringList());
        QCOMPARE(folderEntries(dir->path()), QStringList{name});
        QCOMPARE(fileContent(path(name)), setFile(0, problems.mid(0, 1)));
        return;
    }
    QCOMPARE(messageTexts(*fake), (QStringList{refusal, shortSetNote(1)}));
    QCOMPARE(fake->messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QCOMPARE(fake->fileDialogs[0].refused, QStringList{path(name)});
    QCOMPARE(folderEntries(dir->path()), QStringList{"mondai.kam"});
    QCOMPARE(fileContent(path("mondai.kam")), setFile(0, problems.mid(0, 1)));
}

// clang-format off
void ScreensEditor::saveOrPrintFails_data()
{
    QTest::addColumn<QString>("item"); // 保存する, プリントをつくる or プリントをいんさつする
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("dialog"); // the save dialog was shown
    for (const char *item : {"save", "pdf"}) {
        QTest::addRow("%s: a folder that does not exist", item) << item << "no folder" << true;
        QTest::addRow("%s: a folder in the file's place", item) << item << "folder" << true;
        QTest::addRow("%s: the program's folder is gone", item) << item << "gone" << false;
    }
    QTest::newRow("save: a count above 10 in the store") << "save" << "count" << true;
    QTest::newRow("printer: the printer fails") << "printer" << "printer" << false;
}
// clang-format on

// A save, or a sheet, that cannot be made says so and keeps the set and the screen as they
// were, the boxes already in the store; no file is left behind, not a part of one. These
// fail for root as well.
void ScreensEditor::saveOrPrintFails()
{
    QFETCH(QString, item);
    QFETCH(QString, how);
    QFETCH(bool, dialog);
    const QString name = item == "save" ? "mondai.kam" : "sheet.pdf";
    QString target = path(name);
    frmmondai *editor = openEditor();
    int saigo = 2;
    if (how == "count") {
        // No load leaves such a count behind; the store has no slots for it.
        app->store.saigo = 20;
        saigo = 20;
        typeProblem(editor, problems[2]);
    } else {
        typeSet(editor, problems.mid(0, 2));
        typeProblem(editor, problems[2]);
    }
    if (how == "no folder") target = path("nai/" + name);
    if (how == "folder") QVERIFY(QDir(dir->path()).mkdir(name));
    if (how == "gone") fake->folder = path("gone");
    const QStringList before = screen(editor);
    const qint16 ima = editor->ima;

    fake->fileNames.enqueue(target);
    // A page range the dialog cannot have given: the printing fails.
    fake->printChoices.enqueue(std::pair(1, 3));
    if (item == "save")
        QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    else
        (item == "printer" ? editor->mnuinsatu : editor->mnupurinto)->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, item == "save" ? saveError : sheetError);
    QCOMPARE(fake->messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    const int saveDialogs = int(
        std::count_if(fake->fileDialogs.cbegin(), fake->fileDialogs.cend(), [](const auto &asked) {
            return asked.kind == FakePlatform::FileDialog::Kind::Save;
        }));
    QCOMPARE(saveDialogs, dialog ? 1 : 0);
    QCOMPARE(fake->fileDialogs.size(), saveDialogs);
    QCOMPARE(screen(editor), before);
    QCOMPARE(editor->ima, ima);
    QCOMPARE(app->store.saigo, qint16(saigo));
    QCOMPARE(slot(*app, ima), problems[2]);
    if (how != "count")
        for (int k = 0; k < ima; ++k) QCOMPARE(slot(*app, k), problems[k]);
    QCOMPARE(folderEntries(dir->path()), how == "folder" ? QStringList{name} : QStringList());
    if (how == "folder") QCOMPARE(folderEntries(target), QStringList());
}

// ---- Loading --------------------------------------------------------------------------

// The open dialog offers *.ka2 under 漢字問題２年 first, then *.kam under 漢字問題ファイル,
// in the program's folder, which becomes the working one.
void ScreensEditor::loadDialog()
{
    frmmondai *editor = openEditor();
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QCOMPARE(fake->fileDialogs.size(), 1);
    const FakePlatform::FileDialog &asked = fake->fileDialogs[0];
    QCOMPARE(asked.kind, FakePlatform::FileDialog::Kind::Open);
    QCOMPARE(asked.filter, QStringLiteral("漢字問題２年|*.ka2|漢字問題ファイル|*.kam"));
    QCOMPARE(QFileInfo(asked.folder).canonicalFilePath(),
             QFileInfo(dir->path()).canonicalFilePath());
    QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(),
             QFileInfo(dir->path()).canonicalFilePath());
}

// A set of 3 loaded over 8 typed ones: 全部で 3 問です。 and 第1問 without blanks; past
// problem 3, 次の問題 shows the fourth typed problem with its position and length, and
// the total grows to 4.
void ScreensEditor::loadThreeOverEight()
{
    writeFile(path("three.ka2"), setFile(2, problems.mid(7, 3)));
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, 8));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 9 問です。"));
    fake->fileNames.enqueue(path("three.ka2"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(screen(editor), showing("第1問", "全部で 3 問です。", problems[7]));
    QCOMPARE(editor->ima, qint16(0));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 2 問", "全部で 3 問です。", problems[8]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 3 問", "全部で 3 問です。", problems[9]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 4 問", "全部で 4 問です。", problems[3]));
}

// An eleven-problem file loads: 全部で 11 問です。, and 次の問題 stops at the tenth.
void ScreensEditor::loadEleven()
{
    writeFile(path("eleven.kam"), setFile(10, problems));
    frmmondai *editor = openEditor();
    fake->fileNames.enqueue(path("eleven.kam"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(screen(editor), showing("第1問", "全部で 11 問です。", problems[0]));
    for (int i = 0; i < ProblemStore::lastEditableSlot; ++i)
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 10 問", "全部で 11 問です。", problems[9]));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第10問", "全部で 11 問です。", problems[9]));
    QCOMPARE(editor->ima, qint16(9));
    QCOMPARE(slot(*app, 10), problems[10]);
}

// clang-format off
void ScreensEditor::loadFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("count"); // of the file
    QTest::addColumn<QList<Problem>>("records");
    QTest::addColumn<bool>("loadedBefore");

    const QList<Problem> none;
    QTest::newRow("cancelled, on a fresh editor") << "cancel" << 0 << none << false;
    QTest::newRow("cancelled, after a load") << "cancel" << 0 << none << true;
    QTest::newRow("a count of 11 with twelve records")
        << "file" << 11 << problems + problems.mid(0, 1) << true;
    QTest::newRow("a count of 11, typed set") << "file" << 11 << problems + problems.mid(0, 1)
                                              << false;
    QTest::newRow("a count of 32767") << "file" << 32767 << problems << true;
    QTest::newRow("fewer records than the count") << "file" << 4 << problems.mid(5, 2) << true;
    QTest::newRow("fewer records than the count, typed set")
        << "file" << 4 << problems.mid(5, 2) << false;
    QTest::newRow("a count beyond 16 bits") << "file" << 40000 << none << true;
    QTest::newRow("a file that is gone") << "gone" << 0 << none << true;
    QTest::newRow("a folder") << "folder" << 0 << none << true;
}
// clang-format on

// A load that fails says "この問題は読み込めません。" and leaves the screen, ima and the
// whole store as they were, slots behind the set included; yomikomi is false, so 次の問題
// then shows a position or length only where the slot holds one.
void ScreensEditor::loadFails()
{
    QFETCH(QString, how);
    QFETCH(int, count);
    QFETCH(QList<Problem>, records);
    QFETCH(bool, loadedBefore);
    // A problem behind the set, left by an earlier load.
    const Problem behind{"うしろのモンダイ", "後", "2", "1"};
    frmmondai *editor = openEditor();
    fillStore(*app, {emptyProblem, emptyProblem, emptyProblem, behind}, 0);
    if (loadedBefore) {
        writeFile(path("two.kam"), setFile(1, {problems[0], {"ノハラ", "野原", "1", "3"}}));
        fake->fileNames.enqueue(path("two.kam"));
        QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
        QVERIFY(editor->yomikomi);
    } else {
        typeSet(editor, {problems[0], {"ノハラ", "野原", "", "3"}});
        QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
        QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    }
    const QStringList before = screen(editor);
    QList<Problem> held;
    for (int k = 0; k < ProblemStore::slotCount; ++k) held << slot(*app, k);
    const qint16 saigo = app->store.saigo;
    QCOMPARE(held[3], behind);
    QVERIFY(fake->messages.isEmpty());

    if (how == "file") {
        writeFile(path("bad.kam"), setFile(count, records));
        fake->fileNames.enqueue(path("bad.kam"));
    } else if (how == "gone") {
        fake->fileNames.enqueue(path("gone.kam"));
    } else if (how == "folder") {
        QVERIFY(QDir(dir->path()).mkdir("set.kam"));
        fake->fileNames.enqueue(path("set.kam"));
    }
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, readError);
    QCOMPARE(fake->messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QCOMPARE(screen(editor), before);
    QCOMPARE(editor->ima, qint16(0));
    QCOMPARE(editor->yomikomi, false);
    QCOMPARE(app->store.saigo, saigo);
    for (int k = 0; k < ProblemStore::slotCount; ++k) QCOMPARE(slot(*app, k), held[k]);

    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor),
             showing("第 2 問", before[1], {"ノハラ", "野原", loadedBefore ? "1" : "", "3"}));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(screen(editor), showing("第 4 問", "全部で 4 問です。", behind));
}

// ---- Printing the set's sheet ---------------------------------------------------------

// プリントをつくる stands beside 保存する; プリントをいんさつする shows only while the system
// lists a printer, as えらぶ opens.
void ScreensEditor::printItems()
{
    frmmondai *editor = openEditor();
    QVERIFY(editor->mnupurinto->isVisible());
    QVERIFY(editor->mnupurinto->isEnabled());
    QVERIFY(!editor->mnuinsatu->isVisible());
    emit editor->mnufile->aboutToShow();
    QVERIFY(!editor->mnuinsatu->isVisible());
    fake->printer = true;
    emit editor->mnufile->aboutToShow();
    QVERIFY(editor->mnuinsatu->isVisible());
    QVERIFY(editor->mnuinsatu->isEnabled());
    fake->printer = false;
    emit editor->mnufile->aboutToShow();
    QVERIFY(!editor->mnuinsatu->isVisible());
}

void ScreensEditor::printing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("typed"); // problems typed, each followed by 次の問題, before the last
    QTest::addColumn<int>("first"); // the pages the print dialog chose
    QTest::addColumn<int>("last");
    QTest::newRow("a PDF, the last problem still in the boxes") << "pdf" << 2 << 1 << 2;
    QTest::newRow("a PDF of one problem") << "pdf" << 0 << 1 << 2;
    QTest::newRow("a PDF on the tenth problem") << "pdf" << 9 << 1 << 2;
    QTest::newRow("the printer") << "printer" << 2 << 1 << 2;
    QTest::newRow("the printer, the answer sheet alone") << "printer" << 2 << 2 << 2;
}

// Either item stores the boxes first, as a save does, then prints slots 0 to saigo: as a
// PDF named by the teacher in the save dialog, which names the sheet too, or on the printer
// as かん字プリント. The editor keeps its set and its screen; nothing is asked or told.
void ScreensEditor::printing()
{
    QFETCH(QString, item);
    QFETCH(int, typed);
    QFETCH(int, first);
    QFETCH(int, last);
    fake->printer = true;
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, typed));
    typeProblem(editor, problems[typed]);
    const QList<QStringList> set = problems.mid(0, typed + 1);
    const QStringList shown = screen(editor);
    QVERIFY(QDir::setCurrent(QDir::tempPath()));

    QString pdf = path("1くみ しゅくだい.pdf");
    QString title = QStringLiteral("1くみ しゅくだい");
    if (item == "pdf") {
        fake->fileNames.enqueue(pdf);
        editor->mnupurinto->trigger();
        QCOMPARE(fake->fileDialogs.size(), 1);
        QCOMPARE(saveDialogFaults(fake->fileDialogs[0], QStringLiteral("PDF|*.pdf"),
                                  QStringLiteral("pdf"), dir->path()),
                 QString());
        QVERIFY(fake->printDialogs.isEmpty());
    } else {
        fake->printChoices.enqueue(std::pair(first, last));
        editor->mnuinsatu->trigger();
        title = QStringLiteral("かん字プリント");
        QCOMPARE(fake->printDialogs, QStringList{title});
        QCOMPARE(fake->printouts.size(), 1);
        QVERIFY(fake->fileDialogs.isEmpty());
        pdf = path("printout.pdf");
        writeFile(pdf, fake->printouts[0]);
    }
    QCOMPARE(sheetFaults(pdf, title, sheetSet(set), first, last), QString());
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(screen(editor), shown);
    QCOMPARE(editor->ima, qint16(typed));
    QCOMPARE(app->store.saigo, qint16(typed));
    for (int k = 0; k <= typed; ++k) QCOMPARE(slot(*app, k), problems[k]);
    QCOMPARE(folderEntries(dir->path()), QStringList{QFileInfo(pdf).fileName()});
}

void ScreensEditor::printCancelled_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("the save dialog") << "pdf";
    QTest::newRow("the print dialog") << "printer";
}

// A cancelled dialog writes and prints nothing and tells nothing; the boxes are stored all
// the same, and the editor goes on as it was.
void ScreensEditor::printCancelled()
{
    QFETCH(QString, item);
    fake->printer = true;
    frmmondai *editor = openEditor();
    typeSet(editor, problems.mid(0, 1));
    typeProblem(editor, problems[1]);
    const QStringList shown = screen(editor);
    (item == "pdf" ? editor->mnupurinto : editor->mnuinsatu)->trigger();
    QCOMPARE(fake->fileDialogs.size(), item == "pdf" ? 1 : 0);
    QCOMPARE(fake->printDialogs.size(), item == "pdf" ? 0 : 1);
    QVERIFY(fake->printouts.isEmpty());
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(folderEntries(dir->path()), QStringList());
    QCOMPARE(screen(editor), shown);
    QCOMPARE(slot(*app, 1), problems[1]);
}

QTEST_MAIN(ScreensEditor)
#include "screens_editor.moc"
