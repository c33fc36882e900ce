// The classroom drill: many copies of the program on one shared program folder at once, each
// going through the real screens' save paths, and a count of what reached the files.
//
// Each round starts N copies together (they wait on their standard input until all have
// started). Every copy records two runs in the everyone file as the score screen does (the
// results screen loaded with the run to record, then the learner's name and grade and OK), marks
// the ten problems of a run on the practice screen ○ and × in turn, adds a learner of its own
// through the learner dialog (あたらしくする) and deletes the one it added in the round before
// (ひとりでする, the entry, なまえをけす); all of them open their screens first and then,
// together, press the buttons that change the files. After the round every run must be in the
// results file or the archive its oldest records move to once it is full, once, with the name
// and grade its copy gave it; every answer in the answer log or its yearly archives, once;
// exactly this round's learners listed, each with a results file; and no file left beside
// them. The answer log starts with old lines of last year, near the lines it keeps, so that the
// rounds move its oldest lines to the archives as they go, and the results file with old runs,
// a few short of full; each of them must be kept once too.
//
//   drill [--processes N] [--rounds R] [--folder DIR]
//                                             the drill, in a new folder of its own in DIR (a
//                                             class's folder on a file server, say; the system's
//                                             temporary folder unless given); exits 1 on any loss
//   drill --copy I --round R FOLDER           one copy of one round (started by the drill)
#include "core/answerlog.h"
#include "core/datafile.h"
#include "core/learnerlist.h"
#include "core/resultsarchive.h"
#include "core/resultslog.h"
#include "platform/app.h"
#include "practice/frmpiyomoji.h"
#include "results/frmkekka.h"
#include "start/frmsiyousya.h"
#include "tests/support/fakeplatform.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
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

// The question of problem k of a copy's run in a round, one of its own.
QString questionOf(int copy, int round, int k)
{
    return QStringLiteral("ドリル%1-%2-%3").arg(copy).arg(round).arg(k);
}

// The lines the answer log holds before the first round: of last year, a hundred short of the
// lines it keeps; and the runs the results file holds, a few short of its 50.
constexpr int oldAnswers = int(keptAnswerLines) - 100;
constexpr int oldRuns = ResultsLog::fileLimit - 5;

QString oldRunName(int number) { return QStringLiteral("drill-old-%1").arg(number); }

AnswerEntry oldAnswer(int number)
{
    return {QDateTime(QDate(2025, 3, 1), QTime(8, 0)).addMSecs(qint64(number) * 1000),
            number % 2 == 0,
            "old.kam",
            QStringLiteral("ふるい%1").arg(number),
            "古",
            1,
            1,
            "",
            "",
            "pc-old"};
}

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

    // The practice screen of a run of ten problems of this copy and round.
    for (int k = 0; k < 10; ++k) {
        app.store.mondai[k] = questionOf(copy, round, k);
        app.store.kotae[k] = QStringLiteral("字");
        app.store.iti[k] = 1;
        app.store.mojisu[k] = 1;
    }
    app.source = RunSource::ofSet(QStringLiteral("drill.kam"));
    std::unique_ptr<frmpiyomoji> practice(new frmpiyomoji(app));
    practice->setAttribute(Qt::WA_DeleteOnClose, false);
    practice->Form_Load();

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
    for (int k = 0; k < 10; ++k) {
        practice->cmdtasikame_Click();
        if (k % 2 == 0)
            practice->cmdmaru_Click();
        else
            practice->cmdbatu_Click();
        if (k < 9) practice->cmdtugi_Click();
    }
    if (const qsizetype waiting = app.answers.waiting()) {
        std::fprintf(stderr, "copy %d, round %d: %d answers not written\n", copy, round,
                     int(waiting));
        return 1;
    }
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

// The runs of the round, each once in the results file or its archive, with its copy's name
// and grade; and no record more than the rounds recorded.
Count countRuns(int copies, int round, QStringList &strays)
{
    Count count{2 * copies, 0};
    ResultsLog log;
    if (!log.kekka_yomu(SharedState())) return count;
    QList<ResultsRecord> kept = readResultsArchive(QStringLiteral("piyo2.dat"));
    for (const ResultsRecord &record : log.held()) kept.append(record);
    for (int copy = 0; copy < copies; ++copy) {
        for (int run = 0; run < 2; ++run) {
            int matches = 0;
            for (const ResultsRecord &record : kept)
                if (record[ResultsCell::Set] == runName(copy, round, run) &&
                    record[ResultsCell::Name] == pcName(copy) &&
                    record[ResultsCell::Grade] == gradeOf(copy) &&
                    record[ResultsCell::Points] == QString::number(run * 10) + QStringLiteral("点"))
                    ++matches;
            if (matches == 1) ++count.found;
        }
    }
    int old = 0;
    for (int number = 0; number < oldRuns; ++number) {
        const QString name = oldRunName(number);
        old += int(std::count_if(kept.begin(), kept.end(), [&](const ResultsRecord &record) {
                       return record[ResultsCell::Set] == name;
                   }) == 1);
    }
    if (old != oldRuns) strays << QStringLiteral("%1 old runs of %2").arg(old).arg(oldRuns);
    const qsizetype recorded = oldRuns + qsizetype(count.expected) * (round + 1);
    if (kept.size() != recorded)
        strays << QStringLiteral("%1 runs kept of %2 recorded").arg(kept.size()).arg(recorded);
    return count;
}

// The answers of the round, each once in the answer log or its archives; the old lines, each
// still there once; nothing else.
Count countAnswers(int copies, int round, QStringList &strays)
{
    Count count{10 * copies, 0};
    QHash<QString, int> times;
    const QList<AnswerEntry> answers = readAnswerLog(QStringLiteral("piyo2.ans"));
    for (const AnswerEntry &answer : answers) ++times[answer.question];
    for (int copy = 0; copy < copies; ++copy)
        for (int k = 0; k < 10; ++k)
            if (times.value(questionOf(copy, round, k)) == 1) ++count.found;
    int old = 0;
    for (int number = 0; number < oldAnswers; ++number)
        if (times.value(oldAnswer(number).question) == 1) ++old;
    if (old != oldAnswers)
        strays << QStringLiteral("%1 old answers of %2").arg(old).arg(oldAnswers);
    const qsizetype kept = oldAnswers + qsizetype(10) * copies * (round + 1);
    if (answers.size() != kept)
        strays << QStringLiteral("%1 answers kept of %2").arg(answers.size()).arg(kept);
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

// Anything beside the data files (results and learner list, the results' archive, the answer
// log and its yearly archives): a lock, a save's temporary file.
QStringList leftovers()
{
    static const QRegularExpression dataFile(QStringLiteral("\\.(dat|arc|ans|ans\\d{4})$"));
    QStringList found;
    for (const QString &name : QDir::current().entryList(QDir::Files | QDir::Hidden))
        if (!dataFile.match(name).hasMatch()) found << name;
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
    QList<QByteArray> old;
    for (int number = 0; number < oldAnswers; ++number)
        old.append(*answerLineBytes(oldAnswer(number)));
    if (!appendAnswerLines(QStringLiteral("piyo2.ans"), old)) return 2;
    ResultsLog oldResults;
    for (int number = 0; number < oldRuns; ++number)
        oldResults.records[size_t(number)] = {"", "2025/03/01", "１年", oldRunName(number), "50点"};
    oldResults.kensu = oldRuns;
    if (!oldResults.kekka_hozon(SharedState())) return 2;
    Count runs, answers, learners;
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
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
        const Count a = countAnswers(copies, round, strays);
        const Count l = countLearners(copies, round, strays);
        strays << leftovers();
        runs.expected += r.expected;
        runs.found += r.found;
        answers.expected += a.expected;
        answers.found += a.found;
        learners.expected += l.expected;
        learners.found += l.found;
        const int roundLost = (r.expected - r.found) + (a.expected - a.found) +
                              (l.expected - l.found) + int(strays.size());
        lost += roundLost + failedCopies;
        std::printf("round %2d: runs %d of %d, answers %d of %d, learners %d of %d%s%s\n",
                    round + 1, r.found, r.expected, a.found, a.expected, l.found, l.expected,
                    failedCopies ? ", copies failed: " : "",
                    failedCopies ? qPrintable(QString::number(failedCopies)) : "");
        if (!strays.isEmpty()) std::printf("  left behind: %s\n", qPrintable(strays.join(", ")));
        std::fflush(stdout);
    }
    const qsizetype kept = readAnswerLog(QStringLiteral("piyo2.ans")).size();
    const DataFileRead log = readDataFile(QStringLiteral("piyo2.ans"));
    const qsizetype inLog = splitLines(log.bytes).size();
    std::printf("%d copies, %d rounds: runs recorded %d of %d expected (%d of them in the "
                "archive), answers %d of %d (%d lines kept, %d of them in the yearly archives), "
                "learners %d of %d; lost %d\n",
                copies, rounds, runs.found, runs.expected,
                int(readResultsArchive(QStringLiteral("piyo2.dat")).size()), answers.found,
                answers.expected, int(kept), int(kept - inLog), learners.found, learners.expected,
                lost);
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
    // Two runs a copy, which a round records into a results file of at most fileLimit records.
    const int mostCopies = ResultsLog::fileLimit / 2;
    if (!understood || copies < 1 || copies > mostCopies || rounds < 1) {
        std::fprintf(stderr, "usage: drill [--processes 1..%d] [--rounds R] [--folder DIR]\n",
                     mostCopies);
        return 2;
    }
    return runDrill(copies, rounds, where);
}
