#pragma once
// Follow-the-lines: a new sequence starts where the movement lines of the
// current one lead. Every player, piece of equipment and ball of the current
// drawing is copied into the new drawing, moved to the end of the run, screen,
// dribble, pass or shot line that starts at it.

#include "../store/data1.h"

namespace tactivo {

class UndoLog;

// Fills drawing `newDrawing` from drawing `currentDrawing` of sequence `sequence` of the loaded play:
// the court, players, equipment and balls, each moved to the end of the movement line that starts at it.
void MovePlayers(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                 int currentDrawing, int newDrawing);

} // namespace tactivo
