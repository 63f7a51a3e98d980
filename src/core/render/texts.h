#pragma once
// Framed multi-line text parts, and the text measurement that hit testing,
// selection marks and flipping share with the painter.

#include "canvas.h"
#include "render_state.h"

#include "../store/play_rows.h"

namespace tactivo {

// Width of the widest line (lines separated by CR LF) at `size` points.
int textwidth(Canvas& c, const QString& text, const QString& fontName, int styleBits, int size);
// (number of line breaks + 1) x the line height of the font at `size` points.
int textheight(Canvas& c, const QString& text, const QString& fontName, int styleBits, int size);

// The same measurements without a picture to paint on.
int textwidth(const QString& text, const QString& fontName, int styleBits, int size);
int textheight(const QString& text, const QString& fontName, int styleBits, int size);

// Hands these measurements to the store, which sizes text parts for selection,
// hit testing and flipping through them. Every program calls it once at start.
void installTextMeasure();

void drawtext(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double s);

} // namespace tactivo
