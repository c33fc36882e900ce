// The sound plugin: SoundPlayer over Qt Multimedia's QSoundEffect, one player a file, made on
// its first use. Built as a library of its own, installed beside the program.
#include "platform/soundplayer.h"

#include <QHash>
#include <QObject>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace piyomoji {

class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundPlayer_iid)
    Q_INTERFACES(piyomoji::SoundPlayer)
public:
    void play(const QString &path) override
    {
        QSoundEffect *&sound = sounds[path];
        if (!sound) {
            sound = new QSoundEffect(this);
            sound->setSource(QUrl::fromLocalFile(path));
        }
        sound->stop();
        sound->play();
    }

private:
    QHash<QString, QSoundEffect *> sounds;
};

} // namespace piyomoji

#include "soundplugin.moc"
