#include "zinniarecognizer.h"

#include <QFile>
#include <cmath>
#include <zinnia.h>

namespace {

// Zinnia takes whole coordinates: the box is drawn to this many units a side.
constexpr double units = 1000;
// How many candidates to ask for: enough that some remain when only kanji count.
constexpr size_t candidateCount = 30;

int unitsOf(double value, double side) { return int(std::lround(value * units / side)); }

} // namespace

const QString ZinniaRecognizer::defaultModel =
    QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-ja.model");

ZinniaRecognizer::ZinniaRecognizer(QString modelPath) : path(std::move(modelPath)) {}

// An opening still going on is waited for by the future's destructor.
ZinniaRecognizer::~ZinniaRecognizer() = default;

void ZinniaRecognizer::prepare()
{
    if (opening.valid() || waited) return;
    const QByteArray file = QFile::encodeName(path);
    opening = std::async(std::launch::async, [file]() -> Model {
        Model recognizer(zinnia::Recognizer::create());
        if (!recognizer || !recognizer->open(file.constData())) return nullptr;
        return recognizer;
    });
}

const zinnia::Recognizer *ZinniaRecognizer::model()
{
    prepare();
    if (!waited) {
        opened = opening.get();
        waited = true;
    }
    return opened.get();
}

Candidates ZinniaRecognizer::recognize(const Strokes &strokes, QSizeF box)
{
    const zinnia::Recognizer *recognizer = model();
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
