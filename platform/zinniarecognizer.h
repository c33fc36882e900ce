#pragma once

#include "reading.h"

#include <QString>
#include <future>
#include <memory>

namespace zinnia {
class Recognizer;
}

// Handwriting recognition by Zinnia with a model file, by default the Japanese model of
// Debian's tegaki-zinnia-japanese. The model is opened once, on a thread of its own, the
// first time it is asked for; a model that is missing or cannot be read leaves the
// recognizer reading nothing.
class ZinniaRecognizer final : public Recognizer {
public:
    static const QString defaultModel;

    explicit ZinniaRecognizer(QString modelPath = defaultModel);
    ~ZinniaRecognizer() override;
    ZinniaRecognizer(const ZinniaRecognizer &) = delete;
    ZinniaRecognizer &operator=(const ZinniaRecognizer &) = delete;

    // Starts opening the model, unless that has begun already.
    void prepare() override;
    Candidates recognize(const Strokes &strokes, QSizeF box) override;

private:
    using Model = std::unique_ptr<zinnia::Recognizer>;
    // The model, waiting for the opening when it is still going on; null when it failed.
    const zinnia::Recognizer *model();

    QString path;
    std::future<Model> opening;
    Model opened;
    bool waited = false;
};
