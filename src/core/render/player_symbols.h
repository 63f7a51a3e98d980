/*
 * Declares one painter for each kind of symbol. Each takes the canvas and a SymbolStyle holding
 * scale, size factor and colour rules, and paintRack also needs the whole RenderState.
 */
#pragma once
// The symbol painters, one per kind of symbol.

#include "symbol_style.h"

namespace tactivo {

void paintRoundOrSquare(Canvas& c, const SymbolStyle& st, bool square, bool ignoreText);
void paintTriangle(Canvas& c, const SymbolStyle& st, bool ignoreText);
void paintCrossPlayer(Canvas& c, const SymbolStyle& st);
void paintPlainCross(Canvas& c, const SymbolStyle& st);
void paintCoach(Canvas& c, const SymbolStyle& st);
void paintChair(Canvas& c, const SymbolStyle& st);
void paintFigure(Canvas& c, const SymbolStyle& st);
void paintBall(Canvas& c, const SymbolStyle& st, bool filled);
void paintTrampoline(Canvas& c, const SymbolStyle& st);
void paintRack(Canvas& c, const RenderState& state, const SymbolStyle& st);
void paintCone(Canvas& c, const SymbolStyle& st);

} // namespace tactivo
