#pragma once
// The fourteen painted court layouts, court plug-in pictures, and the circle
// painters the court and the balls share.

#include "canvas.h"
#include "render_state.h"

namespace tactivo {

class TData1;

struct CourtColors {
    int border = 0;
    int court = 0;
    int threepoi = 0;
    int bucket = 0;
};

// The drawing's court colours, each falling back to the setting when the court part holds 0.
CourtColors courtcolors(const TData1& data, const RenderState& state, int drawing);

// Which of the four court colours (0 border, 1 court, 2 threepoi, 3 bucket) a
// pixel of a court preview belongs to, or -1 for none: its own colour, else the
// nearest one, never from the black, red, green and default-court pixels of lines
// and players, nor from white when no field is white.
int courtFieldOfPixel(int pixel, const CourtColors& colours);

// True for the black-and-white layouts 0, 1, 2, 6, 7, 8 and 12.
bool isGreyCourt(int court);

// Whether the court of `drawing` shows the extra markings its court part can
// switch on ("X": dashed lines across the court, "Y": dashed lines along it):
// only the painted layouts with lines carry them, never a plug-in's picture.
bool courtShowsMarkings(const RenderState& state, const TData1& data, int drawing);

// Paints court `court` for drawing `drawing` (below 1: a court without a drawing)
// at `scale`, with the drawing's shapes between surface and lines; sets grey mode.
void drawcourt(Canvas& canvas, RenderState& state, const TData1& data, int court, int drawing, double scale);

// A disc in the brush colour, ringed by as many outline rings as the pen is wide.
void filledcircle(Canvas& canvas, int x, int y, int r);
// A ring in the pen colour.
void thickcircle(Canvas& canvas, int x, int y, int r);

} // namespace tactivo
