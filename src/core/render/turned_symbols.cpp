// Symbols that turn with the part's rotation: chairs and figures.

#include "player_symbols.h"

#include "../store/part_vocabulary.h"
#include "vector_painter.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace tactivo {

namespace {


// Turns p (in units of k, relative to the centre) clockwise on screen by theta.
QPoint turned(const SymbolStyle& st, double cx, double cy, double px, double py, double theta)
{
    // The offsets are scaled by k and turned with y pointing down. For example, theta = 90 degrees
    // takes (0, -10) to (cx + 10k, cy): a point above the centre moves to the right.
    const double x = px * st.k, y = py * st.k;
    return {rnd(st.s * (cx + x * std::cos(theta) - y * std::sin(theta))),
            rnd(st.s * (cy + y * std::cos(theta) + x * std::sin(theta)))};
}

// The chair's label: painted unsmoothed into a bitmap of its own, turned with the
// chair, and every black pixel of it copied into the image.
void chairLabel(Canvas& c, const SymbolStyle& st, double theta)
{
    const QString text = labeltext(st.part.Graphicnr);
    if (text.isEmpty())
        return;
    // k is capped at 1.35, so the label stops growing on very large symbols. Two-character labels
    // start from 7 points, single characters from 9.
    const double s = st.s, kk = std::min(st.k, 1.35);
    const int side = std::max(1, rnd(21 * s));
    QImage label(side, side, QImage::Format_RGB32);
    // A white ground and black text leave the text as the only black pixels, and those are the
    // only pixels the loop below copies.
    label.fill(Qt::white);
    const CanvasFont font{"Arial", rnd((text.size() > 1 ? 7 : 9) * s * kk), kBlackColor, 0};
    const QPoint at = text.size() > 1 ? QPoint(rnd(s * (10.5 - 5.95 * kk)), rnd(s * (12.5 - 10 * kk)))
                                      : QPoint(rnd(s * (10.5 - 3.5 * kk)), rnd(s * (10.5 - 10 * kk)));
    {
        Canvas lc(label);
        lc.brush = {kWhiteColor, BrushStyle::Solid};
        lc.font = font;
        lc.TextOut(at.x(), at.y(), text);
    }
    // Silver for a previous position, color2 when it is positive, otherwise black.
    const int color = st.previous ? kSilver : (st.part.color2 > 0 ? st.part.color2 : kBlackColor);
    const double centre = (side - 1) / 2.0;
    // A vector file gets the label as text, turned about the same centre.
    const RasterOnly pictureOnly(c);
    if (VectorPainter* v = pictureOnly.vector()) {
        const QFont qfont = toQFont(font);
        QTransform turn;
        // The bitmap is turned about the middle of its centre pixel, which is why 0.5 is added in
        // the pixel-square model, with its corner placed at the symbol's scaled corner.
        turn.translate(rnd(s * st.x1()) + centre + 0.5, rnd(s * st.y1()) + centre + 0.5);
        turn.rotate(theta * 180 / std::numbers::pi);
        turn.translate(-centre - 0.5, -centre - 0.5);
        // TextOut places the text at `at` from its top, while vector text sits on a baseline, so
        // the ascent is added.
        v->text(QPointF(at.x(), at.y() + QFontMetrics(qfont).ascent()), text, qfont, color, turn);
    }
    const double cs = std::cos(theta), sn = std::sin(theta);
    const int ox = rnd(s * st.x1()), oy = rnd(s * st.y1());
    const QRgb black = qRgb(0, 0, 0);
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            // The source pixel that turning by theta brings here; outside it is blue.
            const double dx = col - centre, dy = row - centre;
            // This is the inverse turn (by minus theta) from each target pixel back into the
            // bitmap. Sampling from the target side leaves no holes in the turned label.
            const int sx = rnd(centre + dx * cs + dy * sn);
            const int sy = rnd(centre - dx * sn + dy * cs);
            if (sx < 0 || sy < 0 || sx >= side || sy >= side)
                continue;
            if ((label.pixel(sx, sy) & 0xFFFFFF) == (black & 0xFFFFFF))
                c.SetPixel(ox + col, oy + row, color);
        }
    }
}

} // namespace

// Two legs at x = -9.5 and 9.5, running from y = 10.5 to -4.5, and a six-corner seat are turned
// about the box centre, followed by the label. The incoming pen width is kept for the seat
// outline.
void paintChair(Canvas& c, const SymbolStyle& st)
{
    const double theta = st.part.rotation * std::numbers::pi / 180.0;
    const double cx = st.x1() + 10.5, cy = st.y1() + 10.5;
    // In grey mode the outline is black, except for a previous position, which keeps its silver.
    const int outline = st.grey && !st.previous ? kBlackColor : st.outlineColor();
    const int width = c.pen.width;
    if (!st.onlyNumber) {
        c.pen.color = outline;
        for (double x : {-9.5, 9.5}) {
            const QPoint a = turned(st, cx, cy, x, 10.5, theta), b = turned(st, cx, cy, x, -4.5, theta);
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
        }
        QPolygon seat;
        for (auto [px, py] : {std::pair{-2.5, -13.5}, {2.5, -13.5}, {7.5, -8.5}, {7.5, 4.5}, {-7.5, 4.5}, {-7.5, -8.5}})
            seat << turned(st, cx, cy, px, py, theta);
        int fill = st.fillColor();
        // Number 13 with colour 0 takes the libero colour of its side.
        if (st.part.Graphicnr == 13 && st.part.color == 0)
            fill = st.liberoColor();
        if (st.grey)
            fill = kWhiteColor;
        // A previous position is left unfilled. Otherwise the seat is filled only when the side is
        // filled or grey mode makes it white.
        if (st.previous)
            c.brush = {0, BrushStyle::Clear};
        else
            c.brush = {fill, st.sideFilled() || st.grey ? BrushStyle::Solid : BrushStyle::Clear};
        c.pen = {outline, width};
        c.Polygon(seat);
    }
    // Only numbers 1 to 18 get a label, and chairLabel also returns when labeltext gives nothing.
    if (st.part.Graphicnr >= 1 && st.part.Graphicnr <= 18)
        chairLabel(c, st, theta);
}

// A white figure whose centre pixel on the canvas is already white is painted black, so it still
// shows against white ground. Grey mode always paints black.
void paintFigure(Canvas& c, const SymbolStyle& st)
{
    const double s = st.s, k = st.k;
    const double theta = st.part.rotation * std::numbers::pi / 180.0;
    const double cx = st.x1() + 10.5, cy = st.y1() + 10.5;
    int color = st.fillColor();
    if (st.grey || (color == kWhiteColor && c.Pixel(rnd(s * cx), rnd(s * cy)) == kWhiteColor))
        color = kBlackColor;
    if (st.previous)
        color = kSilver;

    if (!st.onlyNumber) {
        // Shoulders: an arc around a point in front of the head, one degree a piece.
        const double px = cx + 7.5 * k * std::sin(theta), py = cy - 7.5 * k * std::cos(theta);
        const double r = 10 * k;
        c.pen = {color, std::max(1, rnd(3 * s))};
        const double start = st.part.rotation + 20;
        for (int step = 0; step <= 140; ++step) {
            const double a = (start + step) * std::numbers::pi / 180.0;
            const int x = rnd(s * (px + r * std::cos(a))), y = rnd(s * (py + r * std::sin(a)));
            if (step == 0)
                c.MoveTo(x, y);
            else
                c.LineTo(x, y);
        }
        c.pen = {color, 1};
        c.brush = {color, BrushStyle::Solid};
        const double hr = 6 * k;
        c.Ellipse(rnd(s * (cx - hr)), rnd(s * (cy - hr)), rnd(s * (cx + hr)), rnd(s * (cy + hr)));
    }
    const int number = st.part.Graphicnr;
    // No number is written outside 1 to 17 or when the text is "##".
    if (number < 1 || number > 17 || st.part.tekst == QLatin1String("##"))
        return;
    int labelColor = st.part.color2 > 0 ? st.part.color2 : kBlackColor;
    if (st.grey)
        labelColor = kBlackColor;
    if (st.previous)
        labelColor = kSilver;
    c.brush.style = BrushStyle::Clear;
    c.font = {"Arial", rnd(9 * s * k), labelColor, 0};
    // The number sits down and to the right of the head, scaled with k.
    c.TextOut(rnd(s * (cx + 6.5 * k)), rnd(s * (cy + 3.5 * k)), labeltext(number));
}

} // namespace tactivo
