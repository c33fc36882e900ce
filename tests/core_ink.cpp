// The strokes kept beside the board's pixels (lines, pen-downs, undo, the eraser), the split
// of an answer's strokes into its characters, and the verdict on what a recognizer read.
#include "core/ink.h"
#include "core/reading.h"
#include "tests/support/scriptedrecognizer.h"

#include <QtTest>

using namespace piyomoji;

using Spans = QList<QPair<double, double>>;
using Parts = QList<int>;
Q_DECLARE_METATYPE(Candidates)
Q_DECLARE_METATYPE(QList<QRectF>)

class CoreInk : public QObject {
    Q_OBJECT
private slots:
    void linesMakeStrokes();
    void undoGoesBackToThePenDown();
    void erase_data();
    void erase();
    void distanceToSegment_data();
    void distanceToSegment();

    void split_data();
    void split();
    void sideBySideOrUnder_data();
    void sideBySideOrUnder();

    void readsAs_data();
    void readsAs();
    void onlyKanjiWhenAKanjiIsExpected();
    void characterBox();
    void readAnswerOfTwoCharacters();
    void readAnswerWithoutReading();
};

namespace {

const QPointF a(10, 10), b(60, 10), c(60, 80), d(200, 50), e(300, 50);

// A horizontal stroke from `left` to `right`, at a height of its own.
Stroke across(double left, double right, double y = 50) { return {{left, y}, {right, y}}; }

} // namespace

// Each pen-down begins a stroke with the first line after it; a pen-down without a line
// leaves none.
void CoreInk::linesMakeStrokes()
{
    Ink ink;
    QVERIFY(ink.isEmpty());
    ink.penDown();
    QVERIFY(ink.isEmpty());
    ink.line(a, b);
    ink.line(b, c);
    QCOMPARE(ink.strokes(), Strokes({{a, b, c}}));
    ink.penDown();
    ink.penDown();
    QCOMPARE(ink.strokes(), Strokes({{a, b, c}}));
    ink.line(d, e);
    QCOMPARE(ink.strokes(), Strokes({{a, b, c}, {d, e}}));
    ink.clear();
    QVERIFY(ink.isEmpty());
}

// Undo goes back to the strokes of the latest pen-down, and again to the same; clearing
// leaves that point to go back to as it was.
void CoreInk::undoGoesBackToThePenDown()
{
    Ink ink;
    ink.undo();
    QVERIFY(ink.isEmpty());
    ink.penDown();
    ink.line(a, b);
    ink.penDown();
    ink.line(d, e);
    ink.undo();
    QCOMPARE(ink.strokes(), Strokes({{a, b}}));
    ink.undo();
    QCOMPARE(ink.strokes(), Strokes({{a, b}}));
    ink.clear();
    ink.undo();
    QCOMPARE(ink.strokes(), Strokes({{a, b}}));
    // A line after undo starts a stroke of its own, not the one undone.
    ink.line(c, d);
    QCOMPARE(ink.strokes(), Strokes({{a, b}, {c, d}}));
}

// clang-format off
void CoreInk::erase_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<Strokes>("left");
    const Stroke first = {a, b, c}; // down the right at x = 60
    const Stroke second = {d, e};   // across at y = 50
    QTest::newRow("crossing the first") << QPointF(40, 40) << QPointF(80, 40) << Strokes{second};
    QTest::newRow("crossing both") << QPointF(40, 50) << QPointF(320, 50) << Strokes{};
    QTest::newRow("within reach") << QPointF(250, 40) << QPointF(260, 40) << Strokes{first};
    QTest::newRow("beyond reach") << QPointF(250, 30) << QPointF(260, 30)
                                  << Strokes{first, second};
    QTest::newRow("past an end") << QPointF(320, 40) << QPointF(320, 60) << Strokes{first, second};
}
// clang-format on

// The eraser takes out the strokes whose lines come within its reach (half its width) and
// leaves the others whole.
void CoreInk::erase()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(Strokes, left);
    Ink ink;
    ink.penDown();
    ink.line(a, b);
    ink.line(b, c);
    ink.penDown();
    ink.line(d, e);
    ink.penDown();
    ink.erase(from, to, 15);
    QCOMPARE(ink.strokes(), left);
    // Undo brings the erased strokes back, as it brings back their pixels.
    ink.undo();
    QCOMPARE(ink.strokes().size(), 2);
}

void CoreInk::distanceToSegment_data()
{
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("distance");
    QTest::newRow("beside the middle") << QPointF(30, 14) << a << b << 4.0;
    QTest::newRow("on the segment") << QPointF(60, 40) << b << c << 0.0;
    QTest::newRow("before the start") << QPointF(7, 6) << a << b << 5.0;
    QTest::newRow("past the end") << QPointF(64, 83) << b << c << 5.0;
    QTest::newRow("a point") << QPointF(13, 14) << a << a << 5.0;
}

// The distance to the nearest point of the segment, its ends included; a segment of no
// length is its point.
void CoreInk::distanceToSegment()
{
    QFETCH(QPointF, p);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, distance);
    QCOMPARE(piyomoji::distanceToSegment(p, from, to), distance);
}

void CoreInk::split_data()
{
    QTest::addColumn<Spans>("spans"); // each stroke's left and right
    QTest::addColumn<int>("count");
    QTest::addColumn<Parts>("parts"); // the character each stroke goes to
    // The board is 500 wide throughout.
    QTest::newRow("one character") << Spans{{10, 200}, {300, 480}} << 1 << Parts{0, 0};
    QTest::newRow("two groups with a gap")
        << Spans{{40, 200}, {60, 180}, {260, 440}, {300, 420}} << 2 << Parts{0, 0, 1, 1};
    QTest::newRow("written in another order")
        << Spans{{260, 440}, {40, 200}, {300, 420}, {60, 180}} << 2 << Parts{1, 0, 1, 0};
    // 川口: the gaps inside 川 are farther from the middle than the one after it.
    QTest::newRow("gaps inside the first character")
        << Spans{{40, 60}, {110, 120}, {170, 190}, {250, 260}, {250, 420}, {260, 420}} << 2
        << Parts{0, 0, 0, 1, 1, 1};
    // Touching characters: the board's halves, by each stroke's middle.
    QTest::newRow("two touching groups")
        << Spans{{40, 270}, {100, 240}, {230, 460}, {280, 450}} << 2 << Parts{0, 0, 1, 1};
    // 学校: the only gap lies inside 校, far from where the two meet; the halves again.
    QTest::newRow("a gap far from the middle")
        << Spans{{40, 250}, {60, 240}, {235, 330}, {340, 460}} << 2 << Parts{0, 0, 1, 1};
    QTest::newRow("all in the left half") << Spans{{20, 150}, {40, 200}} << 2 << Parts{0, 0};
    QTest::newRow("three characters")
        << Spans{{10, 140}, {20, 130}, {180, 320}, {350, 490}} << 3 << Parts{0, 0, 1, 2};
}

// The strokes of an answer go to its characters by their horizontal places: at gaps near
// where the characters meet, else by the equal parts of the board.
void CoreInk::split()
{
    QFETCH(Spans, spans);
    QFETCH(int, count);
    QFETCH(Parts, parts);
    Strokes strokes;
    for (qsizetype i = 0; i < spans.size(); ++i)
        strokes.append(across(spans[i].first, spans[i].second, 10.0 * i));
    QList<Strokes> expected(count);
    for (qsizetype i = 0; i < strokes.size(); ++i) expected[parts[i]].append(strokes[i]);
    QCOMPARE(splitCharacters(strokes, count, 500), expected);
}

void CoreInk::sideBySideOrUnder_data()
{
    QTest::addColumn<QList<QRectF>>(
        "boxes");                     // each stroke from a box's top-left to its bottom-right
    QTest::addColumn<int>("writing"); // Writing
    QTest::addColumn<Parts>("parts");
    const int side = int(Writing::sideBySide), under = int(Writing::underEachOther);
    // The board is 500 x 380 throughout.
    QTest::newRow("side by side, apart")
        << QList<QRectF>{{40, 60, 180, 200}, {280, 60, 180, 200}} << side << Parts{0, 1};
    QTest::newRow("one under the other, apart")
        << QList<QRectF>{{180, 10, 140, 160}, {180, 200, 140, 160}, {190, 20, 120, 30}} << under
        << Parts{0, 1, 0};
    // Tall ink, its characters touching: the board's halves from the top.
    QTest::newRow("one under the other, touching")
        << QList<QRectF>{{200, 10, 100, 200}, {200, 150, 100, 200}} << under << Parts{0, 1};
    QTest::newRow("wide ink, touching")
        << QList<QRectF>{{30, 100, 260, 150}, {200, 100, 260, 150}} << side << Parts{0, 1};
    // Square ink: only its heights part at a gap.
    QTest::newRow("square, parted only downwards")
        << QList<QRectF>{{100, 20, 250, 150}, {100, 200, 250, 150}} << under << Parts{0, 1};
    // Square ink parted both ways: side by side, as the board's shape suggests.
    QTest::newRow("square, parted both ways")
        << QList<QRectF>{{50, 50, 100, 100}, {250, 200, 100, 100}} << side << Parts{0, 1};
}

// Two kanji are parted side by side or one under the other, as the ink shows them written.
void CoreInk::sideBySideOrUnder()
{
    QFETCH(QList<QRectF>, boxes);
    QFETCH(int, writing);
    QFETCH(Parts, parts);
    Strokes strokes;
    for (const QRectF &box : boxes) strokes.append({box.topLeft(), box.bottomRight()});
    QCOMPARE(int(writingOf(strokes, 2)), writing);
    QList<Strokes> expected(2);
    for (qsizetype i = 0; i < strokes.size(); ++i) expected[parts[i]].append(strokes[i]);
    QCOMPARE(partCharacters(strokes, 2, {500, 380}), expected);
    QCOMPARE(writingOf(strokes, 1), Writing::sideBySide);
}

void CoreInk::readsAs_data()
{
    QTest::addColumn<Candidates>("candidates");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<float>("margin");
    QTest::addColumn<bool>("read");
    const Candidates right = {{"右", 0.4f}, {"石", 0.3f}, {"左", 0.1f}};
    QTest::newRow("first") << right << "右" << 0.0f << true;
    QTest::newRow("second, no margin") << right << "石" << 0.0f << false;
    QTest::newRow("second, within the margin") << right << "石" << 0.1f << true;
    QTest::newRow("third, beyond the margin") << right << "左" << 0.2f << false;
    QTest::newRow("not a candidate") << right << "田" << 5.0f << false;
    QTest::newRow("no candidates") << Candidates{} << "右" << 5.0f << false;
}

// An answer is read when it is the first candidate or scores within the margin of it.
void CoreInk::readsAs()
{
    QFETCH(Candidates, candidates);
    QFETCH(QString, expected);
    QFETCH(float, margin);
    QFETCH(bool, read);
    QCOMPARE(piyomoji::readsAs(candidates, expected, margin), read);
}

// Kana and marks among the candidates do not count against a kanji; for a kana answer they
// do.
void CoreInk::onlyKanjiWhenAKanjiIsExpected()
{
    const Candidates candidates = {{"ニ", 0.9f}, {"々", 0.8f}, {"二", 0.7f}, {"𠮟", 0.1f}};
    const Candidates kanji = ofTheSameKind(candidates, QStringLiteral("二"));
    QCOMPARE(kanji.size(), 2);
    QCOMPARE(kanji[0].text, QStringLiteral("二"));
    QCOMPARE(kanji[1].text, QStringLiteral("𠮟"));
    QCOMPARE(ofTheSameKind(candidates, QStringLiteral("ニ")).size(), 4);
}

// A character goes into a square box around it with a tenth of its larger side free on
// each side, wherever and however large it was written.
void CoreInk::characterBox()
{
    QSizeF box;
    const Strokes moved = inCharacterBox({{{300, 100}, {400, 100}}, {{350, 50}, {350, 250}}}, &box);
    QCOMPARE(box, QSizeF(240, 240));
    QCOMPARE(moved, Strokes({{{70, 70}, {170, 70}}, {{120, 20}, {120, 220}}}));
    // A single horizontal line lies across the middle of its box.
    const Strokes line = inCharacterBox({{{10, 30}, {110, 30}}}, &box);
    QCOMPARE(box, QSizeF(120, 120));
    QCOMPARE(line, Strokes({{{10, 60}, {110, 60}}}));
}

// Each character of a two-kanji answer is read on its own box; the first candidate of each
// is what the board looks like.
void CoreInk::readAnswerOfTwoCharacters()
{
    ScriptedRecognizer recognizer;
    recognizer.answers = {{{"山", 0.5f}}, {{"州", 0.4f}, {"川", 0.3f}}};
    const Strokes ink = {across(40, 200), across(260, 440)};
    const auto reading = readAnswer(recognizer, ink, {500, 380}, QStringLiteral("山川"), 0);
    QVERIFY(reading);
    QVERIFY(!reading->asAnswer);
    QCOMPARE(reading->seen, QStringLiteral("山州"));
    QCOMPARE(recognizer.asked.size(), 2);
    QCOMPARE(recognizer.asked[0].size(), 1);
    QCOMPARE(recognizer.boxes[0], QSizeF(192, 192));

    recognizer.answers = {{{"山", 0.5f}}, {{"州", 0.4f}, {"川", 0.3f}}};
    QVERIFY(readAnswer(recognizer, ink, {500, 380}, QStringLiteral("山川"), 0.1f)->asAnswer);

    // A character left unwritten is not read as the answer's; the other one shows alone.
    recognizer.answers = {{{"山", 0.5f}}};
    const auto half = readAnswer(recognizer, {across(40, 200)}, {500, 380}, "山川", 0);
    QVERIFY(half && !half->asAnswer);
    QCOMPARE(half->seen, QStringLiteral("山"));
}

// Nothing is said of an empty board or an empty answer, nor when the recognizer cannot read.
void CoreInk::readAnswerWithoutReading()
{
    ScriptedRecognizer recognizer;
    recognizer.answers = {{{"山", 0.5f}}};
    QVERIFY(!readAnswer(recognizer, {}, {500, 380}, QStringLiteral("山")));
    QVERIFY(!readAnswer(recognizer, {across(40, 200)}, {500, 380}, QString()));
    QVERIFY(recognizer.asked.isEmpty());
    recognizer.answers.clear();
    QVERIFY(!readAnswer(recognizer, {across(40, 200)}, {500, 380}, QStringLiteral("山")));
}

QTEST_GUILESS_MAIN(CoreInk)
#include "core_ink.moc"
