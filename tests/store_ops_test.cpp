// Drawing store operations and the undo log.

#include "store/part_vocabulary.h"
#include "render/texts.h"
#include "store/court_colours.h"
#include "store/drawing_ops.h"
#include "store/undo_log.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Builds a part's values through partValues; the end point and graphic default to zero, which
// suits parts placed by one point.
kztype part(const char* type, int x1, int y1, int x2 = 0, int y2 = 0, int graphic = 0)
{
    return partValues(type, x1, y1, x2, y2, graphic);
}

// A play of one sequence that already holds its court as part 1, so the first part a test adds is
// number 2. data is declared before undo because undo is built from it.
struct Sketch {
    TData1 data;
    UndoLog undo{data};
    RecordingFrontEnd front;
    const QString cat = "Attack", play = "Fast";

    Sketch()
    {
        data.AddSequence(1, 1, false);
        AddPart(data, 1, part("Court", 0, 0));
    }
    // Lists sequence d as "number:type" in the order DrawingParts returns, so each expectation
    // checks both the numbering and the order.
    QStringList types(int d = 1) const
    {
        QStringList t;
        for (const PartRow& p : data.DrawingParts(d))
            t << QString::number(p.Partnr) + ":" + p.Type;
        return t;
    }
    // A three-segment pass line; returns the number of its "ppass" part.
    int passLine(int x = 10, int y = 10)
    {
        // Each segment starts where the previous one ends: with the defaults the points are
        // (10,10), (20,10), (30,20) and (40,10), which gives the bounds {10, 10, 40, 20} used in
        // SelectionQueries.
        AddPart(data, 1, part("pass", x, y, x + 10, y));
        AddPart(data, 1, part("pass", x + 10, y, x + 20, y + 10));
        return AddPart(data, 1, part("ppass", x + 20, y + 10, x + 30, y));
    }
    void select(int partnr) { SetSelected(data, 1, partnr, 1); }
    // Reads part partnr of sequence 1; the part must exist, because the result of find is
    // dereferenced directly.
    PartRow at(int partnr) const { return *data.PartsDataset1.find({1, partnr}); }
};

} // namespace

TEST(DrawingOps, ChainsAreDeletedFromTheirEndBackwards)
{
    Sketch s;
    // The court is part 1, so the three segments are 2, 3 and 4 and the "ppass" end is 4.
    const int end = s.passLine();
    EXPECT_EQ(end, 4);
    EXPECT_EQ(s.at(2).x2, s.at(3).x1);
    // Deleting through the end part removes the whole chain and leaves only the court.
    DeleteWithChain(s.data, 1, end, "ppass");
    EXPECT_EQ(s.types(), QStringList{"1:Court"});

    // Through a middle segment: it and the segments before it go, not the later ones.
    s.passLine();
    DeleteWithChain(s.data, 1, 3, "pass");
    EXPECT_EQ(s.types(), QStringList({"1:Court", "4:ppass"}));

    // The new number is one above the highest part still present (4), although 2 and 3 are free.
    const int ball = AddPart(s.data, 1, part("Ball", 5, 5));
    EXPECT_EQ(ball, 5);
    // A type that is not part of a chain removes only itself, so nothing visible changes.
    DeleteWithChain(s.data, 1, ball, "Ball");
    EXPECT_EQ(s.types(), QStringList({"1:Court", "4:ppass"}));
}

TEST(DrawingOps, SelectionQueries)
{
    Sketch s;
    const int line = s.passLine();                      // parts 2..4
    AddPart(s.data, 1, part("poly", 100, 100, 150, 100));
    AddPart(s.data, 1, part("poly", 150, 100, 120, 150));
    const int poly = AddPart(s.data, 1, part("ppoly", 120, 150, 100, 100));
    for (int p = 2; p <= 4; ++p)
        s.select(p);
    // The three selected segments of one line count as a single object, reported by its "ppass"
    // part.
    EXPECT_EQ(CountSelectedObjects(s.data, 1), 1);
    EXPECT_EQ(GetSingleSelected(s.data, 1), std::pair(QString("ppass"), line));
    EXPECT_EQ(SelectionBounds(s.data, 1), (Bounds{10, 10, 40, 20}));
    EXPECT_EQ(ObjectBounds(s.data, 1, line, "ppass"), (Bounds{10, 10, 40, 20}));
    ClearSelection(s.data, 1);
    // ClearSelection leaves Selected at 3 on a segment, and the next line shows that 3 is not
    // counted as selected.
    EXPECT_EQ(s.at(2).Selected, 3);
    EXPECT_EQ(CountSelectedObjects(s.data, 1), 0);
    for (int p = 5; p <= 7; ++p)
        s.select(p);
    EXPECT_EQ(GetSingleSelected(s.data, 1), std::pair(QString("ppoly"), poly));
    const int ball = AddPart(s.data, 1, part("Ball", 5, 5));
    s.select(ball);
    EXPECT_EQ(CountSelectedObjects(s.data, 1), 2);
    // With two objects selected there is no single one: an empty type and -1.
    EXPECT_EQ(GetSingleSelected(s.data, 1), std::pair(QString(), -1));
}

TEST(DrawingOps, MoveSelectionBoundsAndSnap)
{
    struct Case {
        int x, y, dx, dy;
        bool snap;
        bool second;  // a second selected object
        bool moves;
        int nx, ny;
    };
    // Each case gives the start point, the step, whether to snap, whether to add a second object,
    // and the expected result. In the snap case 12+1=13 moves to 15 and y 12 moves to 10, the
    // nearest multiples of 5.
    const Case cases[] = {
        {0, 50, -1, 0, false, false, false, 0, 50},   // min x 0 moved left: refused
        {0, 50, 1, 0, false, false, true, 1, 50},
        {12, 12, 1, 0, true, false, true, 15, 10},    // grid step 3 is raised to 5
        {12, 12, 1, 0, true, true, true, 13, 12},     // two objects: no snapping
        {280, 50, 10, 0, false, false, false, 280, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " by " << c.dx << "," << c.dy);
        Sketch s;
        const int player = AddPart(s.data, 1, part("Circle", c.x, c.y, 0, 100, 3));
        s.select(player);
        if (c.second)
            s.select(AddPart(s.data, 1, part("Ball", 100, 100)));
        // A refused move leaves the part where it was, shows one message and records no undo step;
        // a move that succeeds records one.
        const bool moved = MoveSelection(s.data, s.undo, s.front, s.cat, s.play, c.snap, c.dx, c.dy, 1, 3);
        EXPECT_EQ(moved, c.moves);
        EXPECT_EQ(s.at(player).x1, c.nx);
        EXPECT_EQ(s.at(player).y1, c.ny);
        EXPECT_EQ(s.front.messages.size(), c.moves ? 0 : 1);
        if (!c.moves) {
            EXPECT_EQ(s.front.messages.value(0), "Move outside the sketch not possible");
        }
        EXPECT_EQ(s.undo.HasUndo(s.cat, s.play, 1), c.moves);
    }
}

TEST(DrawingOps, FlipAndMirror)
{
    struct Case {
        const char* mode;
        int court, x1, y1, rotation;
        int newCourt, nx1, ny1, newRotation;
    };
    // Rotations follow the expected values: Flip gives 180 minus the angle, modulo 360 (200
    // becomes -20, which is 340), and Mirror gives 360 minus the angle (90 becomes 270).
    const Case cases[] = {
        {"Mirror", 0, 0, 50, 90, 0, 269, 50, 270},
        {"Flip", 0, 30, 50, 90, 1, 30, 291, 90},
        {"Flip", 6, 30, 50, 30, 6, 30, 291, 150},
        {"Flip", 7, 30, 0, 0, 6, 30, 341, 180},
        {"Flip", 10, 30, 0, 200, 9, 30, 341, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " court " << c.court);
        Sketch s;
        SetCourt(s.data, 1, c.court);
        kztype player = part("Circle", c.x1, c.y1, 0, 100, 2);
        player.rotation = c.rotation;
        const int p = AddPart(s.data, 1, player);
        const int line = AddPart(s.data, 1, part("ploop", 10, 20, 100, 200));
        kztype text = part("Text", 40, 60);
        text.tekst = "Serve";
        text.fontname = "Arial";
        text.thickness = 10;
        const int t = AddPart(s.data, 1, text);
        FlipDrawing(s.data, c.mode, 1);
        EXPECT_EQ(GetCourtGraphicnr(s.data, 1), c.newCourt);
        EXPECT_EQ(s.at(p).x1, c.nx1);
        EXPECT_EQ(s.at(p).y1, c.ny1);
        EXPECT_EQ(s.at(p).rotation, c.newRotation);
        const bool flip = QString(c.mode) == "Flip";
        EXPECT_EQ(s.at(line).y1, flip ? 341 : 20);
        EXPECT_EQ(s.at(line).x2, flip ? 100 : 189);
        // Text is reflected so that its far edge lands where its near edge was: Flip gives 362
        // minus y minus the text height, Mirror 293 minus x minus the text width.
        EXPECT_EQ(flip ? s.at(t).y1 : s.at(t).x1,
                  flip ? 362 - 60 - textheight("Serve", "Arial", 0, 10) : 293 - 40 - textwidth("Serve", "Arial", 0, 10));
    }
}

TEST(DrawingOps, TagsFollowThePreviousSequence)
{
    Sketch s;
    s.data.AddSequence(2, 2, false);
    AddPart(s.data, 2, part("Court", 0, 0));
    kztype a = part("Circle", 10, 10, 0, 100, 1);
    a.tagnr = 5;
    kztype b = a;
    b.tagnr = 9;
    AddPart(s.data, 1, a);
    AddPart(s.data, 1, b);
    // Tags 5 and 9 are used in sequence 1, so a fresh tag is 10, one above the highest.
    EXPECT_EQ(AssignTagnr(s.data, "Circle", 1, 1), 10);
    // The calls that name sequence 2 return tags of sequence 1 not yet present there: 5 first,
    // then 9 once a part tagged 5 has been added.
    EXPECT_EQ(AssignTagnr(s.data, "Circle", 1, 2), 5);
    AddPart(s.data, 2, a);
    EXPECT_EQ(AssignTagnr(s.data, "Circle", 1, 2), 9);
    EXPECT_EQ(AssignTagnr(s.data, "Circle", 2, 2), 10);
    EXPECT_TRUE(TagUsed(s.data, 2, 5));
    // Sequence 1 holds only the court and circles, so no line parts are counted.
    EXPECT_EQ(CountLineParts(s.data, 1), 0);
}

TEST(Undo, ToggleWithoutHistoryAndNumbersOfAddedBack)
{
    Sketch s;
    const int player = AddPart(s.data, 1, part("Circle", 10, 10, 0, 100, 4));
    s.undo.LogAdd(s.cat, s.play, 1, 1);
    // "Showhis" off: undo, then the same key redoes it.
    s.undo.UndoRange(s.cat, s.play, 1, 1, 1);
    EXPECT_EQ(s.types(), QStringList{"1:Court"});
    EXPECT_TRUE(s.undo.HasRedo(s.cat, s.play, 1));
    const int redo = s.undo.FirstRedoNr(s.cat, s.play, 1);
    // The redo brings the circle back under its old number 2, because no higher number exists.
    s.undo.RedoRange(s.cat, s.play, 1, redo, redo);
    EXPECT_EQ(s.types(), QStringList({"1:Court", "2:Circle"}));
    EXPECT_EQ(player, 2);

    // Deleted, restored at the end with a new number, and the log follows it.
    AddPart(s.data, 1, part("Ball", 50, 50));
    s.undo.LogDelete(s.cat, s.play, 1, "Circle", 2, 1);
    DeletePart(s.data, 1, 2);
    s.undo.UndoRange(s.cat, s.play, 1, 2, 2);
    // The restored circle comes after the ball with the new number 4, not its old 2.
    EXPECT_EQ(s.types(), QStringList({"1:Court", "3:Ball", "4:Circle"}));
    s.undo.RedoRange(s.cat, s.play, 1, 2, 2);
    // The redo removes part 4, so the log has followed the renumbering.
    EXPECT_EQ(s.types(), QStringList({"1:Court", "3:Ball"}));
}

TEST(Undo, NewRecordingCutsTheRedoSteps)
{
    Sketch s;
    for (int i = 0; i < 3; ++i) {
        AddPart(s.data, 1, part("Circle", 10 * i, 10, 0, 100, i + 1));
        s.undo.LogAdd(s.cat, s.play, 1, 1);
    }
    s.undo.UndoRange(s.cat, s.play, 1, 3, 3);
    // Each LogAdd took the next step number, 1 to 3; undoing step 3 makes it the first redo step.
    EXPECT_EQ(s.undo.FirstRedoNr(s.cat, s.play, 1), 3);
    AddPart(s.data, 1, part("Ball", 1, 1));
    s.undo.LogAdd(s.cat, s.play, 1, 1);
    EXPECT_FALSE(s.undo.HasRedo(s.cat, s.play, 1));
    // The new recording reused step 3 and discarded the redo step, so the log still ends at 3.
    EXPECT_EQ(s.undo.LastUndoNr(s.cat, s.play, 1), 3);
    const QStringList lines = s.undo.HistoryLines(s.cat, s.play, 1);
    ASSERT_EQ(lines.size(), 3);
    // History lines come newest first; a "Circle" part is recorded as "Add player".
    EXPECT_TRUE(lines[0].endsWith("Undo\t\tAdd ball"));
    EXPECT_TRUE(lines[2].endsWith("Undo\t\tAdd player"));

    // Undoing all three removes them newest first.
    s.undo.UndoRange(s.cat, s.play, 1, 1, 3);
    EXPECT_EQ(s.types(), QStringList{"1:Court"});
}

TEST(Undo, GroupsAndChains)
{
    Sketch s;
    SetCourt(s.data, 1, 0);
    const int line = s.passLine();
    const int ball = AddPart(s.data, 1, part("Ball", 50, 50));
    // A snapshot of every row taken before the flip. The loop below compares by index, so it
    // relies on the flip and its undo keeping the order of the rows.
    const auto before = s.data.PartsDataset1.rows();

    // Flip: everything selected, the court comes along.
    for (const PartRow& p : s.data.DrawingParts(1))
        if (p.Type != "Court")
            s.select(p.Partnr);
    s.undo.LogGroup(s.cat, s.play, 1, "Flip", 1);
    FlipDrawing(s.data, "Flip", 1);
    // The flip also changes the court's graphic number, and the undo below restores it.
    EXPECT_EQ(GetCourtGraphicnr(s.data, 1), 1);
    s.undo.UndoRange(s.cat, s.play, 1, 1, 1);
    EXPECT_EQ(GetCourtGraphicnr(s.data, 1), 0);
    const auto after = s.data.PartsDataset1.rows();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].y1, before[i].y1);
        EXPECT_EQ(after[i].y2, before[i].y2);
    }

    // Delete selection: undo brings the parts back in their order, at the end.
    s.undo.LogGroup(s.cat, s.play, 1, "Delete selection", 1);
    DeleteSelected(s.data, 1);
    EXPECT_EQ(s.types(), QStringList{"1:Court"});
    // (The undone flip was a redo step: the new recording took its number.)
    EXPECT_EQ(s.undo.LastUndoNr(s.cat, s.play, 1), 1);
    s.undo.UndoRange(s.cat, s.play, 1, 1, 1);
    // Parts restored by the group undo come back in their old order and take 2 to 5 again, since
    // only the court remains.
    EXPECT_EQ(s.types(), QStringList({"1:Court", "2:pass", "3:pass", "4:ppass", "5:Ball"}));

    // A line recorded through its "p" part holds the whole chain.
    s.undo.LogDelete(s.cat, s.play, 1, "ppass", 4, 1);
    DeleteWithChain(s.data, 1, 4, "ppass");
    EXPECT_EQ(s.types(), QStringList({"1:Court", "5:Ball"}));
    const int step = s.undo.LastUndoNr(s.cat, s.play, 1);
    s.undo.UndoRange(s.cat, s.play, 1, step, step);
    // Undoing the chain delete rebuilds all three segments after the ball, as 6, 7 and 8.
    EXPECT_EQ(s.types(), QStringList({"1:Court", "5:Ball", "6:pass", "7:pass", "8:ppass"}));
    (void)line;
    (void)ball;
}

TEST(Undo, ChangeRenumbersForARebuiltChain)
{
    Sketch s;
    const int end = s.passLine();                  // 2, 3, 4
    AddPart(s.data, 1, part("Ball", 50, 50));      // 5
    // Logging a change to a line records one undo row for each part of its chain.
    s.undo.LogChange(s.cat, s.play, 1, 3, "point", "Move", "ppass", end, 1);
    const auto rows = s.data.UndoDataSet1.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Command, "Move line point");
    // The rows carry the numbers the rebuilt chain will get above the ball (6 to 8), listed from
    // the end part back.
    EXPECT_EQ(rows[0].Partnr, 8);
    EXPECT_EQ(rows[1].Partnr, 7);
    EXPECT_EQ(rows[2].Partnr, 6);
}

TEST(Undo, HistoryLineLayout)
{
    struct Case {
        int step;
        QString expected;
    };
    TData1 data;
    UndoLog undo(data);
    const QDateTime then(QDate(2026, 1, 1), QTime(10, 0, 0));
    // Tabs after the step number keep the columns aligned: three after a two-digit step, two after
    // three digits, one after six.
    for (const Case& c : {Case{10, "\t10\t\t\t01:05\t\t\tUndo\t\tMove player"},
                          Case{100, "\t100\t\t01:05\t\t\tUndo\t\tMove player"},
                          Case{100000, "\t100000\t01:05\t\t\tUndo\t\tMove player"}}) {
        data.UndoDataSet1.clear();
        UndoRow r;
        r.Category = "C";
        r.Drillname = "P";
        r.Sequence = 1;
        r.Undonr = c.step;
        r.Undosubnr = 1;
        r.Action = "Undo";
        r.Command = "Move player";
        r.TST = then;
        data.UndoDataSet1.insert(r);
        // An age of 3665 seconds shows as 01:05; at age zero the time field is left empty.
        EXPECT_EQ(undo.HistoryLines("C", "P", 1, then.addSecs(3665)), QStringList{c.expected});
        EXPECT_EQ(undo.HistoryLines("C", "P", 1, then), QStringList{QString(c.expected).replace("01:05", "")});
    }
}

TEST(CourtColours, TwinsAndTheChoiceWrittenAsOneStep)
{
    // Each pair is a grey court and its coloured twin; both functions leave a court that is
    // already of the wanted kind unchanged.
    for (const auto& [grey, coloured] : {std::pair{0, 3}, {1, 4}, {2, 5}, {6, 9}, {7, 10}, {8, 11}, {12, 13}}) {
        EXPECT_EQ(colouredCourt(grey), coloured);
        EXPECT_EQ(colouredCourt(coloured), coloured);
        EXPECT_EQ(greyCourt(coloured), grey);
        EXPECT_EQ(greyCourt(grey), grey);
    }

    Sketch s;
    s.data.AddSequence(2, 2, false);
    AddPart(s.data, 2, part("Court", 0, 0));
    for (int d : {1, 2}) {
        kztype v = valuesOf(*s.data.PartsDataset1.find({d, 1}));
        v.Graphicnr = 3;
        // The court keeps a colour in thickness, which the grey choice below must leave alone.
        v.thickness = 0x111111;
        UpdatePart(s.data, d, 1, v);
    }
    const auto court = [&](int d) { return *s.data.PartsDataset1.find({d, 1}); };

    // Black and white for one sequence: the grey twin, the colours kept.
    CourtColourChoice grey{true, 1, 2, 3, 4};
    // A choice whose first field is true switches only sequence 1 to its grey twin (3 becomes 0)
    // and keeps the stored colours; sequence 2 stays at 3.
    EXPECT_TRUE(ApplyCourtColours(s.data, s.undo, s.cat, s.play, 1, false, grey));
    EXPECT_EQ(court(1).Graphicnr, 0);
    EXPECT_EQ(court(1).thickness, 0x111111);
    EXPECT_EQ(court(2).Graphicnr, 3);
    EXPECT_EQ(s.undo.LastUndoNr(s.cat, s.play, 1), 1);
    // Applying the same choice again changes nothing, returns false and records no undo step.
    EXPECT_FALSE(ApplyCourtColours(s.data, s.undo, s.cat, s.play, 1, false, grey));  // nothing new
    EXPECT_EQ(s.undo.LastUndoNr(s.cat, s.play, 1), 1);

    // Colours for the whole play: every court, one step, undone in one go.
    const CourtColourChoice colours{false, 0x0A, 0x0B, 0x0C, 0x0D};
    EXPECT_TRUE(ApplyCourtColours(s.data, s.undo, s.cat, s.play, 1, true, colours));
    for (int d : {1, 2}) {
        EXPECT_EQ(court(d).Graphicnr, 3);
        // The four colours of the choice are written to thickness, rotation, arrow and color.
        EXPECT_EQ((std::array{court(d).thickness, court(d).rotation, court(d).arrow, court(d).color}),
                  (std::array{0x0A, 0x0B, 0x0C, 0x0D}));
    }
    EXPECT_EQ(s.undo.LastUndoNr(s.cat, s.play, 1), 2);
    // Step 2 covers both courts, so one undo brings back the grey graphic of sequence 1 and the
    // old colour of sequence 2.
    s.undo.UndoRange(s.cat, s.play, 1, 2, 2);
    EXPECT_EQ(court(1).Graphicnr, 0);
    EXPECT_EQ(court(2).thickness, 0x111111);
}
