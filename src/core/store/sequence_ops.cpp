/*
 * Keeps the loaded play's sequence numbers at 1..n while sequences are inserted and deleted,
 * moving a sequence row and its undo rows to a new number through Table::update, which refuses a
 * number already taken. So shifts run from the top down when inserting and from the bottom up when
 * deleting.
 */
#include "sequence_ops.h"

#include "drawing_ops.h"
#include "part_vocabulary.h"
#include "undo_log.h"

namespace tactivo {

void RenumberSequence(TData1& data, const QString& category, const QString& play, int from, int to)
{
    if (auto row = data.SequenceDataSet1.find(from)) {
        row->Sequence = to;
        data.SequenceDataSet1.update(from, *row);
    }
    std::vector<UndoRow> moved;
    // Matching undo rows are gathered first and re-keyed afterwards, since update moves rows
    // within the table being visited.
    data.UndoDataSet1.forEach([&](const UndoRow& r) {
        if (r.Sequence == from && textEquals(r.Category, category) && textEquals(r.Drillname, play))
            moved.push_back(r);
    });
    for (UndoRow r : moved) {
        const UndoRow::Key old = r.key();
        r.Sequence = to;
        data.UndoDataSet1.update(old, r);
    }
}

int InsertSequenceAfter(TData1& data, const QString& category, const QString& play, int current)
{
    const int s = current + 1;
    // From the end backwards, so every number moves onto a free one.
    for (int k = data.SequenceCount(); k >= s; --k)
        RenumberSequence(data, category, play, k, k + 1);
    // Three sequences, current 1: 3 becomes 4, 2 becomes 3, and the new 2 gets the drawing number
    // after the highest.
    data.AddSequence(s, data.MaxDrawingnr() + 1, false);
    return s;
}

void CopyCourtAndSymbols(TData1& data, int from, int to)
{
    for (const PartRow& p : data.DrawingParts(from)) {
        if (p.Type == QLatin1String("Court") || issymbol(p.Type) || isequipment(p.Type) || isball(p.Type))
            AddPart(data, to, valuesOf(p));
    }
}

void DeleteSequence(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence)
{
    const int n = data.SequenceCount();
    if (n <= 1 || sequence < 1 || sequence > n)
        return;
    // The drawing is found through the sequence row, so it goes first.
    DeleteDrawing(data, data.GetDrawingnr(sequence));
    data.DeleteSequenceRow(sequence);
    undo.ClearSequenceLog(category, play, sequence);
    // The old sequence 2 is still numbered 2 here; renumbering makes it the first.
    if (sequence == 1)
        data.SetAnimationOnly(2, false);
    for (int k = sequence + 1; k <= n; ++k)
        RenumberSequence(data, category, play, k, k - 1);
}

} // namespace tactivo
