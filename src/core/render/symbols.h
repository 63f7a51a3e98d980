#pragma once
// Player, coach, equipment and ball symbols. Each is painted in a box of 21 x 21
// drawing units whose top-left corner is the part's (x1, y1).

#include "canvas.h"
#include "render_state.h"

#include "../store/play_rows.h"

namespace tactivo {

// Paints one symbol or ball part at `scale`: the facing arrow, then the symbol,
// smoothed where the smoothing rules ask for it. `previous` paints it as the
// position the player held in the previous sequence (silver, unfilled).
void paintSymbol(Canvas& canvas, const RenderState& state, const PartRow& part, bool previous, double scale);

// The symbol painters themselves, without arrow or smoothing.
void paintSymbolBody(Canvas& canvas, const RenderState& state, const PartRow& part, bool previous, double scale);

} // namespace tactivo
