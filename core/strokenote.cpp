/*
 * Turns the stroke findings of a judged answer into one short message and the strokes to mark with
 * it. strokeNote() walks the characters for the heaviest finding by weightOf() and remembers that
 * character and weight. sayOf() then words the first finding of that weight and marksOf() gathers
 * the marks, so text and marks speak of the same character.
 */
#include "core/strokenote.h"

#include <algorithm>

namespace piyomoji {

namespace {

// How much a finding weighs: the count, then the order, then a direction.
int weightOf(StrokeFinding::Kind kind)
{
    switch (kind) {
    case StrokeFinding::Kind::Swapped:
        return 1;
    case StrokeFinding::Kind::Reversed:
        return 0;
    default:
        return 2;
    }
}

// Strokes are held from 0 and told from 1: `stroke` 1 and `other` 3 read "2かくめと 4かくめの". For the
// count, the totals choose the words, not the kind: 5 written of 7 gives "2かく たりないよ".
QString sayOf(const StrokeFinding &finding, qsizetype written, qsizetype strokes)
{
    switch (finding.kind) {
    case StrokeFinding::Kind::Swapped:
        return QStringLiteral("%1かくめと %2かくめの じゅんばんが ちがうよ")
            .arg(finding.stroke + 1)
            .arg(finding.other + 1);
    case StrokeFinding::Kind::Reversed:
        return QStringLiteral("%1かくめの むきが ぎゃくだよ").arg(finding.stroke + 1);
    default:
        return written < strokes ? QStringLiteral("%1かく たりないよ").arg(strokes - written)
                                 : QStringLiteral("%1かく おおいよ").arg(written - strokes);
    }
}

// The marks of the findings of one weight: the written strokes they name, or for a stroke
// not written, where it goes.
Strokes marksOf(const Written &part, const StrokeMatch &match, const KanjiTemplate &kanji,
                int weight)
{
    Strokes marks;
    for (const StrokeFinding &finding : match.findings) {
        if (weightOf(finding.kind) != weight) continue;
        for (int w : finding.written) {
            // A copy, so the answer keeps its strokes. They are relative to the part's corner, and
            // adding it puts the mark on the board.
            Stroke mark = part.strokes[w];
            for (QPointF &p : mark) p += part.corner;
            marks.append(mark);
        }
        if (finding.kind == StrokeFinding::Kind::Missing) {
            // The mark is a straight line of two points: the stroke's ends carried from the
            // kanji's box onto the writing, then to the board.
            const TemplateStroke &stroke = kanji.strokes[finding.stroke];
            marks.append({match.onWriting(stroke.start) + part.corner,
                          match.onWriting(stroke.end) + part.corner});
        }
        // Of the order and the direction, the first finding alone is told.
        if (weight < 2) break;
    }
    return marks;
}

} // namespace

std::optional<StrokeNote> strokeNote(const WrittenAnswer &answer, const Reading &reading,
                                     const KanjiTemplates &table)
{
    const qsizetype count = reading.characters.size();
    if (count == 0 || count != answer.parts.size()) return std::nullopt;
    bool allMatch = reading.asAnswer;
    qsizetype chosen = -1;
    int chosenWeight = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<StrokeMatch> &match = reading.characters[i].strokes;
        // A character without a match rules out the praise, but the others can still give a note.
        if (!match) {
            allMatch = false;
            continue;
        }
        for (const StrokeFinding &finding : match->findings) {
            allMatch = false;
            if (weightOf(finding.kind) > chosenWeight) {
                chosen = i;
                chosenWeight = weightOf(finding.kind);
            }
        }
    }
    if (allMatch) return StrokeNote{QStringLiteral("かきじゅんも ばっちり！"), true, {}};
    // No finding, yet no praise either: a character had no match, or the reading is not the
    // answer's.
    if (chosen < 0) return std::nullopt;
    const Written &part = answer.parts[chosen];
    const StrokeMatch &match = *reading.characters[chosen].strokes;
    const KanjiTemplate kanji = *table.find(answer.characters[chosen]);
    // The search always hits, as chosenWeight was taken from a finding of this very character.
    const auto first =
        std::find_if(match.findings.begin(), match.findings.end(),
                     [&](const StrokeFinding &f) { return weightOf(f.kind) == chosenWeight; });
    QString text = sayOf(*first, part.strokes.size(), kanji.strokes.size());
    if (count > 1) text = QStringLiteral("%1もじめの ").arg(chosen + 1) + text;
    return StrokeNote{text, false, marksOf(part, match, kanji, chosenWeight)};
}

} // namespace piyomoji
