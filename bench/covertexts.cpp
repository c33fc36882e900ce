// Collects the texts of the cover's first frame for the start-up benchmark: the cover is built
// as the program builds it, at the display's size, in this process on Qt's offscreen
// platform, and every text that its first frame shows (labels, button captions, the visible
// entries of the set list, the menu bar's titles) is written with its place, its alignment
// and its font, for the text floor (text_window). The font's family is the one the program's
// own font mapping resolves to, so the floor asks for the fonts the program ends up drawing
// with, found at once. Beside them go the probe, where the first entry of the set list shows
// its name (the benchmark counts the cover complete once that holds ink), and a web page that
// paints the same texts on a canvas, for a browser as a reference.
//
//   cover_texts WIDTHxHEIGHT PROGRAM_FOLDER OUTPUT_FOLDER
// writes OUTPUT_FOLDER/texts, OUTPUT_FOLDER/probe ("X Y WIDTH HEIGHT") and
// OUTPUT_FOLDER/page.html.
#include "bench/benchsupport.h"
#include "bench/paintedtexts.h"
#include "platform/app.h"
#include "platform/screens.h"
#include "start/frmhyosi.h"
#include "start/programscreens.h"
#include "start/toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace piyomoji;

namespace {

QFont asResolved(const QFont &font)
{
    QFont resolved(font);
    resolved.setFamilies({QFontInfo(font).family()});
    return resolved;
}

QRect on(const QWidget *window, const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

void addListEntries(QList<PaintedText> &texts, const QWidget *window, const QListWidget *list)
{
    const QWidget *view = list->viewport();
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        if (!view->rect().intersects(item)) continue;
        texts.append({on(window, view, item), Qt::AlignLeft | Qt::AlignVCenter,
                      asResolved(list->font()), list->item(row)->text()});
    }
}

void addMenuTitles(QList<PaintedText> &texts, const QWidget *window, const QMenuBar *bar)
{
    for (QAction *action : bar->actions())
        texts.append({on(window, bar, bar->actionGeometry(action)),
                      Qt::AlignCenter | Qt::TextShowMnemonic, asResolved(bar->font()),
                      action->text()});
}

QList<PaintedText> firstFrameTexts(const QWidget *cover)
{
    QList<PaintedText> texts;
    for (const QWidget *w : cover->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(cover)) continue;
        const QRect all = on(cover, w, w->rect());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            texts.append({all, int(label->alignment()), asResolved(label->font()), label->text()});
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            texts.append({all, Qt::AlignCenter | Qt::TextShowMnemonic, asResolved(button->font()),
                          button->text()});
        else if (const auto *list = qobject_cast<const QListWidget *>(w))
            addListEntries(texts, cover, list);
        else if (const auto *bar = qobject_cast<const QMenuBar *>(w))
            addMenuTitles(texts, cover, bar);
    }
    return texts;
}

// Where the first visible entry of the set list shows its name, on the window.
QRect firstEntry(const QWidget *cover)
{
    const auto *list = cover->findChild<QListWidget *>(QStringLiteral("File1"));
    if (!list || list->count() == 0) throw std::runtime_error("the cover lists no sets");
    const QWidget *view = list->viewport();
    QRect item = list->visualItemRect(list->item(0)) & view->rect();
    const int text = int(QFontMetricsF(list->font()).horizontalAdvance(list->item(0)->text()));
    item.setWidth(std::min(item.width(), text));
    if (item.isEmpty()) throw std::runtime_error("the set list shows no entry");
    return on(cover, view, item);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray probeLine(const QRect &r)
{
    return QStringLiteral("%1 %2 %3 %4\n")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toUtf8();
}

// A page with one canvas the size of the window that paints the texts in black on the
// window's grey, each in its font at its place, and then says so on the browser's console
// ("painted") once the frame that shows them is out.
QByteArray canvasPage(const QList<PaintedText> &texts)
{
    QJsonArray drawn;
    for (const PaintedText &t : texts) {
        const QFontMetricsF metrics(t.font);
        const QRectF line = metrics.boundingRect(QRectF(t.rect), t.flags, t.text);
        const QString font = QStringLiteral("%1%2px \"%3\"")
                                 .arg(t.font.bold() ? QStringLiteral("bold ") : QString())
                                 .arg(QFontInfo(t.font).pixelSize())
                                 .arg(QFontInfo(t.font).family());
        QString text = t.text;
        if (t.flags & Qt::TextShowMnemonic) text.remove(u'&');
        drawn.append(QJsonObject{{"font", font},
                                 {"x", line.left()},
                                 {"y", line.top() + metrics.ascent()},
                                 {"text", text}});
    }
    return QByteArrayLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                             "<style>html, body { margin: 0; overflow: hidden; }</style></head>\n"
                             "<body><canvas id=\"c\"></canvas><script>\n"
                             "const texts = ") +
           QJsonDocument(drawn).toJson(QJsonDocument::Compact) +
           QByteArrayLiteral(
               ";\n"
               "const canvas = document.getElementById('c');\n"
               "canvas.width = innerWidth;\n"
               "canvas.height = innerHeight;\n"
               "const g = canvas.getContext('2d');\n"
               "g.fillStyle = '#efefef';\n"
               "g.fillRect(0, 0, canvas.width, canvas.height);\n"
               "g.fillStyle = '#000000';\n"
               "for (const t of texts) { g.font = t.font; g.fillText(t.text, t.x, t.y); }\n"
               "requestAnimationFrame(() => setTimeout(() => console.log('painted'), 0));\n"
               "</script></body></html>\n");
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        int width = 0, height = 0;
        if (argc != 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2)
            throw std::runtime_error(
                "usage: cover_texts WIDTHxHEIGHT PROGRAM_FOLDER OUTPUT_FOLDER");
        QApplication application(argc, argv);
        setUpToolkit(application);
        BenchPlatform platform(QSize(width, height), QString::fromLocal8Bit(argv[2]));
        App app{{}, {}, platform};
        useProgramScreens(app);
        frmhyosi *cover = openScreen<frmhyosi>(app);
        QCoreApplication::processEvents();
        const QDir output(QString::fromLocal8Bit(argv[3]));
        const QList<PaintedText> texts = firstFrameTexts(cover);
        writePaintedTexts(output.filePath(QStringLiteral("texts")), texts);
        writeFile(output.filePath(QStringLiteral("probe")), probeLine(firstEntry(cover)));
        writeFile(output.filePath(QStringLiteral("page.html")), canvasPage(texts));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cover_texts: %s\n", error.what());
        return 1;
    }
}
