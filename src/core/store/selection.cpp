/*
 * Answers the pointer questions of the drawing editor from one drawing's part table: which object
 * lies nearest a point, whether a point is inside an object's body or on a vertex, which objects a
 * rubber band encloses, and where selection marks go. A line or polygon is a chain of parts whose
 * final part addresses the object; objectParts and handlePoints walk back from it through lower
 * part numbers of the chain's base type. Selection state is written per part through SetSelected.
 * A vertex drag takes handlePoints, then rebuildChain with the moved points, or movedEllipseBox
 * for an ellipse, whose corner order matches handlePoints.
 */
#include "selection.h"

#include "part_vocabulary.h"
#include "text_measure.h"
#include "drawing_ops.h"
#include "undo_log.h"

#include <cmath>

namespace tactivo {

namespace {

// Rounded midpoint; std::nearbyint rounds halves to even under the default rounding mode, so
// half(3, 4) gives 4 but half(2, 3) gives 2.
int half(int a, int b)
{
    return int(std::nearbyint((a + b) / 2.0));
}

bool isSymbolPart(const QString& t)
{
    return issymbol(t);
}

bool isFinal(const QString& t)
{
    return isChainEnd(t);
}

// A chain piece that does not address the object itself: a line part that is not a line end, or a
// polygon piece.
bool isSegment(const QString& t)
{
    return (isline(t) && !islineend(t)) || t == QLatin1String("poly");
}

// Bounding box over both end points of every part of the object, corners inclusive.
QRect chainBox(const TData1& data, int drawing, int finalPartnr)
{
    int minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (int n : objectParts(data, drawing, finalPartnr)) {
        const PartRow p = *partAt(data, drawing, n);
        for (QPoint q : {QPoint(p.x1, p.y1), QPoint(p.x2, p.y2)}) {
            minX = std::min(minX, q.x());
            minY = std::min(minY, q.y());
            maxX = std::max(maxX, q.x());
            maxY = std::max(maxY, q.y());
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

// A 6 by 6 square around (cx, cy): for (10, 10) it spans 7..12 both ways.
QRect square(int cx, int cy)
{
    return QRect(QPoint(cx - 3, cy - 3), QPoint(cx + 2, cy + 2));
}

} // namespace

QPoint referencePoint(const PartRow& p)
{
    // Symbols and balls are measured from the middle of the 22-pixel square insideBody gives a
    // symbol; other non-text parts from the rounded midpoint of their two end points.
    if (issymbol(p.Type) || isball(p.Type))
        return {p.x1 + 11, p.y1 + 11};
    if (p.Type == QLatin1String("Text")) {
        const QSize s = measureText(p);
        return {p.x1 + int(std::nearbyint(s.width() / 2.0)), p.y1 + int(std::nearbyint(s.height() / 2.0))};
    }
    return {half(p.x1, p.x2), half(p.y1, p.y2)};
}

int nearestObject(const TData1& data, int drawing, int x, int y)
{
    const std::vector<PartRow> parts = data.DrawingParts(drawing);
    // Only a squared distance below 100000 counts, so nothing farther than about 316 pixels is
    // found.
    long long best = 100000;
    int found = -1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartRow& p = parts[i];
        QPoint r = referencePoint(p);
        if (p.Type == QLatin1String("poly")) {
            // A polygon is measured once, from the mean of its corners.
            long long sx = 0, sy = 0;
            int k = 0;
            std::size_t j = i;
            for (; j < parts.size(); ++j) {
                sx += parts[j].x1;
                sy += parts[j].y1;
                ++k;
                if (parts[j].Type == QLatin1String("ppoly"))
                    break;
            }
            // Corners (0,0), (10,0), (10,10) average to (6.67, 3.33), rounded to (7, 3).
            r = QPoint(int(std::nearbyint(double(sx) / k)), int(std::nearbyint(double(sy) / k)));
            const long long d = 1LL * (r.x() - x) * (r.x() - x) + 1LL * (r.y() - y) * (r.y() - y);
            if (d < best) {
                best = d;
                found = p.Partnr;
            }
            // Skips past the ppoly that closed the polygon, the loop's ++i moving on to the part
            // after it; with no ppoly, j is past the end and is clamped to the last index.
            i = std::min(j, parts.size() - 1);
            continue;
        }
        const long long d = 1LL * (r.x() - x) * (r.x() - x) + 1LL * (r.y() - y) * (r.y() - y);
        // The court is never a candidate; a strictly smaller distance is needed, so of two parts
        // at equal distance the first listed wins.
        if (d < best && p.Type != QLatin1String("Court")) {
            best = d;
            found = p.Partnr;
        }
    }
    if (found < 0)
        return -1;
    // A segment stands for its whole line or polygon: follow it to the final part.
    const auto start = partAt(data, drawing, found);
    if (isSegment(start->Type)) {
        // Walks the parts numbered above the found one in list order, stopping at the first final
        // type; if none is final, found ends on the last of them.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].Partnr <= found)
                continue;
            found = parts[i].Partnr;
            if (isFinal(parts[i].Type))
                break;
        }
    }
    return found;
}

// Collects the final part, then each lower part number in turn while it exists and has the chain's
// base type; a gap or another type ends the object. A part whose type is not final stands alone.
std::vector<int> objectParts(const TData1& data, int drawing, int finalPartnr)
{
    std::vector<int> out;
    const auto last = partAt(data, drawing, finalPartnr);
    if (!last)
        return out;
    out.push_back(finalPartnr);
    if (!isFinal(last->Type))
        return out;
    const QString base = chainBaseCode(last->Type);
    for (int k = finalPartnr - 1;; --k) {
        const auto p = partAt(data, drawing, k);
        if (!p || p->Type != base)
            break;
        out.push_back(k);
    }
    return out;
}

bool insideBody(const TData1& data, int drawing, int finalPartnr, int x, int y)
{
    const auto p = partAt(data, drawing, finalPartnr);
    if (!p)
        return false;
    const QString& t = p->Type;
    // A ball's body is only the inner 8 by 8 square x1+7..x1+14, inclusive.
    if (isball(t))
        return p->x1 + 7 <= x && x <= p->x1 + 14 && p->y1 + 7 <= y && y <= p->y1 + 14;
    if (isSymbolPart(t))
        return p->x1 <= x && x <= p->x1 + 21 && p->y1 <= y && y <= p->y1 + 21;
    if (t == QLatin1String("Text")) {
        const QSize s = measureText(*p);
        return p->x1 < x && x < p->x1 + s.width() && p->y1 < y && y < p->y1 + s.height();
    }
    // Ellipse and text use strict bounds, so a point on their edge is outside.
    if (t == QLatin1String("ellipse")) {
        const QRect box = QRect(QPoint(p->x1, p->y1), QPoint(p->x2, p->y2)).normalized();
        return box.left() < x && x < box.right() && box.top() < y && y < box.bottom();
    }
    // Lines and polygons use their chain box widened by 3 pixels, strict: a horizontal line at y =
    // 20 accepts y from 18 to 22.
    const QRect box = chainBox(data, drawing, finalPartnr);
    return box.left() - 3 < x && x < box.right() + 3 && box.top() - 3 < y && y < box.bottom() + 3;
}

void setObjectState(TData1& data, int drawing, int finalPartnr, int state)
{
    for (int n : objectParts(data, drawing, finalPartnr))
        SetSelected(data, drawing, n, state);
}

void SelectAllObjects(TData1& data, int drawing)
{
    // Every part, segments included, is set directly, so no chain is walked; parts in state 1 keep
    // it.
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type != QLatin1String("Court") && p.Selected != 1)
            SetSelected(data, drawing, p.Partnr, 2);
}

void bandSelect(TData1& data, int drawing, QRect band, bool add)
{
    band = band.normalized();
    if (!add)
        ClearSelection(data, drawing);
    auto inside = [&](int x, int y) {
        return band.left() <= x && x <= band.right() && band.top() <= y && y <= band.bottom();
    };
    // A ball counts by its centre; symbols, ellipses, texts and chains by two opposite corners.
    // Non-final segments are not tested themselves; they are selected with their final part
    // through setObjectState.
    for (const PartRow& p : data.DrawingParts(drawing)) {
        if (p.Type == QLatin1String("Court") || p.Selected == 1)
            continue;
        const QString& t = p.Type;
        bool contained = false;
        if (isball(t)) {
            contained = inside(p.x1 + 11, p.y1 + 11);
        } else if (isSymbolPart(t)) {
            contained = inside(p.x1, p.y1) && inside(p.x1 + 21, p.y1 + 21);
        } else if (t == QLatin1String("ellipse")) {
            contained = inside(p.x1, p.y1) && inside(p.x2, p.y2);
        } else if (isFinal(t)) {
            const QRect box = chainBox(data, drawing, p.Partnr);
            contained = inside(box.left(), box.top()) && inside(box.right(), box.bottom());
        } else if (t == QLatin1String("Text")) {
            const QSize s = measureText(p);
            contained = inside(p.x1, p.y1) && inside(p.x1 + s.width(), p.y1 + s.height());
        }
        if (contained)
            setObjectState(data, drawing, p.Partnr, 2);
    }
}

std::vector<QRect> selectionMarks(const PartRow& p)
{
    const QString& t = p.Type;
    const int x = p.x1, y = p.y1;
    // Takes right and bottom as exclusive and turns them into QRect's inclusive corners.
    auto box = [](int l, int tp, int r, int b) { return QRect(QPoint(l, tp), QPoint(r - 1, b - 1)); };
    if (isball(t)) {
        // g and q move a ball's marks one pixel right or down when x + 7 or y + 7 is even: x = 3
        // gives g = 1, x = 4 gives g = 0.
        const int g = (x + 7) % 2 == 0 ? 1 : 0, q = (y + 7) % 2 == 0 ? 1 : 0;
        return {box(x + g + 4, y + q + 4, x + g + 10, y + q + 10), box(x + g + 11, y + q + 4, x + g + 17, y + q + 10),
                box(x + g + 11, y + q + 11, x + g + 17, y + q + 17), box(x + g + 4, y + q + 11, x + g + 10, y + q + 17)};
    }
    if (isSymbolPart(t))
        return {box(x - 3, y - 3, x + 3, y + 3), box(x + 18, y - 3, x + 24, y + 3), box(x + 18, y + 18, x + 24, y + 24),
                box(x - 3, y + 18, x + 3, y + 24)};
    if (t == QLatin1String("Text")) {
        const QSize s = measureText(p);
        const int w = s.width(), h = s.height();
        return {box(x - 5, y - 5, x + 1, y + 1), box(x + w, y - 5, x + w + 6, y + 1), box(x - 5, y + h, x + 1, y + h + 6),
                box(x + w, y + h, x + w + 6, y + h + 6)};
    }
    if (t == QLatin1String("ellipse"))
        return {square(p.x1, p.y1), square(p.x1, p.y2), square(p.x2, p.y1), square(p.x2, p.y2)};
    // A line or polygon piece is marked at its start; only a line end is also marked at its far
    // end. Other types get no marks.
    if (isline(t) || t == QLatin1String("poly") || t == QLatin1String("ppoly")) {
        std::vector<QRect> marks{square(p.x1, p.y1)};
        if (islineend(t))
            marks.push_back(square(p.x2, p.y2));
        return marks;
    }
    return {};
}

std::vector<QPoint> handlePoints(const TData1& data, int drawing, int finalPartnr)
{
    const auto last = partAt(data, drawing, finalPartnr);
    if (!last)
        return {};
    if (last->Type == QLatin1String("ellipse")) {
        // Normalised, so corner 0 is the top-left whichever way x1, x2 and y1, y2 were stored.
        const QRect b = QRect(QPoint(last->x1, last->y1), QPoint(last->x2, last->y2)).normalized();
        return {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()};
    }
    // The final part's end and start, then lower part numbers of the base type while each ends
    // where the current one starts: segment 3 (0,0)-(5,0) and final 4 (5,0)-(5,5) give (5,5),
    // (5,0), (0,0).
    std::vector<QPoint> points{QPoint(last->x2, last->y2)};
    const QString base = chainBaseCode(last->Type);
    PartRow current = *last;
    points.push_back(QPoint(current.x1, current.y1));
    for (int k = finalPartnr - 1;; --k) {
        const auto p = partAt(data, drawing, k);
        if (!p || p->Type != base || QPoint(p->x2, p->y2) != QPoint(current.x1, current.y1))
            break;
        points.push_back(QPoint(p->x1, p->y1));
        current = *p;
    }
    return points;
}

bool onHandle(const TData1& data, int drawing, int x, int y)
{
    // Within 3 pixels on each axis, a 7 by 7 square around the vertex.
    auto near = [&](int px, int py) { return std::abs(x - px) <= 3 && std::abs(y - py) <= 3; };
    for (const PartRow& p : data.DrawingParts(drawing)) {
        // Only parts in state 1 offer vertices to grab.
        if (p.Selected != 1)
            continue;
        const QString& t = p.Type;
        if (!(isline(t) || t == QLatin1String("ellipse") || t == QLatin1String("poly") || t == QLatin1String("ppoly")))
            continue;
        if (near(p.x1, p.y1) || near(p.x2, p.y2))
            return true;
        if (t == QLatin1String("ellipse") && (near(p.x1, p.y2) || near(p.x2, p.y1)))
            return true;
    }
    return false;
}

int rebuildChain(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                 int drawing, int finalPartnr, const std::vector<QPoint>& points)
{
    const auto last = partAt(data, drawing, finalPartnr);
    // Fewer than two points leave the object as it is and return its old number.
    if (!last || points.size() < 2)
        return finalPartnr;
    const int segments = int(points.size()) - 1;
    undo.LogChange(category, play, sequence, segments, "point", "Move", last->Type, finalPartnr, drawing);
    // Copied before DeleteWithChain removes the row, since every new segment takes its values from
    // it.
    const PartRow model = *last;
    const QString base = chainBaseCode(model.Type);
    DeleteWithChain(data, drawing, finalPartnr, model.Type);
    int added = -1;
    // Added from the start of the line towards its end, final type last, so the final part follows
    // its segments, as the walks down from it expect. Points (5,5), (5,0), (0,0) give a base
    // segment (0,0)-(5,0), then the final part (5,0)-(5,5).
    for (int i = segments - 1; i >= 0; --i) {
        kztype v = valuesOf(model);
        v.Type = i == 0 ? model.Type : base;
        v.x1 = points[i + 1].x();
        v.y1 = points[i + 1].y();
        v.x2 = points[i].x();
        v.y2 = points[i].y();
        added = AddPart(data, drawing, v);
    }
    setObjectState(data, drawing, added, 1);
    return added;
}

// The corner opposite the moved one stays fixed; moving corner 1 keeps c[0].x and c[3].y. Dragging
// past the fixed corner yields a box that is not normalised.
QRect movedEllipseBox(const std::vector<QPoint>& c, int corner, QPoint to)
{
    switch (corner) {
    case 0:
        return QRect(to, c[3]);
    case 1:
        return QRect(QPoint(c[0].x(), to.y()), QPoint(to.x(), c[3].y()));
    case 2:
        return QRect(QPoint(to.x(), c[0].y()), QPoint(c[3].x(), to.y()));
    default:
        return QRect(c[0], to);
    }
}

} // namespace tactivo
