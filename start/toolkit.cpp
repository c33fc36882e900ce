#include "start/toolkit.h"

#include "platform/fonts.h"
#include "platform/screenstyle.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <fontconfig/fontconfig.h>
#include <utility>

namespace piyomoji {

namespace {

constexpr int pixmapCacheKiB = 1024; // Qt's own default is 10 MiB

// Watches a window for its first exposure, when Qt paints the first frame and puts it on the
// screen; the work is queued behind that.
class FirstFrame : public QObject {
public:
    FirstFrame(QWindow *window, std::function<void()> todo) : QObject(window), work(std::move(todo))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            QTimer::singleShot(0, window, std::move(work));
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> work;
};

} // namespace

// Fontconfig loads its configuration once for the process, whichever thread asks first;
// Qt's font database asks for it again and finds it loaded.
FontConfigurationAhead::FontConfigurationAhead() : loading([] { FcInit(); }) {}

FontConfigurationAhead::~FontConfigurationAhead() { wait(); }

void FontConfigurationAhead::wait()
{
    if (loading.joinable()) loading.join();
}

void setUpToolkit(QApplication &application)
{
    // The screen style (Fusion underneath) draws buttons in the colours the screens give them.
    // Fusion keeps what it drew of each button, in each state, in the pixmap cache; at
    // full-screen sizes on a large display those pictures are megabytes and outlive their
    // screens, while drawing a button again takes a fraction of a millisecond. The cache
    // keeps the small pieces.
    application.setStyle(makeScreenStyle());
    QPixmapCache::setCacheLimit(pixmapCacheKiB);
    installFontSubstitutes();
    QApplication::setFont(screenFont(msPGothic, QApplication::font().pointSizeF()));
}

void loadQtTranslation(QApplication &application, QTranslator &translator)
{
    if (translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

void setUpAfterFirstFrame(QApplication &application)
{
    application.setWindowIcon(QIcon(QStringLiteral(":/assets/piyomoji.svg")));
}

void afterFirstFrame(QWidget *window, std::function<void()> work)
{
    window->winId(); // the native window, to watch
    QWindow *handle = window->windowHandle();
    if (handle->isExposed())
        QTimer::singleShot(0, handle, std::move(work)); // the first frame is painted already
    else
        new FirstFrame(handle, std::move(work));
}

} // namespace piyomoji
