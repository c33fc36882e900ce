// Renders the program's SVG icon into PNG files of the sizes the icon theme asks for, so that
// menus that take only bitmaps show the same picture.
//
//   rendericon ICON.svg OUTPUT_FOLDER SIZE...   (writes OUTPUT_FOLDER/SIZExSIZE/piyomoji.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 4) {
        std::fputs("usage: rendericon ICON.svg OUTPUT_FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "rendericon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString &size : args.mid(3)) {
        const int side = size.toInt();
        if (side <= 0) return 2;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2").arg(args[2]).arg(side);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/piyomoji.png"))) {
            std::fprintf(stderr, "rendericon: cannot write into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
