// Follow-the-lines: a new sequence starts where the lines of the current one lead.

#include "animation/follow_lines.h"
#include "store/drawing_ops.h"
#include "store/part_vocabulary.h"
#include "store/undo_log.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A symbol whose box centre is (cx, cy).
kztype symbol(const char* type, int cx, int cy)
{
    // The box's top-left corner sits 11 units up and left of the centre, the offset placed() adds
    // back; centre 100,100 stores x1 = y1 = 89.
    return partValues(type, cx - 11, cy - 11, 0, 100, 1);
}

kztype line(const char* type, int x1, int y1, int x2, int y2, int arrow = 0)
{
    // Line ends go straight into the four coordinates; the arrow is set afterwards, and the cases
    // pass 1 for a line without end decoration.
    kztype v = partValues(type, x1, y1, x2, y2);
    v.arrow = arrow;
    return v;
}

// Sequence 1 holds the court and the given parts, and sequence 2 starts empty until follow() fills
// it; undo is declared after data because it is built from it.
struct FollowPlay {
    TData1 data;
    UndoLog undo{data};
    FollowPlay(const std::vector<kztype>& parts)
    {
        data.AddSequence(1, 1, false);
        data.AddSequence(2, 2, false);
        kztype court;
        court.Type = "Court";
        court.Graphicnr = 3;
        // A distinctive thickness, so the copied court in the second test cannot match by a
        // default value.
        court.thickness = 0x123456;
        AddPart(data, 1, court);
        for (const kztype& p : parts)
            AddPart(data, 1, p);
    }
    // The undo log handed over here is the one HasUndo is asked about afterwards.
    void follow() { MovePlayers(data, undo, "Attack", "Fast", 1, 1, 2); }
    // Type and box centre of every part of the new drawing after its court.
    QStringList placed() const
    {
        // Lists what landed in sequence 2, in drawing order, with corners turned back into
        // centres.
        QStringList out;
        for (const PartRow& p : data.DrawingParts(2))
            if (p.Type != QLatin1String("Court"))
                out << QString("%1 %2,%3").arg(p.Type).arg(p.x1 + 11).arg(p.y1 + 11);
        return out;
    }
};

} // namespace

TEST(FollowLines, SymbolsGoToTheEndOfTheLineThatStartsAtThem)
{
    struct Case {
        const char* what;
        std::vector<kztype> parts;
        QStringList expected;
    };
    // The two screen cases pin the reach: a line start 31 units from a symbol's centre counts and
    // 32 does not. The last case shows that one line ending nowhere leaves every symbol in place.
    const Case cases[] = {
        {"a screen starting 31 pixels away is taken",
         {symbol("Circle", 100, 100), line("pscreen", 131, 100, 200, 150)},
         {"Circle 200,150"}},
        {"a screen starting 32 pixels away is not",
         {symbol("Circle", 100, 100), line("pscreen", 132, 100, 200, 150)},
         {"Circle 100,100"}},
        {"the nearer of two players runs",
         {symbol("Circle", 100, 100), symbol("Dcircle", 115, 100), line("ploop", 120, 100, 200, 200)},
         {"Circle 100,100", "Dcircle 200,200"}},
        {"a pass moves the ball, not the player",
         {symbol("Circle", 100, 100), symbol("Ball", 100, 100), line("ppass", 100, 100, 200, 50)},
         {"Circle 100,100", "Ball 200,50"}},
        {"a run moves the player, not the ball",
         {symbol("Circle", 100, 100), symbol("Ball", 100, 100), line("ploop", 100, 100, 200, 50)},
         {"Circle 200,50", "Ball 100,100"}},
        {"a dribbled ball keeps its offset to the player",
         {symbol("Circle", 100, 100), symbol("Ball", 108, 104), line("pdribbel", 100, 100, 150, 200)},
         {"Circle 150,200", "Ball 158,204"}},
        {"a line without end decoration moves nothing",
         {symbol("Circle", 100, 100), line("ploop", 100, 100, 200, 50, 1)},
         {"Circle 100,100"}},
        {"pylons, goals and racks stay",
         {symbol("Pylon", 50, 50), symbol("Goal", 100, 100), symbol("Rack", 150, 150), line("ploop", 50, 50, 60, 60),
          line("ploop", 100, 100, 110, 110), line("pfast", 150, 150, 160, 160)},
         {"Pylon 50,50", "Goal 100,100", "Rack 150,150"}},
        {"a line of three segments leads to the end of the last",
         {symbol("Circle", 100, 100), line("loop", 100, 100, 120, 120), line("loop", 120, 120, 140, 100),
          line("ploop", 140, 100, 160, 60)},
         {"Circle 160,60"}},
        {"an unfinished line leaves everyone in place",
         {symbol("Circle", 100, 100), symbol("Ball", 200, 200), line("ploop", 100, 100, 200, 50),
          line("ppass", 200, 200, 20, 20), line("pass", 10, 10, 20, 20)},
         {"Circle 100,100", "Ball 200,200"}},
    };
    // Each case gets a fresh play, so no earlier follow() leaves parts behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FollowPlay play(c.parts);
        play.follow();
        EXPECT_EQ(play.placed(), c.expected);
    }
}

TEST(FollowLines, TheNewDrawingGetsTheCourtAndTheSymbolsOnly)
{
    kztype text = symbol("Text", 30, 30);
    text.tekst = "note";
    FollowPlay play({symbol("Ball", 20, 20), symbol("Circle", 100, 100), symbol("Ballf", 40, 40),
               line("ppass", 20, 20, 60, 60), text});
    const PartRow court = play.data.DrawingParts(1).front();
    // Both sequences get an undo step first, so the checks below can tell which one the follow
    // removed.
    play.undo.LogAdd("Attack", "Fast", 1, 1);
    play.undo.LogAdd("Attack", "Fast", 2, 1);
    play.follow();

    const std::vector<PartRow> next = play.data.DrawingParts(2);
    // Four parts: the court plus Circle, Ball and Ballf; the pass line and the text are not
    // carried over.
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[0].Type, "Court");
    EXPECT_EQ(next[0].Graphicnr, court.Graphicnr);
    EXPECT_EQ(next[0].thickness, court.thickness);
    // The balls of the current drawing were taken out and added again at its end,
    // in their order; the current sequence's undo steps went with their numbers.
    QStringList current;
    for (const PartRow& p : play.data.DrawingParts(1))
        current << QString::number(p.Partnr) + ":" + p.Type;
    // Ball (2) and Ballf (4) are gone from their old numbers and come back as 7 and 8 behind the
    // Text (6), keeping their order. The other parts keep their numbers.
    EXPECT_EQ(current, QStringList({"1:Court", "3:Circle", "5:ppass", "6:Text", "7:Ball", "8:Ballf"}));
    EXPECT_FALSE(play.undo.HasUndo("Attack", "Fast", 1));
    EXPECT_TRUE(play.undo.HasUndo("Attack", "Fast", 2));
}
