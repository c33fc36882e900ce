// Where the program finds its parts and keeps its data: its own folder, where it can write
// there, or a system install's folders with the data folder the settings name (the user's
// setting winning over the system's), else the user's own; the platform working in it.
#include "platform/programfolders.h"
#include "platform/qtplatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class PlatformFolders : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ownFolder();
    void systemInstall_data();
    void systemInstall();
    void shippedSettingNamesNothing();
    void missingDataFolder();
    void singleCopyPerDataFolder();

private:
    // A file under the test's folder with these lines.
    void write(const QString &path, const QByteArray &text);
    QString at(const QString &path) const { return root->filePath(path); }

    std::unique_ptr<QTemporaryDir> root;
};

// Every case has a home, a user's and a system's configuration folder and a data home of its
// own under a temporary folder.
void PlatformFolders::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    for (const char *name : {"home", "etc/xdg"}) QVERIFY(QDir().mkpath(at(name)));
    qputenv("HOME", QFile::encodeName(at("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(at("home/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(at("home/.local/share")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(at("etc/xdg")));
}

void PlatformFolders::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    root.reset();
}

void PlatformFolders::write(const QString &path, const QByteArray &text)
{
    QVERIFY(QDir().mkpath(QFileInfo(at(path)).path()));
    QFile file(at(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A program folder of its own that takes files is everything at once, whatever the settings
// say; one that takes none keeps its parts and puts the data where the settings say.
void PlatformFolders::ownFolder()
{
    write("etc/xdg/piyomoji/piyomoji.conf", "[General]\nDataFolder=" + at("class").toUtf8());
    QVERIFY(QDir().mkpath(at("program")));
    const ProgramFolders own = findProgramFolders(at("program"));
    QCOMPARE(own.plugins, at("program"));
    QCOMPARE(own.shipped, at("program"));
    QCOMPARE(own.data, at("program"));

    const ProgramFolders readOnly = findProgramFolders(at("missing"));
    QCOMPARE(readOnly.plugins, at("missing"));
    QCOMPARE(readOnly.shipped, at("missing"));
    QCOMPARE(readOnly.data, at("class"));
}

// clang-format off
void PlatformFolders::systemInstall_data()
{
    QTest::addColumn<QByteArray>("user");   // the user's piyomoji.conf; empty: none
    QTest::addColumn<QByteArray>("system"); // the system's
    QTest::addColumn<QString>("data");      // the data folder, under the test's folder
    const QByteArray general = "[General]\nDataFolder=";
    QTest::newRow("no setting: the user's own") << QByteArray() << QByteArray()
                                                << "home/.local/share/piyomoji";
    QTest::newRow("the system's setting") << QByteArray() << general + "@/class-3"
                                          << "class-3";
    QTest::newRow("the user's setting wins") << general + "@/mine" << general + "@/class-3"
                                             << "mine";
    QTest::newRow("a user's file without the key") << QByteArray("[General]\nOther=1\n")
                                                   << general + "@/class-3" << "class-3";
    QTest::newRow("an empty setting is none") << general + "  " << general + "@/class-3"
                                              << "class-3";
    QTest::newRow("the key outside a group") << QByteArray() << QByteArray("DataFolder=@/class-3\n")
                                             << "class-3";
    QTest::newRow("the home folder as ~") << general + "~/piyo" << QByteArray() << "home/piyo";
    QTest::newRow("a relative path, from the home folder") << general + "piyo/3-1"
                                                           << QByteArray() << "home/piyo/3-1";
    QTest::newRow("a comma in the path") << general + "@/3年1組,2組" << QByteArray()
                                         << "3年1組,2組";
    QTest::newRow("a quoted path") << general + "\"@/a; b, c\"" << QByteArray() << "a; b, c";
    QTest::newRow("comments") << QByteArray("; DataFolder=@/no\n# DataFolder=@/no\n")
                              << QByteArray() << "home/.local/share/piyomoji";
}
// clang-format on

// A program in a bin folder is a system install: its plugins in ../lib/ARCH/piyomoji, its shipped
// files in ../share/piyomoji, its data in the folder the settings name (the user's first),
// else in the user's own, which is made; a named folder is never made.
void PlatformFolders::systemInstall()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(QString, data);
    const QByteArray rootPath = root->path().toUtf8();
    if (!user.isEmpty()) write("home/.config/piyomoji/piyomoji.conf", user.replace("@", rootPath));
    if (!system.isEmpty()) write("etc/xdg/piyomoji/piyomoji.conf", system.replace("@", rootPath));
    QVERIFY(QDir().mkpath(at("usr/bin")));
    const ProgramFolders folders = findProgramFolders(at("usr/bin"));
    QCOMPARE(folders.plugins, at("usr/" PIYOMOJI_SYSTEM_PLUGINS));
    QCOMPARE(folders.shipped, at("usr/share/piyomoji"));
    QCOMPARE(folders.data, at(data));
    QCOMPARE(QFileInfo(folders.data).isDir(), data == "home/.local/share/piyomoji");
    QCOMPARE(dataFolderSettingFiles(), (QStringList{at("home/.config/piyomoji/piyomoji.conf"),
                                                    at("etc/xdg/piyomoji/piyomoji.conf")}));
}

// The settings file the package installs explains the setting and sets nothing.
void PlatformFolders::shippedSettingNamesNothing()
{
    QFile shipped(QStringLiteral(PACKAGE_FOLDER "/piyomoji.conf"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    QVERIFY(text.contains("DataFolder="));
    write("etc/xdg/piyomoji/piyomoji.conf", text);
    QCOMPARE(configuredDataFolder(), QString());
}

// A data folder that cannot be entered (a share not mounted) is not written: the platform
// works in an empty folder of its own instead of where it was, and says it could not enter.
void PlatformFolders::missingDataFolder()
{
    QVERIFY(QDir::setCurrent(at("home")));
    QtPlatform sys(ProgramFolders{at("program"), at("program"), at("class")});
    QCOMPARE(sys.programFolder(), at("class"));
    QCOMPARE(sys.shippedFolder(), at("program"));
    QVERIFY(!sys.canWriteProgramFolder());
    QVERIFY(!sys.enterProgramFolder());
    QVERIFY(QDir::currentPath() != QDir(at("home")).canonicalPath());
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(at("class")));

    QVERIFY(QDir().mkpath(at("class")));
    QVERIFY(sys.enterProgramFolder());
    QCOMPARE(QDir::currentPath(), QDir(at("class")).canonicalPath());
    QVERIFY(sys.canWriteProgramFolder());
}

// One copy runs on a data folder on this machine, however the program was installed; copies
// on other data folders run beside it.
void PlatformFolders::singleCopyPerDataFolder()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(at("runtime")));
    QVERIFY(QDir().mkpath(at("runtime")));
    QFile::setPermissions(at("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char *name : {"class", "other"}) QVERIFY(QDir().mkpath(at(name)));
    QtPlatform first(ProgramFolders{at("a"), at("a"), at("class")});
    QtPlatform second(ProgramFolders{at("b"), at("b"), at("class")});
    QtPlatform other(ProgramFolders{at("a"), at("a"), at("other")});
    QVERIFY(first.claimSingleCopy());
    QVERIFY(!second.claimSingleCopy());
    QVERIFY(other.claimSingleCopy());
}

QTEST_GUILESS_MAIN(PlatformFolders)
#include "platform_folders.moc"
