#pragma once

#include <QString>
#include <QStringList>

namespace piyomoji {

class Dictionary;

// A problem as the editor's boxes hold it.
struct EditedProblem {
    QString question, answer;
    int iti = 0, mojisu = 0;
};

// What the editor says of a problem while it is written, in words a teacher reads: the
// question longer than the practice screen shows, no stretch or one past the question's end,
// a stretch that is not kana, an answer that is not kanji, an answer that does not read as
// its stretch (with the dictionaries, when there are any). None of them keeps the problem
// from being saved. An empty problem gets none.
QStringList problemNotes(const EditedProblem &problem, int questionLimit,
                         const Dictionary *dictionary);

} // namespace piyomoji
