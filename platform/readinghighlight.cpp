/*
 * Cuts the marked stretch from a question and computes its left edge, both from a one-based
 * position.
 */
#include "platform/readinghighlight.h"

namespace piyomoji {

QString markedStretch(const QString &question, int iti, int mojisu)
{
    return iti >= 1 && mojisu >= 0 ? question.mid(iti - 1, mojisu) : QString();
}

double markLeft(double questionLeft, double points, int iti)
{
    return questionLeft + points * 1.32 * (iti - 1);
}

} // namespace piyomoji
