/*
 * Passes each sound to the plugin's player, dropping it silently when there is none.
 */
#include "platform/lazysound.h"

#include <utility>

namespace piyomoji {

LazySound::LazySound(QString pluginPath) : plugin(std::move(pluginPath)) {}

void LazySound::play(const QString &path)
{
    if (SoundPlayer *player = plugin.get()) player->play(path);
}

} // namespace piyomoji
