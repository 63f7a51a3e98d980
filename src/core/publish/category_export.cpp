/*
 * Writes plays as HTML, either one page holding every play or an index page linking to one page
 * per play. ExportHtml first drops plays that cannot be read, then fills a PageSet with the
 * picture folder, picture extension, picture names and result that every page shares. Each play is
 * loaded into the shared TData1 just before its blocks are written. A failure stored in the set's
 * result stops the export, while notes about left-out plays only accumulate.
 */
#include "category_export.h"

#include "../files/interface1.h"
#include "../store/data1.h"
#include "../store/names.h"
#include "../store/text_key.h"
#include "html_page.h"
#include "image_files.h"
#include "play_html.h"
#include "smooth_render.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace tactivo {

namespace {

// What every page of one export shares.
struct PageSet {
    const PlayExport& job;
    DocumentSource& source;
    QString pictureFolder;  // ends with "/"
    QString pictureExt;     // ".png" or ".jpg"
    // Is shared by all plays of the export, so picture base names are claimed against every play
    // written before.
    UniqueNames pictureNames;
    // Stays ok until a failure replaces it, and collects notes meanwhile.
    DocumentResult result;

    int width() const { return source.options.htmlWidth; }
    bool plain() const { return source.options.htmlPlain; }

    // The request of a page at `pagePath`: pictures by relative file paths.
    DocumentRequest requestFor(const QString& pagePath) const
    {
        DocumentRequest r;
        r.kind = DocumentRequest::Kind::Html;
        r.documentPath = pagePath;
        r.pictureFolder = pictureFolder;
        // Drops the dot: ".png" gives "png".
        r.pictureFormat = pictureExt.mid(1);
        r.logoFormat = r.pictureFormat;
        r.linkPicturesByFile = true;
        r.exported = true;
        r.logoPath = job.logoPath;
        return r;
    }
};

// The plays whose files can be read; the others are named in `notes` and left
// out, so no contents line or index link points to a page that is not there.
QList<ExportedPlay> readablePlays(const QList<ExportedPlay>& plays, DocumentSource& source, QStringList& notes)
{
    // Each play is loaded only to test it, and the play is cleared afterwards, so nothing is left
    // loaded.
    QList<ExportedPlay> readable;
    for (const ExportedPlay& p : plays) {
        source.data.ClearLoadedPlay();
        if (source.files.FillSequenceDataset(p.category, p.play) == LoadResult::Loaded)
            readable << p;
        else
            notes << "Cannot read the play " + p.category + " / " + p.play + ": it is left out";
    }
    source.data.ClearLoadedPlay();
    return readable;
}

QString anchorOf(const ExportedPlay& p)
{
    // Uses category and play together, so one play name in two categories gets two anchors.
    // severalPages also builds page file names from it.
    return WebSafeName(p.category + p.play);
}

// The picture folder beside the page; the page's own folder when it cannot be made.
QString makePictureFolder(const QString& pagePath)
{
    const QString folder = pictureFolderOf(pagePath);
    if (QDir().mkpath(folder))
        return folder + "/";
    return QFileInfo(pagePath).absolutePath() + "/";
}

// When `show` is false, nothing is written and this counts as success. On failure the reason goes
// into the result and the caller returns it.
bool header(PageSet& set, HtmlPage& page, const QString& pagePath, bool show, int width, bool plain)
{
    if (!show)
        return true;
    QString error;
    if (MailHtmlHeader(set.requestFor(pagePath), set.job.title, width, plain, page.text, &error))
        return true;
    set.result = DocumentResult::failure(error);
    return false;
}

QString pageTitle(const PlayExport& job, const ExportedPlay* play)
{
    if (!play)
        return "Volleyball: " + job.title;
    return "Volleyball: " + (job.mode == PlayExport::Mode::List ? job.title : play->category) + " - " + play->play;
}

// The link to the page above, when there is one.
void upLinkLine(const PageSet& set, HtmlPage& page)
{
    if (set.job.upLink.isEmpty())
        return;
    if (!set.plain())
        page.line(kHtmlTextFont);
    page.raw(QString(R"(<a href="%1">%2</a>)").arg(urlPath(set.job.upLink), htmlText(set.job.upLinkText)));
    if (!set.plain())
        page.raw("</font>");
    page.line("<br><br>");
}

// The contents block: a link per play, to its anchor (`pageNames` empty) or to its page.
void contentsBlock(PageSet& set, HtmlPage& page, const QStringList& pageNames)
{
    const int w = set.width();
    const bool plain = set.plain();
    page.line(htmlTableOpen(w));
    page.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF">)").arg(w));
    page.line(plain ? "<h3>Contents</h3><br><h4>"
                    : R"(<font face=arial color=#000000 size=3 style="font-size: 14pt">Contents</font><br>)"
                      R"(<font face=arial color=#000000 size=4 style="font-size: 10pt">)");
    for (int i = 0; i < set.job.plays.size(); ++i) {
        const ExportedPlay& p = set.job.plays[i];
        const QString target = pageNames.isEmpty() ? "#" + urlPath(anchorOf(p)) : urlPath(pageNames.value(i));
        page.line(QString(R"(<a href="%1">)").arg(target) + htmlText(p.play) + "</a><br>");
    }
    page.line(plain ? "</h4>" : "</font>");
    page.line("</td></table><br>");
}

// The title block and a sequence block per visible sequence of one play, its
// pictures written into the picture folder. False when the play cannot be read
// (noted) or a picture cannot be written (the result says why).
bool playBlocks(PageSet& set, HtmlPage& page, const QString& pagePath, const ExportedPlay& p, bool anchored)
{
    TData1& data = set.source.data;
    data.ClearLoadedPlay();
    if (set.source.files.FillSequenceDataset(p.category, p.play) != LoadResult::Loaded) {
        set.result.notes << "Cannot read the play " + p.category + " / " + p.play + ": it is left out";
        return false;
    }
    htmlTitleBlock(page, p.play, set.width(), set.plain(), anchored ? anchorOf(p) : QString());
    // Claimed with no suffix and lower-cased again afterwards. Picture files are built from this
    // base plus the sequence number.
    const QString base = set.pictureNames.claim(WebSafeName(p.play).toLower(), "").toLower();
    // This hook, when set, writes after the title and gets the picture base path. A failure ends
    // the export.
    if (set.job.afterTitle) {
        QString error;
        if (!set.job.afterTitle(page, pagePath, p, set.pictureFolder + base, &error)) {
            set.result = DocumentResult::failure(error);
            return false;
        }
    }
    // One smoothing factor, read from the play's Antiexp2 parameter, serves all its sequences.
    SmoothingFactor factor{"Antiexp2", data.GetParam("Antiexp2").number};
    // Pictures are numbered like their texts, skipping animation-only sequences.
    int k = 0;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        ++k;
        const QString file = set.pictureFolder + sequencePictureName(base, k, set.pictureExt);
        // The block is added before its picture is painted. If writing the picture fails, the page
        // text is never written.
        htmlSequenceBlock(page, set.width(), relativeSource(pagePath, file), k, data.GetSequenceText(sequence),
                          set.plain(), QString());
        QImage picture;
        RenderForExport(picture, data, set.source.state, sequence, 0.9, factor);
        QString error;
        if (!writeImageFile(file, encodedPicture(picture, set.pictureExt, 100), &error)) {
            set.result = DocumentResult::failure(error);
            return false;
        }
    }
    return true;
}

bool finishPage(PageSet& set, HtmlPage& page, const QString& pagePath, int width)
{
    htmlFooter(page, width, true);
    QString error;
    if (writeHtmlText(pagePath, page.text, &error, true))
        return true;
    set.result = DocumentResult::failure(error);
    return false;
}

DocumentResult onePage(PageSet& set)
{
    const PlayExport& job = set.job;
    DocumentSource& source = set.source;
    const QString path = job.outputPath;
    // A contents block and its anchors appear only for several plays with the contents option on.
    const bool contents = job.severalPlays() && source.options.htmlContents;
    const int count = int(job.plays.size());
    source.say("Creating HTML file");
    HtmlPage page;
    htmlHead(page, pageTitle(job, job.severalPlays() ? nullptr : &job.plays.front()), job.forPhones);
    if (contents)
        page.line(R"(<a name="top"></a>)");
    // There are count + 1 progress steps: one for the header, then one per play.
    source.step(1, count + 1);
    if (!header(set, page, path, source.options.htmlHeader, set.width(), set.plain()))
        return set.result;
    upLinkLine(set, page);
    if (contents)
        contentsBlock(set, page, {});
    for (int i = 0; i < count; ++i) {
        // False with the result still ok means the play could not be read: it gets no Top link and
        // the export goes on. A result that is not ok stops it.
        const bool written = playBlocks(set, page, path, job.plays[i], contents);
        if (!set.result.ok)
            return set.result;
        if (written && contents) {
            if (!set.plain())
                page.line(kHtmlTextFont);
            page.raw(R"(<a href="#top">Top</a>)");
            if (!set.plain())
                page.raw("</font>");
            page.line("<br><br>");
        }
        source.step(i + 2, count + 1);
    }
    // Its return value is not needed, because a failure already sits in `set.result`.
    finishPage(set, page, path, set.width());
    source.data.ClearLoadedPlay();
    return set.result;
}

DocumentResult severalPages(PageSet& set)
{
    const PlayExport& job = set.job;
    DocumentSource& source = set.source;
    const QString index = job.outputPath;
    const QString folder = QFileInfo(index).absolutePath() + "/";
    const QString indexName = QFileInfo(index).fileName();
    const int count = int(job.plays.size());
    // The index's file name is claimed first, so no play page takes the index's file name.
    // `names[i]` goes with `plays[i]`.
    UniqueNames pageNames({indexName});
    QStringList names;
    for (const ExportedPlay& p : job.plays)
        names << pageNames.claim(anchorOf(p), ".html");

    source.say("Creating HTML file");
    HtmlPage page;
    htmlHead(page, pageTitle(job, nullptr), job.forPhones);
    if (!header(set, page, index, source.options.htmlHeader, set.width(), set.plain()))
        return set.result;
    contentsBlock(set, page, names);
    // The index is written before any play page. If a later page fails, the index stays on disk
    // with its links.
    if (!finishPage(set, page, index, set.width()))
        return set.result;
    source.step(1, count + 1);

    for (int i = 0; i < count; ++i) {
        const QString path = folder + names[i];
        HtmlPage play;
        htmlHead(play, pageTitle(job, &job.plays[i]), job.forPhones);
        if (!header(set, play, path, source.options.htmlHeader, set.width(), set.plain()))
            return set.result;
        if (!set.plain())
            play.line(kHtmlTextFont);
        play.raw(QString(R"(<a href="%1">Category Index</a>)").arg(urlPath(indexName)));
        if (!set.plain())
            play.raw("</font>");
        play.line("<br><br>");
        const bool written = playBlocks(set, play, path, job.plays[i], false);
        if (!set.result.ok)
            return set.result;
        // A play that cannot be loaded here gets no page file, though the index links to it.
        if (written && !finishPage(set, play, path, set.width()))
            return set.result;
        source.step(i + 2, count + 1);
    }
    source.data.ClearLoadedPlay();
    return set.result;
}

} // namespace

QList<ExportedPlay> playsOfCategory(TData1& data, TInterface1& files, const QString& category)
{
    // Plays come in the order of the play dataset, kept when their category matches under
    // textEquals.
    files.FillPlayDataset();
    QList<ExportedPlay> plays;
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (textEquals(r.Category, category))
            plays.push_back({r.Category, r.Drillname});
    });
    return plays;
}

QString proposedExportName(const PlayExport& job, ExportKind kind, const ExportOptions& options)
{
    // Several plays take the job's title; one play takes its own name. A GIF or movie put in a
    // page gets ".html".
    const QString name = job.severalPlays() ? job.title : job.plays.value(0).play;
    switch (kind) {
    case ExportKind::Html: return WebSafeName(name) + ".html";
    case ExportKind::Pdf: return ExportName(name) + ".pdf";
    case ExportKind::Gif: return WebSafeName(name) + (options.gifInHtml ? ".html" : ".gif");
    case ExportKind::Flash: return WebSafeName(name) + (options.swfInHtml ? ".html" : ".swf");
    }
    return WebSafeName(name);
}

QString pictureFolderOf(const QString& pagePath)
{
    const QFileInfo page(pagePath);
    // completeBaseName drops only the last suffix: /out/a.b.html gives /out/a.b.
    return page.absolutePath() + "/" + page.completeBaseName();
}

DocumentResult ExportHtml(const PlayExport& job, DocumentSource& source)
{
    // Works on a copy whose plays are the readable ones. When none is readable, the first note
    // becomes the failure. The notes carry into the result, and a single play or the one-page
    // option gives one page.
    PlayExport readable = job;
    QStringList notes;
    readable.plays = readablePlays(job.plays, source, notes);
    if (readable.plays.isEmpty())
        return DocumentResult::failure(notes.isEmpty() ? QStringLiteral("There are no plays to export") : notes.front());
    PageSet set{readable, source, makePictureFolder(job.outputPath), source.options.pngPictures ? ".png" : ".jpg",
                UniqueNames(), {}};
    set.result.notes = notes;
    if (!readable.severalPlays() || source.options.htmlOnePage)
        return onePage(set);
    return severalPages(set);
}

} // namespace tactivo
