// Balls, the trampoline, the ball rack and the cones.

#include "court.h"
#include "player_symbols.h"

#include <cmath>
#include <numbers>

namespace tactivo {

namespace {


// round(s), one more when s lies more than `margin` above it.
int widerPen(double s, int base, double margin)
{
    // Example: s = 1.3 rounds to 1, lies 0.3 above it, and gets base + 1; s = 1.02 lies within
    // 0.05 of its rounded value and keeps base.
    return s - rnd(s) > margin ? base + 1 : base;
}

} // namespace

void paintBall(Canvas& c, const SymbolStyle& st, bool filled)
{
    const double s = st.s, x1 = st.x1(), y1 = st.y1();
    int color = st.part.color;
    // Silver is applied after grey, so a previous ball stays silver in grey mode; `filled` chooses
    // between the colour and white.
    if (st.grey)
        color = kBlackColor;
    if (st.previous)
        color = kSilver;
    c.pen.color = color;
    c.brush = {filled ? color : kWhiteColor, st.previous ? BrushStyle::Clear : BrushStyle::Solid};
    // Below scale 4 the ball is a circle of radius rnd(3s) around the symbol's centre at x1 +
    // 10.5. From scale 4 up it is the ellipse in the box from x1 + 7 to x1 + 15.
    if (3 * s < 12) {
        const int cx = rnd(s * (x1 + 10.5)), cy = rnd(s * (y1 + 10.5)), r = rnd(3 * s);
        if (st.previous)
            thickcircle(c, cx, cy, r);
        else
            filledcircle(c, cx, cy, r);
        return;
    }
    c.Ellipse(rnd(s * (x1 + 7)), rnd(s * (y1 + 7)), rnd(s * (x1 + 15)), rnd(s * (y1 + 15)));
}

void paintTrampoline(Canvas& c, const SymbolStyle& st)
{
    const double s = st.s;
    int color = st.part.color;
    if (st.grey)
        color = kBlackColor;
    if (st.previous)
        color = kSilver;
    // Turns the symbol half round and folds the angle back to 360 or below: rotation 270 gives
    // 450, which becomes 90.
    double phi = st.part.rotation + 180;
    if (phi > 360)
        phi = st.part.rotation - 180;
    const double a = phi * std::numbers::pi / 180.0;
    const double cx = st.x1() + 10.5, cy = st.y1() + 10.5;
    // Maps a point given relative to the centre (x1 + 10.5, y1 + 10.5) through the rotation, then
    // to pixels. The bar spans 27 units, and the frame stands 7 units off it.
    auto at = [&](double px, double py) {
        return QPoint(rnd(s * (cx + px * std::cos(a) - py * std::sin(a))),
                      rnd(s * (cy + py * std::cos(a) + px * std::sin(a))));
    };
    c.pen = {color, std::max(1, rnd(2 * s))};
    c.Polyline(QPolygon({at(-13.5, 0), at(13.5, 0)}));
    c.Polyline(QPolygon({at(-9.5, 0), at(-9.5, -7), at(9.5, -7), at(9.5, 0)}));
    c.pen.width = std::max(1, rnd(s) + (s - std::floor(s) > 0.1 ? 1 : 0));
}

void paintRack(Canvas& c, const RenderState& state, const SymbolStyle& st)
{
    const double s = st.s, x1 = st.x1(), y1 = st.y1();
    int color = st.part.color;
    if (st.grey)
        color = greycolor(color);
    if (st.previous)
        color = kSilver;
    c.pen = {color, widerPen(s, std::max(1, rnd(2 * s)), 0.05)};
    c.brush = {st.previous ? kSilver : kBlackColor, BrushStyle::Solid};
    auto pt = [&](double x, double y) { return QPoint(rnd(s * x), rnd(s * y)); };
    c.Polyline(QPolygon({pt(x1 + 1, y1 + 3), pt(x1 + 1, y1 + 19), pt(x1 + 21, y1 + 19), pt(x1 + 21, y1 + 3)}));
    c.Polyline(QPolygon({pt(x1, y1 + 3), pt(x1 + 4, y1 + 3)}));
    c.Polyline(QPolygon({pt(x1 + 18, y1 + 3), pt(x1 + 22, y1 + 3)}));
    c.pen.width = std::max(1, rnd(s));
    // Four balls, two of each kind, are offset from the corner. Each takes the rack's colour and
    // passes through SymbolStyle with the rack's state, scale and previous flag, so grey and
    // silver reach them as they reach a lone ball.
    for (auto [type, dx, dy] : {std::tuple{"Ball", -4, -3}, {"Ballf", -3, 3}, {"Ball", 5, 4}, {"Ballf", 4, -3}}) {
        PartRow ball;
        ball.Type = type;
        ball.x1 = qint16(x1 + dx);
        ball.y1 = qint16(y1 + dy);
        ball.color = st.part.color;
        const SymbolStyle bs(ball, state, s, st.previous);
        paintBall(c, bs, ball.Type == QLatin1String("Ballf"));
    }
}

void paintCone(Canvas& c, const SymbolStyle& st)
{
    const double s = st.s, x1 = st.x1(), y1 = st.y1();
    double q = 0;
    // Graphicnr 1 to 3 picks the cone's size factor; any other number paints nothing, and colour 0
    // paints black.
    switch (st.part.Graphicnr) {
    case 1: q = 1; break;
    case 2: q = 0.75; break;
    case 3: q = 0.5; break;
    default: return;
    }
    int color = st.part.color;
    if (color == 0 || st.grey)
        color = kBlackColor;
    if (st.previous)
        color = kSilver;
    c.pen = {color, widerPen(s, c.pen.width, 0.05)};
    c.brush = {color, BrushStyle::Solid};
    auto pt = [&](double x, double y) { return QPoint(rnd(s * x), rnd(s * y)); };
    // When the scale rounds to 1 at tenths, sizes 2 and 3 use fixed whole-unit coordinates instead
    // of scaled ones.
    if (rnd(10 * s) == 10 && st.part.Graphicnr != 1) {
        // At scale 1 the two smaller cones are drawn on whole units.
        if (st.part.Graphicnr == 2) {
            c.Polygon(QPolygon({pt(x1 + 11, y1 + 3), pt(x1 + 15, y1 + 18), pt(x1 + 7, y1 + 18)}));
            c.Rectangle(rnd(s * (x1 + 5)), rnd(s * (y1 + 17)), rnd(s * (x1 + 18)), rnd(s * (y1 + 19)));
        } else {
            c.Polygon(QPolygon({pt(x1 + 11, y1 + 6), pt(x1 + 13, y1 + 16), pt(x1 + 9, y1 + 16)}));
            c.Rectangle(rnd(s * (x1 + 7)), rnd(s * (y1 + 17)), rnd(s * (x1 + 16)), rnd(s * (y1 + 18)));
        }
        return;
    }
    // Draws a triangle over a foot bar, with all offsets multiplied by q around (x1 + 10, y1 +
    // 10). With q = 0.5 the apex lies at (x1 + 10.5, y1 + 5.5) and the foot runs from x1 + 6.5 to
    // x1 + 15.
    const double vx = x1 + 10, vy = y1 + 10;
    c.Polygon(QPolygon({pt(vx + q, vy - 9 * q), pt(vx + 6 * q, vy + 10 * q), pt(vx - 4 * q, vy + 10 * q)}));
    c.Rectangle(rnd(s * (vx - 7 * q)), rnd(s * (vy + 9 * q)), rnd(s * (vx + 10 * q)), rnd(s * (vy + 11 * q)));
}

} // namespace tactivo
