#include "court.h"

#include "../store/data1.h"
#include "vector_painter.h"

#include <cmath>
#include <optional>

namespace tactivo {

namespace {


std::optional<PartRow> courtPart(const TData1& data, int drawing)
{
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            return p;
    return std::nullopt;
}

// Paints in drawing units at one scale: every coordinate is scaled, then rounded.
struct CourtPen {
    Canvas& c;
    double s;

    int at(double v) const { return rnd(v * s); }
    // Pixel row or column k of a line that grows by whole pixels from v towards
    // `inward` (+1 or -1). The line's edge is rounded once and the pixels are
    // counted from there: rounding each edge + k on its own would send the
    // halves of a half-pixel edge to even pixels only and tear the line into
    // hairlines.
    int band(double v, int k, int inward = 1) const { return at(v) + inward * k; }
    // A line between points already scaled (and offset by whole pixels).
    void line(double x1, double y1, double x2, double y2) const
    {
        c.MoveTo(rnd(x1), rnd(y1));
        c.LineTo(rnd(x2), rnd(y2));
    }
    void path(std::initializer_list<QPointF> points) const
    {
        auto it = points.begin();
        c.MoveTo(rnd(it->x()), rnd(it->y()));
        for (++it; it != points.end(); ++it)
            c.LineTo(rnd(it->x()), rnd(it->y()));
    }
    int thickness() const { return rnd(2 * s); }
    // The pen of the extra markings: round(s), at least 1, one more when s has a fraction above 0.1.
    int markingWidth(bool extraPixel) const
    {
        int w = std::max(1, rnd(s));
        if (extraPixel && s - std::floor(s) > 0.1)
            ++w;
        return w;
    }
    void posts(double x1, double x2, double y, double radius) const
    {
        c.brush = {kBlack, BrushStyle::Solid};
        filledcircle(c, at(x1), at(y), rnd(radius * s));
        filledcircle(c, at(x2), at(y), rnd(radius * s));
    }
    void surface(int color, double x1, double y1, double x2, double y2) const
    {
        c.pen = {color, 1};
        c.brush = {color, BrushStyle::Solid};
        c.Rectangle(at(x1), at(y1), at(x2), at(y2));
        c.pen = {kBlack, 1};
    }
};

void attackExtensions(const CourtPen& p, double y, int k, double rightStart, double leftStart, double step,
                      double length)
{
    const double s = p.s;
    const int row = p.band(y, k);
    for (int i = 0; i < 5; ++i) {
        p.line(s * (rightStart + step * i), row, s * (rightStart + length + step * i), row);
        p.line(s * (leftStart - step * i), row, s * (leftStart - length - step * i), row);
    }
}

// A half court: where its lines lie, in drawing units, and which way "inward" is.
struct HalfCourt {
    double netSide;       // the sidelines start here, at the net
    double endLine;       // the end line
    int inward;           // +1 when the end line's thickness grows downwards, -1 upwards
    double serviceFrom, serviceTo;
    double attack, net, posts;
    double markRow;       // the horizontal extra marking
    double markFrom, markTo, markStep;  // the vertical extra markings, dash by dash
    bool extraPixel;      // the marking pen is one wider at a fractional scale
};

constexpr HalfCourt kNetAtBottom{316, 72, 1, 68, 65, 204, 271, 272, 138.6, 73, 83, 19, true};
constexpr HalfCourt kNetAtTop{46, 290, -1, 293, 296, 155, 88, 89, 222, 289, 279, -19, false};

void halfCourt(const CourtPen& p, const PartRow& part, const HalfCourt& c)
{
    const double s = p.s;
    const int t = p.thickness();
    for (int k = 0; k < t; ++k) {
        const double left = p.band(43, k), right = p.band(243, k, -1), end = p.band(c.endLine, k, c.inward);
        // The last point reaches one pixel past the net side, which LineTo leaves unpainted.
        p.path({{left, c.netSide * s}, {left, end}, {right, end}, {right, double(p.band(c.netSide, 1, c.inward))}});
    }
    for (int k = 0; k < t; ++k) {
        p.line(p.band(43, k), c.serviceFrom * s, p.band(43, k), c.serviceTo * s);
        p.line(p.band(243, k, -1), c.serviceFrom * s, p.band(243, k, -1), c.serviceTo * s);
    }
    for (int k = 0; k < t; ++k)
        p.line(44 * s, p.band(c.attack, k), 242 * s, p.band(c.attack, k));
    for (int k = 0; k < t; ++k)
        attackExtensions(p, c.attack, k, 247, 40, 7, 3);
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < rnd(3 * s); ++k)
            p.line(s * (42 + 35 * i), p.band(c.net, k), s * (70 + 35 * i), p.band(c.net, k));
    p.posts(35, 252, c.posts, 4);
    p.c.pen.width = p.markingWidth(c.extraPixel);
    if (part.x2 == 1) {
        for (int i = 0; i < 10; ++i)
            p.line(s * (44 + 19 * i), c.markRow * s, s * (53 + 19 * i), c.markRow * s);
        p.line(234 * s, c.markRow * s, 242 * s, c.markRow * s);
    }
    if (part.y2 == 1)
        for (double x : {110.6, 177.3})
            for (int i = 0; i < 13; ++i)
                p.line(x * s, s * (c.markFrom + c.markStep * i), x * s, s * (c.markTo + c.markStep * i));
    p.c.pen.width = 1;
}

void court0(const CourtPen& p, const PartRow& part)
{
    halfCourt(p, part, kNetAtBottom);
}

void court1(const CourtPen& p, const PartRow& part)
{
    halfCourt(p, part, kNetAtTop);
}

// The outline, service marks and attack lines of the full court.
void fullCourtLines(const CourtPen& p, bool extensions)
{
    const double s = p.s;
    const int t = p.thickness();
    for (int k = 0; k < t; ++k) {
        const double left = p.band(71, k), right = p.band(217, k, -1);
        const double top = p.band(35, k), bottom = p.band(324, k, -1);
        p.path({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    }
    for (int k = 0; k < t; ++k)
        for (int x : {p.band(71, k), p.band(217, k, -1)}) {
            p.line(x, 30 * s, x, 33 * s);
            p.line(x, 326 * s, x, 329 * s);
        }
    for (double y : {131.0, 227.0})
        for (int k = 0; k < t; ++k) {
            p.line(72 * s, p.band(y, k), 216 * s, p.band(y, k));
            if (extensions)
                attackExtensions(p, y, k, 219, 69, 5, 2);
        }
}

void fullCourtMarkings(const CourtPen& p, const PartRow& part, std::initializer_list<double> rows,
                       std::initializer_list<double> columns)
{
    const double s = p.s;
    p.c.pen.width = p.markingWidth(false);
    if (part.x2 == 1)
        for (double y : rows)
            for (int i = 0; i < 9; ++i)
                p.line(s * (72 + 17 * i), y * s, s * (80 + 17 * i), y * s);
    if (part.y2 == 1)
        for (double x : columns) {
            for (int i = 0; i < 14; ++i)
                p.line(x * s, s * (36 + 20 * i), x * s, s * (44 + 20 * i));
            p.line(x * s, 316 * s, x * s, 323 * s);
        }
    p.c.pen.width = 1;
}

// Full court, net across the middle.
void court2(const CourtPen& p, const PartRow& part)
{
    const double s = p.s;
    fullCourtLines(p, true);
    p.c.pen.width = std::max(1, rnd(3 * s));
    for (int i = 0; i < 6; ++i)
        p.line(s * (69 + 26 * i), 180 * s, s * (89 + 26 * i), 180 * s);
    p.c.pen.width = 1;
    p.posts(63, 226, 180, 3);
    fullCourtMarkings(p, part, {84, 276}, {120, 168});
}

// Full court with the net drawn lengthwise.
void court6(const CourtPen& p, const PartRow& part)
{
    const double s = p.s;
    fullCourtLines(p, false);
    const int t = p.thickness();
    // Short marks outside both sidelines, on the end and attack lines; each grows
    // the way its line grows (the bottom end line upwards).
    for (auto [y, inward] : {std::pair{35.0, 1}, {131.0, 1}, {227.0, 1}, {324.0, -1}})
        for (int k = 0; k < t; ++k) {
            const int row = p.band(y, k, inward);
            p.line(66 * s, row, 69 * s, row);
            p.line(220 * s, row, 223 * s, row);
        }
    p.c.pen.width = std::max(1, rnd(3 * s));
    for (int i = 0; i < 12; ++i)
        p.line(144 * s, s * (26 + 26 * i), 144 * s, s * (46 + 26 * i));
    p.c.pen.width = 1;
    p.c.brush = {kBlack, BrushStyle::Solid};
    filledcircle(p.c, p.at(144), p.at(19), rnd(3 * s));
    filledcircle(p.c, p.at(144), p.at(339), rnd(3 * s));
    fullCourtMarkings(p, part, {68, 100, 164, 196, 260, 292}, {120, 168, 96, 192});
}

} // namespace

CourtColors courtcolors(const TData1& data, const RenderState& state, int drawing)
{
    const ColorSettings& set = state.colors;
    CourtColors c{set.border, set.court, set.threepoi, set.bucket};
    if (const auto part = courtPart(data, drawing)) {
        if (part->thickness != 0)
            c.border = part->thickness;
        if (part->rotation != 0)
            c.court = part->rotation;
        if (part->arrow != 0)
            c.threepoi = part->arrow;
        if (part->color != 0)
            c.bucket = part->color;
    }
    return c;
}

int courtFieldOfPixel(int pixel, const CourtColors& colours)
{
    const int fields[4] = {colours.border, colours.court, colours.threepoi, colours.bucket};
    for (int i = 0; i < 4; ++i)
        if (fields[i] == pixel)
            return i;
    constexpr int kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kGreen = 0x008000, kDefaultCourt = 0x10D8FF;
    if (pixel == kWhite || pixel == kBlack || pixel == kRed || pixel == kGreen || pixel == kDefaultCourt)
        return -1;
    const auto distance = [](int a, int b) {
        const int dr = (a & 0xFF) - (b & 0xFF), dg = ((a >> 8) & 0xFF) - ((b >> 8) & 0xFF),
                  db = ((a >> 16) & 0xFF) - ((b >> 16) & 0xFF);
        return dr * dr + dg * dg + db * db;
    };
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (distance(pixel, fields[i]) < distance(pixel, fields[best]))
            best = i;
    return best;
}

bool isGreyCourt(int court)
{
    switch (court) {
    case 0: case 1: case 2: case 6: case 7: case 8: case 12:
        return true;
    default:
        return false;
    }
}

bool courtShowsMarkings(const RenderState& state, const TData1& data, int drawing)
{
    const std::optional<PartRow> part = courtPart(data, drawing);
    if (!part)
        return false;
    // A plug-in's picture stands in for the whole court, markings and all.
    if (!part->tekst.isEmpty() && state.cache &&
        !state.cache->courtPictures.find(state.pluginFolders, part->tekst, part->Graphicnr, 1).isNull())
        return false;
    switch (part->Graphicnr) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 9:
        return true;
    default:  // the background, the blank and the plain coloured courts have no lines to mark
        return false;
    }
}

void drawcourt(Canvas& c, RenderState& state, const TData1& data, int court, int drawing, double s)
{
    const std::optional<PartRow> part = drawing >= 1 ? courtPart(data, drawing) : std::nullopt;
    QString plugin;
    if (drawing < 1)
        plugin = data.ActivePluginText();
    else if (part)
        plugin = part->tekst;
    auto shapes = [&] {
        if (drawing >= 1 && state.paintShapes)
            state.paintShapes(c, drawing, s);
    };

    // A plug-in without a picture for this court (or with a damaged one) leaves
    // the court to the painted layouts.
    const QImage picture = plugin.isEmpty() || !state.cache
                               ? QImage()
                               : state.cache->courtPictures.find(state.pluginFolders, plugin, court, s);
    if (!picture.isNull()) {
        c.StretchDraw(c.ClipRect().value_or(QRect(0, 0, c.width(), c.height())), picture);
        state.greymode = isGreyCourt(court);
        shapes();
        return;
    }

    const CourtColors colors = courtcolors(data, state, drawing);
    const bool coloured = !isGreyCourt(court) && court >= 0 && court <= 13;
    c.pen = {kBlack, 1};
    c.brush = {coloured ? colors.border : 0xFFFFFF, BrushStyle::Solid};
    c.Rectangle(0, 0, c.width(), c.height());

    state.greymode = isGreyCourt(court);
    const PartRow options = part.value_or(PartRow{});
    const CourtPen p{c, s};
    switch (court) {
    case 0:
        shapes();
        court0(p, options);
        break;
    case 1:
        shapes();
        court1(p, options);
        break;
    case 2:
        shapes();
        court2(p, options);
        break;
    case 3:
        p.surface(colors.court, 44, 72, 243, 316);
        shapes();
        court0(p, options);
        break;
    case 4:
        p.surface(colors.court, 44, 47, 243, s < 0.6 ? 290 : 289);
        shapes();
        court1(p, options);
        break;
    case 5:
    case 9:
        // The full court's surface, under the net across (5) or lengthwise (9).
        p.surface(colors.court, 72, 36, s < 0.6 ? 217 : 216, 324);
        shapes();
        if (court == 5)
            court2(p, options);
        else
            court6(p, options);
        break;
    case 6:
        shapes();
        court6(p, options);
        break;
    case 12:
        shapes();
        break;
    case 13:
        c.brush = {colors.court != 0 ? colors.court : 0x10D8FF, BrushStyle::Solid};
        c.Rectangle(0, 0, c.width(), c.height());
        shapes();
        break;
    default:  // 7, 8, 10, 11: the background alone
        break;
    }
    c.pen = {kBlack, 1};
}

namespace {

// How far a ring of the midpoint scheme reaches either side of its radius: a
// pixel, or the round tip one wider than the pen.
double ringHalf(int penWidth)
{
    return penWidth >= 2 ? (penWidth + 1) / 2.0 : 0.5;
}

} // namespace

void thickcircle(Canvas& c, int x, int y, int r)
{
    // Drawn as a ring in a vector file; the picture gets its pixels.
    const RasterOnly pictureOnly(c);
    if (VectorPainter* v = pictureOnly.vector())
        v->ring({x, y}, r - ringHalf(c.pen.width), r + ringHalf(c.pen.width), c.pen.color);
    const int width = c.pen.width;
    const Pen keep = c.pen;
    if (width >= 2)
        c.pen.width = width + 1;
    auto dot = [&](int px, int py) {
        if (width < 2) {
            c.SetPixel(px, py, c.pen.color);
        } else {
            c.MoveTo(px, py);
            c.LineTo(px, py);
        }
    };
    int i = 0, j = r, d = 3 - 2 * r;
    while (i <= j) {
        for (auto [px, py] : {std::pair{x + i, y + j}, {x - i, y + j}, {x + i, y - j}, {x - i, y - j},
                              {x + j, y + i}, {x - j, y + i}, {x + j, y - i}, {x - j, y - i}})
            dot(px, py);
        if (d < 0) {
            d += 4 * i + 6;
        } else {
            d += 4 * (i - j) + 10;
            --j;
        }
        ++i;
    }
    c.pen = keep;
}

void filledcircle(Canvas& c, int x, int y, int r)
{
    // Drawn as a disc and its rings in a vector file; the picture gets its pixels.
    const RasterOnly pictureOnly(c);
    if (VectorPainter* v = pictureOnly.vector()) {
        const double half = ringHalf(c.pen.width);
        v->disc({x, y}, r + 0.5, c.brush.color);
        v->ring({x, y}, r - half, r + std::max(1, c.pen.width) - 1 + half, c.pen.color);
    }
    const int fill = c.brush.color;
    auto span = [&](int x1, int y1, int x2, int y2) {
        for (int py = std::min(y1, y2); py <= std::max(y1, y2); ++py)
            for (int px = std::min(x1, x2); px <= std::max(x1, x2); ++px)
                c.SetPixel(px, py, fill);
    };
    int i = 0, j = r, d = 3 - 2 * r;
    while (i <= j) {
        span(x + i, y - j, x + i, y + j);
        span(x - i, y - j, x - i, y + j);
        span(x + j, y - i, x + j, y + i);
        span(x - j, y - i, x - j, y + i);
        span(x - i, y + j, x + i, y + j);
        span(x - i, y - j, x + i, y - j);
        span(x - j, y + i, x + j, y + i);
        span(x - j, y - i, x + j, y - i);
        if (d < 0) {
            d += 4 * i + 6;
        } else {
            d += 4 * (i - j) + 10;
            --j;
        }
        ++i;
    }
    const int rings = std::max(1, c.pen.width);
    for (int ring = 0; ring < rings; ++ring)
        thickcircle(c, x, y, r + ring);
}

} // namespace tactivo
