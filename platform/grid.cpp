#include "platform/grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>

namespace piyomoji {

Grid::Grid(QWidget *parent) : QTableWidget(parent)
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
}

void Grid::setCornerHeader(const QString &text)
{
    cornerHeader = text;
    if (corner) corner->update();
}

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != corner || event->type() != QEvent::Paint)
        return QTableWidget::eventFilter(watched, event);
    QStylePainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    // Drawn like the other headers, not greyed like the disabled button it stands on.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner->rect();
    option.text = cornerHeader;
    option.textAlignment = alignments.value(0, Qt::AlignCenter);
    option.position = QStyleOptionHeader::OnlyOneSection;
    painter.drawControl(QStyle::CE_Header, option);
    return true;
}

void Grid::setRows(int rows)
{
    setRowCount(std::max(rows - 1, 0));
    for (int r = 0; r < rowCount(); ++r)
        if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

void Grid::setFormatString(const QString &format)
{
    const QStringList segments = format.split(QLatin1Char('|'));
    alignments.clear();
    QStringList headers;
    for (const QString &segment : segments) {
        Qt::Alignment alignment = Qt::AlignLeft;
        QString header = segment;
        if (segment.startsWith(u'^') || segment.startsWith(u'>') || segment.startsWith(u'<')) {
            alignment = segment.startsWith(u'^')   ? Qt::AlignHCenter
                        : segment.startsWith(u'>') ? Qt::AlignRight
                                                   : Qt::AlignLeft;
            header = segment.mid(1);
        }
        alignments << (alignment | Qt::AlignVCenter);
        headers << header;
    }
    setColumnCount(std::max(int(segments.size()) - 1, 0));
    const QFontMetrics metrics(font());
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Column 0 is the row-label column: the vertical header.
    verticalHeader()->setFixedWidth(widthFor(headers.value(0)));
    verticalHeader()->setDefaultAlignment(alignments.value(0));
    for (int c = 1; c < segments.size(); ++c) {
        auto *item = new QTableWidgetItem(headers[c]);
        item->setTextAlignment(alignments[c]);
        setHorizontalHeaderItem(c - 1, item);
        setColumnWidth(c - 1, widthFor(headers[c]));
    }
    // The corner cell shows column 0's header.
    setCornerHeader(headers.value(0));
    for (int r = 1; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) fitColumn(c, textMatrix(r, c));
}

// The width a column needs to show the text whole, with room on either side.
int Grid::widthFor(const QString &text) const
{
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
}

// Widens column `col` (0: the row labels) to show the text whole; never narrows it.
void Grid::fitColumn(int col, const QString &text)
{
    const int width = widthFor(text);
    if (col == 0) {
        if (width > verticalHeader()->minimumWidth()) verticalHeader()->setFixedWidth(width);
    } else if (width > columnWidth(col - 1)) {
        setColumnWidth(col - 1, width);
    }
}

QString Grid::textMatrix(int row, int col) const
{
    if (row == 0 && col == 0) return cornerHeader;
    const QTableWidgetItem *item = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : this->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols()) return;
    if (row == 0 && col == 0) {
        setCornerHeader(text);
    } else if (row == 0) {
        if (QTableWidgetItem *header = horizontalHeaderItem(col - 1)) header->setText(text);
    } else if (col == 0) {
        if (QTableWidgetItem *label = verticalHeaderItem(row - 1)) label->setText(text);
    } else {
        QTableWidgetItem *cell = item(row - 1, col - 1);
        if (!cell) {
            cell = new QTableWidgetItem;
            cell->setTextAlignment(alignments.value(col, Qt::AlignLeft | Qt::AlignVCenter));
            setItem(row - 1, col - 1, cell);
        }
        cell->setText(text);
    }
    fitColumn(col, text);
}

} // namespace piyomoji
