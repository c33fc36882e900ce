// Printing and reading come through plugins, each loaded on its first use: before it, neither
// Qt Print Support nor the Zinnia library is in the process; a plugin that is missing means
// no printer and no reading.
#include "platform/qtplatform.h"
#include "platform/zinniarecognizer.h"

#include <QPagedPaintDevice>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <link.h>

using namespace piyomoji;

class PlatformPlugins : public QObject {
    Q_OBJECT
private slots:
    void printing_data();
    void printing();
    void reading_data();
    void reading();
};

namespace {

bool libraryLoaded(const char *name)
{
    return dl_iterate_phdr(
               [](dl_phdr_info *info, size_t, void *wanted) {
                   return std::strstr(info->dlpi_name, static_cast<const char *>(wanted)) ? 1 : 0;
               },
               const_cast<char *>(name)) != 0;
}

const char *const printSupport = "libQt6PrintSupport";
const char *const zinnia = "libzinnia";

} // namespace

// The rows run in turn: the missing plugin first, while nothing has loaded the library yet.
void PlatformPlugins::printing_data()
{
    QTest::addColumn<bool>("built"); // the plugins' folder is the build's, else an empty one
    QTest::newRow("no plugin") << false;
    QTest::newRow("the built plugin") << true;
}

// Making the platform loads nothing; asking for a printer loads the plugin. Without it there
// is no printer, and printing paints nothing.
void PlatformPlugins::printing()
{
    QFETCH(bool, built);
    QTemporaryDir empty;
    QVERIFY2(!libraryLoaded(printSupport), "Qt Print Support is in the process before any use");
    QtPlatform sys(built ? QStringLiteral(PLUGIN_FOLDER) : empty.path());
    QVERIFY(!libraryLoaded(printSupport));
    const bool printer = sys.hasPrinter();
    QCOMPARE(libraryLoaded(printSupport), built);
    if (built) return; // a printer is listed or not: that is the system's
    QVERIFY(!printer);
    bool painted = false;
    const auto paint = [&painted](QPagedPaintDevice &, int, int) { return painted = true; };
    QCOMPARE(sys.print(QStringLiteral("1ねん-01"), 2, paint), Platform::Printing::Failed);
    QVERIFY(!painted);
}

void PlatformPlugins::reading_data()
{
    QTest::addColumn<bool>("built");
    QTest::newRow("no plugin") << false;
    QTest::newRow("the built plugin") << true;
}

// Making the recognizer loads nothing; the first reading loads the plugin and the model, and a
// 一 written left to right reads as 一. Without the plugin nothing is read.
void PlatformPlugins::reading()
{
    QFETCH(bool, built);
    QTemporaryDir empty;
    QVERIFY2(!libraryLoaded(zinnia), "the Zinnia library is in the process before any reading");
    ZinniaRecognizer recognizer(ZinniaRecognizer::defaultModel,
                                built ? QStringLiteral(PLUGIN_FOLDER "/piyomoji-zinnia")
                                      : empty.filePath(QStringLiteral("piyomoji-zinnia")));
    QVERIFY(!libraryLoaded(zinnia));
    const Strokes one{{QPointF(10, 50), QPointF(50, 49), QPointF(90, 50)}};
    const Candidates read = recognizer.recognize(one, QSizeF(100, 100));
    QCOMPARE(libraryLoaded(zinnia), built);
    if (built) {
        QVERIFY(!read.isEmpty());
        QCOMPARE(read.first().text, QStringLiteral("一"));
    } else {
        QVERIFY(read.isEmpty());
    }
}

QTEST_MAIN(PlatformPlugins)
#include "platform_plugins.moc"
