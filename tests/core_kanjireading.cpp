// KANJIDIC read from its file (EUC-JP) and its entries, how a stretch reads an answer's kanji
// (the cut into readings, the kana a school drill prints them in), and whether an answer
// reads as its stretch with KANJIDIC and with MeCab's reading of the sentence.
#include "core/kanjidic.h"
#include "core/kanjireading.h"
#include "tests/support/bytes.h"
#include "tests/support/fixeddictionary.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class CoreKanjiReading : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void unreadableFile();
    void parts_data();
    void parts();
    void readsAsStretch_data();
    void readsAsStretch();
};

// clang-format off
void CoreKanjiReading::entries_data()
{
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("kun");
    QTest::newRow("on and kun, name readings after T1 left out")
        << "山" << 3 << QStringList{"サン", "セン"} << QStringList{"やま"};
    QTest::newRow("okurigana after the dot")
        << "曲" << 6 << QStringList{"キョク"} << QStringList{"ま.がる", "ま.げる", "くま"};
    QTest::newRow("prefix and suffix hyphens dropped")
        << "外" << 5 << QStringList{"ガイ", "ゲ"}
        << QStringList{"そと", "ほか", "はず.す", "はず.れる", "と"};
    QTest::newRow("a reading twice, once with its hyphen") << "目" << 5 << QStringList{"モク", "ボク"}
                                                          << QStringList{"め", "ま"};
    QTest::newRow("on readings alone") << "校" << 10 << QStringList{"コウ", "キョウ"}
                                      << QStringList{};
    QTest::newRow("the second name marker T2 ends the readings too")
        << "川" << 3 << QStringList{"セン"} << QStringList{"かわ"};
}
// clang-format on

void CoreKanjiReading::entries()
{
    QFETCH(QString, kanji);
    QFETCH(int, strokes);
    QFETCH(QStringList, on);
    QFETCH(QStringList, kun);
    const auto table = readKanjidic(QStringLiteral(TEST_DATA "/kanjidic-excerpt"));
    QVERIFY(table);
    QVERIFY(!table->contains(u'#'));
    const KanjiEntry entry = table->value(kanji[0]);
    QCOMPARE(entry.strokes, strokes);
    QCOMPARE(entry.on, on);
    QCOMPARE(entry.kun, kun);
}

void CoreKanjiReading::unreadableFile()
{
    QTemporaryDir dir;
    QVERIFY(!readKanjidic(dir.filePath(QStringLiteral("none"))));
    // Bytes that are no EUC-JP.
    writeFile(dir.filePath(QStringLiteral("broken")), QByteArray("\xff\xfe\xfd", 3));
    QVERIFY(!readKanjidic(dir.filePath(QStringLiteral("broken"))));
}

// clang-format off
void CoreKanjiReading::parts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stretch");
    QTest::addColumn<QString>("school"); // the kana a drill prints; empty: no cut
    QTest::newRow("kun, in katakana") << "山" << "ヤマ" << "やま";
    QTest::newRow("kun, in hiragana") << "山" << "やま" << "やま";
    QTest::newRow("on") << "山" << "サン" << "サン";
    QTest::newRow("kun without its okurigana") << "曲" << "マ" << "ま";
    QTest::newRow("two kanji, both on") << "天気" << "テンキ" << "テンキ";
    QTest::newRow("two kanji, a small ッ in place of the last kana") << "学校" << "ガッコウ"
                                                                   << "ガッコウ";
    QTest::newRow("two kanji, the second voiced") << "時計" << "トケイ" << "";
    QTest::newRow("voiced inside a word") << "川" << "ガワ" << "がわ";
    QTest::newRow("a p-sound") << "花" << "パナ" << "ぱな";
    QTest::newRow("a kun and an on") << "元気" << "もとキ" << "もとキ";
    QTest::newRow("not a reading") << "山" << "カワ" << "";
    QTest::newRow("a stretch too short for two kanji") << "天気" << "テ" << "";
    QTest::newRow("a kanji KANJIDIC does not list") << "鬱" << "ウツ" << "";
}
// clang-format on

void CoreKanjiReading::parts()
{
    QFETCH(QString, answer);
    QFETCH(QString, stretch);
    QFETCH(QString, school);
    const FixedDictionary dictionary;
    const auto cut = readingParts(answer, stretch, dictionary);
    QCOMPARE(cut.has_value(), !school.isEmpty());
    if (cut) QCOMPARE(cut->size(), answer.size());
    // Where there is no cut, the drill prints the stretch as written.
    QCOMPARE(schoolKana(answer, stretch, &dictionary), school.isEmpty() ? stretch : school);
    QCOMPARE(schoolKana(answer, stretch, nullptr), stretch);
}

// clang-format off
void CoreKanjiReading::readsAsStretch_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<QString>("mecab"); // MeCab's reading of the sentence with the answer in
    QTest::addColumn<int>("reads");     // 1 yes, 0 no, -1 cannot tell

    QTest::newRow("KANJIDIC's kun") << "ヤマにのぼる" << "山" << 1 << 2 << "" << 1;
    QTest::newRow("a word read as a whole, MeCab reads it") << "トケイをみる" << "時計" << 1 << 3
                                                            << "トケイヲミル" << 1;
    QTest::newRow("one off: the stretch takes the wrong kana")
        << "おおきなコエ" << "声" << 4 << 2 << "オオキ声エ" << 0;
    QTest::newRow("the right stretch of the same") << "おおきなコエ" << "声" << 5 << 2 << "" << 1;
    QTest::newRow("another kanji's reading") << "カワであそぶ" << "山" << 1 << 2
                                             << "ヤマデアソブ" << 0;
    QTest::newRow("a lower kanji of the question reads as any kana")
        << "大きなイシ" << "石" << 4 << 2 << "オオキナイシ" << 1;
    QTest::newRow("MeCab reads it, KANJIDIC does not") << "ゴゴのじゅぎょう" << "午後" << 1 << 2
                                                      << "ゴゴノジュギョウ" << 1;
    QTest::newRow("no stretch") << "ヤマにのぼる" << "山" << 0 << 2 << "" << -1;
    QTest::newRow("a stretch past the end") << "ヤマ" << "山" << 2 << 5 << "" << -1;
}
// clang-format on

// KANJIDIC says yes where the stretch is the kanji's readings; else MeCab decides, and
// without MeCab nothing can be told, as KANJIDIC alone cannot say no.
void CoreKanjiReading::readsAsStretch()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(QString, mecab);
    QFETCH(int, reads);
    FixedDictionary dictionary;
    const QString sentence = question.left(iti - 1) + answer + question.mid(iti - 1 + mojisu);
    if (!mecab.isEmpty()) dictionary.readings.insert(sentence, mecab);
    const auto told = piyomoji::readsAsStretch(question, answer, iti, mojisu, dictionary);
    QCOMPARE(told.has_value(), reads >= 0);
    if (told) QCOMPARE(*told, reads == 1);

    const FixedDictionary withoutMecab(false);
    const auto alone = piyomoji::readsAsStretch(question, answer, iti, mojisu, withoutMecab);
    if (reads == 1 && mecab.isEmpty())
        QCOMPARE(alone, std::optional<bool>(true));
    else if (reads == 0)
        QCOMPARE(alone, std::optional<bool>());
}

QTEST_GUILESS_MAIN(CoreKanjiReading)
#include "core_kanjireading.moc"
