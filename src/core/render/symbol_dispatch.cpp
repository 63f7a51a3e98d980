// The symbol dispatcher: facing arrow, smoothing, and one painter per code.

#include "symbols.h"

#include "../store/part_vocabulary.h"
#include "lines.h"
#include "player_symbols.h"

#include <cmath>
#include <numbers>

namespace tactivo {

namespace {


bool nearRightAngle(int rotation)
{
    // Allows 2 degrees either side of each right angle, so 88 and 362 both match.
    for (int a : {0, 90, 180, 270, 360})
        if (std::abs(rotation - a) <= 2)
            return true;
    return false;
}

bool wantsSmoothing(const RenderState& state, const PartRow& part, double s)
{
    // paintSmoothed repaints with x2 = −1, which stops this check from smoothing the same symbol
    // again and again. Smoothing applies only at scales from 0.88 to 2.0.
    if (!state.antiexp || !state.enabled || part.x2 == -1 || s < 0.88 || s > 2.0)
        return false;
    const QString& t = part.Type;
    if (t == QLatin1String("Opop") || t == QLatin1String("Dpop") || t == QLatin1String("Goal")
        || t == QLatin1String("Pylon"))
        return true;
    // Chairs are smoothed only when tilted, since right-angle edges need no smoothing.
    if (t == QLatin1String("Ochair") || t == QLatin1String("Dchair"))
        return !nearRightAngle(part.rotation);
    return false;
}

// The facing arrow: a run line from the symbol's centre the way it faces.
void facingArrow(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double s)
{
    // Rotation is in degrees clockwise from straight up. 0 puts the end 21 units above the centre,
    // and 90 puts it 21 units to the right.
    const double theta = part.rotation * std::numbers::pi / 180.0;
    const QPointF centre(part.x1 + 11, part.y1 + 11);
    const QPointF end = centre + QPointF(21 * std::sin(theta), -21 * std::cos(theta));
    LineStyle style;
    style.color = kBlackColor;
    style.multiplier = std::max(1, part.thickness);
    style.decorated = part.arrow == 2;
    style.previous = previous;
    // The arrow is always painted black, even when the drawing is in grey mode.
    RenderState black = state;
    black.greymode = false;
    paintStraightLine(c, black, "ploop", centre, end, style, s);
}

// Paints the symbol enlarged into a picture of its surroundings and averages it
// back down, which smooths the slanted edges.
void paintSmoothed(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double s)
{
    // The enlargement f is 4 up to s = 1.11 and 2 above. Two or one halvings bring the picture
    // back to window size. At s = 1 the 60×60 window becomes 240×240, then 120×120, then 60×60.
    const int f = s <= 1.11 ? 4 : 2;
    const int side = rnd(60 * s);
    // The window starts 15 units above and left of the symbol. Painting the moved copy at (15, 15)
    // with scale f·s lands it in the same place within the enlarged window.
    const QRect window = QRect(rnd(s * (part.x1 - 15)), rnd(s * (part.y1 - 15)), side, side);
    const QRect inImage = window.intersected(QRect(0, 0, c.width(), c.height()));
    QImage picture(side, side, QImage::Format_RGB32);
    // Window pixels outside the canvas get white on narrow canvases and black otherwise. They are
    // never copied back.
    picture.fill(c.width() < 60 ? Qt::white : Qt::black);
    for (int y = inImage.top(); y <= inImage.bottom(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(c.image().constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(picture.scanLine(y - window.top()));
        for (int x = inImage.left(); x <= inImage.right(); ++x)
            dst[x - window.left()] = src[x];
    }
    // FastTransformation enlarges the surroundings pixel by pixel, so averaging them back gives
    // the same background.
    QImage big = picture.scaled(side * f, side * f, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    {
        Canvas bc(big);
        bc.pen.width = c.pen.width;
        PartRow moved = part;
        moved.x1 = 15;
        moved.y1 = 15;
        moved.x2 = -1;
        paintSymbol(bc, state, moved, previous, f * s);
    }
    // Each pass averages 2×2 blocks, rounding each channel to the nearest value.
    for (int halvings = f == 4 ? 2 : 1; halvings > 0; --halvings) {
        QImage half(big.width() / 2, big.height() / 2, QImage::Format_RGB32);
        for (int y = 0; y < half.height(); ++y) {
            const auto* r0 = reinterpret_cast<const QRgb*>(big.constScanLine(2 * y));
            const auto* r1 = reinterpret_cast<const QRgb*>(big.constScanLine(2 * y + 1));
            auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
            for (int x = 0; x < half.width(); ++x) {
                const QRgb a = r0[2 * x], b = r0[2 * x + 1], d = r1[2 * x], e = r1[2 * x + 1];
                auto avg = [](int p, int q, int r, int t) { return rnd((p + q + r + t) / 4.0); };
                out[x] = qRgb(avg(qRed(a), qRed(b), qRed(d), qRed(e)), avg(qGreen(a), qGreen(b), qGreen(d), qGreen(e)),
                              avg(qBlue(a), qBlue(b), qBlue(d), qBlue(e)));
            }
        }
        big = half;
    }
    for (int y = inImage.top(); y <= inImage.bottom(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(big.constScanLine(y - window.top()));
        for (int x = inImage.left(); x <= inImage.right(); ++x)
            c.SetPixel(x, y, fromQColor(QColor(src[x - window.left()])));
    }
}

} // namespace

void paintSymbolBody(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double s)
{
    const QString& t = part.Type;
    // "Circlef" and "Triangf" get a 2s pen, ignore their text, and keep y2 sizes outside 50 to
    // 150.
    const bool wide = t == QLatin1String("Circlef") || t == QLatin1String("Triangf");
    const SymbolStyle st(part, state, s, previous, !wide);
    const int base = c.pen.width;
    // Other codes keep any wider pen set by paintSymbol, but at least symbolPenWidth.
    c.pen.width = wide ? std::max(1, rnd(2 * s)) : std::max(base, st.symbolPenWidth());
    c.pen.style = PenStyle::Solid;
    c.pen.mode = PenMode::Copy;

    if (t == QLatin1String("Circle") || t == QLatin1String("Dcircle") || t == QLatin1String("Circlef"))
        paintRoundOrSquare(c, st, false, wide);
    else if (t == QLatin1String("Osquare") || t == QLatin1String("Dsquare"))
        paintRoundOrSquare(c, st, true, false);
    else if (t == QLatin1String("Otriangl") || t == QLatin1String("Triangle") || t == QLatin1String("Triangf"))
        paintTriangle(c, st, wide);
    else if (t == QLatin1String("Ocross") || t == QLatin1String("Ncross"))
        paintCrossPlayer(c, st);
    else if (t == QLatin1String("Ochair") || t == QLatin1String("Dchair"))
        paintChair(c, st);
    else if (t == QLatin1String("Opop") || t == QLatin1String("Dpop"))
        paintFigure(c, st);
    else if (t == QLatin1String("Cross"))
        paintPlainCross(c, st);
    else if (t == QLatin1String("Crossf")) {
        // This overrides the earlier pen width, so "Crossf" is thicker than "Cross" at any scale.
        c.pen.width = std::max(1, rnd(2 * s));
        paintPlainCross(c, st);
    } else if (t == QLatin1String("Coach"))
        paintCoach(c, st);
    else if (t == QLatin1String("Ball") || t == QLatin1String("Ballf"))
        paintBall(c, st, t == QLatin1String("Ballf"));
    else if (t == QLatin1String("Goal"))
        paintTrampoline(c, st);
    else if (t == QLatin1String("Rack"))
        paintRack(c, state, st);
    else if (t == QLatin1String("Pylon"))
        paintCone(c, st);
    c.pen.width = 1;
}

void paintSymbol(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double s)
{
    // A vector file is smooth at any size: it needs no smoothing of its own.
    if (wantsSmoothing(state, part, s) && !c.vector()) {
        paintSmoothed(c, state, part, previous, s);
    } else {
        if (s > 1.9)
            c.pen.width = rnd(s);
        // The arrow is painted before the body, so the body covers the part of the arrow that
        // starts at its centre.
        if ((part.arrow == 2 || part.arrow == 3) && issymbol(part.Type))
            facingArrow(c, state, part, previous, s);
        paintSymbolBody(c, state, part, previous, s);
    }
    c.pen.width = 1;
}

} // namespace tactivo
