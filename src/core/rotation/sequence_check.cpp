/*
 * Checks one sequence in order: validates its number, finds its drawing's court geometry, reads
 * its mark, then runs checkRotation on the drawing's parts, letting it pick the half.
 */
#include "sequence_check.h"

#include "store/data1.h"

namespace tactivo {

SequenceCheck checkSequenceRotation(const TData1& data, int sequence, const RotationSheet& sheet)
{
    SequenceCheck result;
    if (sequence < 1 || sequence > data.SequenceCount()) {
        result.error = QString("the play has no sequence %1").arg(sequence);
        return result;
    }
    const int drawing = data.GetDrawingnr(sequence);
    const DrawingCourt court = drawingCourtGeometry(data, drawing);
    if (!court.geometry) {
        result.error = court.whyNot;
        return result;
    }
    // From here on ok is true: a sequence without a mark can be checked but is left unchecked,
    // with a note.
    result.ok = true;
    result.mark = SequenceRotationMark(data, sequence);
    if (!result.mark) {
        result.check.note = "the sequence has no rotation mark";
        return result;
    }
    result.check = checkRotation(data.DrawingParts(drawing), *court.geometry, sheet, *result.mark);
    return result;
}

} // namespace tactivo
