/*
 * Paints a drawing's ellipses and polygons onto the canvas. drawshapes walks the parts twice:
 * first for ellipses, then gathering "poly" vertices until a "ppoly" closes each polygon. Each
 * shape goes to paintShape with a lambda that draws its outline on any canvas. An opaque shape is
 * filled and clipped to the court box. A see-through shape is drawn black onto a shared scratch
 * mask, and the pixels under it are rescaled through ShapeTint. Either kind can then get an
 * outline.
 */
#include "shapes.h"

#include "../store/data1.h"
#include "../store/number_text.h"
#include "vector_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tactivo {

namespace {


// Holds the values shared by every shape of one drawshapes call. mask points into the render cache
// when there is one.
struct ShapeContext {
    Canvas& c;
    const RenderState& state;
    double s;
    QRect clip;         // drawing units
    QImage* mask;  // the scratch picture the see-through shapes are masked with

    // For example, s = 2 with the clip (1,1)–(288,360) gives the pixels (2,2)–(575,719).
    QRect pixelClip() const
    {
        return QRect(QPoint(rnd(s * clip.left()), rnd(s * clip.top())),
                     QPoint(rnd(s * clip.right()) - 1, rnd(s * clip.bottom()) - 1));
    }
};

// Paints one shape: `outline` paints its outline (and its area, with the brush)
// on any canvas; `unitBox` is its bounding box in drawing units.
void paintShape(ShapeContext& sc, const PartRow& p, const QRectF& unitBox,
                const std::function<void(Canvas&)>& outline)
{
    Canvas& c = sc.c;
    const bool grey = sc.state.greymode;
    if (p.transparent == 1) {
        // The mask is rebuilt only when the canvas size changes, so it keeps old shapes. That is
        // why each shape's own box is cleared first.
        if (sc.mask->size() != QSize(c.width(), c.height()))
            *sc.mask = QImage(c.width(), c.height(), QImage::Format_RGB32);
        Canvas m(*sc.mask);
        // A vector file takes the shape's area from its outline drawn as shapes.
        VectorPainter area;
        // Only the shape's own box of the mask is cleared and read.
        const QRect pixels(QPoint(int(std::floor(unitBox.left() * sc.s)) - 2, int(std::floor(unitBox.top() * sc.s)) - 2),
                           QPoint(int(std::ceil(unitBox.right() * sc.s)) + 2, int(std::ceil(unitBox.bottom() * sc.s)) + 2));
        m.brush = {kWhite, BrushStyle::Solid};
        m.FillRect(pixels);
        m.pen = {kBlack, 1};
        m.brush = {kBlack, BrushStyle::Solid};
        if (c.vector())
            m.setVector(&area);
        outline(m);
        m.setVector(nullptr);
        // The width − 1 makes the float box end exactly at clip.right() and clip.bottom().
        const QRectF cut = unitBox.intersected(QRectF(sc.clip.left(), sc.clip.top(), sc.clip.width() - 1,
                                                      sc.clip.height() - 1));
        const QRect box(QPoint(int(cut.left() * sc.s), int(cut.top() * sc.s)),
                        QPoint(int(cut.right() * sc.s), int(cut.bottom() * sc.s)));
        // Outside grey mode, thickness, rotation and arrow equal to 1 zero the red, green and blue
        // channels.
        const ShapeTint look(p.color, !grey && p.thickness == 1, !grey && p.rotation == 1, !grey && p.arrow == 1, grey);
        tint(c.image(), *sc.mask, box, look);
        if (VectorPainter* v = c.vector(); v && look.changes)
            v->tintUnder(area.area(), tintBox(box, *sc.mask, c.image()),
                         [&](int colour) { return fromQColor(QColor(look.of(toRgb(colour)))); }, c.image(), *sc.mask);
    } else {
        // The fill comes from extra4, with 0x808080 as the value passed to numberOr.
        int fill = numberOr(p.extra4, 0x808080);
        if (grey)
            fill = greycolor(fill);
        c.SetClipRect(sc.pixelClip());
        c.pen = {fill, 1};
        c.brush = {fill, BrushStyle::Solid};
        outline(c);
        c.RemoveClip();
    }
    // The outline width is extra3 units, at least 1, scaled by s. For example, s = 2 and extra3 =
    // 3 give a 6-pixel pen.
    if (p.color2 >= 0) {
        c.SetClipRect(sc.pixelClip());
        c.brush.style = BrushStyle::Clear;
        const int w = std::max(1, numberOr(p.extra3, 1));
        c.pen = {grey ? greycolor(p.color2) : p.color2, std::max(1, rnd(sc.s * w))};
        outline(c);
        c.RemoveClip();
    }
    // The pen is reset to black, 1 pixel, for the painters that follow.
    c.pen = {kBlack, 1};
}

} // namespace

// A colour of 0 becomes 108 grey in each channel. Each factor is 1 + (channel − 128)/100. A tint
// channel of 200 gives 1.72, so a pixel value of 100 becomes 172. The value 108 gives 0.8. changes
// is false only in grey mode with 0x808080, where every factor is 1.
ShapeTint::ShapeTint(int color, bool red, bool green, bool blue, bool grey)
{
    const int c = color == 0 ? (108 | (108 << 8) | (108 << 16)) : color;
    changes = !(grey && c == 0x808080);
    double fr = 1 + ((c & 0xFF) - 128) / 100.0;
    double fg = 1 + (((c >> 8) & 0xFF) - 128) / 100.0;
    double fb = 1 + (((c >> 16) & 0xFF) - 128) / 100.0;
    if (grey)
        fr = fg = fb = (fr + fg + fb) / 3;
    // Each channel value maps to one new value: look them up. A channel below 28
    // in the tint colour makes a negative factor, which turns that channel black.
    const double factors[3] = {fr, fg, fb};
    const bool zero[3] = {red, green, blue};
    for (int ch = 0; ch < 3; ++ch)
        for (int v = 0; v < 256; ++v)
            lut[ch][v] = uchar(zero[ch] ? 0 : std::clamp(rnd(v * factors[ch]), 0, 255));
}

// Clamps the box to the mask, widens it one pixel right and down where the mask allows, then cuts
// it to the image. For example, box (0,0)–(9,9) on 100×100 pictures gives (0,0)–(10,10).
QRect tintBox(QRect box, const QImage& mask, const QImage& image)
{
    box.setLeft(std::max(0, box.left()));
    box.setTop(std::max(0, box.top()));
    box.setRight(std::min(box.right(), mask.width() - 1));
    box.setBottom(std::min(box.bottom(), mask.height() - 1));
    if (box.right() + 1 < mask.width())
        box.setRight(box.right() + 1);
    if (box.bottom() + 1 < mask.height())
        box.setBottom(box.bottom() + 1);
    return box.intersected(image.rect());
}

void tint(QImage& image, const QImage& mask, QRect box, const ShapeTint& look)
{
    box = tintBox(box, mask, image);
    if (box.isEmpty() || !look.changes)
        return;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            // Only pixels with black mask RGB are tinted. Any non-zero mask pixel is left alone.
            if ((m[x] & 0xFFFFFF) != 0)
                continue;
            row[x] = look.of(row[x]);
        }
    }
}

void tint(QImage& image, const QImage& mask, QRect box, int color, bool red, bool green, bool blue, bool grey)
{
    tint(image, mask, box, ShapeTint(color, red, green, blue, grey));
}

bool drawshapes(Canvas& c, const RenderState& state, TData1& data, int drawing, double s, const QRect& clipBox)
{
    QImage ownMask;
    // Without a cache, a local mask is used and dropped after the call.
    ShapeContext sc{c, state, s, clipBox, state.cache ? &state.cache->mask : &ownMask};
    const std::vector<PartRow> parts = data.DrawingParts(drawing);
    bool any = false;
    for (const PartRow& p : parts) {
        if (p.Type != QLatin1String("ellipse"))
            continue;
        any = true;
        const QPoint a(rnd(s * p.x1), rnd(s * p.y1)), b(rnd(s * p.x2), rnd(s * p.y2));
        const QRectF unit = QRectF(QPointF(p.x1, p.y1), QPointF(p.x2, p.y2)).normalized();
        paintShape(sc, p, unit, [&](Canvas& cv) { cv.Ellipse(a.x(), a.y(), b.x(), b.y()); });
    }
    QPolygon vertices;
    QPolygonF unitVertices;
    std::vector<int> chain;
    // "poly" parts add vertices. A "ppoly" adds the last vertex and closes the polygon. Trailing
    // "poly" parts without a "ppoly" are never painted, but they still make the function return
    // true.
    for (const PartRow& p : parts) {
        if (p.Type != QLatin1String("poly") && p.Type != QLatin1String("ppoly"))
            continue;
        any = true;
        vertices << QPoint(rnd(s * p.x1), rnd(s * p.y1));
        unitVertices << QPointF(p.x1, p.y1);
        chain.push_back(p.Partnr);
        if (p.Type != QLatin1String("ppoly"))
            continue;
        // The count includes the closing "ppoly", so three parts is the least that gets painted.
        if (vertices.size() < 3) {
            // Too few corners to enclose anything: the polygon leaves the drawing.
            for (int partnr : chain)
                data.PartsDataset1.remove({drawing, partnr});
        } else {
            const QPolygon poly = vertices;
            paintShape(sc, p, unitVertices.boundingRect(), [&](Canvas& cv) { cv.Polygon(poly); });
        }
        vertices.clear();
        unitVertices.clear();
        chain.clear();
    }
    return any;
}

} // namespace tactivo
