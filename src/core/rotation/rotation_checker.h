#pragma once
// Checks the players of one side of a drawing against the rotational order:
// finds the six players of the lineup by their labels on their half, lets the
// libero stand in for the back-row player it replaces, and reports every pair
// out of order with both players, their positions and the rule broken, and
// every player missing or standing twice.

#include "court_geometry.h"
#include "rotation_rules.h"
#include "rotation_sheet.h"
#include "store/play_rows.h"

#include <QPointF>
#include <array>
#include <optional>
#include <vector>

namespace tactivo {

// One player of the lineup as found on the drawing.
struct FoundPlayer {
    QString label;
    int partnr = 0;
    QPointF centre;
    int position = 0;  // 1..6 in the rotation checked
    bool libero = false;
};

struct RotationFault {
    enum class Kind { Order, Missing, Doubled };
    Kind kind = Kind::Order;
    OrderRule rule = OrderRule::FrontBack;  // Order only
    FoundPlayer first;                      // the one that must be nearer the net or the left side line
    FoundPlayer second;                     // Order only
};

struct RotationCheck {
    bool checked = false;  // false: the side is not held to the order here, or cannot be checked
    QString note;          // why it was not checked
    int half = 0;          // the half of the court geometry the side stands on
    std::array<std::optional<FoundPlayer>, 6> atPosition;  // positions 1..6 at index 0..5
    std::vector<RotationFault> faults;
    bool legal() const { return faults.empty(); }
};

// Checks `parts` (one drawing) for the side on `half`, or on the half holding
// most of the lineup when no half is given.
RotationCheck checkRotation(const std::vector<PartRow>& parts, const CourtGeometry& court,
                            const RotationSheet& sheet, const SequenceMark& mark, std::optional<int> half = {});

// The half of `court` holding most players of the lineup and the libero; the
// first half when the count is even.
int sideHalf(const std::vector<PartRow>& parts, const CourtGeometry& court, const RotationSheet& sheet);

// One line for a fault as the command line and the status bar show it:
// "A (position a) and B (position b): front-back", "A (position a) missing".
QString faultText(const RotationFault& fault);

} // namespace tactivo
