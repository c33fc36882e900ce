// The names of problem sets: which file names the cover lists, with the shipped sets beside
// the program's folder's, and the set's name as a results file records it whatever the file is
// called.
#include "core/resultslog.h"
#include "core/setname.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class CoreSetName : public QObject {
    Q_OBJECT
private slots:
    void listed_data();
    void listed();
    void shippedBeside_data();
    void shippedBeside();
    void recordable_data();
    void recordable();
    void everyCharacterIsRecorded();
};

namespace {

const QString notRecorded = QStringLiteral("(not recorded)");

// A results file holding one run on a set of this name, read back: the name in the record.
std::optional<QString> recordedAndReadBack(const QString &naiyou)
{
    SharedState state;
    state.naiyou = naiyou;
    ResultsLog log;
    log.kekka_tuika(state, QStringLiteral("１年"), QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    const auto bytes = log.fileBytes();
    if (!bytes) return std::nullopt;
    ResultsLog back;
    if (!back.read(*bytes) || back.kensu != 1) return std::nullopt;
    return back.records[0][ResultsCell::Set];
}

} // namespace

void CoreSetName::listed_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("listed");
    QTest::newRow("a .kam file") << "mondai.kam" << true;
    QTest::newRow("a Japanese name") << "２ねんのかんじ.kam" << true;
    QTest::newRow("upper case") << "MONDAI.KAM" << true;
    QTest::newRow(".ka1") << "a.ka1" << true;
    QTest::newRow(".ka6") << "a.ka6" << true;
    QTest::newRow("a dot inside the name") << "3.5ねん.kam" << true;
    QTest::newRow(".ka7") << "a.ka7" << false;
    QTest::newRow(".ka0") << "a.ka0" << false;
    QTest::newRow("another extension") << "mondai.txt" << false;
    QTest::newRow("a dot inside, no extension of a set") << "3.5ねん" << false;
    QTest::newRow("no extension") << "mondai" << false;
    QTest::newRow("a longer extension") << "mondai.kamx" << false;
    QTest::newRow("a set's extension in front") << "mondai.kam.bak" << false;
    QTest::newRow("hidden") << ".mondai.kam" << false;
    QTest::newRow("the extension alone, hidden") << ".kam" << false;
}

// The rule says what the cover's listing of its folder shows: the same patterns, hidden
// files left out, in any case.
void CoreSetName::listed()
{
    QFETCH(QString, fileName);
    QFETCH(bool, listed);
    QCOMPARE(isListedSetFile(fileName), listed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(QDir(dir.path()).entryList(setFilePatterns(), QDir::Files),
             listed ? QStringList{fileName} : QStringList());
}

void CoreSetName::shippedBeside_data()
{
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QStringList>("shipped");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no shipped sets")
        << QStringList{"b.kam", "a.ka1"} << QStringList{} << QStringList{"a.ka1", "b.kam"};
    QTest::newRow("shipped sets alone")
        << QStringList{} << QStringList{"2ねん-01.ka2", "x.txt"} << QStringList{"2ねん-01.ka2"};
    QTest::newRow("sorted among the folder's")
        << QStringList{"1ねん-02.kam", "あ.kam"} << QStringList{"1ねん-01.ka1", "1ねん-03.ka1"}
        << QStringList{"1ねん-01.ka1", "1ねん-02.kam", "1ねん-03.ka1", "あ.kam"};
    QTest::newRow("a name in both, once")
        << QStringList{"1ねん-01.ka1"} << QStringList{"1ねん-01.ka1", "1ねん-02.ka1"}
        << QStringList{"1ねん-01.ka1", "1ねん-02.ka1"};
    // Names differing in case are different files here.
    QTest::newRow("another case is another name")
        << QStringList{"A.KAM"} << QStringList{"a.kam"} << QStringList{"A.KAM", "a.kam"};
}

// The cover lists the program's folder's sets and the shipped ones beside them, a name in both
// once; the file read for it is the program's folder's where it has one. The folder listed as
// both lists its sets once.
void CoreSetName::shippedBeside()
{
    QFETCH(QStringList, own);
    QFETCH(QStringList, shipped);
    QFETCH(QStringList, listed);
    QTemporaryDir ownDir, shippedDir;
    const auto make = [](const QTemporaryDir &dir, const QStringList &names) {
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    };
    make(ownDir, own);
    make(shippedDir, shipped);
    QCOMPARE(listedSetFiles(ownDir.path(), shippedDir.path()), listed);
    QCOMPARE(listedSetFiles(ownDir.path(), ownDir.path() + "/."),
             listedSetFiles(ownDir.path(), {}));

    QVERIFY(QDir::setCurrent(ownDir.path()));
    for (const QString &name : listed)
        QCOMPARE(listedSetPath(name, shippedDir.path()),
                 own.contains(name) ? name : shippedDir.filePath(name));
    // A set gone since the listing is read where the folder's would be, and fails there.
    QCOMPARE(listedSetPath("gone.kam", shippedDir.path()), QStringLiteral("gone.kam"));
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

// clang-format off
void CoreSetName::recordable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("whole"); // nothing of it is lost

    QTest::newRow("kana, kanji and digits") << "２ねんのかんじ-01" << "２ねんのかんじ-01" << true;
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("commas and blanks, which a quoted text holds")
        << "あ, い 1" << "あ, い 1" << true;
    QTest::newRow("full-width forms of code page 932")
        << "～∥－￠￡￢①" << "～∥－￠￡￢①" << true;
    // The characters that code page 932 takes one way only, by the round trip of glibc's
    // table: each is recorded as the character it reads back as.
    QTest::newRow("wave dash U+301C") << "なみ\u301cせん" << "なみ\uff5eせん" << true;
    QTest::newRow("double vertical line U+2016") << "\u2016" << "\u2225" << true;
    QTest::newRow("minus sign U+2212") << "\u2212" << "\uff0d" << true;
    QTest::newRow("cent sign U+00A2") << "\u00a2" << "\uffe0" << true;
    QTest::newRow("pound sign U+00A3") << "\u00a3" << "\uffe1" << true;
    QTest::newRow("not sign U+00AC") << "\u00ac" << "\uffe2" << true;
    QTest::newRow("em dash U+2014") << "\u2014" << "\u2015" << true;
    QTest::newRow("yen sign U+00A5") << "\u00a5" << "\\" << true;
    QTest::newRow("overline U+203E") << "\u203e" << "~" << true;
    QTest::newRow("a double quote") << "a\"b" << "a”b" << false;
    QTest::newRow("line ends") << "a\rb\nc" << "a？b？c" << false;
    QTest::newRow("hangul") << "한글" << "？？" << false;
    QTest::newRow("an emoji, one character of two UTF-16 units") << "ぴよ🐤" << "ぴよ？" << false;
    QTest::newRow("a kanji beyond code page 932") << "\U00020bb7野家" << "？野家" << false;
    QTest::newRow("a tag character, which iconv writes as nothing")
        << "a\U000e0041b" << "a？b" << false;
    QTest::newRow("decomposed kana, composed") << "か\u3099くねん" << "がくねん" << true;
    QTest::newRow("a compatibility ideograph, composed to its kanji") << "\uf929" << "朗" << true;
    QTest::newRow("decomposed e acute: one character, outside code page 932")
        << "cafe\u0301" << "caf？" << false;
    QTest::newRow("a mark that composes with nothing") << "か\u0301" << "か？" << false;
}
// clang-format on

// The name recorded is composed, with look-alikes as code page 932 gives them back, ” for
// a double quote and ？ for a character lost; a results file holds it and gives it back
// unchanged, and recording it again changes nothing.
void CoreSetName::recordable()
{
    QFETCH(QString, name);
    QFETCH(QString, recorded);
    QFETCH(bool, whole);
    QCOMPARE(recordableName(name), recorded);
    QCOMPARE(isRecordableName(name), whole);
    QCOMPARE(recordedAndReadBack(recorded).value_or(notRecorded), recorded);
    QCOMPARE(recordableName(recorded), recorded);
    QVERIFY(isRecordableName(recorded));
}

// Every character of the basic plane, made recordable, goes into a results file and comes
// back. Code page 932 holds none above it; the table has the cases there.
void CoreSetName::everyCharacterIsRecorded()
{
    std::u32string all;
    for (char32_t c = 1; c <= 0xffff; ++c)
        if (c < 0xd800 || c > 0xdfff) all += c;
    const QString recorded = recordableName(QString::fromUcs4(all.data(), qsizetype(all.size())));
    QCOMPARE(recordedAndReadBack(recorded).value_or(notRecorded), recorded);
    QVERIFY(isRecordableName(recorded));
}

QTEST_APPLESS_MAIN(CoreSetName)
#include "core_setname.moc"
