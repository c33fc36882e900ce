#include "benchsupport.h"

#include "fonts.h"
#include "screenstyle.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

namespace {
int timestamp = 0;
}

QString BenchPlatform::programFolder() const { return QCoreApplication::applicationDirPath(); }

void fillStore(ProblemStore &store)
{
    struct Problem {
        const char *mondai, *kotae;
        qint16 iti, mojisu;
    };
    static const Problem problems[] = {
        {"ヤマにのぼる", "山", 1, 2}, {"あおいソラ", "空", 4, 2},       {"カワであそぶ", "川", 1, 2},
        {"はやしのキ", "木", 5, 1},   {"ガッコウへいく", "学校", 1, 4}, {"ハナがさく", "花", 1, 2},
        {"あかいクルマ", "車", 4, 3}, {"メをあける", "目", 1, 1},       {"テンキがよい", "天気", 1, 3},
        {"おおきなイシ", "石", 5, 2},
    };
    for (int i = 0; i < 10; ++i) {
        store.mondai[i] = QString::fromUtf8(problems[i].mondai);
        store.kotae[i] = QString::fromUtf8(problems[i].kotae);
        store.iti[i] = problems[i].iti;
        store.mojisu[i] = problems[i].mojisu;
    }
    store.saigo = 9;
}


void useOffscreenScreen(const QTemporaryDir &folder, QSize size)
{
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(QStringLiteral(
                   R"({"windowFrameMargins":false,"screens":[{"name":"s","width":%1,"height":%2}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
}


void setUpAsTheProgram(QApplication &application, QTranslator &translator)
{
    application.setStyle(makeScreenStyle());
    application.setWindowIcon(QIcon(QStringLiteral(":/assets/piyomoji.svg")));
    if (translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
    installFontSubstitutes();
    QApplication::setFont(
        screenFont(QStringLiteral("ＭＳ Ｐゴシック"), QApplication::font().pointSizeF()));
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
}

void mouse(const QWidget &widget, QPointF at, QEvent::Type type, Qt::MouseButtons buttons,
           Qt::MouseButton button)
{
    QWindow *window = widget.window()->windowHandle();
    const QPointF local = widget.mapTo(widget.window(), at);
    timestamp += 4;
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons, button, type,
                        Qt::NoModifier, timestamp);
    QCoreApplication::processEvents();
}

void pauseMouse() { timestamp += 1000; }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
