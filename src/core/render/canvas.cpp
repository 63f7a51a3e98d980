/*
 * Draws onto an RGB32 QImage by whole-pixel rules. Lines, ellipses, flood fills and area fills
 * write pixels directly through plot and fillSpan, while polygon fills, rounded rectangles, text
 * and images go through one QPainter, made on first use. When a VectorPainter is set, each
 * operation is passed to it as well; inverting pen modes and flood fills instead run on the raster
 * alone through rasterOnly, which hands the vector painter the changed pixels. Direct writes keep
 * to an inclusive box taken from the image and clip, narrowed by keepInside for wide outlines and
 * restored by updateBox.
 */
#include "canvas.h"

#include "render_state.h"
#include "vector_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace tactivo {

namespace {

// The dash pattern of the rubber band: 18 pixels on, 6 off.
constexpr int kDashOn = 18;
constexpr int kDashPeriod = 24;

// Matches QPainter-drawn shapes to plot's pen modes: NotXor gives ~(source ^ destination) and
// NotMerge gives ~(source | destination).
QPainter::CompositionMode compositionFor(PenMode mode)
{
    switch (mode) {
    case PenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::NotMerge:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case PenMode::Copy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Where along one axis a wide pen's tip is set so that the outline keeps to the
// pixels from .. to - 1: in from the edges by the tip's pixels on either side of
// its centre. A box narrower than the pen gets the one middle pixel.
std::pair<int, int> insideFrame(int from, int to, int width)
{
    // For width 3 on 10..20, before and after are both 1, so the tip centres run 11..18 and their
    // one-pixel reach covers 10..19. An even width 4 puts the extra pixel after: before 1, after
    // 2. For width 5 on 10..12 the box is too narrow, and the tip sits at 10.
    const int before = (width - 1) / 2, after = width - 1 - before;
    if (to - from > width - 1)
        return {from + before, to - after};
    const int middle = from + std::max(0, to - from - 1) / 2;
    return {middle, middle + 1};
}

// Half-width of an ellipse row, measured at the row's pixel centre.
double halfWidth(double a, double b, double dy)
{
    // A flat ellipse of one row spans its full half-width a.
    if (b <= 0)
        return a;
    const double t = 1.0 - (dy * dy) / (b * b);
    return t <= 0 ? 0 : a * std::sqrt(t);
}

} // namespace

// Bresenham from a towards b, through the dash pattern of a dashed pen. `withEnd`
// paints b too; a thin line leaves it for the segment that follows.
template <class Paint>
void Canvas::walkLine(QPoint a, QPoint b, bool withEnd, Paint paint)
{
    // Bresenham for every octant: dy is kept negative, so err = dx + dy decides whether each step
    // moves x, y or both. dash_ is a member, so a dash pattern carries on from one segment into
    // the next.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        const bool last = x == b.x() && y == b.y();
        // The unpainted end pixel is left before the dash counter moves, so it takes no place in
        // the pattern.
        if (last && !withEnd)
            break;
        if (pen.style != PenStyle::Dashed || dash_ < kDashOn)
            paint(x, y);
        if (pen.style == PenStyle::Dashed)
            dash_ = (dash_ + 1) % kDashPeriod;
        if (last)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void invertRects(Canvas& c, const std::vector<QRect>& rects)
{
    const Pen keep = c.pen;
    // NotXor with colour 0 turns each pixel into its inverse.
    c.pen = {0, 1, PenStyle::Solid, PenMode::NotXor};
    for (const QRect& r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            c.MoveTo(r.left(), y);
            // right() + 1 because LineTo leaves out its end pixel.
            c.LineTo(r.right() + 1, y);
        }
    c.pen = keep;
}

QColor toQColor(int bgr)
{
    // Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QRgb toRgb(int bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int fromQColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

int pointsToPixels(int points)
{
    // A 96-dpi screen: points * 96 / 72, rounded half away from zero.
    const int p = std::abs(points);
    // Example: 10 points gives (960 + 36) / 72 = 13; the sign of a negative size is dropped.
    return (p * 96 + 36) / 72;
}

Canvas::Canvas(QImage& image, VectorPainter* vector) : image_(image)
{
    Q_ASSERT(image_.format() == QImage::Format_RGB32);
    bits_ = image_.bits();
    stride_ = image_.bytesPerLine();
    updateBox();
    setVector(vector);
}

Canvas::~Canvas()
{
    if (vector_)
        vector_->setClip(std::nullopt);
}

void Canvas::setVector(VectorPainter* vector)
{
    vector_ = vector;
    if (vector_)
        vector_->setClip(clip_);
}

template <class Paint>
void Canvas::rasterOnly(Paint paint)
{
    // vector_ is nulled while `paint` runs, so the re-entered drawing method takes its raster path
    // instead of calling rasterOnly again. The copy taken first is what the changed pixels are
    // found against.
    VectorPainter* vector = vector_;
    const QImage before = image_.copy();
    vector_ = nullptr;
    paint();
    vector_ = vector;
    // The changed pixels, row by row in runs of one colour, gathered by colour.
    std::map<int, QRegion> changed;
    for (int y = 0; y < image_.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(bits_ + std::ptrdiff_t(y) * stride_);
        for (int x = 0; x < image_.width();) {
            if (was[x] == now[x]) {
                ++x;
                continue;
            }
            const QRgb colour = now[x];
            int end = x + 1;
            // A run ends at an unchanged pixel or where the new colour changes. A row whose pixels
            // 3..5 turned white and pixel 6 black gives two runs, added to the white and the black
            // regions.
            while (end < image_.width() && was[end] != now[end] && now[end] == colour)
                ++end;
            changed[fromQColor(QColor(colour))] += QRegion(x, y, end - x, 1);
            x = end;
        }
    }
    // Each colour reaches the vector painter once, with all its pixels as one region.
    for (const auto& [colour, region] : changed)
        vector->pixels(region, colour);
}

QRect Canvas::bounds() const
{
    const QRect all(0, 0, image_.width(), image_.height());
    return clip_ ? all.intersected(*clip_) : all;
}

void Canvas::updateBox()
{
    // Recomputes the inclusive box from bounds(), which also undoes any narrowing by keepInside.
    const QRect b = bounds();
    boxLeft_ = b.left();
    boxTop_ = b.top();
    boxRight_ = b.right();
    boxBottom_ = b.bottom();
}

void Canvas::keepInside(int x1, int y1, int x2, int y2)
{
    boxLeft_ = std::max(boxLeft_, x1);
    boxTop_ = std::max(boxTop_, y1);
    boxRight_ = std::min(boxRight_, x2 - 1);
    boxBottom_ = std::min(boxBottom_, y2 - 1);
}

void Canvas::SetClipRect(const QRect& r)
{
    clip_ = r;
    updateBox();
    if (vector_)
        vector_->setClip(clip_);
}

void Canvas::RemoveClip()
{
    clip_.reset();
    updateBox();
    if (vector_)
        vector_->setClip(std::nullopt);
}

void Canvas::stamp(int x, int y, QRgb c)
{
    // The tip is rebuilt only when the width changes. It holds the pixels within (w/2)^2 + 0.25 of
    // the centre (w - 1)/2. Width 3 gives the full 3 x 3 square of offsets -1..1. Width 4 drops
    // its four corners (distance squared 4.5 > 4.25), leaving 12 pixels at offsets -1..2.
    if (tipWidth_ != pen.width) {
        tipWidth_ = pen.width;
        tip_.clear();
        const int w = pen.width;
        const double centre = (w - 1) / 2.0, r2 = (w / 2.0) * (w / 2.0) + 0.25;
        for (int j = 0; j < w; ++j)
            for (int i = 0; i < w; ++i)
                if ((i - centre) * (i - centre) + (j - centre) * (j - centre) <= r2)
                    tip_.push_back({i - (w - 1) / 2, j - (w - 1) / 2});
    }
    for (const QPoint& o : tip_)
        plot(x + o.x(), y + o.y(), c);
}

void Canvas::wideLine(QPoint a, QPoint b)
{
    const QRgb c = toRgb(pen.color);
    walkLine(a, b, true, [&](int x, int y) { stamp(x, y, c); });
}

QPainter& Canvas::painter()
{
    // Made once, with every kind of smoothing off. The clip is set again on each call because
    // SetClipRect and RemoveClip do not touch the painter.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    QPainter& p = *painter_;
    if (clip_)
        p.setClipRect(*clip_);
    else
        p.setClipping(false);
    return p;
}

void Canvas::preparePainter(bool outline, bool fill)
{
    QPainter& p = painter();
    p.setCompositionMode(compositionFor(pen.mode));
    // Dashed pens get a pattern of kDashOn on and kDashPeriod - kDashOn off, in Qt's dash units of
    // the pen's width.
    if (outline && pen.style != PenStyle::Clear) {
        QPen qp(toQColor(pen.color), std::max(1, pen.width));
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
        if (pen.style == PenStyle::Dashed)
            qp.setDashPattern({double(kDashOn), double(kDashPeriod - kDashOn)});
        p.setPen(qp);
    } else {
        p.setPen(Qt::NoPen);
    }
    if (fill && brush.style == BrushStyle::Solid)
        p.setBrush(toQColor(brush.color));
    else
        p.setBrush(Qt::NoBrush);
}

void Canvas::thinLine(QPoint a, QPoint b)
{
    const QRgb c = toRgb(pen.color);
    walkLine(a, b, false, [&](int x, int y) { plot(x, y, c); });
}

void Canvas::LineTo(int x, int y)
{
    // An inverting pen is not drawn as a shape, so the vector painter gets its changed pixels
    // instead; the inner call finds vector_ null.
    if (vector_ && pen.mode != PenMode::Copy)
        return rasterOnly([&] { LineTo(x, y); });
    const QPoint to(x, y);
    if (vector_)
        vector_->line(pos_, to, pen);
    // A thin line to its own start would paint nothing, as its end pixel is left out; a wide pen
    // still stamps one tip there.
    if (pen.style != PenStyle::Clear && !(to == pos_ && thinPen())) {
        if (thinPen())
            thinLine(pos_, to);
        else
            wideLine(pos_, to);
    }
    pos_ = to;
}

void Canvas::Polyline(const QPolygon& points)
{
    if (points.isEmpty())
        return;
    if (vector_ && pen.mode != PenMode::Copy)
        return rasterOnly([&] { Polyline(points); });
    if (vector_)
        for (int i = 1; i < points.size(); ++i)
            vector_->line(points[i - 1], points[i], pen);
    // Each thin segment leaves out its end, so a shared point is painted once, by the segment that
    // starts there, and the last point not at all. An inverting pen therefore does not invert a
    // joint twice.
    if (pen.style == PenStyle::Clear || thinPen()) {
        for (int i = 1; i < points.size(); ++i)
            if (pen.style != PenStyle::Clear)
                thinLine(points[i - 1], points[i]);
        return;
    }
    for (int i = 1; i < points.size(); ++i)
        wideLine(points[i - 1], points[i]);
}

void Canvas::Polygon(const QPolygon& points)
{
    if (points.size() < 2)
        return;
    if (vector_ && pen.mode != PenMode::Copy)
        return rasterOnly([&] { Polygon(points); });
    if (vector_)
        vector_->polygon(points, pen, brush);
    const RasterOnly pictureOnly(*this);
    if (brush.style == BrushStyle::Solid) {
        preparePainter(false, true);
        // The fill is drawn first so the outline lands over its edge.
        painter().drawPolygon(points, Qt::OddEvenFill);
    }
    if (pen.style == PenStyle::Clear)
        return;
    for (int i = 0; i < points.size(); ++i) {
        if (thinPen())
            thinLine(points[i], points[(i + 1) % points.size()]);
        else
            wideLine(points[i], points[(i + 1) % points.size()]);
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    if (vector_ && pen.mode != PenMode::Copy)
        return rasterOnly([&] { Ellipse(x1, y1, x2, y2); });
    if (vector_)
        vector_->ellipse(x1, y1, x2, y2, pen, brush);
    const bool outlined = pen.style != PenStyle::Clear;
    const bool thin = thinPen();
    const bool wide = outlined && !thin;
    if (wide) {
        // A wide outline keeps to the box as a thin one does: the pen's tip is
        // set on a smaller ellipse.
        keepInside(x1, y1, x2, y2);
        // For width 3 on Ellipse(0, 0, 21, 21), the tip's centres run on the ellipse of pixels
        // 1..19, and keepInside stops the tip from painting beyond 0..20.
        std::tie(x1, x2) = insideFrame(x1, x2, pen.width);
        std::tie(y1, y2) = insideFrame(y1, y2, pen.width);
    }
    // The ellipse fits the pixels x1 .. x2-1 and y1 .. y2-1.
    const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
    // a and b are radii between pixel centres. For Ellipse(0, 0, 21, 21), cx = 10 and a = 10. The
    // middle row gets left ceil(-0.5) = 0 and right floor(20.5) = 20, and the top row (dy = -10,
    // half-width 0) gets only pixel 10.
    const double a = (x2 - x1 - 1) / 2.0, b = (y2 - y1 - 1) / 2.0;
    const int rows = y2 - y1;
    std::vector<int> left(rows), right(rows);
    for (int i = 0; i < rows; ++i) {
        const double hw = halfWidth(a, b, y1 + i - cy);
        left[i] = int(std::ceil(cx - hw - 0.5));
        right[i] = int(std::floor(cx + hw + 0.5));
    }
    const QRgb fill = toRgb(brush.color);
    const QRgb line = toRgb(pen.color);

    for (int i = 0; i < rows; ++i) {
        const int y = y1 + i;
        // The outline of a row reaches over to where the neighbouring rows begin,
        // so steep stretches stay closed.
        int innerLeft = left[i], innerRight = right[i];
        // For a row starting at 5 whose neighbours start at 2 and 8, innerLeft = max(5, 1, 7) = 7.
        // The outline then covers 5..7, reaching to just before where the row below begins.
        if (outlined && thin) {
            for (int j : {i - 1, i + 1}) {
                if (j >= 0 && j < rows) {
                    innerLeft = std::max(innerLeft, left[j] - 1);
                    innerRight = std::min(innerRight, right[j] + 1);
                } else {
                    innerLeft = right[i] + 1;  // the top and bottom rows are all outline
                }
            }
        }
        if (brush.style == BrushStyle::Solid) {
            // With a thin outline the fill stops one pixel short of the inner edges. Otherwise the
            // whole span is filled, and a wide outline is stamped over it afterwards.
            const int from = outlined && thin ? innerLeft + 1 : left[i];
            const int to = outlined && thin ? innerRight - 1 : right[i];
            fillSpan(y, from, to, fill);
        }
        if (outlined && thin) {
            if (innerLeft > right[i]) {
                for (int x = left[i]; x <= right[i]; ++x)
                    plot(x, y, line);
            } else {
                for (int x = left[i]; x <= std::max(left[i], innerLeft); ++x)
                    plot(x, y, line);
                // The right part skips pixels the left part already plotted, so an inverting pen
                // touches each pixel once.
                for (int x = std::min(right[i], innerRight); x <= right[i]; ++x)
                    if (x > std::max(left[i], innerLeft))
                        plot(x, y, line);
            }
        }
    }
    if (outlined && !thin) {
        // A wide outline: the pen's tip set on every pixel of the thin outline.
        for (int i = 0; i < rows; ++i) {
            int innerLeft = left[i], innerRight = right[i];
            for (int j : {i - 1, i + 1}) {
                if (j >= 0 && j < rows) {
                    innerLeft = std::max(innerLeft, left[j] - 1);
                    innerRight = std::min(innerRight, right[j] + 1);
                } else {
                    // Here the top and bottom rows set innerLeft to right[i], not right[i] + 1:
                    // the first loop then covers the whole row, and the second starts past it.
                    innerLeft = right[i];
                }
            }
            for (int x = left[i]; x <= std::min(innerLeft, right[i]); ++x)
                stamp(x, y1 + i, line);
            // Starting after innerLeft keeps a pixel from being stamped by both loops.
            for (int x = std::max(innerRight, innerLeft + 1); x <= right[i]; ++x)
                stamp(x, y1 + i, line);
        }
    }
    if (wide)
        updateBox();
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (vector_ && pen.mode != PenMode::Copy)
        return rasterOnly([&] { Rectangle(x1, y1, x2, y2); });
    if (vector_)
        vector_->rectangle(x1, y1, x2, y2, pen, brush);
    const RasterOnly pictureOnly(*this);
    if (pen.style == PenStyle::Clear) {
        // Without an outline the filled area ends one pixel short on the right and bottom.
        if (brush.style == BrushStyle::Solid)
            FillRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
        return;
    }
    if (brush.style == BrushStyle::Solid)
        FillRect(QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 2, y2 - 2)));
    const bool wide = !thinPen();
    if (wide) {
        // A wide outline keeps to the box as a thin one does: the pen's tip runs
        // round a smaller box.
        keepInside(x1, y1, x2, y2);
        std::tie(x1, x2) = insideFrame(x1, x2, pen.width);
        std::tie(y1, y2) = insideFrame(y1, y2, pen.width);
    }
    const QPolygon box({QPoint(x1, y1), QPoint(x2 - 1, y1), QPoint(x2 - 1, y2 - 1), QPoint(x1, y2 - 1)});
    const Brush keep = brush;
    // The brush is cleared for the outline so Polygon does not fill again over the fill just made;
    // it is restored afterwards.
    brush.style = BrushStyle::Clear;
    Polygon(box);
    brush = keep;
    if (wide)
        updateBox();
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry)
{
    if (vector_ && pen.mode != PenMode::Copy)
        return rasterOnly([&] { RoundRect(x1, y1, x2, y2, rx, ry); });
    if (vector_)
        vector_->roundRect(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1), rx / 2.0, ry / 2.0, pen, brush);
    preparePainter(true, true);
    painter().drawRoundedRect(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1), rx / 2.0, ry / 2.0);
}

void Canvas::FillRect(const QRect& r)
{
    // Cut to the image and clip but not to a keepInside box; an empty area sends nothing to the
    // vector painter either.
    const QRect area = r.intersected(bounds());
    if (area.isEmpty())
        return;
    if (vector_) {
        QPainterPath box;
        box.addRect(QRectF(area));
        vector_->fill(box, brush.color);
    }
    const QRgb c = toRgb(brush.color);
    // One row is filled pixel by pixel; the others are copies of it.
    auto* first = reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(area.top()) * stride_) + area.left();
    std::fill(first, first + area.width(), c);
    for (int y = area.top() + 1; y <= area.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(y) * stride_) + area.left(), first,
                    std::size_t(area.width()) * sizeof(QRgb));
}

void Canvas::FloodFill(int x, int y, int border)
{
    // A flood fill depends on the pixels already there, so with a vector painter it always runs
    // through rasterOnly.
    if (vector_)
        return rasterOnly([&] { FloodFill(x, y, border); });
    const QRect box = bounds();
    if (!box.contains(x, y))
        return;
    const QRgb stop = toRgb(border);
    const QRgb fill = toRgb(brush.color);
    auto at = [&](int px, int py) -> QRgb& { return reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(py) * stride_)[px]; };
    // Starting on a border pixel, or filling in the border colour, leaves everything as it is.
    if (at(x, y) == stop || fill == stop)
        return;
    // Scanline fill over the 4-connected pixels that are not the border colour.
    std::vector<uchar> done(std::size_t(box.width()) * box.height(), 0);
    auto seen = [&](int px, int py) -> uchar& {
        return done[std::size_t(py - box.top()) * box.width() + (px - box.left())];
    };
    std::vector<QPoint> stack{{x, y}};
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        int l = p.x(), r = p.x();
        const int py = p.y();
        if (seen(l, py) || at(l, py) == stop)
            continue;
        while (l - 1 >= box.left() && !seen(l - 1, py) && at(l - 1, py) != stop)
            --l;
        while (r + 1 <= box.right() && !seen(r + 1, py) && at(r + 1, py) != stop)
            ++r;
        for (int px = l; px <= r; ++px) {
            at(px, py) = fill;
            seen(px, py) = 1;
        }
        for (int ny : {py - 1, py + 1}) {
            if (ny < box.top() || ny > box.bottom())
                continue;
            for (int px = l; px <= r; ++px)
                if (!seen(px, ny) && at(px, ny) != stop)
                    stack.push_back({px, ny});
        }
    }
}

QFont Canvas::qfont() const
{
    return toQFont(font);
}

QFont toQFont(const CanvasFont& font)
{
    QFont f(font.name);
    f.setPixelSize(std::max(1, pointsToPixels(font.size)));
    f.setBold(font.style & FontBold);
    f.setItalic(font.style & FontItalic);
    f.setUnderline(font.style & FontUnderline);
    f.setStrikeOut(font.style & FontStrikeOut);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

const QFontMetrics& Canvas::metrics()
{
    // Colour does not change the measurements.
    CanvasFont key = font;
    key.color = 0;
    // A new font and metrics are made only when name, size or style differ from the last request;
    // TextOut draws with the qfont_ made here.
    if (!fontKey_ || !(*fontKey_ == key)) {
        fontKey_ = key;
        qfont_ = qfont();
        metrics_ = std::make_unique<QFontMetrics>(qfont_);
    }
    return *metrics_;
}

QString Canvas::cacheKey(const QString& text) const
{
    // Character 1 keeps the fields apart: size 1 with style 12 and size 11 with style 2 give
    // different keys. Colour is not part of the key.
    return font.name + QChar(1) + QString::number(font.size) + QChar(1) + QString::number(font.style) + QChar(1) +
           text;
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics& fm = metrics();
    if (brush.style == BrushStyle::Solid)
        FillRect(QRect(x, y, TextWidth(text), fm.height()));
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (p.font() != qfont_)
        p.setFont(qfont_);
    p.setPen(toQColor(font.color));
    if (vector_)
        vector_->text(QPointF(x, y + fm.ascent()), text, qfont_, font.color);
    if (!cache_) {
        // drawText takes the baseline, hence the ascent; drawStaticText below takes the top-left
        // corner.
        p.drawText(QPoint(x, y + fm.ascent()), text);
        return;
    }
    const QString key = cacheKey(text);
    auto it = cache_->texts.find(key);
    if (it == cache_->texts.end()) {
        // Past 4000 entries the whole map is emptied rather than trimmed.
        if (cache_->texts.size() > 4000)
            cache_->texts.clear();
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), qfont_);
        it = cache_->texts.insert(key, laidOut);
    }
    p.drawStaticText(QPoint(x, y), *it);
}

int Canvas::TextWidth(const QString& text)
{
    if (!cache_)
        return metrics().horizontalAdvance(text);
    const QString key = cacheKey(text);
    auto it = cache_->widths.find(key);
    if (it == cache_->widths.end()) {
        if (cache_->widths.size() > 4000)
            cache_->widths.clear();
        it = cache_->widths.insert(key, metrics().horizontalAdvance(text));
    }
    return *it;
}

int Canvas::TextHeight(const QString&)
{
    return metrics().height();
}

int Canvas::Pixel(int x, int y) const
{
    // Outside the image gives -1, whatever the clip.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return -1;
    const QRgb p = reinterpret_cast<const QRgb*>(bits_ + std::ptrdiff_t(y) * stride_)[x];
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

void Canvas::SetPixel(int x, int y, int color)
{
    const PenMode mode = pen.mode;
    // The pixel is set as given, whatever the pen mode, which is put back afterwards.
    pen.mode = PenMode::Copy;
    plot(x, y, toRgb(color));
    pen.mode = mode;
    if (vector_ && x >= boxLeft_ && x <= boxRight_ && y >= boxTop_ && y <= boxBottom_)
        vector_->pixel(x, y, color);
}

void Canvas::CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect)
{
    if (vector_)
        vector_->image(QRectF(dest), source, sourceRect);
    QPainter& p = painter();
    // Source replaces destination pixels, alpha included, and drawImage scales sourceRect to dest
    // when their sizes differ.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest, source, sourceRect);
}

void Canvas::StretchDraw(const QRect& dest, const QImage& picture)
{
    CopyRect(dest, picture, picture.rect());
}

void Canvas::Draw(int x, int y, const QImage& picture)
{
    if (vector_)
        vector_->image(QRectF(x, y, picture.width(), picture.height()), picture, picture.rect());
    QPainter& p = painter();
    // SourceOver blends a picture with transparency over what is already there, unlike CopyRect.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(QPoint(x, y), picture);
}

} // namespace tactivo
