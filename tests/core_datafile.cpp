// Saving a data file: what saves cut off by a kill left beside it goes at the next save of
// that file, and nothing else does.
#include "core/datafile.h"
#include "tests/support/bytes.h"
#include "tests/support/tempfolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class CoreDataFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saveRemovesItsLeftovers_data();
    void saveRemovesItsLeftovers();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void CoreDataFile::init() { QVERIFY(enterTemporaryFolder(dir)); }

// clang-format off
void CoreDataFile::saveRemovesItsLeftovers_data()
{
    QTest::addColumn<QString>("saved");   // the file saved, relative to the working folder
    QTest::addColumn<QString>("planted"); // a file beside it before the save
    QTest::addColumn<bool>("goes");
    // What QSaveFile leaves: the file's name, a dot and six letters A-Z, a-z.
    QTest::newRow("shared results") << "piyo2.dat" << "piyo2.dat.AbCdEf" << true;
    QTest::newRow("capitals only") << "piyo2.dat" << "piyo2.dat.QWERTY" << true;
    QTest::newRow("a learner's results") << "たろう.dat" << "たろう.dat.xyzXYZ" << true;
    QTest::newRow("the learner list") << "k0siyou.dat" << "k0siyou.dat.abcdef" << true;
    QTest::newRow("a problem set in another folder")
        << "sets/さくら.kam" << "sets/さくら.kam.MnOpQr" << true;
    // Look-alikes stay.
    QTest::newRow("five letters") << "piyo2.dat" << "piyo2.dat.AbCdE" << false;
    QTest::newRow("seven letters") << "piyo2.dat" << "piyo2.dat.AbCdEfG" << false;
    QTest::newRow("a digit") << "piyo2.dat" << "piyo2.dat.AbC1Ef" << false;
    QTest::newRow("an underscore") << "piyo2.dat" << "piyo2.dat.AbC_Ef" << false;
    QTest::newRow("kana") << "piyo2.dat" << "piyo2.dat.よめないです" << false;
    QTest::newRow("no dot") << "piyo2.dat" << "piyo2.datAbCdEfG" << false;
    QTest::newRow("another file's leftover") << "piyo2.dat" << "たろう.dat.AbCdEf" << false;
    QTest::newRow("a name ending in the file's name") << "piyo2.dat" << "xpiyo2.dat.AbCdEf"
                                                       << false;
    QTest::newRow("another case") << "piyo2.dat" << "PIYO2.DAT.AbCdEf" << false;
    QTest::newRow("a set aside file") << "piyo2.dat" << "piyo2.dat.よめない" << false;
}
// clang-format on

void CoreDataFile::saveRemovesItsLeftovers()
{
    QFETCH(QString, saved);
    QFETCH(QString, planted);
    QFETCH(bool, goes);
    QVERIFY(QDir().mkpath(QFileInfo(saved).path()));
    writeFile(planted, "left behind");
    QVERIFY(saveDataFile(saved, "0\r\n"));
    QCOMPARE(fileContent(saved), QByteArray("0\r\n"));
    QCOMPARE(QFile::exists(planted), !goes);
    if (!goes) QCOMPARE(fileContent(planted), QByteArray("left behind"));
}

QTEST_GUILESS_MAIN(CoreDataFile)
#include "core_datafile.moc"
