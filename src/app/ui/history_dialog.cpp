/*
 * Fills a multi-select list from the UndoLog's history lines, keeping each raw line on its row.
 * clickRow applies the selection rule and sets the button to Undo or Redo. run turns the selected
 * rows into a numbered range and passes it to UndoRange or RedoRange.
 */
#include "history_dialog.h"

#include "store/undo_log.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace tactivo {

namespace {

// The whole history line stays with its row: the selection rules read it.
constexpr int kLineRole = Qt::UserRole;

} // namespace

QStringList HistoryDialog::columnsOf(const QString& line)
{
    // A line is TAB N TABs age TABs action TAB TAB command, with fewer tabs
    // after longer numbers: counted from the end the places are fixed.
    const QStringList parts = line.split('\t');
    // A line with too few parts is not split: it shows whole in the Number column, with the other
    // columns empty.
    if (parts.size() < 8)
        return {line, {}, {}, {}};
    const qsizetype n = parts.size();
    // Example: parts "", "7", "", "age", "", "", "action", "", "cmd" give n = 9, so the age is at
    // 3, the action at 6 and the command at 8.
    return {parts.at(1), parts.at(n - 6), parts.at(n - 3), parts.at(n - 1)};
}

HistoryDialog::HistoryDialog(UndoLog& undo, HelpOpener help, const QString& category, const QString& play,
                             int sequence, QWidget* parent)
    : QDialog(parent), undo_(undo), help_(std::move(help)), category_(category), play_(play), sequence_(sequence)
{
    setWindowTitle("Undo - redo history");
    resize(368, 265);
    auto* grid = new QGridLayout(this);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(4);
    list_->setHeaderLabels({"Number", "Time", "Action", "Command"});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsMovable(false);
    list_->header()->setStretchLastSection(true);
    // One row per history line, in the order the log returns them.
    for (const QString& line : undo_.HistoryLines(category, play, sequence)) {
        auto* item = new QTreeWidgetItem(list_, columnsOf(line));
        item->setData(0, kLineRole, line);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Each column as wide as its heading or its widest value; the command takes
    // what is left, so nothing hides beyond the right edge.
    for (int c = 0; c < 3; ++c)
        list_->resizeColumnToContents(c);
    // The scroll bar shows only when the fitted columns are wider than the list.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->addWidget(list_, 0, 0, 1, 4);
    action_ = new QPushButton("Undo", this);
    action_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    grid->addWidget(action_, 1, 1);
    grid->addWidget(cancel, 1, 2);
    grid->addWidget(helpButton, 1, 3);
    connect(action_, &QPushButton::clicked, this, &HistoryDialog::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("historylist"); });
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { clickRow(list_->indexOfTopLevelItem(item)); });

    // The newest undoable step is selected first; without one, the last line.
    int first = list_->topLevelItemCount() - 1;
    // The topmost row whose line contains "Undo" wins; this is the newest undoable step, since
    // newest is first.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (isUndoRow(i)) {
            first = i;
            break;
        }
    // An empty list leaves first at -1, so nothing is selected and the button keeps "Undo".
    if (first >= 0)
        clickRow(first);
}

bool HistoryDialog::isUndoRow(int row) const
{
    return list_->topLevelItem(row)->data(0, kLineRole).toString().contains("Undo");
}

bool HistoryDialog::isRedoRow(int row) const
{
    return list_->topLevelItem(row)->data(0, kLineRole).toString().contains("Redo");
}

void HistoryDialog::clickRow(int row)
{
    // No selection signals are emitted while the selection is cleared and rebuilt row by row.
    const QSignalBlocker block(list_);
    // Cleared first, so an out-of-range row leaves nothing selected.
    list_->clearSelection();
    const int count = list_->topLevelItemCount();
    if (row < 0 || row >= count)
        return;
    const bool undo = isUndoRow(row);
    for (int i = 0; i < count; ++i) {
        // Rows 0 and 1 Undo, 2 and 3 Redo: clicking 1 selects rows 0 and 1; clicking 2 selects
        // rows 2 and 3. A row without "Undo" takes the redo branch.
        const bool select = i == row || (undo ? (i < row && isUndoRow(i)) : (i > row && isRedoRow(i)));
        list_->topLevelItem(i)->setSelected(select);
    }
    // run reads this text to choose between undo and redo.
    action_->setText(undo ? "Undo" : "Redo");
}

void HistoryDialog::run()
{
    // a is the first selected row and b the last, both counted from 1.
    int a = -1, b = -1;
    const int lines = list_->topLevelItemCount();
    for (int i = 0; i < lines; ++i)
        if (list_->topLevelItem(i)->isSelected()) {
            if (a < 0)
                a = i + 1;
            b = i + 1;
        }
    if (a > 0) {
        // Renumbers from the bottom, so the oldest line is 1. Example: with 5 lines and rows 2 to
        // 3 (1-based) selected, from = 4 and to = 3.
        const int from = lines - a + 1, to = lines - b + 1;
        if (action_->text() == "Undo")
            undo_.UndoRange(category_, play_, sequence_, from, to);
        else
            undo_.RedoRange(category_, play_, sequence_, from, to);
    }
    // The dialog closes as accepted even when no row was selected.
    accept();
}

void HistoryDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same topic as the Help button; other keys keep the dialog's defaults.
    if (event->key() == Qt::Key_F1) {
        help_("historylist");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo
