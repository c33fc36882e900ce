/*
 * Presents a results log to Qt's views without copying it. Each request for a cell reads the log
 * through a reference, so the log must outlive the table, and views learn of a change only when
 * logChanged() is called after it.
 */
#include "core/resultstable.h"

namespace piyomoji {

namespace {

// Rows that carry a label: one more than a file holds, for the run that did not fit.
constexpr int labelledRows = ResultsLog::fileLimit + 1;

} // namespace

ResultsTable::ResultsTable(const ResultsLog &shown, QObject *parent)
    : QAbstractTableModel(parent), log(shown)
{}

int ResultsTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ResultsLog::capacity;
}

int ResultsTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(resultsCells.size());
}

QVariant ResultsTable::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Rows past the records are blank: with 2 records held, rows 2 to 52 give an empty text.
    if (index.row() >= log.kensu) return QString();
    const ResultsRecord &record = log.records[size_t(index.row())];
    return record[resultsCells[size_t(index.column())]];
}

QVariant ResultsTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Vertical) return {};
    if (section >= labelledRows) return QString();
    return QString::number(section + 1) + QStringLiteral("回目");
}

void ResultsTable::logChanged()
{
    // Nothing happens between the two calls; the reset alone makes the views fetch everything
    // again.
    beginResetModel();
    endResetModel();
}

} // namespace piyomoji
