#include "core/reading.h"

#include <QStringList>
#include <algorithm>

namespace piyomoji {

namespace {

// Room around a character in its box, as a part of the character's larger side.
constexpr double boxRoom = 0.1;

bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isKanji(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 1 && isKanji(char32_t(characters.first()));
}

// The characters of a text, a kanji outside the basic plane as one.
QStringList charactersOf(const QString &text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        characters.append(text.mid(i, length));
        i += length;
    }
    return characters;
}

} // namespace

QList<Candidates> Recognizer::recognizeEach(const QList<Written> &characters)
{
    QList<Candidates> all;
    for (const Written &character : characters)
        all.append(recognize(character.strokes, character.box));
    return all;
}

void Recognizer::recognizeLater(const QList<Written> &characters, QObject *, Done done)
{
    done(recognizeEach(characters));
}

Strokes inCharacterBox(const Strokes &strokes, QSizeF *box)
{
    const QRectF bounds = inkBounds(strokes);
    const double side = std::max({bounds.width(), bounds.height(), 1.0}) * (1 + 2 * boxRoom);
    const QPointF corner = bounds.center() - QPointF(side / 2, side / 2);
    Strokes moved = strokes;
    for (Stroke &stroke : moved)
        for (QPointF &p : stroke) p -= corner;
    *box = QSizeF(side, side);
    return moved;
}

bool readsAs(const Candidates &candidates, const QString &expected, float margin)
{
    if (candidates.isEmpty()) return false;
    const float first = candidates.first().score;
    return std::any_of(candidates.begin(), candidates.end(), [&](const Candidate &c) {
        return c.text == expected && first - c.score <= margin;
    });
}

Candidates ofTheSameKind(const Candidates &candidates, const QString &expected)
{
    if (!isKanji(expected)) return candidates;
    Candidates kanji;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kanji),
                 [](const Candidate &c) { return isKanji(c.text); });
    return kanji;
}

QList<Written> WrittenAnswer::toRead() const
{
    QList<Written> written;
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(written),
                 [](const Written &part) { return !part.strokes.isEmpty(); });
    return written;
}

std::optional<WrittenAnswer> writtenAnswer(const Strokes &ink, QSizeF board, const QString &answer)
{
    const QStringList characters = charactersOf(answer);
    if (ink.isEmpty() || characters.isEmpty()) return std::nullopt;
    WrittenAnswer written{characters, {}};
    for (const Strokes &part : splitCharacters(ink, int(characters.size()), board.width())) {
        Written character;
        if (!part.isEmpty()) character.strokes = inCharacterBox(part, &character.box);
        written.parts.append(character);
    }
    return written;
}

std::optional<Reading> judge(const WrittenAnswer &answer, const QList<Candidates> &read,
                             float margin)
{
    Reading reading{true, {}};
    qsizetype next = 0;
    for (qsizetype i = 0; i < answer.parts.size(); ++i) {
        // A character left unwritten is not the answer's, and shows as nothing.
        if (answer.parts[i].strokes.isEmpty()) {
            reading.asAnswer = false;
            continue;
        }
        const Candidates all = read.value(next++);
        if (all.isEmpty()) return std::nullopt;
        const Candidates candidates = ofTheSameKind(all, answer.characters[i]);
        reading.asAnswer = reading.asAnswer && readsAs(candidates, answer.characters[i], margin);
        reading.seen += (candidates.isEmpty() ? all : candidates).first().text;
    }
    return reading;
}

std::optional<Reading> readAnswer(Recognizer &recognizer, const Strokes &ink, QSizeF board,
                                  const QString &answer, float margin)
{
    const std::optional<WrittenAnswer> written = writtenAnswer(ink, board, answer);
    if (!written) return std::nullopt;
    return judge(*written, recognizer.recognizeEach(written->toRead()), margin);
}

} // namespace piyomoji
