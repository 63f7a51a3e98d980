#pragma once
// The rotational order at the serve, as the rulebook states it. Positions are
// numbered 1 to 6: 1 right back, 2 right front, 3 centre front, 4 left front,
// 5 left back, 6 centre back. At the moment of the serve the players of a team
// must stand in their rotational order; the server is exempt. Seven pairs are
// checked:
//   front-back: 4-5, 3-6, 2-1  (the front-row player nearer the net)
//   left-right: 4-3, 3-2 (front row), 5-6, 6-1 (back row)
//                            (the left player nearer the left side line, seen
//                             from the team's own court facing the net)
// Under the international rules of 2025-2028 only the receiving team is held to
// this; under the earlier rules both teams are. A libero takes the place of the
// back-row player it replaces. Two players level with each other (within one
// drawing unit) are not a fault.

#include "rotation_sheet.h"

#include <array>

namespace tactivo {

enum class OrderRule { FrontBack, LeftRight };

// One pair of the rulebook: `first` must be nearer the net (front-back) or
// nearer the left side line (left-right) than `second`.
struct OrderPair {
    int first;
    int second;
    OrderRule rule;
};

inline constexpr std::array<OrderPair, 7> kOrderPairs = {{
    {4, 5, OrderRule::FrontBack},
    {3, 6, OrderRule::FrontBack},
    {2, 1, OrderRule::FrontBack},
    {4, 3, OrderRule::LeftRight},
    {3, 2, OrderRule::LeftRight},
    {5, 6, OrderRule::LeftRight},
    {6, 1, OrderRule::LeftRight},
}};

// Players level within this many drawing units stand side by side, not out of order.
inline constexpr double kLevelTolerance = 1.0;

// The position that serves.
inline constexpr int kServerPosition = 1;

QString ruleName(OrderRule rule);  // "front-back", "left-right"

inline bool isFrontRow(int position)
{
    return position >= 2 && position <= 4;
}

// The position the player of lineup slot `slot` (1..6, position `slot` in
// rotation 1) stands in during `rotation` (1..6). A rotation moves every player
// one place clockwise: 2 to 1, 1 to 6, 6 to 5 and so on.
int positionInRotation(int slot, int rotation);
// The lineup slot standing at `position` in `rotation`.
int slotAtPosition(int position, int rotation);

// Whether the team this sheet describes is held to the order in a sequence
// marked `phase` (receive: always; serve: only under the earlier rules; no
// phase: not at the serve, so never).
bool heldToOrder(RuleSet rules, ServePhase phase);
// Whether the server is exempt: the serving team, when it is held at all.
inline bool serverExempt(ServePhase phase)
{
    return phase == ServePhase::Serve;
}

} // namespace tactivo
