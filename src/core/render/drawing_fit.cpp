#include "drawing_fit.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace tactivo {

QSize DrawingFit::pictureSize() const
{
    const double s = paintScale();
    return {rnd(kDrawingWidth * s), rnd(kDrawingHeight * s)};
}

QRectF DrawingFit::target() const
{
    const QSize size = pictureSize();
    return {origin, QSizeF(size.width() / pixelRatio, size.height() / pixelRatio)};
}

namespace {

// The drawing coordinate whose picture pixel (at scale s) covers device pixel p:
// the largest u with rnd(u * s) <= p, the renderer putting unit u at rnd(u * s).
int unitAt(int p, double s)
{
    int u = int(std::floor((p + 0.5) / s));
    while (rnd((u + 1) * s) <= p)
        ++u;
    while (rnd(u * s) > p)
        --u;
    return u;
}

} // namespace

QPoint DrawingFit::toDrawing(QPointF at) const
{
    // A pointer position names the device pixel it lies in; a hair of slack keeps
    // positions given exactly on a pixel's corner in that pixel.
    const double s = paintScale();
    const int px = int(std::floor((at.x() - origin.x()) * pixelRatio + 1e-6));
    const int py = int(std::floor((at.y() - origin.y()) * pixelRatio + 1e-6));
    return {unitAt(px, s), unitAt(py, s)};
}

QPointF DrawingFit::toSurface(QPoint unit) const
{
    const double s = paintScale();
    return origin + QPointF(rnd(unit.x() * s), rnd(unit.y() * s)) / pixelRatio;
}

DrawingFit fitDrawing(QSizeF surface, double pixelRatio, int steps)
{
    DrawingFit fit;
    fit.pixelRatio = pixelRatio > 0 ? pixelRatio : 1.0;
    const double largest = std::min(surface.width() / kDrawingWidth, surface.height() / kDrawingHeight);
    // Whole steps only: line widths and symbols keep tidy proportions, a resize repaints
    // only when it crosses a step, and the normal window shows the drawing at its own size.
    // (The small sum keeps an exact step from flooring to the one below through rounding.)
    steps = std::max(1, steps);
    fit.scale = std::max(1.0, std::floor(largest * steps + 1e-9)) / steps;
    const QSize picture = fit.pictureSize();
    // Centred, on a whole device pixel, so the picture is shown pixel for pixel.
    const double left = std::floor((surface.width() * fit.pixelRatio - picture.width()) / 2);
    const double top = std::floor((surface.height() * fit.pixelRatio - picture.height()) / 2);
    fit.origin = QPointF(std::max(0.0, left), std::max(0.0, top)) / fit.pixelRatio;
    return fit;
}

QRect scaledRect(const QRect& r, double s)
{
    return QRect(scaledPoint(r.topLeft(), s), scaledPoint(r.bottomRight() + QPoint(1, 1), s) - QPoint(1, 1));
}

QPoint scaledPoint(QPoint p, double s)
{
    return {rnd(p.x() * s), rnd(p.y() * s)};
}

} // namespace tactivo
