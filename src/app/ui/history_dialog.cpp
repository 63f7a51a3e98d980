#include "history_dialog.h"

#include "store/undo_log.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tactivo {

HistoryDialog::HistoryDialog(UndoLog& undo, HelpOpener help, const QString& category, const QString& play,
                             int sequence, QWidget* parent)
    : QDialog(parent), undo_(undo), help_(std::move(help)), category_(category), play_(play), sequence_(sequence)
{
    setWindowTitle("Undo - redo history");
    resize(368, 265);
    auto* grid = new QGridLayout(this);
    const char* headers[] = {"Number", "Time", "Action", "Command"};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(new QLabel(headers[i]), 0, i);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->addItems(undo_.HistoryLines(category, play, sequence));
    grid->addWidget(list_, 1, 0, 1, 4);
    action_ = new QPushButton("Undo", this);
    action_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    grid->addWidget(action_, 2, 1);
    grid->addWidget(cancel, 2, 2);
    grid->addWidget(helpButton, 2, 3);
    connect(action_, &QPushButton::clicked, this, &HistoryDialog::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("historylist"); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { clickRow(list_->row(item)); });

    // The newest undoable step is selected first; without one, the last line.
    int first = list_->count() - 1;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->text().contains("Undo")) {
            first = i;
            break;
        }
    if (first >= 0)
        clickRow(first);
}

void HistoryDialog::clickRow(int row)
{
    const QSignalBlocker block(list_);
    list_->clearSelection();
    if (row < 0 || row >= list_->count())
        return;
    const bool undo = list_->item(row)->text().contains("Undo");
    for (int i = 0; i < list_->count(); ++i) {
        const QString text = list_->item(i)->text();
        const bool select = i == row || (undo ? (i < row && text.contains("Undo")) : (i > row && text.contains("Redo")));
        list_->item(i)->setSelected(select);
    }
    action_->setText(undo ? "Undo" : "Redo");
}

void HistoryDialog::run()
{
    int a = -1, b = -1;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected()) {
            if (a < 0)
                a = i + 1;
            b = i + 1;
        }
    if (a > 0) {
        const int lines = list_->count();
        const int from = lines - a + 1, to = lines - b + 1;
        if (action_->text() == "Undo")
            undo_.UndoRange(category_, play_, sequence_, from, to);
        else
            undo_.RedoRange(category_, play_, sequence_, from, to);
    }
    accept();
}

void HistoryDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        help_("historylist");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo
