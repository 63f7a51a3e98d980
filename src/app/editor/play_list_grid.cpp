/*
 * Shows the list of plays as a three-column table: number, category and name. Rows are chosen one
 * whole row at a time and cannot be edited in place. The number column is painted by
 * `NumberDelegate`; the other two columns are re-spread on every resize. A left press on a row
 * followed by a move beyond the drag distance starts a `QDrag` of mime type `kRowMime`.
 * `dragMoveEvent` scrolls near the edges, and `dropEvent` hands the first selected row and the
 * target row to `onRowDropped`. Drags of any other mime type are ignored.
 */
#include "play_list_grid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tactivo {

namespace {

// Numbers stand right-aligned, 10 pixels in from the right edge, so they line
// up under each other whatever their width; in a column too narrow for that
// they start 2 pixels in from the left.
class NumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the cell's background and selection with the text blanked out, then
    // draws the text itself at its own place.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        const QString text = background.text;
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        const QFontMetrics metrics(background.font);
        const QRect cell = option.rect;
        // Example: in a 60-pixel cell, a number 14 pixels wide gets x = 36, so it ends 10 pixels
        // short of the right edge. In a 20-pixel cell x would be -4, so it is moved up to 2.
        int x = cell.width() - metrics.horizontalAdvance(text) - 10;
        if (x < 2)
            x = 2;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(background.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text rectangle starts x pixels in and 2 pixels down, and shrinks by the same amounts
        // so it stays inside the cell.
        painter->drawText(QRect(cell.left() + x, cell.top() + 2, cell.width() - x, cell.height() - 2),
                          Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }
};

} // namespace

// Starts with 0 rows and 3 columns.
PlayListGrid::PlayListGrid(QWidget* parent) : QTableWidget(0, 3, parent)
{
    setHorizontalHeaderLabels({"Number", "Category", "Name"});
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Scrolling per item makes one scroll-bar step equal one row, which is what the edge scrolling
    // in `dragMoveEvent` counts on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The minimum section size is set as well, so rows cannot be shrunk below `kRowHeight`.
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setItemDelegateForColumn(0, new NumberDelegate(this));
    // The grid scrolls by its own rule while a row is dragged.
    setAutoScroll(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

// Example: a 400-pixel viewport with a 60-pixel number column gives columns 1 and 2 170 pixels
// each. A viewport no wider than column 0 leaves the widths as they are.
void PlayListGrid::spreadColumns()
{
    // The visible width: the grid without its frame and vertical scroll bar.
    const int half = (viewport()->width() - columnWidth(0)) / 2;
    if (half <= 0)
        return;
    setColumnWidth(1, half);
    setColumnWidth(2, half);
}

// Takes the smallest row index among the selected rows. `currentRow()` is the fallback, and it is
// -1 when there is no current row.
int PlayListGrid::firstSelectedRow() const
{
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first >= 0 ? first : currentRow();
}

void PlayListGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    spreadColumns();
}

void PlayListGrid::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event);
    // A drag can start only from a left press on an existing row; `rowAt` gives -1 below the last
    // row.
    pressed_ = event->button() == Qt::LeftButton && rowAt(event->position().toPoint().y()) >= 0;
    pressAt_ = event->position().toPoint();
}

void PlayListGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A row starts moving as soon as the pressed pointer moves off its spot.
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    // A move shorter than the platform drag distance does nothing yet, and `pressed_` stays set so
    // a later move can still start the drag.
    if ((event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag runs, so one press starts at most one drag. `exec` returns only when
    // the drag ends.
    pressed_ = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The data carries the dragged row's number as decimal text under `kRowMime`, the format the
    // drag and drop handlers check for.
    data->setData(kRowMime, QByteArray::number(firstSelectedRow()));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void PlayListGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kRowMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlayListGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(kRowMime)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QScrollBar* bar = verticalScrollBar();
    const int y = event->position().toPoint().y();
    // Each move event inside the top 16 pixels or the bottom 8 pixels steps one row, and stops at
    // either end of the scroll range.
    if (y < 16 && bar->value() > 0)
        bar->setValue(bar->value() - 1);
    else if (y > viewport()->height() - 8 && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
}

void PlayListGrid::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(kRowMime)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A drop below the last row, or outside any row, counts as a drop on the last row. In an empty
    // grid `to` stays -1 and no callback runs.
    int to = rowAt(event->position().toPoint().y());
    if (to < 0 || to >= rowCount())
        to = rowCount() - 1;
    const int from = firstSelectedRow();
    // Nothing happens when no handler is set or no row is selected.
    if (onRowDropped && from >= 0 && to >= 0)
        onRowDropped(from, to);
}

} // namespace tactivo
