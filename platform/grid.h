#pragma once

#include <QTableWidget>

namespace piyomoji {

// A read-only table with one fixed header row and one fixed left column, laid out by a
// format text, with cell access by row and column: row 0 is the header row, column 0 the
// row-label column, as if they were ordinary cells.
class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    // The number of rows, the header row included.
    void setRows(int rows);
    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount() + 1; }

    // "|" separates the columns; a segment's first character sets its column's alignment
    // ("^" centred, ">" right, "<" left) and the rest is the column's header text, which
    // also sets the column's width in the table's font. A column is widened wherever a
    // cell needs more, so that every cell shows whole.
    void setFormatString(const QString &format);

    QString textMatrix(int row, int col) const;
    // A cell outside the table is not there: nothing is set.
    void setTextMatrix(int row, int col, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCornerHeader(const QString &text);
    int widthFor(const QString &text) const;
    void fitColumn(int col, const QString &text);

    QList<Qt::Alignment> alignments;
    QString cornerHeader; // the header of column 0, drawn in the table's corner
    QWidget *corner = nullptr;
};

} // namespace piyomoji
