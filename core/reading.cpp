/*
 * Judges whether handwriting on the board reads as an expected answer. writtenAnswer() parts the
 * ink into the answer's characters and moves each part into its own box; a Recognizer gives
 * candidates for the parts that hold strokes; judge() then walks parts and candidates in step. A
 * kanji found in the stroke table is judged by its strokes and candidates together, anything else
 * by candidates alone. Candidate lists are matched to parts by position only, so they must keep
 * the order of toRead().
 */
#include "core/reading.h"

#include "core/schoolkanji.h"

#include <QStringList>
#include <algorithm>

namespace piyomoji {

namespace {

// Room around a character in its box, as a part of the character's larger side.
constexpr double boxRoom = 0.1;

// The main Unicode ideograph block, Extension A, the compatibility ideographs, and planes 2 and 3.
// Kana and the repetition mark 々 (U+3005) fall outside.
bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace

bool isKanji(const QString &text)
{
    // Counted in UCS-4, so a kanji stored as a surrogate pair is one character, not two.
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 1 && isKanji(char32_t(characters.first()));
}

QStringList charactersOf(const QString &text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair takes two units. A lone surrogate counts as one, so the loop moves on
        // even in malformed text.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        characters.append(text.mid(i, length));
        i += length;
    }
    return characters;
}

QList<Candidates> Recognizer::recognizeEach(const QList<Written> &characters)
{
    QList<Candidates> all;
    for (const Written &character : characters)
        all.append(recognize(character.strokes, character.box));
    return all;
}

// This base version reads on the caller's thread and ignores the receiver: `done` has already run
// when the call returns.
void Recognizer::recognizeLater(const QList<Written> &characters, QObject *, Done done)
{
    done(recognizeEach(characters));
}

Strokes inCharacterBox(const Strokes &strokes, QSizeF *box, QPointF *corner)
{
    const QRectF bounds = inkBounds(strokes);
    // Ink 100 wide and 40 high gets a side of 100 * 1.2 = 120: 10 free at left and right, 40 above
    // and below. The floor of 1.0 keeps a single dot from getting a box of size zero.
    const double side = std::max({bounds.width(), bounds.height(), 1.0}) * (1 + 2 * boxRoom);
    const QPointF topLeft = bounds.center() - QPointF(side / 2, side / 2);
    Strokes moved = strokes;
    for (Stroke &stroke : moved)
        for (QPointF &p : stroke) p -= topLeft;
    *box = QSizeF(side, side);
    if (corner) *corner = topLeft;
    return moved;
}

bool readsAs(const Candidates &candidates, const QString &expected, float margin)
{
    if (candidates.isEmpty()) return false;
    // Relies on the list being likeliest first. With a margin of 0.85 and a first score of 0.9, an
    // answer at 0.1 is read (0.8 below), one at 0.04 is not (0.86 below).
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
    // An empty part is appended too, with no strokes, so that parts[i] stays the writing for
    // characters[i]; judge() indexes both with the same i.
    for (const Strokes &part : partCharacters(ink, int(characters.size()), board)) {
        Written character;
        if (!part.isEmpty())
            character.strokes = inCharacterBox(part, &character.box, &character.corner);
        written.parts.append(character);
    }
    return written;
}

namespace {

// The recognizer's verdict alone, for an answer the stroke table (if any) has no kanji of.
CharacterReading byTheRecognizer(const Candidates &all, const QString &expected, float margin,
                                 const KanjiTemplates *table)
{
    Candidates candidates = ofTheSameKind(all, expected);
    if (table) candidates = schoolCandidates(candidates, expected, *table);
    // `all` must not be empty; judge() sees to that. When the filters leave no candidate, the
    // first unfiltered one is shown as seen, while readsAs() on the empty list makes the verdict
    // false.
    return {(candidates.isEmpty() ? all : candidates).first().text,
            readsAs(candidates, expected, margin), std::nullopt};
}

// The recognizer's and the stroke matcher's verdict together, for a kanji of the table.
CharacterReading byTheStrokes(const Strokes &written, const Candidates &all,
                              const KanjiTemplate &expected, const KanjiTemplates &templates,
                              const StrokeVerdict &verdict)
{
    const Candidates school = schoolCandidates(all, expected.kanji, templates);
    StrokeMatch match = matchStrokes(written, expected);
    QList<Nearness> near = nearestKanji(written, templates.schoolTemplates());
    // Nearer than the answer by more than `lead`: some other school kanji.
    const auto nearerThan = [&](double lead) {
        // With a match distance of 0.18 and a lead of 0.01, another kanji at 0.175 does not count
        // as nearer, one at 0.16 does. With a lead of 0 a tie does not count.
        return std::any_of(near.begin(), near.end(), [&](const Nearness &n) {
            return n.kanji != expected.kanji && n.distance < match.distance - lead;
        });
    };
    const bool sameCount = written.size() == expected.strokes.size();
    const bool firstOfRecognizer = !school.isEmpty() && school.first().text == expected.kanji;
    // By the default limits, a distance of 0.12 is read unless another school kanji lies nearer. A
    // distance of 0.18 is read only if the recognizer's first school kanji is the answer and no
    // other lies below 0.17. A wrong stroke count rules out both ways.
    const bool read =
        sameCount && ((match.distance <= verdict.nearDistance && !nearerThan(0)) ||
                      (firstOfRecognizer && match.distance <= verdict.agreedDistance &&
                       !nearerThan(verdict.agreedLead)));
    // `seen` starts as the answer's kanji and keeps it when neither the strokes nor the recognizer
    // offer another.
    CharacterReading reading{expected.kanji, read, std::nullopt};
    if (read) {
        // nearerThan() holds `match` by reference, so it must not be called once `match` has been
        // moved out.
        reading.strokes = std::move(match);
        return reading;
    }
    // What it looks like: the nearest school kanji where one lies near, else the recognizer's
    // first, else the nearest however far.
    if (!near.isEmpty() && near.first().distance <= verdict.agreedDistance)
        reading.seen = near.first().kanji;
    else if (!school.isEmpty())
        reading.seen = school.first().text;
    else if (!near.isEmpty())
        reading.seen = near.first().kanji;
    // A count is said of writing one stroke off the kanji's, or off by at most half its
    // strokes: further off, it is not the kanji with strokes left out or added.
    const qsizetype off = std::abs(written.size() - expected.strokes.size());
    // For a kanji of 8 strokes, 4 to 12 written strokes pass this test, 8 itself excluded; for one
    // of 3 strokes, only 2 or 4. The floor of 1 serves kanji of one stroke, where half rounds down
    // to 0. Otherwise `strokes` stays empty.
    if (!sameCount && off <= std::max<qsizetype>(1, expected.strokes.size() / 2) &&
        match.pairedDistance <= verdict.countDistance)
        reading.strokes = std::move(match);
    return reading;
}

} // namespace

std::optional<Reading> judge(const WrittenAnswer &answer, const QList<Candidates> &read,
                             float margin, const KanjiTemplates *table,
                             const StrokeVerdict &verdict)
{
    Reading reading{true, {}, {}};
    // Counts written parts only, as toRead() does: if the middle of three characters is unwritten,
    // the third takes the candidates at index 1.
    qsizetype next = 0;
    for (qsizetype i = 0; i < answer.parts.size(); ++i) {
        // A character left unwritten is not the answer's, and shows as nothing.
        if (answer.parts[i].strokes.isEmpty()) {
            reading.asAnswer = false;
            reading.characters.emplaceBack();
            continue;
        }
        // value() gives an empty list when `read` is too short, which ends the same way as a
        // recognizer that could not read: one empty list voids the whole reading, not just its
        // character.
        const Candidates all = read.value(next++);
        if (all.isEmpty()) return std::nullopt;
        const QString &expected = answer.characters[i];
        const std::optional<KanjiTemplate> kanji = table ? table->find(expected) : std::nullopt;
        const CharacterReading character =
            kanji ? byTheStrokes(answer.parts[i].strokes, all, *kanji, *table, verdict)
                  : byTheRecognizer(all, expected, margin, table);
        // One wrong character makes the whole answer wrong, but the loop goes on so that `seen`
        // and `characters` cover the rest.
        reading.asAnswer = reading.asAnswer && character.asAnswer;
        reading.seen += character.seen;
        reading.characters.append(character);
    }
    return reading;
}

std::optional<Reading> readAnswer(Recognizer &recognizer, const Strokes &ink, QSizeF board,
                                  const QString &answer, float margin, const KanjiTemplates *table)
{
    const std::optional<WrittenAnswer> written = writtenAnswer(ink, board, answer);
    if (!written) return std::nullopt;
    return judge(*written, recognizer.recognizeEach(written->toRead()), margin, table);
}

} // namespace piyomoji
