#pragma once
// Checks one sequence of the loaded play against a rotation sheet: the drawing's
// court, the sequence's mark and the checker together.

#include "rotation_checker.h"

namespace tactivo {

class TData1;

struct SequenceCheck {
    bool ok = false;  // false: the sequence cannot be checked at all (`error` says why)
    QString error;
    std::optional<SequenceMark> mark;
    RotationCheck check;  // check.checked is false for a sequence not held to the order
};

SequenceCheck checkSequenceRotation(const TData1& data, int sequence, const RotationSheet& sheet);

} // namespace tactivo
