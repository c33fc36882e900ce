#pragma once

#include "reading.h"

#include <QString>
#include <QThreadPool>
#include <future>
#include <memory>
#include <mutex>

namespace zinnia {
class Recognizer;
}

// Handwriting recognition by Zinnia with a model file, by default the Japanese model of
// Debian's tegaki-zinnia-japanese. The model is opened once, on a thread of its own, the
// first time it is asked for; a model that is missing or cannot be read leaves the
// recognizer reading nothing. Readings asked for later run on a thread of their own too,
// so that the screen paints what else changed while the model reads.
class ZinniaRecognizer final : public Recognizer {
public:
    static const QString defaultModel;

    explicit ZinniaRecognizer(QString modelPath = defaultModel);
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
    using Model = std::unique_ptr<zinnia::Recognizer>;
    // The model, waiting for the opening when it is still going on; null when it failed.
    // Safe on any thread once prepare() has run.
    const zinnia::Recognizer *model();

    QString path;
    bool started = false;
    std::future<Model> opening;
    Model opened;
    std::once_flag waited;
    QThreadPool readings;
};
