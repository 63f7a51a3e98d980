#pragma once
// Objects of a drawing as the coach selects them: the nearest-object rule, the
// body of an object, rubber-band selection, the marks of a selection, and the
// vertices of a line, polygon or ellipse for dragging.

#include "data1.h"

#include <QPoint>
#include <QRect>
#include <vector>

namespace tactivo {

class UndoLog;

// The point a part is measured from by the nearest-object rule.
QPoint referencePoint(const PartRow& part);

// The final part (the one that addresses the object) of the object nearest to
// (x, y); -1 when no object is within reach. The court is never found.
int nearestObject(const TData1& data, int drawing, int x, int y);

// Part numbers of the object addressed by `finalPartnr`: the final part and the
// segments before it, from the final part backwards.
std::vector<int> objectParts(const TData1& data, int drawing, int finalPartnr);

// Whether (x, y) lies inside the object's body (where a press starts a move drag).
bool insideBody(const TData1& data, int drawing, int finalPartnr, int x, int y);

// Gives the object and its chain the selection state `state`.
void setObjectState(TData1& data, int drawing, int finalPartnr, int state);

// Every part but the court whose state is not 1 gets 2.
void SelectAllObjects(TData1& data, int drawing);

// Selects (state 2) every object inside `band` (bounds inclusive); unless `add`,
// the selection so far is cleared first.
void bandSelect(TData1& data, int drawing, QRect band, bool add);

// The selection marks of one part: rectangles (right and bottom exclusive).
std::vector<QRect> selectionMarks(const PartRow& part);

// The vertices of a line or polygon (from its end back to its start) or the four
// corners of an ellipse, as a vertex drag moves them.
std::vector<QPoint> handlePoints(const TData1& data, int drawing, int finalPartnr);

// Whether (x, y) rests on a vertex of a selected line, polygon or ellipse.
bool onHandle(const TData1& data, int drawing, int x, int y);

// Rebuilds a line or polygon through `points` (in handle order) at the end of the
// drawing, recording the change for undo; returns the new final part, selected.
int rebuildChain(TData1& data, UndoLog& undo, const QString& category, const QString& play, int sequence,
                 int drawing, int finalPartnr, const std::vector<QPoint>& points);

// The box of an ellipse whose corner `corner` (0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right of the normalised box) moved to `to`.
QRect movedEllipseBox(const std::vector<QPoint>& corners, int corner, QPoint to);

} // namespace tactivo
