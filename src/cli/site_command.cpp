// The playbook as a website: an index of categories and a page per category.

#include "cli_commands.h"
#include "cli_support.h"

#include "animation/animation_model.h"
#include "publish/export_options.h"
#include "publish/site_export.h"
#include "publish/video_export.h"

#include <QDir>

namespace tactivo::cli {

// Returns the exit code: the one parse already chose, 2 when both --gif and --video are given, 1
// when the export reports failure, and 0 when the site is written.
int runSite(const QStringList& args)
{
    const QCommandLineOption gifOpt("gif", "Show each play's animation as an animated GIF (the default).");
    const QCommandLineOption videoOpt("video", "Show each play's animation as a video.");
    Invocation inv;
    parse(inv, args,
          "Writes the playbook as a website into the folder OUT: index.html lists the categories, a page per "
          "category shows every play with a picture and the text of each sequence and the play's animation. "
          "The page settings come from your export settings, as the program keeps them. Progress goes to standard "
          "error.",
          {}, Needs::RootAndOutput, {gifOpt, videoOpt});
    // A non-negative code means parsing already ended the run, so that code is returned unchanged.
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    if (p.isSet(gifOpt) && p.isSet(videoOpt)) {
        err() << "tactivo-cli: choose one of --gif and --video" << Qt::endl;
        return 2;
    }
    SiteRequest request;
    Playbook book(inv.root);
    // Without --video, request.animation keeps its default kind. The writer captures book by
    // reference, which holds because ExportSite runs before book leaves scope.
    if (p.isSet(videoOpt)) {
        request.animation.kind = SiteAnimation::Kind::Video;
        // An MP4 of the play at 720 pixels high: sharp on a page, light to download.
        request.animation.write = [&book](TData1& data, const RenderState& state, const QString& path,
                                          QString* error) {
            // A fresh model is built for each play from the data handed to the writer, so no state
            // carries over between plays.
            AnimationModel model;
            model.build(data, book.front);
            VideoSettings settings;
            settings.height = 720;
            return writePlayVideo(path, data, state, model, settings, error);
        };
    }
    TData1& data = book.data;
    // Runs before the export options and the render state are taken from the same data.
    loadRenderSettings(data);
    const ExportOptions options = loadExportOptions(data, ExportSettings::Category);
    RenderState state = renderStateFor(data, inv.root);
    DocumentSource source{data, book.files, state, QString(), QString(), options};
    request.folder = inv.output;
    request.logoPath = data.GetParam("Logopath").text;
    // Progress goes to standard error, so standard output carries only the final line.
    request.progress = [](int done, int total) {
        err() << "tactivo-cli: " << done << "/" << total << " plays" << Qt::endl;
    };
    const DocumentResult result = ExportSite(request, source);
    if (!reportResult(result))
        return 1;
    out() << "site written to " << QDir::toNativeSeparators(inv.output) << Qt::endl;
    return 0;
}

} // namespace tactivo::cli
