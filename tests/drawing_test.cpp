// Lines, texts, shapes and whole drawings: the geometry that is pinned down.

#include "render/drawing.h"
#include "render/lines.h"
#include "store/part_vocabulary.h"
#include "render/shapes.h"
#include "render/texts.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {



int pixel(const QImage& img, int x, int y)
{
    return fromQColor(QColor(img.pixel(x, y)));
}

int inkIn(const QImage& img, const QRect& r, int color = -1)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int p = pixel(img, x, y);
            n += color < 0 ? p != kWhite : p == color;
        }
    return n;
}

QImage paintRecord(const PartRow& p, double s = 1)
{
    QImage img = whiteImage(200, 200);
    Canvas c(img);
    RenderState st;
    drawpart(c, st, p, false, s);
    return img;
}

struct Play {
    TData1 data;
    RenderState state;
    Play()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
    }
    void add(int drawing, PartRow p)
    {
        if (!data.SequenceDataSet1.contains(drawing))
            data.AddSequence(drawing, drawing, false);
        p.Drawingnr = drawing;
        p.Partnr = int(data.DrawingParts(drawing).size()) + 1;
        p.level = partlevel(p.Type);
        data.PartsDataset1.insert(p);
    }
    void addCourt(int drawing, int number = 12)
    {
        PartRow court = partRecord("Court", 0, 0, 0, 0);
        court.Graphicnr = number;
        add(drawing, court);
    }
};

} // namespace

TEST(Lines, EndDecorations)
{
    struct Case {
        const char* type;
        int arrow;
        int length;
        bool head;
    };
    const Case cases[] = {
        {"ploop", 0, 50, true}, {"ploop", 1, 50, false}, {"loop", 0, 50, false},     {"ppass", 0, 50, true},
        {"ppass", 0, 5, true},  {"pdribbel", 0, 3, true}, {"pdribbel", 0, 50, true}, {"pass", 0, 50, false},
        {"ploop", 0, 0, true},  // a segment without length points right
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.type) + " " + std::to_string(cs.length));
        PartRow p = partRecord(cs.type, 100 - cs.length, 100, 100, 100);
        p.arrow = cs.arrow;
        const QImage img = paintRecord(p);
        // The two strokes of the head reach 6 pixels back and 3.5 up and down.
        EXPECT_EQ(inkIn(img, QRect(95, 95, 5, 3)) > 0, cs.head);
        EXPECT_EQ(inkIn(img, QRect(95, 102, 5, 3)) > 0, cs.head);
        EXPECT_EQ(inkIn(img, QRect(101, 90, 20, 20)), 0);  // nothing beyond the end
    }
    // A short pass is solid: every pixel of the body is inked.
    const QImage shortPass = paintRecord(partRecord("ppass", 95, 100, 100, 100));
    EXPECT_EQ(inkIn(shortPass, QRect(95, 100, 5, 1)), 5);
    // A bar stands across the end of a screen.
    const QImage screen = paintRecord(partRecord("pscreen", 50, 100, 100, 100));
    EXPECT_EQ(pixel(screen, 100, 94), kBlack);
    EXPECT_EQ(pixel(screen, 100, 106), kBlack);
    // Fast and back lines paint nothing.
    for (const char* t : {"pfast", "pback", "fast", "back"})
        EXPECT_EQ(inkIn(paintRecord(partRecord(t, 20, 20, 150, 150)), QRect(0, 0, 200, 200)), 0) << t;
}

TEST(Lines, CurvedChainEndingWithoutLengthHeadsRight)
{
    PartRow first = partRecord("loop", 40, 100, 100, 100);
    first.rotation = 1;
    const std::vector<PartRow> parts{first, partRecord("ploop", 100, 100, 100, 100)};
    std::size_t last = 0;
    QImage img = whiteImage(200, 200);
    Canvas c(img);
    drawchain(c, RenderState{}, "ploop", chainPoints(parts, 0, last), first, false, 1);
    EXPECT_GT(inkIn(img, QRect(95, 95, 5, 3)), 0);
    EXPECT_GT(inkIn(img, QRect(95, 102, 5, 3)), 0);
    EXPECT_EQ(inkIn(img, QRect(101, 90, 20, 20)), 0);
}

TEST(Lines, DashesAndWaves)
{
    // A pass: dashes of 4.5 pixels and gaps of 4.5 at scale 1 (w = 3).
    const QImage pass = paintRecord(partRecord("pass", 10, 100, 110, 100));
    EXPECT_EQ(pixel(pass, 11, 100), kBlack);
    EXPECT_EQ(pixel(pass, 16, 100), kWhite);
    EXPECT_EQ(pixel(pass, 20, 100), kBlack);
    // A dribble waves two pixels to either side of its path, and no further.
    const QImage dribble = paintRecord(partRecord("dribbel", 10, 100, 110, 100));
    EXPECT_GT(inkIn(dribble, QRect(20, 98, 80, 1)), 0);
    EXPECT_GT(inkIn(dribble, QRect(20, 102, 80, 1)), 0);
    EXPECT_EQ(inkIn(dribble, QRect(0, 0, 200, 97)), 0);
    EXPECT_EQ(inkIn(dribble, QRect(0, 104, 200, 96)), 0);
}

TEST(Lines, ShotIsADoubleLineWithItsHeadBeyondTheEnd)
{
    Play play;
    play.addCourt(1);
    play.add(1, partRecord("pshot", 20, 100, 80, 100));
    QImage img = whiteImage();
    getimage(img, play.data, play.state, 1, 1);
    EXPECT_EQ(pixel(img, 50, 99), kBlack);
    EXPECT_EQ(pixel(img, 50, 100), kWhite);
    EXPECT_EQ(pixel(img, 50, 101), kBlack);
    EXPECT_EQ(pixel(img, 83, 100), kBlack);  // the tip, three units past the end
    EXPECT_EQ(inkIn(img, QRect(85, 90, 20, 20)), 0);
}

TEST(Lines, ChainsEndAtTheirPRecord)
{
    std::vector<PartRow> parts = {partRecord("pass", 0, 0, 10, 0), partRecord("pass", 10, 0, 20, 5),
                                  partRecord("ppass", 20, 5, 30, 0), partRecord("loop", 30, 0, 40, 0),
                                  partRecord("ppass", 50, 50, 60, 60), partRecord("dribbel", 0, 0, 5, 5),
                                  partRecord("Circle", 0, 0, 0, 100)};
    std::size_t last = 0;
    std::vector<QPointF> pts = chainPoints(parts, 0, last);
    EXPECT_EQ(last, 2u);
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_EQ(pts[0], QPointF(-10, 0));  // 2 * P1 - P2
    EXPECT_EQ(pts[4], QPointF(30, 0));
    EXPECT_EQ(pts[5], QPointF(40, -5));  // 2 * Pn - Pn-1
    pts = chainPoints(parts, 4, last);   // a chain that starts with its "p" record
    EXPECT_EQ(last, 4u);
    EXPECT_EQ(pts.size(), 4u);
    pts = chainPoints(parts, 5, last);  // no "p" record: the chain ends with its own records
    EXPECT_EQ(last, 5u);

    // Twice the scale, twice the samples per point.
    const std::vector<QPointF> five{{0, 0}, {10, 0}, {20, 10}, {30, 0}, {40, 0}};
    const auto s1 = splineSamples(five, 25), s2 = splineSamples(five, 50);
    EXPECT_NEAR(double(s2.size()) / s1.size(), 2.0, 0.05);
    // The samples stay near the middle points.
    for (const QPointF& p : s1) {
        EXPECT_GE(p.x(), 8);
        EXPECT_LE(p.x(), 32);
    }
}

TEST(Lines, CurvedChainHasOneHead)
{
    auto paint = [](int rotation) {
        Play play;
        play.addCourt(1);
        PartRow a = partRecord("pass", 40, 200, 100, 150);
        a.rotation = rotation;
        play.add(1, a);
        play.add(1, partRecord("pass", 100, 150, 160, 200));
        play.add(1, partRecord("ppass", 160, 200, 220, 150));
        QImage img = whiteImage();
        getimage(img, play.data, play.state, 1, 1);
        return img;
    };
    const QImage straight = paint(0), curved = paint(1);
    // Heads sit at the end of the third segment only, in both forms.
    EXPECT_GT(inkIn(straight, QRect(212, 150, 7, 7)), 0);
    EXPECT_EQ(inkIn(straight, QRect(91, 151, 6, 6)), inkIn(straight, QRect(91, 151, 6, 6), kBlack));
    EXPECT_GT(inkIn(curved, QRect(212, 150, 7, 7)), 0);
    // The curve does not pass through the middle corner the way the straight chain does.
    EXPECT_EQ(pixel(straight, 100, 150), kBlack);
    EXPECT_NE(straight, curved);
}

TEST(Texts, BlockSizeAndScaling)
{
    const int w = textwidth("A\r\nBB", "Arial", 0, 10);
    EXPECT_EQ(w, textwidth("BB", "Arial", 0, 10));
    EXPECT_EQ(textheight("A\r\nBB", "Arial", 0, 10), 2 * rnd(13 * 1.1));
    EXPECT_EQ(textwidth("A\r\n", "Arial", 0, 10), textwidth("A", "Arial", 0, 10));
    EXPECT_EQ(textheight("A\r\n", "Arial", 0, 10), 2 * rnd(13 * 1.1));

    PartRow t = partRecord("Text", 20, 20, 0, 0);
    t.tekst = "A\r\nBB";
    t.fontname = "Arial";
    t.thickness = 10;
    t.color2 = 0;  // a black frame
    t.extra4 = "not a number";
    for (double s : {1.0, 2.0}) {
        const QImage img = paintRecord(t, s);
        const int h = textheight("A\r\nBB", "Arial", 0, 10);
        // The frame runs from s * (x1 - 3) to s * (x1 + W + 4).
        EXPECT_EQ(pixel(img, rnd(s * 17), rnd(s * 30)), kBlack) << s;
        EXPECT_EQ(pixel(img, rnd(s * (24 + w)) - 1, rnd(s * 30)), kBlack) << s;
        EXPECT_EQ(pixel(img, rnd(s * 17), rnd(s * (24 + h)) - 1), kBlack) << s;
        EXPECT_EQ(pixel(img, rnd(s * 17) - 1, rnd(s * 30)), kWhite) << s;
    }
    // Without frame and background only the letters show.
    t.color2 = -1;
    t.transparent = 1;
    const QImage letters = paintRecord(t);
    EXPECT_EQ(inkIn(letters, QRect(0, 0, 200, 200)), inkIn(letters, QRect(18, 18, w + 4, 40)));
}

TEST(Shapes, TintArithmetic)
{
    struct Case {
        int color;
        bool red, green, blue, grey;
        QRgb expected;
    };
    const Case cases[] = {
        {0, false, false, false, false, qRgb(80, 120, 160)},
        {0xFFFFFF, false, false, false, false, qRgb(227, 255, 255)},
        {0, true, false, false, false, qRgb(0, 120, 160)},
        {0x808080, false, false, false, true, qRgb(100, 150, 200)},
        // Channels below 28 make negative factors: those channels go black.
        {0x0000FF, false, false, false, false, qRgb(227, 0, 0)},
        {0x0000FF, true, false, false, false, qRgb(0, 0, 0)},
    };
    for (const Case& cs : cases) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(qRgb(100, 150, 200));
        QImage mask(4, 4, QImage::Format_RGB32);
        mask.fill(Qt::white);
        mask.setPixel(1, 1, qRgb(0, 0, 0));
        tint(img, mask, QRect(0, 0, 4, 4), cs.color, cs.red, cs.green, cs.blue, cs.grey);
        EXPECT_EQ(img.pixel(1, 1), cs.expected) << cs.color;
        EXPECT_EQ(img.pixel(2, 2), qRgb(100, 150, 200));
    }
}

TEST(Shapes, OpaqueShapesAreCutAtTheCourtBoxAndTinyPolygonsLeave)
{
    Play play;
    play.addCourt(1, 13);  // a coloured court: shapes keep their colours
    PartRow e = partRecord("ellipse", -40, 100, 60, 200);
    e.extra4 = "255";  // red
    e.color2 = 0;
    e.extra3 = "1";
    play.add(1, e);
    play.add(1, partRecord("poly", 100, 100, 150, 150));
    play.add(1, partRecord("ppoly", 150, 150, 100, 100));
    QImage img = whiteImage();
    getimage(img, play.data, play.state, 1, 1);
    EXPECT_EQ(pixel(img, 1, 150), 0x0000FF);
    EXPECT_EQ(pixel(img, 0, 150), kBlack);  // the image frame, not the shape
    EXPECT_EQ(pixel(img, 30, 150), 0x0000FF);
    EXPECT_EQ(play.data.DrawingParts(1).size(), 2u);  // the two-corner polygon is gone
}

TEST(Drawing, WalkingOrders)
{
    Play play;
    play.addCourt(1, 13);
    PartRow player = partRecord("Osquare", 100, 100, 0, 100);
    player.color = 0x0000FF;
    player.Graphicnr = 18;
    play.add(1, player);
    PartRow text = partRecord("Text", 95, 95, 0, 0);
    text.tekst = "          ";
    text.fontname = "Arial";
    text.thickness = 20;
    text.extra4 = "65280";  // green background
    play.add(1, text);
    QImage render = whiteImage(), editor = whiteImage();
    getimage(render, play.data, play.state, 1, 1);
    paintEditorView(editor, play.data, play.state, 1, 1, {});
    EXPECT_EQ(pixel(render, 110, 110), 0x00FF00);  // the text comes later and covers the player
    EXPECT_EQ(pixel(editor, 110, 110), 0x0000FF);  // the player lies on a higher layer

    // A sequence that does not exist leaves the image as it was.
    QImage untouched = whiteImage();
    getimage(untouched, play.data, play.state, 9, 1);
    EXPECT_EQ(untouched, whiteImage());
}

TEST(Drawing, KeptLayoutsPaintTheSamePixels)
{
    Play play;
    play.addCourt(1, 3);
    PartRow text = partRecord("Text", 20, 20, 0, 0);
    text.tekst = "Serve\r\nreceive";
    text.fontname = "Arial";
    text.thickness = 11;
    text.arrow = 1;
    play.add(1, text);
    PartRow player = partRecord("Circle", 100, 100, 0, 100);
    player.Graphicnr = 12;
    play.add(1, player);
    PartRow tinted = partRecord("ellipse", 60, 200, 160, 260);
    tinted.transparent = 1;
    play.add(1, tinted);
    for (double s : {1.0, 2.0}) {
        QImage kept = whiteImage(rnd(289 * s), rnd(361 * s)), fresh = kept;
        getimage(kept, play.data, play.state, 1, s);
        getimage(kept, play.data, play.state, 1, s);  // the second time from the kept layouts
        RenderState uncached = play.state;
        uncached.cache = nullptr;
        getimage(fresh, play.data, uncached, 1, s);
        EXPECT_EQ(kept, fresh) << s;
    }
}

TEST(Drawing, BasePenGrowsWithTheScaleInRendersOnly)
{
    Play play;
    play.addCourt(1);
    play.add(1, partRecord("loop", 20, 20, 20, 100));
    for (const auto& [s, width] : {std::pair{1.0, 1}, std::pair{1.5, 2}, std::pair{2.0, 2}}) {
        QImage img = whiteImage(rnd(289 * s), rnd(361 * s));
        getimage(img, play.data, play.state, 1, s);
        const int x = rnd(20 * s), y = rnd(60 * s);
        int run = 0;
        for (int dx = -3; dx <= 3; ++dx)
            run += pixel(img, x + dx, y) == kBlack;
        EXPECT_EQ(run, width) << s;
    }
    QImage editor = whiteImage();
    paintEditorView(editor, play.data, play.state, 1, 1.5, {});
    int run = 0;
    for (int dx = -3; dx <= 3; ++dx)
        run += pixel(editor, 30 + dx, 90) == kBlack;
    EXPECT_EQ(run, 1);
}

TEST(Drawing, PreviousPositionsAndLines)
{
    Play play;
    for (int k = 1; k <= 4; ++k)
        play.addCourt(k);
    play.add(1, partRecord("ploop", 20, 300, 120, 300));  // sequence 1's line
    play.add(2, partRecord("ploop", 20, 250, 120, 250));  // sequence 2's line
    PartRow player = partRecord("Circle", 200, 50, 0, 100);
    player.Graphicnr = 5;
    play.add(3, player);  // sequence 3: a player, no lines
    PartRow text = partRecord("Text", 10, 10, 0, 0);
    text.tekst = "no lines here";
    play.add(3, text);

    QImage img = whiteImage();
    paintEditorView(img, play.data, play.state, 4, 1, {true, true});
    EXPECT_EQ(pixel(img, 60, 250), kSilver);  // sequence 2's line: the nearest one with lines
    EXPECT_EQ(pixel(img, 60, 300), kWhite);
    EXPECT_GT(inkIn(img, QRect(200, 50, 21, 21), kSilver), 10);  // sequence 3's player

    // Sequence 1 has no previous sequence, whatever is asked.
    QImage first = whiteImage();
    paintEditorView(first, play.data, play.state, 1, 1, {true, true});
    EXPECT_EQ(inkIn(first, QRect(1, 1, 287, 359), kSilver), 0);
    // Renders never show them.
    QImage render = whiteImage();
    getimage(render, play.data, play.state, 4, 1);
    EXPECT_EQ(inkIn(render, QRect(1, 1, 287, 359)), 0);
    EXPECT_FALSE(hasLines(play.data, 3));
    EXPECT_TRUE(hasLines(play.data, 2));
}
