#include "platform/grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStyleOptionHeader>
#include <QStylePainter>

namespace piyomoji {

// What the format text lays over the model: the header of every column, column 0's drawn in
// the table's corner, and the alignment of every column's cells and header.
class GridFormat : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The header and the alignment of column 0 (the row labels), 1, 2 …
    QStringList headers;
    QList<Qt::Alignment> alignments;

    Qt::Alignment alignment(int col) const
    {
        return alignments.value(col, Qt::AlignLeft | Qt::AlignVCenter);
    }

    void formatChanged()
    {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::TextAlignmentRole});
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole) return int(alignment(index.column() + 1));
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section + 1 < headers.size()) {
            if (role == Qt::DisplayRole) return headers[section + 1];
            if (role == Qt::TextAlignmentRole) return int(alignment(section + 1));
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

Grid::Grid(QWidget *parent) : QTableView(parent), format(new GridFormat(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    // One stop in the tab order: Tab leaves the table, the arrow keys move inside it.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setCornerButtonEnabled(false);
    corner = findChild<QAbstractButton *>();
    if (corner) corner->installEventFilter(this);
    QTableView::setModel(format);
    // Whatever the model comes to show, the columns grow to show it whole, once the view has
    // taken the change in.
    connect(format, &QAbstractItemModel::modelReset, this, &Grid::widenToFit);
    connect(format, &QAbstractItemModel::dataChanged, this, &Grid::widenToFit);
    connect(format, &QAbstractItemModel::headerDataChanged, this, &Grid::widenToFit);
    connect(format, &QAbstractItemModel::rowsInserted, this, &Grid::widenToFit);
}

void Grid::setModel(QAbstractItemModel *model)
{
    format->setSourceModel(model);
    widenToFit();
}

int Grid::rows() const { return format->rowCount() + 1; }

int Grid::cols() const { return format->columnCount() + 1; }

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != corner || event->type() != QEvent::Paint)
        return QTableView::eventFilter(watched, event);
    QStylePainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    // Drawn like the other headers, not greyed like the disabled button it stands on.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner->rect();
    option.text = format->headers.value(0);
    option.textAlignment = format->alignments.value(0, Qt::AlignCenter);
    option.position = QStyleOptionHeader::OnlyOneSection;
    painter.drawControl(QStyle::CE_Header, option);
    return true;
}

void Grid::setFormatString(const QString &text)
{
    format->headers.clear();
    format->alignments.clear();
    for (const QString &segment : text.split(QLatin1Char('|'))) {
        Qt::Alignment alignment = Qt::AlignLeft;
        QString header = segment;
        if (segment.startsWith(u'^') || segment.startsWith(u'>') || segment.startsWith(u'<')) {
            alignment = segment.startsWith(u'^')   ? Qt::AlignHCenter
                        : segment.startsWith(u'>') ? Qt::AlignRight
                                                   : Qt::AlignLeft;
            header = segment.mid(1);
        }
        format->alignments << (alignment | Qt::AlignVCenter);
        format->headers << header;
    }
    const QFontMetrics metrics(font());
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Column 0 is the row-label column: the vertical header.
    verticalHeader()->setFixedWidth(widthFor(format->headers.value(0)));
    verticalHeader()->setDefaultAlignment(format->alignments.value(0));
    for (int c = 1; c < cols(); ++c) setColumnWidth(c - 1, widthFor(format->headers.value(c)));
    if (corner) corner->update();
    format->formatChanged();
}

// The width a column needs to show the text whole, with room on either side.
int Grid::widthFor(const QString &text) const
{
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
}

// Widens every column (and the row labels) that a cell's text needs wider; never narrows one.
void Grid::widenToFit()
{
    for (int c = 0; c < cols(); ++c) {
        int width = c == 0 ? verticalHeader()->minimumWidth() : columnWidth(c - 1);
        for (int r = 1; r < rows(); ++r) width = std::max(width, widthFor(textMatrix(r, c)));
        if (c == 0)
            verticalHeader()->setFixedWidth(width);
        else
            setColumnWidth(c - 1, width);
    }
}

QString Grid::textMatrix(int row, int col) const
{
    if (row == 0 && col == 0) return format->headers.value(0);
    if (row == 0) return format->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    if (col == 0) return format->headerData(row - 1, Qt::Vertical, Qt::DisplayRole).toString();
    return format->index(row - 1, col - 1).data().toString();
}

} // namespace piyomoji
