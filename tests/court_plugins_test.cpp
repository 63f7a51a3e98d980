// Court plug-ins: finding them beside the program and in the user's folder,
// and painting their pictures in place of the painted courts.

#include "files/court_plugins.h"
#include "render/court.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A plug-in description file (and, unless told otherwise, its picture folder).
void addPlugin(const QString& folder, const QString& file, const QStringList& lines, bool withFolder = true)
{
    // Each description file is written with CRLF line ends; the picture folder has the same name,
    // and discovery drops descriptions that have no such folder, as Parquet1 shows.
    writeBytes(folder + file + ".plg", crlf(lines));
    if (withFolder)
        QDir().mkpath(folder + file);
}

// Encodes a plain-coloured image as BMP bytes in memory, ready for writeBytes.
QByteArray bmpOf(QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

// Drawing 1 on court 3 whose court part names a plug-in; plug-ins live in a
// user folder and a program folder, in that order.
struct PluginCourt {
    ScratchDir dir;
    TData1 data;
    RenderState state;

    PluginCourt()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        // The user folder comes first, so its plug-ins and pictures take precedence over the
        // program's.
        state.pluginFolders = {user(), program()};
        setCourt(3, "Beach2");
    }
    QString user() const { return dir.path() + "user/"; }
    QString program() const { return dir.path() + "program/"; }
    void setCourt(int number, const QString& plugin)
    {
        PartRow p;
        p.Drawingnr = 1;
        p.Partnr = 1;
        p.Type = "Court";
        p.Graphicnr = number;
        // The court part names its plug-in through its text field.
        p.tekst = plugin;
        data.PartsDataset1.upsert(p);
    }
    QImage paint(int court, double s, int drawing = 1)
    {
        QImage img(rnd(289 * s), rnd(361 * s), QImage::Format_RGB32);
        // Filled white first so that any pixel left unpainted is the same in every run.
        img.fill(Qt::white);
        Canvas c(img);
        drawcourt(c, state, data, court, drawing, s);
        return img;
    }
    // The same court painted without any plug-in.
    QImage painted(int court, double s)
    {
        // A separate fixture with its own scratch folders and no plug-in name gives the painted
        // court to compare with.
        PluginCourt plain;
        plain.setCourt(court, QString());
        return plain.paint(court, s);
    }
};

} // namespace

TEST(PluginIdentity, TrailingDigitsAreTheNumber)
{
    const struct {
        const char* identity;
        const char* name;
        int number;
    } cases[] = {
        {"Beach2", "Beach", 2}, {"Hall", "Hall", 0},     {"Court12", "Court", 12},
        {"Sand 3", "Sand ", 3}, {"Gym2b", "Gym2b", 0},   {"", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitPluginIdentity(c.identity), (PluginIdentity{c.name, c.number})) << c.identity;
}

TEST(PluginDiscovery, ListsDescriptionsBesideTheirFoldersSortedAndTheUsersWin)
{
    ScratchDir dir;
    const QString user = dir.path() + "user/", program = dir.path() + "program/";
    addPlugin(program, "Beach2", {"Tactivo court plug-in", "Beach2", "Sand courts", "with lines"});
    addPlugin(program, "Hall", {"", "Hall"});
    addPlugin(program, "Parquet1", {"", "Parquet1", "no folder"}, false);
    addPlugin(program, "Blank5", {"only one line"});
    addPlugin(user, "Beach2", {"", "Beach2", "My own sand"});
    addPlugin(user, "Arena4", {"", "Arena4"});

    const std::vector<CourtPlugin> found = findPlugins({user, program});
    QStringList items;
    for (const CourtPlugin& p : found)
        items << p.item();
    // Entries are sorted by their "Name - number" item; Blank5, with one line, and Parquet1, with
    // no folder, are left out, and the empty first line of Hall is still accepted.
    EXPECT_EQ(items, (QStringList{"Arena - 4", "Beach - 2", "Hall - 0"}));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].identity, "Beach2");
    EXPECT_EQ(found[1].parts(), (PluginIdentity{"Beach", 2}));
    EXPECT_EQ(found[1].description, "My own sand");
    EXPECT_EQ(found[1].folder, user);
    // Description lines after the identity line are joined with newlines.
    EXPECT_EQ(findPlugins({program})[0].description, "Sand courts\nwith lines");

    // A missing folder early in the list does not stop the search in the next one.
    EXPECT_TRUE(hasPlugin({dir.path() + "missing/", program}));
    ScratchDir lonely;
    addPlugin(lonely.path(), "Parquet1", {"", "Parquet1"}, false);
    EXPECT_FALSE(hasPlugin({lonely.path()}));
    // An empty folder path in the list finds nothing.
    EXPECT_TRUE(findPlugins({lonely.path(), QString()}).empty());
}

TEST(PluginDiscovery, OffersOnlyPluginsThePainterCanPaint)
{
    ScratchDir dir;
    const QString folder = dir.path() + "plugins/";
    QDir().mkpath(dir.path() + "outside");
    addPlugin(folder, "Good3", {"", "Good3", "A court\x01 with\x1b[31m junk"});
    addPlugin(folder, "Outside1", {"", "../outside"});
    addPlugin(folder, "Slash1", {"", "Good3/../Good3"});
    addPlugin(folder, "Dots", {"", ".."});
    // The identity line names the folder that must exist, so Other2's own folder does not count.
    addPlugin(folder, "Other2", {"", "Nowhere2"});  // names a picture folder that is not there
    static const char junk[] = "\x00\x01\xff\r\n\x02\x7f\x80" "binary\r\n";
    writeBytes(folder + "Junk.plg", QByteArray(junk, sizeof junk - 1));
    QDir().mkpath(folder + "Junk");
    QStringList items;
    for (const CourtPlugin& p : findPlugins({folder}))
        items << p.item() + ": " + p.description;
    // Identities that climb out of the folder or pass through other folders are rejected along
    // with the binary file, and control bytes such as \x01 and ESC are dropped from the
    // description while the printable rest is kept.
    EXPECT_EQ(items, QStringList{"Good - 3: A court with[31m junk"});
}

TEST(PluginPictures, PaintedFromTheScaleStepDownAndStretchedOverTheImage)
{
    PluginCourt d;
    const QString folder = d.program() + "Beach2/";
    // Picture names are identity, two-digit court number and scale step, as in Beach2-03-1.bmp.
    writeBytes(folder + "Beach2-03-1.bmp", bmpOf({289, 361}, Qt::red));
    int shapes = 0;
    d.state.paintShapes = [&](Canvas&, int, double) { ++shapes; };

    // Only step 1: scale 2 looks for step 2 first, then stretches step 1.
    const QImage stretched = d.paint(3, 2);
    EXPECT_EQ(stretched.size(), QSize(578, 722));
    EXPECT_EQ(stretched.pixel(577, 721), qRgb(255, 0, 0));
    EXPECT_EQ(shapes, 1);

    writeBytes(folder + "Beach2-03-2.bmp", bmpOf({578, 722}, Qt::blue));
    EXPECT_EQ(d.paint(3, 1).pixel(150, 150), qRgb(255, 0, 0));
    EXPECT_EQ(d.paint(3, 2).pixel(300, 400), qRgb(0, 0, 255));
    // A scale below 1 still uses step 1.
    EXPECT_EQ(d.paint(3, 0.557).pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_FALSE(d.state.greymode);

    // A preview (no drawing) takes the active plug-in of the settings.
    d.data.SetParam("Plugin", "Beach", false, 2);
    EXPECT_EQ(d.paint(3, 1, -1), d.painted(3, 1));
    d.data.SetParam("Plugin", "Beach", true, 2);
    EXPECT_EQ(d.paint(3, 1, -1).pixel(150, 150), qRgb(255, 0, 0));

    // A court without a picture is the painted court, shapes and all.
    d.setCourt(12, "Beach2");
    EXPECT_EQ(d.paint(12, 1), d.painted(12, 1));
    // The five paints of drawing 1 each call the hook once; previews and the separate fixture in
    // painted() add nothing.
    EXPECT_EQ(shapes, 5);
}

TEST(PluginPictures, ThePictureInTheUsersFolderWins)
{
    PluginCourt d;
    writeBytes(d.program() + "Beach2/Beach2-03-1.bmp", bmpOf({289, 361}, Qt::red));
    EXPECT_EQ(d.paint(3, 1).pixel(5, 5), qRgb(255, 0, 0));
    writeBytes(d.user() + "Beach2/Beach2-03-1.bmp", bmpOf({289, 361}, Qt::green));
    EXPECT_EQ(d.paint(3, 1).pixel(5, 5), qRgb(0, 255, 0));
}

TEST(PluginPictures, PicturesThatCannotBeUsedLeaveThePaintedCourt)
{
    // A header that promises a picture of 100000 x 100000 pixels.
    QByteArray huge = bmpOf({4, 4}, Qt::red);
    const qint32 side = 100000;
    // Offsets 18 and 22 of a BMP header hold its width and height.
    huge.replace(18, 4, QByteArray(reinterpret_cast<const char*>(&side), 4));
    huge.replace(22, 4, QByteArray(reinterpret_cast<const char*>(&side), 4));
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&b, "PNG");
    }
    const struct {
        const char* what;
        QString identity;
        QByteArray bytes;
    } cases[] = {
        {"empty file", "Beach2", QByteArray()},
        {"not a picture", "Beach2", QByteArray("BM") + QByteArray(300, '\x7f')},
        {"huge header", "Beach2", huge},
        {"header only", "Beach2", bmpOf({289, 361}, Qt::red).left(54)},
        {"a PNG", "Beach2", png},
        {"identity leaving its folder", "Beach2/../Beach2", bmpOf({289, 361}, Qt::red)},
    };
    for (const auto& c : cases) {
        PluginCourt d;
        writeBytes(d.program() + "Beach2/Beach2-03-1.bmp", c.bytes);
        d.setCourt(3, c.identity);
        // Every unusable picture, and an identity containing "..", must give exactly the painted
        // court.
        EXPECT_EQ(d.paint(3, 1), d.painted(3, 1)) << c.what;
    }
}
