// Team defence on the full court: our team on the bottom half, the attacking
// team (in the defence colour) on the top half, facing us.

#include "sample_plays.h"

namespace tactivo::samples {

namespace {

using namespace court;

// On the full court, defence() places the attacking team and offence() places ours. Numbers are
// per team, so run(4, ...) moves our OH while runDefence(4, ...) moves theirs.
void perimeter(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Defense", "Perimeter vs outside hitter", "Play",
             {"Perimeter defence against a set to the opponent's outside hitter.",
              "Two blockers, four defenders on the edges of the court."},
             "Team defence", 8, 1, 14, 5, "25 min"},
            kFull);
    // Their setter at their target, their outside hitter ready on their left (our right).
    d.defence(2, {116, 164}, "S");
    d.defence(4, {206, 118}, "OH");
    d.defence(3, {152, 166}, "MB");
    // Our base: front row at the net, back row deep.
    d.offence(4, {98, 194}, "OH");
    d.offence(3, {144, 194}, "MB");
    d.offence(2, {190, 194}, "OP");
    d.offence(5, {94, 282}, "OH");
    d.player("Circle", 13, {144, 296});
    d.offence(1, {194, 282}, "S");
    // The ball starts 11 units above their setter at (116, 164). The set ends at (204, 160),
    // beside their OH, whose runDefence path in this step ends at (202, 170).
    d.ball({116, 153});
    d.pass({{170, 128}, {204, 160}});
    d.runDefence(4, {{210, 150}, {202, 170}}, true);
    // Our blockers 3 and 2 slide along the front-row line at y 194, to x 182 and x 206, towards
    // their hitter at x 202.
    d.run(3, {{182, 194}});
    d.run(2, {{206, 194}});
    d.run(4, {{96, 232}});
    d.run(5, {{84, 262}});
    d.run(13, {{150, 314}});
    d.run(1, {{204, 266}});
    d.notes({"# Read the set",
             "The set goes high to the opponent's outside hitter. Our team moves from base to the perimeter.",
             "- *OP* sets the block on the hitter's line, *MB* closes the block to the inside.",
             "- The off-blocker (*OH* front) drops to the attack line for the sharp cross and the tip.",
             "- Back row: line digger deep on the right, libero on the end line, cross digger left.",
             "_Be still and low when the hitter swings._"});
    d.next();

    // The attack ends at (84, 252), 10 units above the cross digger 5, who stands at (84, 262)
    // after the first step's run.
    d.attack({{84, 252}});
    d.notes({"# The attack",
             "The block takes away the middle of the court. The hitter goes cross court, into the cross digger.",
             "- The shadow of the block (behind it) needs no defender.",
             "- Defenders stand on the edges of the court and read the hitter's shoulder.",
             "_The line digger owns the sideline behind the outside blocker._"});
    d.next();

    // The dig ends at (150, 205), 11 units above the setter's new spot at (150, 216).
    d.pass({{110, 200}, {150, 205}});
    d.run(1, {{150, 216}});
    d.run(3, {{184, 232}});
    d.run(2, {{224, 226}});
    d.notes({"# Dig and transition",
             "The cross digger digs high to the middle of the court, 2 m off the net.",
             "- The setter runs in from the right back to the dig and sets the transition attack.",
             "- The blockers turn and open up to attack.",
             "_A high dig to the middle is always right: it gives the team time._"});
    keep(d);
}

// On the half court, net at the top: our attack, and the cover behind it.
void hitterCover(PlayDrawer& d, const KeepPlay& keep)
{
    d.begin({"Defense", "Cover the outside hitter", "Play",
             {"Three close and two deep: the cup behind our own attacker.",
              "Blocked balls are played again, not lost."},
             "Attack cover", 8, 1, 12, 4, "15 min"},
            kHalf);
    // Here defence() places only two opposing blockers at y 70. runDefence slides them to (74, 70)
    // and (96, 70), towards our OH.
    d.offence(2, {172, 108}, "S");
    d.offence(4, {55, 176}, "OH");
    d.offence(3, {148, 140}, "MB");
    d.offence(1, {236, 162}, "OP");
    d.offence(5, {95, 248}, "OH");
    d.player("Circle", 13, {160, 244});
    d.defence(2, {112, 70}, "OP");
    d.defence(3, {150, 70}, "MB");
    d.ball({172, 97});
    // This is the same set to (68, 100) as in the free-ball play, with OH 4 running to (70, 112).
    d.pass({{120, 112}, {68, 100}});
    d.run(4, {{70, 112}});
    d.run(3, {{148, 106}});
    d.runDefence(2, {{74, 70}});
    d.runDefence(3, {{96, 70}});
    d.run(5, {{74, 166}});
    d.run(13, {{116, 204}});
    d.run(1, {{196, 170}});
    d.notes({"# Set to the left side",
             "The moment the setter sets outside, everyone who is not attacking moves towards the hitter.",
             "- Back-row *OH* comes close behind the hitter, the libero to the middle of the cup.",
             "- *OP* comes inside to cover the deep ball.",
             "_Cover is a habit: it starts on the set, not on the block._"});
    d.next();

    // The attack ends at (80, 86), below the blockers at y 70 and so on our side, matching the
    // blocked ball in the notes.
    d.attack({{80, 86}});
    d.run(3, {{112, 132}});
    d.run(2, {{136, 124}});
    d.run(1, {{156, 176}});
    d.notes({"# The block",
             "The opponents put up a double block and the ball comes back.",
             "- Close cover: back-row *OH*, *MB* after landing and the setter, within 2 m of the hitter.",
             "- Deep cover: the libero and *OP*, 4 to 5 m from the net.",
             "- Low and still, hands ready, eyes on the blockers' hands."});
    d.next();

    // The blocked ball drops from (70, 130) to (74, 155), while the setter runs back to (170,
    // 118).
    d.pass({{70, 130}, {74, 155}}, false);
    d.run(2, {{170, 118}});
    d.notes({"# Dig the blocked ball",
             "The blocked ball drops in front of the cover. The nearest cover player digs it up; the setter "
             "hurries back to the target.",
             "_A low ball off the block is played high: first up, then to the target._"});
    d.next();

    // The dig ends at (170, 107), 11 units above the setter's spot (170, 118) from the step
    // before.
    d.pass({{112, 180}, {170, 107}});
    d.run(4, {{50, 150}});
    d.notes({"# Play it again",
             "A high dig to the middle of the court; the setter sets a second attack.",
             "- The hitter backs off the net at once for the next approach.",
             "- Count the saved balls in a scrimmage: each one is a second chance."});
    keep(d);
}

} // namespace

// Draws the perimeter play first, then the hitter cover, and hands each to keep.
void drawDefencePlays(PlayDrawer& draw, const KeepPlay& keep)
{
    perimeter(draw, keep);
    hitterCover(draw, keep);
}

} // namespace tactivo::samples
