// The kanji's strokes and how writing is judged by them: the stroke table built into the
// program, the optimal assignment, the stroke matcher's findings, the nearest kanji of a
// list, the school kanji a child is told of, the verdict of the recognizer and the strokes
// together, and the stroke message.
#include "core/assignment.h"
#include "core/kanjitemplates.h"
#include "core/reading.h"
#include "core/schoolkanji.h"
#include "core/strokematch.h"
#include "core/strokenote.h"
#include "tests/support/strokefile.h"

#include <QtTest>
#include <algorithm>
#include <numeric>
#include <random>

using namespace piyomoji;

Q_DECLARE_METATYPE(CostMatrix)
Q_DECLARE_METATYPE(StrokeFinding)
Q_DECLARE_METATYPE(QList<StrokeFinding>)
Q_DECLARE_METATYPE(Candidates)

class CoreStrokes : public QObject {
    Q_OBJECT
private slots:
    void assignment_data();
    void assignment();
    void assignmentIsOptimal();

    void shippedTable();
    void tableFromData_data();
    void tableFromData();

    void findings_data();
    void findings();
    void unclearOrderNotNamed();
    void missingStrokeOnTheWriting();
    void nearestKanji_data();
    void nearestKanji();

    void schoolCandidates_data();
    void schoolCandidates();

    void verdict_data();
    void verdict();
    void withoutTableTheRecognizerAlone();

    void note_data();
    void note();
    void noteMarks();
};

namespace {

const KanjiTemplates &table() { return KanjiTemplates::shipped(); }

KanjiTemplate templateOf(const char *kanji) { return *table().find(QString::fromUtf8(kanji)); }

// The kanji's lines (its template, stroke for stroke) changed as a child might write them.
struct Change {
    enum Kind { none, swap, reverse, leaveOut, breakInTwo, join, add } kind = none;
    int stroke = 0; // of the template, from 0; for swap and join, with the one after it
};

Strokes written(const char *kanji, Change change = {})
{
    Strokes lines = templateLines(QString::fromUtf8(kanji));
    const int j = change.stroke;
    switch (change.kind) {
    case Change::none:
        break;
    case Change::swap:
        std::swap(lines[j], lines[j + 1]);
        break;
    case Change::reverse:
        std::reverse(lines[j].begin(), lines[j].end());
        break;
    case Change::leaveOut:
        lines.removeAt(j);
        break;
    case Change::breakInTwo: {
        const QPointF a = lines[j].first(), b = lines[j].last();
        lines[j] = {a, a + (b - a) * 0.45};
        lines.insert(j + 1, Stroke{a + (b - a) * 0.55, b});
        break;
    }
    case Change::join:
        lines[j] += lines[j + 1];
        lines.removeAt(j + 1);
        break;
    case Change::add:
        lines.append({{2, 98}, {8, 98}});
        break;
    }
    return lines;
}

WrittenAnswer answerOf(const QString &answer, const QList<Strokes> &characters)
{
    WrittenAnswer written{charactersOf(answer), {}};
    for (const Strokes &character : characters) {
        Written part;
        if (!character.isEmpty()) part.strokes = inCharacterBox(character, &part.box, &part.corner);
        written.parts.append(part);
    }
    return written;
}

using Kind = StrokeFinding::Kind;

} // namespace

// ---- The optimal assignment -----------------------------------------------------------

void CoreStrokes::assignment_data()
{
    QTest::addColumn<CostMatrix>("cost");
    QTest::addColumn<QList<int>>("columnOf");
    QTest::newRow("square") << CostMatrix{{4, 1, 3}, {2, 0, 5}, {3, 2, 2}} << QList<int>{1, 0, 2};
    // The cheapest of each row alone would give both rows column 0.
    QTest::newRow("greedy would clash") << CostMatrix{{1, 2}, {1, 5}} << QList<int>{1, 0};
    QTest::newRow("more columns") << CostMatrix{{9, 1, 9, 9}, {9, 9, 9, 2}} << QList<int>{1, 3};
    QTest::newRow("more rows, one left over")
        << CostMatrix{{5, 9}, {1, 9}, {9, 1}} << QList<int>{-1, 0, 1};
    QTest::newRow("one") << CostMatrix{{7}} << QList<int>{0};
    QTest::newRow("no columns") << CostMatrix{{}, {}} << QList<int>{-1, -1};
    QTest::newRow("nothing") << CostMatrix{} << QList<int>{};
}

void CoreStrokes::assignment()
{
    QFETCH(CostMatrix, cost);
    QFETCH(QList<int>, columnOf);
    QCOMPARE(optimalAssignment(cost), columnOf);
}

// Against every way to assign, on random matrices of many shapes: no cheaper one exists.
void CoreStrokes::assignmentIsOptimal()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> cost(0, 10);
    for (int rows = 1; rows <= 6; ++rows)
        for (int columns = 1; columns <= 6; ++columns) {
            CostMatrix matrix(rows, QList<double>(columns));
            for (QList<double> &row : matrix)
                for (double &c : row) c = cost(random);
            const QList<int> found = optimalAssignment(matrix);
            double sum = 0;
            for (int i = 0; i < rows; ++i)
                if (found[i] >= 0) sum += matrix[i][found[i]];
            QCOMPARE(found.count(-1), std::max(0, rows - columns));
            // Every assignment of min(rows, columns) pairs: columns chosen for rows in turn.
            QList<int> order(std::max(rows, columns));
            std::iota(order.begin(), order.end(), 0);
            double best = 1e9;
            do {
                double total = 0;
                for (int i = 0; i < std::min(rows, columns); ++i)
                    total += rows <= columns ? matrix[i][order[i]] : matrix[order[i]][i];
                best = std::min(best, total);
            } while (std::next_permutation(order.begin(), order.end()));
            QVERIFY2(std::abs(sum - best) < 1e-9, qPrintable(QStringLiteral("%1x%2: %3, best %4")
                                                                 .arg(rows)
                                                                 .arg(columns)
                                                                 .arg(sum)
                                                                 .arg(best)));
        }
}

// ---- The stroke table -----------------------------------------------------------------

// The table built in holds KanjiVG's strokes with kanjidic's grades: the 1,026 grade kanji,
// grade by grade, with their stroke counts.
void CoreStrokes::shippedTable()
{
    QVERIFY(table().size() > 6000);
    QCOMPARE(table().schoolKanji().size(), 1026);
    QCOMPARE(table().schoolTemplates().size(), 1026);
    const int perGrade[] = {80, 160, 200, 202, 193, 191};
    for (int grade = 1; grade <= 6; ++grade)
        QCOMPARE(std::count_if(table().schoolTemplates().begin(), table().schoolTemplates().end(),
                               [grade](const KanjiTemplate &t) { return t.grade == grade; }),
                 perGrade[grade - 1]);
    const KanjiTemplate mouth = templateOf("口");
    QCOMPARE(mouth.grade, 1);
    QCOMPARE(mouth.strokes.size(), 3);
    QCOMPARE(mouth.strokes.first(), TemplateStroke({QPointF(52, 77), QPointF(70, 194)}));
    QCOMPARE(templateOf("右").strokes.size(), 5);
    QCOMPARE(templateOf("鬱").grade, 0);
    QCOMPARE(templateOf("鬱").strokes.size(), 29);
    QVERIFY(table().isSchoolKanji(QStringLiteral("口")));
    QVERIFY(!table().isSchoolKanji(QStringLiteral("囗")));
    QVERIFY(!table().find(QStringLiteral("あ")));
    QVERIFY(!table().find(QStringLiteral("口口")));
    QVERIFY(!table().find(QString()));
}

void CoreStrokes::tableFromData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("size");
    // 一 (U+4E00, grade 1, one stroke) and 丁 (U+4E01, grade 3, two strokes).
    const QByteArray one = QByteArray::fromHex("00004e000101") + QByteArray::fromHex("10802080");
    const QByteArray two =
        QByteArray::fromHex("00004e010302") + QByteArray::fromHex("102080202020f0f0");
    QTest::newRow("two kanji") << "KST1" + one + two << 2;
    QTest::newRow("no kanji") << QByteArray("KST1") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("another form") << "KST2" + one << 0;
    QTest::newRow("cut in a record") << "KST1" + one + two.chopped(1) << 0;
    QTest::newRow("cut in a header") << "KST1" + one + two.left(3) << 0;
    QTest::newRow("out of order") << "KST1" + two + one << 0;
    QTest::newRow("a grade 7") << "KST1" + QByteArray::fromHex("00004e000701") +
                                      QByteArray::fromHex("10802080")
                               << 0;
    QTest::newRow("no strokes") << "KST1" + QByteArray::fromHex("00004e000100") << 0;
}

// A table reads whole or not at all.
void CoreStrokes::tableFromData()
{
    QFETCH(QByteArray, data);
    QFETCH(int, size);
    const KanjiTemplates read = KanjiTemplates::fromData(data);
    QCOMPARE(read.size(), size);
    if (size == 0) {
        QVERIFY(read.schoolKanji().isEmpty());
        return;
    }
    QCOMPARE(read.schoolKanji(), QStringList({"一", "丁"}));
    const KanjiTemplate ding = *read.find(QStringLiteral("丁"));
    QCOMPARE(ding.grade, 3);
    QCOMPARE(ding.strokes, QList<TemplateStroke>({{QPointF(16, 32), QPointF(128, 32)},
                                                  {QPointF(32, 32), QPointF(240, 240)}}));
}

// ---- The stroke matcher ---------------------------------------------------------------

// clang-format off
void CoreStrokes::findings_data()
{
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QList<StrokeFinding>>("findings");
    const auto row = [](const char *name, const char *kanji, Change change,
                        QList<StrokeFinding> findings) {
        QTest::newRow(name) << QString::fromUtf8(kanji) << written(kanji, change) << findings;
    };
    row("田 written right", "田", {}, {});
    row("右 written right", "右", {}, {});
    // 右 begins with ノ, 左 with 一.
    row("右 with 一 first", "右", {Change::swap, 0},
        {{Kind::Swapped, 0, 1, {0, 1}}});
    row("三 with its last two swapped", "三", {Change::swap, 1},
        {{Kind::Swapped, 1, 2, {1, 2}}});
    row("川 with its second stroke upwards", "川", {Change::reverse, 1},
        {{Kind::Reversed, 1, -1, {1}}});
    row("十 with 一 from the right", "十", {Change::reverse, 0},
        {{Kind::Reversed, 0, -1, {0}}});
    // The dot of 犬 is too short to have a direction a teacher minds.
    row("犬 with its dot turned round", "犬", {Change::reverse, 3}, {});
    row("田 without its middle vertical", "田", {Change::leaveOut, 2},
        {{Kind::Missing, 2, -1, {}}});
    row("目 without its last stroke", "目", {Change::leaveOut, 4},
        {{Kind::Missing, 4, -1, {}}});
    row("二 in one stroke", "二", {Change::join, 0},
        {{Kind::Joined, 0, -1, {0}}});
    row("十 with 一 in two", "十", {Change::breakInTwo, 0},
        {{Kind::Broken, 0, -1, {0, 1}}});
    row("口 with a stray stroke", "口", {Change::add, 0},
        {{Kind::Extra, -1, -1, {3}}});
}
// clang-format on

// The strokes are paired with the kanji's regardless of the order written: what is missing
// or too many, the first stroke written before one that comes earlier, and each stroke
// written backwards are found, and stroke for stroke nothing is; the distance of writing
// right is small.
void CoreStrokes::findings()
{
    QFETCH(QString, kanji);
    QFETCH(Strokes, strokes);
    QFETCH(QList<StrokeFinding>, findings);
    const StrokeMatch match = matchStrokes(strokes, *table().find(kanji));
    QCOMPARE(match.findings, findings);
    QVERIFY2(match.pairedDistance < 0.05, qPrintable(QString::number(match.pairedDistance)));
    if (strokes.size() == table().find(kanji)->strokes.size()) QVERIFY(match.distance < 0.05);
}

// Two strokes whose places cannot be told apart are taken as written in order: no order, no
// direction is named where the pairing could go either way.
void CoreStrokes::unclearOrderNotNamed()
{
    const KanjiTemplate twins = {QStringLiteral("〻"),
                                 0,
                                 {{QPointF(50, 100), QPointF(200, 100)},
                                  {QPointF(50, 108), QPointF(200, 108)},
                                  {QPointF(120, 20), QPointF(120, 240)}}};
    const Strokes swapped = {
        {{50, 108}, {200, 108}}, {{50, 100}, {200, 100}}, {{120, 20}, {120, 240}}};
    const StrokeMatch match = matchStrokes(swapped, twins);
    QVERIFY(match.findings.isEmpty());
    QCOMPARE(match.strokeOf, QList<int>({0, 1, 2}));
    // Written far from it, nothing of the order is said either.
    const Strokes scribble = {{{0, 0}, {10, 200}}, {{200, 0}, {0, 10}}, {{100, 100}, {40, 30}}};
    for (const StrokeFinding &finding : matchStrokes(scribble, twins).findings)
        QVERIFY(finding.kind != Kind::Swapped && finding.kind != Kind::Reversed);
}

// Where a stroke was left out, the match says where it goes on the writing, wherever and
// however large the character was written.
void CoreStrokes::missingStrokeOnTheWriting()
{
    const Strokes onBoard =
        placedIn(written("田", {Change::leaveOut, 2}), QRectF(300, 40, 200, 160));
    const KanjiTemplate field = templateOf("田");
    const StrokeMatch match = matchStrokes(onBoard, field);
    QCOMPARE(match.findings, QList<StrokeFinding>({{Kind::Missing, 2, -1, {}}}));
    const Strokes whole = placedIn(written("田"), QRectF(300, 40, 200, 160));
    const QPointF start = match.onWriting(field.strokes[2].start);
    const QPointF end = match.onWriting(field.strokes[2].end);
    QVERIFY2(QLineF(start, whole[2].first()).length() < 3, qPrintable(QString::number(start.x())));
    QVERIFY(QLineF(end, whole[2].last()).length() < 3);
}

void CoreStrokes::nearestKanji_data()
{
    QTest::addColumn<QString>("kanji");
    for (const char *kanji : {"日", "目", "白", "右", "左", "石", "人", "入", "土", "士", "未",
                              "末", "問", "間", "字", "宇"})
        QTest::newRow(kanji) << QString::fromUtf8(kanji);
}

// Of the school kanji, each written stroke for stroke is nearest to itself, also where a
// look-alike shares its larger part; kanji of other stroke counts are left out beyond the
// window.
void CoreStrokes::nearestKanji()
{
    QFETCH(QString, kanji);
    const Strokes strokes = placedIn(templateLines(kanji), QRectF(10, 10, 180, 150));
    const QList<Nearness> near = piyomoji::nearestKanji(strokes, table().schoolTemplates());
    QCOMPARE(near.first().kanji, kanji);
    QVERIFY(near[1].distance > near[0].distance);
    for (const Nearness &n : piyomoji::nearestKanji(strokes, table().schoolTemplates(), 0))
        QCOMPARE(table().find(n.kanji)->strokes.size(), strokes.size());
}

// ---- The school kanji -----------------------------------------------------------------

void CoreStrokes::schoolCandidates_data()
{
    QTest::addColumn<Candidates>("candidates");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Candidates>("told");
    QTest::newRow("radicals as the kanji drawn the same")
        << Candidates{{"囗", 3}, {"曰", 2}, {"乂", 1}, {"巛", 0}} << "口"
        << Candidates{{"口", 3}, {"日", 2}, {"人", 1}, {"川", 0}};
    QTest::newRow("rare kanji and kana left out")
        << Candidates{{"丈", 3}, {"呷", 2}, {"大", 1}, {"ダ", 0}} << "大" << Candidates{{"大", 1}};
    QTest::newRow("each once, where it first comes")
        << Candidates{{"口", 3}, {"囗", 2}, {"日", 1}} << "口" << Candidates{{"口", 3}, {"日", 1}};
    QTest::newRow("a compatibility form as its kanji")
        << Candidates{{"\uF9F4", 1}} << "林" << Candidates{{"林", 1}};
    QTest::newRow("a teacher's kanji beyond the grades")
        << Candidates{{"欝", 2}, {"鬱", 1}} << "鬱" << Candidates{{"鬱", 1}};
    QTest::newRow("a kana answer keeps everything")
        << Candidates{{"ロ", 2}, {"口", 1}} << "ロ" << Candidates{{"ロ", 2}, {"口", 1}};
}

// A child is told only of school kanji, or of the answer's own kanji, with their scores;
// what looks the same as a school kanji counts as it.
void CoreStrokes::schoolCandidates()
{
    QFETCH(Candidates, candidates);
    QFETCH(QString, answer);
    QFETCH(Candidates, told);
    const Candidates school = piyomoji::schoolCandidates(candidates, answer, table());
    QCOMPARE(school.size(), told.size());
    for (qsizetype i = 0; i < told.size(); ++i) {
        QCOMPARE(school[i].text, told[i].text);
        QCOMPARE(school[i].score, told[i].score);
    }
}

// ---- The verdict ----------------------------------------------------------------------

void CoreStrokes::verdict_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<Candidates>("candidates");
    QTest::addColumn<bool>("asAnswer");
    QTest::addColumn<QString>("seen");
    QTest::addColumn<bool>("strokesTold"); // the stroke message may speak of them
    QTest::newRow("口 read as 囗 by the recognizer")
        << "口" << written("口") << Candidates{{"囗", 0.5f}, {"口", 0.1f}} << true << "口" << true;
    QTest::newRow("右 with 一 first, the recognizer thinking of 石")
        << "右" << written("右", {Change::swap, 0}) << Candidates{{"石", 0.5f}, {"右", -0.4f}}
        << true << "右" << true;
    QTest::newRow("左 written for 右")
        << "右" << written("左") << Candidates{{"左", 0.5f}, {"右", 0.3f}} << false << "左"
        << false;
    QTest::newRow("左 written for 右, the recognizer taken in")
        << "右" << written("左") << Candidates{{"右", 0.5f}, {"左", 0.3f}} << false << "左"
        << false;
    QTest::newRow("田 without a stroke, the recognizer still reading 田")
        << "田" << written("田", {Change::leaveOut, 4}) << Candidates{{"田", 0.5f}} << false << "田"
        << true;
    QTest::newRow("日 written for 目")
        << "目" << written("日") << Candidates{{"日", 0.5f}, {"目", 0.4f}} << false << "日" << true;
    const Strokes scribble = {{{0, 0}, {100, 100}},
                              {{100, 0}, {0, 100}},
                              {{50, 0}, {50, 100}},
                              {{0, 50}, {100, 50}},
                              {{0, 0}, {100, 0}}};
    QTest::newRow("a scribble") << "右" << scribble << Candidates{{"丈", 0.5f}, {"米", 0.1f}}
                                << false << "米" << false;
    QTest::newRow("a kana answer, by the recognizer alone")
        << "ロ" << written("口") << Candidates{{"口", 0.5f}, {"ロ", 0.4f}} << true << "口" << false;
}

// A kanji the table has is read as the answer when its strokes match the answer's shape,
// whatever order and direction they were written in, or when the recognizer's first school
// kanji is the answer and no school kanji matches clearly better; a stroke count other than
// the answer's is never read as it. What it looks like is a school kanji.
void CoreStrokes::verdict()
{
    QFETCH(QString, answer);
    QFETCH(Strokes, strokes);
    QFETCH(Candidates, candidates);
    QFETCH(bool, asAnswer);
    QFETCH(QString, seen);
    QFETCH(bool, strokesTold);
    const std::optional<Reading> reading =
        judge(answerOf(answer, {strokes}), {candidates}, readingMargin, &table());
    QVERIFY(reading);
    QCOMPARE(reading->asAnswer, asAnswer);
    QCOMPARE(reading->seen, seen);
    QCOMPARE(reading->characters.size(), 1);
    QCOMPARE(reading->characters.first().strokes.has_value(), strokesTold);
}

// Without a stroke table the recognizer's candidates judge alone, within the margin, as the
// reading always did.
void CoreStrokes::withoutTableTheRecognizerAlone()
{
    const Candidates candidates = {{"囗", 0.5f}, {"口", 0.1f}};
    const WrittenAnswer mouth = answerOf(QStringLiteral("口"), {written("口")});
    QVERIFY(judge(mouth, {candidates}, 0.5f)->asAnswer);
    const std::optional<Reading> strict = judge(mouth, {candidates}, 0.2f);
    QVERIFY(!strict->asAnswer);
    QCOMPARE(strict->seen, QStringLiteral("囗"));
    QVERIFY(!strict->characters.first().strokes);
}

// ---- The stroke message ---------------------------------------------------------------

void CoreStrokes::note_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<Strokes>>("characters");
    QTest::addColumn<QString>("text"); // empty: no message
    const auto row = [](const char *name, const char *answer, QList<Strokes> characters,
                        const char *text) {
        QTest::newRow(name) << QString::fromUtf8(answer) << characters << QString::fromUtf8(text);
    };
    row("stroke for stroke", "右", {written("右")}, "かきじゅんも ばっちり！");
    row("order", "右", {written("右", {Change::swap, 0})},
        "1かくめと 2かくめの じゅんばんが ちがうよ");
    row("direction", "川", {written("川", {Change::reverse, 2})}, "3かくめの むきが ぎゃくだよ");
    row("missing", "田", {written("田", {Change::leaveOut, 2})}, "1かく たりないよ");
    row("two missing", "田", {written("田", {Change::leaveOut, 3}).mid(0, 3)}, "2かく たりないよ");
    // More than half the strokes left out: not the kanji with strokes left out; one stroke
    // off a kanji of one, still a count.
    row("most left out", "田", {written("田").mid(0, 2)}, "");
    row("一 in two", "一", {written("一", {Change::breakInTwo, 0})}, "1かく おおいよ");
    row("joined", "二", {written("二", {Change::join, 0})}, "1かく たりないよ");
    row("broken", "十", {written("十", {Change::breakInTwo, 1})}, "1かく おおいよ");
    row("a stray stroke", "口", {written("口", {Change::add, 0})}, "1かく おおいよ");
    // Not the answer's kanji, and of its count: nothing to say of its strokes.
    row("another kanji", "右", {written("左")}, "");
    row("two kanji, both right", "山川", {written("山"), written("川")}, "かきじゅんも ばっちり！");
    row("two kanji, the second reversed", "山川",
        {written("山"), written("川", {Change::reverse, 1})},
        "2もじめの 2かくめの むきが ぎゃくだよ");
    // The count before the order, whichever character it is in.
    row("two kanji, order and count", "山川",
        {written("山", {Change::swap, 0}), written("川", {Change::leaveOut, 0})},
        "2もじめの 1かく たりないよ");
    row("two kanji, the first unwritten", "山川", {Strokes{}, written("川")}, "");
}

// The message says the weightiest finding, numbered as the school counts strokes; stroke for
// stroke, it praises.
void CoreStrokes::note()
{
    QFETCH(QString, answer);
    QFETCH(QList<Strokes>, characters);
    QFETCH(QString, text);
    QList<Candidates> read;
    for (const QString &kanji : charactersOf(answer)) read.append({{kanji, 1}});
    const WrittenAnswer written = answerOf(answer, characters);
    const std::optional<Reading> reading = judge(written, read, readingMargin, &table());
    QVERIFY(reading);
    const std::optional<StrokeNote> note = strokeNote(written, *reading, table());
    QCOMPARE(note ? note->text : QString(), text);
}

// The message marks on the board the strokes it speaks of: the two written in the wrong
// order, the one backwards, or where the one left out goes.
void CoreStrokes::noteMarks()
{
    const QRectF square(200, 50, 150, 150);
    const auto marksOf = [&](const Strokes &strokes, const char *answer) {
        const WrittenAnswer written = answerOf(QString::fromUtf8(answer), {strokes});
        const Candidates read = {{QString::fromUtf8(answer), 1}};
        return strokeNote(written, *judge(written, {read}, readingMargin, &table()), table())
            ->marks;
    };
    const Strokes swapped = placedIn(written("右", {Change::swap, 0}), square);
    QCOMPARE(marksOf(swapped, "右"), Strokes({swapped[0], swapped[1]}));
    const Strokes reversed = placedIn(written("川", {Change::reverse, 2}), square);
    QCOMPARE(marksOf(reversed, "川"), Strokes{reversed[2]});
    const Strokes whole = placedIn(written("田"), square);
    const Strokes marks = marksOf(placedIn(written("田", {Change::leaveOut, 2}), square), "田");
    QCOMPARE(marks.size(), 1);
    QVERIFY(QLineF(marks[0].first(), whole[2].first()).length() < 2);
    QVERIFY(QLineF(marks[0].last(), whole[2].last()).length() < 2);
    QVERIFY(marksOf(placedIn(written("右"), square), "右").isEmpty());
}

QTEST_GUILESS_MAIN(CoreStrokes)
#include "core_strokes.moc"
