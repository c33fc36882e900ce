#include "core/askingorder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace piyomoji {

namespace {

// One of 0 to count - 1 for a draw r, as floor(count * r); a draw outside 0 <= r < 1 still
// picks one of them, the nearest.
int pick(double r, int count)
{
    if (!(r > 0)) return 0;
    return std::min(int(std::floor(count * std::min(r, 1.0))), count - 1);
}

} // namespace

AskingOrder askingOrder(const std::function<double()> &draw, int length)
{
    length = std::clamp(length, 1, runLength);
    AskingOrder order;
    std::iota(order.begin(), order.end(), qint16(0));
    for (int i = length - 1; i >= 2; --i) std::swap(order[i], order[pick(draw(), i - 1) + 1]);
    const int b = pick(draw(), length);
    order[0] = order[b];
    order[b] = 0;
    return order;
}

} // namespace piyomoji
