#pragma once

#include "core/reading.h"

#include <QString>
#include <optional>

namespace piyomoji {

// The stroke message under the reading: what matters most of the strokes of the answer as
// written, in words a first-grader reads, and the strokes it speaks of.
struct StrokeNote {
    QString text;
    bool allRight = false; // the writing matches stroke for stroke: the message praises
    // On the board: the written strokes meant, or where the strokes not written go.
    Strokes marks;
    bool operator==(const StrokeNote &) const = default;
};

// The weightiest finding of the reading's stroke matches (the count before the order, the
// order before a direction; of equals, the earlier character's): "Nかく たりないよ",
// "Nかく おおいよ", "Nかくめと Mかくめの じゅんばんが ちがうよ" or "Nかくめの むきが ぎゃくだよ",
// after "Nもじめの " for an answer of more than one character; "かきじゅんも ばっちり！" when
// every character reads as the answer's and matches stroke for stroke. Nothing when there
// is nothing to say of the strokes.
// `table` is the stroke table the reading was judged by.
std::optional<StrokeNote> strokeNote(const WrittenAnswer &answer, const Reading &reading,
                                     const KanjiTemplates &table);

} // namespace piyomoji
