// The classroom drill: many copies of the program on one shared program folder at once, each
// going through the real screens' save paths, and a count of what reached the files.
//
// Each round starts N copies together (they wait on their standard input until all have
// started). Every copy records two runs in the everyone file as the score screen does (the
// results screen loaded with the run to record, then the learner's name and grade and OK), adds
// a learner of its own through the learner dialog (あたらしくする) and deletes the one it added
// in the round before (ひとりでする, the entry, なまえをけす); all of them open their screens
// first and then, together, press the buttons that change the files. After the round every run must
// be in the file with the name and grade its copy gave it, and exactly this round's learners
// listed, each with a results file, and no file left beside them. The results file is started empty
// for each round, as a round's 2 × N runs fill it up to its 50 records.
//
//   drill [--processes N] [--rounds R] [--folder DIR]
//                                             the drill, in a new folder of its own in DIR (a
//                                             class's folder on a file server, say; the system's
//                                             temporary folder unless given); exits 1 on any loss
//   drill --copy I --round R FOLDER           one copy of one round (started by the drill)
#include "core/learnerlist.h"
#include "core/resultslog.h"
#include "platform/app.h"
#include "results/frmkekka.h"
#include "start/frmsiyousya.h"
#include "tests/support/fakeplatform.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace piyomoji;

namespace {

QString runName(int copy, int round, int run)
{
    return QStringLiteral("drill-%1-%2-%3").arg(copy).arg(round).arg(run);
}

QString learnerName(int copy, int round) { return QStringLiteral("L%1-%2").arg(copy).arg(round); }

QString pcName(int copy) { return QStringLiteral("pc%1").arg(copy); }

QString gradeOf(int copy) { return QString(QChar(0xFF11 + copy % 6)) + QStringLiteral("年"); }

// Waits for the drill's word on standard input.
void waitFor(const char *word)
{
    std::string line;
    while (std::getline(std::cin, line) && line != word) {
    }
}

// One copy, in two steps that every copy takes at the same moment. First it opens its screens
// and reads the files: the score screen's recording of two runs (each results screen loaded
// with its run, which records and saves it, then given the learner's name and grade), the
// learner dialog with あたらしくする and a name typed, and one with ひとりでする and the entry of
// the round before picked. Then, once every copy has done so, it presses OK on both results
// screens, もどる to add its learner and なまえをけす to delete the old one. So every change is
// made while the other copies' screens hold what they read before it. Every message a screen
// shows is a save that failed.
int runCopy(int copy, int round, const QString &folder)
{
    FakePlatform sys(folder);
    App app{ProblemStore(), SharedState(), sys};
    // Nothing is recorded anywhere but in the shared folder.
    if (!sys.enterProgramFolder()) return 2;
    waitFor("go");

    std::vector<std::unique_ptr<frmkekka>> results;
    for (int run = 0; run < 2; ++run) {
        app.state.naiyou = runName(copy, round, run);
        app.state.seikaisu = qint16(run);
        app.state.kiroku = true;
        results.emplace_back(frmkekka::load(app, nullptr));
        app.state.kiroku = false;
        results.back()->txtnamae->setText(pcName(copy));
        results.back()->op1[size_t(copy % 6)]->click();
    }
    // The learner dialog changes the learner mode as it is used; on one PC it is never open
    // beside the results screen, so here it works on program state of its own.
    App learners{ProblemStore(), SharedState(), sys};
    frmsiyousya adding(learners, nullptr);
    adding.Form_Load();
    adding.Option3->click();
    adding.Text1->setText(learnerName(copy, round));
    frmsiyousya deleting(learners, nullptr);
    deleting.Form_Load();
    deleting.Option2->click();
    const auto old = deleting.List1->findItems(learnerName(copy, round - 1), Qt::MatchExactly);
    if (!old.isEmpty()) deleting.List1->setCurrentItem(old.first());
    std::puts("ready");
    std::fflush(stdout);

    waitFor("change");
    for (auto &screen : results) screen->cmdok_Click();
    adding.Command2_Click();
    if (!old.isEmpty()) {
        sys.answers.enqueue(Platform::Answer::Yes);
        deleting.cmddel_Click();
    }

    int failures = 0;
    for (const FakePlatform::Message &message : sys.messages) {
        if (message.buttons != Platform::Buttons::Ok) continue;
        std::fprintf(stderr, "copy %d, round %d: %s\n", copy, round,
                     qPrintable(QString(message.text).replace('\r', ' ')));
        ++failures;
    }
    return failures ? 1 : 0;
}

struct Count {
    int expected = 0;
    int found = 0;
};

// The runs of the round, each once, with its copy's name and grade, and nothing else.
Count countRuns(int copies, int round, QStringList &strays)
{
    Count count{2 * copies, 0};
    ResultsLog log;
    if (!log.kekka_yomu(SharedState())) return count;
    for (int copy = 0; copy < copies; ++copy) {
        for (int run = 0; run < 2; ++run) {
            int matches = 0;
            for (const ResultsRecord &record : log.held())
                if (record[ResultsCell::Set] == runName(copy, round, run) &&
                    record[ResultsCell::Name] == pcName(copy) &&
                    record[ResultsCell::Grade] == gradeOf(copy) &&
                    record[ResultsCell::Points] == QString::number(run * 10) + QStringLiteral("点"))
                    ++matches;
            if (matches == 1) ++count.found;
        }
    }
    if (log.kensu > count.expected)
        strays << QStringLiteral("%1 records more than recorded").arg(log.kensu - count.expected);
    return count;
}

// This round's learners, each listed once with a results file; none of the round before.
Count countLearners(int copies, int round, QStringList &strays)
{
    Count count{copies, 0};
    const auto names = readLearnerList();
    if (!names) return count;
    for (int copy = 0; copy < copies; ++copy) {
        const QString name = learnerName(copy, round);
        if (names->count(name) == 1 && QFile::exists(name + QStringLiteral(".dat"))) ++count.found;
        if (round > 0 && QFile::exists(learnerName(copy, round - 1) + QStringLiteral(".dat")))
            strays << learnerName(copy, round - 1) + QStringLiteral(".dat");
    }
    if (names->size() != copies) strays << QStringLiteral("%1 names listed").arg(names->size());
    return count;
}

// Anything beside the data files: a lock, a save's temporary file.
QStringList leftovers()
{
    QStringList found;
    for (const QString &name : QDir::current().entryList(QDir::Files | QDir::Hidden))
        if (!name.endsWith(QStringLiteral(".dat"))) found << name;
    return found;
}

void tellAll(std::vector<std::unique_ptr<QProcess>> &children, const char *word)
{
    for (auto &child : children) child->write(word);
    for (auto &child : children) child->waitForBytesWritten(120000);
}

int runDrill(int copies, int rounds, const QString &where)
{
    // The copies' runtime folder, where each would keep its single-copy lock.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Removed with what the drill left in it; nothing else in `where` is touched.
    QTemporaryDir folder(QDir(where).filePath(QStringLiteral("piyomoji-drill-XXXXXX")));
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) return 2;
    std::printf("the shared folder: %s\n", qPrintable(folder.path()));
    Count runs, learners;
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(QStringLiteral("piyo2.dat"));
        std::vector<std::unique_ptr<QProcess>> children;
        for (int copy = 0; copy < copies; ++copy) {
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--copy"), QString::number(copy),
                          QStringLiteral("--round"), QString::number(round), folder.path()});
            if (!child->waitForStarted()) return 2;
            children.push_back(std::move(child));
        }
        // Every copy opens its screens, then every copy changes the files. The word goes to
        // all copies before the drill waits on any (a QProcess passes what is written on only
        // while the drill waits on that process).
        tellAll(children, "go\n");
        for (auto &child : children)
            while (!child->canReadLine() && child->waitForReadyRead(120000)) {
            }
        tellAll(children, "change\n");
        int failedCopies = 0;
        for (auto &child : children) {
            child->closeWriteChannel();
            if (!child->waitForFinished(120000) || child->exitCode() != 0) ++failedCopies;
        }
        QStringList strays;
        const Count r = countRuns(copies, round, strays);
        const Count l = countLearners(copies, round, strays);
        strays << leftovers();
        runs.expected += r.expected;
        runs.found += r.found;
        learners.expected += l.expected;
        learners.found += l.found;
        const int roundLost = (r.expected - r.found) + (l.expected - l.found) + int(strays.size());
        lost += roundLost + failedCopies;
        std::printf("round %2d: runs %d of %d, learners %d of %d%s%s\n", round + 1, r.found,
                    r.expected, l.found, l.expected, failedCopies ? ", copies failed: " : "",
                    failedCopies ? qPrintable(QString::number(failedCopies)) : "");
        if (!strays.isEmpty()) std::printf("  left behind: %s\n", qPrintable(strays.join(", ")));
        std::fflush(stdout);
    }
    std::printf("%d copies, %d rounds: runs recorded %d of %d expected, learners %d of %d; "
                "lost %d\n",
                copies, rounds, runs.found, runs.expected, learners.found, learners.expected, lost);
    return lost ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--copy"))
        return runCopy(args[2].toInt(), args[4].toInt(), args[5]);
    int copies = 20, rounds = 50;
    QString where = QDir::tempPath();
    bool understood = args.size() % 2 == 1;
    for (int i = 1; understood && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--processes"))
            copies = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--folder"))
            where = args[i + 1];
        else
            understood = false;
    }
    // Two runs a copy in one results file of at most fileLimit records.
    const int mostCopies = ResultsLog::fileLimit / 2;
    if (!understood || copies < 1 || copies > mostCopies || rounds < 1) {
        std::fprintf(stderr, "usage: drill [--processes 1..%d] [--rounds R] [--folder DIR]\n",
                     mostCopies);
        return 2;
    }
    return runDrill(copies, rounds, where);
}
