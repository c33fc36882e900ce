#include "toolkit.h"

#include "fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTranslator>

namespace {

constexpr int pixmapCacheKiB = 1024; // Qt's own default is 10 MiB

} // namespace

void setUpToolkit(QApplication &application)
{
    // Fusion draws buttons in the colours the screens give them. It keeps what it drew of
    // each button, in each state, in the pixmap cache; at full-screen sizes on a large display
    // those pictures are megabytes and outlive their screens, while drawing a button again
    // takes a fraction of a millisecond. The cache keeps the small pieces.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPixmapCache::setCacheLimit(pixmapCacheKiB);
    installFontSubstitutes();
    QApplication::setFont(
        screenFont(QStringLiteral("ＭＳ Ｐゴシック"), QApplication::font().pointSizeF()));
}

void loadQtTranslation(QApplication &application, QTranslator &translator)
{
    if (translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}
