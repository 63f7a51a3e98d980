#include "formations.h"

#include "rotation_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tactivo {

namespace {

// How far apart (in metres) the generated formations keep each pair of the
// rulebook: well beyond the checker's tolerance on every painted layout.
constexpr double kOrderGap = 1.1;
constexpr double kFormationEdge = 0.5;  // players stay this far inside the lines

double& orderAxis(Metres& m, OrderRule rule)
{
    return rule == OrderRule::FrontBack ? m.depth : m.fromLeft;
}

double orderAxis(const Metres& m, OrderRule rule)
{
    return rule == OrderRule::FrontBack ? m.depth : m.fromLeft;
}

// How far the spots by position break the order, beyond the gap.
double orderBreach(const std::array<Metres, 6>& at)
{
    double total = 0;
    for (const OrderPair& pair : kOrderPairs)
        total += std::max(0.0, orderAxis(at[pair.first - 1], pair.rule) - orderAxis(at[pair.second - 1], pair.rule)
                                   + kOrderGap);
    return total;
}

// Moves players apart pair by pair until every pair keeps the gap; the pairs
// form two chains without a cycle, so halving each overlap settles quickly.
void spreadIntoOrder(std::array<Metres, 6>& at)
{
    for (int round = 0; round < 200; ++round) {
        bool moved = false;
        for (const OrderPair& pair : kOrderPairs) {
            const double over =
                orderAxis(at[pair.first - 1], pair.rule) - orderAxis(at[pair.second - 1], pair.rule) + kOrderGap;
            if (over <= 1e-9)
                continue;
            orderAxis(at[pair.first - 1], pair.rule) -= over / 2;
            orderAxis(at[pair.second - 1], pair.rule) += over / 2;
            moved = true;
        }
        if (!moved)
            return;
    }
}

struct RotationSeat {
    int slot;
    bool libero;
    PlayerRole role;
    bool sets;
};

std::array<RotationSeat, 6> seatsOf(const RotationSheet& sheet, int rotation)
{
    std::array<RotationSeat, 6> seats{};
    const int liberoSlot = liberoSlotInRotation(sheet, rotation);
    for (int p = 1; p <= 6; ++p) {
        const int slot = slotAtPosition(p, rotation);
        seats[p - 1] = {slot, slot == liberoSlot, roleOfSlot(sheet.system, slot),
                        setsInRotation(sheet.system, slot, rotation)};
    }
    return seats;
}

bool receivesServe(const RotationSeat& seat, int position, Reception reception)
{
    if (seat.sets)
        return false;
    if (seat.libero)
        return true;
    switch (reception) {
    case Reception::FivePassers: return true;
    case Reception::FourPassers: return !(seat.role == PlayerRole::Middle && isFrontRow(position));
    case Reception::ThreePassers: return seat.role == PlayerRole::Outside;
    }
    return true;
}

std::vector<Metres> passingSpots(Reception reception, int passers)
{
    std::vector<Metres> spots;
    switch (reception) {
    case Reception::FivePassers: spots = {{4.2, 1.3}, {4.2, 4.5}, {4.2, 7.7}, {7.0, 2.9}, {7.0, 6.1}}; break;
    case Reception::FourPassers: spots = {{4.6, 1.2}, {4.6, 7.8}, {6.8, 3.3}, {6.8, 5.7}}; break;
    case Reception::ThreePassers: spots = {{5.8, 1.6}, {5.8, 4.5}, {5.8, 7.4}}; break;
    }
    // A team with fewer passers than the formation has spots leaves the last out.
    spots.resize(std::min<size_t>(spots.size(), size_t(passers)), Metres{6.5, 4.5});
    while (int(spots.size()) < passers)
        spots.push_back({6.5, 4.5});
    return spots;
}

Formation toFormation(const std::array<RotationSeat, 6>& seats, const std::array<Metres, 6>& at)
{
    Formation f;
    for (int i = 0; i < 6; ++i)
        f[i] = {seats[i].slot, seats[i].libero, at[i]};
    return f;
}

} // namespace

QString receptionName(Reception r)
{
    switch (r) {
    case Reception::FourPassers: return "4";
    case Reception::ThreePassers: return "3";
    case Reception::FivePassers: break;
    }
    return "w";
}

std::optional<Reception> receptionNamed(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("w") || n == QLatin1String("5"))
        return Reception::FivePassers;
    if (n == QLatin1String("4"))
        return Reception::FourPassers;
    if (n == QLatin1String("3"))
        return Reception::ThreePassers;
    return std::nullopt;
}

bool keepsOrder(const Formation& f, double gap)
{
    for (const OrderPair& pair : kOrderPairs)
        if (orderAxis(f[pair.first - 1].at, pair.rule) + gap > orderAxis(f[pair.second - 1].at, pair.rule))
            return false;
    return true;
}

Formation receiveFormation(const RotationSheet& sheet, Reception reception, int rotation)
{
    const std::array<RotationSeat, 6> seats = seatsOf(sheet, rotation);
    std::array<Metres, 6> at{};
    std::vector<int> passers;  // positions
    for (int p = 1; p <= 6; ++p) {
        const Metres base = baseMetres(p);
        if (receivesServe(seats[p - 1], p, reception)) {
            passers.push_back(p);
        } else if (isFrontRow(p)) {
            at[p - 1] = {0.8, base.fromLeft};  // at the net, out of the passers' way
        } else if (seats[p - 1].sets) {
            at[p - 1] = {2.8, base.fromLeft};  // hidden just behind its front-row neighbour
        } else {
            at[p - 1] = {8.4, base.fromLeft};  // deep, behind the passers
        }
    }
    // The passers take the formation's spots in the order that breaks the
    // rotational order least, then walk least from their base spots.
    const std::vector<Metres> spots = passingSpots(reception, int(passers.size()));
    std::vector<int> order(passers.size());
    std::iota(order.begin(), order.end(), 0);
    std::array<Metres, 6> best = at;
    double bestCost = 1e18;
    do {
        std::array<Metres, 6> trial = at;
        double walk = 0;
        for (size_t i = 0; i < passers.size(); ++i) {
            trial[passers[i] - 1] = spots[order[i]];
            const Metres base = baseMetres(passers[i]);
            walk += std::hypot(spots[order[i]].depth - base.depth, spots[order[i]].fromLeft - base.fromLeft);
        }
        const double cost = 100 * orderBreach(trial) + walk;
        if (cost < bestCost) {
            bestCost = cost;
            best = trial;
        }
    } while (std::next_permutation(order.begin(), order.end()));

    spreadIntoOrder(best);
    for (Metres& m : best) {
        m.depth = std::clamp(m.depth, kFormationEdge, kHalfMetres - kFormationEdge);
        m.fromLeft = std::clamp(m.fromLeft, kFormationEdge, kHalfMetres - kFormationEdge);
    }
    Formation f = toFormation(seats, best);
    if (keepsOrder(f, kOrderGap / 2))
        return f;
    // The base spots always keep the order.
    for (int p = 1; p <= 6; ++p)
        best[p - 1] = baseMetres(p);
    return toFormation(seats, best);
}

Formation afterServeFormation(const RotationSheet& sheet, int rotation)
{
    const std::array<RotationSeat, 6> seats = seatsOf(sheet, rotation);
    std::array<Metres, 6> at{};
    for (int p = 1; p <= 6; ++p) {
        const RotationSeat& s = seats[p - 1];
        const bool front = isFrontRow(p);
        if (s.sets)
            at[p - 1] = {0.7, 6.0};  // the setter's target, right of centre at the net
        else if (s.libero)
            at[p - 1] = {7.0, 1.5};
        else if (front && s.role == PlayerRole::Outside)
            at[p - 1] = {3.6, 0.4};  // approach from outside the left side line
        else if (front && s.role == PlayerRole::Middle)
            at[p - 1] = {3.0, 4.5};
        else if (front)
            at[p - 1] = {3.6, 8.6};  // the right-side hitter's approach
        else if (s.role == PlayerRole::Outside)
            at[p - 1] = {7.6, 4.5};  // back-row attack through the middle
        else if (s.role == PlayerRole::Middle)
            at[p - 1] = {7.0, 1.5};
        else
            at[p - 1] = {7.0, 7.5};
    }
    return toFormation(seats, at);
}

} // namespace tactivo
