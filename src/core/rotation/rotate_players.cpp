#include "rotate_players.h"

#include "base_positions.h"
#include "player_labels.h"
#include "store/drawing_ops.h"
#include "store/undo_log.h"

namespace tactivo {

std::vector<PlayerMove> rotationMoves(const std::vector<PartRow>& parts, const CourtGeometry& court,
                                      const RotationSheet& sheet, int rotation, int half)
{
    // Who stands where now, found as the checker finds them at a reception.
    const RotationCheck now = checkRotation(parts, court, sheet, {rotation, ServePhase::Receive}, half);
    const CourtHalf& side = court.halves[half];
    const int next = nextRotation(rotation);
    std::vector<PlayerMove> moves;
    auto spot = [&](int position) { return symbolCornerFor(basePosition(side, position)); };

    // The libero's swap first: it decides where the replaced player coming to the back row goes.
    int swapped = 0;
    for (const auto& found : now.atPosition) {
        if (!found || !found->libero)
            continue;
        const int slot = slotAtPosition(found->position, rotation);
        const int to = positionInRotation(slot, next);
        if (!isFrontRow(to))
            break;
        // The replaced player comes back on in the front row; the libero goes in
        // for the replaced player now reaching the back row, if that one is on court.
        const int other = liberoSlotInRotation(sheet, next);
        if (!other)
            break;
        const auto& otherPlayer = now.atPosition[positionInRotation(other, rotation) - 1];
        if (!otherPlayer || otherPlayer->libero)
            break;
        moves.push_back({found->partnr, spot(positionInRotation(other, next)), {}});
        moves.push_back({otherPlayer->partnr, spot(to), sheet.lineup.value(slot - 1).trimmed()});
        swapped = otherPlayer->partnr;
        break;
    }
    for (const auto& found : now.atPosition) {
        if (!found || found->partnr == swapped || (swapped && found->libero))
            continue;
        const int slot = slotAtPosition(found->position, rotation);
        moves.push_back({found->partnr, spot(positionInRotation(slot, next)), {}});
    }
    return moves;
}

RotateResult RotateSequence(TData1& data, UndoLog& undo, const QString& category, const QString& play,
                            int sequence, const RotationSheet& sheet)
{
    RotateResult result;
    if (sequence < 1 || sequence > data.SequenceCount()) {
        result.error = "there is no sequence to rotate";
        return result;
    }
    const int drawing = data.GetDrawingnr(sequence);
    const DrawingCourt court = drawingCourtGeometry(data, drawing);
    if (!court.geometry) {
        result.error = court.whyNot;
        return result;
    }
    const auto mark = SequenceRotationMark(data, sequence);
    result.fromRotation = mark ? mark->rotation : 1;
    result.toRotation = nextRotation(result.fromRotation);
    const std::vector<PartRow> parts = data.DrawingParts(drawing);
    const int half = sideHalf(parts, *court.geometry, sheet);
    const std::vector<PlayerMove> moves = rotationMoves(parts, *court.geometry, sheet, result.fromRotation, half);
    if (moves.empty()) {
        result.error = "none of the lineup's players is on the court";
        return result;
    }
    // One undo step: the moved players are recorded as a group before they move.
    ClearSelection(data, drawing);
    for (const PlayerMove& m : moves)
        SetSelected(data, drawing, m.partnr, 1);
    undo.LogGroup(category, play, sequence, kRotateCommand, drawing);
    ClearSelection(data, drawing);
    for (const PlayerMove& m : moves) {
        kztype values;
        if (!GetPart(data, drawing, m.partnr, values))
            continue;
        values.x1 = m.corner.x();
        values.y1 = m.corner.y();
        if (!m.relabel.isEmpty())
            values.tekst = m.relabel;
        UpdatePart(data, drawing, m.partnr, values);
    }
    SequenceMark moved = mark.value_or(SequenceMark{1, ServePhase::None});
    moved.rotation = result.toRotation;
    SetSequenceRotationMark(data, sequence, moved);  // a field too full keeps its old mark
    result.moved = int(moves.size());
    result.ok = true;
    return result;
}

void FollowRotateStep(TData1& data, int sequence, bool undone)
{
    auto mark = SequenceRotationMark(data, sequence);
    if (!mark)
        return;
    mark->rotation = undone ? previousRotation(mark->rotation) : nextRotation(mark->rotation);
    SetSequenceRotationMark(data, sequence, mark);
}

} // namespace tactivo
