// The editor's preview and notes: the problem as the practice screen shows it, below the
// boxes; what the editor says of a problem as it is typed (a table of wrong stretches,
// answers and readings), checked with the dictionaries once they are open and without them
// when there are none; what the question box cuts; saving all the same; and the stretch
// chosen by selecting it in the question box, with the mouse or Shift and the arrows, and the
// selection following the numbers typed.
#include "editor/frmmondai.h"
#include "editor/questionpreview.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fixeddictionary.h"
#include "tests/support/screentest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace piyomoji;

class ScreensEditorNotes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelBelowTheBoxes();
    void preview_data();
    void preview();
    void notes_data();
    void notes();
    void notesFit();
    void readingCheckedOnceOpen();
    void withoutDictionaries();
    void longQuestionLoaded();
    void cutQuestion_data();
    void cutQuestion();
    void savingStaysPossible();
    void selectingWithKeys_data();
    void selectingWithKeys();
    void selectingWithTheMouse();
    void numbersSelect_data();
    void numbersSelect();
    void focusKeepsNumbers();

private:
    frmmondai *openActive();
    void typeProblem(frmmondai *editor, const QStringList &problem);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
    std::unique_ptr<FixedDictionary> dictionary;
    std::unique_ptr<FixedDictionaryAccess> access;
};

namespace {

QStringList notesOf(const frmmondai *editor)
{
    const QString text = editor->lblchui->text();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The point in the middle of the box's line where the cursor goes before `position`.
QPoint pointAt(QLineEdit *box, int position)
{
    for (int x = 0; x < box->width(); ++x)
        if (box->cursorPositionAt(QPoint(x, box->height() / 2)) >= position)
            return {x, box->height() / 2};
    return {box->width() - 1, box->height() / 2};
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void ScreensEditorNotes::initTestCase() { installFontSubstitutes(); }

void ScreensEditorNotes::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    dictionary = std::make_unique<FixedDictionary>();
    access = std::make_unique<FixedDictionaryAccess>(dictionary.get());
    app->dictionaries = access.get();
}

void ScreensEditorNotes::cleanup()
{
    endScreenTest(dir, fake, app);
    access.reset();
    dictionary.reset();
}

frmmondai *ScreensEditorNotes::openActive()
{
    frmmondai *editor = openScreen<frmmondai>(*app);
    QApplication::setActiveWindow(editor);
    if (!QTest::qWaitForWindowActive(editor)) return nullptr;
    return editor;
}

void ScreensEditorNotes::typeProblem(frmmondai *editor, const QStringList &problem)
{
    const QList<QLineEdit *> boxes{editor->Text1, editor->Text2, editor->Text3, editor->Text4};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->clear();
        type(boxes[i], problem.value(i));
    }
}

// The preview and the notes lie below the drawing area, across the window, inside it.
void ScreensEditorNotes::panelBelowTheBoxes()
{
    frmmondai *editor = openActive();
    QVERIFY(editor);
    const QWidget *body = editor->centralWidget();
    const QRect area = editor->area->geometry();
    for (const QWidget *panel :
         {static_cast<QWidget *>(editor->picmihon), static_cast<QWidget *>(editor->lblchui)}) {
        const QRect placed(panel->mapTo(body, QPoint(0, 0)), panel->size());
        QVERIFY(placed.top() >= area.bottom());
        QVERIFY(body->rect().contains(placed));
        QVERIFY(placed.width() > 400);
    }
    QCOMPARE(editor->picmihon->accessibleName(), QStringLiteral("見本"));
}

// clang-format off
void ScreensEditorNotes::preview_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("iti");
    QTest::addColumn<QString>("mojisu");
    QTest::addColumn<QString>("marked");
    QTest::newRow("at the start") << "ヤマにのぼる" << "1" << "2" << "ヤマ";
    QTest::newRow("in the middle") << "おおきなコエ" << "5" << "2" << "コエ";
    QTest::newRow("one off") << "おおきなコエ" << "4" << "2" << "なコ";
    QTest::newRow("past the end: what there is") << "あおいソラ" << "4" << "9" << "ソラ";
    QTest::newRow("no position: nothing marked") << "あおいソラ" << "" << "2" << "";
    QTest::newRow("a negative length: nothing marked") << "あおいソラ" << "4" << "-" << "";
}
// clang-format on

// As the teacher types, the preview shows the question and, over its stretch, the stretch in
// red on light yellow at the place the practice screen gives it: a full-width character's
// advance at the question's size for each character in front.
void ScreensEditorNotes::preview()
{
    QFETCH(QString, question);
    QFETCH(QString, iti);
    QFETCH(QString, mojisu);
    QFETCH(QString, marked);
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, {question, "山", iti, mojisu});
    const QuestionPreview *preview = editor->picmihon;
    QCOMPARE(preview->lblmondai->text(), question);
    QCOMPARE(preview->lblkana->text(), marked);
    QCOMPARE(preview->lblkana->isVisible(), !marked.isEmpty());
    if (marked.isEmpty()) return;
    const double points = preview->lblmondai->font().pointSizeF();
    QCOMPARE(preview->lblkana->x(),
             int(px(preview->lblmondai->x() + points * 1.32 * (iti.toInt() - 1))));
    QCOMPARE(preview->lblkana->y(), preview->lblmondai->y());
    QCOMPARE(preview->lblkana->font().pointSizeF(), points);
    QVERIFY(preview->lblkana->font().bold());
    const QPalette colours = preview->lblkana->palette();
    QCOMPARE(colours.color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QCOMPARE(colours.color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
    // The preview is as wide as the practice screen's question band, scaled: ten characters
    // fit.
    QVERIFY(preview->lblmondai->x() + points * 1.32 * 10 <= preview->width());
}

// clang-format off
void ScreensEditorNotes::notes_data()
{
    QTest::addColumn<QStringList>("problem"); // the four boxes
    QTest::addColumn<QString>("mecab");      // MeCab's reading with the answer put in
    QTest::addColumn<QStringList>("notes");

    const QString noStretch = QStringLiteral("赤くするところを、位置と文字数で決めてください。");
    QTest::newRow("nothing typed") << QStringList{"", "", "", ""} << "" << QStringList{};
    QTest::newRow("a right problem") << QStringList{"ヤマにのぼる", "山", "1", "2"} << ""
                                     << QStringList{};
    QTest::newRow("a right problem, its stretch in hiragana")
        << QStringList{"やまにのぼる", "山", "1", "2"} << "" << QStringList{};
    QTest::newRow("a right problem, two kanji") << QStringList{"ガッコウへいく", "学校", "1", "4"}
                                                << "" << QStringList{};
    QTest::newRow("a whole-word reading MeCab knows")
        << QStringList{"トケイをみる", "時計", "1", "3"} << "トケイヲミル" << QStringList{};
    QTest::newRow("only the question typed") << QStringList{"ヤマにのぼる", "", "", ""} << ""
                                             << QStringList{noStretch};
    QTest::newRow("length 0") << QStringList{"ヤマにのぼる", "山", "1", "0"} << ""
                              << QStringList{noStretch};
    QTest::newRow("the stretch past the question")
        << QStringList{"あおいソラ", "空", "4", "3"} << ""
        << QStringList{"位置と文字数が、問題の終わり（５文字）をこえています。"};
    QTest::newRow("the stretch beyond the question")
        << QStringList{"ソラ", "空", "7", "1"} << ""
        << QStringList{"位置と文字数が、問題の終わり（２文字）をこえています。"};
    QTest::newRow("the stretch not kana") << QStringList{"大きなイシ", "石", "1", "2"} << ""
                                          << QStringList{"赤いところ「大き」が、かなではありません。"};
    QTest::newRow("the stretch a sign") << QStringList{"ヤマ、カワ", "山", "2", "2"} << ""
                                        << QStringList{"赤いところ「マ、」が、かなではありません。"};
    QTest::newRow("the answer in katakana") << QStringList{"ヤマにのぼる", "ヤマ", "1", "2"}
                                            << "" << QStringList{"答え「ヤマ」が、漢字ではありません。"};
    QTest::newRow("the answer half kana") << QStringList{"ヤマにのぼる", "山ま", "1", "2"} << ""
                                          << QStringList{"答え「山ま」が、漢字ではありません。"};
    QTest::newRow("the position one off") << QStringList{"おおきなコエ", "声", "4", "2"}
                                          << "オオキ声エ"
                                          << QStringList{"答え「声」は、「なコ」と読まないようです。"};
    QTest::newRow("another kanji") << QStringList{"カワであそぶ", "山", "1", "2"} << "ヤマデアソブ"
                                   << QStringList{"答え「山」は、「カワ」と読まないようです。"};
    QTest::newRow("two faults at once") << QStringList{"大きなイシ", "イシ", "1", "2"} << ""
                                        << QStringList{"赤いところ「大き」が、かなではありません。",
                                                       "答え「イシ」が、漢字ではありません。"};
}
// clang-format on

// What the editor says of the problem in the boxes, under them, as it is typed.
void ScreensEditorNotes::notes()
{
    QFETCH(QStringList, problem);
    QFETCH(QString, mecab);
    QFETCH(QStringList, notes);
    if (!mecab.isEmpty()) {
        const int iti = problem[2].toInt();
        const int mojisu = problem[3].toInt();
        dictionary->readings.insert(
            problem[0].left(iti - 1) + problem[1] + problem[0].mid(iti - 1 + mojisu), mecab);
    }
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, problem);
    QCOMPARE(notesOf(editor), notes);
    QVERIFY(editor->lblchui->isVisible());
    // The next problem starts with none.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(notesOf(editor), QStringList());
}

// Three notes at once fit the room under the boxes.
void ScreensEditorNotes::notesFit()
{
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, {"", "イシ", "1", "2"});
    commit(editor->Text1, QStringLiteral("大きなイシをなげるとおもしろい"));
    QCOMPARE(notesOf(editor).size(), 3);
    QVERIFY(editor->lblchui->heightForWidth(editor->lblchui->width()) <= editor->lblchui->height());
}

// The dictionaries open in the background: the reading's note comes once they are there.
void ScreensEditorNotes::readingCheckedOnceOpen()
{
    dictionary->readings.insert(QStringLiteral("山であそぶ"), QStringLiteral("ヤマデアソブ"));
    frmmondai *editor = openActive();
    QVERIFY(editor);
    access = std::make_unique<FixedDictionaryAccess>(dictionary.get(), true);
    app->dictionaries = access.get();
    typeProblem(editor, {"カワであそぶ", "山", "1", "2"});
    QCOMPARE(notesOf(editor), QStringList());
    QTRY_COMPARE(notesOf(editor),
                 QStringList{QStringLiteral("答え「山」は、「カワ」と読まないようです。")});
}

// Without dictionaries the reading is not checked, silently; the other notes stay.
void ScreensEditorNotes::withoutDictionaries()
{
    access = std::make_unique<FixedDictionaryAccess>(nullptr);
    app->dictionaries = access.get();
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, {"カワであそぶ", "山", "1", "2"});
    QCOMPARE(notesOf(editor), QStringList());
    typeProblem(editor, {"カワであそぶ", "カワ", "1", "2"});
    QCOMPARE(notesOf(editor), QStringList{QStringLiteral("答え「カワ」が、漢字ではありません。")});
    app->dictionaries = nullptr;
    typeProblem(editor, {"カワであそぶ", "山", "1", "9"});
    QCOMPARE(notesOf(editor),
             QStringList{QStringLiteral("位置と文字数が、問題の終わり（６文字）をこえています。")});
}

// A loaded question longer than the box takes is shown whole and said to be too long.
void ScreensEditorNotes::longQuestionLoaded()
{
    writeFile(dir->filePath("long.kam"),
              cp932Lines(QStringLiteral("0\n\"あいうえおかきくけこさしヤマ\",\"山\",13,2\n")));
    fake->fileNames.enqueue(dir->filePath("long.kam"));
    frmmondai *editor = openActive();
    QVERIFY(editor);
    editor->cmdyomikomu->click();
    QCOMPARE(editor->Text1->text(), QStringLiteral("あいうえおかきくけこさしヤマ"));
    QCOMPARE(notesOf(editor),
             QStringList{QStringLiteral(
                 "問題が１４文字あります。１０文字をこえると、練習の画面からはみ出します。")});
}

// clang-format off
void ScreensEditorNotes::cutQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("oneCommit");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("a long conversion") << "あいうえおかきくけこさし" << true << "さし";
    QTest::newRow("typed on past ten") << "きょうはいいテンキだね" << false << "ね";
    QTest::newRow("letters typed past ten") << "ABCDEFGHIJK" << false << "K";
    QTest::newRow("ten fit") << "あいうえおかきくけこ" << true << "";
}
// clang-format on

// The question box keeps ten characters, as it always has, and says what it left out, until
// the question changes.
void ScreensEditorNotes::cutQuestion()
{
    QFETCH(QString, typed);
    QFETCH(bool, oneCommit);
    QFETCH(QString, leftOut);
    frmmondai *editor = openActive();
    QVERIFY(editor);
    if (oneCommit)
        commit(editor->Text1, typed);
    else
        type(editor->Text1, typed);
    QCOMPARE(editor->Text1->text(), typed.left(10));
    const QString note =
        QStringLiteral("問題は１０文字までです。「%1」は入りませんでした。").arg(leftOut);
    QCOMPARE(notesOf(editor).contains(note), !leftOut.isEmpty());
    QTest::keyClick(editor->Text1, Qt::Key_Backspace);
    QVERIFY(!notesOf(editor).join(QString()).contains(QStringLiteral("入りませんでした")));
}

// Notes never keep a set from being saved: the problem is saved as it was typed, with no
// message but the one every set of fewer than ten problems gets.
void ScreensEditorNotes::savingStaysPossible()
{
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, {"ヤマにのぼる", "ヤマ", "4", "9"});
    QCOMPARE(notesOf(editor).size(), 2);
    fake->fileNames.enqueue(dir->filePath("mondai.kam"));
    editor->cmdhozon->click();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].title, QStringLiteral("問題の保存"));
    QCOMPARE(fileContent(dir->filePath("mondai.kam")),
             cp932Lines(QStringLiteral("0\n\"ヤマにのぼる\",\"ヤマ\",4,9\n")));
}

// clang-format off
void ScreensEditorNotes::selectingWithKeys_data()
{
    QTest::addColumn<int>("from");  // the cursor's place
    QTest::addColumn<int>("right"); // Shift+Right presses; negative: Shift+Left
    QTest::addColumn<QString>("iti");
    QTest::addColumn<QString>("mojisu");
    QTest::newRow("two from the fifth") << 4 << 2 << "5" << "2";
    QTest::newRow("backwards from the end") << 6 << -2 << "5" << "2";
    QTest::newRow("the first one") << 0 << 1 << "1" << "1";
}
// clang-format on

// Shift and the arrows select the stretch; the position and length follow, and so does the
// preview.
void ScreensEditorNotes::selectingWithKeys()
{
    QFETCH(int, from);
    QFETCH(int, right);
    QFETCH(QString, iti);
    QFETCH(QString, mojisu);
    frmmondai *editor = openActive();
    QVERIFY(editor);
    type(editor->Text1, QStringLiteral("おおきなコエ"));
    QTest::keyClick(editor->Text1, Qt::Key_Home);
    for (int i = 0; i < from; ++i) QTest::keyClick(editor->Text1, Qt::Key_Right);
    for (int i = 0; i < std::abs(right); ++i)
        QTest::keyClick(editor->Text1, right > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(editor->Text3->text(), iti);
    QCOMPARE(editor->Text4->text(), mojisu);
    QCOMPARE(editor->picmihon->lblkana->text(), editor->Text1->selectedText());
    // Moving on without Shift ends the selection and keeps the numbers.
    QTest::keyClick(editor->Text1, Qt::Key_End);
    QCOMPARE(editor->Text3->text(), iti);
    QCOMPARE(editor->Text4->text(), mojisu);
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(app->store.iti[0], qint16(iti.toInt()));
    QCOMPARE(app->store.mojisu[0], qint16(mojisu.toInt()));
}

// Dragging over the stretch with the mouse selects it likewise.
void ScreensEditorNotes::selectingWithTheMouse()
{
    frmmondai *editor = openActive();
    QVERIFY(editor);
    type(editor->Text1, QStringLiteral("にわにハナがさく"));
    QLineEdit *box = editor->Text1;
    sendMouse(box, QEvent::MouseButtonPress, pointAt(box, 3), Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, pointAt(box, 5), Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, pointAt(box, 5), Qt::NoButton);
    QCOMPARE(box->selectedText(), QStringLiteral("ハナ"));
    QCOMPARE(editor->Text3->text(), QStringLiteral("4"));
    QCOMPARE(editor->Text4->text(), QStringLiteral("2"));
    QCOMPARE(editor->picmihon->lblkana->text(), QStringLiteral("ハナ"));
}

// clang-format off
void ScreensEditorNotes::numbersSelect_data()
{
    QTest::addColumn<QString>("iti");
    QTest::addColumn<QString>("mojisu");
    QTest::addColumn<QString>("selected");
    QTest::newRow("the stretch") << "5" << "2" << "コエ";
    QTest::newRow("past the end: nothing") << "5" << "5" << "";
    QTest::newRow("no length: nothing") << "5" << "" << "";
}
// clang-format on

// Position and length typed still work, and select their stretch in the question box; the
// selection changes neither of them.
void ScreensEditorNotes::numbersSelect()
{
    QFETCH(QString, iti);
    QFETCH(QString, mojisu);
    QFETCH(QString, selected);
    frmmondai *editor = openActive();
    QVERIFY(editor);
    type(editor->Text1, QStringLiteral("おおきなコエ"));
    editor->Text3->setFocus();
    type(editor->Text3, iti);
    editor->Text4->setFocus();
    type(editor->Text4, mojisu);
    QCOMPARE(editor->Text1->selectedText(), selected);
    QCOMPARE(editor->Text3->text(), iti);
    QCOMPARE(editor->Text4->text(), mojisu);
}

// Tabbing into the question box selects all of it, as any box does; that is no stretch, and
// the numbers stay.
void ScreensEditorNotes::focusKeepsNumbers()
{
    frmmondai *editor = openActive();
    QVERIFY(editor);
    typeProblem(editor, {"ヤマにのぼる", "山", "1", "2"});
    editor->Text2->setFocus();
    QTest::keyClick(editor->Text2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    QCOMPARE(editor->Text1->selectedText(), QStringLiteral("ヤマにのぼる"));
    QCOMPARE(editor->Text3->text(), QStringLiteral("1"));
    QCOMPARE(editor->Text4->text(), QStringLiteral("2"));
}

QTEST_MAIN(ScreensEditorNotes)
#include "screens_editor_notes.moc"
