#pragma once
// The undo log: every change to a drawing is recorded as one step of rows, each
// a full copy of one part, per (category, play, sequence); undo and redo replay
// the rows against the part table.

#include "data1.h"

#include <QDateTime>
#include <QStringList>

namespace tactivo {

class UndoLog {
public:
    explicit UndoLog(TData1& data) : data_(data) {}

    void LogDelete(const QString& category, const QString& play, int sequence, const QString& type, int partnr,
                   int drawing);
    void LogAdd(const QString& category, const QString& play, int sequence, int drawing);
    void LogChange(const QString& category, const QString& play, int sequence, int renumber, const QString& subject,
                   const QString& verb, const QString& type, int partnr, int drawing);
    void LogGroup(const QString& category, const QString& play, int sequence, const QString& command, int drawing);
    void LogAllCourts(const QString& category, const QString& play, int sequence);

    bool HasUndo(const QString& category, const QString& play, int sequence) const;
    bool HasRedo(const QString& category, const QString& play, int sequence) const;
    int LastUndoNr(const QString& category, const QString& play, int sequence) const;
    int FirstRedoNr(const QString& category, const QString& play, int sequence) const;
    void ClearRedo(const QString& category, const QString& play, int sequence);
    void ClearSequenceLog(const QString& category, const QString& play, int sequence);
    void ClearUndoLog();

    // The command a step records ("Flip", "Move selection" ...); empty for no such step.
    QString StepCommand(const QString& category, const QString& play, int sequence, int step) const;

    void UndoRange(const QString& category, const QString& play, int sequence, int x, int y);
    void RedoRange(const QString& category, const QString& play, int sequence, int x, int y);

    // One line per step, newest first, as the history window lists them.
    QStringList HistoryLines(const QString& category, const QString& play, int sequence,
                             const QDateTime& now = QDateTime::currentDateTime()) const;

    // The time stamp new rows get; tests set it.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    std::vector<UndoRow> rowsOf(const QString& category, const QString& play, int sequence) const;
    std::vector<UndoRow> stepRows(const QString& category, const QString& play, int sequence, int step) const;
    int startStep(const QString& category, const QString& play, int sequence);
    void writeChain(const QString& category, const QString& play, int sequence, int step, const QString& command,
                    int drawing, int partnr, const QString& type, int firstRowNumber = 0);
    void replay(UndoRow row, bool undo);
    void replaySteps(const QString& category, const QString& play, int sequence, int x, int y, bool undo);
    void repoint(const UndoRow& row, int oldPartnr, int newPartnr, const QString& action);
    void store(const UndoRow& row);

    TData1& data_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

} // namespace tactivo
