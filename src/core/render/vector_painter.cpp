/*
 * Repeats canvas operations as Qt paths on an optional QPainter, turning pixel rules into geometry
 * in which pixel (x, y) is the unit square at (x, y). Each item drawn is also recorded as a Layer:
 * a filled path, a stroked path with its pen, or a picture rectangle. tintUnder repaints what lies
 * under an area from these layers, and area() unites them into one outline. Lines that continue
 * one another are held in chain_ and single pixels are collected by colour in pixels_; both are
 * emitted on flush, which the other operations call first, so items keep their painting order. The
 * clip is applied by cutting paths as they are filled.
 */
#include "vector_painter.h"

#include "../store/font_names.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRegion>

namespace tactivo {

namespace {

// The dash pattern of the canvas's dashed pen, in pen widths.
const QList<qreal> kDashes{18, 6};

// Where the round tip of a pen `width` wide is centred, from the pixel it is set on.
double tipOffset(int width)
{
    // Odd widths centre the tip on the pixel's middle and even widths on its lower-right corner.
    // For example, width 1 gives 0.5, width 2 gives 1, width 3 gives 0.5 and width 4 gives 1.
    return -((width - 1) / 2) + width / 2.0;
}

QPointF tipCentre(QPoint p, int width)
{
    const double o = tipOffset(width);
    return {p.x() + o, p.y() + o};
}

QPen qpenOf(const Pen& pen, bool thin)
{
    QPen q(toQColor(pen.color), std::max(1, pen.width));
    // Flat caps keep a thin line from reaching past its computed ends; wide pens get round tips
    // and joins.
    q.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    if (pen.style == PenStyle::Dashed)
        q.setDashPattern(kDashes);
    return q;
}

// Boolean operations flatten curves into polygons; done sixteen times larger,
// the corners stay far below a pixel even on a poster.
QPainterPath finely(const QPainterPath& a, const QPainterPath& b, bool intersect)
{
    const QTransform up = QTransform::fromScale(16, 16), down = QTransform::fromScale(1.0 / 16, 1.0 / 16);
    const QPainterPath big = up.map(a), other = up.map(b);
    return down.map(intersect ? big.intersected(other) : big.united(other));
}

QPainterPath rectPath(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

bool samePen(const Pen& a, const Pen& b)
{
    // A chain continues only when colour, width, style and mode all match.
    return a.color == b.color && a.width == b.width && a.style == b.style && a.mode == b.mode;
}

} // namespace

QPainterPath VectorPainter::Layer::areaOf() const
{
    // For a stroke, the covered area is the stroke's outline rather than the centre path.
    if (!stroke)
        return path;
    QPainterPathStroker stroker(*stroke);
    return stroker.createStroke(path);
}

VectorPainter::VectorPainter(QPainter* painter) : painter_(painter) {}

VectorPainter::~VectorPainter()
{
    // Flushing here ensures held lines and pixels still reach the painter.
    flush();
}

void VectorPainter::setClip(std::optional<QRect> clip)
{
    // Held items are emitted before the clip changes, so they are cut by the clip that was set
    // when they were drawn.
    flush();
    clip_ = clip;
}

void VectorPainter::fillPath(QPainterPath path, int color)
{
    // The path is cut only when it extends beyond the clip. If the cut leaves nothing, no layer is
    // recorded.
    if (clip_ && !QRectF(*clip_).contains(path.boundingRect()))
        path = finely(path, rectPath(QRectF(*clip_)), true);
    if (path.isEmpty())
        return;
    // The layer is recorded even without a painter, which is what lets area() capture an outline.
    layers_.push_back({path, std::nullopt, color, false, path.boundingRect()});
    if (painter_)
        painter_->fillPath(path, toQColor(color));
}

void VectorPainter::strokePath(const QPainterPath& path, const QPen& pen)
{
    const double w = pen.widthF();
    // The bounds are widened by the full pen width, more than the half that a stroke reaches, so
    // the test errs towards cutting.
    const QRectF bounds = path.boundingRect().adjusted(-w, -w, w, w);
    if (clip_ && !QRectF(*clip_).contains(bounds)) {
        // A stroke that leaves the clip is drawn as the area it covers, cut.
        QPainterPathStroker stroker(pen);
        QPainterPath covered = stroker.createStroke(path);
        covered.setFillRule(Qt::WindingFill);
        fillPath(covered.simplified(), fromQColor(pen.color()));
        return;
    }
    layers_.push_back({path, pen, fromQColor(pen.color()), false, bounds});
    if (painter_)
        painter_->strokePath(path, pen);
}

void VectorPainter::drawOutline(const QPainterPath& path, const Pen& pen)
{
    strokePath(path, qpenOf(pen, pen.width <= 1));
}

void VectorPainter::line(QPoint from, QPoint to, const Pen& pen)
{
    // A thin line leaves out its end pixel, so a thin line from a pixel to itself covers nothing.
    // A wide one becomes a dot.
    if (pen.style == PenStyle::Clear || (from == to && pen.width <= 1))
        return;
    flushPixels();
    // For example, a line from (0,0) to (5,0) followed by one from (5,0) to (5,5) becomes one path
    // with a join instead of two separate ends.
    if (!chain_.empty() && samePen(pen, chainPen_) && chain_.back() == from) {
        chain_.push_back(to);
        return;
    }
    flush();
    chain_ = {from, to};
    chainPen_ = pen;
}

void VectorPainter::flush()
{
    if (chain_.size() >= 2) {
        std::vector<QPoint> pts;
        for (const QPoint& p : chain_)
            if (pts.empty() || pts.back() != p)
                pts.push_back(p);
        const int w = std::max(1, chainPen_.width);
        chain_.clear();
        if (w <= 1 && pts.size() >= 2) {
            // A thin line covers its first pixel whole and stops before its last.
            auto step = [](QPoint a, QPoint b) {
                const QPointF d = b - a;
                const double major = std::max(std::abs(d.x()), std::abs(d.y()));
                return d / major;
            };
            const QPointF half(0.5, 0.5);
            QPainterPath path(QPointF(pts[0]) + half - 0.5 * step(pts[0], pts[1]));
            for (std::size_t i = 1; i + 1 < pts.size(); ++i)
                path.lineTo(QPointF(pts[i]) + half);
            const std::size_t n = pts.size();
            path.lineTo(QPointF(pts[n - 1]) + half - 0.5 * step(pts[n - 2], pts[n - 1]));
            drawOutline(path, chainPen_);
        } else if (w > 1 && pts.size() == 1) {
            QPainterPath dot;
            dot.addEllipse(tipCentre(pts[0], w), w / 2.0, w / 2.0);
            fillPath(dot, chainPen_.color);
        } else if (w > 1) {
            QPainterPath path(tipCentre(pts[0], w));
            for (std::size_t i = 1; i < pts.size(); ++i)
                path.lineTo(tipCentre(pts[i], w));
            drawOutline(path, chainPen_);
        }
    }
    chain_.clear();
    // Since line drains the pixels and pixel drains the chain, at most one of the two is pending,
    // and this order keeps the painting order.
    flushPixels();
}

void VectorPainter::polygon(const QPolygon& points, const Pen& pen, const Brush& brush)
{
    flush();
    if (points.size() < 2)
        return;
    if (brush.style == BrushStyle::Solid) {
        QPainterPath area;
        area.addPolygon(QPolygonF(points));
        area.closeSubpath();
        // With odd-even fill, the overlapping parts of a self-crossing polygon stay empty.
        area.setFillRule(Qt::OddEvenFill);
        fillPath(area, brush.color);
    }
    if (pen.style == PenStyle::Clear)
        return;
    const int w = std::max(1, pen.width);
    // The outline is moved onto pixel centres for a thin pen, or onto the tip centre of a wide
    // one.
    const double o = w <= 1 ? 0.5 : tipOffset(w);
    QPainterPath outline;
    outline.addPolygon(QPolygonF(points).translated(o, o));
    outline.closeSubpath();
    drawOutline(outline, pen);
}

void VectorPainter::ellipse(int x1, int y1, int x2, int y2, const Pen& pen, const Brush& brush)
{
    flush();
    const QRectF box(x1, y1, x2 - x1, y2 - y1);
    const bool outlined = pen.style != PenStyle::Clear;
    // The outline is inset by half the pen width so the stroke stays inside the box. For example,
    // a box of 0..10 with pen 3 gives a centre line at 1.5..8.5.
    const double half = outlined ? std::max(1, pen.width) / 2.0 : 0;
    const QRectF centre = box.adjusted(half, half, -half, -half);
    if (centre.width() <= 0 || centre.height() <= 0) {
        // Narrower than its outline: all outline.
        QPainterPath all;
        all.addEllipse(box);
        fillPath(all, outlined ? pen.color : brush.color);
        return;
    }
    // The fill stops at the outline's centre line, and the inner half of the stroke covers its
    // edge.
    if (brush.style == BrushStyle::Solid) {
        QPainterPath area;
        area.addEllipse(centre);
        fillPath(area, brush.color);
    }
    if (outlined) {
        QPainterPath outline;
        outline.addEllipse(centre);
        drawOutline(outline, pen);
    }
}

void VectorPainter::rectangle(int x1, int y1, int x2, int y2, const Pen& pen, const Brush& brush)
{
    flush();
    if (pen.style == PenStyle::Clear) {
        // Without an outline the area ends one pixel short on the right and bottom.
        if (brush.style == BrushStyle::Solid && x2 - x1 > 1 && y2 - y1 > 1)
            fillPath(rectPath(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1)), brush.color);
        return;
    }
    // With an outline present, the fill covers only what lies inside the one-pixel border.
    if (brush.style == BrushStyle::Solid && x2 - x1 > 2 && y2 - y1 > 2)
        fillPath(rectPath(QRectF(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2)), brush.color);
    const double half = std::max(1, pen.width) / 2.0;
    const QRectF box(x1, y1, x2 - x1, y2 - y1);
    const QRectF centre = box.adjusted(half, half, -half, -half);
    // A pen too wide for the box would overlap itself, so the whole box is filled in the pen
    // colour instead.
    if (centre.width() <= 0 || centre.height() <= 0) {
        fillPath(rectPath(box), pen.color);
        return;
    }
    QPainterPath outline;
    outline.addRect(centre);
    drawOutline(outline, pen);
}

void VectorPainter::roundRect(const QRectF& box, double rx, double ry, const Pen& pen, const Brush& brush)
{
    flush();
    QPainterPath shape;
    shape.addRoundedRect(box, rx, ry);
    if (brush.style == BrushStyle::Solid)
        fillPath(shape, brush.color);
    if (pen.style != PenStyle::Clear) {
        // Round corners always get round caps and joins, whatever the pen width.
        QPen q = qpenOf(pen, false);
        strokePath(shape, q);
    }
}

void VectorPainter::fill(const QPainterPath& area, int color)
{
    flush();
    fillPath(area, color);
}

void VectorPainter::text(QPointF baseline, const QString& text, const QFont& font, int color, const QTransform& turn)
{
    flush();
    // Text adds no layer, so tintUnder and area() do not see it; only its underline and strike-out
    // lines are recorded.
    if (!painter_ || text.isEmpty())
        return;
    painter_->save();
    // The turn is combined with the painter's current transform, which restore() brings back
    // afterwards.
    painter_->setTransform(turn, true);
    // The SVG generator writes the family into an attribute as it is, quotes
    // and all: it gets only what a family is made of, whatever the caller's
    // font was named.
    QFont inFile = font;
    inFile.setFamilies({fontFamilyName(font.family())});
    painter_->setFont(inFile);
    painter_->setPen(toQColor(color));
    painter_->drawText(baseline, text);
    painter_->restore();
    if (font.underline() || font.strikeOut()) {
        // The file's text carries no lines of its own: they are drawn under and through it.
        const QFontMetricsF fm(font);
        const double width = fm.horizontalAdvance(text), thick = std::max(1.0, fm.lineWidth());
        QPainterPath lines;
        if (font.underline())
            lines.addRect(QRectF(baseline.x(), baseline.y() + fm.underlinePos() - thick / 2, width, thick));
        if (font.strikeOut())
            lines.addRect(QRectF(baseline.x(), baseline.y() - fm.strikeOutPos() - thick / 2, width, thick));
        fillPath(turn.map(lines), color);
    }
}

void VectorPainter::image(const QRectF& dest, const QImage& picture, const QRect& source)
{
    flush();
    QRectF shown = dest;
    QRectF from = source;
    if (clip_) {
        shown = dest.intersected(QRectF(*clip_));
        if (shown.isEmpty())
            return;
        // The source rectangle is cut in the same proportion as the destination. For example, with
        // a destination 100 wide, a source 50 wide and a clip starting 20 in, the source starts 10
        // in.
        const double fx = source.width() / dest.width(), fy = source.height() / dest.height();
        from = QRectF(source.x() + (shown.x() - dest.x()) * fx, source.y() + (shown.y() - dest.y()) * fy,
                      shown.width() * fx, shown.height() * fy);
    }
    // A picture is recorded by its shown rectangle alone, with no path.
    layers_.push_back({QPainterPath(), std::nullopt, 0, true, shown});
    if (painter_)
        painter_->drawImage(shown, picture, from);
}

void VectorPainter::pixel(int x, int y, int color)
{
    if (!chain_.empty())
        flush();
    const QRegion one(x, y, 1, 1);
    bool found = false;
    // Setting a pixel removes it from the regions of every other colour, so the last colour set
    // wins, as it does on a raster.
    for (auto& [c, region] : pixels_) {
        if (c == color) {
            region += one;
            found = true;
        } else if (region.contains(QPoint(x, y))) {
            region -= one;
        }
    }
    if (!found)
        pixels_.push_back({color, one});
}

void VectorPainter::flushPixels()
{
    std::vector<std::pair<int, QRegion>> held;
    // pixels_ is emptied before the regions are filled, and stays empty afterwards.
    held.swap(pixels_);
    for (const auto& [color, region] : held) {
        QPainterPath area;
        area.addRegion(region);
        // simplified() merges the unit squares of a colour into one outline.
        fillPath(area.simplified(), color);
    }
}

void VectorPainter::pixels(const QRegion& region, int color)
{
    flush();
    if (region.isEmpty())
        return;
    QPainterPath area;
    area.addRegion(region);
    fillPath(area.simplified(), color);
}

void VectorPainter::disc(QPoint centre, double r, int color)
{
    flush();
    QPainterPath area;
    area.addEllipse(QPointF(centre) + QPointF(0.5, 0.5), r, r);
    fillPath(area, color);
}

void VectorPainter::ring(QPoint centre, double inner, double outer, int color)
{
    flush();
    const QPointF c = QPointF(centre) + QPointF(0.5, 0.5);
    QPainterPath area;
    area.addEllipse(c, outer, outer);
    if (inner > 0)
        area.addEllipse(c, inner, inner);
    // With odd-even fill the inner circle becomes a hole; when inner is 0 or less, the result is a
    // full disc.
    area.setFillRule(Qt::OddEvenFill);
    fillPath(area, color);
}

void VectorPainter::tintUnder(const QPainterPath& area, const QRect& box, const std::function<int(int)>& tinted,
                              const QImage& after, const QImage& inside)
{
    flush();
    const QRectF limit(box);
    const QPainterPath within = limit.contains(area.boundingRect()) ? area : finely(area, rectPath(limit), true);
    if (within.isEmpty())
        return;
    const QRectF reach = within.boundingRect();
    // Each layer under the area again, in its tinted colour and in the order it was
    // drawn, gives the tinted picture: the topmost layer wins as it did before.
    const std::size_t count = layers_.size();
    // Strokes never count as covering. A path counts only when it is an axis-aligned rectangle,
    // and a picture counts by its rectangle.
    auto coversAll = [&](const Layer& layer) {
        if (!layer.bounds.contains(reach) || layer.stroke)
            return false;
        return layer.picture || (layer.path.elementCount() <= 5 && layer.path == rectPath(layer.path.boundingRect()));
    };
    // What lies under the topmost layer that covers the whole area is hidden: left
    // out, its smoothed edge cannot show through the edges of the layers above.
    std::size_t first = 0;
    for (std::size_t i = count; i-- > 0;)
        if (coversAll(layers_[i])) {
            first = i;
            break;
        }
    for (std::size_t i = first; i < count; ++i) {
        // This is a copy because image() and fillPath append to layers_, which can move its
        // elements; the fixed count also keeps newly added layers from being visited.
        const Layer layer = layers_[i];
        if (!layer.bounds.intersects(reach))
            continue;
        if (layer.picture) {
            // The pixels are copied opaque from `after` where `inside` is black and left
            // transparent elsewhere, then drawn as a new picture.
            const QRect pixels = layer.bounds.toAlignedRect().intersected(box).intersected(after.rect());
            if (pixels.isEmpty())
                continue;
            QImage part(pixels.size(), QImage::Format_ARGB32);
            part.fill(Qt::transparent);
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    if ((inside.pixel(x, y) & 0xFFFFFF) == 0)
                        part.setPixel(x - pixels.left(), y - pixels.top(), after.pixel(x, y) | 0xFF000000);
            image(QRectF(pixels), part, part.rect());
            continue;
        }
        // A covering layer contributes the whole area without an intersection.
        const QPainterPath part = coversAll(layer) ? within : finely(layer.areaOf(), within, true);
        if (!part.isEmpty())
            fillPath(part, tinted(layer.color));
    }
}

QPainterPath VectorPainter::area()
{
    flush();
    QPainterPath all;
    for (const Layer& layer : layers_)
        all = all.isEmpty() ? layer.areaOf() : finely(all, layer.areaOf(), false);
    return all;
}

} // namespace tactivo
