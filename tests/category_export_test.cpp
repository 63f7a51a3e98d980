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
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

struct ExportBook : FixtureBook {
    QString out;
    ExportBook() : out(dir.file("out/")) { QDir().mkpath(out); }

    DocumentSource source(const ExportOptions& options)
    {
        return DocumentSource{data, files, state, QString(), QString(), options};
    }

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

// Every element a page opens is closed again, in order; void elements aside.
QString unbalancedTag(const QString& html)
{
    // List items may be left open, as HTML allows.
    static const QSet<QString> voids{"img", "br", "param", "embed", "meta", "hr", "!doctype", "li"};
    static const QRegularExpression tag(R"(<(/?)([!a-zA-Z][a-zA-Z0-9]*)[^>]*>)");
    QStringList open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).toLower();
        if (voids.contains(name))
            continue;
        if (m.captured(1).isEmpty()) {
            open << name;
        } else if (open.isEmpty() || open.takeLast() != name) {
            return "</" + name + ">";
        }
    }
    return open.isEmpty() ? QString() : "<" + open.join("><") + ">";
}

// The files a page refers to (pictures, links, movies), as paths beside the page.
QStringList referencedFiles(const QString& page)
{
    static const QRegularExpression ref(R"re((?:src|href|data|name="movie" value)="([^"#:]+)")re");
    QStringList files;
    for (auto it = ref.globalMatch(pageText(page)); it.hasNext();)
        files << QFileInfo(page).absolutePath() + "/" + it.next().captured(1);
    return files;
}

void expectSoundPage(const QString& page)
{
    ASSERT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    EXPECT_EQ(unbalancedTag(pageText(page)), QString()) << page.toStdString();
    for (const QString& file : referencedFiles(page))
        EXPECT_TRUE(QFileInfo::exists(file)) << page.toStdString() << " refers to a missing " << file.toStdString();
}

QString pdfText(const QString& pdf, int page)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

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
    ASSERT_EQ(job.plays.size(), 3);
    DocumentSource source = book.source(ExportOptions());
    QList<int> steps;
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
        const QString anchor = QString(p.category + p.play).toLower().replace(' ', '_');
        EXPECT_TRUE(html.contains(QString(R"(<a href="#%1">%2</a><br>)").arg(anchor, p.play))) << anchor.toStdString();
        EXPECT_TRUE(html.contains(QString(R"(<a name="%1"></a><b>%2</b>)").arg(anchor, p.play)));
    }
    EXPECT_EQ(html.count(R"(<a href="#top">Top</a>)"), 3);
    EXPECT_TRUE(html.contains(R"(  <img src="attack_plays/fast_break1.png" width=260 height=325 border=0>)"));
    EXPECT_TRUE(html.contains(R"(target="_blank")"));
}

TEST(CategoryExport, SeveralPagesLinkTheIndexAndBack)
{
    ExportBook book;
    ExportOptions o;
    o.htmlOnePage = false;
    o.htmlPlain = true;
    o.pngPictures = false;
    const PlayExport job = book.category("Attack", "attack.html");
    DocumentSource source = book.source(o);
    ASSERT_TRUE(ExportHtml(job, source).ok);
    expectSoundPage(job.outputPath);
    const QString index = pageText(job.outputPath);
    EXPECT_TRUE(index.contains(R"(<a href="attackfast_break.html">Fast break</a><br>)"));
    EXPECT_TRUE(index.contains("<h3>Contents</h3><br><h4>"));
    const QString playPage = book.out + "attackfast_break.html";
    expectSoundPage(playPage);
    const QString play = pageText(playPage);
    EXPECT_TRUE(play.contains("<title>Volleyball: Attack - Fast break</title>"));
    EXPECT_TRUE(play.contains(R"(<a href="attack.html">Category Index</a><br><br>)"));
    EXPECT_TRUE(play.contains(R"(src="attack/fast_break1.jpg")"));
}

TEST(CategoryExport, APlayAloneHasNoContentsAndAPlayThatCannotBeReadIsLeftOut)
{
    ExportBook book;
    PlayExport job = book.category("Attack", "attack.html");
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
    EXPECT_TRUE(pageText(book.out + "attackfast_break.html").contains(R"(src="tuesday/fast_break1.png")"));
    const QString second = pageText(book.out + "defensefast_break.html");
    EXPECT_TRUE(second.contains(R"(src="tuesday/fast_break_21.png")"));
    EXPECT_TRUE(second.contains("<title>Volleyball: Tuesday - Fast break</title>"));
    expectSoundPage(book.out + "defensefast_break.html");
}

TEST(CategoryExport, PdfContentsPageNamesThePageEveryPlayStartsOn)
{
    ExportBook book;
    ExportOptions o;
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
        const QRegularExpression line(QRegularExpression::escape(p.play) + R"(\s+(\d+)\s*\n)");
        const auto m = line.match(contents);
        ASSERT_TRUE(m.hasMatch()) << p.play.toStdString();
        const int start = m.captured(1).toInt();
        ASSERT_GE(start, 2);
        ASSERT_LE(start, pages);
        EXPECT_TRUE(pdfText(job.outputPath, start).contains(p.play)) << p.play.toStdString();
    }
    // Every page carries its number.
    EXPECT_TRUE(pdfText(job.outputPath, pages).contains(QString::number(pages)));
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
    const qsizetype object = page.indexOf(R"(<object classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000")");
    const qsizetype embed = page.indexOf(R"(type="application/x-shockwave-flash")", object);
    const qsizetype gif = page.indexOf(R"(<img src="movie/fast_break.gif")", embed);
    const qsizetype end = page.indexOf("</object>", gif);
    EXPECT_TRUE(object >= 0 && embed > object && gif > embed && end > gif);
    EXPECT_TRUE(page.contains(R"(<param name="movie" value="movie/fast_break.swf">)"));
    const QByteArray movie = readBytes(book.out + "movie/fast_break.swf");
    EXPECT_TRUE(movie.startsWith("FWS") || movie.startsWith("CWS"));
}

TEST(CategoryExport, TextsOfKeptPagesCloseWhatTheyOpen)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"<font a><b>x<br></b><font b>y<li>z</font>", "<font a><b>x<br></b><font b>y<li>z</font></font>"},
        {"<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
        {"a</font>b", "ab"},
        {"plain &lt;b&gt;", "plain &lt;b&gt;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(closeOpenElements(c.in), c.out) << c.in.toStdString();
}

// Every attribute that addresses something stays within the site: an anchor, the
// maker's address, or a relative path to a file that is there.
void expectLinksWithinTheSite(const QString& page)
{
    static const QRegularExpression ref(R"re((?:src|href)="([^"]*)")re");
    for (auto it = ref.globalMatch(pageText(page)); it.hasNext();) {
        QString target = it.next().captured(1);
        target.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        if (target.startsWith('#') || target == kMakerAddress)
            continue;
        EXPECT_FALSE(target.contains(':') || target.startsWith('/')) << target.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).absolutePath() + "/" + target))
            << page.toStdString() << " refers to a missing " << target.toStdString();
    }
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
    request.progress = [&](int value, int total) {
        done << value;
        EXPECT_EQ(total, 7);
    };
    const DocumentResult result = ExportSite(request, source);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(done.last(), 5);  // one of them cannot be read
    EXPECT_TRUE(result.notes.join("\n").contains("Broken")) << result.notes.join("\n").toStdString();

    const QDir site(request.folder);
    EXPECT_EQ(site.entryList({"*.html"}, QDir::Files, QDir::Name), (QStringList{"attack.html", "defense.html",
                                                                               "index.html"}));
    for (const QString& name : site.entryList({"*.html"})) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(unbalancedTag(pageText(site.filePath(name))), QString());
        expectLinksWithinTheSite(site.filePath(name));
        EXPECT_FALSE(pageText(site.filePath(name)).contains("<script", Qt::CaseInsensitive));
    }
    const QString index = pageText(site.filePath("index.html"));
    EXPECT_TRUE(index.contains(R"(<a href="attack.html">Attack</a> (4 plays)<br>)"));
    EXPECT_FALSE(index.contains("broken"));
    const QString attack = pageText(site.filePath("attack.html"));
    EXPECT_TRUE(attack.contains(R"(<a href="index.html">Playbook Index</a>)"));
    EXPECT_TRUE(attack.contains("<b>Tip &amp; &quot;A&quot;</b>"));
    EXPECT_FALSE(attack.contains("Tip & "));
    // The animation of a play that moves, as a GIF beside its pictures.
    EXPECT_TRUE(attack.contains(R"(<img src="attack/fast_break.gif" width="289" height="361" alt="Fast break">)"));
    EXPECT_TRUE(readBytes(site.filePath("attack/fast_break.gif")).startsWith("GIF89a"));
    EXPECT_TRUE(attack.contains(R"(src="attack/fast_break1.png")"));
}

TEST(SiteExport, AVideoComesFromTheEncoderTheSiteIsGiven)
{
    ExportBook book;
    DocumentSource source = book.source(ExportOptions());
    SiteRequest request;
    request.folder = book.out + "site";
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
