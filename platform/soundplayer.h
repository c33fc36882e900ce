#pragma once

#include <QtPlugin>

class QString;

namespace piyomoji {

// What the sound plugin offers: wave files played without waiting. The plugin holds the
// program's whole use of Qt Multimedia and its libraries, so that they are loaded on the
// first sound instead of before the program starts (LazySound).
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the wave file (a full path) and returns at once; a sound already
    // playing from the same file starts again.
    virtual void play(const QString &path) = 0;
};

#define SoundPlayer_iid "jp.piyomoji.SoundPlayer/1"

} // namespace piyomoji

Q_DECLARE_INTERFACE(piyomoji::SoundPlayer, SoundPlayer_iid)
