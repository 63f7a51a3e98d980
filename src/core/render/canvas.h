#pragma once
// The raster canvas every painter draws through. It keeps the pixel rules the
// drawings are made for, in one place:
//   - a rectangle (X1, Y1, X2, Y2) covers X1 <= x < X2 and Y1 <= y < Y2, and so
//     does the outline of a rectangle or an ellipse, whatever the pen's width;
//   - LineTo does not paint its end pixel;
//   - Ellipse(0, 0, 21, 21) touches x = 0 and x = 20;
//   - nothing is antialiased; the few symbols that are smoothed do it themselves.
// Colours are 24-bit integers with red in the low byte (0x00BBGGRR).

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QFontMetrics;

namespace tactivo {

enum class PenStyle { Solid, Clear, Dashed };
enum class PenMode { Copy, NotXor, NotMerge };
enum class BrushStyle { Solid, Clear };

struct Pen {
    int color = 0;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    int color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
};

// Font style bits as the text parts store them.
enum FontStyleBits { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

struct CanvasFont {
    QString name = QStringLiteral("Arial");
    int size = 10;  // points
    int color = 0;
    int style = 0;  // FontStyleBits
    bool operator==(const CanvasFont&) const = default;
};

QColor toQColor(int bgr);
int fromQColor(const QColor& c);
QRgb toRgb(int bgr);

// Rounds to the nearest integer, halves to the even one. (Adding and taking
// away 1.5 * 2^52 leaves a double rounded to a whole number in the default
// rounding mode, which rounds halves to even.)
inline int rnd(double v)
{
    constexpr double kMagic = 6755399441055744.0;
    const double t = v + kMagic;
    return int(t - kMagic);
}

// Pixel height of a font size in points, as a 96-dpi screen measures it.
int pointsToPixels(int points);

class Canvas;
class VectorPainter;
struct RenderCache;

// The Qt font a canvas font is drawn with: its pixel height, unsmoothed.
QFont toQFont(const CanvasFont& font);

// Inverts the pixels of each rectangle (the selection marks): a second call restores them.
void invertRects(Canvas& c, const std::vector<QRect>& rects);

class Canvas {
public:
    // Paints into `image`, which must be Format_RGB32 and outlive the canvas;
    // with `vector`, draws every operation there as well (a vector file).
    explicit Canvas(QImage& image, VectorPainter* vector = nullptr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Pen pen;
    Brush brush;
    CanvasFont font;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QImage& image() { return image_; }

    void MoveTo(int x, int y) { pos_ = {x, y}; }
    void LineTo(int x, int y);
    QPoint PenPos() const { return pos_; }
    void Polyline(const QPolygon& points);
    void Polygon(const QPolygon& points);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry);
    // Fills with the brush colour from (x, y) outwards up to pixels of `border`.
    void FloodFill(int x, int y, int border);
    // Fills the rectangle with the brush colour, without an outline.
    void FillRect(const QRect& r);

    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);

    int Pixel(int x, int y) const;
    void SetPixel(int x, int y, int color);

    void CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);
    void StretchDraw(const QRect& dest, const QImage& picture);
    void Draw(int x, int y, const QImage& picture);

    // Where the operations are drawn as shapes too; none for a raster canvas.
    VectorPainter* vector() const { return vector_; }
    void setVector(VectorPainter* vector);

    // Texts laid out once are drawn again from `cache` (which must outlive the canvas).
    void setCache(RenderCache* cache) { cache_ = cache; }

    std::optional<QRect> ClipRect() const { return clip_; }
    void SetClipRect(const QRect& r);
    void RemoveClip();

private:
    // Runs `paint` on the picture alone and draws the pixels it changed as areas:
    // what only a raster can do (flood fills, inverting pens).
    template <class Paint>
    void rasterOnly(Paint paint);
    QPainter& painter();
    void preparePainter(bool outline, bool fill);
    QFont qfont() const;
    bool thinPen() const { return pen.width <= 1 && pen.style != PenStyle::Clear; }
    void plot(int x, int y, QRgb c)
    {
        if (x < boxLeft_ || x > boxRight_ || y < boxTop_ || y > boxBottom_)
            return;
        QRgb* px = reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(y) * stride_) + x;
        switch (pen.mode) {
        case PenMode::Copy:
            *px = c;
            break;
        case PenMode::NotXor:
            *px = 0xFF000000 | (~(c ^ *px) & 0xFFFFFF);
            break;
        case PenMode::NotMerge:
            *px = 0xFF000000 | (~(c | *px) & 0xFFFFFF);
            break;
        }
    }
    // Sets the pixels from..to of row y to `c`, as plot does one by one in Copy mode.
    void fillSpan(int y, int from, int to, QRgb c)
    {
        if (y < boxTop_ || y > boxBottom_)
            return;
        from = std::max(from, boxLeft_);
        to = std::min(to, boxRight_);
        if (from > to)
            return;
        QRgb* row = reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(y) * stride_);
        std::fill(row + from, row + to + 1, c);
    }
    template <class Paint>
    void walkLine(QPoint a, QPoint b, bool withEnd, Paint paint);
    void thinLine(QPoint a, QPoint b);
    // A line of a wide pen: a round tip of the pen's width set on every pixel of
    // the line, both ends included.
    void wideLine(QPoint a, QPoint b);
    void stamp(int x, int y, QRgb c);
    QRect bounds() const;
    void updateBox();
    // Holds painting to the box [x1, x2) x [y1, y2) as well, until updateBox().
    void keepInside(int x1, int y1, int x2, int y2);

    QImage& image_;
    QPoint pos_;
    std::optional<QRect> clip_;
    std::unique_ptr<QPainter> painter_;
    int dash_ = 0;  // position in the dash pattern of a dashed pen
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int boxLeft_ = 0, boxTop_ = 0, boxRight_ = -1, boxBottom_ = -1;  // where painting may go
    // The round tip of a wide pen: offsets of its pixels, for the width it was made for.
    int tipWidth_ = 0;
    std::vector<QPoint> tip_;
    // The font last asked for, and its measurements.
    std::optional<CanvasFont> fontKey_;
    QFont qfont_;
    std::unique_ptr<QFontMetrics> metrics_;
    const QFontMetrics& metrics();
    QString cacheKey(const QString& text) const;
    RenderCache* cache_ = nullptr;
    VectorPainter* vector_ = nullptr;
};

} // namespace tactivo
