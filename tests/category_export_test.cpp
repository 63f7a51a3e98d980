// Exports a coach keeps: a category, a play or a play list as HTML pages (one
// page or an index with a page per play), the PDF booklet with its contents
// page, and a play's animation within a page.

#include "files/interface1.h"
#include "files/text_codec.h"
#include "publish/category_export.h"
#include "publish/export_options.h"
#include "publish/html_page.h"
#include "publish/site_export.h"
#include "store/data1.h"
#include "store/sequence_ops.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Adds an output folder inside the book's directory. It is created on construction so every export
// below has a place to write.
struct ExportBook : FixtureBook {
    QString out;
    ExportBook() : out(dir.file("out/")) { QDir().mkpath(out); }

    // Bundles the book's data, files and state with the given options; both string arguments are
    // passed empty.
    DocumentSource source(const ExportOptions& options)
    {
        return DocumentSource{data, files, state, QString(), QString(), options};
    }

    // A category job lists the plays that playsOfCategory finds for `name` and writes to `file`
    // inside the output folder.
    PlayExport category(const QString& name, const QString& file)
    {
        PlayExport job;
        job.mode = PlayExport::Mode::Category;
        job.title = name;
        job.plays = playsOfCategory(data, files, name);
        job.outputPath = out + file;
        return job;
    }
};

QString pageText(const QString& path)
{
    return decodeText(readBytes(path));
}

// The page must exist, its tags must balance and every reference in it must resolve. A failed
// ASSERT only leaves this helper, not the calling test.
void expectSoundPage(const QString& page)
{
    ASSERT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    EXPECT_EQ(unbalancedTag(pageText(page)), QString()) << page.toStdString();
    EXPECT_EQ(unresolvedReferences(page), QStringList()) << page.toStdString();
}

// Runs pdftotext on the single page `page`, keeping the layout and writing to standard output. It
// waits up to 60 seconds, and a run that prints nothing gives an empty string.
QString pdfText(const QString& pdf, int page)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// HTML names are lower-cased, with spaces turned into underscores and punctuation dropped ("Attack
// Plays!" gives "attack_plays"). PDF names keep the space. A play job is named after its play, and
// a GIF job stays an HTML page unless both in-page options are off.
TEST(CategoryExport, ProposedNamesFollowTheKindAndTheMode)
{
    PlayExport category;
    category.title = "Attack Plays!";
    PlayExport play;
    play.mode = PlayExport::Mode::Play;
    play.title = "Attack";
    play.plays = {{"Attack", "Fast (break)"}};
    ExportOptions alone;
    alone.gifInHtml = alone.swfInHtml = false;
    struct Case {
        // A reference is enough here, because the array lives no longer than the two jobs declared
        // above it.
        const PlayExport& job;
        ExportKind kind;
        ExportOptions options;
        QString name;
    } cases[] = {
        {category, ExportKind::Html, {}, "attack_plays.html"},
        {category, ExportKind::Pdf, {}, "attack plays.pdf"},
        {play, ExportKind::Html, {}, "fast_break.html"},
        {play, ExportKind::Gif, {}, "fast_break.html"},
        {play, ExportKind::Gif, alone, "fast_break.gif"},
        {play, ExportKind::Flash, alone, "fast_break.swf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposedExportName(c.job, c.kind, c.options), c.name);
}

TEST(CategoryExport, OnePageWithContentsKeepsItsPicturesInAFolderBesideIt)
{
    ExportBook book;
    const PlayExport job = book.category("Attack", "attack_plays.html");
    // The Attack category holds three plays in this book.
    ASSERT_EQ(job.plays.size(), 3);
    DocumentSource source = book.source(ExportOptions());
    QList<int> steps;
    // Progress runs from 1 to 4 with a maximum of 4, one step more than the three plays.
    source.progress = [&](int value, int maximum) {
        steps << value;
        EXPECT_EQ(maximum, 4);
    };
    const DocumentResult result = ExportHtml(job, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4}));
    const QString page = job.outputPath;
    expectSoundPage(page);
    const QString html = pageText(page);
    EXPECT_TRUE(html.contains("<title>Volleyball: Attack</title>"));
    EXPECT_TRUE(html.contains(R"(<a name="top"></a>)"));
    // Each contents line leads to its play's anchor, each play back to the top.
    for (const ExportedPlay& p : job.plays) {
        // The anchor is category plus play, lower-cased with spaces as underscores: "Attack" and
        // "Fast break" give "attackfast_break".
        const QString anchor = QString(p.category + p.play).toLower().replace(' ', '_');
        EXPECT_TRUE(html.contains(QString(R"(<a href="#%1">%2</a><br>)").arg(anchor, p.play))) << anchor.toStdString();
        EXPECT_TRUE(html.contains(QString(R"(<a name="%1"></a><b>%2</b>)").arg(anchor, p.play)));
    }
    // One "Top" link per play, three in all.
    EXPECT_EQ(html.count(R"(<a href="#top">Top</a>)"), 3);
    // Pictures go into a folder named after the page without its extension, one file per sequence
    // ending in "-1", "-2" and so on.
    EXPECT_TRUE(html.contains(R"(  <img src="attack_plays/fast_break-1.png" width=260 height=325 border=0>)"));
    EXPECT_TRUE(html.contains(R"(target="_blank")"));
}

TEST(CategoryExport, SeveralPagesLinkTheIndexAndBack)
{
    ExportBook book;
    ExportOptions o;
    // With one page off, the output is an index plus a page per play; with PNG off, the pictures
    // become JPEG.
    o.htmlOnePage = false;
    o.htmlPlain = true;
    o.pngPictures = false;
    const PlayExport job = book.category("Attack", "attack.html");
    DocumentSource source = book.source(o);
    ASSERT_TRUE(ExportHtml(job, source).ok);
    expectSoundPage(job.outputPath);
    const QString index = pageText(job.outputPath);
    // Each play page is named after the same anchor form, with ".html" added.
    EXPECT_TRUE(index.contains(R"(<a href="attackfast_break.html">Fast break</a><br>)"));
    EXPECT_TRUE(index.contains("<h3>Contents</h3><br><h4>"));
    const QString playPage = book.out + "attackfast_break.html";
    expectSoundPage(playPage);
    const QString play = pageText(playPage);
    EXPECT_TRUE(play.contains("<title>Volleyball: Attack - Fast break</title>"));
    // Each play page links back to the index by the index's file name.
    EXPECT_TRUE(play.contains(R"(<a href="attack.html">Category Index</a><br><br>)"));
    EXPECT_TRUE(play.contains(R"(src="attack/fast_break-1.jpg")"));
}

TEST(CategoryExport, APlayAloneHasNoContentsAndAPlayThatCannotBeReadIsLeftOut)
{
    ExportBook book;
    PlayExport job = book.category("Attack", "attack.html");
    // A single play gets neither a contents list nor anchors, and its title joins the category and
    // the play.
    job.mode = PlayExport::Mode::Play;
    job.plays = {{"Attack", "Fast break"}};
    job.outputPath = book.out + "fast.html";
    DocumentSource source = book.source(ExportOptions());
    ASSERT_TRUE(ExportHtml(job, source).ok);
    const QString html = pageText(job.outputPath);
    EXPECT_FALSE(html.contains("Contents"));
    EXPECT_FALSE(html.contains("<a name="));
    EXPECT_TRUE(html.contains("<title>Volleyball: Attack - Fast break</title>"));

    // A play whose file went missing: no contents line and no index link point to it.
    PlayExport category = book.category("Attack", "several.html");
    // The job was built before this file was removed, so it still lists "Dup". The export must
    // skip that play, report it in one note and leave every link to it out.
    QFile::remove(book.files.playPath("Attack", "Dup"));
    ExportOptions pages;
    pages.htmlOnePage = false;
    DocumentSource again = book.source(pages);
    const DocumentResult result = ExportHtml(category, again);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.notes.size(), 1);
    EXPECT_TRUE(result.notes.front().contains("Dup"));
    EXPECT_FALSE(pageText(category.outputPath).contains("Dup"));
    expectSoundPage(category.outputPath);
}

TEST(CategoryExport, PlaysOfTheSameNameKeepTheirOwnPicturesAndPages)
{
    ExportBook book;
    // The same play in a second category.
    book.files.FillSequenceDataset("Attack", "Fast break");
    QDir().mkpath(book.dir.file("data/Defense"));
    ASSERT_TRUE(book.files.storeplay(book.files.playPath("Defense", "Fast break"), "Defense", "Fast break"));
    book.data.ClearLoadedPlay();
    book.files.FillPlayDataset();
    PlayExport job;
    // A list mix plays from several categories. Its picture folder is named after the list page,
    // "tuesday".
    job.mode = PlayExport::Mode::List;
    job.title = "Tuesday";
    job.plays = {{"Attack", "Fast break"}, {"Defense", "Fast break"}};
    job.outputPath = book.out + "tuesday.html";
    ExportOptions o;
    o.htmlOnePage = false;
    DocumentSource source = book.source(o);
    ASSERT_TRUE(ExportHtml(job, source).ok);
    const QString index = pageText(job.outputPath);
    EXPECT_TRUE(index.contains(R"(<a href="attackfast_break.html">)"));
    EXPECT_TRUE(index.contains(R"(<a href="defensefast_break.html">)"));
    EXPECT_TRUE(pageText(book.out + "attackfast_break.html").contains(R"(src="tuesday/fast_break-1.png")"));
    const QString second = pageText(book.out + "defensefast_break.html");
    // The second play of the same name gets the suffix "_2", so its pictures do not overwrite the
    // first play's. Its page differs from the first by its category prefix.
    EXPECT_TRUE(second.contains(R"(src="tuesday/fast_break_2-1.png")"));
    EXPECT_TRUE(second.contains("<title>Volleyball: Tuesday - Fast break</title>"));
    expectSoundPage(book.out + "defensefast_break.html");
}

TEST(CategoryExport, PdfContentsPageNamesThePageEveryPlayStartsOn)
{
    ExportBook book;
    ExportOptions o;
    // With each play on a new page, three plays plus the contents page give at least four pages.
    o.pdfPlayOnNewPage = true;
    const PlayExport job = book.category("Attack", "attack.pdf");
    DocumentSource source = book.source(o);
    const DocumentResult result = ExportPdf(job, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const int pages = pdfPages(job.outputPath);
    ASSERT_GE(pages, 4);  // the contents, then every play on a page of its own
    const QString contents = pdfText(job.outputPath, 1);
    EXPECT_TRUE(contents.contains("Contents"));
    for (const ExportedPlay& p : job.plays) {
        // In the layout text a contents line ends with the play's start page: the escaped name,
        // white space, the number and a line end.
        const QRegularExpression line(QRegularExpression::escape(p.play) + R"(\s+(\d+)\s*\n)");
        const auto m = line.match(contents);
        ASSERT_TRUE(m.hasMatch()) << p.play.toStdString();
        const int start = m.captured(1).toInt();
        ASSERT_GE(start, 2);
        ASSERT_LE(start, pages);
        // The page named in the contents must show the play's name.
        EXPECT_TRUE(pdfText(job.outputPath, start).contains(p.play)) << p.play.toStdString();
    }
    // Every page carries its number.
    EXPECT_TRUE(pdfText(job.outputPath, pages).contains(QString::number(pages)));
    // The document info carries the category as title and "Volleyball" as subject.
    EXPECT_EQ(pdfInfoField(job.outputPath, "Title"), "Attack");
    EXPECT_EQ(pdfInfoField(job.outputPath, "Subject"), "Volleyball");
}

TEST(CategoryExport, AnimationWithinAPageShowsTheGifEvenWhereNoMoviePlays)
{
    ExportBook book;
    PlayExport job;
    job.mode = PlayExport::Mode::Play;
    job.title = "Attack";
    job.plays = {{"Attack", "Fast break"}};
    job.outputPath = book.out + "fast.html";
    DocumentSource source = book.source(ExportOptions());
    const DocumentResult result = ExportAnimation(job, source, ExportKind::Gif);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The GIF goes into a folder named after the page's stem ("fast") and is named after the play.
    EXPECT_EQ(animationFileOf(job, ExportKind::Gif, ExportOptions()), book.out + "fast/fast_break.gif");
    expectSoundPage(job.outputPath);
    EXPECT_TRUE(pageText(job.outputPath).contains(R"(   <img src="fast/fast_break.gif" width="289" height="361">)"));
    EXPECT_TRUE(readBytes(book.out + "fast/fast_break.gif").startsWith("GIF89a"));

    // The movie's page: the player's object and embed, and inside them the GIF
    // that every browser of today shows instead.
    job.outputPath = book.out + "movie.html";
    ASSERT_TRUE(ExportAnimation(job, source, ExportKind::Flash).ok);
    expectSoundPage(job.outputPath);
    const QString page = pageText(job.outputPath);
    // Each search starts where the previous one matched, so the four offsets only rise in order
    // when the GIF fallback sits inside the object and after the embed.
    const qsizetype object = page.indexOf(R"(<object classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000")");
    const qsizetype embed = page.indexOf(R"(type="application/x-shockwave-flash")", object);
    const qsizetype gif = page.indexOf(R"(<img src="movie/fast_break.gif")", embed);
    const qsizetype end = page.indexOf("</object>", gif);
    EXPECT_TRUE(object >= 0 && embed > object && gif > embed && end > gif);
    EXPECT_TRUE(page.contains(R"(<param name="movie" value="movie/fast_break.swf">)"));
    const QByteArray movie = readBytes(book.out + "movie/fast_break.swf");
    // An SWF file begins with "FWS" when uncompressed or "CWS" when compressed.
    EXPECT_TRUE(movie.startsWith("FWS") || movie.startsWith("CWS"));
}

// Every attribute that addresses something stays within the site: an anchor, the
// maker's address, or a relative path to a file that is there.
void expectLinksWithinTheSite(const QString& page)
{
    // Matches the value of every src and href attribute. An anchor or kMakerAddress may point
    // anywhere; any other value fails if it holds ':' or starts with '/', since it must stay
    // relative.
    static const QRegularExpression ref(R"re((?:src|href)="([^"]*)")re");
    for (auto it = ref.globalMatch(pageText(page)); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (target.startsWith('#') || target == kMakerAddress)
            continue;
        EXPECT_FALSE(target.contains(':') || target.startsWith('/')) << target.toStdString();
    }
    EXPECT_EQ(unresolvedReferences(page), QStringList()) << page.toStdString();
}

TEST(SiteExport, EveryPageIsSoundAndEveryLinkLeadsToAFileOfTheSite)
{
    ExportBook book;
    // A play whose name needs escaping.
    QByteArray tip = readBytes(book.dir.file("data/Attack/Fast break.dat"));
    tip.replace("Playname = Fast break", "Playname = Tip & \"A\"");
    writeBytes(book.dir.file("data/Attack/Tip & \"A\".dat"), tip);
    DocumentSource source = book.source(ExportOptions());
    SiteRequest request;
    request.folder = book.out + "site";
    QList<int> done;
    // Progress counts 7 in total, yet the last value reported is 5.
    request.progress = [&](int value, int total) {
        done << value;
        EXPECT_EQ(total, 7);
    };
    const DocumentResult result = ExportSite(request, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(done.last(), 5);  // one of them cannot be read
    EXPECT_TRUE(result.notes.join("\n").contains("Broken")) << result.notes.join("\n").toStdString();

    const QDir site(request.folder);
    // The top folder holds exactly one page per category plus the index.
    EXPECT_EQ(site.entryList({"*.html"}, QDir::Files, QDir::Name), (QStringList{"attack.html", "defense.html",
                                                                               "index.html"}));
    for (const QString& name : site.entryList({"*.html"})) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(unbalancedTag(pageText(site.filePath(name))), QString());
        expectLinksWithinTheSite(site.filePath(name));
        EXPECT_FALSE(pageText(site.filePath(name)).contains("<script", Qt::CaseInsensitive));
    }
    const QString index = pageText(site.filePath("index.html"));
    // The index links each category with its number of plays.
    EXPECT_TRUE(index.contains(R"(<a href="attack.html">Attack</a> (4 plays)<br>)"));
    EXPECT_FALSE(index.contains("broken"));
    const QString attack = pageText(site.filePath("attack.html"));
    EXPECT_TRUE(attack.contains(R"(<a href="index.html">Playbook Index</a>)"));
    // '&' and '"' in the play's name are written as entities, and the raw form appears nowhere.
    EXPECT_TRUE(attack.contains("<b>Tip &amp; &quot;A&quot;</b>"));
    EXPECT_FALSE(attack.contains("Tip & "));
    // The animation of a play that moves, as a GIF beside its pictures.
    EXPECT_TRUE(attack.contains(R"(<img src="attack/fast_break.gif" width="289" height="361" alt="Fast break">)"));
    EXPECT_TRUE(readBytes(site.filePath("attack/fast_break.gif")).startsWith("GIF89a"));
    EXPECT_TRUE(attack.contains(R"(src="attack/fast_break-1.png")"));
}

TEST(SiteExport, AVideoComesFromTheEncoderTheSiteIsGiven)
{
    ExportBook book;
    DocumentSource source = book.source(ExportOptions());
    SiteRequest request;
    request.folder = book.out + "site";
    // For a video, the site calls `write` once per moving play with the loaded play and a target
    // path. This callback writes placeholder bytes and reports success.
    request.animation.kind = SiteAnimation::Kind::Video;
    QStringList asked;
    request.animation.write = [&](TData1& data, const RenderState&, const QString& path, QString*) {
        asked << QFileInfo(path).fileName();
        EXPECT_GE(data.SequenceCount(), 2);  // the play is loaded
        writeBytes(path, "video");
        return true;
    };
    ASSERT_TRUE(ExportSite(request, source).ok);
    EXPECT_TRUE(asked.contains("fast_break.mp4")) << asked.join(' ').toStdString();
    const QString attack = pageText(request.folder + "/attack.html");
    EXPECT_TRUE(attack.contains(R"(<video src="attack/fast_break.mp4" width="289" height="361" controls loop muted )"
                                R"(playsinline>Fast break</video>)"));
    expectLinksWithinTheSite(request.folder + "/attack.html");

    // An encoder that fails stops the site with its reason.
    request.animation.write = [](TData1&, const RenderState&, const QString&, QString* error) {
        *error = "no encoder";
        return false;
    };
    const DocumentResult failed = ExportSite(request, source);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "no encoder");
}

namespace {

// The plays every export once stumbled over: a category whose name holds "?",
// "+" and "=", a play named with removed characters only, two plays whose
// picture names ran together ("Set" 12, "Set1" 2), and texts whose font table
// tries to add an attribute of its own.
struct HostileBook : ExportBook {
    // A category name holding '?', '+' and '='.
    static inline const QString kCategory = "Why? 1+1=2";
    static inline const QString kText =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial\" autofocus onfocus=\"alert(1);}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 <script>alert(2)</script> \\{x\\}\\par\r\n}";

    // Stores "Set" with 12 sequences, "Set1" with 2 and "%&!" with 2, then refreshes the play list
    // so the category shows all three.
    HostileBook()
    {
        store("Set", 12);
        store("Set1", 2);
        store("%&!", 2);
        files.FillPlayDataset();
    }

    // The fixture's "Fast break" drawn into `count` sequences, stored as `name`.
    void store(const QString& name, int count)
    {
        // Each call starts from a freshly loaded Fast break and appends sequences at the end until
        // `count` is reached.
        files.FillPlayDataset();
        data.ClearLoadedPlay();
        files.FillSequenceDataset("Attack", "Fast break");
        while (data.SequenceCount() < count)
            InsertSequenceAfter(data, "Attack", "Fast break", data.SequenceCount());
        // Every sequence gets the hostile text and is marked as not animation-only, so it is shown
        // with a picture and text.
        for (int k = 1; k <= data.SequenceCount(); ++k) {
            SequenceRow row = *data.SequenceDataSet1.find(k);
            row.Text = kText;
            row.Animationonly = false;
            data.SequenceDataSet1.upsert(row);
        }
        // The category folder must exist before storeplay writes into it.
        QDir().mkpath(dir.path() + "data/" + kCategory);
        ASSERT_TRUE(files.storeplay(files.playPath(kCategory, name), kCategory, name)) << files.lastError().toStdString();
        data.ClearLoadedPlay();
    }
};

// The pictures a page shows whose names end as `ending` does, as files on disk.
QSet<QString> picturesOf(const QString& page, const QString& ending)
{
    // Each image source is resolved against the page's own location into a path on disk. Only
    // paths matching `ending` at their end are kept, and the set drops duplicates.
    static const QRegularExpression img(R"re(<img src="([^"]*)")re");
    const QRegularExpression wanted(ending + "$");
    QSet<QString> files;
    for (auto it = img.globalMatch(pageText(page)); it.hasNext();) {
        const QString file = QUrl::fromLocalFile(page).resolved(QUrl(it.next().captured(1))).toLocalFile();
        if (wanted.match(file).hasMatch())
            files << file;
    }
    return files;
}

// A sequence's picture: the play's name, "-" and the sequence's number.
const QString kSequencePicture = R"(-\d+\.(png|jpg))";

// The page must hold no script element and no attribute broken out of its quotes. The text's
// markup must appear as entities, with its escaped braces written as numeric references.
void expectHostileTextsInert(const QString& page)
{
    const QString html = pageText(page);
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_FALSE(html.contains("\" autofocus")) << page.toStdString();
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(2)&lt;/script&gt; &#123;x&#125;")) << page.toStdString();
}

} // namespace

TEST(CategoryExport, HostileNamesAndTextsKeepEveryPictureAndLinkAndRunNothing)
{
    HostileBook book;
    for (const bool onePage : {true, false}) {
        SCOPED_TRACE(onePage ? "one page" : "a page per play");
        ExportOptions o;
        o.htmlOnePage = onePage;
        // The proposed name keeps '?', '+' and '=', lower-cased with the spaces turned into
        // underscores.
        const QString file = proposedExportName(book.category(HostileBook::kCategory, ""), ExportKind::Html, o);
        EXPECT_EQ(file, "why?_1+1=2.html");
        // Each mode writes into its own subfolder, so the pages of the two runs never mix.
        const PlayExport job = book.category(HostileBook::kCategory, (onePage ? "one/" : "pages/") + file);
        QDir().mkpath(QFileInfo(job.outputPath).absolutePath());
        DocumentSource source = book.source(o);
        ASSERT_TRUE(ExportHtml(job, source).ok);
        QSet<QString> pictures;
        for (const QFileInfo& page : QDir(QFileInfo(job.outputPath).absolutePath()).entryInfoList({"*.html"})) {
            SCOPED_TRACE(page.fileName().toStdString());
            EXPECT_FALSE(page.fileName().startsWith('.'));
            expectSoundPage(page.absoluteFilePath());
            // With a page per play, the category page itself holds no sequence texts, so only the
            // play pages are checked for them; a single page holds them all.
            if (page.fileName() != file || onePage)
                expectHostileTextsInert(page.absoluteFilePath());
            pictures += picturesOf(page.absoluteFilePath(), kSequencePicture);
        }
        // Every shown sequence has a picture of its own: 12 + 2 + 2.
        EXPECT_EQ(pictures.size(), 16);
    }

    SiteRequest site;
    site.folder = book.out + "site";
    DocumentSource source = book.source(ExportOptions());
    ASSERT_TRUE(ExportSite(site, source).ok);
    const QString page = site.folder + "/why?_1+1=2.html";
    expectSoundPage(site.folder + "/index.html");
    expectSoundPage(page);
    expectHostileTextsInert(page);
    EXPECT_EQ(picturesOf(page, kSequencePicture).size(), 16);
    // One animation per play, three in all.
    EXPECT_EQ(picturesOf(page, R"(\.gif)").size(), 3);
}

// What a browser makes of a page of the site at a phone's size: it loads a copy
// of the page, with a probe added that reports the pictures that did not show,
// the elements that could run script, and the smallest text on the screen.
TEST(SiteExport, APhoneShowsEveryPictureInReadableTextAndRunsNothing)
{
    // The check is skipped when no browser executable is found.
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "needs Debian's chromium";
    HostileBook book;
    SiteRequest site;
    site.folder = book.out + "site";
    DocumentSource source = book.source(ExportOptions());
    ASSERT_TRUE(ExportSite(site, source).ok);

    // Runs after load. It counts the images and the broken ones (not complete, or zero natural
    // width), and the elements that could run script, minus the probe itself. It also finds the
    // smallest font among elements with their own text and the horizontal overflow, then stores
    // all six numbers in an attribute for the dumped DOM.
    const QString probe = R"(<script>
addEventListener('load', () => {
  const images = [...document.images];
  const broken = images.filter(i => !(i.complete && i.naturalWidth > 0)).map(i => i.getAttribute('src'));
  const active = document.querySelectorAll('[onfocus],[autofocus],[onerror],[onload],[onclick],iframe').length +
                 document.scripts.length - 1;
  let smallest = 1000;
  for (const e of document.body.querySelectorAll('*'))
    for (const n of e.childNodes)
      if (n.nodeType === 3 && n.textContent.trim())
        smallest = Math.min(smallest, parseFloat(getComputedStyle(e).fontSize));
  const overflow = document.documentElement.scrollWidth - innerWidth;
  document.body.setAttribute('data-probe', [images.length, broken.length, active, smallest, overflow, innerWidth].join(' '));
});
</script>)";
    for (const QString& name : {QString("index.html"), QString("why?_1+1=2.html")}) {
        SCOPED_TRACE(name.toStdString());
        QString page = pageText(site.folder + "/" + name);
        ASSERT_TRUE(page.contains("</body>"));
        // The probe goes before the closing body tag, and the copy is written beside the real
        // pages so their relative links still resolve.
        page.replace("</body>", probe + "</body>");
        const QString copy = site.folder + "/probe.html";
        writeBytes(copy, page.toUtf8());
        QProcess browser;
        // A headless browser with a 390 by 844 window. The virtual time budget lets the load
        // handler run, and the dumped DOM then carries the probe's attribute.
        browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=" + book.dir.file("chromium"), "--window-size=390,844",
                                 "--virtual-time-budget=5000", "--dump-dom", QUrl::fromLocalFile(copy).toString()});
        ASSERT_TRUE(browser.waitForFinished(120000));
        // The six numbers, in the order the probe wrote them.
        static const QRegularExpression result(R"re(data-probe="(\d+) (\d+) (\d+) ([\d.]+) (-?\d+) (\d+)")re");
        const QString out = QString::fromUtf8(browser.readAllStandardOutput());
        const QRegularExpressionMatch m = result.match(out);
        ASSERT_TRUE(m.hasMatch()) << browser.readAllStandardError().toStdString();
        if (name != "index.html") {
            // The category page shows 16 sequence pictures plus 3 animations.
            EXPECT_GE(m.captured(1).toInt(), 16 + 3);  // every sequence and every animation
        }
        EXPECT_EQ(m.captured(2).toInt(), 0) << "pictures that did not show";
        EXPECT_EQ(m.captured(3).toInt(), 0) << "elements that could run script";
        EXPECT_GE(m.captured(4).toDouble(), 14.0) << "the smallest text, in CSS pixels";
        // A browser window is at least 500 pixels wide, but narrower than a tablet's.
        EXPECT_LE(m.captured(6).toInt(), 640) << "the window's width";
        EXPECT_LE(m.captured(5).toInt(), 0) << "how far the page reaches past the window";
    }
}
