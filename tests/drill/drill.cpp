// The classroom drills: copies of the program on one shared program folder at once, each going
// through the real screens' save paths (tests/drill/copy.h), and a count of what reached the
// files. Each drill prints its figures: the changes tried, those lost without a message (the
// goal is none), those that failed with the screen's message, the longest a step of a copy
// took (the goal is under 10 s), and what was left in the folder beside the data files (the
// goal is nothing).
//
//   classroom  N copies at once, R rounds: each records two runs, marks the ten problems of a
//              run and adds a learner and deletes the one it added the round before, all
//              changing the files at the same moment; the results file starts a few runs short
//              of full and the answer log a hundred lines short of the lines it keeps, so that
//              both move their oldest to the archives as the rounds go, and every run, answer
//              and earlier line must be kept once (in the file or its archive, in the log or
//              its yearly archives)
//   frozen     a copy frozen (SIGSTOP) once it has read the results file under its lock, for
//              longer than the stale time, while others record runs; then it goes on
//   clocks     the classroom's rounds with a third of the copies 10 s fast and a third 10 s
//              slow (faketime), then a lock left by a PC that is gone, stamped now and stamped
//              60 s ahead as a server's clock would
//   kills      a copy killed before each step in turn of recording a run, a learner's run,
//              adding and deleting a learner (tests/drill/drillshim.cpp counts the steps),
//              then two copies change the files: every earlier record is still there
//
//   drill [--processes N] [--rounds R] [--only NAME,...] [--folder DIR]... [--label TEXT]
//         in a new folder of its own in DIR (a class's folder on a file server, say; the
//         system's temporary folder unless given), removed afterwards; further folders are other
//         ways to the first, such as other mounts of it, which the copies take in turn
//   drill --copy PC --grade G [--together] [--every MS] FOLDER ACTION...   (one copy)
#include "core/answerlog.h"
#include "core/askingorder.h"
#include "core/datafile.h"
#include "core/learnerlist.h"
#include "core/resultsarchive.h"
#include "core/resultschange.h"
#include "core/resultslog.h"
#include "core/sharelock.h"
#include "tests/drill/copy.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

using namespace piyomoji;

namespace {

// What a drill found.
struct Figures {
    explicit Figures(QString name) : drill(std::move(name)) {}

    QString drill;
    int tries = 0;
    int lost = 0; // lost without a message
    int told = 0; // failed with the screen's message
    qint64 longestMs = 0;
    QStringList leftovers;
    QString skipped; // why the drill did not run

    bool met() const { return lost == 0 && longestMs < 10000 && leftovers.isEmpty(); }
};

// One copy to start: who it is, what it does, and how it is started.
struct CopyPlan {
    CopyPlan(QString name, int gradeButton, QList<DrillAction> what, bool atOnce = false,
             int apartMs = 0)
        : pc(std::move(name)), grade(gradeButton), actions(std::move(what)), together(atOnce),
          everyMs(apartMs)
    {}

    QString pc;
    int grade = 0;
    QList<DrillAction> actions;
    bool together = false;
    int everyMs = 0;
    QStringList wrapper; // a command the copy runs under (faketime)
    QStringList environment;
    bool waits = true; // its steps count towards the longest wait (a frozen copy's do not)
};

struct Outcome {
    DrillAction action;
    int messages = 0;
    qint64 ms = 0;
};

// The copies of one round, started together, each on one of the ways to the shared folder in
// turn (the mounts of a network file system, as each PC has its own).
class Round {
public:
    explicit Round(QStringList sharedFolder) : folders(std::move(sharedFolder)) {}

    QProcess *start(const CopyPlan &plan)
    {
        const QString folder = folders[qsizetype(children.size()) % folders.size()];
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &variable : plan.environment)
            env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        child->setProcessEnvironment(env);
        QStringList arguments = plan.wrapper;
        arguments << QCoreApplication::applicationFilePath() << QStringLiteral("--copy") << plan.pc
                  << QStringLiteral("--grade") << QString::number(plan.grade);
        if (plan.together) arguments << QStringLiteral("--together");
        if (plan.everyMs) arguments << QStringLiteral("--every") << QString::number(plan.everyMs);
        arguments << folder;
        for (const DrillAction &action : plan.actions) arguments << action.text();
        child->start(arguments.takeFirst(), arguments);
        child->waitForStarted();
        children.push_back(std::move(child));
        plans.push_back(plan);
        return children.back().get();
    }

    // Every copy opens its screens, then every copy changes the files. A word goes to all
    // copies before the drill waits on any (a QProcess passes what is written on only while
    // the drill waits on that process).
    void goTogether()
    {
        tell("go\n");
        for (auto &child : children)
            while (!child->canReadLine() && child->waitForReadyRead(120000)) {
            }
        tell("change\n");
    }

    void go() { tell("go\n"); }

    // The outcomes of every copy's actions, once all have ended; a copy that did not report
    // an action (killed) reports none.
    QList<Outcome> finish()
    {
        QList<Outcome> outcomes;
        for (auto &child : children) {
            child->closeWriteChannel();
            child->waitForFinished(300000);
            while (child->canReadLine()) {
                const QStringList words =
                    QString::fromUtf8(child->readLine()).trimmed().split(u' ');
                if (words.size() != 4 || words[0] != QLatin1String("done")) continue;
                if (const auto action = DrillAction::parse(words[1]))
                    outcomes.append({*action, words[2].toInt(), words[3].toLongLong()});
            }
        }
        return outcomes;
    }

    QProcess *child(size_t i) { return children[i].get(); }

private:
    void tell(const char *word)
    {
        for (auto &child : children) child->write(word);
        for (auto &child : children) child->waitForBytesWritten(120000);
    }

    QStringList folders;
    std::vector<std::unique_ptr<QProcess>> children;
    std::vector<CopyPlan> plans;
};

QList<ResultsRecord> recordsIn(const QString &fileName, bool *readable = nullptr)
{
    QFile file(fileName);
    ResultsLog log;
    const bool ok = !file.exists() || (file.open(QIODevice::ReadOnly) && log.read(file.readAll()));
    if (readable) *readable = ok;
    const auto held = log.held();
    return QList<ResultsRecord>(held.begin(), held.end());
}

QStringList listed()
{
    const auto names = readLearnerList();
    return names ? *names : QStringList();
}

// The records a results file keeps: those moved to its archive, then its own.
QList<ResultsRecord> keptRecords(const QString &fileName)
{
    return readResultsArchive(fileName) + recordsIn(fileName);
}

// How often each question stands in everyone's answer log and its archives.
QHash<QString, int> answeredQuestions()
{
    QHash<QString, int> times;
    for (const AnswerEntry &answer : readAnswerLog(QStringLiteral("piyo2.ans")))
        ++times[answer.question];
    return times;
}

// Whether the action's change is in the files: the run once, with its name and grade (in the
// results file or its archive); each answer once (in the answer log or its archives); the
// learner listed once with a results file, or neither.
bool reached(const DrillAction &action, const QString &name, int grade)
{
    if (action.kind == DrillAction::Kind::Answers) {
        const QHash<QString, int> times = answeredQuestions();
        for (int k = 0; k < runLength; ++k)
            if (times.value(action.question(k)) != 1) return false;
        return true;
    }
    if (action.kind == DrillAction::Kind::Add)
        return listed().count(action.learner) == 1 &&
               QFile::exists(action.learner + QStringLiteral(".dat"));
    if (action.kind == DrillAction::Kind::Delete)
        return !listed().contains(action.learner) &&
               !QFile::exists(action.learner + QStringLiteral(".dat"));
    const bool personal = action.kind == DrillAction::Kind::LearnerRun;
    const QString file = personal ? action.learner + QStringLiteral(".dat") : "piyo2.dat";
    int matches = 0;
    for (const ResultsRecord &record : keptRecords(file))
        if (record[ResultsCell::Set] == action.run &&
            record[ResultsCell::Name] == (personal ? action.learner : name) &&
            record[ResultsCell::Grade] == gradeName(grade))
            ++matches;
    return matches == 1;
}

// Counts the outcomes of the copies that lived into the figures.
void count(Figures &figures, const QList<Outcome> &outcomes, const std::vector<CopyPlan> &copies)
{
    for (const Outcome &outcome : outcomes) {
        const auto plan = std::find_if(copies.begin(), copies.end(), [&](const CopyPlan &copy) {
            return std::any_of(copy.actions.begin(), copy.actions.end(),
                               [&](const auto &a) { return a.text() == outcome.action.text(); });
        });
        ++figures.tries;
        if (plan->waits) figures.longestMs = std::max(figures.longestMs, outcome.ms);
        if (outcome.messages > 0)
            ++figures.told;
        else if (!reached(outcome.action, plan->pc, plan->grade))
            ++figures.lost;
    }
}

// Copies that reported nothing for an action lost it without a word.
void countUnreported(Figures &figures, const QList<Outcome> &outcomes,
                     const std::vector<CopyPlan> &copies)
{
    qsizetype actions = 0;
    for (const CopyPlan &copy : copies) actions += copy.actions.size();
    figures.tries += int(actions - outcomes.size());
    figures.lost += int(actions - outcomes.size());
}

// Anything beside the data files (results files and the learner list, the results' archives,
// the answer logs and their yearly archives): a lock, a save's temporary file, a lock set
// aside. A file the program keeps aside on purpose (an unreadable results file, a learner's
// file found without its learner) is none, nor is what sshfs's FUSE layer keeps of a file that
// another copy replaced or removed while it was open through the same mount (".fuse_hidden…"):
// the copies of a drill share one sshfs client, where each PC has its own.
QStringList leftovers()
{
    static const QRegularExpression dataFile(QStringLiteral("\\.(dat|arc|ans|ans\\d{4})$"));
    QStringList found;
    for (const QString &name : QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::Dirs |
                                                         QDir::NoDotAndDotDot | QDir::System))
        if (!dataFile.match(name).hasMatch() && !name.contains(QStringLiteral(".dat.よめない")) &&
            !name.contains(QStringLiteral(".dat.リストにない")) &&
            !name.startsWith(QStringLiteral(".fuse_hidden")))
            found << name;
    return found;
}

void clearFolder()
{
    QDir here = QDir::current();
    for (const QString &name :
         here.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        here.remove(name);
}

ResultsRecord recordOf(const QString &name, const QString &run)
{
    return {name, QStringLiteral("2026/12/20"), gradeName(2), run, QStringLiteral("50点")};
}

void writeRecords(const QString &fileName, const QList<ResultsRecord> &records)
{
    ResultsLog log;
    log.hold(std::span<const ResultsRecord>(records.constData(), size_t(records.size())));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) file.write(*log.fileBytes());
}

// A lock of a PC that is gone, its time stamp `ahead` seconds from now.
void plantDeadLock(const QString &dataFile, int ahead)
{
    const QString lock = ShareLock::lockFileName(dataFile);
    QFile file(lock);
    if (file.open(QIODevice::WriteOnly)) file.write("piyomoji-lock\nserver-pc\n4242\nfeed\n");
    file.close();
    const time_t stamp = time(nullptr) + ahead;
    const utimbuf times{stamp, stamp};
    utime(QFile::encodeName(lock).constData(), &times);
}

QString seconds(qint64 ms) { return QString::number(double(ms) / 1000.0, 'f', 2) + " s"; }

void print(const Figures &figures)
{
    if (!figures.skipped.isEmpty()) {
        std::printf("%s: skipped: %s\n", qPrintable(figures.drill), qPrintable(figures.skipped));
    } else {
        std::printf("%s: tries %d, lost without a message %d, failed with a message %d, longest "
                    "wait %s, leftovers %lld\n",
                    qPrintable(figures.drill), figures.tries, figures.lost, figures.told,
                    qPrintable(seconds(figures.longestMs)), figures.leftovers.size());
        for (const QString &left : figures.leftovers.mid(0, 40))
            std::printf("  left behind: %s\n", qPrintable(left));
    }
    std::fflush(stdout);
}

// The drills.

struct Drills {
    QStringList roots; // the shared folder, one subfolder a drill, and other ways to it
    QString label;
    int copies = 20;
    int rounds = 50;
    QString drill; // the subfolder of the drill under way

    bool enter(const QString &name)
    {
        drill = name;
        const QString path = roots.first() + u'/' + name;
        return QDir().mkpath(path) && QDir::setCurrent(path);
    }

    // The drill's folder by each way to it; the drill itself looks through the first.
    QStringList places() const
    {
        QStringList folders;
        for (const QString &root : roots) folders << root + u'/' + drill;
        return folders;
    }

    QString title(const QString &what) const { return what + QStringLiteral(", ") + label; }

    // A round of the classroom: every copy records two runs, marks the problems of a run, and
    // adds its learner of this round and deletes its one of the round before, all at the same
    // moment. The results file and the answer log keep what the rounds before left in them.
    void classroomRound(Figures &figures, int round, const QString &tag,
                        const std::function<QStringList(int)> &wrapperOf = {})
    {
        const auto learner = [&](int copy, int r) {
            return QStringLiteral("%1L%2-%3").arg(tag).arg(copy).arg(r);
        };
        std::vector<CopyPlan> plans;
        Round copiesOfRound(places());
        for (int copy = 0; copy < copies; ++copy) {
            CopyPlan plan{QStringLiteral("pc%1").arg(copy), copy % 6, {}, true};
            for (int run = 0; run < 2; ++run)
                plan.actions << DrillAction::recordRun(
                    QStringLiteral("%1%2-%3-%4").arg(tag).arg(copy).arg(round).arg(run));
            plan.actions << DrillAction::markAnswers(
                QStringLiteral("%1A%2-%3").arg(tag).arg(copy).arg(round));
            plan.actions << DrillAction::add(learner(copy, round));
            if (round > 0) plan.actions << DrillAction::remove(learner(copy, round - 1));
            if (wrapperOf) plan.wrapper = wrapperOf(copy);
            copiesOfRound.start(plan);
            plans.push_back(plan);
        }
        copiesOfRound.goTogether();
        const QList<Outcome> outcomes = copiesOfRound.finish();
        count(figures, outcomes, plans);
        countUnreported(figures, outcomes, plans);
        figures.leftovers << leftovers();
    }

    Figures classroom()
    {
        Figures figures{
            title(QStringLiteral("classroom (%1 copies × %2 rounds)").arg(copies).arg(rounds))};
        if (!enter(QStringLiteral("classroom"))) return figures;
        earlierRunsAndAnswers();
        for (int round = 0; round < rounds; ++round) classroomRound(figures, round, "C");
        figures.lost += earlierRunsAndAnswersLost();
        const qsizetype answers = readAnswerLog(QStringLiteral("piyo2.ans")).size();
        const DataFileRead log = readDataFile(QStringLiteral("piyo2.ans"), answerLogLimit);
        figures.drill +=
            QStringLiteral(" (kept: %1 runs, %2 of them in the archive; %3 answers, %4 of them "
                           "in the yearly archives)")
                .arg(keptRecords(QStringLiteral("piyo2.dat")).size())
                .arg(readResultsArchive(QStringLiteral("piyo2.dat")).size())
                .arg(answers)
                .arg(answers - splitLines(log.bytes).size());
        return figures;
    }

    // The classroom's files at the start: everyone's results a few runs short of the 50 a file
    // holds, and everyone's answer log a hundred lines short of the lines it keeps, of last
    // year, so that the rounds move the oldest of both to their archives.
    static constexpr int earlierRuns = ResultsLog::fileLimit - 5;
    static constexpr int earlierAnswers = int(keptAnswerLines) - 100;

    static AnswerEntry earlierAnswer(int number)
    {
        return {QDateTime(QDate(2025, 3, 1), QTime(8, 0)).addMSecs(qint64(number) * 1000),
                number % 2 == 0,
                QStringLiteral("old.kam"),
                QStringLiteral("ふるい%1").arg(number),
                QStringLiteral("古"),
                1,
                1,
                {},
                {},
                QStringLiteral("pc-old")};
    }

    static void earlierRunsAndAnswers()
    {
        QList<ResultsRecord> runs;
        for (int i = 0; i < earlierRuns; ++i)
            runs << recordOf("pc", QStringLiteral("old-%1").arg(i));
        writeRecords("piyo2.dat", runs);
        QByteArray lines;
        for (int number = 0; number < earlierAnswers; ++number)
            lines += *answerLineBytes(earlierAnswer(number)) + "\r\n";
        QFile log(QStringLiteral("piyo2.ans"));
        if (log.open(QIODevice::WriteOnly)) log.write(lines);
    }

    // The earlier runs and answers not kept once each.
    static int earlierRunsAndAnswersLost()
    {
        const QList<ResultsRecord> kept = keptRecords(QStringLiteral("piyo2.dat"));
        int lost = 0;
        for (int i = 0; i < earlierRuns; ++i)
            if (std::count_if(kept.begin(), kept.end(), [&](const ResultsRecord &record) {
                    return record[ResultsCell::Set] == QStringLiteral("old-%1").arg(i);
                }) != 1)
                ++lost;
        const QHash<QString, int> times = answeredQuestions();
        for (int number = 0; number < earlierAnswers; ++number)
            if (times.value(earlierAnswer(number).question) != 1) ++lost;
        return lost;
    }

    Figures frozen()
    {
        const int others = std::min(copies, 3);
        const int frozenRounds = std::min(rounds, 3);
        const qint64 freezeMs = ShareLock::standard.stale.count() + 2000;
        Figures figures{title(QStringLiteral("frozen for %1 (%2 rounds, %3 others recording)")
                                  .arg(seconds(freezeMs))
                                  .arg(frozenRounds)
                                  .arg(others))};
        if (!enter(QStringLiteral("frozen"))) return figures;
        for (int round = 0; round < frozenRounds; ++round) {
            // The file is there, so that the frozen copy reads it as it records its run.
            clearFolder();
            writeRecords("piyo2.dat", {});
            std::vector<CopyPlan> plans;
            Round copiesOfRound(places());
            CopyPlan frozenCopy{QStringLiteral("frozen"),
                                0,
                                {DrillAction::recordRun(QStringLiteral("F-%1").arg(round))}};
            frozenCopy.environment << "LD_PRELOAD=" + shim()
                                   << QStringLiteral("DRILL_SHIM_STOP_AFTER_READ=piyo2.dat");
            frozenCopy.waits = false;
            QProcess *held = copiesOfRound.start(frozenCopy);
            plans.push_back(frozenCopy);
            copiesOfRound.go();
            if (!waitUntilStopped(held->processId())) {
                figures.leftovers << QStringLiteral("the copy never froze");
                return figures;
            }
            QElapsedTimer frozenFor;
            frozenFor.start();
            const int runs = int(freezeMs / 1000) + 2;
            for (int copy = 1; copy <= others; ++copy) {
                CopyPlan plan{QStringLiteral("pc%1").arg(copy), copy, {}, false, 1000};
                for (int run = 0; run < runs; ++run)
                    plan.actions << DrillAction::recordRun(
                        QStringLiteral("O%1-%2-%3").arg(copy).arg(round).arg(run));
                copiesOfRound.start(plan);
                plans.push_back(plan);
            }
            for (size_t i = 1; i < plans.size(); ++i) {
                copiesOfRound.child(i)->write("go\n");
                copiesOfRound.child(i)->waitForBytesWritten(120000);
            }
            while (frozenFor.elapsed() < freezeMs) QThread::msleep(20);
            ::kill(pid_t(held->processId()), SIGCONT);
            const QList<Outcome> outcomes = copiesOfRound.finish();
            count(figures, outcomes, plans);
            countUnreported(figures, outcomes, plans);
            figures.leftovers << leftovers();
        }
        return figures;
    }

    static bool waitUntilStopped(qint64 process)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
            if (stat.open(QIODevice::ReadOnly)) {
                const QByteArray line = stat.readAll();
                const qsizetype end = line.lastIndexOf(')');
                if (end > 0 && line.mid(end + 2, 1) == "T") return true;
            }
            QThread::msleep(10);
        }
        return false;
    }

    Figures clocks()
    {
        const int clockRounds = std::min(rounds, 10);
        Figures figures{title(QStringLiteral("clocks ±10 s (%1 copies × %2 rounds), a gone PC's "
                                             "lock stamped now and 60 s ahead")
                                  .arg(copies)
                                  .arg(clockRounds + 2))};
        const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
        if (faketime.isEmpty()) {
            figures.skipped = QStringLiteral("faketime is not installed (Debian's faketime)");
            return figures;
        }
        if (!enter(QStringLiteral("clocks"))) return figures;
        const auto skewed = [&](int copy) {
            if (copy % 3 == 0) return QStringList();
            return QStringList{faketime, QStringLiteral("-m"), QStringLiteral("-f"),
                               copy % 3 == 1 ? QStringLiteral("+10s") : QStringLiteral("-10s")};
        };
        int round = 0;
        for (; round < clockRounds; ++round) classroomRound(figures, round, "T", skewed);
        for (const int ahead : {0, 60}) {
            plantDeadLock(QStringLiteral("piyo2.dat"), ahead);
            plantDeadLock(QString::fromLatin1(learnerListFileName), ahead);
            classroomRound(figures, round++, "T", skewed);
        }
        return figures;
    }

    Figures kills()
    {
        Figures figures{title(QStringLiteral("kills before every step"))};
        if (!enter(QStringLiteral("kills"))) return figures;
        const QList<DrillAction> killed = {
            DrillAction::recordRun(QStringLiteral("K")),
            DrillAction::recordLearnerRun(QStringLiteral("E1"), QStringLiteral("KL")),
            DrillAction::add(QStringLiteral("K")), DrillAction::remove(QStringLiteral("E2"))};
        QStringList steps;
        for (const DrillAction &action : killed) {
            const int count = killAt(figures, action, 0);
            steps << QStringLiteral("%1 %2").arg(action.text()).arg(count);
            for (int step = 1; step <= count; ++step) killAt(figures, action, step);
        }
        figures.drill += QStringLiteral(" (steps: %1)").arg(steps.join(", "));
        return figures;
    }

    // The folder of a class with earlier records: five runs of everyone, learners E1, E2, E3,
    // two runs in the files of E1 and E2.
    static void earlierRecords()
    {
        clearFolder();
        QList<ResultsRecord> everyone;
        for (int i = 0; i < 5; ++i) everyone << recordOf("pc", QStringLiteral("E-%1").arg(i));
        writeRecords("piyo2.dat", everyone);
        QFile list(QString::fromLatin1(learnerListFileName));
        if (list.open(QIODevice::WriteOnly)) list.write(*learnerListBytes({"E1", "E2", "E3"}));
        list.close();
        for (const QString &learner : QStringList{"E1", "E2"})
            writeRecords(learner + ".dat",
                         {recordOf(learner, learner + "-0"), recordOf(learner, learner + "-1")});
        writeRecords("E3.dat", {});
    }

    // Earlier records of `fileName` not there any more, each counted as lost.
    static int earlierLost(const QString &fileName, const QStringList &runs)
    {
        bool readable = false;
        const QList<ResultsRecord> records = recordsIn(fileName, &readable);
        int lost = 0;
        for (const QString &run : runs)
            if (!readable ||
                std::none_of(records.begin(), records.end(),
                             [&](const ResultsRecord &r) { return r[ResultsCell::Set] == run; }))
                ++lost;
        return lost;
    }

    // A copy does `action` and is killed before its step `step` (0: not killed; the steps it
    // took are given back); then two copies record runs and add learners (K again, E2, whom
    // the killed copy may have deleted, and one of their own, so that the list changes). Every
    // earlier record must still be there, a learner added anew starts with no record, and
    // nothing is left beside the files.
    int killAt(Figures &figures, const DrillAction &action, int step)
    {
        earlierRecords();
        const QString log = QDir::current().filePath(QStringLiteral("../shim.log"));
        QFile::remove(log);
        {
            Round victim(places());
            CopyPlan plan{QStringLiteral("killed"), 1, {action}};
            plan.environment << "LD_PRELOAD=" + shim() << "DRILL_SHIM_LOG=" + log;
            if (step > 0) plan.environment << QStringLiteral("DRILL_SHIM_KILL_AT=%1").arg(step);
            victim.start(plan);
            victim.go();
            victim.finish();
        }
        QFile shimLog(log);
        const QByteArray said = shimLog.open(QIODevice::ReadOnly) ? shimLog.readAll() : "";
        const bool e2Listed = listed().contains("E2");

        const QString n = action.text().replace(u':', u'_') + QString::number(step);
        std::vector<CopyPlan> plans = {
            {QStringLiteral("pc0"),
             0,
             {DrillAction::recordRun("S0-" + n), DrillAction::recordLearnerRun("E1", "S0L-" + n),
              DrillAction::add("K"), DrillAction::add("S0-" + n)},
             true},
            {QStringLiteral("pc1"),
             1,
             {DrillAction::recordRun("S1-" + n), DrillAction::recordLearnerRun("E3", "S1L-" + n),
              DrillAction::add("E2")},
             true}};
        Round survivors(places());
        for (const CopyPlan &plan : plans) survivors.start(plan);
        survivors.goTogether();
        const QList<Outcome> outcomes = survivors.finish();
        count(figures, outcomes, plans);
        countUnreported(figures, outcomes, plans);

        figures.lost += earlierLost("piyo2.dat", {"E-0", "E-1", "E-2", "E-3", "E-4"});
        figures.lost += earlierLost("E1.dat", {"E1-0", "E1-1"});
        if (e2Listed) figures.lost += earlierLost("E2.dat", {"E2-0", "E2-1"});
        const QString where =
            QStringLiteral(" (killed %1 at step %2)").arg(action.text()).arg(step);
        for (const QString &learner : QStringList{"K", "E2"}) {
            const qsizetype inherited = recordsIn(learner + ".dat").size();
            if (!(learner == "E2" && e2Listed) && inherited > 0)
                figures.leftovers << QStringLiteral("%1.dat handed to a new %1 with %2 records")
                                             .arg(learner)
                                             .arg(inherited) +
                                         where;
        }
        for (const QString &left : leftovers()) figures.leftovers << left + where;
        if (step > 0) return 0;
        return said.startsWith("steps ") ? said.mid(6).trimmed().toInt() : 0;
    }

    static QString shim()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/libdrillshim.so");
    }
};

int usage()
{
    std::fprintf(stderr,
                 "usage: drill [--processes 1..%d] [--rounds R] "
                 "[--only classroom,frozen,clocks,kills] [--folder DIR]... [--label TEXT]\n",
                 ResultsLog::fileLimit / 2);
    return 2;
}

int copyMain(QStringList args)
{
    CopyOptions options;
    args.removeFirst();
    options.pc = args.takeFirst();
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--grade") && !args.isEmpty())
            options.grade = args.takeFirst().toInt();
        else if (option == QLatin1String("--every") && !args.isEmpty())
            options.everyMs = args.takeFirst().toInt();
        else if (option == QLatin1String("--together"))
            options.together = true;
        else
            return 2;
    }
    if (args.isEmpty()) return 2;
    options.folder = args.takeFirst();
    for (const QString &text : args) {
        const auto action = DrillAction::parse(text);
        if (!action) return 2;
        options.actions << *action;
    }
    return runCopy(options);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The copies' runtime folder, where each would keep its single-copy lock.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication application(argc, argv);
    QStringList args = application.arguments();
    args.removeFirst();
    if (!args.isEmpty() && args.first() == QLatin1String("--copy")) return copyMain(args);

    Drills drills;
    QStringList only, folders;
    drills.label = QStringLiteral("local folder");
    for (int i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return usage();
        const QString &option = args[i], &value = args[i + 1];
        if (option == QLatin1String("--processes"))
            drills.copies = value.toInt();
        else if (option == QLatin1String("--rounds"))
            drills.rounds = value.toInt();
        else if (option == QLatin1String("--only"))
            only = value.split(u',');
        else if (option == QLatin1String("--folder"))
            folders << QDir(value).absolutePath();
        else if (option == QLatin1String("--label"))
            drills.label = value;
        else
            return usage();
    }
    // Two runs a copy in one results file of at most fileLimit records.
    if (drills.copies < 1 || drills.copies > ResultsLog::fileLimit / 2 || drills.rounds < 1)
        return usage();
    const QStringList names = {"classroom", "frozen", "clocks", "kills"};
    for (const QString &name : only)
        if (!names.contains(name)) return usage();

    if (folders.isEmpty()) folders << QDir::tempPath();
    for (const QString &root : folders) {
        if (QFileInfo(root).isDir()) continue;
        std::fprintf(stderr, "drill: no folder %s\n", qPrintable(root));
        return 2;
    }
    // Removed with what the drills left in it; nothing else in the folder is touched.
    QTemporaryDir own(QDir(folders.first()).filePath(QStringLiteral("piyomoji-drill-XXXXXX")));
    if (!own.isValid()) return 2;
    for (const QString &root : folders)
        drills.roots << QDir(root).filePath(QFileInfo(own.path()).fileName());
    std::printf("the shared folder: %s\n", qPrintable(own.path()));
    std::printf("The lock: wait %s, stale after %s\n",
                qPrintable(seconds(ShareLock::standard.wait.count())),
                qPrintable(seconds(ShareLock::standard.stale.count())));
    std::fflush(stdout);
    const std::vector<std::pair<QString, Figures (Drills::*)()>> all = {
        {"classroom", &Drills::classroom},
        {"frozen", &Drills::frozen},
        {"clocks", &Drills::clocks},
        {"kills", &Drills::kills}};
    bool met = true;
    for (const auto &[name, drill] : all) {
        if (!only.isEmpty() && !only.contains(name)) continue;
        const Figures figures = (drills.*drill)();
        print(figures);
        met = met && figures.met();
    }
    QDir::setCurrent(QDir::tempPath());
    return met ? 0 : 1;
}
