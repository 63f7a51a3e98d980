/*
 * Turns line records into strokes on the canvas. A straight record goes to paintStraightLine. For
 * a curved run, chainPoints gathers a point list with a reflected phantom at each end,
 * splineSamples samples it as a uniform cubic B-spline, and paintCurvedChain paints it. Both
 * painters pick a pattern from the record type with a leading "p" stripped (except in "pass"), and
 * only a "p" record with arrow 0 gets an end decoration. Each painter sets its pen through
 * setLinePen and puts the caller's base width back before returning.
 */
#include "lines.h"

#include <cmath>
#include <numbers>

namespace tactivo {

namespace {


double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// Unit vector from a to b; a segment without length points right.
QPointF direction(QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double l = length(d);
    return l > 0 ? d / l : QPointF(1, 0);
}

QPoint px(QPointF p)
{
    return {rnd(p.x()), rnd(p.y())};
}

void lineTo(Canvas& c, QPointF p)
{
    const QPoint q = px(p);
    c.LineTo(q.x(), q.y());
}

void moveTo(Canvas& c, QPointF p)
{
    const QPoint q = px(p);
    c.MoveTo(q.x(), q.y());
}

// Two strokes from the tip (pixels), at 30 degrees to either side of `back`.
// Callers pass the segment's own direction reversed, not the direction from its
// end to its start: a segment without length points right, so its head does too.
void arrowHead(Canvas& c, QPoint tip, QPointF back, double s)
{
    const int len = rnd(7 * s);
    const double a = std::atan2(back.y(), back.x());
    for (double turn : {-std::numbers::pi / 6, std::numbers::pi / 6}) {
        c.MoveTo(tip.x(), tip.y());
        c.LineTo(tip.x() + rnd(len * std::cos(a + turn)), tip.y() + rnd(len * std::sin(a + turn)));
    }
}

void bar(Canvas& c, QPoint end, QPointF dir, double s)
{
    const int len = rnd(7 * s);
    const QPointF n(-dir.y(), dir.x());
    c.MoveTo(end.x() + rnd(len * n.x()), end.y() + rnd(len * n.y()));
    c.LineTo(end.x() - rnd(len * n.x()), end.y() - rnd(len * n.y()));
}

// A half circle of radius `r` centred on the middle of the chord a-b (pixels),
// on side `side` (+1 or -1), as straight pieces one degree apart, from a degree
// before its start to a degree past its end.
struct DegreeTable {
    // Index d + 1 holds degree d, for d from -1 to 181.
    double cosine[183];
    double sine[183];
    DegreeTable()
    {
        for (int deg = -1; deg <= 181; ++deg) {
            cosine[deg + 1] = std::cos(deg * std::numbers::pi / 180);
            sine[deg + 1] = std::sin(deg * std::numbers::pi / 180);
        }
    }
};

void halfCircle(Canvas& c, QPointF a, QPointF b, double r, int side)
{
    static const DegreeTable table;
    const QPointF m = (a + b) / 2;
    const QPointF u = direction(a, b);
    // The circle's axes, scaled: along the chord and across it to `side`.
    const double ax = r * u.x(), ay = r * u.y();
    const double cx = -side * r * u.y(), cy = side * r * u.x();
    // At degree 0 the point is m - r·u, which is the a end when r is half the chord, and at 180 it
    // is the b end; sin > 0 in between bends the arc to `side`.
    QPoint last(rnd(m.x() - ax * table.cosine[0] + cx * table.sine[0]),
                rnd(m.y() - ay * table.cosine[0] + cy * table.sine[0]));
    c.MoveTo(last.x(), last.y());
    for (int i = 1; i < 183; ++i) {
        const QPoint p(rnd(m.x() - ax * table.cosine[i] + cx * table.sine[i]),
                       rnd(m.y() - ay * table.cosine[i] + cy * table.sine[i]));
        // Most one-degree pieces stay on the same pixel at small radii.
        if (p != last) {
            c.LineTo(p.x(), p.y());
            last = p;
        }
    }
}

void dashedStraight(Canvas& c, QPointF S, QPointF E, double s)
{
    // w is the dash unit: dashes and gaps are each 1.5w long, and a line no longer than 2w stays
    // solid.
    const int w = rnd(3 * s);
    const double L = length(E - S);
    if (2 * w >= L) {
        moveTo(c, S);
        lineTo(c, E);
        return;
    }
    const QPointF u = direction(S, E);
    double pos = 1.5 * w;
    moveTo(c, S);
    lineTo(c, S + pos * u);
    // Example at s = 1: w = 3 and L = 30 give a dash over 0-4.5, then dashes over 9-13.5 and
    // 18-22.5. The loop stops at covered = 18, which is at least 12, and a solid piece runs from
    // 22.5 to E at 30.
    for (double covered = 0; covered < L - 6 * w; covered += 3 * w) {
        pos += 1.5 * w;
        moveTo(c, S + pos * u);
        pos += 1.5 * w;
        lineTo(c, S + pos * u);
    }
    lineTo(c, E);
}

void wavyStraight(Canvas& c, QPointF S, QPointF E, double s)
{
    // d = 4s is both the straight lead-in and each half circle's chord, which matches the 2s
    // radius, so every arc starts and ends on the line.
    const double d = 4 * s;
    const double L = length(E - S);
    moveTo(c, S);
    if (d >= L) {
        lineTo(c, E);
        return;
    }
    const QPointF u = direction(S, E);
    lineTo(c, S + d * u);
    int side = 1;
    for (double covered = 0; covered < L - 8 * s;) {
        const QPointF a = S + (d + covered) * u;
        halfCircle(c, a, a + d * u, 2 * s, side);
        side = -side;
        covered += d;
        // Once covered reaches L - 16s the waves stop, so the straight tail to E is at most 12s
        // long.
        if (covered >= L - 16 * s)
            break;
    }
    lineTo(c, E);
}

// The sideways offset of the double shot line, in whole pixels.
QPoint shotOffset(QPointF dir, double s, int side)
{
    // The offset is perpendicular to dir and 1.49s pixels long, with each axis rounded on its own;
    // side +1 and -1 give the two rails.
    const double phi = std::atan2(dir.y(), dir.x()) + std::numbers::pi / 2;
    return {side * rnd(1.49 * s * std::cos(phi)), side * rnd(1.49 * s * std::sin(phi))};
}

// Where the lines a0-a1 and b0-b1 cross; the end of the first when they are parallel.
QPointF crossing(QPointF a0, QPointF a1, QPointF b0, QPointF b1)
{
    const QPointF r = a1 - a0, q = b1 - b0;
    const double den = r.x() * q.y() - r.y() * q.x();
    if (std::abs(den) < 1e-9)
        return a1;
    // t may fall outside the segment, so shifted segments meet at their extended corner.
    const double t = ((b0.x() - a0.x()) * q.y() - (b0.y() - a0.y()) * q.x()) / den;
    return a0 + t * r;
}

// The two sides of a straight double shot line through the real points (pixels).
void doublePolyline(Canvas& c, const std::vector<QPointF>& real, double s)
{
    // Each segment is shifted by its own offset, and neighbouring shifted segments are joined
    // where they cross, so each rail bends at a corner instead of jumping. Fewer than two real
    // points draw nothing.
    for (int side : {1, -1}) {
        std::vector<std::pair<QPointF, QPointF>> moved;
        for (std::size_t i = 0; i + 1 < real.size(); ++i) {
            const QPoint off = shotOffset(direction(real[i], real[i + 1]), s, side);
            moved.push_back({real[i] + QPointF(off), real[i + 1] + QPointF(off)});
        }
        if (moved.empty())
            return;
        moveTo(c, moved.front().first);
        for (std::size_t i = 0; i + 1 < moved.size(); ++i)
            lineTo(c, crossing(moved[i].first, moved[i].second, moved[i + 1].first, moved[i + 1].second));
        lineTo(c, moved.back().second);
    }
}

void doubleCurve(Canvas& c, const std::vector<QPointF>& points, double s)
{
    // Reads points[2] and points[n - 3], so it needs the four or more points paintCurvedChain
    // checks for. Each sample is offset across the direction from the previous sample.
    const std::vector<QPointF> samples = splineSamples(points, std::max(rnd(s), 1) * 25);
    const std::size_t n = points.size();
    const QPointF first = points[1] * s, last = points[n - 2] * s;
    const QPointF firstDir = direction(points[1], points[2]);
    const QPointF lastDir = direction(points[n - 3], points[n - 2]);
    for (int side : {1, -1}) {
        moveTo(c, first + QPointF(shotOffset(firstDir, s, side)));
        QPointF prev = points[1];
        for (const QPointF& p : samples) {
            lineTo(c, p * s + QPointF(shotOffset(direction(prev, p), s, side)));
            prev = p;
        }
        lineTo(c, last + QPointF(shotOffset(lastDir, s, side)));
    }
}

// The shot's arrow head, set about three units beyond the end point.
void shotHead(Canvas& c, QPointF before, QPointF end, double s)
{
    const QPointF dir = direction(before, end);
    // The three-unit step is rounded in drawing units before scaling, so the gap grows with s.
    const QPointF tip = end + QPointF(rnd(2.98 * dir.x()), rnd(2.98 * dir.y()));
    arrowHead(c, px(tip * s), -dir, s);
}

// The line's pen: its colour (grey, or silver for a previous line) and the
// caller's base width times the multiplier. Returns the base width to restore.
int setLinePen(Canvas& c, const RenderState& state, const LineStyle& style)
{
    // Grey is applied before silver, so a previous line stays silver in grey mode; callers restore
    // the returned base width.
    const int base = c.pen.width;
    int color = style.color;
    if (state.greymode)
        color = greycolor(color);
    if (style.previous)
        color = kSilver;
    c.pen = {color, base * style.multiplier};
    return base;
}

} // namespace

LineStyle LineStyle::of(const PartRow& record, bool previous)
{
    LineStyle st;
    st.color = record.color;
    st.multiplier = std::max(1, record.thickness);
    st.decorated = record.arrow == 0;
    st.rotation = record.rotation;
    st.previous = previous;
    return st;
}

QString chainEndCode(const QString& code)
{
    // "pass" starts with p yet is an ordinary code: "pass" gives "ppass", "screen" gives
    // "pscreen", and "pscreen" stays as it is.
    if (code.startsWith('p') && code != QLatin1String("pass"))
        return code;
    return 'p' + code;
}

std::vector<QPointF> chainPoints(const std::vector<PartRow>& parts, std::size_t first, std::size_t& last)
{
    const PartRow& f = parts[first];
    const QString end = chainEndCode(f.Type);
    // The leading phantom reflects the first record's end through its start: a record (10,
    // 10)-(20, 10) gives (0, 10).
    std::vector<QPointF> points{QPointF(2 * f.x1 - f.x2, 2 * f.y1 - f.y2), QPointF(f.x1, f.y1)};
    last = first;
    for (std::size_t j = first; j < parts.size(); ++j) {
        const QString& t = parts[j].Type;
        // A record of another line ends a chain whose "p" record is missing.
        if (j > first && t != f.Type && t != end)
            break;
        points.push_back(QPointF(parts[j].x2, parts[j].y2));
        last = j;
        if (t == end)
            break;
    }
    const QPointF pn = points.back(), pm = points[points.size() - 2];
    // The trailing phantom reflects the second-to-last point through the last. Continuing the
    // example with a p record ending at (30, 10), the list is (0, 10), (10, 10), (20, 10), (30,
    // 10), (40, 10).
    points.push_back(2 * pn - pm);
    return points;
}

std::vector<QPointF> splineSamples(const std::vector<QPointF>& points, int perPoint)
{
    const int n = int(points.size());
    // t runs over (0, n] in m steps, and only 1 < t < n - 2 is kept, where all four neighbours
    // exist. Example: n = 5 and perPoint = 25 keep i = 26 to 74, which is 49 samples.
    const int m = n * perPoint;
    std::vector<QPointF> out;
    out.reserve(m);
    for (int i = 1; i <= m; ++i) {
        const double t = double(i) * n / m;
        if (!(t > 1 && t < n - 2))
            continue;
        // Only the four points around t weigh in: j = floor(t) - 1 .. floor(t) + 2,
        // with weights basis(j - t).
        const int k = int(std::floor(t));
        const double f = t - k;
        // basis(-1 - f), basis(-f), basis(1 - f) and basis(2 - f), written out.
        const double f2 = f * f, f3 = f2 * f, g = 1 - f;
        // At whole t (f = 0) the weights are 1/6, 4/6, 1/6 and 0, giving (p[k-1] + 4p[k] + p[k+1])
        // / 6.
        const double weights[4] = {g * g * g / 6, (4 - 6 * f2 + 3 * f3) / 6, (1 + 3 * f + 3 * f2 - 3 * f3) / 6,
                                   f3 / 6};
        QPointF sum(0, 0);
        for (int w = 0; w < 4; ++w) {
            const int j = k - 1 + w;
            if (j >= 0 && j < n)
                sum += weights[w] * points[j];
        }
        out.push_back(sum);
    }
    return out;
}

void paintStraightLine(Canvas& c, const RenderState& state, const QString& code, QPointF start, QPointF end,
                       const LineStyle& style, double s)
{
    // Fast and back lines, with or without the p, are not painted.
    const bool fast = code == QLatin1String("fast") || code == QLatin1String("pfast")
                   || code == QLatin1String("back") || code == QLatin1String("pback");
    if (fast)
        return;
    const int base = setLinePen(c, state, style);
    const QPointF S = start * s, E = end * s;
    const QPoint e = px(E);
    // Strips the end marker p; "pass" keeps its p as part of its name.
    const QString body = code.startsWith('p') && code != QLatin1String("pass") ? code.mid(1) : code;
    if (body == QLatin1String("pass")) {
        // A zero-length pass or dribbel draws no stroke but can still get its end decoration.
        if (S != E)
            dashedStraight(c, S, E, s);
    } else if (body == QLatin1String("dribbel")) {
        if (S != E)
            wavyStraight(c, S, E, s);
    } else {
        moveTo(c, S);
        lineTo(c, E);
    }
    const bool end_ = code != body;
    // Only an end record (one that had the p) with arrow 0 is decorated. A screen gets a bar
    // across its end, a shot gets nothing here, and any other type gets an arrow head pointing
    // back along the line.
    if (end_ && style.decorated) {
        if (body == QLatin1String("screen"))
            bar(c, e, direction(start, end), s);
        else if (body != QLatin1String("shot"))
            arrowHead(c, e, -direction(start, end), s);
    }
    c.pen.width = base;
}

void paintCurvedChain(Canvas& c, const RenderState& state, const QString& enderCode,
                      const std::vector<QPointF>& points, const LineStyle& style, double s)
{
    if (points.size() < 4)
        return;
    const QString ender = enderCode.toLower();
    if (ender == QLatin1String("pfast") || ender == QLatin1String("pback") || ender == QLatin1String("fast")
        || ender == QLatin1String("back"))
        return;
    const bool hasEnd = ender.startsWith('p') && ender != QLatin1String("pass");
    const QString body = hasEnd ? ender.mid(1) : ender;
    const int base = setLinePen(c, state, style);

    const std::size_t n = points.size();
    const QPointF first = points[1], last = points[n - 2], beforeLast = points[n - 3];
    const bool decorate = hasEnd && style.decorated;

    if (body == QLatin1String("shot")) {
        // Rotation 0 keeps a shot straight between its points; any other value curves it along the
        // spline.
        if (style.rotation == 0) {
            std::vector<QPointF> real;
            for (std::size_t i = 1; i + 1 < n; ++i)
                real.push_back(points[i] * s);
            doublePolyline(c, real, s);
        } else {
            doubleCurve(c, points, s);
        }
        if (decorate)
            shotHead(c, beforeLast, last, s);
        c.pen.width = base;
        return;
    }

    // Samples per point grow with the whole scale, so steps stay short in pixels. Dribbel takes
    // eight times as many, so each 4-unit wave lands close to its due spot.
    const int scaleSteps = std::max(rnd(s), 1);
    const bool wavy = body == QLatin1String("dribbel");
    const std::vector<QPointF> samples = splineSamples(points, scaleSteps * (wavy ? 200 : 25));
    moveTo(c, first * s);
    if (body == QLatin1String("pass")) {
        bool down = true;
        QPointF switchPoint = first;
        for (const QPointF& p : samples) {
            if (down)
                lineTo(c, p * s);
            else
                moveTo(c, p * s);
            // The pen toggles each time a sample gets more than 3 drawing units from the last
            // switch. Within 3 units of the end it is forced down, so the dashes reach the end.
            if (length(p - switchPoint) > 3) {
                down = !down;
                switchPoint = p;
            }
            if (length(last - p) < 3)
                down = true;
        }
    } else if (wavy) {
        bool solid = true;
        QPointF anchor = first;
        int side = 1;
        for (const QPointF& p : samples) {
            const QPointF fromEnd = p - last;
            // Waves run only between a solid start, up to squared distance 10s from the first
            // point, and a solid end, within squared distance 10s(12 - 2s) of the last. At s = 1
            // these are about 3.2 units and 10 units. Entering the end zone moves back to the last
            // anchor, so the solid tail joins the last wave.
            if (!solid && fromEnd.x() * fromEnd.x() + fromEnd.y() * fromEnd.y() <= 10 * s * (12 - 2 * s)) {
                solid = true;
                moveTo(c, anchor * s);
            }
            if (solid) {
                lineTo(c, p * s);
                const QPointF fromStart = p - first;
                const QPointF fromEnd2 = p - last;
                if (fromStart.x() * fromStart.x() + fromStart.y() * fromStart.y() > 10 * s
                    && fromEnd2.x() * fromEnd2.x() + fromEnd2.y() * fromEnd2.y() > 10 * s * (12 - 2 * s)) {
                    solid = false;
                    anchor = p;
                }
            } else if (QPointF::dotProduct(p - anchor, p - anchor) * s * s >= 16 * s * s) {
                halfCircle(c, anchor * s, p * s, 2 * s, side);
                side = -side;
                moveTo(c, p * s);
                anchor = p;
            }
        }
    } else {
        for (const QPointF& p : samples)
            lineTo(c, p * s);
    }
    // Closes onto the exact last point, which the sampling stops short of.
    lineTo(c, last * s);

    if (decorate) {
        const QPoint e = px(last * s);
        if (body == QLatin1String("screen"))
            bar(c, e, direction(beforeLast, last), s);
        else
            arrowHead(c, e, -direction(beforeLast, last), s);
    }
    c.pen.width = base;
}

} // namespace tactivo
