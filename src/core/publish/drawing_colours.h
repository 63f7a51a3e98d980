#pragma once
// The colours a drawing can show, in a fixed order: the palette of the small
// BMP pictures made of it.

#include <vector>

namespace tactivo {

class TData1;
struct RenderState;

// The distinct colours (0x00BBGGRR) of drawing `drawing`; drawing -999 merges the
// lists of drawings 1 to the number of drawings, in that order.
std::vector<int> DrawingColours(const TData1& data, const RenderState& state, int drawing);

} // namespace tactivo
