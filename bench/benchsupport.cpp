/*
 * Sets up Qt on an offscreen screen, fills a store with sample problems and feeds Qt mouse events,
 * for benchmarks that build screens in their own process. OffscreenProgram writes the screen
 * configuration and sets the environment before it creates the application, because Qt reads both
 * during that construction. The mouse functions share one simulated clock, so the time between
 * events is stated, not waited for.
 */
#include "bench/benchsupport.h"

#include "start/toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

namespace piyomoji {

namespace {

int timestamp = 0;

// Qt's offscreen platform told to show one screen of the size, from a configuration file in
// the folder, and a runtime folder where the process has none.
void useOffscreenScreen(const QTemporaryDir &folder, QSize size)
{
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(
        QStringLiteral(
            R"({"windowFrameMargins":false,"screens":[{"name":"s","width":%1,"height":%2}]})")
            .arg(size.width())
            .arg(size.height())
            .toUtf8());
    file.close();
    // Replaces a platform the environment may already name, so the run is offscreen even when
    // started from a desktop session.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

} // namespace

BenchPlatform::BenchPlatform(QSize displaySize, const QString &programFolder)
    : display(displaySize), folder(programFolder)
{}

bool BenchPlatform::enterProgramFolder() { return QDir::setCurrent(folder); }

void fillStore(ProblemStore &store)
{
    struct Problem {
        const char *mondai, *kotae;
        qint16 iti, mojisu;
    };
    static const Problem problems[] = {
        {"ヤマにのぼる", "山", 1, 2},     {"あおいソラ", "空", 4, 2},
        {"カワであそぶ", "川", 1, 2},     {"はやしのキ", "木", 5, 1},
        {"ガッコウへいく", "学校", 1, 4}, {"ハナがさく", "花", 1, 2},
        {"あかいクルマ", "車", 4, 3},     {"メをあける", "目", 1, 1},
        {"テンキがよい", "天気", 1, 3},   {"おおきなイシ", "石", 5, 2},
    };
    for (int i = 0; i < 10; ++i) {
        store.mondai[i] = QString::fromUtf8(problems[i].mondai);
        store.kotae[i] = QString::fromUtf8(problems[i].kotae);
        store.iti[i] = problems[i].iti;
        store.mojisu[i] = problems[i].mojisu;
    }
    // The last index the loop above wrote, not the number of problems.
    store.saigo = 9;
}

OffscreenProgram::OffscreenProgram(int &argc, char **argv, QSize screen)
{
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    useOffscreenScreen(dir, screen);
    application = std::make_unique<QApplication>(argc, argv);
    setUpToolkit(*application);
    loadQtTranslation(*application, translator);
    setUpAfterFirstFrame(*application);
}

// Members go in reverse order of declaration, so the application is gone before the folder is
// removed. Defined here because the header only declares QApplication, and unique_ptr needs the
// whole type to delete it.
OffscreenProgram::~OffscreenProgram() = default;

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) ++paints;
    // The base class returns false, so a counted paint event still reaches the widget.
    return QObject::eventFilter(watched, event);
}

void mouse(const QWidget &widget, QPointF at, QEvent::Type type, Qt::MouseButtons buttons,
           Qt::MouseButton button)
{
    // A top-level widget has no window handle until its native window exists, so the widget's
    // window must be shown first.
    QWindow *window = widget.window()->windowHandle();
    const QPointF local = widget.mapTo(widget.window(), at);
    timestamp += 4;
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons, button, type,
                        Qt::NoModifier, timestamp);
    QCoreApplication::processEvents();
}

// Nothing sleeps: the next event is merely stamped later than Qt's default double-click interval
// of 400 ms.
void pauseMouse() { timestamp += 1000; }

} // namespace piyomoji
