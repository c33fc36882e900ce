/*
 * Plays one copy of the program in a drill, under orders read from standard input. Each action
 * becomes an object of its own that opens the real screen, makes the change there, waits for any
 * run still to be saved and prints one result line, in that order. All actions of a copy share one
 * fake platform, so its message list and queued answers run through them all. The same short words
 * serve to write an action as text and to read it back.
 */
#include "tests/drill/copy.h"

#include "platform/app.h"
#include "results/frmkekka.h"
#include "start/frmsiyousya.h"
#include "tests/support/fakeplatform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <dlfcn.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace piyomoji {

namespace {

const char *kindWord(DrillAction::Kind kind)
{
    switch (kind) {
    case DrillAction::Kind::Run:
        return "run";
    case DrillAction::Kind::LearnerRun:
        return "learnerrun";
    case DrillAction::Kind::Add:
        return "add";
    case DrillAction::Kind::Delete:
        return "del";
    }
    return "";
}

void waitFor(const char *word)
{
    std::string line;
    // Other lines are skipped, and the end of input ends the wait too, so a copy whose input is
    // closed goes on instead of hanging.
    while (std::getline(std::cin, line) && line != word) {
    }
}

// The drill's shim, where it is preloaded, counts the copy's steps from here on.
void armShim()
{
    using Arm = void (*)();
    // Without the preloaded library the lookup gives null and nothing is called.
    if (auto arm = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "drill_shim_arm"))) arm();
}

// One action on its own program state (the learner mode of a run, the learner dialog's), as
// a PC shows one screen at a time; the system, and so the messages, are the copy's.
class Performed {
public:
    // The options and the platform are held by reference and must outlive this object.
    Performed(const DrillAction &what, const CopyOptions &options, FakePlatform &system)
        : action(what), copy(options), sys(system), app{ProblemStore(), SharedState(), system}
    {}

    void open()
    {
        timed([&] {
            if (action.kind == DrillAction::Kind::Add) {
                dialog = std::make_unique<frmsiyousya>(app, nullptr);
                dialog->Form_Load();
                dialog->Option3->click();
                dialog->Text1->setText(action.learner);
            } else if (action.kind == DrillAction::Kind::Delete) {
                dialog = std::make_unique<frmsiyousya>(app, nullptr);
                dialog->Form_Load();
                dialog->Option2->click();
                // An exact match, so that deleting E1 cannot pick E10.
                const auto found = dialog->List1->findItems(action.learner, Qt::MatchExactly);
                listed = !found.isEmpty();
                if (listed) dialog->List1->setCurrentItem(found.first());
            } else {
                app.state.hitori = action.kind == DrillAction::Kind::LearnerRun;
                app.state.namae = action.learner;
                app.state.naiyou = action.run;
                // Gives 0 to 10 from the name's length: a name of 7 characters gives 7, one of 11
                // gives 0.
                app.state.seikaisu = qint16(action.run.size() % 11);
                app.state.kiroku = true;
                results.reset(frmkekka::load(app, nullptr));
                app.state.kiroku = false;
                results->txtnamae->setText(app.state.hitori ? action.learner : copy.pc);
                results->op1[size_t(copy.grade)]->click();
            }
        });
    }

    void change()
    {
        timed([&] {
            if (action.kind == DrillAction::Kind::Add) {
                dialog->Command2_Click();
            } else if (action.kind == DrillAction::Kind::Delete) {
                // Leaves before an answer is queued, since an unused Yes would stay for a later
                // action's question.
                if (!listed) return;
                sys.answers.enqueue(Platform::Answer::Yes);
                dialog->cmddel_Click();
            } else {
                results->cmdok_Click();
            }
        });
    }

    // A run the screen kept to save later, its file being busy, is saved before the copy
    // ends, as the program would while it runs on.
    void settle()
    {
        QDeadlineTimer deadline(std::chrono::seconds(30));
        while (!app.pendingRuns.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    void report() const
    {
        // The drill splits this line at spaces and takes it only with four words, as in "done
        // run:C0-1-0 0 35", so an action's text must hold no space.
        std::printf("done %s %d %lld\n", qPrintable(action.text()), failures, longest);
        std::fflush(stdout);
    }

private:
    // Runs one step, counting the failure messages it showed (a question is none) and
    // keeping the longest time a step took.
    template <class Step> void timed(Step &&step)
    {
        // The list is shared, so only messages from this index on belong to the step: with 3
        // before and 5 after, entries 3 and 4 are looked at.
        const qsizetype before = sys.messages.size();
        QElapsedTimer clock;
        clock.start();
        step();
        longest = std::max(longest, qint64(clock.elapsed()));
        for (qsizetype i = before; i < sys.messages.size(); ++i)
            if (sys.messages[i].buttons == Platform::Buttons::Ok) ++failures;
    }

    DrillAction action;
    const CopyOptions &copy;
    FakePlatform &sys;
    // Declared before the screens made with it: members are destroyed in reverse order, so the
    // screens go first.
    App app;
    std::unique_ptr<frmkekka> results;
    std::unique_ptr<frmsiyousya> dialog;
    bool listed = false;
    int failures = 0;
    long long longest = 0;
};

} // namespace

QString DrillAction::text() const
{
    QString text = QString::fromLatin1(kindWord(kind));
    if (!learner.isEmpty()) text += u':' + learner;
    if (!run.isEmpty()) text += u':' + run;
    return text;
}

// The number of parts must fit the kind: "learnerrun:E1:KL" has three and is taken, while
// "add:a:b" is refused, so a name cannot contain a colon.
std::optional<DrillAction> DrillAction::parse(const QString &text)
{
    const QStringList parts = text.split(u':');
    const auto is = [&](Kind kind, int count) {
        return parts.first() == QLatin1String(kindWord(kind)) && parts.size() == count;
    };
    if (is(Kind::Run, 2)) return recordRun(parts[1]);
    if (is(Kind::LearnerRun, 3)) return recordLearnerRun(parts[1], parts[2]);
    if (is(Kind::Add, 2)) return add(parts[1]);
    if (is(Kind::Delete, 2)) return remove(parts[1]);
    return std::nullopt;
}

int runCopy(const CopyOptions &options)
{
    FakePlatform sys(options.folder);
    // Nothing is recorded anywhere but in the shared folder.
    if (!sys.enterProgramFolder()) return 2;
    // Arming comes after this wait, so the steps of starting up are not counted.
    waitFor("go");
    armShim();
    std::vector<std::unique_ptr<Performed>> performed;
    for (const DrillAction &action : options.actions)
        performed.push_back(std::make_unique<Performed>(action, options, sys));
    if (options.together) {
        for (auto &one : performed) one->open();
        std::puts("ready");
        // Output to a pipe is buffered, and the drill holds back "change" until it can read this
        // line.
        std::fflush(stdout);
        waitFor("change");
        for (auto &one : performed) one->change();
        for (auto &one : performed) one->settle();
        for (auto &one : performed) one->report();
        return 0;
    }
    for (size_t i = 0; i < performed.size(); ++i) {
        // The pause comes between actions, on top of the time they take: three actions with 1000
        // ms have two pauses.
        if (i > 0) QThread::msleep(ulong(options.everyMs));
        performed[i]->open();
        performed[i]->change();
        performed[i]->settle();
        performed[i]->report();
    }
    return 0;
}

} // namespace piyomoji
