// The animation engine: which symbol becomes which, how many frames a
// transition takes, where a symbol is at each frame, and what a frame shows.

#include "animation/animation_cursor.h"
#include "render/drawing.h"
#include "store/data1.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "store/part_vocabulary.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A symbol at its full size (100 %).
kztype symbol(const char* type, int graphic, int x1, int y1)
{
    // The fourth argument of partValues is always 0 here; the graphic number, which tells players
    // of one type apart in the match tests, goes last.
    return partValues(type, x1, y1, 0, 100, graphic);
}

// Only Type and Graphicnr are set and every other field keeps its default, so courtWith can change
// a single field and show whether that alone gives the court a drawing of its own.
kztype court(int number = 3)
{
    kztype v;
    v.Type = "Court";
    v.Graphicnr = number;
    return v;
}

// A play whose sequence s has drawing s.
struct Play {
    // Filled by sequence(); render() builds a drawing of its own instead, so the expected pictures
    // never come from this data.
    TData1 data;
    // Collects what the model tells the user; the limit test reads its messages.
    RecordingFrontEnd front;
    RenderState state;
    AnimationModel model;

    // loadcolors runs after AddDefaultParams so it sees the default parameters; the play starts
    // with no sequence at all.
    Play()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
    }
    // Appends a sequence with a court and `parts`.
    int sequence(const std::vector<kztype>& parts, bool animationOnly = false)
    {
        // Numbers follow the count, so the first call makes sequence 1 with drawing 1. The court
        // is added before the parts, so it is always the sequence's first part.
        const int s = data.SequenceCount() + 1;
        data.AddSequence(s, s, animationOnly);
        AddPart(data, s, court());
        for (const kztype& p : parts)
            AddPart(data, s, p);
        return s;
    }
    // Tests call this only after appending every sequence they need.
    void build() { model.build(data, front); }
    // What getimage paints for a drawing of its own holding `parts`.
    QImage render(const std::vector<kztype>& parts, double scale = 1)
    {
        // A separate one-sequence drawing, so the expected picture comes from getimage alone and
        // not from the animation model.
        TData1 other;
        AddDefaultParams(other);
        other.AddSequence(1, 1, false);
        AddPart(other, 1, court());
        for (const kztype& p : parts)
            AddPart(other, 1, p);
        // 289 by 361 at scale 1, scaled with rnd exactly as in frame(), so the two images have the
        // same size and can be compared with ==.
        QImage image = whiteImage(rnd(289 * scale), rnd(361 * scale));
        getimage(image, other, state, 1, scale);
        return image;
    }
    QImage frame(int s, int step, double scale = 1)
    {
        QImage image = whiteImage(rnd(289 * scale), rnd(361 * scale));
        // step counts frames of the move out of sequence s, the same step that positionOf takes.
        model.paintFrame(image, data, state, s, step, scale);
        return image;
    }
};

} // namespace

TEST(AnimationModel, FramesFollowTheLongestMove)
{
    struct Case {
        int dx, dy;
        int frames;
    };
    // round(move / 5 + 0.5), halves to even: 10 -> 2.5 -> 2, 12 -> 2.9 -> 3, 0 -> 1.
    const Case cases[] = {{10, 0, 2}, {12, 0, 3}, {0, 0, 1}, {30, 40, 10}, {0, -27, 6}};
    // For 30,40 the move is the distance 50, so 50 / 5 + 0.5 = 10.5 rounds to 10; for 0,-27 the
    // length 27 gives 5.9, so 6: a move up counts like a move down.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Play play;
        play.sequence({symbol("Circle", 1, 100, 100)});
        play.sequence({symbol("Circle", 1, 100 + c.dx, 100 + c.dy)});
        play.build();
        EXPECT_EQ(play.model.framesOf(1), c.frames);
        EXPECT_EQ(play.model.framesOf(2), 1);  // the last sequence goes nowhere
    }
}

TEST(AnimationModel, EverySymbolCoversTheSameFractionOfItsPathEachFrame)
{
    Play play;
    play.sequence({symbol("Circle", 1, 100, 100), symbol("Dcircle", 2, 100, 100), symbol("Ball", 1, 50, 50)});
    play.sequence({symbol("Circle", 1, 112, 100), symbol("Dcircle", 2, 100, 103), symbol("Ball", 1, 50, 50)});
    play.build();
    // The circle's 12 pixels are the longest move: 12 / 5 + 0.5 = 2.9, so 3 frames, which every
    // symbol of the sequence shares.
    ASSERT_EQ(play.model.framesOf(1), 3);
    // positionOf takes the sequence, the symbol's index in the model's list for that sequence, and
    // the step; step 0 is where the symbol starts.
    const AnimationModel& m = play.model;
    // The farthest mover advances 5 pixels a frame and lands exactly on the last.
    EXPECT_EQ(m.positionOf(1, 0, 0), QPoint(100, 100));
    EXPECT_EQ(m.positionOf(1, 0, 1), QPoint(105, 100));
    EXPECT_EQ(m.positionOf(1, 0, 2), QPoint(110, 100));
    EXPECT_EQ(m.positionOf(1, 0, 3), QPoint(112, 100));
    // 3 pixels at 5/12 of the way a frame: 100 + 1.25 -> 101, 100 + 2.5 -> 102, halves going to even.
    EXPECT_EQ(m.positionOf(1, 1, 1), QPoint(100, 101));
    EXPECT_EQ(m.positionOf(1, 1, 2), QPoint(100, 102));
    // The ball has no move, so every step leaves it where it is.
    EXPECT_EQ(m.positionOf(1, 2, 2), QPoint(50, 50));
}

TEST(AnimationModel, SymbolsAreMatchedInFourPasses)
{
    // The label goes in tekst, the field the label match reads.
    auto labelled = [](const char* type, int graphic, int x, int y, const char* label) {
        kztype v = symbol(type, graphic, x, y);
        v.tekst = label;
        return v;
    };
    struct Case {
        const char* what;
        std::vector<kztype> first, second;
        std::vector<int> kinds;                  // of the first sequence's symbols
        std::vector<QPoint> destinations;        // of the matched ones, in order
        QStringList typesDuringTheMove;
    };
    // In these cases kind 1 goes with the same type and graphic at the same index, 2 with the same
    // type and graphic at another index, 3 with a circle turned triangle keeping its graphic, and
    // 4 with a match by type and label; 0 means unmatched.
    const Case cases[] = {
        {"the same place in the list",
         {symbol("Circle", 1, 10, 10), symbol("Circle", 2, 40, 10)},
         {symbol("Circle", 1, 20, 20), symbol("Circle", 2, 50, 20)},
         {1, 1}, {{20, 20}, {50, 20}}, {"Circle", "Circle"}},
        {"player 3 at another place in the list slides there",
         {symbol("Circle", 3, 10, 10), symbol("Circle", 4, 40, 10)},
         {symbol("Circle", 4, 60, 60), symbol("Circle", 3, 90, 90)},
         {2, 2}, {{90, 90}, {60, 60}}, {"Circle", "Circle"}},
        {"a circle that becomes a triangle is drawn as the triangle",
         {symbol("Circle", 5, 10, 10)},
         {symbol("Triangle", 5, 30, 10)},
         {3}, {{30, 10}}, {"Triangle"}},
        {"the same type and label, or a label that names the graphic",
         {labelled("Ocross", 1, 10, 10, "A"), labelled("Ocross", 7, 40, 10, ""), labelled("Dsquare", 2, 70, 10, "9")},
         {labelled("Ocross", 2, 15, 15, "A"), labelled("Dsquare", 9, 75, 15, ""), labelled("Ocross", 3, 45, 15, "7")},
         {4, 4, 4}, {{15, 15}, {45, 15}, {75, 15}}, {"Ocross", "Ocross", "Dsquare"}},
        {"a player missing from the next sequence is not matched",
         {symbol("Circle", 1, 10, 10), symbol("Dcircle", 2, 40, 10)},
         {symbol("Circle", 1, 20, 20)},
         {1, 0}, {{20, 20}}, {"Circle"}},
        {"a destination is taken once",
         {symbol("Ball", 1, 10, 10), symbol("Ball", 1, 40, 10)},
         {symbol("Ballf", 1, 20, 20), symbol("Ball", 1, 50, 50)},
         {0, 1}, {{50, 50}}, {"Ball"}},
    };
    // In the label case Ocross 7 finds the Ocross labelled "7", and the Dsquare labelled "9" finds
    // Dsquare 9, so the label may sit on either side. In the last case the second Ball takes the
    // other Ball by index, so the first Ball is left with only Ballf and stays unmatched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play play;
        play.sequence(c.first);
        play.sequence(c.second);
        play.build();
        std::vector<int> kinds;
        std::vector<QPoint> destinations;
        QStringList types;
        const auto& list = play.model.symbols(1);
        for (int k = 0; k < int(list.size()); ++k) {
            kinds.push_back(list[k].matchKind);
            // Unmatched symbols have no destination and no type during a move, so a case lists
            // only the matched ones.
            if (list[k].matchKind == 0)
                continue;
            // The position at the last step, framesOf(1), is where the move ends.
            destinations.push_back(play.model.positionOf(1, k, play.model.framesOf(1)));
            types << list[k].part.Type;
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(destinations, c.destinations);
        EXPECT_EQ(types, c.typesDuringTheMove);
        // Every symbol of the last sequence is shown in its still.
        for (const AnimationSymbol& a : play.model.symbols(2))
            EXPECT_EQ(a.matchKind, 4);
    }
}

TEST(AnimationModel, AFrameIsTheCourtWithTheMatchedSymbolsWhereTheyAre)
{
    Play play;
    play.sequence({symbol("Circle", 5, 100, 100), symbol("Dcircle", 2, 200, 200), symbol("Ball", 1, 60, 300)});
    play.sequence({symbol("Triangle", 5, 140, 130), symbol("Ball", 1, 60, 250)});
    play.build();
    // The circle goes from 100,100 to 140,130 and the ball from y 300 to 250, both 50 pixels: 50 /
    // 5 + 0.5 = 10.5 rounds to even, 10.
    ASSERT_EQ(play.model.framesOf(1), 10);
    for (double scale : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(scale);
        // Halfway the circle is a triangle on its way; the absent defender is not shown.
        const QPoint t = play.model.positionOf(1, 0, 5), b = play.model.positionOf(1, 2, 5);
        // Step 5 of 10 is half of the 40 by 30 move: 100 + 20 and 100 + 15.
        EXPECT_EQ(t, QPoint(120, 115));
        // render() adds the court itself, so the frame must hold the court, the triangle and the
        // ball and nothing of the defender, at each of the three scales.
        EXPECT_TRUE(play.frame(1, 5, scale) == play.render({symbol("Triangle", 5, t.x(), t.y()),
                                                             symbol("Ball", 1, b.x(), b.y())}, scale));
    }
}

TEST(AnimationModel, TheStillShowsTheLinesAndTextsInSketchMode)
{
    kztype pass = symbol("ppass", 0, 111, 111);
    pass.x2 = 200;
    pass.y2 = 60;
    kztype text = symbol("Text", 0, 20, 20);
    text.tekst = "Go";
    text.thickness = 10;
    text.fontname = "Arial";
    text.arrow = 0;
    const std::vector<kztype> parts = {symbol("Circle", 1, 100, 100), symbol("Ball", 1, 105, 105), pass, text};
    Play play;
    play.sequence(parts);
    play.sequence({symbol("Circle", 1, 100, 100), symbol("Ball", 1, 189, 49)});
    play.build();
    QImage plain = whiteImage(), sketch = whiteImage();
    // The last argument is sketch mode: with it the still matches all four parts drawn by
    // getimage, and without it only the circle and the ball.
    play.model.paintStill(plain, play.data, play.state, 1, 1.0, false);
    play.model.paintStill(sketch, play.data, play.state, 1, 1.0, true);
    EXPECT_TRUE(sketch == play.render(parts));
    EXPECT_TRUE(plain == play.render({parts[0], parts[1]}));
}

TEST(AnimationModel, TheCourtShowsItsDrawingOnlyWhereThatChangesIt)
{
    auto courtWith = [](auto change) {
        kztype c = court();
        change(c);
        return c;
    };
    kztype ellipse = symbol("ellipse", 0, 50, 50);
    ellipse.x2 = 90;
    ellipse.y2 = 90;
    struct Case {
        const char* what;
        std::vector<kztype> parts;  // of sequence 2, the court first
        bool ownDrawing;
        bool everySequence = false;  // sequence 1 as well
    };
    const Case cases[] = {
        {"a plain court", {court()}, false},
        {"a border colour of its own", {courtWith([](kztype& c) { c.thickness = 0x00FF00; })}, true},
        {"the border colour of the settings", {courtWith([](kztype& c) { c.thickness = 0xE0FCFF; })}, false},
        {"an extra marking", {courtWith([](kztype& c) { c.y2 = 1; })}, true},
        {"an ellipse", {court(), ellipse}, true},
        {"a court picture", {courtWith([](kztype& c) { c.tekst = "Beach1"; })}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play play;
        // The settings' border colour: a court whose thickness equals it needs no drawing of its
        // own, while any other value does, as the second and third cases show.
        play.data.SetParam("Border", "", false, 0xE0FCFF);
        play.sequence({});
        // Sequence 2 is added by hand, animation-only and without the default court, so each
        // case's parts make up all of it, the court first.
        play.data.AddSequence(2, 2, true);
        for (const kztype& p : c.parts)
            AddPart(play.data, 2, p);
        play.build();
        // court(s).drawing is the sequence whose drawing the court is painted from, or 0; with a
        // court picture in sequence 2, sequence 1 uses its own drawing too, although its court is
        // plain.
        EXPECT_EQ(play.model.court(1).drawing, c.everySequence ? 1 : 0);
        EXPECT_EQ(play.model.court(2).drawing, c.ownDrawing ? 2 : 0);
        EXPECT_EQ(play.model.court(2).court, 3);
        // Normal sequence 1 shows its text; animation-only sequence 2 does not.
        EXPECT_TRUE(play.model.showsText(1));
        EXPECT_FALSE(play.model.showsText(2));
    }
}

TEST(AnimationModel, AtMost75SequencesAnd49SymbolsAreAnimated)
{
    Play play;
    std::vector<kztype> crowd;
    // 60 players whose graphics cycle through 1 to 12 and whose x runs from 0 to 236, more than
    // the 49 that are animated.
    for (int i = 0; i < 60; ++i)
        crowd.push_back(symbol("Circle", 1 + i % 12, 4 * i, 100));
    play.sequence(crowd);
    // 75 more sequences make 76 in all, one above the limit.
    for (int s = 2; s <= 76; ++s)
        play.sequence({symbol("Circle", 1, s, s)});
    // build returns false and gives one message, yet still keeps the first 75 sequences and the
    // first 49 symbols of sequence 1.
    EXPECT_FALSE(play.model.build(play.data, play.front));
    EXPECT_EQ(play.front.messages, QStringList{"Unable to animate more than 75 sequences"});
    EXPECT_EQ(play.model.sequenceCount(), 75);
    EXPECT_EQ(play.model.symbols(1).size(), 49u);

    Play small;
    // One sequence holding only its court builds without any message.
    small.sequence({});
    EXPECT_TRUE(small.model.build(small.data, small.front));
    EXPECT_TRUE(small.front.messages.isEmpty());
}

TEST(AnimationCursor, ATransitionDrawsItsStepsFromTheSecondAndOneOfASingleFrameNothing)
{
    Play play;
    play.sequence({symbol("Circle", 1, 100, 100)});  // 1 frame
    play.sequence({symbol("Circle", 1, 100, 100)});  // 3 frames
    play.sequence({symbol("Circle", 1, 112, 100)});  // 1 frame
    play.sequence({symbol("Circle", 1, 112, 100)});
    play.build();
    AnimationCursor cursor;
    QStringList ticks;
    // The loop ends at End, the tick that comes after the last sequence has been reached.
    for (AnimationCursor::Tick t; (t = cursor.tick(play.model)) != AnimationCursor::Tick::End;)
        ticks << QString("%1%2.%3")
                     .arg(t == AnimationCursor::Tick::Frame ? "frame " : "arrive ")
                     .arg(cursor.position)
                     .arg(cursor.step);
    // The first tick already leaves sequence 1: its one-frame move has no step to draw, so it only
    // arrives at 2. The three-frame move from 2 draws steps 2 and 3, then arrives at 3, and the
    // one-frame move to 4 only arrives.
    EXPECT_EQ(ticks, QStringList({"arrive 2.1", "frame 2.2", "frame 2.3", "arrive 3.1", "arrive 4.1"}));

    // Previous in the middle of a transition goes back to where it started; at
    // its start or its end, to the sequence before.
    struct Case {
        int position, step, previousPosition;
    };
    // Step 3 is the last of the three frames out of sequence 2, so it counts as the end; sequence
    // 1 has nothing before it and stays put; every case leaves the cursor at step 1.
    for (const Case& c : {Case{2, 2, 2}, Case{2, 3, 1}, Case{2, 1, 1}, Case{1, 1, 1}}) {
        cursor.position = c.position;
        cursor.step = c.step;
        cursor.previous(play.model);
        EXPECT_EQ(cursor.position, c.previousPosition) << c.position << "." << c.step;
        EXPECT_EQ(cursor.step, 1);
    }
    // Next on the last sequence leaves the position unchanged.
    cursor.position = 4;
    cursor.next(play.model);
    EXPECT_EQ(cursor.position, 4);
}
