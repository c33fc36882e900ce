#include "lazysound.h"

#include "soundplayer.h"

#include <utility>

LazySound::LazySound(QString pluginPath) : plugin(std::move(pluginPath)) {}

// The players go, and with them what they hold of the sound system; the library itself stays
// loaded until the process ends, as the sound system's own threads may still run in it.
LazySound::~LazySound() { delete instance; }

void LazySound::play(const QString &path)
{
    if (!tried) {
        tried = true;
        loader.setFileName(plugin);
        instance = loader.instance();
        player = qobject_cast<SoundPlayer *>(instance);
    }
    if (player) player->play(path);
}
