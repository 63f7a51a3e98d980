/*
 * Maps lineup slots to court positions for each rotation and back, and decides whether a serve
 * phase holds a team to the order.
 */
#include "rotation_rules.h"

namespace tactivo {

QString ruleName(OrderRule rule)
{
    return rule == OrderRule::FrontBack ? "front-back" : "left-right";
}

int positionInRotation(int slot, int rotation)
{
    // Each rotation takes one off the position, 1 wrapping round to 6.
    return ((slot - 1 - (rotation - 1)) % 6 + 6) % 6 + 1;
}

int slotAtPosition(int position, int rotation)
{
    // Position 1 in rotation 2 gives slot 2, undoing positionInRotation(2, 2) = 1.
    return ((position - 1 + (rotation - 1)) % 6) + 1;
}

bool heldToOrder(RuleSet rules, ServePhase phase)
{
    switch (phase) {
    case ServePhase::Receive: return true;
    case ServePhase::Serve: return rules == RuleSet::Classic;
    case ServePhase::None: break;
    }
    return false;
}

} // namespace tactivo
