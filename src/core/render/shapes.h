#pragma once
// Ellipses and polygons that mark areas of the court: opaque, or a see-through
// tint of the court beneath, with an optional outline; cut to the court box.

#include "canvas.h"
#include "render_state.h"

#include <QRect>

namespace tactivo {

class TData1;

// Paints the ellipses, then the polygons, of `drawing`; `clipBox` is in drawing
// units. A polygon of fewer than three vertices is removed from the store.
// Returns whether the drawing has any shape.
bool drawshapes(Canvas& c, const RenderState& state, TData1& data, int drawing, double s, const QRect& clipBox);

// How a see-through shape changes the colours beneath it: each channel scaled
// by the shape's colour, or zeroed; in grey mode all three alike.
struct ShapeTint {
    ShapeTint(int color, bool red, bool green, bool blue, bool grey);
    QRgb of(QRgb p) const { return qRgb(lut[0][qRed(p)], lut[1][qGreen(p)], lut[2][qBlue(p)]); }
    bool changes = true;  // a grey shape of the middle grey leaves everything as it is
    uchar lut[3][256];
};

// The pixels a tint reaches: `box` one pixel wider on the right and bottom, within both pictures.
QRect tintBox(QRect box, const QImage& mask, const QImage& image);

// Scales the colour channels of the pixels of `box` whose mask pixel is black.
void tint(QImage& image, const QImage& mask, QRect box, const ShapeTint& look);
void tint(QImage& image, const QImage& mask, QRect box, int color, bool red, bool green, bool blue, bool grey);

// The box the court painter cuts shapes to, in drawing units.
inline QRect courtClipBox()
{
    return QRect(QPoint(1, 1), QPoint(288, 360));
}

} // namespace tactivo
