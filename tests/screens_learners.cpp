// The learner dialog: the three modes, adding and deleting learners with their files, and
// what it leaves in hitori and namae.
#include "core/resultslog.h"
#include "platform/app.h"
#include "start/frmhyosi.h"
#include "start/frmsiyousya.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/screentest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class ScreensLearners : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadStep();
    void everyoneAtOnce();
    void listedLearner_data();
    void listedLearner();
    void everyoneAgainAfterListed();
    void pickTheSelectedEntryAgain_data();
    void pickTheSelectedEntryAgain();
    void newLearner_data();
    void newLearner();
    void newLearnerKeepsListOnView();
    void newLearnerAlreadyListed_data();
    void newLearnerAlreadyListed();
    void nameRefusedSaysWhy_data();
    void nameRefusedSaysWhy();
    void newLearnerNotSaved_data();
    void newLearnerNotSaved();
    void arrowKeysToTheNameBox_data();
    void arrowKeysToTheNameBox();
    void deleteLearner_data();
    void deleteLearner();
    void deleteAnsweredNo();
    void deleteFails_data();
    void deleteFails();
    void unreadableListIsNeverWritten_data();
    void unreadableListIsNeverWritten();
    void nameBoxRefuses_data();
    void nameBoxRefuses();
    void closingWithoutALearner_data();
    void closingWithoutALearner();
    void endCommand();
    void fromTheCover();

private:
    frmsiyousya *openDialog();
    // Needs dir, which init sets up. Qt Test calls the _data functions before init, so they must
    // not use path, fake or app.
    QString path(const QString &name) const { return dir->filePath(name); }

    // Members are destroyed in reverse order, so the dialog, which is built on *app, goes before
    // app. Keep dialog last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
    std::unique_ptr<frmsiyousya> dialog;
};

void ScreensLearners::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    // loadStep works out the centred window position from this size.
    fake->display = QSize(1024, 768);
    // A learner chosen before: the dialog starts again from everyone mode.
    app->state.hitori = true;
    // Both values differ from what everyone mode leaves, false and an empty name, so a test that
    // finds those knows the dialog has set them.
    app->state.namae = "まえのひと";
}

void ScreensLearners::cleanup()
{
    // The dialog was built on *app, so it goes before endScreenTest takes app. For a test that
    // opened no dialog here, such as fromTheCover, the reset does nothing.
    dialog.reset();
    endScreenTest(dir, fake, app);
}

// Write the list file before calling this, because Form_Load reads it. The fixture keeps
// ownership: the pointer returned stays good after the dialog has closed, so tests can still read
// its list then, but not after cleanup or a second call.
frmsiyousya *ScreensLearners::openDialog()
{
    dialog = std::make_unique<frmsiyousya>(*app, nullptr);
    dialog->Form_Load();
    dialog->show();
    return dialog.get();
}

namespace {

const QString cannotSave = QStringLiteral("がくしゅうする人の リストを ほぞんできません。");
const QString cannotTake = QStringLiteral("その なまえは つかえません。\r");
const QString droppedNote =
    QStringLiteral("つかえない もじ（えもじや いちぶの かんじ など）は いれられません。");

// Reads the names from the widget and not from the file, so that a test can check separately that
// the two agree.
QStringList entries(const frmsiyousya *d)
{
    QStringList names;
    for (int i = 0; i < d->List1->count(); ++i) names << d->List1->item(i)->text();
    return names;
}

} // namespace

void ScreensLearners::loadStep()
{
    // The list file starts with the number of learners, with a space on each side, followed by one
    // name per line.
    writeFile(path("k0siyou.dat"), cp932Lines(" 2 \nたろう\nはなこ\n"));
    frmsiyousya *d = openDialog();
    QCOMPARE(d->windowTitle(), QStringLiteral("がくしゅうするひとをえらびます"));
    QCOMPARE(d->area->size(), QSize(456, 246));
    // The position follows from the window's own size, which need not equal that of area, and the
    // 1024 x 768 display set in init.
    QCOMPARE(d->pos(), QPoint((1024 - d->width()) / 2, (768 - d->height()) / 2));
    // The system reports the current folder with symbolic links resolved, while the path of a
    // temporary folder may run through one, so the canonical form is compared.
    QCOMPARE(QDir::currentPath(), QDir(dir->path()).canonicalPath());
    QCOMPARE(entries(d), (QStringList{"たろう", "はなこ"}));
    QVERIFY(d->Option1->isChecked() && !d->Option2->isChecked() && !d->Option3->isChecked());
    QCOMPARE(app->state.hitori, false);
    QCOMPARE(app->state.namae, QString());
    // sentaku holds the mode: 0 for everyone (Option1), 1 for a listed learner (Option2), 2 for a
    // new one (Option3).
    QCOMPARE(d->sentaku, qint16(0));
    QVERIFY(d->Text1->isHidden());
    QVERIFY(d->List1->isHidden());
    QVERIFY(!d->cmddel->isEnabled());
    QVERIFY(d->Command2->isEnabled());
    QVERIFY(d->mnugakusyu->isEnabled());
    // Asking the dialog for its focus widget, and not the application, keeps this check
    // independent of whether the window is active.
    QCOMPARE(d->focusWidget(), d->Command2);
    QVERIFY(fake->messages.isEmpty());
}

// Opening the dialog and pressing もどる at once chooses everyone mode.
void ScreensLearners::everyoneAtOnce()
{
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(app->state.hitori, false);
    QCOMPARE(app->state.namae, QString());
    // There was no list file at the start, and choosing everyone mode must not create one.
    QVERIFY(!QFile::exists(path("k0siyou.dat")));
}

void ScreensLearners::listedLearner_data()
{
    QTest::addColumn<QByteArray>("list"); // empty: no list file
    QTest::addColumn<int>("select");      // -1: nothing selected
    QTest::addColumn<QString>("namae");   // empty: the dialog stays open
    // Rows count from 0, so 1 selects はなこ.
    QTest::newRow("the second of two") << cp932Lines(" 2 \nたろう\nはなこ\n") << 1 << "はなこ";
    QTest::newRow("nothing selected") << cp932Lines(" 2 \nたろう\nはなこ\n") << -1 << "";
    QTest::newRow("an empty list") << QByteArray() << -1 << "";
}

// ひとりでする needs a selected entry before もどる or 学習をする can be used.
void ScreensLearners::listedLearner()
{
    QFETCH(QByteArray, list);
    QFETCH(int, select);
    QFETCH(QString, namae);
    if (!list.isEmpty()) writeFile(path("k0siyou.dat"), list);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    QCOMPARE(app->state.hitori, true);
    QCOMPARE(d->sentaku, qint16(1));
    QVERIFY(!d->List1->isHidden());
    QVERIFY(!d->Command2->isEnabled());
    QVERIFY(!d->mnugakusyu->isEnabled());
    if (select >= 0) {
        d->List1->setCurrentRow(select);
        // Here the selection changes, which is enough to enable the buttons.
        // pickTheSelectedEntryAgain covers a pick that changes nothing.
        QVERIFY(d->Command2->isEnabled());
        QVERIFY(d->mnugakusyu->isEnabled());
        QVERIFY(d->cmddel->isEnabled());
    }
    // The handler is called directly because a click on the disabled button would do nothing. This
    // way the rows without a selection test that the handler itself refuses to close.
    d->Command2_Click();
    QCOMPARE(d->isVisible(), namae.isEmpty());
    QCOMPARE(app->state.namae, namae);
    // hitori stays true even when no learner was chosen, as long as the dialog is open.
    // closingWithoutALearner checks that closing resets it.
    QCOMPARE(app->state.hitori, true);
}

// Back to everyone mode: もどる works again, while 学習をする stays as ひとりでする left it.
void ScreensLearners::everyoneAgainAfterListed()
{
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    QTest::mouseClick(d->Option1, Qt::LeftButton);
    QVERIFY(d->Command2->isEnabled());
    // Only もどる is enabled again by Option1; the menu item was disabled by Option2 and nothing has
    // enabled it since.
    QVERIFY(!d->mnugakusyu->isEnabled());
    QVERIFY(d->List1->isHidden());
    QCOMPARE(app->state.hitori, false);
    QCOMPARE(d->sentaku, qint16(0));
}

// The single learner matters most: with no other entry to move to, picking the same one again is
// the only way forward. Two lists and four ways of picking make eight rows.
void ScreensLearners::pickTheSelectedEntryAgain_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("how");
    const QByteArray one = cp932Lines(" 1 \nたろう\n");
    const QByteArray two = cp932Lines(" 2 \nたろう\nはなこ\n");
    for (const QString how : {"click", "space", "Enter", "keypad Enter"}) {
        QTest::addRow("a single learner, %s", qPrintable(how)) << one << how;
        QTest::addRow("two learners, %s", qPrintable(how)) << two << how;
    }
}

// An entry picked, then みんなでする and ひとりでする again: the entry is still selected, and
// picking it once more (a click, space or Enter) enables もどる, 学習をする and なまえをけす
// as any pick does; もどる then chooses that learner.
void ScreensLearners::pickTheSelectedEntryAgain()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, how);
    writeFile(path("k0siyou.dat"), list);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    QListWidgetItem *first = d->List1->item(0);
    // visualItemRect gives coordinates of the viewport, so the click goes to the viewport and not
    // to List1. Option2 has to come first, since the list is hidden until then.
    const QPoint centre = d->List1->visualItemRect(first).center();
    QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(first->isSelected());
    QTest::mouseClick(d->Option1, Qt::LeftButton);
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    // Because the entry stayed selected through the change of mode, picking it again changes no
    // selection. A dialog that listened only for selection changes would leave the buttons
    // disabled here.
    QVERIFY(first->isSelected());
    QVERIFY(!d->Command2->isEnabled());
    QVERIFY(!d->mnugakusyu->isEnabled());

    if (how == "click") {
        QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {}, centre);
    } else {
        d->List1->setFocus();
        // Qt names the main Enter key Key_Return and the one on the keypad Key_Enter, which also
        // carries the keypad modifier. A dialog that handles only one of them fails one of the
        // rows.
        const Qt::Key key = how == "space"   ? Qt::Key_Space
                            : how == "Enter" ? Qt::Key_Return
                                             : Qt::Key_Enter;
        QTest::keyClick(d->List1, key, how == "keypad Enter" ? Qt::KeypadModifier : Qt::NoModifier);
    }
    QVERIFY(d->Command2->isEnabled());
    QVERIFY(d->mnugakusyu->isEnabled());
    QVERIFY(d->cmddel->isEnabled());
    // In a dialog Enter can also press a default button. Picking an entry must not close the
    // dialog; that is left to もどる.
    QVERIFY(d->isVisible());
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(app->state.hitori, true);
    QCOMPARE(app->state.namae, QStringLiteral("たろう"));
}

// clang-format off
void ScreensLearners::newLearner_data()
{
    QTest::addColumn<QByteArray>("list"); // empty: no list file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected"); // the list file after; empty: the dialog stays open
    QTest::newRow("the first learner") << QByteArray() << "A" << QByteArray(" 1 \r\nA\r\n");
    QTest::newRow("appended as the last entry")
        << cp932Lines(" 2 \nたろう\nはなこ\n") << "じろう" << cp932Lines(" 3 \nたろう\nはなこ\nじろう\n");
    QTest::newRow("an empty name box") << QByteArray() << "" << QByteArray();
    QTest::newRow("a folder separator") << QByteArray() << "a/b" << QByteArray();
    QTest::newRow("a backslash") << QByteArray() << "a\\b" << QByteArray();
    QTest::newRow("the shared results file's name") << QByteArray() << "piyo2" << QByteArray();
    QTest::newRow("a device name") << QByteArray() << "CON" << QByteArray();
    QTest::newRow("a comma") << QByteArray() << "a,b" << QByteArray();
    // Its results file, a save's temporary file and the locks beside it fit a file's name.
    QTest::newRow("as long a name as the file's name allows")
        << QByteArray() << QString(66, u'山') << cp932Lines(" 1 \n" + QString(66, u'山') + "\n");
}
// clang-format on

// あたらしくする enables もどる through the name box's focus; もどる adds a plain name, creates
// its results file holding no records and closes; any other name keeps the dialog open.
void ScreensLearners::newLearner()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    if (!list.isEmpty()) writeFile(path("k0siyou.dat"), list);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    QCOMPARE(app->state.hitori, true);
    QCOMPARE(d->sentaku, qint16(2));
    QVERIFY(!d->Text1->isHidden());
    QVERIFY(d->Command2->isEnabled());
    QVERIFY(d->mnugakusyu->isEnabled());
    QVERIFY(!d->cmddel->isEnabled());
    d->Text1->setText(name);
    // The menu item 学習をする confirms the name just as もどる does; newLearnerKeepsListOnView goes
    // through the button. Triggering a disabled action does nothing, so the enabled check above
    // has to hold first.
    d->mnugakusyu->trigger();
    if (expected.isEmpty()) {
        QVERIFY(d->isVisible());
        QCOMPARE(app->state.namae, QString());
        QCOMPARE(fileContent(path("k0siyou.dat")), list);
        // Listing the folder also catches a results file made for a refused name, such as a,b.dat.
        QCOMPARE(QDir(dir->path()).entryList({"*.dat"}, QDir::Files),
                 list.isEmpty() ? QStringList() : QStringList{"k0siyou.dat"});
        return;
    }
    QVERIFY(!d->isVisible());
    QCOMPARE(app->state.namae, name);
    QCOMPARE(app->state.hitori, true);
    QCOMPARE(entries(d).last(), name);
    QCOMPARE(fileContent(path("k0siyou.dat")), expected);
    // A new results file holds just a count of zero, written in the same form as the count in the
    // list file.
    QCOMPARE(fileContent(path(name + ".dat")), QByteArray(" 0 \r\n"));
}

// After ひとりでする the list stays on view; selecting an entry enables なまえをけす, and もどる
// still adds the typed name.
void ScreensLearners::newLearnerKeepsListOnView()
{
    writeFile(path("k0siyou.dat"), cp932Lines(" 1 \nたろう\n"));
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    QVERIFY(!d->List1->isHidden());
    // Selecting an entry does not leave the new learner mode: もどる takes the text of the name box,
    // so namae becomes はなこ and not the selected たろう.
    d->List1->setCurrentRow(0);
    QVERIFY(d->cmddel->isEnabled());
    d->Text1->setText("はなこ");
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QCOMPARE(app->state.namae, QStringLiteral("はなこ"));
    QCOMPARE(fileContent(path("k0siyou.dat")), cp932Lines(" 2 \nたろう\nはなこ\n"));
}

void ScreensLearners::newLearnerAlreadyListed_data()
{
    QTest::addColumn<bool>("hasResults");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("with results") << true << false;
    QTest::newRow("with results, the disk full") << true << true;
    // With no results file yet, choosing the learner must not create one either.
    QTest::newRow("no results file yet, the disk full") << false << true;
}

// A name that is listed already chooses that learner, as picking the entry and もどる
// would: listed once, the results kept, nothing written, so nothing can fail.
void ScreensLearners::newLearnerAlreadyListed()
{
    QFETCH(bool, hasResults);
    QFETCH(bool, diskFull);
    const QByteArray list = cp932Lines(" 2 \nはなこ\nたろう\n");
    // Example results, and not an empty file, so that a reset to a count of zero would show.
    const QByteArray results = fileContent(TEST_DATA "/results-example.dat");
    writeFile(path("k0siyou.dat"), list);
    if (hasResults) writeFile(path("たろう.dat"), results);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    d->Text1->setText("たろう");
    {
        // The limit lasts only for this block: it covers the click and is gone before the checks.
        // The optional leaves it out in the rows without a full disk.
        std::optional<FileSizeLimit> limit;
        if (diskFull) limit.emplace(0);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    }
    QVERIFY(fake->messages.isEmpty());
    QVERIFY(!d->isVisible());
    QCOMPARE(app->state.hitori, true);
    QCOMPARE(app->state.namae, QStringLiteral("たろう"));
    QCOMPARE(entries(d), (QStringList{"はなこ", "たろう"}));
    // The entry matching the typed name gets selected: たろう is second in the list, so row 1.
    QCOMPARE(d->List1->currentRow(), 1);
    QCOMPARE(fileContent(path("k0siyou.dat")), list);
    QCOMPARE(QFileInfo::exists(path("たろう.dat")), hasResults);
    if (hasResults) QCOMPARE(fileContent(path("たろう.dat")), results);
}

// clang-format off
void ScreensLearners::nameRefusedSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("an empty name box") << "" << "なまえを いれてください。";
    QTest::newRow("a folder separator") << "a/b" << cannotTake + "「/」は なまえに つかえない もじです。";
    QTest::newRow("a backslash") << "a\\b" << cannotTake + "「\\」は なまえに つかえない もじです。";
    QTest::newRow("a comma") << "a,b" << cannotTake + "「,」は なまえに つかえない もじです。";
    QTest::newRow("a dot alone") << "." << cannotTake + "「.」だけでは なまえに なりません。";
    QTest::newRow("a leading blank") << " たろう" << cannotTake + "なまえの はじめに くうはくを いれないでください。";
    QTest::newRow("the shared results file's name")
        << "piyo2" << cannotTake + "「piyo2」は ぴよもじが じぶんの ファイルに つかう なまえです。";
    QTest::newRow("a device name") << "CON" << cannotTake + "「CON」は パソコンが とくべつに つかう なまえです。";
    QTest::newRow("outside code page 932")
        << "a😀" << cannotTake + "つかえない もじ（えもじや いちぶの かんじ など）が はいっています。";
    QTest::newRow("90 kanji") << QString(90, u'山')
                              << cannotTake + "なまえが ながすぎます。もっと みじかく してください。";
    QTest::newRow("one kanji too long for a file's name")
        << QString(67, u'山') << cannotTake + "なまえが ながすぎます。もっと みじかく してください。";
}
// clang-format on

// A name the dialog cannot take is said so, with the reason, and the dialog stays open with
// the name in its box and the focus there to mend it; nothing is written.
void ScreensLearners::nameRefusedSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    const QByteArray list = cp932Lines(" 1 \nたろう\n");
    writeFile(path("k0siyou.dat"), list);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    d->Text1->setText(name);
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, said);
    QCOMPARE(fake->messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::Ok);
    QVERIFY(d->isVisible());
    QCOMPARE(d->Text1->text(), name);
    QCOMPARE(d->focusWidget(), d->Text1);
    QCOMPARE(app->state.namae, QString());
    QCOMPARE(fileContent(path("k0siyou.dat")), list);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"k0siyou.dat"});
}

void ScreensLearners::newLearnerNotSaved_data()
{
    QTest::addColumn<int>("listed");    // names in the list
    QTest::addColumn<bool>("diskFull"); // the new list outgrows the disk
    QTest::newRow("a list at its limit") << 32767 << false;
    QTest::newRow("the disk full") << 40 << true;
}

// A new learner the list cannot take is said so; the list file stays as it was and no
// results file is left behind for the learner it does not hold.
void ScreensLearners::newLearnerNotSaved()
{
    QFETCH(int, listed);
    QFETCH(bool, diskFull);
    QString text = QStringLiteral(" %1 \n").arg(listed);
    for (int i = 0; i < listed; ++i) text += QStringLiteral("learner%1\n").arg(i);
    const QByteArray list = cp932Lines(text);
    writeFile(path("k0siyou.dat"), list);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    d->Text1->setText("たろう");
    {
        // The new list outgrows the limit; the results file and the locks fit under it.
        std::optional<FileSizeLimit> limit;
        if (diskFull) limit.emplace(200);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    }
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, cannotSave);
    QVERIFY(d->isVisible());
    QCOMPARE(app->state.namae, QString());
    QCOMPARE(fileContent(path("k0siyou.dat")), list);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"k0siyou.dat"});
}

void ScreensLearners::arrowKeysToTheNameBox_data()
{
    QTest::addColumn<QString>("from"); // the mode the arrow keys start from
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("→ from ひとりでする") << "Option2" << QList<int>{Qt::Key_Right};
    QTest::newRow("→ → from みんなでする") << "Option1" << QList<int>{Qt::Key_Right, Qt::Key_Right};
}

// あたらしくする chosen with the arrow keys puts the focus in the name box, as a click does:
// the name typed next goes there, and Enter adds the learner.
void ScreensLearners::arrowKeysToTheNameBox()
{
    QFETCH(QString, from);
    QFETCH(QList<int>, keys);
    frmsiyousya *d = openDialog();
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    auto *start = d->findChild<QPushButton *>(from);
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(d->focusWidget(), start);
    for (const int key : keys) QTest::keyClick(d->focusWidget(), Qt::Key(key));
    QVERIFY(d->Option3->isChecked());
    QCOMPARE(d->sentaku, frmsiyousya::NewLearner);
    QCOMPARE(d->focusWidget(), d->Text1);
    QTest::keyClicks(d->focusWidget(), "Ann");
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(app->state.namae, QStringLiteral("Ann"));
    QCOMPARE(fileContent(path("k0siyou.dat")), QByteArray(" 1 \r\nAnn\r\n"));
}

// clang-format off
void ScreensLearners::deleteLearner_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("the second of three") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"};
    QTest::newRow("the first of three") << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"};
    QTest::newRow("the only one") << QStringList{"A"} << 0 << QStringList();
}
// clang-format on

// Yes deletes the entry and its results file and rewrites the list; the last entry left is
// selected, whichever was deleted; hitori, namae and the mode stay.
void ScreensLearners::deleteLearner()
{
    QFETCH(QStringList, names);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    // For A, B and C this builds a count line of 3 and then the three names, each with its own
    // empty results file.
    QString text = QStringLiteral(" %1 \n").arg(names.size());
    for (const QString &name : names) {
        text += name + "\n";
        writeFile(path(name + ".dat"), " 0 \r\n");
    }
    writeFile(path("k0siyou.dat"), cp932Lines(text));
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    d->List1->setCurrentRow(row);
    // The question is asked while the click is being handled, so the answer has to be waiting
    // beforehand.
    fake->answers.enqueue(Platform::Answer::Yes);
    QTest::mouseClick(d->cmddel, Qt::LeftButton);
    // Just the question; a failed deletion would add a second message, as deleteFails checks.
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("消していいですか。"));
    QCOMPARE(fake->messages[0].title, QStringLiteral("学習者の削除"));
    QCOMPARE(fake->messages[0].buttons, Platform::Buttons::YesNo);
    QCOMPARE(entries(d), left);
    QVERIFY(!QFile::exists(path(names[row] + ".dat")));
    for (const QString &name : left) QVERIFY(QFile::exists(path(name + ".dat")));
    QString expected = QStringLiteral(" %1 \n").arg(left.size());
    for (const QString &name : left) expected += name + "\n";
    // After the only learner is deleted the list file remains, holding just a count of 0.
    QCOMPARE(fileContent(path("k0siyou.dat")), cp932Lines(expected));
    if (left.isEmpty()) {
        QVERIFY(d->List1->selectedItems().isEmpty());
    } else {
        // Deleting A from A, B, C leaves B in row 0 and C in row 1, and the selection goes to C,
        // not to the entry that moved into the deleted row.
        QCOMPARE(d->List1->currentRow(), left.size() - 1);
        QVERIFY(d->List1->item(left.size() - 1)->isSelected());
    }
    QCOMPARE(d->sentaku, qint16(1));
    QCOMPARE(app->state.hitori, true);
    QVERIFY(d->isVisible());
}

// Answering No must leave the entry, the list file and the results file alone, so all three are
// checked.
void ScreensLearners::deleteAnsweredNo()
{
    const QByteArray list = cp932Lines(" 2 \nA\nB\n");
    writeFile(path("k0siyou.dat"), list);
    writeFile(path("A.dat"), " 0 \r\n");
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    d->List1->setCurrentRow(0);
    fake->answers.enqueue(Platform::Answer::No);
    QTest::mouseClick(d->cmddel, Qt::LeftButton);
    QCOMPARE(entries(d), (QStringList{"A", "B"}));
    QCOMPARE(fileContent(path("k0siyou.dat")), list);
    QCOMPARE(fileContent(path("A.dat")), QByteArray(" 0 \r\n"));
}

void ScreensLearners::deleteFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("the list cannot be saved") << "disk full";
    QTest::newRow("the results file cannot be deleted") << "a folder";
}

// A deletion that fails on the way is said so and leaves the entry, the list file and the
// learner's results as they were.
void ScreensLearners::deleteFails()
{
    QFETCH(QString, failure);
    const QByteArray list = cp932Lines(" 2 \nA\nB\n");
    const QByteArray results = fileContent(TEST_DATA "/results-example.dat");
    writeFile(path("k0siyou.dat"), list);
    // A folder named A.dat cannot be deleted as a file, which makes that step fail without
    // touching any permissions. The results then lie in a file inside it, so their survival can
    // still be checked.
    const QString kept = failure == "a folder" ? path("A.dat/inside") : path("A.dat");
    if (failure == "a folder") QVERIFY(QDir(dir->path()).mkdir("A.dat"));
    writeFile(kept, results);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option2, Qt::LeftButton);
    d->List1->setCurrentRow(0);
    fake->answers.enqueue(Platform::Answer::Yes);
    {
        std::optional<FileSizeLimit> limit;
        // The list without A takes 8 bytes: a space, 1, a space, CR LF, B and CR LF. That is more
        // than the 4 allowed, so saving it cannot succeed.
        if (failure == "disk full") limit.emplace(4);
        QTest::mouseClick(d->cmddel, Qt::LeftButton);
    }
    // The first message is the question, the second the error. Both kinds of failure give the same
    // error text.
    QCOMPARE(fake->messages.size(), 2);
    QCOMPARE(fake->messages[1].text,
             QStringLiteral("がくしゅうする人の リストを ほぞんできません。"));
    QCOMPARE(fake->messages[1].title, QStringLiteral("エラー"));
    QCOMPARE(entries(d), (QStringList{"A", "B"}));
    QCOMPARE(fileContent(path("k0siyou.dat")), list);
    QCOMPARE(fileContent(kept), results);
    QVERIFY(d->isVisible());
}

void ScreensLearners::unreadableListIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("list");
    // In code page 932 the last name's byte opens a two-byte character, but a line end follows it,
    // so the name cannot be decoded.
    QTest::newRow("bad bytes") << QByteArray(" 2 \r\nA\r\n\x82\r\n");
    QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf 1 \r\nA\r\n");
    // The first line should be the count and is no number.
    QTest::newRow("garbage") << QByteArray("#!\r\nA\r\n");
}

// A list file that cannot be read is said so, and neither adding nor deleting writes over it.
void ScreensLearners::unreadableListIsNeverWritten()
{
    QFETCH(QByteArray, list);
    writeFile(path("k0siyou.dat"), list);
    frmsiyousya *d = openDialog();
    // The error appears on loading, before any button is used.
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("がくしゅうする人の リストが よめません。"));
    QCOMPARE(fake->messages[0].title, QStringLiteral("エラー"));
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    d->Text1->setText("B");
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QVERIFY(d->isVisible());
    // Trying to add a learner gives a second error and leaves the dialog open, with no results
    // file made for B.
    QCOMPARE(fake->messages.size(), 2);
    QCOMPARE(fake->messages[1].title, QStringLiteral("エラー"));
    QCOMPARE(fileContent(path("k0siyou.dat")), list);
    QVERIFY(!QFile::exists(path("B.dat")));
}

void ScreensLearners::nameBoxRefuses_data()
{
    QTest::addColumn<QString>("typed");
    // A double quote inside a quoted text would end it early.
    QTest::newRow("a double quote") << "a\"b";
    QTest::newRow("outside code page 932") << "a😀";
}

// The name also goes into the results file as a quoted text: the box takes nothing that
// cannot stand there, and says so once for a character outside code page 932.
void ScreensLearners::nameBoxRefuses()
{
    QFETCH(QString, typed);
    frmsiyousya *d = openDialog();
    QTest::mouseClick(d->Option3, Qt::LeftButton);
    commit(d->Text1, typed);
    commit(d->Text1, typed);
    QCoreApplication::processEvents(); // the note comes once the commit is done
    QVERIFY(d->Text1->text().isEmpty());
    QCOMPARE(fake->messages.size(), typed.contains(u'"') ? 0 : 1);
    if (!fake->messages.isEmpty()) QCOMPARE(fake->messages[0].text, droppedNote);
}

// Three states of the dialog and two ways of closing make six rows.
void ScreensLearners::closingWithoutALearner_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("how");
    for (const QString how : {"close box", "Escape"}) {
        QTest::addRow("ひとりでする, %s", qPrintable(how)) << "listed" << how;
        QTest::addRow("ひとりでする with an entry selected, %s", qPrintable(how))
            << "listed, selected" << how;
        QTest::addRow("あたらしくする with a name typed, %s", qPrintable(how)) << "new" << how;
    }
}

// Closing without a learner chosen (the close box, Escape) runs no confirm and writes
// nothing, and leaves no half-chosen mode: the next run goes to the shared file.
void ScreensLearners::closingWithoutALearner()
{
    QFETCH(QString, mode);
    QFETCH(QString, how);
    writeFile(path("k0siyou.dat"), cp932Lines(" 1 \nたろう\n"));
    frmsiyousya *d = openDialog();
    if (mode == "new") {
        QTest::mouseClick(d->Option3, Qt::LeftButton);
        d->Text1->setText("A");
    } else {
        QTest::mouseClick(d->Option2, Qt::LeftButton);
        // Selecting an entry is not yet a choice: without もどる, closing must drop it like the other
        // rows.
        if (mode == "listed, selected") d->List1->setCurrentRow(0);
    }
    // Picking either mode has set hitori already, so closing has something to undo.
    QCOMPARE(app->state.hitori, true);
    if (how == "Escape")
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    else
        QVERIFY(d->close());
    QVERIFY(!d->isVisible());
    QCOMPARE(app->state.hitori, false);
    QCOMPARE(app->state.namae, QString());
    // With hitori false the results go to the shared file. Had it stayed true with an empty name,
    // the next run would have had no learner to save for.
    QCOMPARE(resultsFileName(app->state), QStringLiteral("piyo2.dat"));
    QCOMPARE(fileContent(path("k0siyou.dat")), cp932Lines(" 1 \nたろう\n"));
    // Nothing but the list may be there, so the name typed in the あたらしくする rows has left no A.dat.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"k0siyou.dat"});
}

void ScreensLearners::endCommand()
{
    frmsiyousya *d = openDialog();
    d->mnuend->trigger();
    // The fake platform counts the request to end, so the test process keeps running.
    QCOMPARE(fake->ends, 1);
}

// The cover's 学習する人 shows the dialog modally and changes nothing after it.
void ScreensLearners::fromTheCover()
{
    // The QPointer turns null if the cover is deleted, which lets the check further down tell
    // whether it outlived the dialog.
    QPointer<frmhyosi> cover = openScreen<frmhyosi>(*app);
    bool shown = false;
    // cmdsiyosya_Click does not return until the modal dialog closes, so the click on もどる is
    // queued before the call and runs inside the dialog's event loop. Without it the test would
    // hang.
    QTimer::singleShot(0, cover, [&shown] {
        if (auto *d = qobject_cast<frmsiyousya *>(QApplication::activeModalWidget())) {
            shown = true;
            QTest::mouseClick(d->Command2, Qt::LeftButton);
        }
    });
    cover->cmdsiyosya_Click();
    // Proves that the timer found the learner dialog; without this, a cover that opened nothing
    // could pass unnoticed.
    QVERIFY(shown);
    QCOMPARE(app->state.hitori, false);
    QCOMPARE(app->state.namae, QString());
    QVERIFY(cover);
    QVERIFY(cover->isVisible());
    // This test owns the cover and deletes it before cleanup takes down the app it was opened on.
    delete cover;
}

// Creates the application object and runs the private slots as tests. The moc file is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ScreensLearners)
#include "screens_learners.moc"
