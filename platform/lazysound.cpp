/*
 * Passes each sound to the plugin's player, or drops it without one.
 */
#include "platform/lazysound.h"

#include <utility>

LazySound::LazySound(QString pluginPath) : plugin(std::move(pluginPath)) {}

void LazySound::play(const QString &path)
{
    if (SoundPlayer *player = plugin.get()) player->play(path);
}
