#pragma once
// "Undo - redo history": the recorded steps of one sequence, newest first;
// undoes or redoes several at once.

#include "help.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tactivo {

class UndoLog;

class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(UndoLog& undo, HelpOpener help, const QString& category, const QString& play, int sequence,
                  QWidget* parent = nullptr);

    // One row per step with the columns "Number", "Time", "Action", "Command".
    QTreeWidget* list() const { return list_; }
    QPushButton* actionButton() const { return action_; }

    // Selects `row` as a click on it does: with every newer undoable step, or
    // every older redoable one.
    void clickRow(int row);

    // The number, age, action and command of one history line.
    static QStringList columnsOf(const QString& line);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void run();
    bool isUndoRow(int row) const;
    bool isRedoRow(int row) const;

    UndoLog& undo_;
    HelpOpener help_;
    QString category_, play_;
    int sequence_;
    QTreeWidget* list_;
    QPushButton* action_;
};

} // namespace tactivo
