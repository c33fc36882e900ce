// Two PCs of a classroom on one shared program folder, each with a program of its own (an App
// and its system), take turns on the same files: runs recorded, names and grades put on the
// records, a clear, learners added and removed and a set saved on one PC never undo what the
// other did in between. A PC that holds a file's lock and does not let go makes a save fail
// with the screen's own message, and nothing is lost.
#include "core/learnerlist.h"
#include "core/resultschange.h"
#include "core/sharelock.h"
#include "editor/frmmondai.h"
#include "platform/app.h"
#include "results/frmkekka.h"
#include "start/frmsiyousya.h"
#include "start/programscreens.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screentest.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;
using enum ResultsCell;

namespace {

const QString saveError = QStringLiteral("せいせきを ほぞんできませんでした。");
const QString savedLater =
    QStringLiteral("いまは せいせきを ほぞんできません。\rあとで ほぞんします。");
const QString listError = QStringLiteral("がくしゅうする人の リストを ほぞんできません。");

// One PC: its own system and program state, on the shared folder.
struct Pc {
    explicit Pc(const QString &folder) : sys(folder), app{ProblemStore(), SharedState(), sys}
    {
        useProgramScreens(app);
    }
    FakePlatform sys;
    App app;
};

// The box's text replaced by one commit of the input method.
void retype(QLineEdit *box, const QString &text)
{
    box->clear();
    commit(box, text);
}

QList<ResultsRecord> fileRecords()
{
    ResultsLog log;
    if (!log.kekka_yomu(SharedState())) return {};
    const std::span<const ResultsRecord> held = log.held();
    return QList<ResultsRecord>(held.begin(), held.end());
}

// Another PC's lock on a file, kept fresh as long as that PC holds it.
std::unique_ptr<ShareLock> holdElsewhere(const QString &file)
{
    return std::make_unique<ShareLock>(file, ShareLock::standard,
                                       ShareLock::Holder{QStringLiteral("pc-12"), 4242});
}

} // namespace

class ScreensSharedFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runsOfTwoPcs();
    void clearKeepsRunsRecordedSince();
    void namedRecordClearedElsewhere();
    void lockHeldWhileARunIsRecorded();
    void busyRunSavedLater_data();
    void busyRunSavedLater();
    void learnersOfTwoPcs();
    void learnerRemovedWhileAnotherIsAdded();
    void learnerListLockHeld();
    void setSavedUnderItsLock();

private:
    frmkekka *results(Pc &pc, bool record, const QString &set = "1ねん-01");
    frmsiyousya *learners(Pc &pc);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Pc> one, two;
};

void ScreensSharedFolder::init()
{
    QVERIFY(enterTemporaryFolder(dir));
    one = std::make_unique<Pc>(dir->path());
    two = std::make_unique<Pc>(dir->path());
}

void ScreensSharedFolder::cleanup()
{
    closeEveryWindow();
    one.reset();
    two.reset();
    dir.reset();
}

// The results screen loaded as the score screen loads it (recording the run) or as the cover
// does, shown without being modal so the test can act on it.
frmkekka *ScreensSharedFolder::results(Pc &pc, bool record, const QString &set)
{
    pc.app.state.naiyou = set;
    pc.app.state.seikaisu = 7;
    pc.app.state.kiroku = record;
    frmkekka *screen = frmkekka::load(pc.app, nullptr);
    pc.app.state.kiroku = false;
    screen->show();
    QCoreApplication::sendPostedEvents();
    return screen;
}

frmsiyousya *ScreensSharedFolder::learners(Pc &pc)
{
    auto *dialog = new frmsiyousya(pc.app, nullptr);
    dialog->Form_Load();
    dialog->show();
    return dialog;
}

// Both PCs record a run; each names its own, whichever order the OKs come in.
void ScreensSharedFolder::runsOfTwoPcs()
{
    frmkekka *first = results(*one, true, "1ねん-01");
    frmkekka *second = results(*two, true, "2ねん-03");
    QCOMPARE(fileRecords().size(), 2);
    retype(first->txtnamae, "たろう");
    first->op1[2]->click();
    retype(second->txtnamae, "はなこ");
    second->op1[4]->click();
    second->cmdok->click();
    first->cmdok->click();
    const QList<ResultsRecord> records = fileRecords();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0][Name], "たろう");
    QCOMPARE(records[0][Grade], "３年");
    QCOMPARE(records[0][Set], "1ねん-01");
    QCOMPARE(records[1][Name], "はなこ");
    QCOMPARE(records[1][Grade], "５年");
    QCOMPARE(records[1][Set], "2ねん-03");
    QVERIFY(one->sys.messages.isEmpty() && two->sys.messages.isEmpty());
}

// A clear takes out the records the screen showed, not a run recorded after it opened.
void ScreensSharedFolder::clearKeepsRunsRecordedSince()
{
    results(*one, true, "1ねん-01")->cmdok->click();
    frmkekka *viewer = results(*one, false);
    results(*two, true, "2ねん-03");
    one->sys.answers.enqueue(Platform::Answer::Yes);
    viewer->cmdkesu->click();
    viewer->cmdok->click();
    const QList<ResultsRecord> records = fileRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0][Set], "2ねん-03");
}

// The record a screen would name was cleared on the other PC: OK changes nothing else.
void ScreensSharedFolder::namedRecordClearedElsewhere()
{
    frmkekka *mine = results(*one, true, "1ねん-01");
    frmkekka *clearer = results(*two, false);
    two->sys.answers.enqueue(Platform::Answer::Yes);
    clearer->cmdkesu->click();
    clearer->cmdok->click();
    results(*two, true, "2ねん-03")->cmdok->click();
    const QList<ResultsRecord> before = fileRecords();
    retype(mine->txtnamae, "たろう");
    mine->cmdok->click();
    QCOMPARE(fileRecords(), before);
    QCOMPARE(before.size(), 1);
    QCOMPARE(before[0][Set], "2ねん-03");
}

// While another PC holds the results file's lock, a recorded run cannot be saved: the screen
// says so, the file stays as it was, and the run is saved with OK once the lock is free.
void ScreensSharedFolder::lockHeldWhileARunIsRecorded()
{
    results(*two, true, "2ねん-03")->cmdok->click();
    const QByteArray before = fileContent("piyo2.dat");
    auto elsewhere = holdElsewhere("piyo2.dat");
    frmkekka *screen = results(*one, true, "1ねん-01");
    QCOMPARE(one->sys.messages.size(), 1);
    QCOMPARE(one->sys.messages[0].text, savedLater);
    QCOMPARE(fileContent("piyo2.dat"), before);
    // The table shows the run all the same.
    QCOMPARE(screen->log.kensu, 2);

    elsewhere.reset();
    retype(screen->txtnamae, "たろう");
    screen->cmdok->click();
    const QList<ResultsRecord> records = fileRecords();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1][Set], "1ねん-01");
    QCOMPARE(records[1][Name], "たろう");
    QCOMPARE(one->sys.messages.size(), 1);
}

void ScreensSharedFolder::busyRunSavedLater_data()
{
    QTest::addColumn<int>("runs");   // recorded while the file is busy
    QTest::addColumn<QString>("ok"); // when OK is pressed: never, "saved" or "busy"
    QTest::addColumn<bool>("clear"); // the learner clears the log before OK
    QTest::addColumn<QString>("name");
    QTest::newRow("two runs, OK never pressed") << 2 << QString() << false << QString();
    QTest::newRow("OK after the run was saved") << 1 << "saved" << false << "たろう";
    QTest::newRow("OK while the file is busy") << 1 << "busy" << false << "たろう";
    QTest::newRow("cleared while the file is busy") << 1 << "busy" << true << QString();
}

// Runs recorded while another PC keeps the results file busy are kept, said once, and saved
// in the background once the file is free, whether or not the learner ever presses OK; OK
// names the run once, wherever it is by then; a run the learner cleared is not saved later.
void ScreensSharedFolder::busyRunSavedLater()
{
    QFETCH(int, runs);
    QFETCH(QString, ok);
    QFETCH(bool, clear);
    QFETCH(QString, name);
    one->app.pendingRuns.setRetryTime(std::chrono::milliseconds(20));
    auto elsewhere = holdElsewhere("piyo2.dat");
    // OK closes a screen shown from the cover, which then goes away by itself.
    QList<QPointer<frmkekka>> screens;
    for (int run = 0; run < runs; ++run)
        screens.append(results(*one, true, QStringLiteral("1ねん-0%1").arg(run + 1)));
    QCOMPARE(one->sys.messages.size(), 1);
    QCOMPARE(one->sys.messages[0].text, savedLater);
    QVERIFY(!QFile::exists("piyo2.dat"));

    frmkekka *last = screens.last();
    if (ok == "busy") {
        retype(last->txtnamae, "たろう");
        if (clear) {
            one->sys.answers.enqueue(Platform::Answer::Yes);
            last->cmdkesu->click();
        }
        last->cmdok->click();
    }
    elsewhere.reset();
    QTRY_VERIFY(one->app.pendingRuns.isEmpty());
    if (ok == "saved") {
        retype(last->txtnamae, "たろう");
        last->cmdok->click();
    }
    for (const QPointer<frmkekka> &screen : screens) delete screen.data();

    const QList<ResultsRecord> records = fileRecords();
    QCOMPARE(records.size(), clear ? 0 : runs);
    for (int run = 0; run < records.size(); ++run)
        QCOMPARE(records[run][Set], QStringLiteral("1ねん-0%1").arg(run + 1));
    if (!clear) QCOMPARE(records.last()[Name], name);
    // No notice but the first; the clear's question is no notice.
    QCOMPARE(one->sys.messages.size(), clear ? 2 : 1);
    QCOMPARE(one->sys.messages[0].text, savedLater);
}

// Two dialogs open on two PCs: a learner added on each, both stay listed.
void ScreensSharedFolder::learnersOfTwoPcs()
{
    frmsiyousya *first = learners(*one);
    frmsiyousya *second = learners(*two);
    for (auto [dialog, name] : {std::pair{second, QStringLiteral("はなこ")},
                                std::pair{first, QStringLiteral("たろう")}}) {
        dialog->Option3->click();
        retype(dialog->Text1, name);
        dialog->Command2->click();
        QVERIFY(QFile::exists(name + ".dat"));
    }
    QCOMPARE(readLearnerList(), (QStringList{"はなこ", "たろう"}));
    QCOMPARE(one->app.state.namae, "たろう");
    QCOMPARE(two->app.state.namae, "はなこ");
}

// A learner removed on one PC while another PC adds one: the added one stays, and the
// dialog shows the list as the file has it.
void ScreensSharedFolder::learnerRemovedWhileAnotherIsAdded()
{
    QVERIFY(addLearner("A") && addLearner("B"));
    frmsiyousya *remover = learners(*one);
    frmsiyousya *adder = learners(*two);
    adder->Option3->click();
    retype(adder->Text1, "C");
    adder->Command2->click();
    remover->Option2->click();
    remover->List1->setCurrentRow(0);
    one->sys.answers.enqueue(Platform::Answer::Yes);
    remover->cmddel->click();
    QCOMPARE(readLearnerList(), (QStringList{"B", "C"}));
    QVERIFY(!QFile::exists("A.dat") && QFile::exists("B.dat") && QFile::exists("C.dat"));
    QStringList shown;
    for (int i = 0; i < remover->List1->count(); ++i) shown << remover->List1->item(i)->text();
    QCOMPARE(shown, (QStringList{"B", "C"}));
}

// The learner list locked elsewhere: adding says the list cannot be saved and writes nothing.
void ScreensSharedFolder::learnerListLockHeld()
{
    QVERIFY(addLearner("A"));
    const QByteArray before = fileContent("k0siyou.dat");
    const auto elsewhere = holdElsewhere("k0siyou.dat");
    frmsiyousya *dialog = learners(*one);
    dialog->Option3->click();
    retype(dialog->Text1, "B");
    dialog->Command2->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(one->sys.messages.size(), 1);
    QCOMPARE(one->sys.messages[0].text, listError);
    QCOMPARE(fileContent("k0siyou.dat"), before);
    QVERIFY(!QFile::exists("B.dat"));
}

// A set is saved under its file's lock: while another PC holds it, the save fails as a failed
// save does, and the file stays as it was.
void ScreensSharedFolder::setSavedUnderItsLock()
{
    const QString set = dir->filePath("mondai.kam");
    writeFile(set, "0\r\n\"\",\"\",0,0\r\n");
    const QByteArray before = fileContent(set);
    auto elsewhere = holdElsewhere(set);
    frmmondai *editor = openScreen<frmmondai>(one->app);
    retype(editor->Text1, "ヤマにのぼる");
    one->sys.fileNames.enqueue(set);
    editor->cmdhozon->click();
    QCOMPARE(fileContent(set), before);
    QCOMPARE(one->sys.messages.size(), 1);
    QCOMPARE(one->sys.messages[0].title, "エラー");
    QCOMPARE(editor->Text1->text(), "ヤマにのぼる");

    elsewhere.reset();
    one->sys.fileNames.enqueue(set);
    editor->cmdhozon->click();
    QVERIFY(fileContent(set).startsWith("0\r\n\"\x83\x84\x83}"));
}

QTEST_MAIN(ScreensSharedFolder)
#include "screens_sharedfolder.moc"
