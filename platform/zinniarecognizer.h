#pragma once

#include "core/reading.h"
#include "platform/handwritingplugin.h"
#include "platform/lazyplugin.h"

#include <QString>
#include <QThreadPool>
#include <future>
#include <memory>
#include <mutex>

namespace piyomoji {

// Handwriting recognition by Zinnia with a model file, by default the Japanese model of
// Debian's tegaki-zinnia-japanese, through the handwriting plugin (by default beside the
// program). The plugin is loaded and the model opened once, on a thread of their own, the
// first time the model is asked for; a plugin or model that is missing or cannot be read
// leaves the recognizer reading nothing. Readings asked for later run on a thread of their own
// too, so that the screen paints what else changed while the model reads.
class ZinniaRecognizer final : public Recognizer {
public:
    static const QString defaultModel;
    // The plugin's path beside the program, without its platform's prefix and suffix.
    static QString pluginBesideProgram();

    explicit ZinniaRecognizer(QString modelPath = defaultModel,
                              QString pluginPath = pluginBesideProgram());
    // Waits for the readings and the opening still going on.
    ~ZinniaRecognizer() override;
    ZinniaRecognizer(const ZinniaRecognizer &) = delete;
    ZinniaRecognizer &operator=(const ZinniaRecognizer &) = delete;

    // Starts opening the model, unless that has begun already.
    void prepare() override;
    Candidates recognize(const Strokes &strokes, QSizeF box) override;
    void recognizeLater(const QList<Written> &characters, QObject *receiver, Done done) override;
    bool readsInBackground() const override { return true; }
    // Waits until the readings asked for later are done; what they read is then waiting to
    // be handed over by the receivers' event loop.
    void finish();

private:
    using Model = std::unique_ptr<HandwritingModel>;
    // The model, waiting for the opening when it is still going on; null when it failed.
    // Safe on any thread once prepare() has run.
    const HandwritingModel *model();

    QString path;
    LazyPlugin<HandwritingModels> plugin; // used by the opening alone
    bool started = false;
    std::future<Model> opening;
    Model opened;
    std::once_flag waited;
    QThreadPool readings;
};

} // namespace piyomoji
