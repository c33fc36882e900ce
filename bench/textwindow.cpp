// The fairer floor for start-up: a bare Qt window of the cover's size and position that
// paints the cover's texts (collected by cover_texts) in the same fonts and sizes at the same
// places, and nothing else. So it pays, beside loading Qt, connecting to the display and
// painting one full-screen frame, for setting up the fonts and drawing the glyphs, but for
// none of the program's own work.
//
//   text_window TEXTS
#include "bench/paintedtexts.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <exception>

using namespace piyomoji;

namespace {

class TextWindow : public QWidget {
public:
    explicit TextWindow(QList<PaintedText> texts) : shown(std::move(texts)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (const PaintedText &t : shown) {
            painter.setFont(t.font);
            painter.drawText(t.rect, t.flags, t.text);
        }
    }

private:
    QList<PaintedText> shown;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: text_window TEXTS\n");
        return 2;
    }
    try {
        TextWindow window(readPaintedTexts(QString::fromLocal8Bit(argv[1])));
        const QScreen *screen = QGuiApplication::primaryScreen();
        window.move(0, 0);
        window.setFixedSize(screen ? screen->geometry().size() : QSize(800, 600));
        window.show();
        return application.exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "text_window: %s\n", error.what());
        return 1;
    }
}
