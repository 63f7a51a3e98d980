#pragma once
// Whole drawings: the render every export, print and preview uses, the single
// part and chain dispatchers, and the editor's view with the previous sequence
// shown in silver.

#include "canvas.h"
#include "render_state.h"

#include "../store/play_rows.h"

#include <QPointF>
#include <vector>

namespace tactivo {

class TData1;
class VectorPainter;

// Paints the drawing of `sequence` of the loaded play into `image` at `scale`.
// The image must be Format_RGB32 and round(289 * scale) x round(361 * scale).
// With `vector`, the same drawing goes there as shapes too (a vector file).
void getimage(QImage& image, TData1& data, RenderState& state, int sequence, double scale,
              VectorPainter* vector = nullptr);

// The base pen width of a render at scale s: s rounded up to a whole number.
int renderPenWidth(double s);

// The court of a render: court number `court` with the colours, markings and
// shapes of `drawing` (below 1: the court alone), as getimage paints it.
void paintCourt(Canvas& c, RenderState& state, TData1& data, int court, int drawing, double scale);

// The lines (straight, or curved through their chain points) and the texts among
// `parts`, in their order, as getimage paints them.
void paintLinesAndTexts(Canvas& c, const RenderState& state, const std::vector<PartRow>& parts, double scale);

// One part that is neither the court, a shape nor part of a curved chain.
void drawpart(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double scale);

// One curved chain: `enderCode` is the type of the record that ended it, `first`
// its first record, `points` its point list with phantoms.
void drawchain(Canvas& c, const RenderState& state, const QString& enderCode, const std::vector<QPointF>& points,
               const PartRow& first, bool previous, double scale);

// The previous sequence's players, equipment and balls, in silver.
void draw_prev_players(Canvas& c, const RenderState& state, const TData1& data, int sequence, double scale);
// The lines of the nearest earlier sequence that has lines, in silver.
void draw_prev_lines(Canvas& c, const RenderState& state, const TData1& data, int sequence, double scale);

// Whether a drawing has lines: a part with graphic number 0 other than its
// court, texts and shapes.
bool hasLines(const TData1& data, int drawing);

struct EditorViewOptions {
    bool previousPositions = false;
    bool previousLines = false;
};

// The editor's view: parts by level, then part number, with the previous
// sequence's positions and lines over the court when asked for.
void paintEditorView(QImage& image, TData1& data, RenderState& state, int sequence, double scale,
                     const EditorViewOptions& options);

} // namespace tactivo
