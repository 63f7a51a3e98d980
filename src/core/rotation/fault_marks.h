#pragma once
// Marks the faults of a rotation check on a picture of the drawing: a red ring
// round each player of a faulty pair and a line joining them, so the editor's
// overlay and the printed rotation sheet show the same marks. Painted over a
// finished picture; never part of the drawing.

#include "rotation_checker.h"

class QImage;

namespace tactivo {

// `scale` is the picture's scale (drawing units to pixels).
void paintFaultMarks(QImage& image, const RotationCheck& check, double scale);

} // namespace tactivo
