// Drills: serving, ball control and serve receive in small groups.

#include "sample_plays.h"

namespace tactivo::samples {

namespace {

using namespace court;

// Light fills (0x00BBGGRR) that keep the players and the ball readable on top.
constexpr int kPaleGreen = 0x98FB98, kSkyBlue = 0xFACE87, kSalmon = 0x7AA0FF;

// Three servers stand at y 342 on the full court, and each gets a step of their own. The last
// argument of attack runs 0, 1 and 2 in the order the three balls were placed, the same order as
// servers 1 to 3 in the notes.
void floatServeTargets(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Drills", "Float serve targets", "Drill",
             {"Three servers aim float serves at three target zones.",
              "Points for the zone, none for the court, minus for errors."},
             "Serve", 3, 3, 10, 4, "15 min"},
            kFull);
    // Zone 1 and zone 5 deep, zone 2 short: where the receiving team is weakest.
    d.zone({74, 38}, {118, 84}, kPaleGreen);
    // Each zone is given by two corners and a fill. Each serve ends inside its zone: for example,
    // (96, 61) lies in the first zone, which runs from (74, 38) to (118, 84).
    d.zone({170, 38}, {214, 84}, kSkyBlue);
    d.zone({76, 136}, {124, 176}, kSalmon);
    d.offence(1, {88, 342});
    d.offence(2, {144, 342});
    d.offence(3, {200, 342});
    // Each ball starts 10 units right of and 11 units above its server: server 1 is at (88, 342),
    // so its ball is at (98, 331).
    d.ball({98, 331});
    d.ball({154, 331});
    d.ball({210, 331});
    d.attack({{96, 61}}, 0);
    d.notes({"# Zone 1, deep",
             "Server 1 aims a float serve at zone 1 (green), deep in the receivers' right back corner.",
             "- Toss low and in front of the hitting shoulder.",
             "- Contact the middle of the ball with a firm hand and stop the arm: no spin.",
             "_A ball that floats dips and wobbles: the passer cannot read it._"});
    d.next();

    d.attack({{192, 61}}, 1);
    d.notes({"# Zone 5, deep",
             "Server 2 aims at zone 5 (blue), the deep corner on the other side.",
             "- Face the target with the feet and shoulders before the toss.",
             "- *Scoring*: 3 points in the zone, 1 point in the court, -1 for an error."});
    d.next();

    d.attack({{100, 156}}, 2);
    d.notes({"# Short to zone 2",
             "Server 3 aims a short float just over the net into zone 2 (red).",
             "- Same toss, less follow-through: the ball must still clear the tape.",
             "_Short serves pull the opposing hitter into the pass._"});
    d.next();

    // Server 1 goes from (88, 342) through (116, 330) to (144, 342), which was server 2's spot.
    // Server 3 returns via (144, 358), below the line, to (88, 342).
    d.run(1, {{116, 330}, {144, 342}}, true);
    d.run(2, {{172, 330}, {200, 342}}, true);
    d.run(3, {{144, 358}, {88, 342}}, true);
    d.notes({"# Rotate",
             "The servers fetch their balls and move one place to the right; server 3 goes to the left.",
             "- Play to 21 points; change the target zones each round.",
             "- Harder: a passer in every zone, who must not move to the ball."});
    d.next();

    // The last step holds only notes before keep stores the play.
    d.notes({"# Next round",
             "Everyone serves at a new zone. Keep the score per player."});
    keep(d);
}

// Three players A, B and C work on the half court. The hit, the dig and the set take three steps,
// followed by a rotation step and a notes-only step.
void threePersonPepper(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Drills", "Three-person pepper", "Drill",
             {"Hit, dig, set among three players.", "Ball control and reading the hitter."},
             "Ball control", 3, 1, 10, 4, "10 min"},
            kHalf);
    d.offence(1, {143, 150}, "A");
    d.offence(2, {100, 246}, "B");
    d.offence(3, {190, 212}, "C");
    d.ball({143, 139});
    // The hit ends at (100, 236), 10 units above B at (100, 246).
    d.attack({{100, 236}});
    d.notes({"# A hits to B",
             "A hits a controlled down ball at B from about 5 m.",
             "- The hitter uses a full arm swing at half speed.",
             "- B shuffles to get the ball in front of the body, low and still."});
    d.next();

    // The dig ends at (190, 202), 10 units above C at (190, 212).
    d.pass({{150, 170}, {190, 202}});
    d.notes({"# B digs to C",
             "B digs the ball high to C, who stands between the two others.",
             "- Platform angled to C, the dig goes up at least 3 m.",
             "_Dig high: height is time for the setter._"});
    d.next();

    // The set ends at (143, 139), the spot where the ball started, above A.
    d.pass({{180, 120}, {143, 139}});
    d.notes({"# C sets A",
             "C sets A with a high set, A hits again: now at C or at B.",
             "- The hitter chooses the target at the last moment: the diggers must read the shoulder.",
             "- Count the contacts without an error: 30 is a good group."});
    d.next();

    // Each one ends just past the spot it takes over, so every arrow stays in sight.
    d.run(1, {{104, 196}, {88, 258}}, true);
    // A ends at (88, 258), beyond B's (100, 246), and B ends at (204, 222), beyond C's (190, 212).
    d.run(2, {{150, 258}, {204, 222}}, true);
    d.run(3, {{200, 166}, {160, 150}}, true);
    d.notes({"# Rotate",
             "After 10 hits every player moves on: hitter to digger, digger to setter, setter to hitter."});
    d.next();

    d.notes({"# New roles",
             "C is now the hitter, A the digger and B the setter. Keep going until every player has had each role three times.",
             "_Coaches: watch the feet of the digger, not the arms._"});
    keep(d);
}

// The roles S, P and T are labelled, and players 4 and 5 are placed unlabelled next to S and P.
// The ball goes from S's serve to P, then from P's pass to T, and then T carries it back.
void butterfly(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Drills", "Butterfly serve and pass", "Drill",
             {"Serve, pass and target, and everyone follows the ball.", "A classic warm-up for serve receive."},
             "Serve receive", 6, 4, 10, 5, "15 min"},
            kFull);
    d.offence(1, {110, 22}, "S");
    d.offence(4, {140, 22});
    d.offence(2, {110, 270}, "P");
    d.offence(5, {84, 300});
    d.offence(3, {172, 200}, "T");
    d.ball({121, 14});
    // The serve ends at (110, 259), 11 units above P at (110, 270).
    d.attack({{110, 259}});
    d.notes({"# Serve",
             "S serves across the net to the passer P.",
             "- Start with easy serves; speed up when the passes reach the target.",
             "- The next server and the next passer wait beside the lines."});
    d.next();

    d.pass({{150, 232}, {172, 189}});
    // The server runs down x 56, from y 40 at the top to y 318, past P's line at y 270.
    d.run(1, {{56, 40}, {56, 318}});
    d.notes({"# Pass, and follow your serve",
             "P passes to the target T at the net. The server runs round the post to the passing line.",
             "- The pass is high, a metre off the net, right of the middle.",
             "_Follow your ball: serve, then pass; pass, then target._"});
    d.next();

    d.run(2, {{172, 210}});
    // carry moves T with the ball through (176, 120) to (168, 30), towards the serving side where
    // S started at y 22.
    d.carry(3, {{176, 120}, {168, 30}});
    d.notes({"# Target to the serving line",
             "T catches the pass and carries the ball under the net to the serving line; P becomes the target.",
             "- The next pair starts when the ball is back at the serving line."});
    d.next();

    d.notes({"# Next round",
             "The player who was the target now serves, the server waits to pass.",
             "- Count good passes: 10 passes to the target and the groups change sides."});
    keep(d);
}

} // namespace

// Draws the three drills in a fixed order, and hands each to keep.
void drawDrills(PlayDrawer& draw, const KeepPlay& keep)
{
    floatServeTargets(draw, keep);
    threePersonPepper(draw, keep);
    butterfly(draw, keep);
}

} // namespace tactivo::samples
