/*
 * Exports the playbook as a folder of web pages: one HTML page for each category that has plays,
 * plus an index linking them. ExportSite gives each category page a unique name, then runs the
 * one-page HTML export for each page. A hook writes each play's animation beside the page and puts
 * it under the play's title. Each page export's progress is shifted by the plays already done, so
 * the caller sees one count over all plays. Categories whose plays cannot be read are noted and
 * left out, and the index lists only the pages written.
 */
#include "site_export.h"

#include "../files/interface1.h"
#include "../store/data1.h"
#include "../store/names.h"
#include "animated_gif.h"
#include "category_export.h"
#include "html_page.h"
#include "image_files.h"

#include <QDir>
#include <QFileInfo>

namespace tactivo {

namespace {

constexpr auto kSiteTitle = "Playbook";

bool writeGif(TData1& data, const RenderState& state, const GifSettings& settings, const QString& path,
              QString* error)
{
    // An empty animation counts as failure and no file is written.
    const QByteArray gif = playAnimationGif(data, state, settings, error, nullptr);
    return !gif.isEmpty() && writeImageFile(path, gif, error);
}

// The animation under a play's title: the GIF as a picture, a video with its controls.
void animationBlock(HtmlPage& page, int width, const SiteAnimation& animation, const QString& source,
                    const QString& play)
{
    page.line(htmlTableOpen(width));
    page.line("<tr><td>");
    if (animation.kind == SiteAnimation::Kind::Gif)
        page.line(QString(R"(<img src="%1" width="289" height="361" alt="%2">)").arg(source, htmlText(play)));
    else
        page.line(QString(R"(<video src="%1" width="289" height="361" controls loop muted playsinline>)"
                          R"(%2</video>)")
                      .arg(source, htmlText(play)));
    page.line("</td></tr>");
    page.line("</table>");
}

// One category's page: its plays and the file name it claimed.
struct CategoryPage {
    QString category;
    QString file;  // the page's name in the site's folder
    QList<ExportedPlay> plays;
};

bool writeIndex(const QString& path, const QList<CategoryPage>& pages, const ExportOptions& options,
                QString* error)
{
    HtmlPage page;
    htmlHead(page, QString("Volleyball: ") + kSiteTitle, true);
    htmlTitleBlock(page, kSiteTitle, options.htmlWidth, options.htmlPlain);
    page.line(htmlTableOpen(options.htmlWidth));
    page.line("<tr><td>");
    if (!options.htmlPlain)
        page.line(kHtmlTextFont);
    for (const CategoryPage& c : pages) {
        const int n = int(c.plays.size());
        // One link per written page with its play count, "play" for exactly one.
        page.line(QString(R"(<a href="%1">%2</a> (%3 %4)<br>)")
                      .arg(urlPath(c.file), htmlText(c.category), QString::number(n),
                           n == 1 ? QStringLiteral("play") : QStringLiteral("plays")));
    }
    if (!options.htmlPlain)
        page.line("</font>");
    page.line("</td></tr>");
    page.line("</table>");
    htmlFooter(page, options.htmlWidth, true);
    return writeHtmlText(path, page.text, error, true);
}

} // namespace

DocumentResult ExportSite(const SiteRequest& request, DocumentSource& source)
{
    // Made absolute with a trailing "/", so file names can be appended directly.
    const QString folder = QDir(request.folder).absolutePath() + "/";
    if (!QDir().mkpath(folder))
        return DocumentResult::failure("Cannot make the folder " + QDir::toNativeSeparators(folder));
    TData1& data = source.data;

    // The categories with plays, each with a page name of its own.
    UniqueNames names({kSiteIndex});
    QList<CategoryPage> pages;
    int total = 0;
    source.files.FillPlayDataset();
    for (const QString& category : data.CategoryList()) {
        const QList<ExportedPlay> plays = playsOfCategory(data, source.files, category);
        if (plays.isEmpty())
            continue;
        pages.push_back({category, names.claim(WebSafeName(category).toLower(), ".html"), plays});
        total += int(plays.size());
    }
    if (pages.isEmpty())
        return DocumentResult::failure("There are no plays to export");

    SiteAnimation animation = request.animation;
    // Without a writer from the request, GIFs are written with the options' GIF settings, captured
    // by value.
    if (!animation.write) {
        const GifSettings gif = gifSettingsOf(source.options);
        animation.write = [gif](TData1& d, const RenderState& state, const QString& path, QString* error) {
            return writeGif(d, state, gif, path, error);
        };
    }

    // Every category is one page of the HTML export, with the animation under each title.
    DocumentSource pageSource = source;
    pageSource.options.htmlOnePage = true;
    pageSource.options.htmlContents = true;
    int done = 0;
    // A page's progress value counts from 1; adding the plays already done gives a site-wide
    // count. With 12 done and a value of 3, that is 14 of total. Values of 1 or below are not
    // reported.
    pageSource.progress = [&](int value, int) {
        if (request.progress && value > 1)
            request.progress(done + value - 1, total);
    };
    DocumentResult result;
    QList<CategoryPage> written;
    for (const CategoryPage& c : pages) {
        PlayExport job;
        job.mode = PlayExport::Mode::Category;
        job.title = c.category;
        job.plays = c.plays;
        job.outputPath = folder + c.file;
        job.logoPath = request.logoPath;
        job.upLink = kSiteIndex;
        job.upLinkText = QString(kSiteTitle) + " Index";
        job.forPhones = true;
        const int width = pageSource.options.htmlWidth;
        // Captures data, source, animation and width by reference, so it must only run inside the
        // ExportHtml call below.
        job.afterTitle = [&](HtmlPage& page, const QString& pagePath, const ExportedPlay& play, const QString& base,
                             QString* error) {
            if (data.SequenceCount() < 2)
                return true;  // nothing moves
            // The animation file takes the play's base name plus the writer's suffix and is linked
            // relative to the page.
            const QString file = base + animation.suffix();
            if (!animation.write(data, source.state, file, error))
                return false;
            animationBlock(page, width, animation, relativeSource(pagePath, file), play.play);
            return true;
        };
        pageSource.say("Creating " + c.category);
        const DocumentResult page = ExportHtml(job, pageSource);
        result.notes << page.notes;
        // Only this error text marks the page as skippable; any other failure ends the whole
        // export with the notes gathered so far.
        if (!page.ok && page.error.startsWith("Cannot read the play ")) {
            // None of its plays could be read: the page is named and left out.
            result.notes << c.category + ": " + page.error;
            continue;
        }
        if (!page.ok)
            return DocumentResult{false, page.error, result.notes};
        written << c;
        // done moves on by the page's full play count once the page is written.
        done += int(c.plays.size());
        if (request.progress)
            request.progress(done, total);
    }
    // The index is written last, so it lists only the pages that were written.
    if (written.isEmpty())
        return DocumentResult{false, "None of the plays could be read", result.notes};
    QString error;
    if (!writeIndex(folder + kSiteIndex, written, source.options, &error))
        return DocumentResult{false, error, result.notes};
    return result;
}

} // namespace tactivo
