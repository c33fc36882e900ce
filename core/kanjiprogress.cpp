/*
 * Works out from the answer log how well each kanji is known and which grade is asked most. Both
 * go through the answers kanji by kanji, a kanji counting once an answer however often it stands
 * there.
 */
#include "core/kanjiprogress.h"

#include "core/gradekanji.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace piyomoji {

namespace {

// A character of the CJK ideographs' blocks; the iteration mark 々, also of the Han script, is
// none.
bool isKanji(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
           (code >= 0xF900 && code <= 0xFAFF);
}

} // namespace

QList<QChar> kanjiOf(const QString &answer)
{
    QList<QChar> kanji;
    for (const QChar c : answer)
        if (isKanji(c) && !kanji.contains(c)) kanji.append(c);
    return kanji;
}

QHash<QChar, KanjiState> kanjiStates(const QList<AnswerEntry> &log)
{
    QList<const AnswerEntry *> inTime;
    for (const AnswerEntry &entry : log) inTime.append(&entry);
    // The states depend on the order in time; entries of the same time keep the order of the log.
    std::stable_sort(inTime.begin(), inTime.end(),
                     [](const AnswerEntry *a, const AnswerEntry *b) { return a->when < b->when; });
    // The days each kanji was right since its latest ×, and whether that × is its latest mark.
    struct Marks {
        QSet<QDate> rightDays;
        bool wrongLast = false;
    };
    QHash<QChar, Marks> marks;
    for (const AnswerEntry *entry : inTime) {
        for (const QChar kanji : kanjiOf(entry->answer)) {
            Marks &of = marks[kanji];
            // Right answers on one day count as one day, and a × empties the set: right on the
            // 1st, 2nd and 3rd is Learned, a × on the 4th makes it WrongLastTime, and right on the
            // 5th gives RightOnce.
            of.wrongLast = !entry->right;
            if (entry->right)
                of.rightDays.insert(entry->when.date());
            else
                of.rightDays.clear();
        }
    }
    QHash<QChar, KanjiState> states;
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const Marks &of = it.value();
        states.insert(it.key(), of.wrongLast                         ? KanjiState::WrongLastTime
                                : of.rightDays.size() >= learnedDays ? KanjiState::Learned
                                                                     : KanjiState::RightOnce);
    }
    return states;
}

int gradePractisedMost(const QList<AnswerEntry> &log)
{
    std::array<int, lastGrade + 1> asked{};
    for (const AnswerEntry &entry : log)
        for (const QChar kanji : kanjiOf(entry.answer)) ++asked[size_t(kanjiGrade(kanji))];
    // Slot 0 gathers the kanji of no grade, so the search starts behind it. The first of equal
    // counts wins, which is the lower grade.
    const auto most = std::max_element(asked.begin() + firstGrade, asked.end());
    return *most > 0 ? int(most - asked.begin()) : 0;
}

} // namespace piyomoji
