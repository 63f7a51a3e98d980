// Attack plays and the free-ball transition on the half court, net at the top.

#include "sample_plays.h"

namespace tactivo::samples {

namespace {

using namespace court;

// Each play is built by one call to begin, then the players and the ball, then moves and notes.
// The calls up to each next() form one step, and the last step ends with keep(d) instead. In
// make_sample_plays, keep finishes the drawer, stores the play under its category and name, and
// counts it even when storing fails.
void quickMiddle(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Attack", "Quick middle 31", "Play",
             {"The middle hits a quick set between positions 4 and 3.", "Fast tempo to beat the middle blocker."},
             "Middle attack", 6, 1, 14, 5, "20 min"},
            kHalf);
    // A player is known afterwards by the number given here. For example, run(3, ...) and run(4,
    // ...) below move the MB and OH placed with 3 and 4, and the libero is placed as a Circle with
    // 13.
    d.offence(2, kTarget, "S");
    d.offence(4, {55, 172}, "OH");
    d.offence(3, {150, 160}, "MB");
    d.offence(1, {236, 162}, "OP");
    d.offence(5, {100, 238}, "OH");
    d.player("Circle", 13, {150, 232});
    // The ball starts 11 units above the libero at (150, 232), on the player who makes the first
    // pass.
    d.ball({150, 221});
    // The pass ends at kTargetBall, and the setter was placed at kTarget.
    d.pass({{162, 160}, kTargetBall});
    d.run(3, {{128, 138}});
    d.run(4, {{64, 150}});
    d.notes({"# The pass",
             "The libero passes to the target. The middle starts the approach while the ball is in the air.",
             "- *MB*: first step towards the left, the angle of the run aims at the spot 3 m from the left antenna.",
             "- *OH* and *OP* approach as well: the blockers must respect three hitters.",
             "_The middle leaves early: in the air before the setter touches the ball._"});
    d.next();

    // In step two the set goes from the target to (112, 98). In the same step the middle's run
    // ends 12 units lower, at (112, 110).
    d.pass({{112, 98}}, false);
    d.run(3, {{112, 110}});
    d.run(4, {{72, 114}});
    d.notes({"# The 31",
             "A fast, low set from the setter to the middle, who is already in the air.",
             "- The ball travels flat, about half a metre above the tape.",
             "- The setter sets the ball to the hitter's hand: the middle does not wait for it.",
             "- *OH* runs a high outside approach as a decoy."});
    d.next();

    // Every attack in this file ends at y 56, towards the net at the top of the half court.
    d.attack({{150, 56}});
    // The cover moves in the same step as the attack: 5, the libero 13 and 1 close in, as the
    // notes describe.
    d.run(5, {{96, 170}});
    d.run(13, {{130, 178}});
    d.run(1, {{170, 150}});
    d.notes({"# Attack through the seam",
             "The middle hits down into the seam between the opposing middle and right blocker.",
             "- Backcourt players close in to cover the middle.",
             "_If the middle blocker commits on the 31, the next ball goes to the outside._"});
    keep(d);
}

// This play follows the same three-step pattern as quickMiddle. The back-row OH is placed as
// player 6, so run(6, ...) moves it apart from the front-row OH 4.
void pipe(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Attack", "Back-row pipe", "Play",
             {"A back-row attack from position 6 (the pipe).", "The quick middle draws the block first."},
             "Back-row attack", 6, 1, 15, 4, "20 min"},
            kHalf);
    d.offence(2, kTarget, "S");
    d.offence(4, {55, 172}, "OH");
    d.offence(3, {150, 150}, "MB");
    d.offence(1, {236, 162}, "OP");
    d.offence(6, {143, 250}, "OH");
    d.player("Circle", 13, {95, 228});
    d.ball({95, 217});
    // The libero at (95, 228) passes. The ball sits 11 units above, at (95, 217), and the pass
    // ends at kTargetBall.
    d.pass({{128, 150}, kTargetBall});
    d.run(3, {{144, 134}});
    d.run(6, {{143, 212}});
    d.notes({"# Pass and start of the pipe",
             "The libero passes. The back-row *OH* starts a long approach from the middle of the back court.",
             "- *MB* runs a quick in front of the setter to pull the middle blocker.",
             "- The pipe hitter waits deep: the approach needs room."});
    d.next();

    // The set runs from the target through (168, 132) to (143, 154), on the pipe hitter's x. In
    // this step the hitter's run ends at (143, 170), 16 units below the end of the set.
    d.pass({{168, 132}, {143, 154}});
    d.run(3, {{148, 108}});
    d.run(6, {{143, 170}});
    d.run(4, {{70, 116}});
    d.run(1, {{220, 116}});
    d.notes({"# The pipe set",
             "A fast, medium-high set to the middle of the court, about a metre in front of the attack line.",
             "- The hitter takes off *behind* the attack line (the 3 m line) and may land in front of it.",
             "- The set must be off the net: the hitter contacts the ball in front of the body.",
             "_Call it early: \"Pipe!\" tells the setter the back row is coming._"});
    d.next();

    d.attack({{126, 56}});
    d.notes({"# The pipe attack",
             "The hitter broad-jumps forward and hits deep middle, between the blockers still busy with the quick.",
             "- A take-off in front of the 3 m line is a fault.",
             "- The whole team covers in a half circle behind the hitter."});
    keep(d);
}

// This play has four steps: the free ball, the pass, the set and the attack. It starts with all
// six players in base, three at y 110 and three deep.
void freeBall(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Attack", "4-2 free ball transition", "Play",
             {"From base defence to attack after a free ball.", "4-2 system: the front-row setter sets."},
             "Transition", 6, 1, 12, 4, "15 min"},
            kHalf);
    d.offence(4, {75, 110}, "OH");
    d.offence(3, {143, 110}, "MB");
    d.offence(2, {211, 110}, "S");
    d.offence(5, {75, 240}, "OH");
    d.offence(6, {143, 262}, "S2");
    d.offence(1, {211, 240}, "MB");
    // The first pass ends at (143, 226), 11 units above the spot (143, 237) that S2 reaches in the
    // same step.
    d.ball({92, 24});
    d.pass({{120, 120}, {143, 226}});
    d.run(4, {{58, 168}});
    d.run(3, {{140, 162}});
    // The setter 2 runs to kTarget, which puts it where the next step's pass to kTargetBall
    // arrives.
    d.run(2, {kTarget});
    d.run(5, {{80, 212}});
    d.run(6, {{143, 237}});
    d.run(1, {{206, 212}});
    d.notes({"# Free ball!",
             "The opponent sends an easy ball over. Everyone calls \"Free!\" and leaves the block.",
             "- Front row: the hitters drop to the attack line and beyond, the setter goes to the target.",
             "- Back row: three passers spread across the court.",
             "_Move while the ball is on the other side: be still when it crosses the net._"});
    d.next();

    d.pass({{160, 160}, kTargetBall});
    d.run(3, {{150, 140}});
    d.notes({"# Pass to the setter",
             "An easy ball must be a perfect pass: high, to the target.",
             "- The setter stands with the right shoulder to the net.",
             "- *MB* starts the quick approach, *OH* waits outside the court."});
    d.next();

    // The set to the left ends at (68, 100), with OH 4 running to (72, 114) in the same step.
    d.pass({{120, 112}, {68, 100}});
    d.run(4, {{72, 114}});
    d.run(3, {{150, 104}});
    d.run(5, {{92, 178}});
    d.run(6, {{130, 196}});
    d.run(1, {{178, 180}});
    d.notes({"# Set and approach",
             "The setter sets the left side; the middle runs a quick in front.",
             "- The back row moves up to cover the hitter."});
    d.next();

    d.attack({{196, 56}});
    d.notes({"# Attack",
             "Cross-court attack. A free ball should give the team its best attack.",
             "_Count: a point from a free ball is a point the team must win._"});
    keep(d);
}

} // namespace

// Draws the three attack plays in a fixed order; each is passed to keep once it is complete.
void drawAttackPlays(PlayDrawer& draw, const KeepPlay& keep)
{
    quickMiddle(draw, keep);
    pipe(draw, keep);
    freeBall(draw, keep);
}

} // namespace tactivo::samples
