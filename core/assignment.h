#pragma once

#include <QList>

namespace piyomoji {

// A cost for each row (the outer list) and column (the inner lists, all of one length).
using CostMatrix = QList<QList<double>>;

// The optimal assignment (the Hungarian method): as many rows matched to distinct columns as
// the smaller side has, with the least sum of their costs. For each row, its column, or -1
// for a row left over when there are more rows than columns.
QList<int> optimalAssignment(const CostMatrix &cost);

// The same over `rows` x `columns` costs, row after row, with no more rows than columns; the
// column of each row goes to `columnOf`. For the many small matches of a search, without
// allocating.
void optimalAssignment(const double *cost, int rows, int columns, int *columnOf);

} // namespace piyomoji
