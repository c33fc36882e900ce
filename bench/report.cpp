/*
 * Sorts its own copy of the measured values to pick the middle or a ranked one, and words how a
 * figure compares with its goal.
 */
#include "bench/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace piyomoji {

double median(std::vector<double> values)
{
    if (values.empty()) throw std::logic_error("the median of nothing");
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) throw std::logic_error("the percentile of nothing");
    std::sort(values.begin(), values.end());
    // For ten values and p = 0.95, ceil(9.5) gives rank 10, the largest; p = 0 gives rank 0, which
    // the clamp lifts to 1.
    const size_t rank = size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string verdict(double value, double goal, const char *format)
{
    char goalText[64];
    std::snprintf(goalText, sizeof goalText, format, goal);
    return std::string("(goal ≤ ") + goalText + (value <= goal ? ": met)" : ": not met)");
}

} // namespace piyomoji
