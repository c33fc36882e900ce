#pragma once

#include "core/resultslog.h"

#include <QAbstractTableModel>

namespace piyomoji {

// The results table over a results log: a row for every record the table can hold, the log's
// records first, the oldest in row 0, each cell in its column (ResultsCell's order); the rows
// behind them are empty. A row's header is its label, the record's number: 1回目 to 51回目,
// one more than a file holds, for the run that did not fit; the last two rows have none.
// Read-only; the log is changed by its own operations, and logChanged() tells the views.
class ResultsTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultsTable(const ResultsLog &log, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The log was read, recorded into or cleared: every row may show something else.
    void logChanged();

private:
    const ResultsLog &log;
};

} // namespace piyomoji
