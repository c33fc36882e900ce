#pragma once

#include <string>
#include <vector>

namespace piyomoji {

// Figures as the benchmarks print them: every figure that has a goal is followed by the goal
// and the verdict, "met" when the figure is at most the goal, else "not met".

double median(std::vector<double> values);
// The value below which the fraction `p` (0 to 1) of the values lie (nearest rank).
double percentile(std::vector<double> values, double p);

// "(goal ≤ 1.05: met)", with the goal written as `format` writes it.
std::string verdict(double value, double goal, const char *format = "%.2f");

} // namespace piyomoji
