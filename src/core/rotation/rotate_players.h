#pragma once
// "Rotate": the six players of the lineup move one rotation on, each to the base
// spot of the position it takes in the next rotation. When the player the libero
// stands in for comes to the front row, the libero goes in for the replaced
// player who comes to the back row instead, and that player's symbol takes the
// front-row spot and the label of the one coming back on.

#include "rotation_checker.h"

#include <QPoint>

namespace tactivo {

class TData1;
class UndoLog;

// The undo log's name for a Rotate step; the log replays the parts of a step
// whose name speaks of a move as changed parts.
inline constexpr const char* kRotateCommand = "Rotate: move the lineup";

struct PlayerMove {
    int partnr = 0;
    QPoint corner;   // the symbol box's new top-left corner
    QString relabel; // the new label, or empty to keep it
};

// The moves that take the side on `half` from `rotation` to the next one.
std::vector<PlayerMove> rotationMoves(const std::vector<PartRow>& parts, const CourtGeometry& court,
                                      const RotationSheet& sheet, int rotation, int half);

struct RotateResult {
    bool ok = false;
    QString error;
    int fromRotation = 1;
    int toRotation = 2;
    int moved = 0;
};

// Rotates the side in `sequence` of the loaded play as one undo step, and moves
// the sequence's mark (rotation 1 when it had none) on with it.
RotateResult RotateSequence(TData1& data, UndoLog& undo, const QString& category, const QString& play,
                            int sequence, const RotationSheet& sheet);

// Keeps the sequence's mark with its players when the undo log takes back
// (`undone`) or repeats a "Rotate" step: the mark lies outside the drawing the
// log records. Call it after the log has replayed `step`.
void FollowRotateStep(TData1& data, int sequence, bool undone);

// The rotation after `rotation`: 6 is followed by 1.
inline int nextRotation(int rotation)
{
    return rotation % 6 + 1;
}
inline int previousRotation(int rotation)
{
    return (rotation + 4) % 6 + 1;
}

} // namespace tactivo
