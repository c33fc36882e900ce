// The handwriting plugin: HandwritingModels over the Zinnia library. Built as a library of its
// own, installed beside the program.
#include "platform/handwritingplugin.h"

#include <QObject>
#include <cmath>
#include <zinnia.h>

namespace piyomoji {

namespace {

// Zinnia takes whole coordinates: the box is drawn to this many units a side.
constexpr double units = 1000;
// How many candidates to ask for: enough that some remain when only kanji count.
constexpr size_t candidateCount = 30;

int unitsOf(double value, double side) { return int(std::lround(value * units / side)); }

class ZinniaModel final : public HandwritingModel {
public:
    explicit ZinniaModel(std::unique_ptr<zinnia::Recognizer> opened) : recognizer(std::move(opened))
    {}

    Candidates classify(const Strokes &strokes, QSizeF box) const override
    {
        if (box.isEmpty()) return {};
        const std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
        character->set_width(size_t(units));
        character->set_height(size_t(units));
        for (qsizetype id = 0; id < strokes.size(); ++id)
            for (QPointF p : strokes[id])
                character->add(size_t(id), unitsOf(p.x(), box.width()),
                               unitsOf(p.y(), box.height()));
        const std::unique_ptr<zinnia::Result> result(
            recognizer->classify(*character, candidateCount));
        Candidates candidates;
        for (size_t i = 0; result && i < result->size(); ++i)
            candidates.append({QString::fromUtf8(result->value(i)), result->score(i)});
        return candidates;
    }

private:
    std::unique_ptr<zinnia::Recognizer> recognizer;
};

} // namespace

class ZinniaModels final : public QObject, public HandwritingModels {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HandwritingModels_iid)
    Q_INTERFACES(piyomoji::HandwritingModels)
public:
    std::unique_ptr<HandwritingModel> open(const QByteArray &file) const override
    {
        std::unique_ptr<zinnia::Recognizer> recognizer(zinnia::Recognizer::create());
        if (!recognizer || !recognizer->open(file.constData())) return nullptr;
        return std::make_unique<ZinniaModel>(std::move(recognizer));
    }
};

} // namespace piyomoji

#include "zinniaplugin.moc"
