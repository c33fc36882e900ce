#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QThread>
#include <utility>

namespace piyomoji {

// A plugin beside the program that offers `Interface`, loaded on its first use: until then
// none of the libraries it brings is in the process. A plugin that is missing or does not load
// gives nothing; it is tried once. Not safe for use from two threads at once.
template <class Interface> class LazyPlugin {
public:
    // The plugin's path without its platform's prefix and suffix ("folder/piyomoji-sound").
    explicit LazyPlugin(QString pluginPath) : path(std::move(pluginPath)) {}
    // The plugin's object goes, and with it what it holds; the library itself stays loaded
    // until the process ends, as threads it started may still run in it.
    ~LazyPlugin() { delete instance; }
    LazyPlugin(const LazyPlugin &) = delete;
    LazyPlugin &operator=(const LazyPlugin &) = delete;

    // The plugin's interface, loading it the first time; null when it cannot be had.
    Interface *get()
    {
        if (!tried) {
            tried = true;
            loader.setFileName(path);
            instance = loader.instance();
            // Loaded on another thread, the object still belongs with the application.
            if (instance && QCoreApplication::instance())
                instance->moveToThread(QCoreApplication::instance()->thread());
            offered = qobject_cast<Interface *>(instance);
        }
        return offered;
    }
    // Whether the plugin has been loaded.
    bool loaded() const { return offered != nullptr; }

private:
    QString path;
    QPluginLoader loader;
    QObject *instance = nullptr;
    Interface *offered = nullptr;
    bool tried = false;
};

} // namespace piyomoji
