#include "play_list_grid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tactivo {

PlayListGrid::PlayListGrid(QWidget* parent) : QTableWidget(0, 3, parent)
{
    setHorizontalHeaderLabels({"Number", "Category", "Name"});
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setDefaultSectionSize(18);
}

void PlayListGrid::spreadColumns()
{
    // The visible width: the grid without its frame and vertical scroll bar.
    const int half = (viewport()->width() - columnWidth(0)) / 2;
    if (half <= 0)
        return;
    setColumnWidth(1, half);
    setColumnWidth(2, half);
}

void PlayListGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    spreadColumns();
}

} // namespace tactivo
