#pragma once
// "Conflict plays": the second versions of plays in a shared playbook (a
// synchroniser's conflict copies, and versions stored here when the play had
// changed elsewhere), each settled by keeping mine, theirs or both.

#include "files/play_conflicts.h"
#include "help.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace tactivo {

class ConflictsDialog : public QDialog {
    Q_OBJECT
public:
    // `settle` settles one conflict play and says whether it did; the list is
    // read from `data` again afterwards.
    using Settle = std::function<bool(const ConflictPlay&, KeepVersion)>;
    ConflictsDialog(const TData1& data, Settle settle, HelpOpener help, QWidget* parent = nullptr);

    // One row per conflict play: "Category", "Conflict play", "Version of".
    QTreeWidget* list() const { return list_; }
    QPushButton* keepButton(KeepVersion keep) const;

private:
    void fill();
    void settleSelected(KeepVersion keep);

    const TData1& data_;
    Settle settle_;
    HelpOpener help_;
    std::vector<ConflictPlay> plays_;
    QTreeWidget* list_;
    QPushButton* mine_;
    QPushButton* theirs_;
    QPushButton* both_;
};

} // namespace tactivo
