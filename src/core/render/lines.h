#pragma once
// Movement lines: straight records and curved chains, with their patterns
// (solid, dashed, wavy, double) and end decorations (arrow head, bar, shot head).

#include "canvas.h"
#include "render_state.h"

#include "../store/play_rows.h"

#include <QPointF>
#include <vector>

namespace tactivo {

// The style a line is painted with, from its (first) record.
struct LineStyle {
    int color = 0;
    int multiplier = 1;  // width multiplier; 0 counts as 1
    bool decorated = true;  // arrow = 0
    int rotation = 0;
    bool previous = false;

    static LineStyle of(const PartRow& record, bool previous);
};

// One straight record from S = (x1, y1) to E = (x2, y2) of type `code`.
void paintStraightLine(Canvas& c, const RenderState& state, const QString& code, QPointF start, QPointF end,
                       const LineStyle& style, double s);

// A curved chain through `points` (phantoms included, drawing units), painted as
// the record `enderCode` that ended it asks.
void paintCurvedChain(Canvas& c, const RenderState& state, const QString& enderCode,
                      const std::vector<QPointF>& points, const LineStyle& style, double s);

// The "p" code that ends a chain which starts with `code`.
QString chainEndCode(const QString& code);

// The point list of the chain that starts at parts[first]: a phantom before the
// first point, the start and every record's end up to the "p" record, and a
// phantom after. `last` receives the index of the record that ended the chain.
std::vector<QPointF> chainPoints(const std::vector<PartRow>& parts, std::size_t first, std::size_t& last);

// The uniform cubic B-spline samples of `points` with `perPoint` samples per point,
// keeping those with 1 < t < N - 2.
std::vector<QPointF> splineSamples(const std::vector<QPointF>& points, int perPoint);

} // namespace tactivo
