#pragma once
// Pictures for export: the drawing rendered larger and halved down to its size
// (supersampled), falling back to smaller factors when memory runs out, and to
// the plain render at last.

#include <QImage>

namespace tactivo {

class TData1;
struct RenderState;

// Renders `sequence` into `image` (round(289 s) x round(361 s)) at `scale` through
// a picture 2 x `factor` times as large, halved step by step. False, with `image`
// untouched, when a picture cannot be made.
bool RenderSmooth(QImage& image, TData1& data, RenderState& state, int sequence, double scale, int factor);

// The supersampling factor kept for one picture size (the setting "Antiexp2" for
// scales below 1.9, "Antiexp3" from 1.9): lowered for good when it fails.
struct SmoothingFactor {
    QString key;
    int factor = 0;
};

// The picture every export takes: supersampled with `factor` (lowered 8 -> 4 ->
// 2 -> 1 -> 0 on failure and written back to its setting), else plain.
// Returns whether the picture was supersampled.
bool RenderForExport(QImage& image, TData1& data, RenderState& state, int sequence, double scale,
                     SmoothingFactor& factor);

// The factor setting that belongs to `scale`.
QString smoothingKey(double scale);

} // namespace tactivo
