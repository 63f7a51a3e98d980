// Pixel probes where the court and symbol geometry is exact.

#include "render/court.h"
#include "render/palette.h"
#include "render/symbols.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {


// Holds a document with the default settings and a render state whose colours come from them, so
// every test starts from the same palette.
struct Drawing {
    TData1 data;
    RenderState state;

    Drawing()
    {
        AddDefaultParams(data);
        // The colours are read only after the defaults exist, which is why the "Court" and
        // "Border" settings show up in the painted court further down.
        loadcolors(state, data);
    }
    // Drawing 1 with a court part of the given number.
    PartRow& court(int number)
    {
        // Always part 1 of drawing 1, so calling court() again replaces the same row through
        // upsert instead of adding a second court.
        courtPart.Drawingnr = 1;
        courtPart.Partnr = 1;
        courtPart.Type = "Court";
        courtPart.Graphicnr = number;
        data.PartsDataset1.upsert(courtPart);
        return courtPart;
    }
    // Changes made to courtPart after court() reach the dataset only when written back here; the
    // colour test edits the member and then calls store() before painting again.
    void store() { data.PartsDataset1.upsert(courtPart); }
    QImage paintCourt(int number, double s, int drawing = 1)
    {
        // The court picture is 289 x 361 at scale 1 and grows with s, for example 578 x 722 at
        // scale 2; the image is left unfilled, so every pixel the tests read comes from drawcourt.
        QImage img(rnd(289 * s), rnd(361 * s), QImage::Format_RGB32);
        Canvas c(img);
        drawcourt(c, state, data, number, drawing, s);
        return img;
    }
    PartRow courtPart;
};

// Converts to the same int colour form as kBlack, kWhite and the hex literals, so pixels can be
// compared directly with them.
int pixel(const QImage& img, int x, int y)
{
    return fromQColor(QColor(img.pixel(x, y)));
}

// The run of black pixels through (x, y) along the row.
std::pair<int, int> blackRun(const QImage& img, int x, int y)
{
    int l = x, r = x;
    while (l > 0 && pixel(img, l - 1, y) == kBlack)
        --l;
    while (r + 1 < img.width() && pixel(img, r + 1, y) == kBlack)
        ++r;
    return {l, r};
}

// The run of black pixels through (x, y) along the column.
std::pair<int, int> blackColumnRun(const QImage& img, int x, int y)
{
    // This matrix swaps the axes, so pixel (x, y) becomes (y, x); columns turn into rows and
    // blackRun can be reused with the coordinates swapped.
    const QImage turned = img.transformed(QTransform(0, 1, 1, 0, 0, 0));
    return blackRun(turned, y, x);
}

// Where a court line has come apart into hairlines: a lone row or column of ink
// with another one a single pixel away. An empty string when there is none.
std::string hairline(const QImage& img)
{
    // Points outside the image count as no ink, so the neighbour checks at the edges never read
    // past the picture.
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < img.width() && y < img.height() && pixel(img, x, y) == kBlack;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!ink(x, y))
                continue;
            // Flags ink with no ink directly left or right but ink two pixels away, for example
            // ink at columns 10 and 12 with a gap at 11, which gets reported as "column 10".
            if (!ink(x - 1, y) && !ink(x + 1, y) && (ink(x - 2, y) || ink(x + 2, y)))
                return "column " + std::to_string(x) + ", row " + std::to_string(y);
            // The same check down the column, catching two one-pixel rows with a one-row gap
            // between them.
            if (!ink(x, y - 1) && !ink(x, y + 1) && (ink(x, y - 2) || ink(x, y + 2)))
                return "row " + std::to_string(y) + ", column " + std::to_string(x);
        }
    return {};
}

} // namespace

// The expected widths are twice the scale, except at 0.75, which still gets 2 pixels; the probe at
// (43, 150) scaled lands on the sideline's left edge, so the run must start exactly at x.
TEST(Court, SidelineThicknessGrowsInWholePixels)
{
    struct Case {
        double s;
        int width;
    };
    for (const Case& c : {Case{0.75, 2}, Case{1, 2}, Case{1.5, 3}, Case{2, 4}, Case{2.5, 5}, Case{4, 8}}) {
        Drawing d;
        d.court(0);
        const QImage img = d.paintCourt(0, c.s);
        const int x = rnd(43 * c.s), y = rnd(150 * c.s);
        ASSERT_EQ(pixel(img, x, y), kBlack) << c.s;
        EXPECT_EQ(blackRun(img, x, y), std::pair(x, x + c.width - 1)) << c.s;
        EXPECT_EQ(pixel(img, 0, 0), kBlack);  // the frame
        EXPECT_EQ(pixel(img, 5, 5), kWhite);
    }
}

TEST(Court, LinesStaySolidBandsWhereScaledCoordinatesEndInAHalf)
{
    // At these scales many line positions fall on half pixels.
    for (int n = 0; n <= 13; ++n)
        for (double s : {0.75, 1.5, 2.5}) {
            Drawing d;
            d.court(n);
            EXPECT_EQ(hairline(d.paintCourt(n, s)), "") << "court " << n << " at scale " << s;
        }
}

// Both sidelines must cover the same rows: the vertical run through the left line at x 43 must
// equal the one through the right line at x 243.
TEST(Court, BothSidelinesRunFromTheNetToTheEndLine)
{
    for (int n : {0, 1})
        for (double s : {0.75, 1.5, 2.5}) {
            Drawing d;
            d.court(n);
            const QImage img = d.paintCourt(n, s);
            const int y = rnd(150 * s);
            EXPECT_EQ(blackColumnRun(img, rnd(43 * s), y), blackColumnRun(img, rnd(243 * s), y))
                << "court " << n << " at scale " << s;
        }
}

// Each y is a crosswise line; the run at x 100 gives the rows that line occupies, and the short
// marks at x 67 and 221 must fill exactly those rows.
TEST(Court, ShortMarksBesideTheLengthwiseNetCourtLieOnTheirLinesRows)
{
    for (int n : {6, 9})
        for (double s : {1.0, 2.0, 3.0}) {
            Drawing d;
            d.court(n);
            const QImage img = d.paintCourt(n, s);
            for (double y : {35.0, 131.0, 227.0, 324.0}) {
                SCOPED_TRACE("court " + std::to_string(n) + " at scale " + std::to_string(s) + ", y " +
                             std::to_string(y));
                const auto line = blackColumnRun(img, rnd(100 * s), rnd(y * s));
                EXPECT_EQ(blackColumnRun(img, rnd(67 * s), rnd(y * s)), line);
                EXPECT_EQ(blackColumnRun(img, rnd(221 * s), rnd(y * s)), line);
            }
        }
}

TEST(Court, ColouredCourtsTakeTheDrawingsColours)
{
    Drawing d;
    d.court(3);
    QImage img = d.paintCourt(3, 1);
    EXPECT_EQ(pixel(img, 150, 150), 0x10D8FF);  // the "Court" setting
    EXPECT_EQ(pixel(img, 10, 10), 0xE0FCFF);    // the "Border" setting
    EXPECT_FALSE(d.state.greymode);
    // For a coloured court, the part's rotation and thickness fields carry the fill and border
    // colours and override the settings, as the next two checks show.
    d.courtPart.rotation = 0x0000FF;
    d.courtPart.thickness = 0x00FF00;
    d.store();
    img = d.paintCourt(3, 1);
    EXPECT_EQ(pixel(img, 150, 150), 0x0000FF);
    EXPECT_EQ(pixel(img, 10, 10), 0x00FF00);

    // Layout 0 switches the shared state into grey mode, and the flag stays set on the state after
    // the call returns.
    img = d.paintCourt(0, 1);
    EXPECT_EQ(pixel(img, 150, 150), kWhite);
    EXPECT_TRUE(d.state.greymode);
    // A worked grey value: the default court colour 0x10D8FF maps to 0xA2A2A2, while black stays
    // 0.
    EXPECT_EQ(greycolor(0x10D8FF), 0xA2A2A2);
    EXPECT_EQ(greycolor(0x000000), 0);
}

TEST(Court, ShapesArePaintedByTheLayoutsThatHaveThem)
{
    Drawing d;
    for (int n = 0; n <= 13; ++n) {
        d.court(n);
        int calls = 0;
        // The hook is replaced on each pass and counts by reference, so each layout's count starts
        // at zero.
        d.state.paintShapes = [&](Canvas&, int drawing, double) {
            EXPECT_EQ(drawing, 1);
            ++calls;
        };
        d.paintCourt(n, 1);
        // Layouts 7, 8, 10 and 11 never call the shape hook; every other layout calls it once with
        // drawing 1.
        const bool none = n == 7 || n == 8 || n == 10 || n == 11;
        EXPECT_EQ(calls, none ? 0 : 1) << n;
        // A preview without a drawing never paints shapes.
        calls = 0;
        d.paintCourt(n, 1, 0);
        EXPECT_EQ(calls, 0) << n;
    }
}

TEST(Symbols, BallAtScaleOneIsADiscOfRadiusThree)
{
    Drawing d;
    QImage img = whiteImage(60, 60);
    Canvas c(img);
    PartRow ball;
    ball.Type = "Ballf";
    ball.x1 = 20;
    ball.y1 = 20;
    paintSymbol(c, d.state, ball, false, 1);
    const int cx = rnd(30.5), cy = rnd(30.5);
    EXPECT_EQ(pixel(img, cx + 3, cy), kBlack);
    EXPECT_EQ(pixel(img, cx + 4, cy), kWhite);
    EXPECT_EQ(pixel(img, cx, cy - 3), kBlack);
    EXPECT_EQ(pixel(img, cx, cy - 4), kWhite);
    EXPECT_EQ(pixel(img, cx - 3, cy), kBlack);
    EXPECT_EQ(pixel(img, cx - 4, cy), kWhite);

    // At scale 4 it is the ellipse from 4 * (x1 + 7) to 4 * (x1 + 15).
    QImage big = whiteImage(200, 200);
    Canvas bc(big);
    ball.x1 = 10;
    ball.y1 = 10;
    paintSymbol(bc, d.state, ball, false, 4);
    // The outline (a pen of 4 pixels at scale 4) sits on the box edges 68 and 99.
    const int row = 4 * 21;
    int first = -1, last = -1;
    for (int x = 0; x < big.width(); ++x)
        if (pixel(big, x, row) == kBlack) {
            first = first < 0 ? x : first;
            last = x;
        }
    // One or two pixels of slack on each side allow for the thick pen straddling the box edges.
    EXPECT_GE(first, 66);
    EXPECT_LE(first, 68);
    EXPECT_GE(last, 99);
    EXPECT_LE(last, 101);
    EXPECT_EQ(pixel(big, 84, row), kBlack);  // a filled ball
}

TEST(Symbols, SizeMovesTheCircleOutOfItsBox)
{
    Drawing d;
    QImage img = whiteImage(120, 120);
    Canvas c(img);
    PartRow p;
    p.Type = "Circle";
    p.x1 = 50;
    p.y1 = 50;
    p.y2 = 150;  // g = -5.5: the circle spans x1 - 5.5 .. x1 + 26.5
    p.Graphicnr = 18;
    p.color2 = -1;
    paintSymbol(c, d.state, p, false, 1);
    const int y = 60;
    // The edges are checked one pixel on each side: ink starts at the pixel rnd(44.5) and ends
    // just before rnd(76.5).
    EXPECT_EQ(pixel(img, rnd(44.5), y), kBlack);
    EXPECT_EQ(pixel(img, rnd(44.5) - 1, y), kWhite);
    EXPECT_EQ(pixel(img, rnd(76.5) - 1, y), kBlack);
    EXPECT_EQ(pixel(img, rnd(76.5), y), kWhite);
}

TEST(Symbols, LiberoDiscsAndGreyMode)
{
    struct Case {
        const char* code;
        int color;
        bool grey;
        int disc;
    };
    // A colour of 0 takes the libero disc colour for the symbol kind, which is 0x0000FF for
    // circles and open squares and 0x008000 for Dcircle; a colour of the coach's own is kept, and
    // grey mode paints the disc white.
    const Case cases[] = {
        {"Circle", 0, false, 0x0000FF},   {"Dcircle", 0, false, 0x008000}, {"Osquare", 0, false, 0x0000FF},
        {"Circle", 0xFF0000, false, 0xFF0000}, {"Circle", 0, true, kWhite}, {"Dsquare", 0, true, kWhite},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.code) + (cs.grey ? " grey" : ""));
        Drawing d;
        d.state.greymode = cs.grey;
        QImage img = whiteImage(40, 40);
        Canvas c(img);
        PartRow p;
        p.Type = cs.code;
        p.x1 = 5;
        p.y1 = 5;
        p.Graphicnr = 13;
        p.color = cs.color;
        p.color2 = -1;
        paintSymbol(c, d.state, p, false, 1);
        EXPECT_EQ(pixel(img, 8, 15), cs.disc);  // inside the body, left of the label
        // The "L" is white on the libero colour, black on a colour of the coach's own or in grey mode.
        int white = 0, black = 0;
        // Counts pixels in the box holding the label; more than 5 of the expected ink is enough to
        // show which colour the "L" was drawn in.
        for (int y = 8; y < 23; ++y)
            for (int x = 12; x < 20; ++x) {
                white += pixel(img, x, y) == kWhite;
                black += pixel(img, x, y) == kBlack;
            }
        if (cs.grey || cs.color != 0) {
            EXPECT_GT(black, 5);
        } else {
            EXPECT_GT(white, 5);
        }
    }
}

TEST(Symbols, LabelsFollowTheTextRules)
{
    Drawing d;
    auto paint = [&](const QString& text, int number) {
        QImage img = whiteImage(40, 40);
        Canvas c(img);
        PartRow p;
        p.Type = "Osquare";
        p.x1 = 5;
        p.y1 = 5;
        p.Graphicnr = number;
        p.tekst = text;
        p.color = 0xFFFFFF;
        p.color2 = -1;
        paintSymbol(c, d.state, p, false, 1);
        return img;
    };
    // An empty text and a text equal to the number both show the number, any other text replaces
    // it, and "##" hides the label.
    const QImage hidden = paint("##", 7), standard = paint("", 7), same = paint("7", 7), custom = paint("A", 7);
    EXPECT_EQ(same, standard);
    EXPECT_NE(custom, standard);
    EXPECT_NE(hidden, standard);
    // The hidden label looks the same whatever the number, so no number is drawn under "##".
    EXPECT_EQ(paint("##", 3), hidden);  // no label at all, whatever the number
}

TEST(Palette, PicturesOfEverySymbol)
{
    Drawing d;
    Table<GraphRow> table;
    checkplayers(table, d.state);
    // Expects 247 pictures: 12 + 216 + 10 + 9.
    EXPECT_EQ(table.count(), 12 + 18 * 12 + 10 + 9);
    const auto circle = table.find({7, "Circle"});
    ASSERT_TRUE(circle);
    // Player pictures such as circle 7 are 1-bit images of 39 x 33, while Opop 1 is a full 32-bit
    // colour picture.
    EXPECT_EQ(circle->Graphic.size(), QSize(39, 33));
    EXPECT_EQ(circle->Graphic.depth(), 1);
    EXPECT_EQ(table.find({1, "Opop"})->Graphic.depth(), 32);
    const QImage court = table.find({0, "Court"})->Graphic.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(court.pixel(20, 16) & 0xFFFFFF, 0xFFFFFFu);
    // A second call leaves existing pictures alone.
    make_graphic(table, d.state, 7, "Circle");
    EXPECT_EQ(table.count(), 12 + 18 * 12 + 10 + 9);
}

TEST(Court, APreviewPixelChoosesTheCourtColourItBelongsTo)
{
    const CourtColors colours{0x202020, 0x10D8FF, 0xFFFFFF, 0x800000};
    const CourtColors noWhite{0x202020, 0x404040, 0x606060, 0x808080};
    struct Case {
        CourtColors colours;
        int pixel, field;
    };
    const Case cases[] = {
        {colours, 0x202020, 0}, {colours, 0x10D8FF, 1}, {colours, 0xFFFFFF, 2}, {colours, 0x800000, 3},
        {colours, 0x7F0000, 3},   // nearest
        {colours, 0x0000FF, -1},  // red and green are players and lines
        {colours, 0x008000, -1},  {colours, 0x000000, -1},
        {noWhite, 0xFFFFFF, -1},  // no white field: white is a line
        {noWhite, 0x10D8FF, -1},  {noWhite, 0x454545, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(courtFieldOfPixel(c.pixel, c.colours), c.field) << std::hex << c.pixel;
}
