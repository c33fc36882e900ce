// Collects the texts of the cover's first frame for the start-up benchmark's text floor: the
// cover is built as the program builds it, at the display's size, in this process on Qt's
// offscreen platform, and every text that its first frame shows (labels, button captions, the
// visible entries of the set list, the menu bar's titles) is written with its place, its
// alignment and its font. The font's family is the one the program's own font mapping
// resolves to, so the floor asks for the fonts the program ends up drawing with, found at
// once.
//
//   cover_texts WIDTHxHEIGHT PROGRAM_FOLDER OUTPUT
#include "bench/benchsupport.h"
#include "bench/paintedtexts.h"
#include "platform/app.h"
#include "platform/screens.h"
#include "start/frmhyosi.h"
#include "start/programscreens.h"
#include "start/toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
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

} // namespace

int main(int argc, char *argv[])
{
    try {
        int width = 0, height = 0;
        if (argc != 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2)
            throw std::runtime_error("usage: cover_texts WIDTHxHEIGHT PROGRAM_FOLDER OUTPUT");
        QApplication application(argc, argv);
        setUpToolkit(application);
        BenchPlatform platform(QSize(width, height), QString::fromLocal8Bit(argv[2]));
        App app{{}, {}, platform};
        useProgramScreens(app);
        frmhyosi *cover = openScreen<frmhyosi>(app);
        QCoreApplication::processEvents();
        writePaintedTexts(QString::fromLocal8Bit(argv[3]), firstFrameTexts(cover));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cover_texts: %s\n", error.what());
        return 1;
    }
}
