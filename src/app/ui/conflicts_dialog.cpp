/*
 * Lists conflictPlays(data_) in a tree, one row per conflict play, and settles the selected one
 * through the settle_ callback with the chosen KeepVersion. After every settle, fill rebuilds both
 * plays_ and the rows, so row i always describes plays_[i]. The current-item handler enables the
 * three keep buttons from that row.
 */
#include "conflicts_dialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace tactivo {

ConflictsDialog::ConflictsDialog(const TData1& data, Settle settle, HelpOpener help, QWidget* parent)
    : QDialog(parent), data_(data), settle_(std::move(settle)), help_(std::move(help))
{
    setWindowTitle("Conflict plays");
    auto* grid = new QGridLayout(this);
    auto* intro = new QLabel(
        "These plays were changed in two places at once. Keep mine: the conflict play's version replaces the "
        "play. Keep theirs: the play stays as it is and the conflict play goes. Keep both: the conflict play "
        "becomes a play of its own.",
        this);
    intro->setWordWrap(true);
    // Spans all five columns to sit over the button row.
    grid->addWidget(intro, 0, 0, 1, 5);
    list_ = new QTreeWidget(this);
    list_->setObjectName("conflictList");
    list_->setHeaderLabels({"Category", "Conflict play", "Version of"});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    grid->addWidget(list_, 1, 0, 1, 5);
    mine_ = new QPushButton("Keep &mine", this);
    theirs_ = new QPushButton("Keep &theirs", this);
    both_ = new QPushButton("Keep &both", this);
    auto* close = new QPushButton("&Close", this);
    auto* helpButton = new QPushButton("&Help", this);
    grid->addWidget(mine_, 2, 0);
    grid->addWidget(theirs_, 2, 1);
    grid->addWidget(both_, 2, 2);
    grid->addWidget(close, 2, 3);
    grid->addWidget(helpButton, 2, 4);
    connect(mine_, &QPushButton::clicked, this, [this] { settleSelected(KeepVersion::Mine); });
    connect(theirs_, &QPushButton::clicked, this, [this] { settleSelected(KeepVersion::Theirs); });
    connect(both_, &QPushButton::clicked, this, [this] { settleSelected(KeepVersion::Both); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("conflicts");
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        const int row = list_->currentIndex().row();
        // The row is −1 when there is no current item, for example right after the list is
        // cleared.
        const bool any = row >= 0 && row < int(plays_.size());
        mine_->setEnabled(any);
        both_->setEnabled(any);
        // Without the play it is a version of, there is nothing of theirs to keep.
        theirs_->setEnabled(any && !plays_[size_t(row)].original.isEmpty());
    });
    fill();
    resize(560, 320);
}

QPushButton* ConflictsDialog::keepButton(KeepVersion keep) const
{
    switch (keep) {
    case KeepVersion::Mine:
        return mine_;
    case KeepVersion::Theirs:
        return theirs_;
    case KeepVersion::Both:
        return both_;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

void ConflictsDialog::fill()
{
    // Re-read from data_ every time, because settling changes which conflict plays exist.
    plays_ = conflictPlays(data_);
    list_->clear();
    for (const ConflictPlay& c : plays_)
        list_->addTopLevelItem(new QTreeWidgetItem(QStringList{c.category, c.name, c.original}));
    const bool any = !plays_.empty();
    if (any)
        list_->setCurrentItem(list_->topLevelItem(0));
    else
        for (QPushButton* b : {mine_, theirs_, both_})
            b->setEnabled(false);
}

void ConflictsDialog::settleSelected(KeepVersion keep)
{
    const int row = list_->currentIndex().row();
    if (row < 0 || row >= int(plays_.size()))
        return;
    // The callback does the actual settling; its result is not checked, and the list is rebuilt
    // either way, with the selection moved back to the first row.
    settle_(plays_[size_t(row)], keep);
    fill();
}

} // namespace tactivo
