#pragma once
// Where players stand on a half, in metres of a 9 x 9 m half turned into
// drawing units: the base spot of each position, the server's spot, and the
// players' roles in the systems the rotation sets are built for.

#include "court_geometry.h"
#include "rotation_sheet.h"

namespace tactivo {

inline constexpr double kHalfMetres = 9.0;

// The drawing point `depth` metres from the net and `fromLeft` metres from the
// left side line of `half` (each axis scaled on its own, as the layouts are).
QPointF pointAtMetres(const CourtHalf& half, double depth, double fromLeft);

// The base spot of a position: the front row 2 m from the net, the back row
// 6.5 m, the three columns 1.5, 4.5 and 7.5 m from the left side line.
QPointF basePosition(const CourtHalf& half, int position);
struct Metres {
    double depth = 0;
    double fromLeft = 0;
};
Metres baseMetres(int position);

enum class PlayerRole { Setter, Opposite, Outside, Middle };

// The role of a lineup slot: the setter first, the outside hitters and the
// middles opposite each other, the opposite (5-1) or the second setter (6-2,
// 4-2) across from the setter.
PlayerRole roleOfSlot(RotationSystem system, int slot);
// Whether the player of `slot` sets in `rotation`: the setter of a 5-1 always,
// the back-row setter of a 6-2, the front-row setter of a 4-2.
bool setsInRotation(RotationSystem system, int slot, int rotation);
// The slot the libero comes in for in `rotation`: the first replaced slot in the
// back row; 0 when the sheet has no libero or none of its slots is in the back row.
int liberoSlotInRotation(const RotationSheet& sheet, int rotation);

} // namespace tactivo
