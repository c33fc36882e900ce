// Qt's own dialogs behind the platform, as the program shows them: its message boxes, the
// file dialogs as CommonDialog sets them up (filters, the program's folder, the default
// extension, the check of a name and the question before replacing), and the settings the
// toolkit's dialogs keep of themselves, which stay in the folder they are given.
#include "platform/commondialog.h"
#include "platform/qtplatform.h"
#include "tests/support/bytes.h"
#include "tests/support/screentest.h"
#include "tests/support/tempfolder.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace piyomoji;

class PlatformDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void qtMessageBox_data();
    void qtMessageBox();
    void nameFilters_data();
    void nameFilters();
    void qtSaveDialog_data();
    void qtSaveDialog();
    void qtOpenDialog_data();
    void qtOpenDialog();
    void toolkitSettingsStayInTheFolder();

private:
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;             // the program's folder and working folder
    std::unique_ptr<QTemporaryDir> userConfig;      // where XDG_CONFIG_HOME points
    std::unique_ptr<QTemporaryDir> toolkitSettings; // where Qt's dialogs keep their settings
};

namespace {

// Picks the name in the file dialog as a user types it and presses its Save or Open button;
// an empty name cancels, and so does a dialog that stays open.
void choose(QFileDialog *dialog, const QString &typed)
{
    if (typed.isEmpty()) {
        dialog->reject();
        return;
    }
    dialog->selectFile(typed);
    QMetaObject::invokeMethod(dialog, "accept"); // as its Save or Open button does
    if (dialog->isVisible()) dialog->reject();
}

} // namespace

void PlatformDialogs::initTestCase()
{
    // Qt's dialogs here save their own settings beside the test, never in the user's folder.
    userConfig = std::make_unique<QTemporaryDir>();
    toolkitSettings = std::make_unique<QTemporaryDir>();
    QVERIFY(userConfig->isValid() && toolkitSettings->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig->path()));
    keepToolkitSettingsIn(toolkitSettings->path());
}

void PlatformDialogs::init() { QVERIFY(enterTemporaryFolder(dir)); }

void PlatformDialogs::cleanup()
{
    closeEveryWindow();
    dir.reset();
}

// ---- Message boxes --------------------------------------------------------------------

// clang-format off
void PlatformDialogs::qtMessageBox_data()
{
    QTest::addColumn<Platform::Buttons>("buttons");
    QTest::addColumn<int>("press"); // a standard button to click, else a key
    QTest::addColumn<int>("key");
    QTest::addColumn<Platform::Answer>("answer");

    using B = Platform::Buttons;
    using A = Platform::Answer;
    const int none = QMessageBox::NoButton;
    QTest::newRow("OK") << B::Ok << int(QMessageBox::Ok) << 0 << A::Ok;
    QTest::newRow("yes or no: yes") << B::YesNo << int(QMessageBox::Yes) << 0 << A::Yes;
    QTest::newRow("yes or no: no") << B::YesNo << int(QMessageBox::No) << 0 << A::No;
    QTest::newRow("yes or no: Enter") << B::YesNo << none << int(Qt::Key_Return) << A::Yes;
    QTest::newRow("yes or no: Escape") << B::YesNo << none << int(Qt::Key_Escape) << A::No;
    QTest::newRow("yes, no or cancel: yes") << B::YesNoCancel << int(QMessageBox::Yes) << 0
                                            << A::Yes;
    QTest::newRow("yes, no or cancel: no") << B::YesNoCancel << int(QMessageBox::No) << 0
                                           << A::No;
    QTest::newRow("yes, no or cancel: cancel")
        << B::YesNoCancel << int(QMessageBox::Cancel) << 0 << A::Cancel;
    QTest::newRow("yes, no or cancel: Enter")
        << B::YesNoCancel << none << int(Qt::Key_Return) << A::Yes;
    QTest::newRow("yes, no or cancel: Escape")
        << B::YesNoCancel << none << int(Qt::Key_Escape) << A::Cancel;
}
// clang-format on

// The message boxes of the program: the text with its carriage returns as line breaks, the
// title, the buttons asked for, Yes taken by Enter; Escape answers No, or Cancel where the
// box offers it.
void PlatformDialogs::qtMessageBox()
{
    QFETCH(Platform::Buttons, buttons);
    QFETCH(int, press);
    QFETCH(int, key);
    QFETCH(Platform::Answer, answer);
    const QMap<Platform::Buttons, QMessageBox::StandardButtons> offered = {
        {Platform::Buttons::Ok, QMessageBox::Ok},
        {Platform::Buttons::YesNo, QMessageBox::Yes | QMessageBox::No},
        {Platform::Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel}};
    QtPlatform sys;
    bool seen = false;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->text(), QStringLiteral("保存していない問題があります。\n保存しますか。"));
        QCOMPARE(box->windowTitle(), QStringLiteral("問題を作る"));
        QCOMPARE(box->standardButtons(), offered.value(buttons));
        if (press != QMessageBox::NoButton)
            box->button(QMessageBox::StandardButton(press))->click();
        else
            QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(sys.messageBox(QStringLiteral("保存していない問題があります。\r保存しますか。"),
                            QStringLiteral("問題を作る"), buttons),
             answer);
    QVERIFY(seen);
}

// ---- File dialogs ---------------------------------------------------------------------

// clang-format off
void PlatformDialogs::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one entry") << "漢字問題|*.kam" << QStringList{"漢字問題 (*.kam)"};
    QTest::newRow("two entries, in order")
        << "漢字問題２年|*.ka2|漢字問題ファイル|*.kam"
        << QStringList{"漢字問題２年 (*.ka2)", "漢字問題ファイル (*.kam)"};
    QTest::newRow("several patterns") << "問題|*.kam;*.ka1;*.ka2"
                                      << QStringList{"問題 (*.kam *.ka1 *.ka2)"};
    QTest::newRow("no filter") << "" << QStringList{};
    QTest::newRow("a label without patterns") << "問題|*.kam|のこり" << QStringList{"問題 (*.kam)"};
}
// clang-format on

void PlatformDialogs::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
}

// clang-format off
void PlatformDialogs::qtSaveDialog_data()
{
    QTest::addColumn<QString>("typed"); // empty: cancelled
    QTest::addColumn<bool>("exists");   // old.kam is there
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer"); // to the question before replacing, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("chosen"); // empty: nothing chosen
    QTest::addColumn<QString>("refused"); // typed first and refused by the check
    QTest::addColumn<QStringList>("checked"); // the names the check was asked, in order

    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    const QStringList none;
    QTest::newRow("a name without extension gets .kam")
        << "mondai" << false << true << yes << false << "mondai.kam" << "" << QStringList{"mondai.kam"};
    QTest::newRow("a Japanese name without extension gets .kam")
        << "２ねんのかんじ" << false << true << yes << false << "２ねんのかんじ.kam" << ""
        << QStringList{"２ねんのかんじ.kam"};
    QTest::newRow("a name with .kam keeps it") << "mondai.kam" << false << true << yes << false
                                               << "mondai.kam" << "" << QStringList{"mondai.kam"};
    QTest::newRow("an existing file: asked, yes") << "old.kam" << true << true << yes << true
                                                  << "old.kam" << "" << QStringList{"old.kam"};
    QTest::newRow("an existing file typed without extension: asked, yes")
        << "old" << true << true << yes << true << "old.kam" << "" << QStringList{"old.kam"};
    QTest::newRow("an existing file: asked, no, then cancelled")
        << "old" << true << true << no << true << "" << "" << QStringList{"old.kam"};
    QTest::newRow("an existing file without the flag: not asked")
        << "old" << true << false << yes << false << "old.kam" << "" << QStringList{"old.kam"};
    QTest::newRow("cancelled") << "" << false << true << yes << false << "" << "" << none;
    QTest::newRow("a refused name keeps the dialog open for another")
        << "mondai" << false << true << yes << false << "mondai.kam" << "bad"
        << QStringList{"bad.kam", "mondai.kam"};
    QTest::newRow("a refused name is refused before the question whether to replace it")
        << "mondai" << true << true << yes << false << "mondai.kam" << "old"
        << QStringList{"old.kam", "mondai.kam"};
    QTest::newRow("cancelled after a refused name")
        << "" << false << true << yes << false << "" << "bad" << QStringList{"bad.kam"};
}
// clang-format on

// The save dialog of the program itself, through CommonDialog as the editor sets it up: its
// one filter entry, the program's folder, kam added to a bare name before the check of the
// name and the question whether an existing file is replaced, a name the check refuses
// keeping the dialog open, the full path back; nothing written by the dialog.
void PlatformDialogs::qtSaveDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(bool, confirm);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, chosen);
    QFETCH(QString, refused);
    QFETCH(QStringList, checked);
    if (exists) writeFile(path("old.kam"), "old");
    QtPlatform sys;
    CommonDialog cd1(sys);
    cd1.flags = confirm ? CommonDialog::overwritePrompt : 0;
    cd1.defaultExt = QStringLiteral("kam");
    cd1.fileName = QStringLiteral("stale.kam");
    cd1.filter = QStringLiteral("漢字問題|*.kam");
    QStringList checks;
    cd1.nameCheck = [&](const QString &chosenPath) {
        checks << QDir(dir->path()).relativeFilePath(chosenPath);
        return refused.isEmpty() || checks.size() > 1;
    };

    bool seen = false, question = false;
    QString questionText;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList{"漢字問題 (*.kam)"});
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("漢字問題 (*.kam)"));
        QCOMPARE(QFileInfo(dialog->directory().path()).canonicalFilePath(),
                 QFileInfo(dir->path()).canonicalFilePath());
        whenModal([&](QWidget *box) {
            if (auto *message = qobject_cast<QMessageBox *>(box)) {
                question = true;
                questionText = message->text();
                message->button(QMessageBox::StandardButton(answer))->click();
            }
        });
        if (!refused.isEmpty()) {
            dialog->selectFile(refused);
            QMetaObject::invokeMethod(dialog, "accept");
            QVERIFY(dialog->isVisible());
        }
        choose(dialog, typed);
    });
    cd1.showSave();
    QVERIFY(seen);
    QCOMPARE(checks, checked);
    QCOMPARE(question, asked);
    if (asked) QVERIFY2(questionText.contains(QStringLiteral("old.kam")), qPrintable(questionText));
    QCOMPARE(cd1.fileName, chosen.isEmpty() ? QString() : path(chosen));
    QCOMPARE(folderEntries(dir->path()), exists ? QStringList{"old.kam"} : QStringList());
}

void PlatformDialogs::qtOpenDialog_data()
{
    QTest::addColumn<QString>("typed"); // empty: cancelled
    QTest::newRow("a set chosen") << "set.ka2";
    QTest::newRow("cancelled") << "";
}

// The open dialog as the editor sets it up: two filter entries with the first one selected,
// the program's folder, the full path of the file chosen back, or nothing when cancelled.
void PlatformDialogs::qtOpenDialog()
{
    QFETCH(QString, typed);
    writeFile(path("set.ka2"), fileContent(TEST_DATA "/example.kam"));
    QtPlatform sys;
    CommonDialog cd1(sys);
    cd1.filter = QStringLiteral("漢字問題２年|*.ka2|漢字問題ファイル|*.kam");
    cd1.fileName = QStringLiteral("stale.kam");
    bool seen = false;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{"漢字問題２年 (*.ka2)", "漢字問題ファイル (*.kam)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("漢字問題２年 (*.ka2)"));
        QCOMPARE(QFileInfo(dialog->directory().path()).canonicalFilePath(),
                 QFileInfo(dir->path()).canonicalFilePath());
        choose(dialog, typed);
    });
    cd1.showOpen();
    QVERIFY(seen);
    QCOMPARE(cd1.fileName, typed.isEmpty() ? QString() : path(typed));
}

// The settings that Qt's file and colour dialogs save of themselves go into the folder given
// to keepToolkitSettingsIn, and none into the user's configuration folder.
void PlatformDialogs::toolkitSettingsStayInTheFolder()
{
    const QString settingsFile = toolkitSettings->filePath(QStringLiteral("QtProject.conf"));
    QFile::remove(settingsFile);
    QtPlatform sys;
    CommonDialog cd1(sys);
    cd1.filter = QStringLiteral("漢字問題|*.kam");
    whenModal([](QWidget *modal) { modal->close(); });
    cd1.showOpen();
    QVERIFY(QFile::exists(settingsFile));
    QVERIFY(QSettings(settingsFile, QSettings::IniFormat).contains("FileDialog/lastVisited"));

    QColorDialog::setCustomColor(0, QColor(12, 34, 56));
    whenModal([](QWidget *modal) { modal->close(); });
    QCOMPARE(sys.chooseColor(Qt::white), std::nullopt);
    QCOMPARE(QSettings(settingsFile, QSettings::IniFormat).value("Qt/customColors/0").toUInt(),
             QColor(12, 34, 56).rgba());
    QCOMPARE(folderEntries(userConfig->path()), QStringList());
}

QTEST_MAIN(PlatformDialogs)
#include "platform_dialogs.moc"
