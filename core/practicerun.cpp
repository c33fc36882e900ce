#include "core/practicerun.h"

namespace piyomoji {

QString pointsText(qint16 seikaisu)
{
    return QString::number(points(seikaisu)) + QStringLiteral("点");
}

void PracticeRun::start(const AskingOrder &asked)
{
    *this = PracticeRun();
    order = asked;
}

bool PracticeRun::canCheck() const
{
    return now == Phase::Asking || now == Phase::AskingMarksLeftOn;
}

bool PracticeRun::canMark() const
{
    return now == Phase::AnswerShown || now == Phase::AskingMarksLeftOn;
}

bool PracticeRun::check()
{
    if (!canCheck()) return false;
    now = Phase::AnswerShown;
    return true;
}

bool PracticeRun::mark(Mark mark)
{
    if (!canMark() || mark == Mark::None) return false;
    given[size_t(position)] = mark;
    if (mark == Mark::Right) ++rights;
    // Marked before its own check, the problem is still to be checked.
    now = now == Phase::AnswerShown ? Phase::Marked : Phase::Asking;
    return true;
}

bool PracticeRun::next()
{
    if (now == Phase::Ended || position >= runLength - 1) {
        now = Phase::Ended;
        return false;
    }
    ++position;
    // The marks stay on for a problem whose answer was shown and not marked.
    now = canMark() ? Phase::AskingMarksLeftOn : Phase::Asking;
    return true;
}

} // namespace piyomoji
