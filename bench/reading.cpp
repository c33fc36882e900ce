// Reading benchmark: how the practice screen judges what a child writes, as a teacher would,
// on Zinnia with Debian's Japanese model and the stroke templates built into the program.
//
// The corpus, made with fixed seeds:
// - every one of the 1,026 grade kanji written from its template (its strokes from start to
//   end, in the school's order) in a child's hand of this benchmark's own (bench/childhand.h:
//   turned up to 7 degrees, sheared, squeezed, each stroke moved and resized, bowed and waved,
//   points jittered, then reported as a mouse reports them), --samples times;
// - the same, once each, with one stroke broken in two, the two neighbouring strokes whose
//   end and start lie nearest written as one, two neighbouring strokes swapped, one stroke
//   (of at least a quarter of the kanji's size, as a direction is judged only on such)
//   written backwards, and one stroke left out;
// - the hand-written stroke files of tests/data/strokes, in ten hands each;
// - every two-kanji answer of the shipped sets, side by side and one under the other.
// Each character goes to the recognizer directly (the bare call) in the box the reading
// uses, and each verdict is made of those candidates: "before", the recognizer's alone as the
// program had it (kanji candidates, the answer within readingMargin of the first, two kanji
// always parted side by side); "zinnia", the recognizer's first school kanji; "strokes", the
// stroke matcher alone (the answer within StrokeVerdict::nearDistance, no school kanji
// nearer); and "program", the program's verdict (judge()), which combines them.
//
// Figures per grade: written right and read as the answer (goal at least 0.97 over all
// grades and 0.95 in grade 1); written right and given a stroke message other than
// 「かきじゅんも ばっちり！」 (at most 0.01); each kanji of a look-alike pair (named below, and
// every pair of grade kanji whose templates lie within 0.08 of each other) written for the
// other and read as it (at most 0.02); a grade kanji written for five random others and read
// as one (at most 0.001); and for each row of strokes gone wrong, the part read as the
// answer, the part given the message it calls for (naming the right strokes) and the share
// of each kind of message; a stroke left out is never read without its message (goal 0);
// what 「X」に みえるよ names, a school kanji or the answer itself (goal: always); the
// hand-written files read and their stroke messages; the two-kanji answers read either way
// they are written (goal at least 0.97).
//
// Then through the screen at 3840x2160: the hand-written files and words written on the
// board as mouse events handed to Qt where the platform plugin hands them over, たしかめ
// clicked, and the two lines compared with what judge() and strokeNote() make of the bare
// calls (the screen loses nothing: no point dropped, no wrong scaling or split); and the time
// from the click until both lines have painted, for a three-kanji answer: at most 50 ms; and
// once the board has been read ahead, for a two-kanji answer, where the large labels are drawn
// in a bold of the screen's own: at most 15 ms.
//
//   reading [--samples N] [--runs N] [--verbose]   (--verbose names each sample gone amiss)
#include "core/reading.h"
#include "bench/benchsupport.h"
#include "bench/childhand.h"
#include "bench/options.h"
#include "bench/report.h"
#include "core/kanjitemplates.h"
#include "core/problemstore.h"
#include "core/schoolkanji.h"
#include "core/strokenote.h"
#include "platform/app.h"
#include "platform/surface.h"
#include "platform/zinniarecognizer.h"
#include "practice/frmpiyomoji.h"
#include "start/programscreens.h"
#include "tests/support/strokefile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

using namespace piyomoji;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const QSize display(3840, 2160);
const QString readText = QStringLiteral("よめたよ！");
const QString allRight = QStringLiteral("かきじゅんも ばっちり！");

// Look-alikes a teacher names: each written for the other.
const char *const namedLookAlikes[] = {"右左", "末未", "日目", "目白", "日白", "問間", "人入",
                                       "土士", "大犬", "玉王", "持待", "木本", "千干", "石右",
                                       "上土", "白百", "天夫", "王主", "牛午", "川州"};
// Pairs of grade kanji whose templates lie this near are look-alikes too: kanji that share
// their larger part (字/宇, 問/間/開/閉, 持/特, 給/絵/結 …).
constexpr double lookAlikeDistance = 0.08;
const QString threeKanji = QStringLiteral("図書館");

struct Options {
    int samples = 3; // hands of each grade kanji written right
    int runs = 30;   // of the timing
    bool verbose = false;
};
bool verbose = false;

Options readOptions(int argc, char **argv)
{
    Options options;
    OptionReader("reading")
        .count("--samples", options.samples)
        .count("--runs", options.runs)
        .flag("--verbose", options.verbose)
        .read(argc, argv);
    return options;
}

const KanjiTemplates &templates() { return KanjiTemplates::shipped(); }

// ---- The corpus -------------------------------------------------------------------------

// How the strokes of a sample were made to go wrong, and the message that calls for.
enum class Fault { none, broken, joined, swapped, reversed, missing };
const Fault faults[] = {Fault::broken, Fault::joined, Fault::swapped, Fault::reversed,
                        Fault::missing};

const char *nameOf(Fault fault)
{
    switch (fault) {
    case Fault::none:
        return "written right";
    case Fault::broken:
        return "a stroke broken in two";
    case Fault::joined:
        return "two strokes joined";
    case Fault::swapped:
        return "two strokes swapped";
    case Fault::reversed:
        return "a stroke reversed";
    case Fault::missing:
        return "a stroke missing";
    }
    return "";
}

// One character written: what was meant, its strokes on the board and what the recognizer
// read of them, in the box the reading uses.
struct Sample {
    QString kanji;
    int grade = 0;
    Fault fault = Fault::none;
    QString message; // the stroke message the fault calls for
    Written written;
    Candidates read;
};

// The template's lines with the fault made, and its message; nothing where the kanji has no
// stroke fit for it.
std::optional<std::pair<Strokes, QString>> withFault(const KanjiTemplate &kanji, Fault fault,
                                                     std::mt19937 &random)
{
    Strokes lines = templateLines(kanji.kanji);
    const int n = int(lines.size());
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    switch (fault) {
    case Fault::none:
        return std::pair{lines, allRight};
    case Fault::broken: {
        const int j = pick(n);
        const QPointF a = lines[j].first(), b = lines[j].last(), gap = (b - a) * 0.04;
        lines[j] = {a, (a + b) / 2 - gap};
        lines.insert(j + 1, Stroke{(a + b) / 2 + gap, b});
        return std::pair{lines, QStringLiteral("1かく おおいよ")};
    }
    case Fault::joined: {
        if (n < 2) return std::nullopt;
        int best = 0;
        double nearest = 1e9;
        for (int j = 0; j + 1 < n; ++j) {
            const QPointF d = lines[j + 1].first() - lines[j].last();
            if (std::hypot(d.x(), d.y()) < nearest) {
                nearest = std::hypot(d.x(), d.y());
                best = j;
            }
        }
        lines[best] += lines[best + 1];
        lines.removeAt(best + 1);
        return std::pair{lines, QStringLiteral("1かく たりないよ")};
    }
    case Fault::swapped: {
        if (n < 2) return std::nullopt;
        const int j = pick(n - 1);
        std::swap(lines[j], lines[j + 1]);
        return std::pair{
            lines,
            QStringLiteral("%1かくめと %2かくめの じゅんばんが ちがうよ").arg(j + 1).arg(j + 2)};
    }
    case Fault::reversed: {
        QList<int> long_;
        for (int j = 0; j < n; ++j) {
            const QPointF d = lines[j].last() - lines[j].first();
            if (std::hypot(d.x(), d.y()) >= 100 / 4.0) long_.append(j);
        }
        if (long_.isEmpty()) return std::nullopt;
        const int j = long_[pick(int(long_.size()))];
        std::reverse(lines[j].begin(), lines[j].end());
        return std::pair{lines, QStringLiteral("%1かくめの むきが ぎゃくだよ").arg(j + 1)};
    }
    case Fault::missing:
        if (n < 2) return std::nullopt;
        lines.removeAt(pick(n));
        return std::pair{lines, QStringLiteral("1かく たりないよ")};
    }
    return std::nullopt;
}

Written inItsBox(const Strokes &onBoard)
{
    Written written;
    written.strokes = inCharacterBox(onBoard, &written.box, &written.corner);
    return written;
}

struct Corpus {
    QList<Sample> right; // the grade kanji written right
    QList<Sample> alike; // the kanji of look-alike pairs written right, in more hands
    QList<Sample> wrong; // with their strokes gone wrong
    QList<Sample> hand;  // the hand-written files
};

QMap<QString, QStringList> lookAlikes();

Corpus makeCorpus(QSizeF board, int samples, Recognizer &recognizer)
{
    std::mt19937 random(20261221);
    const QRectF square = squaresOn(board, 1).first();
    Corpus corpus;
    const auto add = [&](QList<Sample> &to, const KanjiTemplate &kanji, Fault fault) {
        const auto made = withFault(kanji, fault, random);
        if (!made) return;
        Sample sample{kanji.kanji,
                      kanji.grade,
                      fault,
                      made->second,
                      inItsBox(childHand(made->first, 100, square, random)),
                      {}};
        sample.read = recognizer.recognize(sample.written.strokes, sample.written.box);
        to.append(sample);
    };
    const QMap<QString, QStringList> alike = lookAlikes();
    for (const KanjiTemplate &kanji : templates().schoolTemplates()) {
        for (int i = 0; i < samples; ++i) add(corpus.right, kanji, Fault::none);
        for (int i = 0; alike.contains(kanji.kanji) && i < 10 * samples; ++i)
            add(corpus.alike, kanji, Fault::none);
        for (Fault fault : faults) add(corpus.wrong, kanji, fault);
    }
    const QString folder = QStringLiteral(STROKES);
    for (const QString &file : QDir(folder).entryList({"*.txt"}, QDir::Files)) {
        const QString kanji = file.chopped(4);
        for (int i = 0; i < 10; ++i) {
            Sample sample{kanji,
                          0,
                          Fault::none,
                          allRight,
                          inItsBox(childHand(strokesOf(folder, kanji), 100, square, random)),
                          {}};
            sample.read = recognizer.recognize(sample.written.strokes, sample.written.box);
            corpus.hand.append(sample);
        }
    }
    return corpus;
}

// The look-alikes of each grade kanji: the named pairs and the template-near ones.
QMap<QString, QStringList> lookAlikes()
{
    QMap<QString, QStringList> alike;
    const auto add = [&alike](const QString &a, const QString &b) {
        if (!alike[a].contains(b)) alike[a].append(b);
    };
    for (const char *pair : namedLookAlikes) {
        const QStringList two = charactersOf(QString::fromUtf8(pair));
        add(two[0], two[1]);
        add(two[1], two[0]);
    }
    for (const KanjiTemplate &kanji : templates().schoolTemplates())
        for (const Nearness &near :
             nearestKanji(templateLines(kanji.kanji), templates().schoolTemplates(), 0))
            if (near.kanji != kanji.kanji && near.distance <= lookAlikeDistance)
                add(kanji.kanji, near.kanji);
    return alike;
}

// ---- The verdicts -----------------------------------------------------------------------

WrittenAnswer answerOf(const Sample &sample, const QString &answer)
{
    return {{answer}, {sample.written}};
}

struct Judged {
    bool read = false;
    QString message; // the stroke message, if any
};

Judged program(const Sample &sample, const QString &answer)
{
    const WrittenAnswer written = answerOf(sample, answer);
    const std::optional<Reading> reading =
        judge(written, {sample.read}, readingMargin, &templates());
    if (!reading) return {};
    const std::optional<StrokeNote> note = strokeNote(written, *reading, templates());
    return {reading->asAnswer, note ? note->text : QString()};
}

bool before(const Sample &sample, const QString &answer)
{
    return readsAs(ofTheSameKind(sample.read, answer), answer, readingMargin);
}

bool zinniaAlone(const Sample &sample, const QString &answer)
{
    const Candidates school = schoolCandidates(sample.read, answer, templates());
    return !school.isEmpty() && school.first().text == answer;
}

bool strokesAlone(const Sample &sample, const QString &answer)
{
    const std::optional<KanjiTemplate> kanji = templates().find(answer);
    if (!kanji || kanji->strokes.size() != sample.written.strokes.size()) return false;
    const double distance = strokeDistance(sample.written.strokes, *kanji);
    if (distance > StrokeVerdict().nearDistance) return false;
    const QList<Nearness> near =
        nearestKanji(sample.written.strokes, templates().schoolTemplates());
    return near.isEmpty() || near.first().kanji == answer || near.first().distance >= distance;
}

using Verdict = std::function<bool(const Sample &, const QString &)>;
const std::pair<const char *, Verdict> verdicts[] = {
    {"before", before},
    {"zinnia", zinniaAlone},
    {"strokes", strokesAlone},
    {"program", [](const Sample &s, const QString &a) { return program(s, a).read; }},
};

// ---- The figures ------------------------------------------------------------------------

// A share counted per grade (1 to 6) and over all.
struct Share {
    std::array<int, 7> hits{}, of{};
    void count(int grade, bool hit)
    {
        for (int g : {0, grade}) {
            hits[size_t(g)] += hit;
            ++of[size_t(g)];
        }
    }
    double at(int grade) const
    {
        return of[size_t(grade)] ? double(hits[size_t(grade)]) / of[size_t(grade)] : 0;
    }
};

// A row of the table: the share in each grade and over all, with its goal where it has one.
void printRow(const char *what, const Share &share, const char *goal = nullptr, bool met = true)
{
    std::printf("  %-58s", what);
    for (int g = 1; g <= 6; ++g) std::printf(" %6.3f", share.at(g));
    std::printf(" %6.3f  (n %d)", share.at(0), share.of[0]);
    if (goal) std::printf("  goal %s: %s", goal, met ? "met" : "not met");
    std::printf("\n");
}

void printHeader(const char *title)
{
    std::printf("reading, %s\n  %-58s", title, "");
    for (int g = 1; g <= 6; ++g) std::printf("  gr. %d", g);
    std::printf("    all\n");
}

// Written right: read as the answer, and a stroke message where none is due.
void rightWriting(const Corpus &corpus)
{
    printHeader("grade kanji written right from their templates");
    std::map<std::string, Share> readBy;
    Share wrongMessage;
    for (const Sample &sample : corpus.right) {
        for (const auto &[name, verdict] : verdicts)
            readBy[name].count(sample.grade, verdict(sample, sample.kanji));
        const Judged judged = program(sample, sample.kanji);
        wrongMessage.count(sample.grade, !judged.message.isEmpty() && judged.message != allRight);
    }
    for (const auto &[name, verdict] : verdicts) {
        const Share &share = readBy[name];
        const std::string what = std::string("read as the answer, ") + name;
        printRow(what.c_str(), share, "≥ 0.97 over all, ≥ 0.95 in grade 1",
                 share.at(0) >= 0.97 && share.at(1) >= 0.95);
    }
    printRow("a stroke message, and not 「かきじゅんも ばっちり！」, program", wrongMessage,
             "≤ 0.01", wrongMessage.at(0) <= 0.01);
}

// Look-alikes and random other kanji taken for the answer.
void othersTaken(const Corpus &corpus)
{
    printHeader("another kanji written, read as the answer");
    const QMap<QString, QStringList> alike = lookAlikes();
    std::mt19937 random(7);
    const QStringList &school = templates().schoolKanji();
    std::map<std::string, Share> alikeBy, randomBy;
    for (const Sample &sample : corpus.alike)
        for (const auto &[name, verdict] : verdicts)
            for (const QString &other : alike.value(sample.kanji)) {
                const bool taken = verdict(sample, other);
                alikeBy[name].count(sample.grade, taken);
                if (verbose && taken && std::string(name) == "program")
                    std::printf("    %s read as %s\n", qPrintable(sample.kanji), qPrintable(other));
            }
    for (const Sample &sample : corpus.right) {
        QStringList others;
        while (others.size() < 5) {
            const QString other =
                school[std::uniform_int_distribution<qsizetype>(0, school.size() - 1)(random)];
            if (other != sample.kanji) others.append(other);
        }
        for (const auto &[name, verdict] : verdicts)
            for (const QString &other : others)
                randomBy[name].count(sample.grade, verdict(sample, other));
    }
    for (const auto &[name, verdict] : verdicts) {
        const std::string what = std::string("a look-alike, ") + name;
        printRow(what.c_str(), alikeBy[name], "≤ 0.02", alikeBy[name].at(0) <= 0.02);
    }
    for (const auto &[name, verdict] : verdicts) {
        const std::string what = std::string("a random other grade kanji, ") + name;
        printRow(what.c_str(), randomBy[name], "≤ 0.001", randomBy[name].at(0) <= 0.001);
    }
}

// Strokes gone wrong: read, and given the message the fault calls for.
// The kinds of stroke message, as the benchmark counts them.
const char *const messageKinds[] = {"じゅんばん", "むき", "たりない", "おおい", "ばっちり"};

QString kindOf(const QString &message)
{
    for (const char *kind : messageKinds)
        if (message.contains(QString::fromUtf8(kind))) return QString::fromUtf8(kind);
    return QStringLiteral("none");
}

void strokesGoneWrong(const Corpus &corpus)
{
    printHeader("strokes gone wrong, the program (before: read as the answer)");
    for (Fault fault : faults) {
        Share readBefore, readNow, told, readUntold;
        std::map<QString, int> kinds;
        int count = 0;
        for (const Sample &sample : corpus.wrong) {
            if (sample.fault != fault) continue;
            const Judged judged = program(sample, sample.kanji);
            readBefore.count(sample.grade, before(sample, sample.kanji));
            readNow.count(sample.grade, judged.read);
            told.count(sample.grade, judged.message == sample.message);
            ++kinds[kindOf(judged.message)];
            ++count;
            if (verbose && judged.message != sample.message)
                std::printf("    %s: %s, said %s\n", qPrintable(sample.kanji),
                            qPrintable(sample.message), qPrintable(judged.message));
            readUntold.count(sample.grade, judged.read && judged.message != sample.message);
        }
        std::printf(" %s:\n", nameOf(fault));
        printRow("read as the answer, before", readBefore);
        printRow("read as the answer", readNow);
        printRow("given its message (the right strokes named)", told);
        std::printf("  each message:");
        for (const auto &[kind, n] : kinds)
            std::printf("  %s %.3f", qPrintable(kind), double(n) / count);
        std::printf("\n");
        if (fault == Fault::missing)
            printRow("read as the answer without its message", readUntold, "0",
                     readUntold.hits[0] == 0);
    }
}

// What 「X」に みえるよ names: a school kanji, or the answer itself.
void namedKanji(const Corpus &corpus)
{
    printHeader("「X」に みえるよ, X a school kanji or the answer");
    Share beforeNamed, now;
    for (const QList<Sample> *samples : {&corpus.right, &corpus.wrong})
        for (const Sample &sample : *samples) {
            const auto school = [&](const QString &seen) {
                return seen == sample.kanji || templates().isSchoolKanji(seen);
            };
            if (!before(sample, sample.kanji)) {
                const Candidates kanji = ofTheSameKind(sample.read, sample.kanji);
                beforeNamed.count(sample.grade,
                                  school((kanji.isEmpty() ? sample.read : kanji).first().text));
            }
            const WrittenAnswer written = answerOf(sample, sample.kanji);
            const std::optional<Reading> reading =
                judge(written, {sample.read}, readingMargin, &templates());
            if (reading && !reading->asAnswer) now.count(sample.grade, school(reading->seen));
        }
    printRow("of the kanji written, right or not, before", beforeNamed);
    printRow("of the kanji written, right or not, program", now, "1", now.hits[0] == now.of[0]);
}

// The hand-written files: read, and a wrong stroke message.
void handWritten(const Corpus &corpus)
{
    std::printf("reading, the hand-written stroke files of tests/data/strokes, %lld samples:\n",
                static_cast<long long>(corpus.hand.size()));
    for (const auto &[name, verdict] : verdicts) {
        int count = 0;
        for (const Sample &sample : corpus.hand) count += verdict(sample, sample.kanji);
        std::printf("  read as the answer, %-8s %.3f\n", name, double(count) / corpus.hand.size());
    }
    int wrong = 0;
    for (const Sample &sample : corpus.hand) {
        const QString message = program(sample, sample.kanji).message;
        wrong += !message.isEmpty() && message != allRight;
    }
    std::printf("  a stroke message, and not 「かきじゅんも ばっちり！」: %.3f %s\n",
                double(wrong) / corpus.hand.size(),
                verdict(double(wrong) / corpus.hand.size(), 0.01).c_str());
}

// ---- Two kanji --------------------------------------------------------------------------

QStringList twoKanjiAnswers()
{
    QStringList answers;
    const QDir sets(QStringLiteral(SHIPPED_SETS));
    for (const QString &name : sets.entryList(
             {"*.ka1", "*.ka2", "*.ka3", "*.ka4", "*.ka5", "*.ka6"}, QDir::Files, QDir::Name)) {
        ProblemStore store;
        if (!store.mondai_yomu(sets.filePath(name))) continue;
        for (int i = 0; i <= store.saigo; ++i)
            if (charactersOf(store.kotae[i]).size() == 2 && !answers.contains(store.kotae[i]))
                answers.append(store.kotae[i]);
    }
    return answers;
}

// A word written on a board as a child writes it, side by side or one under the other.
Strokes wordOnBoard(const QString &word, QSizeF board, bool underEachOther, std::mt19937 &random)
{
    const QStringList kanji = charactersOf(word);
    const QList<QRectF> squares = squaresOn(board, int(kanji.size()), underEachOther);
    Strokes ink;
    for (qsizetype k = 0; k < kanji.size(); ++k)
        ink += childHand(templateLines(kanji[k]), 100, squares[k], random);
    return ink;
}

// Before: the recognizer alone, the characters always parted side by side.
bool readBefore(const Strokes &ink, QSizeF board, const QString &word, Recognizer &recognizer)
{
    const QStringList kanji = charactersOf(word);
    const QList<Strokes> parts = splitCharacters(ink, int(kanji.size()), board.width());
    for (qsizetype k = 0; k < kanji.size(); ++k) {
        if (parts[k].isEmpty()) return false;
        const Written part = inItsBox(parts[k]);
        const Candidates read = recognizer.recognize(part.strokes, part.box);
        if (!readsAs(ofTheSameKind(read, kanji[k]), kanji[k], readingMargin)) return false;
    }
    return true;
}

void twoKanji(QSizeF board, Recognizer &recognizer)
{
    const QStringList answers = twoKanjiAnswers();
    std::printf("reading, the %lld two-kanji answers of the shipped sets written right:\n",
                static_cast<long long>(answers.size()));
    std::mt19937 random(11);
    for (const bool under : {false, true}) {
        int before = 0, now = 0;
        for (const QString &word : answers) {
            const Strokes ink = wordOnBoard(word, board, under, random);
            before += readBefore(ink, board, word, recognizer);
            const std::optional<WrittenAnswer> written = writtenAnswer(ink, board, word);
            const std::optional<Reading> reading = judge(
                *written, recognizer.recognizeEach(written->toRead()), readingMargin, &templates());
            now += reading && reading->asAnswer;
        }
        const double share = double(now) / answers.size();
        std::printf("  %-20s read as the answer, before %.3f, program %.3f  goal ≥ 0.97: %s\n",
                    under ? "one under the other" : "side by side", double(before) / answers.size(),
                    share, share >= 0.97 ? "met" : "not met");
    }
}

// ---- Through the screen -----------------------------------------------------------------

// Notes when a label paints with a text.
class LabelPainted : public QObject {
public:
    bool done = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !static_cast<QLabel *>(watched)->text().isEmpty())
            done = true;
        return QObject::eventFilter(watched, event);
    }
};

// What the two lines say.
struct Lines {
    QString reading, strokes;
    bool operator==(const Lines &) const = default;
};

// What the two lines should say of a board, from the bare calls.
Lines expectedLines(const Strokes &ink, QSizeF board, const QString &answer, Recognizer &recognizer)
{
    const std::optional<WrittenAnswer> written = writtenAnswer(ink, board, answer);
    const std::optional<Reading> reading =
        judge(*written, recognizer.recognizeEach(written->toRead()), readingMargin, &templates());
    if (!reading) return {};
    const std::optional<StrokeNote> note = strokeNote(*written, *reading, templates());
    return {reading->asAnswer ? readText : QStringLiteral("「%1」に みえるよ").arg(reading->seen),
            note ? note->text : QString()};
}

struct Screen {
    BenchPlatform platform;
    App app;
    frmpiyomoji *screen = nullptr;

    // `folder` is the screen's program folder.
    Screen(Recognizer &recognizer, const QString &folder)
        : platform(display, folder), app{{}, {}, platform, &recognizer, &KanjiTemplates::shipped}
    {
        useProgramScreens(app);
        open();
    }
    ~Screen() { close(); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    void open()
    {
        fillStore(app.store);
        screen = openScreen<frmpiyomoji>(app);
        if (!QTest::qWaitForWindowExposed(screen))
            throw std::runtime_error("practice screen never exposed");
        QCoreApplication::processEvents();
    }
    void close()
    {
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click(const QWidget &button)
    {
        const QPointF middle = QRectF(button.rect()).center();
        mouse(button, middle, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        mouse(button, middle, QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
        pauseMouse();
    }

    // The strokes written on a fresh problem of the answer.
    void write(const QString &answer, const Strokes &ink)
    {
        if (screen->kai >= runLength - 1) {
            close();
            open();
        } else if (!screen->cmdtasikame->isEnabled()) {
            click(*screen->cmdtugi);
        }
        for (QString &kotae : app.store.kotae) kotae = answer;
        const Surface &board = *screen->pickotae;
        for (const Stroke &stroke : ink) {
            mouse(board, stroke.first(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            for (qsizetype i = 1; i < stroke.size(); ++i)
                mouse(board, stroke[i], QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
            mouse(board, stroke.last(), QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
            pauseMouse();
        }
    }

    // たしかめ, and the lines once they have painted: the reading, and the stroke message
    // where there is one (both come at once).
    Lines check()
    {
        LabelPainted reading, strokes;
        screen->lblyomi->installEventFilter(&reading);
        screen->lblkakijun->installEventFilter(&strokes);
        click(*screen->cmdtasikame);
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        const auto painted = [&] {
            return reading.done && (strokes.done || screen->lblkakijun->text().isEmpty());
        };
        while (!painted() && !deadline.hasExpired()) QCoreApplication::processEvents();
        screen->lblyomi->removeEventFilter(&reading);
        screen->lblkakijun->removeEventFilter(&strokes);
        if (!painted()) throw std::runtime_error("the lines never showed a reading");
        return {screen->lblyomi->text(), screen->lblkakijun->text().replace(u'\n', u' ')};
    }
};

// The hand-written files and some words through the screen: the lines as the bare calls
// make them.
void throughTheScreen(Screen &screen, ZinniaRecognizer &recognizer)
{
    const QSizeF board = screen.screen->pickotae->size();
    std::mt19937 random(13);
    QList<std::pair<QString, Strokes>> boards;
    const QString folder = QStringLiteral(STROKES);
    for (const QString &file : QDir(folder).entryList({"*.txt"}, QDir::Files))
        for (int i = 0; i < 2; ++i)
            boards.append({file.chopped(4), childHand(strokesOf(folder, file.chopped(4)), 100,
                                                      squaresOn(board, 1).first(), random)});
    const QStringList words = twoKanjiAnswers();
    for (qsizetype i = 0; i < words.size(); i += words.size() / 20)
        boards.append({words[i], wordOnBoard(words[i], board, i % 2, random)});
    int differing = 0;
    for (const auto &[answer, ink] : boards) {
        screen.write(answer, ink);
        recognizer.finish();
        const Lines expected = expectedLines(ink, board, answer, recognizer);
        const Lines got = screen.check();
        differing += got != expected;
        if (verbose && got != expected)
            std::printf("    %s: %s / %s, expected %s / %s\n", qPrintable(answer),
                        qPrintable(got.reading), qPrintable(got.strokes),
                        qPrintable(expected.reading), qPrintable(expected.strokes));
    }
    std::printf("reading through the screen at %dx%d, %lld boards: %d read otherwise than by "
                "the bare calls (goal 0): %s\n",
                display.width(), display.height(), static_cast<long long>(boards.size()), differing,
                differing == 0 ? "met" : "not met");
}

// The median time from the click on たしかめ until the lines have painted. The board is read
// ahead each time the pen is lifted; `readAhead` says whether that reading is done when
// たしかめ is clicked, as when the child takes longer than the recognizer to reach the button,
// or whether the click follows the last stroke at once.
double measureTime(Screen &screen, ZinniaRecognizer &recognizer, const QString &answer, int runs,
                   bool readAhead)
{
    std::mt19937 random(17);
    const QSizeF board = screen.screen->pickotae->size();
    std::vector<double> toLines;
    for (int run = -1; run < runs; ++run) {
        screen.write(answer, wordOnBoard(answer, board, false, random));
        if (readAhead) {
            recognizer.finish();
            QCoreApplication::processEvents();
        }
        const Clock::time_point start = Clock::now();
        screen.check();
        const Milliseconds took = Clock::now() - start;
        if (run >= 0) toLines.push_back(took.count()); // the first warms up
    }
    return median(toLines);
}

// The time to both lines for a three-kanji answer, clicked once the board was read ahead and
// right after the last stroke: at most 50 ms; and for a two-kanji answer once it was read
// ahead, where the screen's large labels are drawn in a bold of its own: at most 15 ms.
void measureTimes(Screen &screen, ZinniaRecognizer &recognizer, int runs)
{
    const auto print = [](const QString &answer, bool readAhead, double ms, double goal) {
        std::printf("reading time, たしかめ to the lines for %s at %dx%d, clicked %s: %.1f ms %s\n",
                    qPrintable(answer), display.width(), display.height(),
                    readAhead ? "once the board was read ahead" : "right after the last stroke", ms,
                    verdict(ms, goal, "%.0f ms").c_str());
    };
    for (const bool readAhead : {true, false})
        print(threeKanji, readAhead, measureTime(screen, recognizer, threeKanji, runs, readAhead),
              50);
    const QString twoKanji = QStringLiteral("山川");
    print(twoKanji, true, measureTime(screen, recognizer, twoKanji, runs, true), 15);
}

int run(const QString &folder, const Options &options)
{
    ZinniaRecognizer recognizer(ZinniaRecognizer::defaultModel, QStringLiteral(ZINNIA_PLUGIN));
    if (templates().schoolKanji().size() != 1026)
        throw std::runtime_error("the stroke table does not hold the 1,026 grade kanji");
    Screen screen(recognizer, folder);
    const QSizeF board = screen.screen->pickotae->size();
    const Corpus corpus = makeCorpus(board, options.samples, recognizer);
    if (corpus.right.first().read.isEmpty())
        throw std::runtime_error(
            "the recognizer reads nothing: is tegaki-zinnia-japanese installed?");
    rightWriting(corpus);
    othersTaken(corpus);
    strokesGoneWrong(corpus);
    namedKanji(corpus);
    handWritten(corpus);
    twoKanji(board, recognizer);
    throughTheScreen(screen, recognizer);
    measureTimes(screen, recognizer, options.runs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = readOptions(argc, argv);
        verbose = options.verbose;
        const OffscreenProgram program(argc, argv, display);
        return run(program.folder(), options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "reading: %s\n", error.what());
        return 1;
    }
}
