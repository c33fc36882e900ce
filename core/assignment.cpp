#include "core/assignment.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace piyomoji {

// The shortest augmenting path method with potentials: rows are added one by one, each along
// the cheapest path of reduced costs to a free column. Rows and columns count from 1 here,
// 0 standing for none; `of[j]` is the row of column j.
void optimalAssignment(const double *cost, int rows, int columns, int *columnOf)
{
    constexpr double infinite = std::numeric_limits<double>::infinity();
    thread_local std::vector<double> u, v, least;
    thread_local std::vector<int> of, way;
    thread_local std::vector<char> used;
    const size_t n = size_t(rows) + 1, m = size_t(columns) + 1;
    u.assign(n, 0);
    v.assign(m, 0);
    of.assign(m, 0);
    way.assign(m, 0);
    for (int i = 1; i <= rows; ++i) {
        of[0] = i;
        size_t j0 = 0;
        least.assign(m, infinite);
        used.assign(m, false);
        do {
            used[j0] = true;
            const int i0 = of[j0];
            double delta = infinite;
            size_t j1 = 0;
            for (size_t j = 1; j < m; ++j) {
                if (used[j]) continue;
                const double reduced =
                    cost[size_t(i0 - 1) * size_t(columns) + j - 1] - u[size_t(i0)] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = int(j0);
                }
                if (least[j] < delta) {
                    delta = least[j];
                    j1 = j;
                }
            }
            for (size_t j = 0; j < m; ++j) {
                if (used[j]) {
                    u[size_t(of[j])] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            j0 = j1;
        } while (of[j0] != 0);
        do {
            const size_t j1 = size_t(way[j0]);
            of[j0] = of[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    for (int i = 0; i < rows; ++i) columnOf[i] = -1;
    for (size_t j = 1; j < m; ++j)
        if (of[j] != 0) columnOf[of[j] - 1] = int(j - 1);
}

QList<int> optimalAssignment(const CostMatrix &cost)
{
    QList<int> columnOf(cost.size(), -1);
    const qsizetype rows = cost.size(), columns = rows > 0 ? cost.first().size() : 0;
    if (rows == 0 || columns == 0) return columnOf;
    // With more rows than columns, the columns are assigned to rows and read back.
    const bool turned = rows > columns;
    const qsizetype shorter = std::min(rows, columns), longer = std::max(rows, columns);
    std::vector<double> flat;
    for (qsizetype i = 0; i < shorter; ++i)
        for (qsizetype j = 0; j < longer; ++j) flat.push_back(turned ? cost[j][i] : cost[i][j]);
    std::vector<int> assigned(flat.size() / size_t(longer));
    optimalAssignment(flat.data(), int(shorter), int(longer), assigned.data());
    for (qsizetype i = 0; i < shorter; ++i) {
        if (turned)
            columnOf[assigned[size_t(i)]] = int(i);
        else
            columnOf[i] = assigned[size_t(i)];
    }
    return columnOf;
}

} // namespace piyomoji
