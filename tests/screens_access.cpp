// Every screen without a mouse and to a screen reader. Tab goes round each screen and never gets
// stuck (the results table is one stop, its arrow keys move inside it), Enter presses the focused
// button on the practice screen and, after たしかめ, ○ has the focus; Enter in the learner dialog's
// name box is もどる; Escape does what each dialog's close box does. Every control that takes the
// focus has a name; windows, tables and pictures have their roles, option buttons are radio buttons
// with their checked state.
#include "editor/frmmondai.h"
#include "platform/app.h"
#include "platform/grid.h"
#include "platform/picture.h"
#include "platform/surface.h"
#include "practice/frmfutosa.h"
#include "practice/frmpiyomoji.h"
#include "results/frmkekka.h"
#include "results/frmtokuten.h"
#include "start/frmhyosi.h"
#include "start/frmsiyousya.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screentest.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

using namespace piyomoji;

class ScreensAccess : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabGoesRound_data();
    void tabGoesRound();
    void arrowKeysInTheResultsTable();
    void enterOnThePracticeScreen();
    void focusAfterMarking_data();
    void focusAfterMarking();
    void savedAnswersGoAway_data();
    void savedAnswersGoAway();
    void keysStayOnSavedAnswers_data();
    void keysStayOnSavedAnswers();
    void menuUnderSavedAnswers();
    void enterInTheLearnerNameBox();
    void escapeIsTheCloseBox_data();
    void escapeIsTheCloseBox();
    void namedControls_data();
    void namedControls();
    void roles();

private:
    QWidget *openScreen(const QString &name);
    frmpiyomoji *practiceUnderSavedAnswers();
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<App> app;
};

namespace {

const QString taroFile = QStringLiteral(TEST_DATA "/results-example.dat");

void fillStore(ProblemStore &store)
{
    for (int i = 0; i < 10; ++i) {
        store.mondai[i] = QStringLiteral("ヤマにのぼる%1").arg(i);
        store.kotae[i] = QStringLiteral("山");
        store.iti[i] = 1;
        store.mojisu[i] = 2;
    }
    store.saigo = 9;
}

bool takesTab(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

// The object names of the controls Tab visits from the focused one until it comes back to it;
// empty when it never does within a bound.
QStringList tabRound(QWidget *window)
{
    QWidget *start = window->focusWidget();
    if (!start) return {};
    QStringList visited{start->objectName()};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == start) return visited;
        visited << now->objectName();
    }
    return {};
}

} // namespace

void ScreensAccess::init()
{
    QVERIFY(startScreenTest(dir, fake, app));
    fake->display = QSize(1024, 768);
    fillStore(app->store);
    app->state.naiyou = QStringLiteral("1ねん-01");
    writeFile(path("1ねん-01.ka1"), fileContent(TEST_DATA "/example.kam"));
}

void ScreensAccess::cleanup() { endScreenTest(dir, fake, app); }

// The screen called so, shown as the active window, as a user meets it.
QWidget *ScreensAccess::openScreen(const QString &name)
{
    QWidget *screen = nullptr;
    if (name == "cover") {
        screen = ::openScreen<frmhyosi>(*app);
    } else if (name == "editor") {
        screen = ::openScreen<frmmondai>(*app);
    } else if (name == "practice") {
        screen = ::openScreen<frmpiyomoji>(*app);
    } else if (name == "score") {
        screen = ::openScreen<frmtokuten>(*app);
    } else if (name == "results") {
        writeFile(path("piyo2.dat"), fileContent(taroFile));
        screen = frmkekka::load(*app, nullptr);
        screen->show();
    } else if (name.startsWith("learners")) {
        auto *dialog = new frmsiyousya(*app, nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->Form_Load();
        dialog->show();
        if (name.endsWith("new")) QTest::mouseClick(dialog->Option3, Qt::LeftButton);
        if (name.endsWith("listed")) QTest::mouseClick(dialog->Option2, Qt::LeftButton);
        screen = dialog;
    } else if (name == "line width") {
        auto *dialog = new frmfutosa(*app, nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->Form_Load();
        dialog->show();
        screen = dialog;
    }
    QCoreApplication::sendPostedEvents();
    QApplication::setActiveWindow(screen);
    if (!QTest::qWaitForWindowActive(screen)) return nullptr;
    return screen;
}

// clang-format off
void ScreensAccess::tabGoesRound_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("firstStop"); // where the focus starts
    for (const char *screen : {"cover", "editor", "score", "results", "learners", "learners new",
                               "line width"})
        QTest::newRow(screen) << screen << "";
    // The practice screen's buttons take no focus from a click, only from Tab.
    QTest::newRow("practice") << "practice" << "cmdtasikame";
}
// clang-format on

// From the focused control, Tab visits every control that takes the focus once, the results
// table included, and comes back: it never stays in one control.
void ScreensAccess::tabGoesRound()
{
    QFETCH(QString, screen);
    QFETCH(QString, firstStop);
    QWidget *window = openScreen(screen);
    QVERIFY(window);
    if (!firstStop.isEmpty()) window->findChild<QWidget *>(firstStop)->setFocus(Qt::TabFocusReason);
    QVERIFY2(window->focusWidget(), "nothing has the focus");
    const QStringList round = tabRound(window);
    QVERIFY2(!round.isEmpty(), "Tab never comes back to where it started");
    QStringList takers;
    for (QWidget *control : window->findChildren<QWidget *>())
        if (takesTab(control)) takers << control->objectName();
    QCOMPARE(QSet<QString>(round.begin(), round.end()).size(), round.size());
    QStringList sortedRound = round, sortedTakers = takers;
    sortedRound.sort();
    sortedTakers.sort();
    QCOMPARE(sortedRound, sortedTakers);
    QVERIFY(!round.contains(QString()));
}

// The results table takes the arrow keys and gives Tab on to the next control.
void ScreensAccess::arrowKeysInTheResultsTable()
{
    auto *screen = qobject_cast<frmkekka *>(openScreen("results"));
    QVERIFY(screen);
    screen->Grid1->setFocus(Qt::TabFocusReason);
    screen->Grid1->setCurrentIndex(screen->Grid1->model()->index(0, 0));
    QTest::keyClick(screen->Grid1, Qt::Key_Down);
    QTest::keyClick(screen->Grid1, Qt::Key_Right);
    QCOMPARE(screen->Grid1->currentIndex().row(), 1);
    QCOMPARE(screen->Grid1->currentIndex().column(), 1);
    QCOMPARE(QApplication::focusWidget(), screen->Grid1);
    QTest::keyClick(screen->Grid1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen->cmdkesu);
    QTest::keyClick(screen->cmdkesu, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), screen->Grid1);
}

// Enter presses the button that has the focus; after たしかめ the focus is on ○, so Enter
// marks the answer right. The keypad's Enter does the same.
void ScreensAccess::enterOnThePracticeScreen()
{
    auto *screen = qobject_cast<frmpiyomoji *>(openScreen("practice"));
    QVERIFY(screen);
    screen->cmdtasikame->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->cmdtasikame, Qt::Key_Return);
    QCOMPARE(screen->lblkotae->text(), QStringLiteral("山"));
    QCOMPARE(QApplication::focusWidget(), screen->cmdmaru);
    QTest::keyClick(screen->cmdmaru, Qt::Key_Return);
    QCOMPARE(screen->lblkotae->text(), QStringLiteral("○"));
    QCOMPARE(app->state.seikaisu, qint16(1));
    screen->cmdtugi->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->cmdtugi, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(screen->kai, qint16(1));
    QCOMPARE(screen->lblkai->text(), QStringLiteral("だい 2 もん"));
}

// Once the answer is marked, by the keyboard, a click or the menu, the focus is on つぎ, so
// that the next Enter goes on to the next problem.
void ScreensAccess::focusAfterMarking_data()
{
    QTest::addColumn<QString>("marking");
    QTest::addColumn<QString>("kotae");
    QTest::newRow("○ by Enter") << "Enter"
                                << "○";
    QTest::newRow("× by Tab and Enter") << "Tab Enter"
                                        << "×";
    QTest::newRow("○ clicked") << "cmdmaru"
                               << "○";
    QTest::newRow("× clicked") << "cmdbatu"
                               << "×";
    QTest::newRow("× from the menu") << "mnubatu"
                                     << "×";
}

void ScreensAccess::focusAfterMarking()
{
    QFETCH(QString, marking);
    QFETCH(QString, kotae);
    auto *screen = qobject_cast<frmpiyomoji *>(openScreen("practice"));
    QVERIFY(screen);
    screen->cmdtasikame->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->cmdtasikame, Qt::Key_Return);
    if (marking == "Enter") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (marking == "Tab Enter") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->cmdbatu);
        QTest::keyClick(screen->cmdbatu, Qt::Key_Return);
    } else if (marking == "mnubatu") {
        screen->mnubatu->trigger();
    } else {
        QTest::mouseClick(screen->findChild<QPushButton *>(marking), Qt::LeftButton);
    }
    QCOMPARE(screen->lblkotae->text(), kotae);
    QCOMPARE(QApplication::focusWidget(), screen->cmdtugi);
    QTest::keyClick(screen->cmdtugi, Qt::Key_Return);
    QCOMPARE(screen->kai, qint16(1));
    QCOMPARE(screen->lblkotae->text(), QString());
}

// The board of saved answers goes away by a click on it, Escape, its とじる (clicked or by
// the keyboard) and the menu; the key that takes it away reaches nothing under it (Enter
// does not press たしかめ), and the focus is back where it was.
void ScreensAccess::savedAnswersGoAway_data()
{
    QTest::addColumn<QString>("away");
    QTest::newRow("a click on the board") << "click";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Space") << "Space";
    QTest::newRow("とじる clicked") << "cmdkakusu";
    QTest::newRow("答えをかくす in the menu") << "mnukakusu";
}

// The practice screen with たしかめ focused, then the board of saved answers shown over it.
frmpiyomoji *ScreensAccess::practiceUnderSavedAnswers()
{
    auto *screen = qobject_cast<frmpiyomoji *>(openScreen("practice"));
    if (!screen) return nullptr;
    screen->cmdtasikame->setFocus(Qt::TabFocusReason);
    screen->mnudasu->trigger();
    return screen;
}

void ScreensAccess::savedAnswersGoAway()
{
    QFETCH(QString, away);
    frmpiyomoji *screen = practiceUnderSavedAnswers();
    QVERIFY(screen);
    QVERIFY(screen->pichozon->isVisible());
    QVERIFY(screen->cmdkakusu->isVisible());
    QCOMPARE(screen->cmdkakusu->text(), QStringLiteral("とじる"));
    QCOMPARE(QApplication::focusWidget(), screen->cmdkakusu);
    const std::map<QString, Qt::Key> keys = {
        {"Escape", Qt::Key_Escape}, {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}};
    if (away == "click")
        QTest::mouseClick(screen->pichozon, Qt::LeftButton, {}, QPoint(500, 300));
    else if (away == "cmdkakusu")
        QTest::mouseClick(screen->cmdkakusu, Qt::LeftButton);
    else if (away == "mnukakusu")
        screen->mnukakusu->trigger();
    else
        QTest::keyClick(QApplication::focusWidget(), keys.at(away));
    QVERIFY(!screen->pichozon->isVisible());
    QCOMPARE(screen->lblkotae->text(), QString());
    QVERIFY(screen->cmdtasikame->isEnabled());
    QCOMPARE(QApplication::focusWidget(), screen->cmdtasikame);
    // The board comes back as often as it is asked for.
    screen->mnudasu->trigger();
    QVERIFY(screen->pichozon->isVisible());
    QCOMPARE(QApplication::focusWidget(), screen->cmdkakusu);
}

// While the board of saved answers is shown, the keys that move the focus leave it on the
// board's とじる, and nothing under the board is pressed.
void ScreensAccess::keysStayOnSavedAnswers_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Backtab") << int(Qt::Key_Backtab);
    QTest::newRow("Left") << int(Qt::Key_Left);
    QTest::newRow("Right") << int(Qt::Key_Right);
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Down") << int(Qt::Key_Down);
}

void ScreensAccess::keysStayOnSavedAnswers()
{
    QFETCH(int, key);
    frmpiyomoji *screen = practiceUnderSavedAnswers();
    QVERIFY(screen);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), screen->cmdkakusu);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!screen->pichozon->isVisible());
    QCOMPARE(screen->lblkotae->text(), QString());
    QCOMPARE(screen->kai, qint16(0));
}

// The menu's たしかめ and ○ work under the board of saved answers, and the focus they move
// waits for the board to go: the key that takes the board away marks nothing.
void ScreensAccess::menuUnderSavedAnswers()
{
    frmpiyomoji *screen = practiceUnderSavedAnswers();
    QVERIFY(screen);
    struct Step {
        QAction *item;
        Qt::Key away;
        const char *kotae;
        QWidget *focus;
    };
    const Step steps[] = {
        {screen->mnutasikame, Qt::Key_Return, "山", screen->cmdmaru},
        {screen->mnumaru, Qt::Key_Escape, "○", screen->cmdtugi},
    };
    for (const Step &step : steps) {
        screen->mnudasu->trigger();
        step.item->trigger();
        QCOMPARE(QApplication::focusWidget(), screen->cmdkakusu);
        QTest::keyClick(screen->cmdkakusu, step.away);
        QVERIFY(!screen->pichozon->isVisible());
        QCOMPARE(screen->lblkotae->text(), QString::fromUtf8(step.kotae));
        QCOMPARE(QApplication::focusWidget(), step.focus);
    }
    QCOMPARE(screen->kai, qint16(0));
}

// あたらしくする, a name typed through the input method, Enter: the learner is added and
// the dialog closes, as with もどる.
void ScreensAccess::enterInTheLearnerNameBox()
{
    QPointer<frmsiyousya> dialog = qobject_cast<frmsiyousya *>(openScreen("learners new"));
    QVERIFY(dialog);
    QCOMPARE(QApplication::focusWidget(), dialog->Text1);
    commit(dialog->Text1, QStringLiteral("じろう"));
    QTest::keyClick(dialog->Text1, Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    QCOMPARE(app->state.hitori, true);
    QCOMPARE(app->state.namae, QStringLiteral("じろう"));
    QCOMPARE(fileContent(path("k0siyou.dat")), cp932Lines(" 1 \nじろう\n"));
    QCOMPARE(fileContent(path("じろう.dat")), QByteArray(" 0 \r\n"));
}

void ScreensAccess::escapeIsTheCloseBox_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("escape"); // false: the close box
    for (const char *dialog : {"learners listed", "line width", "results"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: Escape").arg(dialog))) << dialog << true;
        QTest::newRow(qPrintable(QStringLiteral("%1: close box").arg(dialog))) << dialog << false;
    }
}

// Escape closes each dialog as its close box does, and runs none of its commands: the learner
// dialog after ひとりでする chooses no one, the line width dialog keeps the width chosen, the
// results screen saves neither a typed name nor a clearing.
void ScreensAccess::escapeIsTheCloseBox()
{
    QFETCH(QString, screen);
    QFETCH(bool, escape);
    QPointer<QWidget> window = openScreen(screen);
    QVERIFY(window);
    if (screen == "line width") {
        QTest::mouseClick(qobject_cast<frmfutosa *>(window)->Option[3], Qt::LeftButton);
    } else if (screen == "results") {
        auto *results = qobject_cast<frmkekka *>(window);
        results->txtnamae->clear();
        commit(results->txtnamae, QStringLiteral("じろう"));
    }
    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        window->close();
    QTRY_VERIFY(!window || !window->isVisible());
    QVERIFY(fake->messages.isEmpty());
    if (screen == "learners listed") {
        QCOMPARE(app->state.hitori, false);
        QCOMPARE(app->state.namae, QString());
    } else if (screen == "line width") {
        QCOMPARE(app->state.futosa, qint16(3));
    } else {
        QCOMPARE(fileContent(path("piyo2.dat")), fileContent(taroFile));
    }
}

void ScreensAccess::namedControls_data() { tabGoesRound_data(); }

// A screen reader can say what every control that takes the focus is, and every window.
void ScreensAccess::namedControls()
{
    QFETCH(QString, screen);
    QWidget *window = openScreen(screen);
    QVERIFY(window);
    QAccessibleInterface *windowFace = QAccessible::queryAccessibleInterface(window);
    QVERIFY(!windowFace->text(QAccessible::Name).isEmpty());
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(face, qPrintable(control->objectName()));
        if (!face->state().focusable) continue;
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName() + " has no name"));
    }
}

// The roles a screen reader announces: the pictures, the board, the score screen as a window,
// the results table, and the option buttons as radio buttons that say which one is chosen.
void ScreensAccess::roles()
{
    const auto role = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->role();
    };
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    auto *cover = qobject_cast<frmhyosi *>(openScreen("cover"));
    QCOMPARE(role(cover->imghyosi), QAccessible::Graphic);
    QCOMPARE(name(cover->imghyosi), QStringLiteral("ぴよもじ"));
    auto *practice = qobject_cast<frmpiyomoji *>(openScreen("practice"));
    QCOMPARE(role(practice->pickotae), QAccessible::Canvas);
    QCOMPARE(role(practice->cmdmaru), QAccessible::Button);
    QCOMPARE(name(practice->cmdmaru), QStringLiteral("○"));
    auto *score = qobject_cast<frmtokuten *>(openScreen("score"));
    QCOMPARE(role(score), QAccessible::Window);
    QCOMPARE(name(score), QStringLiteral("ぴよもじ　得点"));
    QCOMPARE(role(score->picture), QAccessible::Graphic);
    QVERIFY(!name(score->picture).isEmpty());
    auto *results = qobject_cast<frmkekka *>(openScreen("results"));
    QCOMPARE(role(results->Grid1), QAccessible::Table);
    QCOMPARE(name(results->Grid1), QStringLiteral("せいせき"));
    QTest::mouseClick(results->op1[2], Qt::LeftButton);
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface *grade =
            QAccessible::queryAccessibleInterface(results->op1[size_t(i)]);
        QCOMPARE(grade->role(), QAccessible::RadioButton);
        QCOMPARE(grade->text(QAccessible::Name), results->op1[size_t(i)]->text());
        QVERIFY(grade->state().checkable);
        QCOMPARE(bool(grade->state().checked), i == 2);
    }
    auto *learners = qobject_cast<frmsiyousya *>(openScreen("learners"));
    QCOMPARE(role(learners->Option1), QAccessible::RadioButton);
    QVERIFY(QAccessible::queryAccessibleInterface(learners->Option1)->state().checked);
}

QTEST_MAIN(ScreensAccess)
#include "screens_access.moc"
