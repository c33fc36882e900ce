// The answer log: its line (written byte for byte and read back, lines that are none), the
// names of the logs and archives beside the results files (none that a learner's file can
// take), appending under the lock with the newest 20,000 lines kept and the oldest moved to
// their year's archive (nothing lost, nothing written twice, also after a move cut off), and
// answers that wait while their log cannot be written.
#include "core/answerlog.h"
#include "core/resultsarchive.h"
#include "core/setname.h"
#include "core/sharelock.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

using namespace piyomoji;

Q_DECLARE_METATYPE(AnswerEntry)

namespace {

AnswerEntry entry(const QDateTime &when, bool right, const QString &answer = "山")
{
    return {when, right, "1ねん-01.ka1", "ヤマにのぼる", answer, 1, 2, "", "", "pc-3"};
}

// A line of the year, numbered so that every line is one of its own.
QByteArray numberedLine(int year, int number)
{
    const QDateTime when(QDate(year, 1, 1).addDays(number / 1000), QTime(8, 0).addMSecs(number));
    return *answerLineBytes(entry(when, number % 3 != 0));
}

QList<QByteArray> numberedLines(int year, int from, int count)
{
    QList<QByteArray> lines;
    for (int i = from; i < from + count; ++i) lines.append(numberedLine(year, i));
    return lines;
}

QByteArray fileOf(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines) bytes += line + "\r\n";
    return bytes;
}

QList<QByteArray> linesOf(const QString &fileName)
{
    const QByteArray bytes = fileContent(fileName);
    QList<QByteArray> lines;
    for (const QByteArrayView line : splitLines(bytes)) lines.append(line.toByteArray());
    return lines;
}

} // namespace

class CoreAnswerLog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void lineBytes();
    void parse_data();
    void parse();
    void splitting_data();
    void splitting();
    void names_data();
    void names();
    void noNameTaken();
    void append();
    void appendTouchesNothingBefore();
    void bounded_data();
    void bounded();
    void moveCutOff();
    void cannotWrite_data();
    void cannotWrite();
    void answersWait();
    void reading();
    void removing();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreAnswerLog::init() { QVERIFY(enterTemporaryFolder(dir)); }

// One answer, byte for byte: code page 932, the quoted-list form, no line end of its own.
void CoreAnswerLog::lineBytes()
{
    AnswerEntry wrong = entry(QDateTime(QDate(2026, 12, 20), QTime(10, 0, 5, 42)), false);
    wrong.reading = "出";
    QCOMPARE(*answerLineBytes(wrong),
             cp932("\"2026/12/20 10:00:05.042\",\"×\",\"1ねん-01.ka1\",\"ヤマにのぼる\",\"山\",1,2,"
                   "\"出\",\"\",\"pc-3\""));
    QCOMPARE(parseAnswerLine(*answerLineBytes(wrong)), std::optional(wrong));
    // Nothing that would read back as something else is written.
    AnswerEntry quoted = wrong;
    quoted.question = "ヤマ\"に";
    QCOMPARE(answerLineBytes(quoted), std::nullopt);
    AnswerEntry timeless = wrong;
    timeless.when = QDateTime();
    QCOMPARE(answerLineBytes(timeless), std::nullopt);
}

// clang-format off
void CoreAnswerLog::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("pc");
    QTest::newRow("a whole line") << "\"2026/12/20 10:00:00.000\",\"○\",\"a.kam\",\"ヤマ\",\"山\",1,2,\"山\",\"\",\"pc-1\""
                                  << true << true << "pc-1";
    QTest::newRow("a time to the second")
        << "\"2026/12/20 10:00:00\",\"×\",\"a.kam\",\"ヤマ\",\"山\",1,2,\"\",\"\",\"pc-1\""
        << true << false << "pc-1";
    QTest::newRow("ending after the length") << "\"2026/12/20 10:00:00.000\",\"○\",\"a.kam\",\"ヤマ\",\"山\",1,2"
                                             << true << true << "";
    QTest::newRow("no mark") << "\"2026/12/20 10:00:00.000\",\"\",\"a.kam\",\"ヤマ\",\"山\",1,2"
                             << false << false << "";
    QTest::newRow("another mark") << "\"2026/12/20 10:00:00.000\",\"△\",\"a.kam\",\"ヤマ\",\"山\",1,2"
                                  << false << false << "";
    QTest::newRow("no time") << "\"きのう\",\"○\",\"a.kam\",\"ヤマ\",\"山\",1,2" << false << false << "";
    QTest::newRow("a position that is no number")
        << "\"2026/12/20 10:00:00.000\",\"○\",\"a.kam\",\"ヤマ\",\"山\",x,2" << false << false << "";
    QTest::newRow("cut before the length") << "\"2026/12/20 10:00:00.000\",\"○\",\"a.kam\",\"ヤマ\",\"山\",1"
                                           << false << false << "";
    QTest::newRow("an empty line") << "" << false << false << "";
}
// clang-format on

// A line that is no answer reads as none; one that ends after the length, as older or shorter
// lines may, reads with the rest empty.
void CoreAnswerLog::parse()
{
    QFETCH(QString, line);
    QFETCH(bool, read);
    QFETCH(bool, right);
    QFETCH(QString, pc);
    const std::optional<AnswerEntry> parsed = parseAnswerLine(cp932(line));
    QCOMPARE(parsed.has_value(), read);
    if (!read) return;
    QCOMPARE(parsed->right, right);
    QCOMPARE(parsed->answer, QStringLiteral("山"));
    QCOMPARE(parsed->when, QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    QCOMPARE(parsed->pc, pc);
}

void CoreAnswerLog::splitting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone LF and CR") << QByteArray("a\nb\rc") << QList<QByteArray>{"a", "b", "c"};
    QTest::newRow("an empty line") << QByteArray("a\r\n\r\nb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
}

void CoreAnswerLog::splitting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QList<QByteArray> split;
    for (const QByteArrayView line : splitLines(bytes)) split.append(line.toByteArray());
    QCOMPARE(split, lines);
}

void CoreAnswerLog::names_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("resultsArchive");
    QTest::newRow("everyone") << "piyo2.dat"
                              << "piyo2.ans"
                              << "piyo2.ans2026"
                              << "piyo2.arc";
    QTest::newRow("a learner") << "たろう.dat"
                               << "たろう.ans"
                               << "たろう.ans2026"
                               << "たろう.arc";
    QTest::newRow("a learner with a dot") << "たろう.ans.dat"
                                          << "たろう.ans.ans"
                                          << "たろう.ans.ans2026"
                                          << "たろう.ans.arc";
    QTest::newRow("no results file") << ""
                                     << ""
                                     << ""
                                     << "";
}

void CoreAnswerLog::names()
{
    QFETCH(QString, results);
    QFETCH(QString, log);
    QFETCH(QString, archive);
    QFETCH(QString, resultsArchive);
    QCOMPARE(answerLogName(results), log);
    if (!log.isEmpty()) QCOMPARE(answerArchiveName(log, 2026), archive);
    QCOMPARE(resultsArchiveName(results), resultsArchive);
}

// Of learners with names that look like the program's other files, none has a file whose name
// another learner's file (or everyone's) takes, and none is a set the cover would list.
void CoreAnswerLog::noNameTaken()
{
    const QStringList learners = {"たろう",    "たろう.ans", "たろう.dat",  "たろう.arc",
                                  "x.ans2026", "ans",        "piyo2.ans",   "piyo2.dat",
                                  "a.lock",    "たろう.a",   "たろう.ans2", "y.kam",
                                  "1ねん-01",  "piyo2x"};
    QHash<QString, QString> owner;
    const auto own = [&](const QString &file, const QString &who) {
        QVERIFY2(!owner.contains(file) || owner.value(file) == who,
                 qPrintable(file + " of " + who + " and " + owner.value(file)));
        owner.insert(file, who);
        QVERIFY2(!isListedSetFile(file), qPrintable(file));
    };
    const QStringList everyone = QStringList(learners) << QString();
    for (const QString &who : everyone) {
        const QString results = who.isEmpty() ? QStringLiteral("piyo2.dat") : who + ".dat";
        own(results, who);
        own(answerLogName(results), who);
        own(answerArchiveName(answerLogName(results), 2026), who);
        own(resultsArchiveName(results), who);
    }
}

// Lines go after the log's, in their order, each with CR LF; a log made anew holds them alone.
void CoreAnswerLog::append()
{
    const QList<QByteArray> first = numberedLines(2026, 0, 2), then = numberedLines(2026, 2, 3);
    QVERIFY(appendAnswerLines("piyo2.ans", first));
    QCOMPARE(fileContent("piyo2.ans"), fileOf(first));
    // A line a text editor left without its line end.
    writeFile("piyo2.ans", fileOf(first).chopped(2));
    QVERIFY(appendAnswerLines("piyo2.ans", then));
    QCOMPARE(fileContent("piyo2.ans"), fileOf(first + then));
    QVERIFY(!QFile::exists(ShareLock::lockFileName("piyo2.ans")));
}

// A mark adds its line and nothing else: the log's bytes before it stay as they were (lines
// ended by a lone LF, a line that is no answer); a line cut off by a kill at the log's end is
// closed first, so that the new line is whole.
void CoreAnswerLog::appendTouchesNothingBefore()
{
    const QList<QByteArray> lines = numberedLines(2026, 0, 2);
    const QByteArray before = lines[0] + "\nnot an answer\n" + lines[1].left(20);
    writeFile("piyo2.ans", before);
    const QList<QByteArray> added = numberedLines(2026, 2, 1);
    QVERIFY(appendAnswerLines("piyo2.ans", added));
    QCOMPARE(fileContent("piyo2.ans"), before + "\r\n" + added[0] + "\r\n");
    QCOMPARE(readAnswerLog("piyo2.ans").size(), 2);
}

// clang-format off
void CoreAnswerLog::bounded_data()
{
    QTest::addColumn<int>("lastYear");  // lines of 2025 in the log before
    QTest::addColumn<int>("thisYear");  // lines of 2026 in the log before
    QTest::addColumn<int>("appended");  // lines of 2026 appended
    QTest::addColumn<int>("archived2025");
    QTest::addColumn<int>("archived2026");
    const int kept = int(keptAnswerLines), together = int(answerLinesMovedTogether);
    QTest::newRow("up to the bound: nothing moves") << 0 << kept - 1 << 1 << 0 << 0;
    QTest::newRow("one over: the oldest thousand move") << 0 << kept << 1 << 0 << together;
    QTest::newRow("many over at once: all that are over move")
        << 0 << kept << together + 500 << 0 << together + 500;
    QTest::newRow("a move stops at the year: last year's lines alone") << 300 << kept - 300 << 1
                                                                       << 300 << 0;
    QTest::newRow("last year's few are not enough: this year's follow")
        << 3 << kept - 3 << 10 << 3 << together;
    QTest::newRow("a move of last year's lines, no more than together")
        << kept << 0 << 1 << together << 0;
}
// clang-format on

// The log keeps its newest lines; the oldest go to their year's archive, at least a thousand
// (of one year) at a time. Archive and log together hold every line once, in order.
void CoreAnswerLog::bounded()
{
    QFETCH(int, lastYear);
    QFETCH(int, thisYear);
    QFETCH(int, appended);
    QFETCH(int, archived2025);
    QFETCH(int, archived2026);
    const QList<QByteArray> before =
        numberedLines(2025, 0, lastYear) + numberedLines(2026, 0, thisYear);
    const QList<QByteArray> added = numberedLines(2026, thisYear, appended);
    writeFile("たろう.ans", fileOf(before));
    QVERIFY(appendAnswerLines("たろう.ans", added));
    const QList<QByteArray> log = linesOf("たろう.ans"), old = linesOf("たろう.ans2025"),
                            recent = linesOf("たろう.ans2026");
    QVERIFY(log.size() <= keptAnswerLines);
    QCOMPARE(old.size(), archived2025);
    QCOMPARE(recent.size(), archived2026);
    QCOMPARE(old + recent + log, before + added);
    QCOMPARE(QFile::exists("たろう.ans2025"), archived2025 > 0);
}

// A move cut off after the archive was saved and before the log was left the oldest lines in
// both; the next move finds them at the archive's end and writes them there no second time.
// Lines that were in the archive before stay ahead of them.
void CoreAnswerLog::moveCutOff()
{
    const QList<QByteArray> earlier = numberedLines(2026, 0, 5);
    const QList<QByteArray> log = numberedLines(2026, 5, int(keptAnswerLines));
    const QList<QByteArray> moved = log.mid(0, answerLinesMovedTogether);
    writeFile("piyo2.ans2026", fileOf(earlier + moved));
    writeFile("piyo2.ans", fileOf(log));
    const QList<QByteArray> added = numberedLines(2026, 5 + int(keptAnswerLines), 1);
    QVERIFY(appendAnswerLines("piyo2.ans", added));
    QCOMPARE(linesOf("piyo2.ans2026"), earlier + moved);
    QCOMPARE(linesOf("piyo2.ans"), log.mid(answerLinesMovedTogether) + added);
}

void CoreAnswerLog::cannotWrite_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the lock held on another PC") << "busy";
    QTest::newRow("a folder in the log's place") << "folder";
    QTest::newRow("a folder in the archive's place") << "archive";
    QTest::newRow("no results file") << "nameless";
}

// Nothing is written where the lock cannot be had or a file cannot be read or saved: the log
// holds what it held.
void CoreAnswerLog::cannotWrite()
{
    QFETCH(QString, how);
    const QList<QByteArray> held = numberedLines(2026, 0, int(keptAnswerLines));
    QString log = "piyo2.ans";
    // Another PC's lock, kept fresh while it holds it.
    std::optional<ShareLock> elsewhere;
    if (how == "busy")
        elsewhere.emplace(log, ShareLock::standard, ShareLock::Holder{"pc-12", 4242});
    if (how == "folder") QVERIFY(QDir().mkdir(log));
    if (how == "archive") QVERIFY(QDir().mkdir("piyo2.ans2026"));
    if (how == "nameless") log = answerLogName(QString());
    if (how != "folder") writeFile("piyo2.ans", fileOf(held));
    QVERIFY(!appendAnswerLines(log, numberedLines(2026, int(keptAnswerLines), 1)));
    if (how != "folder") QCOMPARE(linesOf("piyo2.ans"), held);
}

// An answer that could not be written waits for the next, and both go into the log then, in
// the order they were given (or when the waiting ones are written on their own); answers for
// another log do not wait for it.
void CoreAnswerLog::answersWait()
{
    AnswerRecorder recorder;
    const AnswerEntry first = entry(QDateTime(QDate(2026, 12, 20), QTime(10, 0)), true);
    const AnswerEntry second = entry(QDateTime(QDate(2026, 12, 20), QTime(10, 1)), false);
    auto elsewhere = std::make_unique<ShareLock>("piyo2.ans", ShareLock::standard,
                                                 ShareLock::Holder{"pc-12", 4242});
    recorder.record("piyo2.ans", first);
    QCOMPARE(recorder.waiting(), 1);
    recorder.record("たろう.ans", second);
    QCOMPARE(recorder.waiting(), 1);
    QCOMPARE(readAnswerLog("たろう.ans"), QList<AnswerEntry>{second});
    elsewhere.reset();
    recorder.record("piyo2.ans", second);
    QCOMPARE(recorder.waiting(), 0);
    QCOMPARE(readAnswerLog("piyo2.ans"), (QList<AnswerEntry>{first, second}));
    // Waiting again, written when asked to.
    elsewhere = std::make_unique<ShareLock>("piyo2.ans", ShareLock::standard,
                                            ShareLock::Holder{"pc-12", 4242});
    recorder.record("piyo2.ans", first);
    QVERIFY(!recorder.writeWaiting());
    elsewhere.reset();
    QVERIFY(recorder.writeWaiting());
    QCOMPARE(readAnswerLog("piyo2.ans"), (QList<AnswerEntry>{first, second, first}));
    // A text code page 932 cannot hold is written as it comes back.
    AnswerEntry emoji = second;
    emoji.reading = "山🐣";
    recorder.record("piyo2.ans", emoji);
    QCOMPARE(readAnswerLog("piyo2.ans").last().reading, QStringLiteral("山？"));
}

// The archives' entries come first, the oldest year first; with a first day, only the entries
// from it on, and the archives only where the log does not reach back so far. Lines that are
// no entry are left out of what is read, and kept in the file.
void CoreAnswerLog::reading()
{
    const AnswerEntry y2024 = entry(QDateTime(QDate(2024, 5, 1), QTime(9, 0)), false);
    const AnswerEntry y2025 = entry(QDateTime(QDate(2025, 12, 30), QTime(9, 0)), true);
    const AnswerEntry jan = entry(QDateTime(QDate(2026, 1, 5), QTime(9, 0)), false);
    const AnswerEntry feb = entry(QDateTime(QDate(2026, 2, 5), QTime(9, 0)), true);
    writeFile("piyo2.ans2024", *answerLineBytes(y2024) + "\r\n");
    writeFile("piyo2.ans2025", *answerLineBytes(y2025) + "\r\n");
    writeFile("piyo2.ans", *answerLineBytes(jan) + "\r\nnot an answer\r\n" + *answerLineBytes(feb));
    writeFile("piyo2.ansold", *answerLineBytes(y2024));
    QCOMPARE(readAnswerLog("piyo2.ans"), (QList<AnswerEntry>{y2024, y2025, jan, feb}));
    QCOMPARE(readAnswerLog("piyo2.ans", QDate(2025, 12, 1)), (QList<AnswerEntry>{y2025, jan, feb}));
    QCOMPARE(readAnswerLog("piyo2.ans", QDate(2026, 1, 20)), QList<AnswerEntry>{feb});
    QCOMPARE(readAnswerLog("piyo2.ans", QDate(2026, 1, 5)), (QList<AnswerEntry>{jan, feb}));
    QCOMPARE(readAnswerLog("nobody.ans"), QList<AnswerEntry>{});
    QCOMPARE(answerLogsInFolder(), QStringList{"piyo2.ans"});
}

void CoreAnswerLog::removing()
{
    for (const char *name : {"たろう.ans", "たろう.ans2025", "たろう.ans2026", "たろう.ans.ans"})
        writeFile(name, "x");
    QVERIFY(removeAnswerLog("たろう.ans"));
    QCOMPARE(folderEntries(QDir::currentPath()), QStringList{"たろう.ans.ans"});
    QVERIFY(removeAnswerLog("はなこ.ans"));
}

QTEST_GUILESS_MAIN(CoreAnswerLog)
#include "core_answerlog.moc"
