// What the answer logs tell: the school grades' kanji as built in, each kanji's state for a
// learner, the grade practised most, the kanji a class gets wrong most and the set made of
// them.
#include "core/classmistakes.h"
#include "core/gradekanji.h"
#include "core/kanjiprogress.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

Q_DECLARE_METATYPE(KanjiState)

namespace {

const QDate day0(2026, 12, 1);

AnswerEntry mark(int day, bool right, const QString &answer, const QString &question = "もんだい",
                 const QString &setFile = "a.kam")
{
    return {QDateTime(day0.addDays(day), QTime(9, 0)),
            right,
            setFile,
            question,
            answer,
            1,
            1,
            "",
            "",
            "pc"};
}

// Marks of one answer written as "day:mark" ("0x 1o"): × or o for ○.
QList<AnswerEntry> marks(const QString &answer, const QString &script)
{
    QList<AnswerEntry> list;
    for (const QString &one : script.split(u' ', Qt::SkipEmptyParts))
        list.append(mark(one.chopped(1).toInt(), one.endsWith(u'o'), answer));
    return list;
}

} // namespace

class CoreProgress : public QObject {
    Q_OBJECT
private slots:
    void init();
    void gradeKanjiBuiltIn();
    void kanjiOfAnswers();
    void states_data();
    void states();
    void twoKanjiAnswer();
    void grade_data();
    void grade();
    void mistakes();
    void classSetMade();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreProgress::init() { QVERIFY(enterTemporaryFolder(dir)); }

// 80, 160, 200, 202, 193 and 191 kanji, 1,026 in all, each in one grade only, each grade in
// the order of the code points.
void CoreProgress::gradeKanjiBuiltIn()
{
    const QList<int> counts = {80, 160, 200, 202, 193, 191};
    QSet<QChar> all;
    for (int grade = firstGrade; grade <= lastGrade; ++grade) {
        QCOMPARE(gradeKanji(grade).size(), counts[grade - 1]);
        for (const QChar kanji : gradeKanji(grade)) {
            QCOMPARE(kanjiGrade(kanji), grade);
            all.insert(kanji);
        }
    }
    QCOMPARE(all.size(), 1026);
    QCOMPARE(gradeKanji(1).front(), QChar(u'一'));
    for (int grade = firstGrade; grade <= lastGrade; ++grade)
        QVERIFY(std::is_sorted(gradeKanji(grade).begin(), gradeKanji(grade).end()));
    QCOMPARE(kanjiGrade(u'山'), 1);
    QCOMPARE(kanjiGrade(u'漢'), 3);
    QCOMPARE(kanjiGrade(u'誌'), 6);
    QCOMPARE(kanjiGrade(u'鬱'), 0);
    QCOMPARE(kanjiGrade(u'や'), 0);
    QCOMPARE(gradeKanji(0), QString());
    QCOMPARE(gradeKanji(7), QString());
}

void CoreProgress::kanjiOfAnswers()
{
    QCOMPARE(kanjiOf("学校"), (QList<QChar>{u'学', u'校'}));
    QCOMPARE(kanjiOf("人々"), QList<QChar>{u'人'});
    QCOMPARE(kanjiOf("日日"), QList<QChar>{u'日'});
    QCOMPARE(kanjiOf("あ"), QList<QChar>{});
}

// clang-format off
void CoreProgress::states_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<KanjiState>("state");
    QTest::newRow("right once") << "0o" << KanjiState::RightOnce;
    QTest::newRow("right twice on a day") << "0o 0o 0o" << KanjiState::RightOnce;
    QTest::newRow("right on two days") << "0o 3o" << KanjiState::RightOnce;
    QTest::newRow("right on three days: learned") << "0o 3o 9o" << KanjiState::Learned;
    QTest::newRow("wrong last time") << "0o 3o 9o 10x" << KanjiState::WrongLastTime;
    QTest::newRow("right after wrong: right once again") << "0o 3o 9o 10x 11o" << KanjiState::RightOnce;
    QTest::newRow("learned again after wrong") << "0x 1o 2o 3o" << KanjiState::Learned;
    QTest::newRow("only wrong") << "0x" << KanjiState::WrongLastTime;
}
// clang-format on

void CoreProgress::states()
{
    QFETCH(QString, script);
    QFETCH(KanjiState, state);
    const QHash<QChar, KanjiState> states = kanjiStates(marks("山", script));
    QCOMPARE(states.value(u'山'), state);
    QVERIFY(!states.contains(u'川'));
}

// Each kanji of an answer takes the problem's marks, beside those of its other problems.
void CoreProgress::twoKanjiAnswer()
{
    const QList<AnswerEntry> log = marks("学校", "0o 1o") + marks("学", "2o") + marks("校", "3x");
    const QHash<QChar, KanjiState> states = kanjiStates(log);
    QCOMPARE(states.value(u'学'), KanjiState::Learned);
    QCOMPARE(states.value(u'校'), KanjiState::WrongLastTime);
}

// clang-format off
void CoreProgress::grade_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("grade");
    QTest::newRow("nothing practised") << QStringList{} << 0;
    QTest::newRow("most of grade 3") << QStringList{"漢字", "漢"} << 3;
    QTest::newRow("most of grade 2") << QStringList{"山", "春", "秋", "漢"} << 2;
    QTest::newRow("as many: the lower grade") << QStringList{"漢", "春"} << 2;
    QTest::newRow("kanji of no grade only") << QStringList{"鬱", "あ"} << 0;
}
// clang-format on

void CoreProgress::grade()
{
    QFETCH(QStringList, answers);
    QFETCH(int, grade);
    QList<AnswerEntry> log;
    for (const QString &answer : answers) log.append(mark(0, true, answer));
    QCOMPARE(gradePractisedMost(log), grade);
}

// Across the logs: the kanji with the most ×, then the larger share wrong, then the kanji's
// order; a log counts once for a kanji however often it got it wrong; kanji never wrong are
// not listed; at most as many as asked for.
void CoreProgress::mistakes()
{
    QCOMPARE(firstClassDay(QDate(2026, 12, 30)), QDate(2026, 12, 1));
    const QList<QList<AnswerEntry>> logs = {
        marks("山", "0x 1x 2o") + marks("川", "0x 0o") + marks("学校", "0x"),
        marks("山", "0x") + marks("川", "1x") + marks("空", "0o"),
        marks("校", "3x 4o 5o 6o"),
    };
    const QList<KanjiMistakes> missed = classMistakes(logs);
    QCOMPARE(missed, (QList<KanjiMistakes>{
                         {u'山', 3, 4, 2}, {u'川', 2, 3, 2}, {u'校', 2, 5, 2}, {u'学', 1, 1, 1}}));
    QCOMPARE(classMistakes(logs, 1).size(), 1);
    QCOMPARE(classMistakes({marks("空", "0o")}), QList<KanjiMistakes>{});
}

// Ten problems: the most missed kanji's problem marked × most often first, each kanji in turn,
// then round again; the sets' problems with the kanji where the logs give too few; each
// problem once; fewer where the sets hold no more.
void CoreProgress::classSetMade()
{
    writeFile("a.kam",
              setFileBytes({"\"ヤマ1\",\"山\",1,2", "\"ヤマ2\",\"山\",1,2", "\"カワ1\",\"川\",1,2",
                            "\"カワ2\",\"川\",1,2", "\"ソラ\",\"空\",1,2"}));
    writeFile("b.kam", setFileBytes({"\"ヤマ3\",\"山\",1,2", "\"カワ3\",\"川\",1,2",
                                     "\"カワヤマ\",\"川山\",1,4"}));
    const QList<QList<AnswerEntry>> logs = {
        {mark(0, false, "山", "ヤマ2"), mark(1, false, "山", "ヤマ2"),
         mark(0, false, "山", "ヤマ1"), mark(0, false, "川", "カワ1"),
         mark(0, false, "川", "カワ1")},
        {mark(0, false, "山", "ヤマ2"), mark(0, false, "山", "ヤマ9")},
    };
    const QList<KanjiMistakes> missed = classMistakes(logs);
    QCOMPARE(missed.size(), 2);
    const QList<SetProblem> set = classSet(missed, logs, {"a.kam", "b.kam"}, QString());
    QStringList questions;
    for (const SetProblem &problem : set) questions << problem.mondai;
    QCOMPARE(questions,
             (QStringList{"ヤマ2", "カワ1", "ヤマ1", "カワ2", "ヤマ3", "カワ3", "カワヤマ"}));
    QCOMPARE(set[0].setFile, QStringLiteral("a.kam"));
    QCOMPARE(set[6].setFile, QStringLiteral("b.kam"));
    QCOMPARE(set[6].mojisu, qint16(4));
}

QTEST_GUILESS_MAIN(CoreProgress)
#include "core_progress.moc"
