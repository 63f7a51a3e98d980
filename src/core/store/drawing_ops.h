#pragma once
// The operations through which the editor, the undo log and the exports change
// the parts of one drawing, with the object rules of line and polygon chains.

#include "data1.h"

#include <QRect>
#include <optional>

namespace tactivo {

class FrontEnd;
class UndoLog;

// Part `partnr` of drawing `drawing`, when there is one.
inline std::optional<PartRow> partAt(const TData1& data, int drawing, int partnr)
{
    return data.PartsDataset1.find({drawing, partnr});
}

int MaxPartnr(const TData1& data, int drawing);
int AddPart(TData1& data, int drawing, const kztype& values);
void UpdatePart(TData1& data, int drawing, int partnr, const kztype& values);
bool GetPart(const TData1& data, int drawing, int partnr, kztype& values);
void DeletePart(TData1& data, int drawing, int partnr);
void DeleteWithChain(TData1& data, int drawing, int partnr, const QString& type);
void DeleteSelected(TData1& data, int drawing);
void DeleteDrawing(TData1& data, int drawing);

void SetSelected(TData1& data, int drawing, int partnr, int state);
bool IsSelected(const TData1& data, int drawing, int partnr);
void ClearSelection(TData1& data, int drawing);
int CountSelectedObjects(const TData1& data, int drawing);
// The type and part number of the one selected object; ("", -1) unless exactly one is selected.
std::pair<QString, int> GetSingleSelected(const TData1& data, int drawing);

struct Bounds {
    int minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    void extend(int x, int y);
    bool operator==(const Bounds&) const = default;
};
Bounds SelectionBounds(const TData1& data, int drawing);
Bounds ObjectBounds(const TData1& data, int drawing, int partnr, const QString& type);

// Moves the selected parts of the sequence's drawing by (dx, dy), recording undo.
// False (with the message "Move outside the sketch not possible") when the move
// would leave the drawing area.
bool MoveSelection(TData1& data, UndoLog& undo, FrontEnd& frontEnd, const QString& category, const QString& name,
                   bool snap, int dx, int dy, int sequence, int step);

// "Flip" turns the drawing top to bottom, "Mirror" left to right.
void FlipDrawing(TData1& data, const QString& mode, int sequence);

int GetCourtGraphicnr(const TData1& data, int drawing);
void SetCourt(TData1& data, int drawing, int court);
QString GetPartText(const TData1& data, int drawing, const QString& type);
bool DrawingHasCourtPicture(const TData1& data, int drawing);
int CountLineParts(const TData1& data, int drawing);
bool TagUsed(const TData1& data, int sequence, int tag);
int AssignTagnr(const TData1& data, const QString& type, int graphicnr, int sequence);

kztype valuesOf(const PartRow& part);
void applyValues(PartRow& part, const kztype& values);

// The base code of a chain's "p" code ("ppass" -> "pass", "ppoly" -> "poly"); other codes unchanged.
QString chainBaseCode(const QString& type);
bool isChainEnd(const QString& type);  // a "p" line code or "ppoly"

} // namespace tactivo
