/*
 * Checks a sequence's players against the rotational order for its marked rotation and phase.
 * checkRotation finds each lineup label on one half, chosen by sideHalf unless given, and places
 * the first match at the slot's position. It then lets the libero take one missing replaced
 * back-row slot. Missing, doubled and out-of-order players come back as RotationFaults, which
 * faultText words for the user.
 */
#include "rotation_checker.h"

#include "player_labels.h"

namespace tactivo {

namespace {

// Every player on `half` whose label is `label`.
std::vector<FoundPlayer> playersLabelled(const std::vector<PartRow>& parts, const CourtHalf& half,
                                         const QString& label)
{
    std::vector<FoundPlayer> found;
    for (const PartRow& p : parts) {
        // A player counts only if its centre lies strictly on this side of the net, so symbols on
        // the net line belong to neither half.
        if (!isPlayerSymbol(p.Type) || !half.contains(symbolCentre(p)) || !sameLabel(playerLabel(p), label))
            continue;
        found.push_back({playerLabel(p), p.Partnr, symbolCentre(p), 0, false});
    }
    return found;
}

bool outOfOrder(const CourtHalf& half, const OrderPair& pair, QPointF first, QPointF second)
{
    // Equal depths, or sideways offsets within kLevelTolerance, pass; only a clear overtake counts
    // as a fault.
    if (pair.rule == OrderRule::FrontBack)
        return half.depthOf(first) > half.depthOf(second) + kLevelTolerance;
    return half.fromLeftOf(first) > half.fromLeftOf(second) + kLevelTolerance;
}

} // namespace

int sideHalf(const std::vector<PartRow>& parts, const CourtGeometry& court, const RotationSheet& sheet)
{
    QStringList labels = sheet.lineup;
    if (!sheet.libero.isEmpty())
        labels << sheet.libero;
    // Starting below zero lets half 0 win when no label is found anywhere; a tie keeps the lower
    // half because the comparison is strict.
    int best = 0, bestCount = -1;
    for (int h = 0; h < 2; ++h) {
        int count = 0;
        for (const QString& l : labels)
            count += int(playersLabelled(parts, court.halves[h], l).size());
        if (count > bestCount) {
            best = h;
            bestCount = count;
        }
    }
    return best;
}

RotationCheck checkRotation(const std::vector<PartRow>& parts, const CourtGeometry& court,
                            const RotationSheet& sheet, const SequenceMark& mark, std::optional<int> half)
{
    RotationCheck result;
    result.half = half.value_or(sideHalf(parts, court, sheet));
    // A phase not held to order ends the check with checked false and no faults, only a note.
    if (!heldToOrder(sheet.rules, mark.phase)) {
        result.note = mark.phase == ServePhase::None ? "the sequence is not marked as a serve or a reception"
                                                     : "under the 2025 rules the serving team is free to stand";
        return result;
    }
    result.checked = true;
    const CourtHalf& side = court.halves[result.half];
    const bool exempt = serverExempt(mark.phase);

    std::vector<int> missingSlots;
    for (int slot = 1; slot <= 6; ++slot) {
        const int position = positionInRotation(slot, mark.rotation);
        auto found = playersLabelled(parts, side, sheet.lineup.value(slot - 1));
        if (found.empty()) {
            missingSlots.push_back(slot);
            continue;
        }
        // Only the first match is placed; any extra copies add one Doubled fault naming that first
        // match.
        found.front().position = position;
        result.atPosition[position - 1] = found.front();
        if (found.size() > 1) {
            RotationFault doubled{RotationFault::Kind::Doubled, {}, found.front(), {}};
            result.faults.push_back(doubled);
        }
    }

    // The libero comes in for one replaced back-row player who is not on the court.
    if (!sheet.libero.isEmpty()) {
        auto libero = playersLabelled(parts, side, sheet.libero);
        // Only the first missing slot that the libero replaces and that lies in the back row is
        // filled.
        for (int slot : missingSlots) {
            const int position = positionInRotation(slot, mark.rotation);
            if (libero.empty() || !sheet.liberoReplaces.contains(slot) || isFrontRow(position))
                continue;
            libero.front().position = position;
            libero.front().libero = true;
            result.atPosition[position - 1] = libero.front();
            if (libero.size() > 1)
                result.faults.push_back({RotationFault::Kind::Doubled, {}, libero.front(), {}});
            // The break right after erasing is needed, because the erase invalidates the loop's
            // iterators.
            std::erase(missingSlots, slot);
            break;
        }
    }
    for (int slot : missingSlots) {
        const int position = positionInRotation(slot, mark.rotation);
        if (exempt && position == kServerPosition)
            continue;  // the server may stand anywhere behind the end line, even off the picture
        // A missing player has no part number or centre, which is why the fault marks skip Missing
        // faults.
        FoundPlayer missing{sheet.lineup.value(slot - 1).trimmed(), 0, {}, position, false};
        result.faults.push_back({RotationFault::Kind::Missing, {}, missing, {}});
    }

    for (const OrderPair& pair : kOrderPairs) {
        if (exempt && (pair.first == kServerPosition || pair.second == kServerPosition))
            continue;
        const auto& a = result.atPosition[pair.first - 1];
        const auto& b = result.atPosition[pair.second - 1];
        // A pair is judged only when both positions hold a player, so a missing player hides the
        // faults of its pairs.
        if (a && b && outOfOrder(side, pair, a->centre, b->centre))
            result.faults.push_back({RotationFault::Kind::Order, pair.rule, *a, *b});
    }
    return result;
}

QString faultText(const RotationFault& fault)
{
    // For example, label 7 missing at position 3 reads "7 (position 3) missing".
    auto who = [](const FoundPlayer& p) { return QString("%1 (position %2)").arg(p.label).arg(p.position); };
    switch (fault.kind) {
    case RotationFault::Kind::Missing: return who(fault.first) + " missing";
    case RotationFault::Kind::Doubled: return who(fault.first) + " stands twice";
    case RotationFault::Kind::Order: break;
    }
    return who(fault.first) + " and " + who(fault.second) + ": " + ruleName(fault.rule);
}

} // namespace tactivo
