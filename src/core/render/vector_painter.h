#pragma once
// The canvas's operations as shapes on a vector device (an SVG file). The canvas
// goes on painting its raster picture, which the painters read back; every
// operation is repeated here with the canvas's pixel rules turned into
// geometry, pixel (x, y) being the square from (x, y) to (x + 1, y + 1). What
// only a raster can do (flood fills, inverting pens, single pixels) arrives as
// the pixels it changed, filled as areas.

#include "canvas.h"

#include <QPainterPath>
#include <QPen>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace tactivo {

class VectorPainter {
public:
    // Draws on `painter`; without one it only records what it would draw, as
    // the outline of a shape is taken.
    explicit VectorPainter(QPainter* painter = nullptr);
    ~VectorPainter();
    VectorPainter(const VectorPainter&) = delete;
    VectorPainter& operator=(const VectorPainter&) = delete;

    // The canvas's clip rectangle (whole pixels), or none.
    void setClip(std::optional<QRect> clip);

    // A line of the canvas from pixel `from` to pixel `to`: a thin pen leaves the
    // end pixel, a wide one sets its round tip on both ends. Lines that go on
    // from where the last one ended become one path.
    void line(QPoint from, QPoint to, const Pen& pen);
    void polygon(const QPolygon& points, const Pen& pen, const Brush& brush);
    // The ellipse and rectangle over the pixels x1 .. x2 - 1, y1 .. y2 - 1, their outline inside.
    void ellipse(int x1, int y1, int x2, int y2, const Pen& pen, const Brush& brush);
    void rectangle(int x1, int y1, int x2, int y2, const Pen& pen, const Brush& brush);
    void roundRect(const QRectF& box, double rx, double ry, const Pen& pen, const Brush& brush);
    void fill(const QPainterPath& area, int color);
    // Text set on `baseline` in `font`, turned by `turn` when given.
    void text(QPointF baseline, const QString& text, const QFont& font, int color, const QTransform& turn = {});
    void image(const QRectF& dest, const QImage& picture, const QRect& source);
    // Pixels a raster-only operation set, in one colour.
    void pixel(int x, int y, int color);
    void pixels(const QRegion& region, int color);

    // A disc of radius `r` around the centre of pixel (x, y), and a ring between two radii.
    void disc(QPoint centre, double r, int color);
    void ring(QPoint centre, double inner, double outer, int color);

    // Changes what lies under `area` (within `box`) as `tinted` changes a colour;
    // pictures under it take their pixels from `after` where `inside` is black.
    void tintUnder(const QPainterPath& area, const QRect& box, const std::function<int(int)>& tinted,
                   const QImage& after, const QImage& inside);

    // Everything drawn so far as one area (the recording of a shape's outline).
    QPainterPath area();

    // Draws what is still held back (a path that may go on).
    void flush();

private:
    struct Layer {
        QPainterPath path;
        std::optional<QPen> stroke;  // the path is a stroke with this pen
        int color = 0;
        bool picture = false;  // a picture drawn over `bounds`
        QRectF bounds;
        QPainterPath areaOf() const;
    };
    void fillPath(QPainterPath path, int color);
    void strokePath(const QPainterPath& path, const QPen& pen);
    void drawOutline(const QPainterPath& path, const Pen& pen);
    void flushPixels();

    QPainter* painter_;
    std::optional<QRect> clip_;
    std::vector<Layer> layers_;
    // The path of lines still going on, its pixels and pen.
    std::vector<QPoint> chain_;
    Pen chainPen_;
    // Single pixels by colour, filled together.
    std::vector<std::pair<int, QRegion>> pixels_;
};

// The vector side of a canvas: lets a painter that has a picture-only way of
// painting (pixel by pixel) draw its own vector equivalent, the canvas
// painting only its raster picture meanwhile.
class RasterOnly {
public:
    explicit RasterOnly(Canvas& c) : c_(c), vector_(c.vector()) { c_.setVector(nullptr); }
    ~RasterOnly() { c_.setVector(vector_); }
    RasterOnly(const RasterOnly&) = delete;
    RasterOnly& operator=(const RasterOnly&) = delete;
    VectorPainter* vector() const { return vector_; }

private:
    Canvas& c_;
    VectorPainter* vector_;
};

} // namespace tactivo
