#include "zinniarecognizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <cmath>
#include <zinnia.h>

namespace {

// Zinnia takes whole coordinates: the box is drawn to this many units a side.
constexpr double units = 1000;
// How many candidates to ask for: enough that some remain when only kanji count.
constexpr size_t candidateCount = 30;

int unitsOf(double value, double side) { return int(std::lround(value * units / side)); }

Candidates classify(const zinnia::Recognizer *recognizer, const Strokes &strokes, QSizeF box)
{
    if (!recognizer || box.isEmpty()) return {};
    const std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    character->set_width(size_t(units));
    character->set_height(size_t(units));
    for (qsizetype id = 0; id < strokes.size(); ++id)
        for (QPointF p : strokes[id])
            character->add(size_t(id), unitsOf(p.x(), box.width()), unitsOf(p.y(), box.height()));
    const std::unique_ptr<zinnia::Result> result(recognizer->classify(*character, candidateCount));
    Candidates candidates;
    for (size_t i = 0; result && i < result->size(); ++i)
        candidates.append({QString::fromUtf8(result->value(i)), result->score(i)});
    return candidates;
}

} // namespace

const QString ZinniaRecognizer::defaultModel =
    QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-ja.model");

ZinniaRecognizer::ZinniaRecognizer(QString modelPath) : path(std::move(modelPath))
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
    opening = std::async(std::launch::async, [file]() -> Model {
        Model recognizer(zinnia::Recognizer::create());
        if (!recognizer || !recognizer->open(file.constData())) return nullptr;
        return recognizer;
    });
}

const zinnia::Recognizer *ZinniaRecognizer::model()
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
            QCoreApplication::instance(), [guard, done, read] { if (guard) done(read); },
            Qt::QueuedConnection);
    });
}

void ZinniaRecognizer::finish() { readings.waitForDone(); }
