// Sound comes through the sound plugin, loaded on the first sound: before it, none of Qt
// Multimedia is in the process; a plugin that is missing only means no sound.
#include "platform/lazysound.h"
#include "platform/qtplatform.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <link.h>

using namespace piyomoji;

class PlatformSound : public QObject {
    Q_OBJECT
private slots:
    void missingPluginMeansNoSound();
    void firstSoundLoadsMultimedia();
};

namespace {

bool multimediaLoaded()
{
    return dl_iterate_phdr(
               [](dl_phdr_info *info, size_t, void *) {
                   return std::strstr(info->dlpi_name, "libQt6Multimedia") ? 1 : 0;
               },
               nullptr) != 0;
}

} // namespace

// The program's platform looks for the plugin beside the program; beside this test there is
// none, and a sound plays nothing and loads nothing.
void PlatformSound::missingPluginMeansNoSound()
{
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    QtPlatform sys;
    sys.playSound(QStringLiteral(ASSETS "/seikai.wav"));
    sys.playSound(QStringLiteral("matigai.wav"));
    QVERIFY(!multimediaLoaded());
}

void PlatformSound::firstSoundLoadsMultimedia()
{
    QVERIFY2(!multimediaLoaded(), "the program's libraries bring Qt Multimedia before any sound");
    LazySound sound(QStringLiteral(SOUND_PLUGIN));
    QVERIFY(!sound.loaded());
    QVERIFY(!multimediaLoaded());
    sound.play(QStringLiteral(ASSETS "/seikai.wav"));
    QVERIFY(sound.loaded());
    QVERIFY(multimediaLoaded());
    sound.play(QStringLiteral(ASSETS "/seikai.wav")); // the same file again
}

QTEST_MAIN(PlatformSound)
#include "platform_sound.moc"
