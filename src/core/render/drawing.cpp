/*
 * Paints a drawing's parts onto a canvas: the court with the drawing's shapes between its surface
 * and lines, then lines, curved chains, texts, symbols and balls. Every check runs on the part's
 * type after canonicalCode. A curved line starts a chain that is painted in one go, and the loop
 * index then jumps to the chain's last part. getimage paints the parts in stored order with a pen
 * grown to the scale. The editor view sorts the parts by level and then by part number. After the
 * court it can overlay the previous drawing's players and the lines of the nearest earlier drawing
 * that has any.
 */
#include "drawing.h"

#include "court.h"
#include "lines.h"
#include "../store/part_vocabulary.h"
#include "shapes.h"
#include "symbols.h"
#include "texts.h"

#include "../store/data1.h"

#include <algorithm>
#include <cmath>

namespace tactivo {

namespace {

bool isCurvedStart(const PartRow& p)
{
    const QString code = canonicalCode(p.Type);
    // A line starts a curved chain when its rotation is nonzero or its code is shot or pshot,
    // whatever its rotation.
    return isline(code) && (p.rotation != 0 || code == QLatin1String("shot") || code == QLatin1String("pshot"));
}

bool isShapeOrCourt(const QString& code)
{
    return code == QLatin1String("Court") || code == QLatin1String("ellipse") || code == QLatin1String("poly")
        || code == QLatin1String("ppoly");
}

// Paints parts[i], or the curved chain that starts there; returns the index of
// the last part painted.
std::size_t paintPartOrChain(Canvas& c, const RenderState& state, const std::vector<PartRow>& parts, std::size_t i,
                             bool previous, double s)
{
    // A copy, so that canonicalising Type leaves the caller's parts unchanged.
    PartRow p = parts[i];
    p.Type = canonicalCode(p.Type);
    if (!isCurvedStart(p)) {
        drawpart(c, state, p, previous, s);
        return i;
    }
    std::size_t last = i;
    // chainPoints moves `last` to the chain's final part; callers resume their loop after it, so
    // no chained part is painted a second time.
    const std::vector<QPointF> points = chainPoints(parts, i, last);
    // The chain's ending is taken from its last part's code, while its style comes from the first
    // part.
    drawchain(c, state, parts[last].Type, points, p, previous, s);
    return last;
}

// Paints the parts in the given order: the court, chains and single parts.
// `afterCourt` runs right after the court is painted.
void paintParts(Canvas& c, RenderState& state, TData1& data, int drawing, std::vector<PartRow> parts, double s,
                bool growPen, const std::function<void()>& afterCourt = {})
{
    // The base pen: s rounded up to a whole number for renders, 1 in the editor.
    const int basePen = growPen ? renderPenWidth(s) : 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        PartRow p = parts[i];
        p.Type = canonicalCode(p.Type);
        // Each part starts from the base pen, whatever width the previous painter left behind.
        c.pen.width = basePen;
        if (p.Type == QLatin1String("Court")) {
            paintCourt(c, state, data, p.Graphicnr, drawing, s);
            // This runs after every Court part, so overlays land above the court and below the
            // parts that follow it.
            if (afterCourt)
                afterCourt();
        } else {
            i = paintPartOrChain(c, state, parts, i, false, s);
        }
    }
    c.pen.width = 1;
}

void paintLinesOf(Canvas& c, const RenderState& state, const std::vector<PartRow>& parts, bool previous, double s)
{
    for (std::size_t i = 0; i < parts.size(); ++i) {
        PartRow p = parts[i];
        p.Type = canonicalCode(p.Type);
        if (!isline(p.Type))
            continue;
        c.pen.width = 1;
        i = paintPartOrChain(c, state, parts, i, previous, s);
    }
}

} // namespace

void drawpart(Canvas& c, const RenderState& state, const PartRow& stored, bool previous, double s)
{
    PartRow part = stored;
    part.Type = canonicalCode(stored.Type);
    c.font.style = 0;
    const QString& t = part.Type;
    if (issymbol(t) || isball(t)) {
        paintSymbol(c, state, part, previous, s);
        return;
    }
    // Above scale 1.9 the pen width follows the rounded scale; below that it keeps what the caller
    // set.
    if (s > 1.9)
        c.pen.width = rnd(s);
    if (isline(t))
        paintStraightLine(c, state, t, QPointF(part.x1, part.y1), QPointF(part.x2, part.y2),
                          LineStyle::of(part, previous), s);
    else if (t == QLatin1String("Text"))
        drawtext(c, state, part, previous, s);
    // Resetting the pen here means callers cannot rely on a width surviving a drawpart call.
    c.pen.width = 1;
}

void drawchain(Canvas& c, const RenderState& state, const QString& enderCode, const std::vector<QPointF>& points,
               const PartRow& first, bool previous, double s)
{
    if (s > 1.9)
        c.pen.width = rnd(s);
    paintCurvedChain(c, state, enderCode.toLower(), points, LineStyle::of(first, previous), s);
    c.pen.width = 1;
}

int renderPenWidth(double s)
{
    // The scale is rounded up, so 1.2 gives a pen 2 wide and 1.0 gives 1.
    return int(std::ceil(s));
}

void paintCourt(Canvas& c, RenderState& state, TData1& data, int court, int drawing, double s)
{
    // The lambda holds state and data by reference; it is cleared once drawcourt returns, so no
    // reference outlives this call.
    state.paintShapes = [&](Canvas& cv, int d, double scale) {
        drawshapes(cv, state, data, d, scale, courtClipBox());
    };
    drawcourt(c, state, data, court, drawing, s);
    state.paintShapes = nullptr;
}

void paintLinesAndTexts(Canvas& c, const RenderState& state, const std::vector<PartRow>& parts, double s)
{
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const QString code = canonicalCode(parts[i].Type);
        if (!isline(code) && code != QLatin1String("Text"))
            continue;
        // The pen width is set per part because paintPartOrChain leaves it at 1.
        c.pen.width = renderPenWidth(s);
        i = paintPartOrChain(c, state, parts, i, false, s);
    }
    c.pen.width = 1;
}

void getimage(QImage& image, TData1& data, RenderState& state, int sequence, double scale, VectorPainter* vector)
{
    const int drawing = data.GetDrawingnr(sequence);
    Canvas c(image, vector);
    c.setCache(state.cache.get());
    paintParts(c, state, data, drawing, data.DrawingParts(drawing), scale, true);
}

bool hasLines(const TData1& data, int drawing)
{
    for (const PartRow& p : data.DrawingParts(drawing)) {
        const QString code = canonicalCode(p.Type);
        // A part with Graphicnr 0 counts as long as it is no shape, court or text.
        if (p.Graphicnr == 0 && !isShapeOrCourt(code) && code != QLatin1String("Text"))
            return true;
    }
    return false;
}

void draw_prev_players(Canvas& c, const RenderState& state, const TData1& data, int sequence, double scale)
{
    for (const PartRow& p : data.DrawingParts(data.GetDrawingnr(sequence - 1))) {
        const QString code = canonicalCode(p.Type);
        if (issymbol(code) || isball(code)) {
            c.pen.width = 1;
            drawpart(c, state, p, true, scale);
        }
    }
}

void draw_prev_lines(Canvas& c, const RenderState& state, const TData1& data, int sequence, double scale)
{
    // Walks back from the previous drawing towards the first and paints only the nearest drawing
    // that has lines.
    for (int k = sequence - 1; k >= 1; --k) {
        const int drawing = data.GetDrawingnr(k);
        if (hasLines(data, drawing)) {
            paintLinesOf(c, state, data.DrawingParts(drawing), true, scale);
            return;
        }
    }
}

void paintEditorView(QImage& image, TData1& data, RenderState& state, int sequence, double scale,
                     const EditorViewOptions& options)
{
    const int drawing = data.GetDrawingnr(sequence);
    std::vector<PartRow> parts = data.DrawingParts(drawing);
    // stable_sort keeps the stored order for parts that tie on both level and part number.
    std::stable_sort(parts.begin(), parts.end(), [](const PartRow& a, const PartRow& b) {
        return a.level != b.level ? a.level < b.level : a.Partnr < b.Partnr;
    });
    Canvas c(image);
    c.setCache(state.cache.get());
    paintParts(c, state, data, drawing, parts, scale, false, [&] {
        // The first drawing has no previous one to overlay.
        if (sequence <= 1)
            return;
        if (options.previousPositions)
            draw_prev_players(c, state, data, sequence, scale);
        if (options.previousLines)
            draw_prev_lines(c, state, data, sequence, scale);
    });
}

} // namespace tactivo
