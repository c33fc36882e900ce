// KANJIDIC and MeCab as the program opens them (the sentence plugin as built, Debian's
// dictionaries): opened on a thread of their own when first asked for, telling those who
// wait; real problems' readings checked; any of them missing.
#include "core/kanjireading.h"
#include "platform/dictionaries.h"

#include <QDir>
#include <QtTest>

using namespace piyomoji;

// Checks that LazyDictionaries delivers a usable Dictionary, or null when no part of it can be
// opened. Each case builds its own LazyDictionaries from a kanji dictionary, a sentence dictionary
// and a plugin path, so no state passes between cases. A Dictionary is reached either through
// whenOpen, which may return null first and call back later through the event loop, or through
// open, which gives the result directly. The data functions supply the rows for the slots of the
// same name.
class PlatformDictionaries : public QObject {
    Q_OBJECT
private slots:
    void opened();
    void readings_data();
    void readings();
    void missing_data();
    void missing();
};

namespace {

QString plugin() { return QDir(QStringLiteral(PLUGIN_FOLDER)).filePath("piyomoji-mecab"); }

} // namespace

// Asked while opening, the dictionaries give nothing and tell the receiver once they are open.
void PlatformDictionaries::opened()
{
    LazyDictionaries dictionaries(LazyDictionaries::defaultKanjidic,
                                  LazyDictionaries::defaultIpadic, plugin());
    QObject receiver;
    int told = 0;
    // Either result is valid here, as the opening may or may not be finished by now; the expected
    // number of calls depends on which one it was.
    const Dictionary *now = dictionaries.whenOpen(&receiver, [&told] { ++told; });
    if (!now) QTRY_COMPARE(told, 1);
    // Shares the counter with the first request, so a callback made although the dictionary is
    // returned at once would show up in the final count.
    const Dictionary *dictionary = dictionaries.whenOpen(&receiver, [&told] { ++told; });
    QVERIFY(dictionary);
    QCOMPARE(dictionaries.open(), dictionary);
    QCOMPARE(dictionary->kanji(u'山')->strokes, 3);
    // KANJIDIC puts a dot between the part of a reading that the kanji covers and its okurigana.
    QCOMPARE(dictionary->kanji(u'学')->kun, QStringList{"まな.ぶ"});
    QCOMPARE(dictionary->reading(QStringLiteral("山にのぼる")), QStringLiteral("ヤマニノボル"));
    // Lets a callback still queued arrive before the count is compared; without this a surplus
    // call could go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(told, now ? 0 : 1);
}

// clang-format off
void PlatformDictionaries::readings_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    // The stretch starts at iti, counted from 1, and is mojisu characters long: in おおきなコエ, 5 and 2
    // give コエ, while 4 and 2 give なコ.
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("reads");
    QTest::newRow("right") << "おおきなコエ" << "声" << 5 << 2 << true;
    QTest::newRow("one off") << "おおきなコエ" << "声" << 4 << 2 << false;
    QTest::newRow("kun") << "ヤマにのぼる" << "山" << 1 << 2 << true;
    QTest::newRow("another kanji") << "カワであそぶ" << "山" << 1 << 2 << false;
    QTest::newRow("read as a whole") << "トケイをみる" << "時計" << 1 << 3 << true;
    QTest::newRow("two kanji, on") << "ゴゴのじゅぎょう" << "午後" << 1 << 2 << true;
    // The stretch holds only マ; the がる after it is the okurigana of 曲がる.
    QTest::newRow("okurigana after the stretch") << "えだがマがる" << "曲" << 4 << 1 << true;
    QTest::newRow("a lower kanji around it") << "大きなイシ" << "石" << 4 << 2 << true;
    QTest::newRow("the reading of another word") << "テンキがよい" << "天下" << 1 << 3 << false;
}
// clang-format on

void PlatformDictionaries::readings()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, reads);
    LazyDictionaries dictionaries(LazyDictionaries::defaultKanjidic,
                                  LazyDictionaries::defaultIpadic, plugin());
    const Dictionary *dictionary = dictionaries.open();
    QVERIFY(dictionary);
    // The result is an optional, so an empty one fails the row even where false is expected.
    QCOMPARE(readsAsStretch(question, answer, iti, mojisu, *dictionary), std::optional(reads));
}

void PlatformDictionaries::missing_data()
{
    QTest::addColumn<QString>("kanjidic");
    QTest::addColumn<QString>("ipadic");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("kanji");
    QTest::addColumn<bool>("sentences");
    const QString none = QStringLiteral("/nonexistent/piyomoji");
    QTest::newRow("all there") << LazyDictionaries::defaultKanjidic
                               << LazyDictionaries::defaultIpadic << plugin() << true << true;
    QTest::newRow("no KANJIDIC") << none << LazyDictionaries::defaultIpadic << plugin() << false
                                 << true;
    QTest::newRow("no IPADIC") << LazyDictionaries::defaultKanjidic << none << plugin() << true
                               << false;
    // Sentence readings need both the plugin and IPADIC, so losing either one turns them off while
    // kanji lookups go on.
    QTest::newRow("no plugin") << LazyDictionaries::defaultKanjidic
                               << LazyDictionaries::defaultIpadic << none << true << false;
    QTest::newRow("nothing") << none << none << none << false << false;
}

// What is missing reads nothing; the rest still works; with nothing, there is no dictionary,
// and those who waited are told all the same.
void PlatformDictionaries::missing()
{
    QFETCH(QString, kanjidic);
    QFETCH(QString, ipadic);
    QFETCH(QString, plugin);
    QFETCH(bool, kanji);
    QFETCH(bool, sentences);
    LazyDictionaries dictionaries(kanjidic, ipadic, plugin);
    QObject receiver;
    bool told = false;
    // A null return covers both "still opening" and "opened with nothing", so the callback has to
    // come in either case.
    if (!dictionaries.whenOpen(&receiver, [&told] { told = true; })) QTRY_VERIFY(told);
    const Dictionary *dictionary = dictionaries.open();
    // One working part is enough for a dictionary; only the last row expects null, and it must
    // return before the lookups below.
    QCOMPARE(dictionary != nullptr, kanji || sentences);
    if (!dictionary) return;
    QCOMPARE(dictionary->kanji(u'山') != nullptr, kanji);
    QCOMPARE(dictionary->reading(QStringLiteral("山")).has_value(), sentences);
}

// Runs without a display, yet still provides the application object whose event loop the waiting
// cases rely on.
QTEST_GUILESS_MAIN(PlatformDictionaries)
#include "platform_dictionaries.moc"
