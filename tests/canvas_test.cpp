// The canvas keeps the pixel rules the drawings are made for.

#include "render/canvas.h"
#include "store/part_vocabulary.h"
#include "test_support.h"

#include <QFontMetrics>
#include <array>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {


// Columns of row y that are not white.
QList<int> inked(const QImage& img, int y)
{
    // The alpha byte is masked off, so a pixel counts as ink when any colour channel is below 255.
    QList<int> xs;
    for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
            xs << x;
    return xs;
}

} // namespace

// Rectangle(5, 5, 15, 10) covers x 5 to 14 and y 5 to 9, because the right and bottom coordinates
// are excluded. The pen draws the one-pixel edge and the brush fills the inside.
TEST(Canvas, RectanglesCoverTheirLeftAndTopEdgesOnly)
{
    QImage img = whiteImage(40, 40);
    Canvas c(img);
    c.pen = {kBlack, 1};
    c.brush = {kRed, BrushStyle::Solid};
    c.Rectangle(5, 5, 15, 10);
    EXPECT_EQ(c.Pixel(5, 5), kBlack);
    EXPECT_EQ(c.Pixel(14, 9), kBlack);
    EXPECT_EQ(c.Pixel(15, 9), kWhite);
    EXPECT_EQ(c.Pixel(14, 10), kWhite);
    EXPECT_EQ(c.Pixel(6, 6), kRed);
    EXPECT_EQ(c.Pixel(13, 8), kRed);
}

TEST(Canvas, LineToLeavesItsEndPixel)
{
    // Horizontal, vertical, diagonal and shallow lines each stop one pixel short of their end
    // point, yet the pen position still moves onto it.
    for (QPoint end : {QPoint(20, 2), QPoint(2, 20), QPoint(20, 20), QPoint(20, 9)}) {
        QImage img = whiteImage(40, 40);
        Canvas c(img);
        c.MoveTo(2, 2);
        c.LineTo(end.x(), end.y());
        EXPECT_EQ(c.Pixel(2, 2), kBlack);
        EXPECT_EQ(c.Pixel(end.x(), end.y()), kWhite) << end.x() << "," << end.y();
        EXPECT_EQ(c.PenPos(), end);
    }
}

TEST(Canvas, EllipseFitsInsideItsBox)
{
    QImage img = whiteImage(40, 40);
    Canvas c(img);
    c.brush.style = BrushStyle::Clear;
    // The box from 0 to 21 puts ink in columns and rows 0 to 20. Row 21, the excluded bottom
    // coordinate, stays empty.
    c.Ellipse(0, 0, 21, 21);
    EXPECT_EQ(inked(img, 10).first(), 0);
    EXPECT_EQ(inked(img, 10).last(), 20);
    EXPECT_TRUE(inked(img, 0).contains(10));
    EXPECT_TRUE(inked(img, 20).contains(10));
    EXPECT_TRUE(inked(img, 21).isEmpty());
    // The outline is closed: no row between top and bottom is missing its edges.
    for (int y = 0; y <= 20; ++y)
        EXPECT_FALSE(inked(img, y).isEmpty()) << y;
}

TEST(Canvas, WideOutlinesStayInsideTheirBoxToo)
{
    // At every pen width the ink must span (30, 40) to (71, 81), the same as a one-pixel outline,
    // so wide pens grow inward. The centre (51, 61) stays white under the clear brush.
    for (int width : {2, 3, 4, 7})
        for (bool ellipse : {true, false}) {
            SCOPED_TRACE(std::string(ellipse ? "ellipse" : "rectangle") + ", pen " + std::to_string(width));
            QImage img = whiteImage(120, 120);
            Canvas c(img);
            c.pen = {kBlack, width};
            c.brush.style = BrushStyle::Clear;
            if (ellipse)
                c.Ellipse(30, 40, 72, 82);
            else
                c.Rectangle(30, 40, 72, 82);
            QRect ink;
            for (int y = 0; y < img.height(); ++y)
                for (int x : inked(img, y))
                    ink |= QRect(x, y, 1, 1);
            EXPECT_EQ((std::array{ink.left(), ink.top(), ink.right(), ink.bottom()}), (std::array{30, 40, 71, 81}));
            EXPECT_EQ(c.Pixel(51, 61), kWhite);
        }
}

TEST(Canvas, NotXorTwiceRestoresThePicture)
{
    QImage img = whiteImage(40, 40);
    // A coloured pixel on the line's row checks that the restore also works on colours other than
    // white.
    img.setPixel(12, 5, qRgb(10, 200, 30));
    const QImage before = img.copy();
    Canvas c(img);
    c.pen = {kBlack, 1, PenStyle::Solid, PenMode::NotXor};
    c.brush.style = BrushStyle::Clear;
    // The first pass must change the image. The second pass draws the same shapes again, and
    // NotXor applied twice to a pixel gives back its value.
    for (int pass = 0; pass < 2; ++pass) {
        c.MoveTo(0, 5);
        c.LineTo(30, 5);
        c.Polygon(QPolygon({QPoint(3, 3), QPoint(30, 3), QPoint(30, 30)}));
        c.Ellipse(4, 4, 25, 25);
        c.Rectangle(1, 1, 35, 35);
        if (pass == 0) {
            EXPECT_NE(img, before);
        }
    }
    EXPECT_EQ(img, before);
}

TEST(Canvas, FloodFillStopsAtTheBorderColour)
{
    QImage img = whiteImage(40, 40);
    Canvas c(img);
    c.brush.style = BrushStyle::Clear;
    // The default pen draws the black border that the fill below stops at.
    c.Rectangle(5, 5, 20, 20);
    c.brush = {kRed, BrushStyle::Solid};
    c.FloodFill(10, 10, kBlack);
    EXPECT_EQ(c.Pixel(6, 6), kRed);
    EXPECT_EQ(c.Pixel(18, 18), kRed);
    EXPECT_EQ(c.Pixel(5, 5), kBlack);
    EXPECT_EQ(c.Pixel(25, 25), kWhite);
}

TEST(Canvas, ClipKeepsPaintInside)
{
    QImage img = whiteImage(40, 40);
    Canvas c(img);
    // The clip covers x and y from 10 to 19, so columns 9 and 20 stay white.
    c.SetClipRect(QRect(10, 10, 10, 10));
    c.brush = {kRed, BrushStyle::Solid};
    c.pen.style = PenStyle::Clear;
    c.Rectangle(0, 0, 40, 40);
    c.Polygon(QPolygon({QPoint(0, 0), QPoint(39, 0), QPoint(0, 39)}));
    EXPECT_EQ(c.Pixel(9, 15), kWhite);
    EXPECT_EQ(c.Pixel(10, 10), kRed);
    EXPECT_EQ(c.Pixel(19, 19), kRed);
    EXPECT_EQ(c.Pixel(20, 15), kWhite);
    // After RemoveClip, a pixel outside the old clip can be written again.
    c.RemoveClip();
    c.SetPixel(0, 0, kBlack);
    EXPECT_EQ(c.Pixel(0, 0), kBlack);
}

TEST(Canvas, TextIsNotSmoothed)
{
    QImage img = whiteImage(80, 30);
    Canvas c(img);
    c.brush.style = BrushStyle::Clear;
    // 12 points come to 16 pixels, which is why the expected height is taken from a 16-pixel bold
    // Arial.
    c.font = {"Arial", 12, kBlack, FontBold};
    c.TextOut(2, 2, "Wg8");
    EXPECT_GT(c.TextWidth("Wg8"), 20);
    EXPECT_EQ(c.TextHeight("Wg8"), QFontMetrics([&] {
                  QFont f("Arial");
                  f.setPixelSize(16);
                  f.setBold(true);
                  return f;
              }()).height());
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            // Every pixel must be pure black or pure white, with no smoothed edge pixels.
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
            ink += p == 0;
        }
    EXPECT_GT(ink, 30);
}

TEST(Canvas, ColoursAreStoredRedInTheLowByte)
{
    // Red sits in the low byte, so 0x10D8FF is red 0xFF, green 0xD8 and blue 0x10.
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x10D8FF), QColor(0xFF, 0xD8, 0x10));
    EXPECT_EQ(fromQColor(QColor(0xFF, 0xD8, 0x10)), 0x10D8FF);
    // rnd rounds halves to the even neighbour: 2.5 to 2, 3.5 to 4 and -0.5 to 0.
    EXPECT_EQ(rnd(2.5), 2);
    EXPECT_EQ(rnd(3.5), 4);
    EXPECT_EQ(rnd(-0.5), 0);
    // The values fit a factor of 4/3: 10 points is 13.33 pixels, rounded to 13, and 9 points is
    // exactly 12.
    EXPECT_EQ(pointsToPixels(10), 13);
    EXPECT_EQ(pointsToPixels(9), 12);
}
