// The play documents: the HTML page with its pictures and header, its plain
// twin, the animated page, and the PDF read back with the real pdftotext.

#include "files/interface1.h"
#include "files/private_temp.h"
#include "files/text_codec.h"
#include "publish/document_request.h"
#include "publish/export_options.h"
#include "publish/logo_picture.h"
#include "publish/play_html.h"
#include "publish/play_pdf.h"
#include "publish/rich_text_html.h"
#include "publish/sequence_plain_text.h"
#include "render/render_state.h"
#include "store/param_defaults.h"
#include "store/sequence_ops.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// An RTF text of one paragraph with one bold word; the page, the plain twin and the PDF are all
// expected to show it as "Setter runs left".
const QString kRtf1 = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 "
                      "Setter runs \\b left\\b0\\par\r\n}";

// The fixture play "Fast break" made three sequences long, the second shown in
// animations only, stored back to its file under `name` in `category`.
struct DocumentPlay : FixtureBook {
    // The constructor overwrites category and play with its arguments, so the documents look the
    // play up under the names it was stored with.
    QString category = "Attack";
    QString play = "Fast break";
    // progress gathers every value passed to the source's progress callback, statuses every status
    // text, in the order they arrive.
    QList<int> progress;
    QStringList statuses;

    // InsertSequenceAfter makes the play three sequences long, and sequence k then gets the k-th
    // text; a missing text becomes empty through value(). Only sequence 2 is marked
    // animation-only.
    explicit DocumentPlay(const QStringList& texts = {kRtf1, "hidden", "Block\r\nthen cover"},
                          const QString& name = "Fast break", const QString& cat = "Attack")
    {
        files.FillPlayDataset();
        files.FillSequenceDataset("Attack", "Fast break");
        InsertSequenceAfter(data, "Attack", "Fast break", 2);
        for (int k = 1; k <= 3; ++k) {
            SequenceRow row = *data.SequenceDataSet1.find(k);
            row.Text = texts.value(k - 1);
            row.Animationonly = k == 2;
            data.SequenceDataSet1.upsert(row);
        }
        category = cat;
        play = name;
        // The category folder is made first so storeplay has a folder to write the play file into.
        QDir().mkpath(dir.path() + "data/" + cat);
        const QString path = files.playPath(cat, name);
        EXPECT_TRUE(files.storeplay(path, cat, name)) << files.lastError().toStdString();
        // After storing, the play list is read again and the loaded play cleared, so what the
        // documents show comes from the stored file.
        files.FillPlayDataset();
        data.ClearLoadedPlay();
    }

    // Each request writes into the scratch folder: fast.html or fast.pdf, with pictures under fig/
    // named from the base name, as in fast-1.jpg.
    DocumentRequest request(DocumentRequest::Kind kind = DocumentRequest::Kind::Html)
    {
        DocumentRequest r;
        r.kind = kind;
        r.documentPath = dir.file(kind == DocumentRequest::Kind::Html ? "fast.html" : "fast.pdf");
        r.pictureFolder = dir.file("fig/");
        r.baseName = "fast";
        return r;
    }

    // The callbacks capture this, so a source must not outlive its fixture.
    DocumentSource source(const ExportOptions& options)
    {
        DocumentSource s{data, files, state, category, play, options};
        s.progress = [this](int value, int) { progress << value; };
        s.status = [this](const QString& t) { statuses << t; };
        return s;
    }

    // The page is decoded and split into lines, so expectations compare line by line without line
    // endings.
    QStringList pageLines(const DocumentRequest& r) { return splitLines(decodeText(readBytes(r.documentPath))); }
};

// Both header blocks are off, so the page starts with the play title.
ExportOptions withoutHeader()
{
    ExportOptions o;
    o.htmlHeader = false;
    o.pdfHeader = false;
    return o;
}

} // namespace

// Sequence 2 is animation-only, so the page shows stored sequences 1 and 3 as blocks 1 and 2:
// block 2 carries the third text and the picture fast-2.jpg.
TEST(PlayDocuments, HtmlPageNumbersTheVisibleSequences)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request();
    DocumentSource source = fixture.source(withoutHeader());
    const DocumentResult result = CreateHTML(r, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // Every block repeats this table and this font line, so they are built once and spliced into
    // the expected lines.
    const QString table = R"(<table width="776" cellspacing="0" cellpadding="0" border="0">)";
    const QString font10 = R"(<font face=arial color=#000000 size=4 style="font-size: 10pt">)";
    // One expected block: the picture floated left at 260 × 325 by its cid name, the number k in
    // bold, the text as createhtml_text makes it HTML, and an empty line closing the block.
    auto block = [&](int k, const QString& text) {
        return QStringList{table, "<tr><td>", R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)",
                           QString(R"(  <img src="cid:fast-%1.jpg" width=260 height=325 border=0 alt="sketch">)").arg(k),
                           "</DIV>", font10, QString("<b>%1)</b> </font>").arg(k), createhtml_text(text),
                           "</td></tr>", "</table>", ""};
    };
    // With no header the page opens with the title "Volleyball : category - play" and a table
    // holding only the play name.
    QStringList expected{R"(<!doctype html public "-//w3c//dtd html 4.0 transitional//en">)",
                         "",
                         "<html>",
                         "<head>",
                         "<title>Volleyball : Attack - Fast break</title>",
                         "</head>",
                         R"(<body bgcolor="#FFFFFF" text=black link="#003399" vlink="#003399" alink="#003399">)",
                         table,
                         R"(<td width="776" border="0" bgcolor="#FFFFFF" valign="bottom">)",
                         R"(<div align="left">)",
                         R"(<font face=arial color=#000000 size=3 style="font-size: 12pt">)",
                         "<b>Fast break</b>",
                         "</font>",
                         "</div>",
                         "</td>",
                         "</table>"};
    expected << block(1, kRtf1) << block(2, "Block\r\nthen cover");
    expected << table << "<tr><td>"
             << R"(<div align=right><font face=arial color=#000000 size=2 style="font-size: 9pt">)"
             << R"(Created with <a href="https://tactivo.app/">Tactivo</a>)"
             << "</div>"
             << "</td></tr>"
             << "</table>"
             << "</html>";
    // Comparing whole line lists pins the order as well as each line; the next check shows the
    // file ends with CRLF after </html>.
    EXPECT_EQ(fixture.pageLines(r), expected);
    EXPECT_TRUE(readBytes(r.documentPath).endsWith("</html>\r\n"));

    // One picture per visible sequence, numbered as the page numbers them.
    for (int k : {1, 2}) {
        // A missing or unreadable picture loads as a null image, whose size fails the check.
        const QImage picture(r.pictureFolder + QString("fast-%1.jpg").arg(k));
        EXPECT_EQ(picture.size(), QSize(260, 325)) << k;
    }
    // Pictures follow the block numbers, so there is no third picture although the play has three
    // sequences.
    EXPECT_FALSE(QFileInfo::exists(r.pictureFolder + "fast-3.jpg"));
    // The hidden sequence still counts as a step of the work.
    EXPECT_EQ(fixture.progress, (QList<int>{1, 2, 3}));
    EXPECT_EQ(fixture.statuses, (QStringList{"Creating HTML file", "Ready"}));
}

// With htmlPlain the fonts give way to headings, RTF becomes plain text and a CRLF inside a text
// becomes <br>; the png picture format changes the picture names and files.
TEST(PlayDocuments, PlainTextOptionWritesHeadingsAndNoFonts)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request();
    r.pictureFormat = "png";
    ExportOptions options;
    options.htmlPlain = true;
    DocumentSource source = fixture.source(options);
    ASSERT_TRUE(CreateHTML(r, source).ok);
    const QStringList lines = fixture.pageLines(r);
    const QString page = lines.join('\n');
    // Only the footer keeps its font.
    EXPECT_EQ(page.count("<font"), 1) << page.toStdString();
    EXPECT_TRUE(lines.contains("<h4>"));
    EXPECT_TRUE(lines.contains("<h2>"));
    EXPECT_TRUE(lines.contains(R"(  <img src="cid:fast-2.png" width=260 height=325 border=0 alt="sketch">)"));
    EXPECT_TRUE(lines.contains("<b>1)</b> Setter runs left")) << page.toStdString();
    EXPECT_TRUE(lines.contains("<b>2)</b> Block<br>then cover")) << page.toStdString();
    EXPECT_TRUE(QFileInfo::exists(r.pictureFolder + "fast-1.png"));
}

// The text cell is the page width less the 200 of the logo cell: 776 gives 576, 350 gives 150,
// 2000 gives 1800. The rule picture is as wide as the page and 2 pixels high.
TEST(PlayDocuments, HeaderBlockSplitsThePageWidth)
{
    struct Case {
        int width, textCell;
    };
    for (const Case c : {Case{776, 576}, Case{350, 150}, Case{2000, 1800}}) {
        SCOPED_TRACE(c.width);
        ScratchDir dir;
        DocumentRequest r;
        r.pictureFolder = dir.path();
        QString html;
        ASSERT_TRUE(MailHtmlHeader(r, "Attack", c.width, false, html, nullptr));
        const QStringList lines = html.split("\r\n");
        EXPECT_TRUE(lines.contains(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(c.textCell)));
        // Without a logo the first cell stays empty; the rule is made all the same.
        EXPECT_EQ(lines.indexOf("</td>"), lines.indexOf(R"(<td width="200" border="0" bgcolor="#FFFFFF" valign="top">)") + 1);
        // In the middle column the top row must be dark (gray below 40) and the bottom row light
        // (above 215).
        const QImage rule(dir.file("black.jpg"));
        ASSERT_EQ(rule.size(), QSize(c.width, 2));
        EXPECT_LT(qGray(rule.pixel(c.width / 2, 0)), 40);
        EXPECT_GT(qGray(rule.pixel(c.width / 2, 1)), 215);
    }
}

// A 261 × 180 logo comes out as 130 × 90, halves rounded down, in the logo format png. The rule is
// expected as black.png even though the picture format is gif.
TEST(PlayDocuments, HeaderLogoIsHalved)
{
    ScratchDir dir;
    QImage logo(261, 180, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.file("logo.bmp")));
    DocumentRequest r;
    r.pictureFolder = dir.file("fig/");
    QDir().mkpath(r.pictureFolder);
    r.pictureFormat = "gif";
    r.logoFormat = "png";
    r.logoPath = dir.file("logo.bmp");
    QString html;
    ASSERT_TRUE(MailHtmlHeader(r, "Attack", 776, false, html, nullptr));
    EXPECT_TRUE(html.contains(R"(<img src="cid:logo.png" width="130" height="90" border="0" alt="Logo">)")) << html.toStdString();
    EXPECT_EQ(QImage(r.pictureFolder + "logo.png").size(), QSize(130, 90));
    EXPECT_TRUE(QFileInfo::exists(r.pictureFolder + "black.png"));
}

TEST(PlayDocuments, ALogoTallerThanAnyPageIsLeftOut)
{
    // A logo is read only when its header promises a picture of sensible size;
    // a few bytes could otherwise ask for hundreds of megabytes of pixels.
    ScratchDir dir;
    // 8192 pixels high is still taken, 8193 is not; MailHtmlHeader succeeds either way and only
    // leaves out the logo reference.
    for (const int height : {8192, 8193}) {
        SCOPED_TRACE(height);
        QImage tall(1, height, QImage::Format_Mono);
        tall.fill(0);
        ASSERT_TRUE(tall.save(dir.file("logo.bmp")));
        DocumentRequest r;
        r.pictureFolder = dir.file(QString("fig%1/").arg(height));
        QDir().mkpath(r.pictureFolder);
        r.logoFormat = "png";
        r.logoPath = dir.file("logo.bmp");
        QString html;
        ASSERT_TRUE(MailHtmlHeader(r, "Attack", 776, false, html, nullptr));
        EXPECT_EQ(html.contains("cid:logo."), height == 8192);
        EXPECT_EQ(readLogoPicture(r.logoPath).isNull(), height > 8192);
    }
    // What the fuzzer found: 63 bytes of a bitmap 33,554,432 pixels high.
    writeBytes(dir.file("short.bmp"), QByteArray::fromHex("424d4a000000010000003e000000280000000100000000000002010001000000"
                                                          "00000c000000c40e0000c40e000000000000d6021d00be6c00bebe0000bebe"));
    EXPECT_TRUE(readLogoPicture(dir.file("short.bmp")).isNull());
}

// Htmcawid holds the HTML width: 0 and negatives fall back to 776, 100 is raised to 350, 5000
// lowered to 2000, and 1200 is kept.
TEST(PlayDocuments, ExportOptionsTakeTheirDefaultsAndRange)
{
    struct Case {
        int stored, width;
    };
    for (const Case c : {Case{0, 776}, Case{-5, 776}, Case{100, 350}, Case{1200, 1200}, Case{5000, 2000}}) {
        TData1 data;
        AddDefaultParams(data);
        data.SetParam("Htmcawid", "", true, c.stored);
        EXPECT_EQ(loadExportOptions(data).htmlWidth, c.width) << c.stored;
    }
    TData1 data;
    AddDefaultParams(data);
    // Zero in both gif parameters gives a first delay of 500, one pass and no looping; the header
    // stays on and plain off by default.
    data.SetParam("Giffirst", "", false, 0);
    data.SetParam("Gifloop", "", false, 0);
    const ExportOptions o = loadExportOptions(data);
    EXPECT_EQ(o.gifFirstDelay, 500);
    EXPECT_EQ(o.gifTimes, 1);
    EXPECT_FALSE(o.gifLoop);
    EXPECT_TRUE(o.htmlHeader);
    EXPECT_FALSE(o.htmlPlain);
}

// The category, the play name, every sequence text and the mail text all reach the page; each must
// come out escaped (& as &amp;, < as &lt;) in title, heading and body.
TEST(PlayDocuments, TheCoachsTextNeverBecomesMarkup)
{
    DocumentPlay fixture({"a < b & \"c\"", "x", "<i>y</i>"}, "<b>x</b>", "A&B");
    DocumentRequest r = fixture.request();
    r.mail = true;
    r.mailText = "Hi <script>alert(1)</script>";
    ExportOptions options;
    options.htmlPlain = true;
    DocumentSource source = fixture.source(options);
    const DocumentResult result = makeDocuments(r, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString page = fixture.pageLines(r).join('\n');
    EXPECT_TRUE(page.contains("<title>Volleyball : A&amp;B - &lt;b&gt;x&lt;/b&gt;</title>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<b>&lt;b&gt;x&lt;/b&gt;</b>"));
    EXPECT_TRUE(page.contains("<b>A&amp;B</b>"));
    EXPECT_TRUE(page.contains("Hi &lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(page.contains("<b>1)</b> a &lt; b &amp; "));
    EXPECT_TRUE(page.contains("&lt;i&gt;y&lt;/i&gt;"));
    // Sequence 2's "x" is hidden, so "<b>x</b>" could only come from the play name written
    // unescaped.
    EXPECT_FALSE(page.contains("<b>x</b>"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("<i>"));
}

// With mail set, makeDocuments also writes the page's plain twin, the same name ending in .txt. It
// lists only the visible sequences, numbered 1 and 2, each as plain lines with a sketch line
// naming its picture, then two empty lines, all CRLF ended.
TEST(PlayDocuments, PlainTwinListsTheVisibleSequences)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request();
    r.mail = true;
    DocumentSource source = fixture.source(withoutHeader());
    ASSERT_TRUE(makeDocuments(r, source).ok);
    EXPECT_EQ(plainTwinPath(r.documentPath), fixture.dir.file("fast.txt"));
    EXPECT_EQ(readBytes(fixture.dir.file("fast.txt")),
              crlf({"Attack", "Playname : Fast break", "", "Sequence: 1", "Setter runs left", R"([sketch="fast-1.jpg"])",
                    "", "", "Sequence: 2", "Block", "then cover", R"([sketch="fast-2.jpg"])", "", ""}));
}

// RTF is reduced to its text with each \par as a line break, and trailing line breaks are dropped:
// "one\r\ntwo\r\n\r\n" gives "one\r\ntwo"; empty stays empty.
TEST(PlayDocuments, SequenceTextsAsPlainText)
{
    struct Case {
        QString stored, plain;
    };
    const Case cases[] = {
        {kRtf1, "Setter runs left"},
        {"one\r\ntwo\r\n\r\n", "one\r\ntwo"},
        {"{\\rtf1\\ansi\\pard a\\par\r\n\\pard b\\par\r\n\\par\r\n}", "a\r\nb"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainSequenceText(c.stored), c.plain) << c.stored.toStdString();
}

// With gif pictures the page shows one animation named from the play, fast_break.gif, at 289 ×
// 361, with more than two frames. The blocks still count only to 2, and no notes come back.
TEST(PlayDocuments, AnimatedPageComesWithItsGif)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request();
    r.pictureFormat = "gif";
    DocumentSource source = fixture.source(withoutHeader());
    const DocumentResult result = CreateHTML(r, source);
    ASSERT_TRUE(result.ok);
    const QStringList lines = fixture.pageLines(r);
    EXPECT_TRUE(lines.contains(R"(  <img src="cid:fast_break.gif" width="289" height="361" border="0">)"));
    EXPECT_TRUE(lines.contains("<b>2)</b> "));
    EXPECT_FALSE(lines.contains("<b>3)</b> "));
    EXPECT_TRUE(result.notes.isEmpty());
    QImageReader gif(r.pictureFolder + "fast_break.gif");
    EXPECT_EQ(gif.format(), QByteArray("gif"));
    EXPECT_GT(gif.imageCount(), 2);
}

TEST(PlayDocuments, PictureFolderThatCannotBeMadeIsReported)
{
    DocumentPlay fixture;
    // A file named blocked stands where a folder is needed, so fig/ below it cannot be made and
    // CreateHTML has to fail with an error.
    writeBytes(fixture.dir.file("blocked"), "a file, not a folder");
    DocumentRequest r = fixture.request();
    r.pictureFolder = fixture.dir.file("blocked/fig/");
    DocumentSource source = fixture.source(withoutHeader());
    const DocumentResult result = CreateHTML(r, source);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith("Cannot create fig directory ")) << result.error.toStdString();
}

// Two calls give the same folder, and the folder grants group and others nothing: masking its
// permissions with all their bits leaves none.
TEST(PlayDocuments, PrivateTemporaryFolderIsTheUsersAlone)
{
    const QString folder = privateTemporaryFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(folder, privateTemporaryFolder());
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

namespace {

// pdftotext -layout writes to standard output ("-"); the wait is capped at 60 seconds, and if the
// tool cannot start the text is empty, so the checks fail.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PlayDocuments, PdfCarriesTheTextAcrossPages)
{
    QString longText;
    for (int i = 1; i <= 120; ++i)
        longText += QString("Line %1 of the long drill\r\n").arg(i);
    DocumentPlay fixture({kRtf1, "hidden", longText});
    DocumentRequest r = fixture.request(DocumentRequest::Kind::Pdf);
    ExportOptions options;
    options.pdfPlain = true;
    DocumentSource source = fixture.source(options);
    const DocumentResult result = CreatePDF(r, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_GE(pdfPages(r.documentPath), 2);
    const QString text = pdfText(r.documentPath);
    for (const char* words : {"Fast break", "Attack", "Setter runs left", "Line 1 of the long drill",
                              "Line 60 of the long drill", "Line 120 of the long drill"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("hidden"));
    EXPECT_EQ(readBytes(r.documentPath).left(5), "%PDF-");
}

// With default options, headers included, the short texts fit on one page, and the page number 1
// shows in the text.
TEST(PlayDocuments, PdfOfRichText)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request(DocumentRequest::Kind::Pdf);
    DocumentSource source = fixture.source(ExportOptions{});
    ASSERT_TRUE(makeDocuments(r, source).ok);
    EXPECT_EQ(pdfPages(r.documentPath), 1);
    const QString text = pdfText(r.documentPath);
    EXPECT_TRUE(text.contains("Setter runs left"));
    EXPECT_TRUE(text.contains("then cover"));
    EXPECT_TRUE(text.contains("1")) << "page number";
}

// pdfimages must report both pictures with the encoding "image" rather than a lossy one.
TEST(PlayDocuments, PdfPicturesAreLosslessAndShowTheDrawing)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request(DocumentRequest::Kind::Pdf);
    DocumentSource source = fixture.source(withoutHeader());
    ASSERT_TRUE(CreatePDF(r, source).ok);
    const QStringList encodings = pdfPictureEncodings(r.documentPath);
    ASSERT_EQ(encodings.size(), 2);  // the two visible sequences
    for (const QString& e : encodings)
        EXPECT_EQ(e, "image") << "a picture stored as " << e.toStdString();
    // The first block's picture (left margin 0.75 in, 2.2 in wide, under the
    // play title) shows the dark lines of the drawing; the empty page below none.
    const QImage page = pdfPageImage(r.documentPath, 1, 72).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // The window x 60 to 200 lies inside the picture, which runs from 54 pt (0.75 in) to 212.4 pt
    // (0.75 + 2.2 in) at 72 dots per inch.
    auto dark = [&](int top) {
        int n = 0;
        for (int y = top; y < top + 170; ++y)
            for (int x = 60; x < 200; ++x)
                n += qGray(page.pixel(x, y)) < 100;
        return n;
    };
    // Over 200 dark pixels (gray below 100) under the title, and none at 500 pt, where the page is
    // empty.
    EXPECT_GT(dark(80), 200);
    EXPECT_EQ(dark(500), 0);
}

TEST(PlayDocuments, PdfNamesItsTitleAndSubjectWhereEveryReaderLooks)
{
    DocumentPlay fixture;
    DocumentRequest r = fixture.request(DocumentRequest::Kind::Pdf);
    DocumentSource source = fixture.source(ExportOptions{});
    ASSERT_TRUE(CreatePDF(r, source).ok);
    // pdfinfo reads these fields back from the document's information.
    EXPECT_EQ(pdfInfoField(r.documentPath, "Title"), "Fast break");
    EXPECT_EQ(pdfInfoField(r.documentPath, "Subject"), "Volleyball");
    EXPECT_EQ(pdfInfoField(r.documentPath, "Creator"), "Tactivo");
    EXPECT_EQ(pdfPages(r.documentPath), 1);
    // The moved cross-reference table still leads to every object: poppler
    // reads the file without repairing it.
    QProcess p;
    p.start("pdfinfo", {r.documentPath});
    p.waitForFinished(60000);
    EXPECT_TRUE(p.readAllStandardError().isEmpty());
    EXPECT_TRUE(pdfText(r.documentPath).contains("Setter runs left"));
}

TEST(PlayDocuments, PdfBlockWithShortTextLeavesTheGapBelowThePicture)
{
    // Each block's text starts level with its picture; a short text leaves the
    // next block to start 0.15 in below the 2.7 in picture: 2.85 in = 205.2 pt.
    DocumentPlay fixture({"Alpha", "hidden", "Omega"});
    DocumentRequest r = fixture.request(DocumentRequest::Kind::Pdf);
    DocumentSource source = fixture.source(withoutHeader());
    ASSERT_TRUE(CreatePDF(r, source).ok);
    QProcess p;
    p.start("pdftotext", {"-bbox", r.documentPath, "-"});
    p.waitForFinished(60000);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    // top gives the yMin of the word's box in the -bbox output, or -1 when the word is missing, so
    // the ASSERT_GT checks stop the test.
    auto top = [&](const QString& word) {
        const QRegularExpression re(R"re(yMin="([0-9.]+)"[^>]*>)re" + word + "<");
        const QRegularExpressionMatch m = re.match(boxes);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    ASSERT_GT(top("Alpha"), 0) << boxes.toStdString();
    ASSERT_GT(top("Omega"), 0) << boxes.toStdString();
    // 205.2 pt with one point of leeway for rounding in the reported boxes.
    EXPECT_NEAR(top("Omega") - top("Alpha"), 205.2, 1.0);
}
