#pragma once
// Adding and deleting sequences of the loaded play. Sequence numbers stay 1..n
// without gaps; a sequence keeps its drawing number and its own undo steps when
// its number changes.

#include "data1.h"

namespace tactivo {

class UndoLog;

// Gives sequence `from` the free number `to`, with the undo steps recorded for it.
void RenumberSequence(TData1& data, const QString& category, const QString& play, int from, int to);

// Makes room after sequence `current` and adds an empty sequence there with a new
// drawing. Returns the new sequence's number (current + 1).
int InsertSequenceAfter(TData1& data, const QString& category, const QString& play, int current);

// Copies the court, players, equipment and balls of drawing `from` into drawing
// `to` with all their values; lines, texts and shapes stay behind.
void CopyCourtAndSymbols(TData1& data, int from, int to);

// Deletes sequence `sequence` with its drawing and undo steps and closes the gap.
// The sequence that becomes the first is never animation-only. Does nothing to
// the last remaining sequence (deleting it deletes the play).
void DeleteSequence(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence);

} // namespace tactivo
