/*
 * Turns metres on a 9 x 9 m half into drawing points, gives each position its base spot, and
 * decides each lineup slot's role and whether it sets in a rotation, with setsInRotation building
 * on roleOfSlot.
 */
#include "base_positions.h"

#include "rotation_rules.h"

namespace tactivo {

QPointF pointAtMetres(const CourtHalf& half, double depth, double fromLeft)
{
    // Each axis scales on its own: court 0's half is 199 units deep, so 6.5 m lands about 143.7
    // units from the net.
    return half.at(depth * half.length() / kHalfMetres, fromLeft * half.width() / kHalfMetres);
}

Metres baseMetres(int position)
{
    switch (position) {
    case 1: return {6.5, 7.5};
    case 2: return {2.0, 7.5};
    case 3: return {2.0, 4.5};
    case 4: return {2.0, 1.5};
    case 5: return {6.5, 1.5};
    // Position 6 and any number outside 1 to 5 get the back-middle spot.
    default: return {6.5, 4.5};
    }
}

QPointF basePosition(const CourtHalf& half, int position)
{
    const Metres m = baseMetres(position);
    return pointAtMetres(half, m.depth, m.fromLeft);
}

PlayerRole roleOfSlot(RotationSystem system, int slot)
{
    switch (slot) {
    case 1: return PlayerRole::Setter;
    case 4: return system == RotationSystem::FiveOne || system == RotationSystem::Free ? PlayerRole::Opposite
                                                                                       : PlayerRole::Setter;
    case 2:
    case 5: return PlayerRole::Outside;
    default: return PlayerRole::Middle;
    }
}

bool setsInRotation(RotationSystem system, int slot, int rotation)
{
    // Only setter-role slots can set; systems other than 6-2 and 4-2 let them set in every
    // rotation.
    if (roleOfSlot(system, slot) != PlayerRole::Setter)
        return false;
    const bool front = isFrontRow(positionInRotation(slot, rotation));
    switch (system) {
    case RotationSystem::SixTwo: return !front;
    case RotationSystem::FourTwo: return front;
    default: return true;
    }
}

int liberoSlotInRotation(const RotationSheet& sheet, int rotation)
{
    if (sheet.libero.isEmpty())
        return 0;
    for (int slot : sheet.liberoReplaces)
        if (!isFrontRow(positionInRotation(slot, rotation)))
            return slot;
    return 0;
}

} // namespace tactivo
