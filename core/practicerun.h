#pragma once

#include "core/askingorder.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace piyomoji {

// The points of a run: 10 for each problem marked right.
constexpr int points(qint16 seikaisu) { return seikaisu * 10; }
// The points as the practice screen and the results show them: "30点".
QString pointsText(qint16 seikaisu);

// One practice run: the asking order, the position in it, the phase of the problem asked
// now with what that phase allows, and the marks given. The screen shows it and forwards
// the learner's commands to it; a command the phase does not allow changes nothing.
class PracticeRun {
public:
    // What the problem asked now has reached, and so which commands are live:
    enum class Phase {
        Asking,            // the question is up: check
        AnswerShown,       // the answer is shown: the marks
        Marked,            // marked: only next
        AskingMarksLeftOn, // the next question is up while the marks of a problem checked and
                           // left unmarked are still on: check and the marks, a mark counting
                           // for this problem
        Ended,             // next on the last problem ended the run: nothing
    };
    enum class Mark { None, Right, Wrong };
    using Marks = std::array<Mark, runLength>;

    // A fresh run in this order: the first problem asked, no marks.
    void start(const AskingOrder &order);

    // The order and the position, by reference: they live as long as the run.
    const AskingOrder &jun() const { return order; }
    const qint16 &kai() const { return position; }
    // The store index of the problem asked now.
    qint16 problem() const { return order[size_t(position)]; }
    Phase phase() const { return now; }
    bool canCheck() const;
    bool canMark() const;
    // The mark given at each position, the latest where a problem got two; None where none.
    const Marks &marks() const { return given; }
    // How many ○ were given in the run.
    qint16 seikaisu() const { return rights; }

    // たしかめ: true when the phase allowed it.
    bool check();
    // ○ or ×: true when the phase allowed it.
    bool mark(Mark mark);
    // つぎ: the next problem, true; on the last problem the run ends instead, false.
    bool next();

private:
    AskingOrder order{};
    qint16 position = 0;
    Phase now = Phase::Asking;
    Marks given{};
    qint16 rights = 0;
};

} // namespace piyomoji
