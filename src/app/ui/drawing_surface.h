#pragma once
// A surface that shows a drawing as large as it fits, centred. Its owner paints
// the picture with the renderer at fit().paintScale() (device pixels, so a
// high-density screen gets a sharp picture) and hands it over; when the surface
// changes size or screen it asks for a new picture through onRefit.

#include "render/drawing_fit.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace tactivo {

class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    // Scales in whole twentieths: 1, 1.05, 1.1, ...
    static constexpr int kScaleSteps = 20;

    explicit DrawingSurface(QWidget* parent = nullptr);

    const DrawingFit& fit() const { return fit_; }
    // A picture of fit().pictureSize() device pixels.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void clearPicture();

    // The fit changed: the owner paints a picture for it.
    std::function<void()> onRefit;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Measures the fit again; true when the picture must be painted at another scale.
    bool refit();

    DrawingFit fit_;
    QImage picture_;
};

} // namespace tactivo
