#pragma once
// Where a drawing lands on a surface larger than the drawing, and back again:
// the drawing is painted whole at the largest scale that fits, centred, and a
// point of the surface names the drawing unit painted under it. The one
// mapping serves painting and every pointer gesture, so what is clicked is
// what is shown, at any size and on screens of any pixel density.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

namespace tactivo {

// The drawing's own size in drawing units (the picture at scale 1).
inline constexpr int kDrawingWidth = 289;
inline constexpr int kDrawingHeight = 361;

struct DrawingFit {
    double scale = 1.0;       // surface units per drawing unit
    double pixelRatio = 1.0;  // device pixels per surface unit
    QPointF origin;           // where the drawing's (0, 0) lies on the surface

    // The scale the renderer paints at: device pixels per drawing unit.
    double paintScale() const { return scale * pixelRatio; }
    // The picture the renderer paints, in device pixels.
    QSize pictureSize() const;
    // Where the picture lies on the surface, in surface units.
    QRectF target() const;
    // The drawing unit painted under a point of the surface (outside the drawing
    // the units go on past its edges). Exact inverse of toSurface for scales of 1 and above.
    QPoint toDrawing(QPointF at) const;
    // The surface point at the top-left corner of the pixel that shows a drawing unit.
    QPointF toSurface(QPoint unit) const;

    bool operator==(const DrawingFit&) const = default;
};

// The largest scale in whole 1/`steps` (1/20: 1, 1.05, 1.1, ...) at which the whole
// drawing fits on `surface` (at least one step), the drawing centred on a device pixel.
DrawingFit fitDrawing(QSizeF surface, double pixelRatio, int steps);

// The pixels of a picture painted at scale `s` that show the rectangle `r` of drawing units.
QRect scaledRect(const QRect& r, double s);
// The picture pixel at scale `s` where the drawing unit `p` starts.
QPoint scaledPoint(QPoint p, double s);

} // namespace tactivo
