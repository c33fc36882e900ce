#pragma once

#include "platform/lazyplugin.h"
#include "platform/soundplayer.h"

#include <QString>

namespace piyomoji {

// Sound through the sound plugin, loaded on the first sound: until then the program carries
// none of Qt Multimedia. A plugin that is missing or does not load only means no sound; it
// is tried once.
class LazySound {
public:
    // The plugin's path without its platform's prefix and suffix ("folder/piyomoji-sound").
    explicit LazySound(QString pluginPath);

    // Starts playing the wave file (a full path) and returns at once.
    void play(const QString &path);
    // Whether the plugin has been loaded.
    bool loaded() const { return plugin.loaded(); }

private:
    LazyPlugin<SoundPlayer> plugin;
};

} // namespace piyomoji
