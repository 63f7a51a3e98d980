// Serve receive on the half court, net at the top: the team seen from behind
// its own end line, so position 4 (front left) is on the left.

#include "sample_plays.h"

namespace tactivo::samples {

namespace {

using namespace court;

// Each play runs begin, drops its symbols, draws the first moves and notes, then alternates next
// with new lines and notes. The last sequence is kept without a next.
void wFormation(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Serve receive", "W formation receive", "Play",
             {"Five passers in a W, the setter hides at the net.", "A safe receive for young teams."},
             "Receive", 6, 1, 10, 4, "15 min"},
            kHalf);
    // Setter in position 2, at the net; the other five form the W.
    d.offence(2, {215, 102}, "S");
    d.offence(4, {75, 182}, "OH");
    d.offence(3, {143, 174}, "MB");
    d.offence(1, {211, 184}, "OP");
    d.offence(5, {108, 250}, "OH");
    d.offence(6, {178, 250}, "MB");
    d.ball({100, 28});
    // The serve ends at (108, 239), 11 above passer 5's centre at (108, 250), which is where the
    // ball stands in the next sequence.
    d.attack({{108, 239}});
    // The setter ends on kTarget (172, 108), 11 below kTargetBall, so the pass that follows lands
    // just above the setter.
    d.run(2, {kTarget});
    d.notes({"# The W at the serve",
             "Three passers about 4 m from the net, two in the seams behind them. The setter stands at the net "
             "and takes no serve.",
             "- Front points: *OH* left, *MB* middle, *OP* right, about a metre behind the attack line.",
             "- Back points: the two back-row players stand in the seams of the front three.",
             "- The setter moves to the target as soon as the server tosses.",
             "_Short serves belong to the front three, deep serves to the back two._"});
    d.next();

    // The pass starts at the served ball's new place, 5 from its centre towards (135, 160), and
    // ends on kTargetBall.
    d.pass({{135, 160}, kTargetBall});
    d.run(4, {{55, 176}});
    d.run(3, {{148, 140}});
    d.notes({"# Pass to the target",
             "The passer sends a high ball to the target, about a metre off the net.",
             "- The passer faces the target with the platform, not the server.",
             "- Left side and middle step out of the receive and open their approach.",
             "_Call the ball early: \"Mine!\" settles every seam._"});
    d.next();

    // The set from (172, 97) curves through (120, 112) to (68, 100), 12 above the left side's new
    // spot at (70, 112).
    d.pass({{120, 112}, {68, 100}});
    d.run(4, {{70, 112}});
    d.run(3, {{152, 104}});
    d.run(5, {{92, 182}});
    d.run(6, {{130, 196}});
    d.run(1, {{182, 172}});
    d.notes({"# Set to the left side",
             "A high outside set, a metre inside the antenna. The middle runs a quick as a decoy.",
             "- *OH*: three-step approach from outside the court.",
             "- *MB*: jumps in front of the setter to hold the middle blocker.",
             "- Everyone else forms the cover around the hitter."});
    d.next();

    // With no next after it, this hit is drawn but never followed or checked.
    d.attack({{198, 54}});
    d.notes({"# Attack and cover",
             "The left side hits cross court. The cover stands low, hands ready for a blocked ball.",
             "_After the attack every player goes back to the base position._"});
    // The finished play is handed over here; the next begin restarts the drawer for the following
    // play.
    keep(d);
}

void rotationOne(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Serve receive", "5-1 rotation 1 overlap", "Play",
             {"The 5-1 in rotation 1: setter in position 1.", "Three passers, legal overlap, release on contact."},
             "Rotation", 6, 1, 14, 5, "20 min"},
            kHalf);
    d.offence(4, {75, 200}, "OH");
    d.offence(3, {130, 108}, "MB");
    d.offence(2, {226, 108}, "OP");
    d.offence(5, {130, 232}, "OH");
    // Circle 13 has no label, so it shows its number; the notes call this spot the libero.
    d.player("Circle", 13, {195, 226});
    d.offence(1, {228, 252}, "S");
    d.ball({120, 26});
    d.attack({{195, 215}});
    // The curved run starts at the setter's rim towards (222, 180), then bends to kTarget.
    d.run(1, {{222, 180}, kTarget}, true);
    d.notes({"# Rotation 1 at the serve",
             "The setter starts in position 1 and hides behind the opposite. Three passers take the serve: "
             "*OH* front left, *OH* back and the libero *L*.",
             "- Each front player stays in front of the back player of the same lane: 4 before 5, 3 before the "
             "libero, 2 before the setter.",
             "- Left to right the order is 4-3-2 in front and 5-6-1 behind.",
             "- The overlap counts only until the server contacts the ball.",
             "_On contact the setter sprints to the target: no later._"});
    d.next();

    d.pass({{190, 150}, kTargetBall});
    d.run(3, {{140, 150}});
    d.run(2, {{236, 160}});
    d.run(4, {{55, 172}});
    d.run(5, {{140, 205}});
    d.notes({"# Release",
             "The libero passes to the target. The players who did not pass open up for the attack.",
             "- *MB* leaves the net for a quick approach.",
             "- *OP* opens outside the right sideline.",
             "- The back-row *OH* gets ready for a pipe."});
    d.next();

    // The third sequence carries notes only and is kept as the last.
    d.notes({"# Three front options and a pipe",
             "The setter has the left side, the quick, the right side and the back-row attack.",
             "- Good pass: set the quick or the pipe.",
             "- Off the net: set high to the left side.",
             "_Rotation 1 is the one where the setter is deepest: practise the penetration._"});
    keep(d);
}

} // namespace

// Plays are drawn in this order, each starting over with begin on the same drawer.
void drawServeReceivePlays(PlayDrawer& draw, const KeepPlay& keep)
{
    wFormation(draw, keep);
    rotationOne(draw, keep);
}

} // namespace tactivo::samples
