// The play's animation as a file of its own or within a page that shows it
// beside the numbered texts of the play's sequences.

#include "category_export.h"

#include "../files/interface1.h"
#include "../frontend.h"
#include "../render/render_state.h"
#include "../store/data1.h"
#include "../store/names.h"
#include "animated_gif.h"
#include "flash_movie.h"
#include "html_page.h"
#include "image_files.h"
#include "play_html.h"

#include <QDir>
#include <QFileInfo>

namespace tactivo {

namespace {

// The movie player's addresses the page names for browsers that still have it.
constexpr auto kPlayerCodebase =
    "https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0";
constexpr auto kPlayerPage = "https://www.adobe.com/go/getflashplayer";

// Builds an AnimationModel from the play already loaded in `data`, with a SilentFrontEnd so the
// build reports nothing. It paints with a copy of the render state whose `antiexp` is cleared, so
// the caller's state stays as it was.
QByteArray movieOf(TData1& data, const RenderState& state, const ExportOptions& options, QString* error)
{
    SilentFrontEnd quiet;
    AnimationModel model;
    model.build(data, quiet);
    RenderState painting = state;
    painting.antiexp = false;
    return flashMovie(data, painting, model, movieSettingsOf(options, data), error);
}

// The GIF that shows the play in a browser without the movie player: the
// movie's delays, endless.
GifSettings fallbackGif(const ExportOptions& o)
{
    GifSettings gif;
    gif.transparent = true;
    gif.loops = 0;
    gif.firstDelay = o.swfFirstDelay;
    gif.normalDelay = o.swfNormalDelay;
    gif.sketchDelay = o.swfSketchDelay;
    gif.lastDelay = o.swfLastDelay;
    return gif;
}

// Empty bytes count as a failure without touching the disk, and `error` keeps whatever the
// producer set. Callers fall back to their own "Cannot write" text only when it is empty.
bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    return !bytes.isEmpty() && writeImageFile(path, bytes, error);
}

} // namespace

// When the animation is not put in a page, its file is the output path itself. Otherwise it goes
// in the picture folder beside the page, or in the page's own folder when that folder cannot be
// made. It is named after the first play's lower-case web-safe name. For example, page
// /out/Attack.html gives /out/Attack/ plus that name plus ".gif" or ".swf".
QString animationFileOf(const PlayExport& job, ExportKind kind, const ExportOptions& o)
{
    const bool flash = kind == ExportKind::Flash;
    if (!(flash ? o.swfInHtml : o.gifInHtml))
        return job.outputPath;
    QString folder = pictureFolderOf(job.outputPath);
    folder = QDir().mkpath(folder) ? folder + "/" : QFileInfo(job.outputPath).absolutePath() + "/";
    return folder + WebSafeName(job.plays.value(0).play).toLower() + (flash ? ".swf" : ".gif");
}

// Only the first play of the job is loaded and animated. `animationMade` means the animation file
// already exists, so it is not made again.
DocumentResult ExportAnimation(const PlayExport& job, DocumentSource& source, ExportKind kind, bool animationMade)
{
    if (job.plays.isEmpty())
        return DocumentResult::failure("There is no play to export");
    const ExportedPlay& p = job.plays.front();
    TData1& data = source.data;
    // Any play loaded before is cleared before the first play's sequences are filled. Both the
    // painting and the sequence texts below read this loaded play.
    data.ClearLoadedPlay();
    if (source.files.FillSequenceDataset(p.category, p.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + p.category + " / " + p.play);
    const ExportOptions& o = source.options;
    const bool flash = kind == ExportKind::Flash;
    const bool inPage = flash ? o.swfInHtml : o.gifInHtml;
    DocumentResult result;
    QString error;
    source.say("Creating animation");

    const QString animation = animationFileOf(job, kind, o);
    // A file on its own: when it was already made, success comes back with nothing written.
    // Otherwise the movie or GIF is written straight to the output path.
    if (!inPage) {
        if (animationMade)
            return result;
        const QByteArray bytes = flash ? movieOf(data, source.state, o, &error)
                                       : playAnimationGif(data, source.state, gifSettingsOf(o), &error, &result.notes);
        if (!write(job.outputPath, bytes, &error))
            return DocumentResult::failure(error.isEmpty() ? "Cannot write " + job.outputPath : error);
        source.say("Ready");
        return result;
    }

    // Within a page: the animation in the page's picture folder.
    const QString page = job.outputPath;
    const QString folder = QFileInfo(animation).absolutePath() + "/";
    // The GIF shares the animation's folder and base name. For a GIF export it is the animation
    // file itself; for a movie it is the .swf path with ".gif" in its place.
    const QString gifPath = folder + QFileInfo(animation).completeBaseName() + ".gif";
    const QString moviePath = animation;
    // The movie is written only for a movie export that was not made before.
    if (flash && !animationMade && !write(moviePath, movieOf(data, source.state, o, &error), &error))
        return DocumentResult::failure(error.isEmpty() ? "Cannot write " + moviePath : error);
    // The GIF: the animation itself, or the movie's stand-in in browsers without its player.
    if (flash || !animationMade) {
        const QByteArray gif = playAnimationGif(data, source.state, flash ? fallbackGif(o) : gifSettingsOf(o), &error,
                                                &result.notes);
        if (!write(gifPath, gif, &error))
            return DocumentResult::failure(error.isEmpty() ? "Cannot write " + gifPath : error);
    }

    const int width = flash ? o.swfWidth : o.gifWidth;
    const bool plain = flash ? o.swfPlain : o.gifPlain;
    HtmlPage html;
    htmlHead(html, "Volleyball: " + (job.mode == PlayExport::Mode::List ? job.title : p.category) + " - " + p.play);
    // The header's pictures and logo are linked by file, in the same folder as the animation, in
    // PNG or JPEG as the options say.
    if (flash ? o.swfHeader : o.gifHeader) {
        DocumentRequest request;
        request.documentPath = page;
        request.pictureFolder = folder;
        request.pictureFormat = request.logoFormat = o.pngPictures ? "png" : "jpg";
        request.linkPicturesByFile = true;
        request.exported = true;
        request.logoPath = job.logoPath;
        if (!MailHtmlHeader(request, job.title, width, plain, html.text, &error))
            return DocumentResult::failure(error);
    }
    htmlTitleBlock(html, p.play, width, plain);
    html.line(htmlTableOpen(width));
    html.line(QString(R"(<td width="%1" border="0" bgcolor="#FFFFFF" valign="bottom">)").arg(width));
    html.line(R"(<DIV style="float: left;padding: 0px 8px 5px 0px">)");
    const QString gifSource = relativeSource(page, gifPath);
    if (!flash) {
        html.line(QString(R"(   <img src="%1" width="289" height="361">)").arg(gifSource));
    } else {
        const QString movie = relativeSource(page, moviePath);
        // With `swfButtons` set, the movie's box is 30 pixels taller (391 against 361). The GIF
        // inside keeps 361.
        const int height = o.swfButtons ? 391 : 361;
        // The player's own object, the same for browsers with the plug-in, and its
        // embed kept out of sight: no browser of today plays the movie, and they
        // show the animated GIF inside instead.
        html.line(QString(R"(<object classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="%1" )"
                          R"(width="289" height="%2">)")
                      .arg(kPlayerCodebase)
                      .arg(height));
        html.line(QString(R"(<param name="movie" value="%1">)").arg(movie));
        html.line(R"(<param name="quality" value="high">)");
        html.line(R"(<param name="menu" value="false">)");
        html.line(QString(R"(<object type="application/x-shockwave-flash" data="%1" width="289" height="%2">)")
                      .arg(movie, QString::number(height)));
        html.line(R"(<param name="quality" value="high">)");
        html.line(R"(<param name="menu" value="false">)");
        html.line(QString(R"(<embed src="%1" quality="high" menu="false" width="289" height="%2" )"
                          R"(type="application/x-shockwave-flash" pluginspage="%3" hidden>)")
                      .arg(movie, QString::number(height), kPlayerPage));
        // The img sits innermost, after the hidden embed, and both objects close after it. What
        // the browser shows is therefore this GIF.
        html.line(QString(R"(   <img src="%1" width="289" height="361" alt="%2">)").arg(gifSource, htmlText(p.play)));
        html.line("</object>");
        html.line("</object>");
    }
    html.line("</DIV>");
    // `k` counts only sequences that are not animation-only, so the texts are numbered without
    // gaps. For example, with sequences 1 to 4 and sequence 2 animation-only, texts 1, 2 and 3
    // come from sequences 1, 3 and 4.
    int k = 0;
    for (int sequence = 1; sequence <= data.SequenceCount(); ++sequence) {
        if (data.IsAnimationOnly(sequence))
            continue;
        htmlNumberedText(html, ++k, data.GetSequenceText(sequence), plain);
    }
    html.line("</td>");
    html.line("</table>");
    htmlFooter(html, width, true);
    // The play is cleared before the page is written. If writing the page fails, the animation
    // files written above stay on disk.
    data.ClearLoadedPlay();
    if (!writeHtmlText(page, html.text, &error, true))
        return DocumentResult::failure(error);
    source.say("Ready");
    return result;
}

} // namespace tactivo
