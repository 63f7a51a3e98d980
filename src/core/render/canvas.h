#pragma once
// The raster canvas every painter draws through. It keeps the pixel rules the
// drawings are made for, in one place:
//   - a rectangle (X1, Y1, X2, Y2) covers X1 <= x < X2 and Y1 <= y < Y2;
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
#include <memory>
#include <optional>

class QPainter;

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
};

QColor toQColor(int bgr);
int fromQColor(const QColor& c);
QRgb toRgb(int bgr);

// Rounds to the nearest integer, halves to the even one.
int rnd(double v);

// Pixel height of a font size in points, as a 96-dpi screen measures it.
int pointsToPixels(int points);

class Canvas {
public:
    // Paints into `image`, which must be Format_RGB32 and outlive the canvas.
    explicit Canvas(QImage& image);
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

    std::optional<QRect> ClipRect() const { return clip_; }
    void SetClipRect(const QRect& r) { clip_ = r; }
    void RemoveClip() { clip_.reset(); }

private:
    QPainter& painter();
    void preparePainter(bool outline, bool fill);
    QFont qfont() const;
    bool thinPen() const { return pen.width <= 1 && pen.style != PenStyle::Clear; }
    void plot(int x, int y, QRgb c);
    void thinLine(QPoint a, QPoint b);
    QRect bounds() const;

    QImage& image_;
    QPoint pos_;
    std::optional<QRect> clip_;
    std::unique_ptr<QPainter> painter_;
    int dash_ = 0;  // position in the dash pattern of a dashed pen
};

} // namespace tactivo
