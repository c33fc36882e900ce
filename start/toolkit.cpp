#include "toolkit.h"

#include "fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

void setUpToolkit(QApplication &application)
{
    // Fusion draws buttons in the colours the screens give them.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
