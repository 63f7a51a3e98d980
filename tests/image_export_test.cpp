// Pictures for export: sizes per format and scale, the small palette BMPs, the
// supersampled render with its fall-back, and the colours of a drawing.

#include "files/interface1.h"
#include "publish/bmp_palette.h"
#include "publish/drawing_colours.h"
#include "publish/image_files.h"
#include "publish/smooth_render.h"
#include "render/drawing.h"
#include "render/render_state.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// The fixture play "Fast break", loaded, with the default settings.
struct Loaded : FixtureBook {
    Loaded()
    {
        files.FillPlayDataset();
        files.FillSequenceDataset("Attack", "Fast break");
    }
    QImage plain(double scale)
    {
        SmoothingFactor none{"Antiexp2", 0};
        QImage img;
        RenderForExport(img, data, state, 1, scale, none);
        return img;
    }
};

quint32 u32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

TEST(ImageExport, EveryFormatAtBothScales)
{
    Loaded play;
    const std::vector<int> colours = DrawingColours(play.data, play.state, 1);
    for (double scale : {1.0, 2.0})
        for (const char* name : {"a.png", "a.JPG", "a.jpeg", "a.bmp"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
            const QImage img = play.plain(scale);
            const QByteArray bytes = imageFileBytes(img, *imageFormatOf(name), colours, false);
            QImage back;
            ASSERT_TRUE(back.loadFromData(bytes));
            EXPECT_EQ(back.size(), QSize(289, 361) * scale);
        }
    EXPECT_FALSE(imageFormatOf("a.gif"));
    EXPECT_EQ(exportImageName("a/b:c", 12), "abc12");
}

TEST(ImageExport, BmpTakesTheSmallestPaletteThatHoldsTheDrawing)
{
    // 4-bit rows of 289 pixels take 148 bytes (145 rounded up), 8-bit rows 292.
    struct Case {
        int colours;
        bool keepDepth;
        int bits, offset, row;
    };
    const Case cases[] = {
        {16, false, 4, 118, 148}, {17, false, 8, 1078, 292}, {256, false, 8, 1078, 292},
        {257, false, 24, 54, 868}, {10, true, 24, 54, 868},
    };
    Loaded play;
    const QImage img = play.plain(1);
    std::vector<int> all = DrawingColours(play.data, play.state, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        std::vector<int> colours = all;
        for (int extra = 1; int(colours.size()) < c.colours; ++extra)
            colours.push_back(0x010101 * extra);
        colours.resize(c.colours);
        const QByteArray bmp = imageFileBytes(img, ImageFormat::Bmp, colours, c.keepDepth);
        EXPECT_EQ(bmpBitsPerPixel(bmp), c.bits);
        EXPECT_EQ(u32(bmp, 10), quint32(c.offset));
        EXPECT_EQ(bmp.size(), c.offset + c.row * 361);
    }

    // Every pixel whose colour the drawing lists comes back exactly; a grey court
    // keeps the colours of the symbols on it.
    const QByteArray small = imageFileBytes(img, ImageFormat::Bmp, all, false);
    QImage back;
    ASSERT_TRUE(back.loadFromData(small));
    EXPECT_EQ(back.depth(), all.size() > 16 ? 8 : 4);
    int listed = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int bgr = qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
            if (std::find(all.begin(), all.end(), bgr) == all.end())
                continue;
            ++listed;
            ASSERT_EQ(back.pixel(x, y), p) << x << "," << y;
        }
    EXPECT_GT(listed, img.width() * img.height() * 9 / 10);
    EXPECT_NE(std::find(all.begin(), all.end(), 0x0000FF), all.end());  // the red player
}

TEST(ImageExport, JpegKeepsAThinRedLineRed)
{
    // A red line two pixels wide starting on an odd row: colour halved into 2 x 2
    // blocks would mix it half and half with the white around it.
    QImage img = whiteImage();
    for (int y = 101; y <= 102; ++y)
        for (int x = 20; x < 260; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    const QByteArray jpeg = imageFileBytes(img, ImageFormat::Jpeg, {}, false);
    // Every component sampled at full resolution (1 x 1) in the frame header.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    ASSERT_GE(sof, 0);
    ASSERT_EQ(int(uchar(jpeg[sof + 9])), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(int(uchar(jpeg[sof + 11 + 3 * c])), 0x11) << "component " << c;
    QImage back;
    ASSERT_TRUE(back.loadFromData(jpeg, "JPEG"));
    for (int y = 101; y <= 102; ++y)
        for (int x = 30; x < 250; x += 7) {
            const QRgb p = back.pixel(x, y);
            ASSERT_GE(qRed(p), 235) << x << "," << y;
            ASSERT_LE(qGreen(p), 20) << x << "," << y;
            ASSERT_LE(qBlue(p), 20) << x << "," << y;
        }
    EXPECT_GE(qGreen(back.pixel(100, 99)), 235);  // white stays white beside it
}

TEST(ImageExport, PngOfFewColoursHasAPaletteAndTheSamePixels)
{
    Loaded play;
    const QImage drawing = play.plain(1).convertToFormat(QImage::Format_RGB32);
    // A picture of exactly `n` colours, a run of each colour per row.
    auto colours = [](int n) {
        QImage img(289, 361, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgb((x * 7 + y) % n % 256, (x * 7 + y) % n / 256 * 100, 200));
        return img;
    };
    struct Case {
        const char* what;
        QImage image;
        int colourType;  // PNG: 3 palette, 2 full colour
    };
    const Case cases[] = {
        {"the drawing", drawing, 3}, {"256 colours", colours(256), 3}, {"257 colours", colours(257), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray png = imageFileBytes(c.image, ImageFormat::Png, {}, false);
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        EXPECT_EQ(int(uchar(png[25])), c.colourType);
        QImage back;
        ASSERT_TRUE(back.loadFromData(png, "PNG"));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), c.image);
    }
}

TEST(ImageExport, SmoothingFallsBackAndRemembersTheFactor)
{
    Loaded play;
    // Factor 2 at scale 1: the picture has its size and a black frame.
    SmoothingFactor two{"Antiexp2", 2};
    QImage img;
    ASSERT_TRUE(RenderForExport(img, play.data, play.state, 1, 1.0, two));
    EXPECT_EQ(img.size(), QSize(289, 361));
    for (QPoint p : {QPoint(0, 0), QPoint(288, 360), QPoint(150, 0), QPoint(0, 200)})
        EXPECT_EQ(img.pixel(p), qRgb(0, 0, 0));
    EXPECT_EQ(play.data.GetParam("Antiexp2"), (ParamValue{"", true, 2}));

    // Factor 8 at scale 2 is too large a picture: 4 is used and kept.
    SmoothingFactor eight{smoothingKey(2.0), 8};
    ASSERT_TRUE(RenderForExport(img, play.data, play.state, 1, 2.0, eight));
    EXPECT_EQ(img.size(), QSize(578, 722));
    EXPECT_EQ(eight.factor, 4);
    EXPECT_EQ(play.data.GetParam("Antiexp3"), (ParamValue{"", true, 4}));

}

TEST(ImageExport, DrawingColoursStartWithTheBasicsAndEndOrange)
{
    Loaded play;
    const std::vector<int> colours = DrawingColours(play.data, play.state, 1);
    ASSERT_GE(colours.size(), 4u);
    EXPECT_EQ(std::vector<int>(colours.begin(), colours.begin() + 3), std::vector<int>({0, 0xFFFFFF, 0xCCCCCC}));
    EXPECT_EQ(colours.back(), 0x007FFF);
    // All drawings together hold every colour of each.
    const std::vector<int> all = DrawingColours(play.data, play.state, -999);
    for (int c : DrawingColours(play.data, play.state, 2))
        EXPECT_NE(std::find(all.begin(), all.end(), c), all.end());
}
