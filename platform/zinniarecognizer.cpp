#include "platform/zinniarecognizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <utility>

namespace piyomoji {

namespace {

Candidates classify(const HandwritingModel *model, const Strokes &strokes, QSizeF box)
{
    return model ? model->classify(strokes, box) : Candidates();
}

} // namespace

const QString ZinniaRecognizer::defaultModel =
    QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-ja.model");

QString ZinniaRecognizer::pluginBesideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("piyomoji-zinnia"));
}

ZinniaRecognizer::ZinniaRecognizer(QString modelPath, QString pluginPath)
    : path(std::move(modelPath)), plugin(std::move(pluginPath))
{
    // A reading still going on when a newer one is asked for runs to its end beside it.
    readings.setMaxThreadCount(2);
}

// Readings still going on are waited for here, an opening still going on by its future.
ZinniaRecognizer::~ZinniaRecognizer() { finish(); }

void ZinniaRecognizer::prepare()
{
    if (started) return;
    started = true;
    const QByteArray file = QFile::encodeName(path);
    opening = std::async(std::launch::async, [this, file]() -> Model {
        const HandwritingModels *models = plugin.get();
        return models ? models->open(file) : nullptr;
    });
}

const HandwritingModel *ZinniaRecognizer::model()
{
    std::call_once(waited, [this] { opened = opening.get(); });
    return opened.get();
}

Candidates ZinniaRecognizer::recognize(const Strokes &strokes, QSizeF box)
{
    prepare();
    return classify(model(), strokes, box);
}

void ZinniaRecognizer::recognizeLater(const QList<Written> &characters, QObject *receiver,
                                      Done done)
{
    prepare();
    // A reading that has not begun yet is of an older board: the newer one replaces it.
    readings.clear();
    readings.start([this, characters, guard = QPointer<QObject>(receiver), done] {
        QList<Candidates> read;
        for (const Written &character : characters)
            read.append(classify(model(), character.strokes, character.box));
        // Handed over on the application's thread, where the receiver is known to live
        // still or not.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, read] {
                if (guard) done(read);
            },
            Qt::QueuedConnection);
    });
}

void ZinniaRecognizer::finish() { readings.waitForDone(); }

} // namespace piyomoji
