// Drawings as SVG files: read back by QSvgRenderer they look like the picture
// at the same scale, and their texts are text.

#include "publish/svg_drawing.h"
#include "render/drawing.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "store/part_vocabulary.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// One drawing with something from every painter: the court with its posts, a
// player of each body, a turned chair and figure with their labels, a small
// ball, lines, a framed and underlined text, an opaque and a see-through shape.
struct Drawing {
    TData1 data;
    RenderState state;

    explicit Drawing(int court, const QString& plugin = {})
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        data.AddSequence(1, 1, false);
        PartRow c = partRecord("Court", 0, 0, 1, 1);
        c.Graphicnr = court;
        c.tekst = plugin;
        add(c);
        PartRow see = partRecord("ellipse", 60, 90, 150, 170);
        see.transparent = 1;
        see.color = 0x4080FF;
        add(see);
        PartRow solid = partRecord("ellipse", 170, 230, 230, 270);
        solid.extra4 = "32768";
        solid.color2 = 0xFF0000;
        solid.extra3 = "2";
        add(solid);
        for (auto [type, x, y] : {std::tuple{"Circle", 60, 120}, {"Dsquare", 100, 120}, {"Triangle", 140, 120},
                                  {"Ocross", 180, 120}, {"Coach", 220, 120}})
            add(partRecord(type, x, y, 0, 100, 4));
        PartRow chair = partRecord("Ochair", 80, 220, 0, 100, 7);
        chair.rotation = 30;
        add(chair);
        PartRow figure = partRecord("Opop", 120, 220, 0, 100, 9);
        figure.rotation = 45;
        add(figure);
        add(partRecord("Ball", 200, 180, 0, 100, 1));
        add(partRecord("ploop", 50, 300, 200, 150));
        add(partRecord("ppass", 60, 80, 230, 90));
        PartRow text = partRecord("Text", 70, 40, 0, 0);
        text.tekst = "Serve & <go>";
        text.fontname = "Arial";
        text.thickness = 10;
        text.arrow = FontUnderline;
        text.color2 = 0x0000FF;
        text.extra4 = "16777215";
        add(text);
    }
    void add(PartRow p)
    {
        p.Drawingnr = 1;
        p.Partnr = int(data.DrawingParts(1).size()) + 1;
        p.level = partlevel(p.Type);
        data.PartsDataset1.insert(p);
    }
};

QImage readBack(const QByteArray& svg, QSize size)
{
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The share of pixels that differ by more than `tolerance` in some channel.
double differing(const QImage& a, const QImage& b, int tolerance)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                 || std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return double(n) / (a.width() * a.height());
}

// What headless Chromium makes of an SVG file opened on its own, as a coach
// opens an exported drawing. A probe added at the file's end reports, once the
// file has loaded, how many of `texts` it shows as text and how many elements
// could run script; the hostile payloads of the tests mark the root with
// "data-ran" when they run.
struct BrowserView {
    bool probed = false;  // the probe ran: the file was read to its end
    int shown = 0;
    int active = 0;
    bool ran = false;
    QString dom;
};

BrowserView openInBrowser(const QString& chromium, const QByteArray& svg, const QStringList& texts)
{
    const QByteArray probe =
        "<script><![CDATA[\n"
        "const texts = " + QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact) + ";\n"
        "const probe = document.currentScript;\n"
        "addEventListener('load', () => setTimeout(() => {\n"
        "  const shown = [...document.querySelectorAll('text')].map(t => t.textContent);\n"
        "  const found = texts.filter(t => shown.includes(t)).length;\n"
        "  const active = [...document.querySelectorAll('*')].filter(e =>\n"
        "    (e.localName === 'script' && e !== probe) || e.localName === 'foreignObject' ||\n"
        "    [...e.attributes].some(a =>\n"
        "      /^on/i.test(a.name) || a.name === 'autofocus' || /javascript:/i.test(a.value))\n"
        "  ).length;\n"
        "  const ran = document.documentElement.hasAttribute('data-ran') ? 1 : 0;\n"
        "  document.documentElement.setAttribute('data-probe', found + ' ' + active + ' ' + ran);\n"
        "}, 100));\n"
        "]]></script>\n";
    QByteArray page = svg;
    const qsizetype end = page.lastIndexOf("</svg>");
    EXPECT_GE(end, 0);
    page.insert(end, probe);
    ScratchDir dir;
    writeBytes(dir.file("drawing.svg"), page);
    QProcess browser;
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--user-data-dir=" + dir.file("profile"), "--virtual-time-budget=5000", "--dump-dom",
                             QUrl::fromLocalFile(dir.file("drawing.svg")).toString()});
    EXPECT_TRUE(browser.waitForFinished(120000));
    BrowserView view;
    view.dom = QString::fromUtf8(browser.readAllStandardOutput());
    static const QRegularExpression result(R"re(data-probe="(\d+) (\d+) (\d)")re");
    const QRegularExpressionMatch m = result.match(view.dom);
    view.probed = m.hasMatch();
    view.shown = m.captured(1).toInt();
    view.active = m.captured(2).toInt();
    view.ran = m.captured(3) == "1";
    return view;
}

} // namespace

TEST(SvgDrawing, ReadBackItLooksLikeThePictureAtTheSameScale)
{
    for (const int court : {0, 3, 6}) {
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE("court " + std::to_string(court) + " at scale " + std::to_string(scale));
            Drawing d(court);
            const QSize size(int(std::lround(289 * scale)), int(std::lround(361 * scale)));
            QImage picture = whiteImage(size.width(), size.height());
            getimage(picture, d.data, d.state, 1, scale);
            const QImage vector = readBack(drawingSvgFile(d.data, d.state, 1, scale), size);
            // Smoothed edges and text set by another engine differ by a little;
            // anything out of place differs by much, over many pixels.
            EXPECT_LT(differing(picture, vector, 80), 0.03);
            EXPECT_LT(differing(picture, vector, 160), 0.012);
        }
    }
}

TEST(SvgDrawing, ACourtPluginPictureIsEmbeddedAndTintedUnderSeeThroughShapes)
{
    ScratchDir dir;
    // Two halves, so that a tint of the wrong place shows.
    QImage court(289, 361, QImage::Format_RGB32);
    court.fill(QColor(40, 160, 60));
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 289; ++x)
            court.setPixel(x, y, qRgb(230, 200, 120));
    QDir().mkpath(dir.file("Beach2"));
    ASSERT_TRUE(court.save(dir.file("Beach2/Beach2-03-1.bmp"), "BMP"));
    Drawing d(3, "Beach2");
    d.state.pluginFolders = {dir.path()};
    QImage picture = whiteImage();
    getimage(picture, d.data, d.state, 1, 1.0);
    const QByteArray svg = drawingSvgFile(d.data, d.state, 1, 1.0);
    EXPECT_TRUE(svg.contains("<image"));
    const QImage vector = readBack(svg, picture.size());
    EXPECT_LT(differing(picture, vector, 80), 0.03);
    EXPECT_LT(differing(picture, vector, 160), 0.012);
}

TEST(SvgDrawing, TextsAreTextAndTheRestIsShapes)
{
    Drawing d(3);
    const QString svg = QString::fromUtf8(drawingSvgFile(d.data, d.state, 1, 1.0));
    EXPECT_TRUE(svg.contains(">Serve &amp; &lt;go&gt;</text>")) << svg.left(2000).toStdString();
    EXPECT_TRUE(svg.contains(">4</text>"));  // a player's label
    EXPECT_TRUE(svg.contains(">7</text>"));  // the turned chair's label
    EXPECT_FALSE(svg.contains("<image"));    // a painted court is shapes, not a picture
}

// A text part's font name and text come from plays of other playbooks. Opened
// in a browser, the drawing shows the text as it is and runs nothing, whatever
// the part was given: the font name goes into an attribute of the file.
TEST(SvgDrawing, HostileFontNamesAndTextsRunNothingInABrowser)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "needs Debian's chromium";
    // No comma: a font name is a list of families, and the generator writes the first.
    const QString mark = "document.documentElement.dataset.ran='1'";
    const struct {
        const char* what;
        QString font, text;
    } cases[] = {
        {"a font name that adds attributes", "Arial\" onfocus=\"" + mark + "\" autofocus=\"\" tabindex=\"0",
         "Serve"},
        {"a font name that closes its element and adds a script",
         "Arial\"/><script>" + mark + "</script><g class=\"", "Serve"},
        {"a font name with what XML escapes", "Arial & <Sons> 'x' \"y\"", "Serve"},
        {"a text that is markup", "Arial",
         "<script>" + mark + "</script> \"q\" 'a' ? # % {b} &amp; <g onload=\"" + mark + "\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d(3);
        d.data.PartsDataset1.forEach([&](const PartRow& p) {
            if (p.Type == "Text") {
                PartRow hostile = p;
                hostile.fontname = c.font;
                hostile.tekst = c.text;
                d.data.PartsDataset1.upsert(hostile);
            }
        });
        const BrowserView view = openInBrowser(chromium, drawingSvgFile(d.data, d.state, 1, 1.0), {c.text});
        EXPECT_TRUE(view.probed) << "the file was not read to its end:\n" << view.dom.left(3000).toStdString();
        EXPECT_FALSE(view.ran) << "a payload ran";
        EXPECT_EQ(view.active, 0) << "elements that could run script";
        EXPECT_EQ(view.shown, 1) << "the text as it is";
    }
}
