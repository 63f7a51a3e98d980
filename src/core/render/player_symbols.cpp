// Circles, squares, triangles, crosses and the coach.

#include "player_symbols.h"

#include "../store/part_vocabulary.h"

namespace tactivo {

namespace {

// Offsets are in drawing units and are multiplied by the size factor k before scaling by s.
struct LabelPlace {
    int size;  // font size in points at s * k = 1
    double dx, dy;
};

// Standard label placement of circles and squares, by label number.
LabelPlace roundLabelPlace(int number)
{
    // For example, number 11 at s = 2 and k = 1 gives font size rnd(9·2) = 18 and text at s·(x1 +
    // g + 4).
    switch (number) {
    case 10:
    case 12:
        return {9, 3, 4};
    case 11:
        return {9, 4, 4};
    case 14:
    case 16:
        return {10, 6, 3};
    default:
        return {10, 7, 3};
    }
}

// Uses whatever pen and brush the caller has already set on the canvas.
void paintBody(Canvas& c, bool square, int x1, int y1, int x2, int y2)
{
    if (square)
        c.Rectangle(x1, y1, x2, y2);
    else
        c.Ellipse(x1, y1, x2, y2);
}

// The label colour of a libero: white, black on a colour of the coach's own, color2 when set.
int liberoLabelColor(const SymbolStyle& st)
{
    // The order decides ties. previous wins over color2, and color2 wins over the own-colour test,
    // which gives black only when the part's colour is set and differs from liberoColor.
    if (st.previous)
        return kSilver;
    if (st.part.color2 > 0)
        return st.part.color2;
    if (st.part.color != 0 && st.part.color != st.liberoColor())
        return kBlackColor;
    return kWhiteColor;
}

} // namespace

// The square spans 10.5 ± 9.5k around the centre. The circle is inset by g = 11 − 11k, so its box
// is 22k − 1 units wide. For k = 0.5 the square runs 5.75 to 15.25 and the circle 5.5 to 15.5,
// both scaled by s.
void paintRoundOrSquare(Canvas& c, const SymbolStyle& st, bool square, bool ignoreText)
{
    const double s = st.s, k = st.k, g = st.g;
    int bx1, by1, bx2, by2;
    if (square) {
        bx1 = rnd(s * (st.x1() + 10.5 - 9.5 * k));
        by1 = rnd(s * (st.y1() + 10.5 - 9.5 * k));
        bx2 = rnd(s * (st.x1() + 10.5 + 9.5 * k));
        by2 = rnd(s * (st.y1() + 10.5 + 9.5 * k));
    } else {
        bx1 = rnd(s * (st.x1() + g));
        by1 = rnd(s * (st.y1() + g));
        bx2 = rnd(s * (st.x1() + 21 - g));
        by2 = rnd(s * (st.y1() + 21 - g));
    }
    // Circles and squares keep their own outline colour in grey mode.
    const int outline = st.outlineColor();
    // When onlyNumber is set (transparent == 1), no body is painted, but the label still is.
    if (!st.onlyNumber) {
        c.pen.color = outline;
        if (st.previous)
            c.brush = {0, BrushStyle::Clear};
        else
            c.brush = {st.grey ? kWhiteColor : st.fillColor(), st.sideFilled() || st.grey ? BrushStyle::Solid
                                                                                              : BrushStyle::Clear};
        paintBody(c, square, bx1, by1, bx2, by2);
    }

    PartRow labelled = st.part;
    if (ignoreText)
        labelled.tekst.clear();
    const LabelChoice label = chooseLabel(labelled);
    const int number = st.part.Graphicnr;
    int labelColor = st.grey ? kBlackColor : outline;
    if (st.previous)
        labelColor = kSilver;

    // Label number 13 repaints the body over the first one. It uses the part's own colour or
    // liberoColor, solid only when defenseFilled is set, and sets its own label colour. In grey
    // mode this step is skipped.
    if (number == 13 && !st.grey) {
        c.pen.color = st.previous ? kSilver : outline;
        if (st.previous)
            c.brush = {0, BrushStyle::Clear};
        else
            c.brush = {st.part.color != 0 ? st.part.color : st.liberoColor(),
                       st.state.colors.defenseFilled ? BrushStyle::Solid : BrushStyle::Clear};
        if (!st.onlyNumber)
            paintBody(c, square, bx1, by1, bx2, by2);
        labelColor = liberoLabelColor(st);
    }

    c.brush.style = BrushStyle::Clear;
    if (label.kind == LabelChoice::Standard) {
        const LabelPlace place = roundLabelPlace(number);
        c.font = {"Arial", rnd(place.size * s * k), labelColor, 0};
        // g shifts the label inward with the body, so a smaller symbol keeps its label centred.
        c.TextOut(rnd(s * (st.x1() + g + place.dx * k)), rnd(s * (st.y1() + g + place.dy * k)), label.text);
    } else if (label.kind == LabelChoice::Custom) {
        writeFittedLabel(c, st, label.text, labelColor);
    }
}

// The apex sits at x1 + 11, y1 + g, and the base corners at g and 21 − g.
void paintTriangle(Canvas& c, const SymbolStyle& st, bool ignoreText)
{
    const double s = st.s, k = st.k, g = st.g, x1 = st.x1(), y1 = st.y1();
    const QPolygon points({QPoint(rnd(s * (x1 + 11)), rnd(s * (y1 + g))),
                           QPoint(rnd(s * (x1 + 21 - g)), rnd(s * (y1 + 21 - g))),
                           QPoint(rnd(s * (x1 + g)), rnd(s * (y1 + 21 - g)))});
    const int number = st.part.Graphicnr;
    // The width is saved because the fill step replaces the pen with a 1-pixel pen in the fill
    // colour.
    const int width = c.pen.width;
    // The fill is painted first and the outline over it, so the fill never covers the edge.
    if (st.sideFilled() && !st.previous && !st.onlyNumber) {
        int fill = st.fillColor();
        if (number == 13 && st.part.color == 0)
            fill = st.liberoColor();
        if (st.grey)
            fill = kWhiteColor;
        c.pen = {fill, 1};
        c.brush = {fill, BrushStyle::Solid};
        c.Polygon(points);
    }
    // Unlike circles and squares, triangles switch their outline to black in grey mode.
    const int outline = st.grey && !st.previous ? kBlackColor : st.outlineColor();
    if (!st.onlyNumber) {
        c.pen = {outline, width};
        c.Polyline(QPolygon({points[0], points[1], points[2], points[0]}));
    }

    PartRow labelled = st.part;
    if (ignoreText)
        labelled.tekst.clear();
    const LabelChoice label = chooseLabel(labelled);
    int labelColor = st.grey ? kBlackColor : outline;
    if (st.previous)
        labelColor = kSilver;
    c.brush.style = BrushStyle::Clear;
    // A custom label returns before the label-13 colour rule below, so it keeps the outline or
    // grey colour.
    if (label.kind == LabelChoice::Custom) {
        writeFittedLabel(c, st, label.text, labelColor);
        return;
    }
    if (label.kind != LabelChoice::Standard)
        return;
    if (number == 13 && !st.grey)
        labelColor = liberoLabelColor(st);
    c.font = {"Arial", rnd(10 * s * k), labelColor, 0};
    double dx = 8 * k, dy = 7 * k;
    int shiftLeft = 0;
    switch (number) {
    case 10:
    case 11:
    case 12:
        c.font.size = rnd(8 * s * k);
        // Numbers 10 to 12 use an 8-point font and their own position, where the inset is 1.3g
        // rather than g.
        c.TextOut(rnd(s * (x1 + 1.3 * g + 6 * k)) - rnd(0.49 * s), rnd(s * (y1 + g + 9.4 * k)), label.text);
        return;
    case 14:
    case 15:
        dx = 7 * k;
        break;
    case 16:
        dx = 7 * k;
        shiftLeft = rnd(0.499 * s);
        break;
    case 17:
        // The parity of the part's x1 picks an offset of 7.7 or 7.5.
        dx = (int(st.part.x1) % 2 != 0 ? 7.7 : 7.5) * k;
        shiftLeft = s > 1 ? rnd(s) : 0;
        break;
    default:
        break;
    }
    c.TextOut(rnd(s * (x1 + g + dx)) - shiftLeft, rnd(s * (y1 + g + dy)), label.text);
}

void paintCrossPlayer(Canvas& c, const SymbolStyle& st)
{
    const double s = st.s, k = st.k;
    const double cx = st.x1() + 10, cy = st.y1() + 10;
    // A colour of 0 means black. color2 only sets the label colour when it is above zero.
    int lineColor = st.part.color != 0 ? st.part.color : kBlackColor;
    int labelColor = st.part.color2 > 0 ? st.part.color2 : kBlackColor;
    if (st.grey)
        lineColor = labelColor = kBlackColor;
    if (st.previous)
        lineColor = labelColor = kSilver;
    const LabelChoice label = chooseLabel(st.part);
    auto line = [&](double ax, double ay, double bx, double by) {
        c.MoveTo(rnd(s * ax), rnd(s * ay));
        c.LineTo(rnd(s * bx), rnd(s * by));
    };
    c.pen.color = lineColor;
    if (!st.onlyNumber) {
        // With a label, both strokes are shortened toward the lower left, which leaves room for
        // the text at cx + 5k, cy − 3k.
        if (label.kind == LabelChoice::None) {
            line(cx - 8 * k, cy - 8 * k, cx + 8 * k, cy + 8 * k);
            line(cx + 8 * k, cy - 8 * k, cx - 8 * k, cy + 8 * k);
        } else {
            line(cx - 10 * k, cy - 10 * k, cx + 4 * k, cy + 4 * k);
            line(cx + 6 * k, cy - 10 * k, cx - 10 * k, cy + 6 * k);
        }
    }
    if (label.kind == LabelChoice::None)
        return;
    c.brush.style = BrushStyle::Clear;
    c.font = {"Arial", rnd(9 * s * k), labelColor, 0};
    c.TextOut(rnd(s * (cx + 5 * k)), rnd(s * (cy - 3 * k)), label.text);
}

void paintPlainCross(Canvas& c, const SymbolStyle& st)
{
    const double s = st.s, k = st.k;
    const double cx = st.x1() + 10, cy = st.y1() + 10;
    int color = st.part.color;
    if (st.grey)
        color = greycolor(color);
    if (st.previous)
        color = kSilver;
    c.pen.color = color;
    // The pen grows with scale only above 1.9, and it never drops below the width it already has.
    if (s > 1.9)
        c.pen.width = std::max(c.pen.width, rnd(s));
    c.MoveTo(rnd(s * (cx - 8 * k)), rnd(s * (cy - 8 * k)));
    c.LineTo(rnd(s * (cx + 8 * k)), rnd(s * (cy + 8 * k)));
    c.MoveTo(rnd(s * (cx + 8 * k)), rnd(s * (cy - 8 * k)));
    c.LineTo(rnd(s * (cx - 8 * k)), rnd(s * (cy + 8 * k)));
}

void paintCoach(Canvas& c, const SymbolStyle& st)
{
    const double s = st.s, k = st.k;
    int color = st.part.color != 0 ? st.part.color : kBlackColor;
    if (st.grey)
        color = greycolor(color);
    if (st.previous)
        color = kSilver;
    c.brush.style = BrushStyle::Clear;
    c.font = {"Arial", rnd(15 * s * k), color, 0};
    // The letter is placed so its box is about centred on the symbol's centre at 10.5.
    c.TextOut(rnd(s * (st.x1() + 10.5 - 6.5 * k)), rnd(s * (st.y1() + 10.5 - 10.5 * k)), "C");
}

} // namespace tactivo
