/*
 * Edits the parts of one drawing: adding, changing, deleting, selecting, moving and mirroring
 * them, and reading court and tag information. A change reads a part row by drawing and part
 * number, copies values between the row and a kztype value set, and writes the row back. Lines and
 * polygons are stored as chains of segment parts closed by an end part, so deleting, counting and
 * bounding them walk backward through consecutive part numbers. MoveSelection logs its undo entry
 * before changing any part.
 */
#include "drawing_ops.h"

#include "../frontend.h"
#include "part_vocabulary.h"
#include "text_measure.h"
#include "part_values.h"
#include "undo_log.h"

#include <cmath>

namespace tactivo {

namespace {

// Brings a rotation into 0–360 by whole turns, keeping both 0 and 360 as they are. For example,
// -90 becomes 270 and 450 becomes 90.
int normalRotation(int r)
{
    while (r < 0)
        r += 360;
    while (r > 360)
        r -= 360;
    return r;
}

// Snaps a value to the grid: q = max(step, 5), halves to the even multiple.
int snapped(int v, int step)
{
    // Example: step 2 makes the grid 5, so 12 snaps to 10 and 13 to 15. Negative values snap the
    // same way, so -13 goes to -15.
    const int q = std::max(step, 5);
    return int(std::nearbyint(double(v) / q)) * q;
}

} // namespace

void Bounds::extend(int x, int y)
{
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

kztype valuesOf(const PartRow& p)
{
    kztype v;
    copyPartValues(p, v);
    return v;
}

void applyValues(PartRow& p, const kztype& v)
{
    copyPartValues(v, p);
}

// A ppoly end part maps to poly, and a line end part maps to its segment type by dropping its
// first character.
QString chainBaseCode(const QString& t)
{
    if (t == QLatin1String("ppoly"))
        return "poly";
    if (islineend(t))
        return t.mid(1);
    return t;
}

bool isChainEnd(const QString& t)
{
    return islineend(t) || t == QLatin1String("ppoly");
}

int MaxPartnr(const TData1& data, int drawing)
{
    const auto parts = data.DrawingParts(drawing);
    // Parts come back in ascending part number, so the last one holds the largest; an empty
    // drawing gives 0.
    return parts.empty() ? 0 : parts.back().Partnr;
}

int AddPart(TData1& data, int drawing, const kztype& values)
{
    PartRow p;
    p.Drawingnr = drawing;
    // The new part takes the number after the largest, so a number freed in the middle is not
    // reused.
    p.Partnr = MaxPartnr(data, drawing) + 1;
    applyValues(p, values);
    // Selected is set to 0 after the values are applied, whatever they hold.
    p.Selected = 0;
    data.PartsDataset1.insert(p);
    return p.Partnr;
}

void UpdatePart(TData1& data, int drawing, int partnr, const kztype& values)
{
    // A missing part is left alone without notice.
    auto p = partAt(data, drawing, partnr);
    if (!p)
        return;
    applyValues(*p, values);
    data.PartsDataset1.update({drawing, partnr}, *p);
}

bool GetPart(const TData1& data, int drawing, int partnr, kztype& values)
{
    const auto p = partAt(data, drawing, partnr);
    if (!p)
        return false;
    values = valuesOf(*p);
    return true;
}

void DeletePart(TData1& data, int drawing, int partnr)
{
    data.PartsDataset1.remove({drawing, partnr});
}

void DeleteWithChain(TData1& data, int drawing, int partnr, const QString& type)
{
    DeletePart(data, drawing, partnr);
    const QString base = chainBaseCode(type);
    // Only a chain continues past the first deletion: a segment-based line type or poly. Any other
    // type deletes just the one part.
    if (!((isline(base) && !islineend(base)) || base == QLatin1String("poly")))
        return;
    // Walks back through consecutive part numbers, deleting each part of the segment type, and
    // stops at the first gap or other type.
    for (int k = partnr - 1;; --k) {
        const auto p = partAt(data, drawing, k);
        if (!p || p->Type != base)
            break;
        DeletePart(data, drawing, k);
    }
}

void DeleteSelected(TData1& data, int drawing)
{
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Selected == 1)
            DeletePart(data, drawing, p.Partnr);
}

void DeleteDrawing(TData1& data, int drawing)
{
    data.PartsDataset1.removeIf([drawing](const PartRow& p) { return p.Drawingnr == drawing; });
}

void SetSelected(TData1& data, int drawing, int partnr, int state)
{
    if (auto p = partAt(data, drawing, partnr)) {
        p->Selected = state;
        data.PartsDataset1.update({drawing, partnr}, *p);
    }
}

bool IsSelected(const TData1& data, int drawing, int partnr)
{
    const auto p = partAt(data, drawing, partnr);
    return p && p->Selected == 1;
}

void ClearSelection(TData1& data, int drawing)
{
    // State 1 is cleared to 3, not 0. Counting and bounds also take state 2, but only state 1 is
    // moved or deleted.
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Selected == 1)
            SetSelected(data, drawing, p.Partnr, 3);
}

int CountSelectedObjects(const TData1& data, int drawing)
{
    int n = 0;
    for (const PartRow& p : data.DrawingParts(drawing)) {
        if (p.Selected != 1 && p.Selected != 2)
            continue;
        // Line segments and poly parts add nothing, so a chain counts once, through its end part.
        if (isline(p.Type))
            n += islineend(p.Type) ? 1 : 0;
        else if (p.Type != QLatin1String("poly"))
            ++n;
    }
    return n;
}

std::pair<QString, int> GetSingleSelected(const TData1& data, int drawing)
{
    // Only a selection of exactly one object names a part; otherwise an empty type and -1 come
    // back.
    if (CountSelectedObjects(data, drawing) != 1)
        return {QString(), -1};
    const auto parts = data.DrawingParts(drawing);
    bool stepping = false;
    for (const PartRow& p : parts) {
        if (p.Selected != 1 && !stepping)
            continue;
        const bool chainPart = isline(p.Type) || p.Type == QLatin1String("poly") || p.Type == QLatin1String("ppoly");
        if (!chainPart || isChainEnd(p.Type))
            return {p.Type, p.Partnr};
        stepping = true;  // a segment: the object is addressed by the "p" part after it
    }
    return {QString(), -1};
}

Bounds SelectionBounds(const TData1& data, int drawing)
{
    Bounds b;
    for (const PartRow& p : data.DrawingParts(drawing)) {
        if (p.Selected != 1 && p.Selected != 2)
            continue;
        b.extend(p.x1, p.y1);
        // Segment parts add only their first point, while end parts and ellipses add their second
        // point too, which covers the chain's far end.
        if (islineend(p.Type) || p.Type == QLatin1String("ppoly") || p.Type == QLatin1String("ellipse"))
            b.extend(p.x2, p.y2);
    }
    return b;
}

Bounds ObjectBounds(const TData1& data, int drawing, int partnr, const QString& type)
{
    Bounds b;
    const auto last = partAt(data, drawing, partnr);
    // Expects a chain's end part. It walks back while each earlier segment ends where the later
    // one starts, so a break in the chain stops the bounds there.
    if (!last || last->Type != type)
        return b;
    b.extend(last->x1, last->y1);
    b.extend(last->x2, last->y2);
    const QString base = type.mid(1);
    QPoint start(last->x1, last->y1);
    for (int k = partnr - 1;; --k) {
        const auto p = partAt(data, drawing, k);
        if (!p || p->Type != base || QPoint(p->x2, p->y2) != start)
            break;
        b.extend(p->x1, p->y1);
        start = QPoint(p->x1, p->y1);
    }
    return b;
}

bool MoveSelection(TData1& data, UndoLog& undo, FrontEnd& frontEnd, const QString& category, const QString& name,
                   bool snap, int dx, int dy, int sequence, int step)
{
    const int d = data.GetDrawingnr(sequence);
    const int g = CountSelectedObjects(data, d);
    const Bounds b = SelectionBounds(data, d);
    // After the shift the selection must stay within 0–289 by 0–361; otherwise nothing is logged
    // or moved.
    if (b.minX + dx < 0 || b.minY + dy < 0 || b.maxX + dx > 289 || b.maxY + dy > 361) {
        frontEnd.information("Move outside the sketch not possible");
        return false;
    }
    if (g > 1) {
        undo.LogGroup(category, name, sequence, "Move selection", d);
    } else if (g == 1) {
        const auto [type, partnr] = GetSingleSelected(data, d);
        undo.LogChange(category, name, sequence, 0, QString(), "Move", type, partnr, d);
    }
    // Snapping applies only when exactly one object is selected.
    const bool snapping = g == 1 && snap;
    bool shiftSnapped = false;
    for (PartRow p : data.DrawingParts(d)) {
        if (p.Selected != 1)
            continue;
        const QString& t = p.Type;
        if (issymbol(t) || isball(t) || t == QLatin1String("Text")) {
            int x = p.x1 + dx, y = p.y1 + dy;
            if (snapping)
                x = snapped(x, step), y = snapped(y, step);
            p.x1 = toSmall(x);
            p.y1 = toSmall(y);
        } else if (t == QLatin1String("ellipse")) {
            int x = p.x1 + dx, y = p.y1 + dy;
            if (snapping)
                x = snapped(x, step), y = snapped(y, step);
            // An ellipse keeps its size: the second corner shifts by the same amount the snapped
            // first corner moved.
            const int mx = x - p.x1, my = y - p.y1;
            p.x1 = toSmall(x);
            p.y1 = toSmall(y);
            p.x2 = toSmall(p.x2 + mx);
            p.y2 = toSmall(p.y2 + my);
        } else if (isline(t) || t == QLatin1String("poly") || t == QLatin1String("ppoly")) {
            // The shift itself is snapped once, at the first line part, and kept for the rest.
            // Every segment of the chain then moves by the same amount and stays joined.
            if (snapping && !shiftSnapped) {
                dx = snapped(dx, step);
                dy = snapped(dy, step);
                shiftSnapped = true;
            }
            p.x1 = toSmall(p.x1 + dx);
            p.y1 = toSmall(p.y1 + dy);
            p.x2 = toSmall(p.x2 + dx);
            p.y2 = toSmall(p.y2 + dy);
        } else {
            continue;
        }
        UpdatePart(data, d, p.Partnr, valuesOf(p));
    }
    return true;
}

void FlipDrawing(TData1& data, const QString& mode, int sequence)
{
    // Flip mirrors top to bottom. Any other mode mirrors left to right and leaves the court layout
    // as it is.
    const bool flip = mode == QLatin1String("Flip");
    const int d = data.GetDrawingnr(sequence);
    for (PartRow p : data.DrawingParts(d)) {
        const QString& t = p.Type;
        if (t == QLatin1String("Court")) {
            if (!flip)
                continue;
            switch (p.Graphicnr) {
            case 0: p.Graphicnr = 1; break;
            case 1: p.Graphicnr = 0; break;
            case 3: p.Graphicnr = 4; break;
            case 4: p.Graphicnr = 3; break;
            case 7: p.Graphicnr = 6; break;
            case 10: p.Graphicnr = 9; break;
            default: break;
            }
        } else if (issymbol(t) || isball(t)) {
            if (flip) {
                p.y1 = toSmall(341 - p.y1);
                p.rotation = normalRotation(180 - p.rotation);
            } else {
                p.x1 = toSmall(269 - p.x1);
                p.rotation = normalRotation(360 - p.rotation);
            }
        } else if (t == QLatin1String("Text")) {
            // Text is mirrored by its measured size, so the box it fills, not just its corner,
            // lands on the mirrored side.
            if (flip)
                p.y1 = toSmall(362 - p.y1 - measureText(p).height());
            else
                p.x1 = toSmall(293 - p.x1 - measureText(p).width());
        } else if (isline(t) || t == QLatin1String("poly") || t == QLatin1String("ppoly")
                   || t == QLatin1String("ellipse")) {
            if (flip) {
                p.y1 = toSmall(361 - p.y1);
                p.y2 = toSmall(361 - p.y2);
            } else {
                p.x1 = toSmall(289 - p.x1);
                p.x2 = toSmall(289 - p.x2);
            }
        } else {
            continue;
        }
        UpdatePart(data, d, p.Partnr, valuesOf(p));
    }
}

int GetCourtGraphicnr(const TData1& data, int drawing)
{
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            return p.Graphicnr;
    return 0;
}

void SetCourt(TData1& data, int drawing, int court)
{
    for (PartRow p : data.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court")) {
            p.Graphicnr = court;
            data.PartsDataset1.update({drawing, p.Partnr}, p);
            return;
        }
}

QString GetPartText(const TData1& data, int drawing, const QString& type)
{
    for (const PartRow& p : data.DrawingParts(drawing))
        if (p.Type == type)
            return p.tekst;
    return {};
}

bool DrawingHasCourtPicture(const TData1& data, int drawing)
{
    return !GetPartText(data, drawing, "Court").isEmpty();
}

int CountLineParts(const TData1& data, int drawing)
{
    int n = 0;
    for (const PartRow& p : data.DrawingParts(drawing)) {
        const QString& t = p.Type;
        if (p.Graphicnr == 0 && t != QLatin1String("Court") && t != QLatin1String("poly")
            && t != QLatin1String("ppoly") && t != QLatin1String("ellipse") && t != QLatin1String("Text"))
            ++n;
    }
    return n;
}

bool TagUsed(const TData1& data, int sequence, int tag)
{
    for (const PartRow& p : data.DrawingParts(data.GetDrawingnr(sequence)))
        if (p.tagnr == tag)
            return true;
    return false;
}

int AssignTagnr(const TData1& data, const QString& type, int graphicnr, int sequence)
{
    // From the second sequence on, a part in the previous drawing with the same type and graphic
    // number lends its tag if this drawing does not use that tag yet. The same object then keeps
    // its tag across sequences; otherwise a new tag is taken.
    if (sequence > 1) {
        for (const PartRow& p : data.DrawingParts(data.GetDrawingnr(sequence - 1)))
            if (p.Type == type && p.Graphicnr == graphicnr && !TagUsed(data, sequence, p.tagnr))
                return p.tagnr;
    }
    return data.NextTagnr();
}

} // namespace tactivo
