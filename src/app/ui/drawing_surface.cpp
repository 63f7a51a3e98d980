#include "drawing_surface.h"

#include <QPainter>
#include <QTimer>

namespace tactivo {

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(kDrawingWidth, kDrawingHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Only the picture and the band around it paint here.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize DrawingSurface::sizeHint() const
{
    return {kDrawingWidth, kDrawingHeight};
}

QSize DrawingSurface::minimumSizeHint() const
{
    return {kDrawingWidth, kDrawingHeight};
}

bool DrawingSurface::refit()
{
    // Only another scale needs another picture; a new place for the same one does not.
    const DrawingFit fit = fitDrawing(QSizeF(size()), devicePixelRatioF(), kScaleSteps);
    const bool rescaled = fit.paintScale() != fit_.paintScale() || fit.scale != fit_.scale;
    fit_ = fit;
    return rescaled;
}

void DrawingSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (refit() && onRefit)
        onRefit();
}

void DrawingSurface::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void DrawingSurface::clearPicture()
{
    picture_ = QImage();
    update();
}

void DrawingSurface::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another pixel density: a new picture is asked for once
    // this paint is over, and the old one stands in, stretched, until it comes.
    if (refit() && onRefit)
        QTimer::singleShot(0, this, [this] {
            if (onRefit)
                onRefit();
        });
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (picture_.isNull())
        return;
    // A picture made for the fit covers its target pixel for pixel.
    if (picture_.size() != fit_.pictureSize())
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fit_.target(), picture_, QRectF(picture_.rect()));
}

} // namespace tactivo
