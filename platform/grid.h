#pragma once

#include <QTableView>

namespace piyomoji {

class GridFormat;

// A read-only table with one fixed header row and one fixed left column: a view over a table
// model, laid out by a format text. It counts rows and columns as the table shows them: row 0
// is the header row and column 0 the row labels (the model's row headers), so that the
// model's row r, column c is the table's row r + 1, column c + 1.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    // The model the table shows, as the format lays it out.
    void setModel(QAbstractItemModel *model) override;

    // The number of rows, the header row included, and of columns, the labels included.
    int rows() const;
    int cols() const;

    // "|" separates the columns; a segment's first character sets its column's alignment
    // ("^" centred, ">" right, "<" left) and the rest is the column's header text, which
    // also sets the column's width in the table's font. A column is widened wherever a
    // cell needs more, so that every cell shows whole.
    void setFormatString(const QString &format);

    QString textMatrix(int row, int col) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int widthFor(const QString &text) const;
    void widenToFit();

    GridFormat *format;
    QWidget *corner = nullptr;
};

} // namespace piyomoji
