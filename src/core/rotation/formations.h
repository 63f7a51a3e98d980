#pragma once
// The spots of a rotation set, in metres on a 9 x 9 m half: the serve-receive
// formation at the serve, kept in the rotational order with room to spare so it
// is legal under either rule set, and the spots right after the serve (setter at
// the target, front-row hitters at their approach, back row in defence).

#include "base_positions.h"

#include <array>

namespace tactivo {

enum class Reception { FivePassers, FourPassers, ThreePassers };  // W, 4 and 3 passers

QString receptionName(Reception r);  // "w", "4", "3"
std::optional<Reception> receptionNamed(const QString& name);

// One player of a formation: the lineup slot it stands for and whether the
// libero stands there in its place.
struct FormationSpot {
    int slot = 0;
    bool libero = false;
    Metres at;
};

// Six spots, by position 1..6 at index 0..5.
using Formation = std::array<FormationSpot, 6>;

Formation receiveFormation(const RotationSheet& sheet, Reception reception, int rotation);
Formation afterServeFormation(const RotationSheet& sheet, int rotation);

// Whether a formation keeps every pair of the rulebook apart by at least `gap` metres.
bool keepsOrder(const Formation& f, double gap);

} // namespace tactivo
