// The commands that publish a play: pictures and animated GIFs, the frames of
// its animation, and its documents.

#include "cli_commands.h"
#include "cli_support.h"

#include "animation/animation_cursor.h"
#include "animation/gif_frames.h"
#include "files/folders.h"
#include "files/safe_save.h"
#include "publish/animated_gif.h"
#include "publish/document_request.h"
#include "publish/image_files.h"
#include "publish/play_html.h"
#include "publish/play_print.h"
#include "publish/smooth_render.h"
#include "publish/video_export.h"
#include "render/canvas.h"
#include "store/names.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>

namespace tactivo::cli {

namespace {

// Puts the delays of `--delays`, when given, into a GIF's or a video's settings;
// false (said on standard error) when they cannot be read.
template <class Settings>
bool takeDelays(const QCommandLineParser& p, const QCommandLineOption& delays, Settings& settings)
{
    // Without --delays the settings keep their own defaults and the caller carries on; only a
    // given value is read.
    if (!p.isSet(delays))
        return true;
    // readDelays parses the F,N,S,L list of the --delays help text; an empty result ends here with
    // false, and this function prints nothing of its own.
    const std::optional<FrameDelays> read = readDelays(p.value(delays));
    if (!read)
        return false;
    // Each of the four read delays goes into the field of the same role. The template fits
    // GifSettings and VideoSettings alike because it touches only these four members.
    settings.firstDelay = read->first;
    settings.normalDelay = read->normal;
    settings.sketchDelay = read->sketch;
    settings.lastDelay = read->last;
    return true;
}

// The animation of a play as an animated GIF file.
int writeAnimatedGif(Invocation& inv, const QCommandLineOption& noLoop, const QCommandLineOption& plays,
                     const QCommandLineOption& delays, const QCommandLineOption& opaque)
{
    // Every option is checked before the play is loaded, so a bad option fails without opening the
    // playbook.
    const QCommandLineParser& p = inv.parser;
    GifSettings settings;
    // Frames are transparent unless --no-transparent is given, which per its help text stores
    // every frame whole.
    settings.transparent = !p.isSet(opaque);
    // --no-loop sets one play-through, but --plays is applied after it and wins: "--no-loop
    // --plays 3" ends with loops = 3.
    if (p.isSet(noLoop))
        settings.loops = 1;
    if (p.isSet(plays)) {
        // readPlayCount gives an empty result for a count it cannot read, and the command then
        // exits with 1 without a message of its own here.
        const std::optional<int> count = readPlayCount(p.value(plays));
        if (!count)
            return 1;
        settings.loops = *count;
    }
    if (!takeDelays(p, delays, settings))
        return 1;
    // The two positional arguments are CATEGORY and PLAY, in the order runImage declares them to
    // parse.
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.loadAnimation(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    // The model must be built from the loaded play before animationFeed reads it for the frames.
    AnimationModel model;
    model.build(data, book.front);
    RenderState state = renderStateFor(data, inv.root);
    // As in runFrames, the animation paints rotated players unsmoothed, so the GIF matches the
    // animation window.
    state.antiexp = false;
    QString error;
    // The whole GIF is made in memory. An empty result is a failure with its reason in error, and
    // the short-circuit then skips the write, so one message covers both failures.
    const QByteArray bytes = animatedGif(animationFeed(data, state, model), settings, &error);
    if (bytes.isEmpty() || !writeImageFile(inv.output, bytes, &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}

// The animation of a play as a video (MP4 or WebM, as the suffix says).
int writeVideo(Invocation& inv, const QCommandLineOption& delays, const QCommandLineOption& fps,
               const QCommandLineOption& height)
{
    const QCommandLineParser& p = inv.parser;
    VideoSettings settings;
    // The delays are taken first; unlike the GIF, --no-loop, --plays and --no-transparent do not
    // apply here.
    if (!takeDelays(p, delays, settings))
        return 1;
    // ok starts true, so when --fps is absent settings.fps keeps its default and still goes
    // through the validVideoFps check.
    bool ok = true;
    if (p.isSet(fps))
        settings.fps = p.value(fps).toInt(&ok);
    if (!ok || !validVideoFps(settings.fps)) {
        err() << "tactivo-cli: --fps must be 30 or 60" << Qt::endl;
        return 1;
    }
    // ok is reused. When --height is absent it still holds the --fps result, which must be true to
    // reach this line, so the default height is range-checked too.
    if (p.isSet(height))
        settings.height = p.value(height).toInt(&ok);
    // Both ends of the range are accepted: a height equal to kMinVideoHeight or kMaxVideoHeight
    // passes.
    if (!ok || settings.height < kMinVideoHeight || settings.height > kMaxVideoHeight) {
        err() << "tactivo-cli: --height must be a whole number from " << kMinVideoHeight << " to " << kMaxVideoHeight
              << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.loadAnimation(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    AnimationModel model;
    model.build(data, book.front);
    QString error;
    // Unlike the GIF path, the render state goes in as renderStateFor makes it, and writePlayVideo
    // writes the file itself instead of handing back bytes.
    if (!writePlayVideo(inv.output, data, renderStateFor(data, inv.root), model, settings, &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

// The output suffix picks the path in a fixed order: .gif first, then a video suffix, then the
// still formats. On the still path the GIF and video options are accepted but never read.
int runImage(const QStringList& args)
{
    const QCommandLineOption sequenceOpt("sequence", "The sequence to paint (default 1).", "N");
    const QCommandLineOption doubleOpt("double", "Twice the width and height (578 x 722).");
    const QCommandLineOption smoothOpt("smooth", "Supersample the picture (smoother lines and edges).");
    const QCommandLineOption noLoopOpt("no-loop", "GIF: play the animation once.");
    const QCommandLineOption playsOpt("plays", "GIF: play the animation N times (default: endlessly).", "N");
    const QCommandLineOption delaysOpt("delays", "GIF and video: first, normal, sketch and last frame delays in "
                                                 "1/100 s (default 500,10,300,500); a video's moves run at the "
                                                 "animation's own speed.", "F,N,S,L");
    const QCommandLineOption fpsOpt("fps", "Video: frames a second, 30 (default) or 60.", "N");
    const QCommandLineOption heightOpt("height", "Video: the height in pixels (default 1080).", "N");
    const QCommandLineOption opaqueOpt("no-transparent", "GIF: store every frame whole.");
    Invocation inv;
    parse(inv, args,
          "Writes the drawing of a sequence as a picture in the format the file suffix names (.png .jpg .jpeg "
          ".bmp, or .svg drawn as shapes and text), as the program's image export does; .gif writes the "
          "animation of the whole play, .mp4 (H.264) and .webm (VP9) its video.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput,
          {sequenceOpt, doubleOpt, smoothOpt, noLoopOpt, playsOpt, delaysOpt, opaqueOpt, fpsOpt, heightOpt});
    // A non-negative exit code from parse ends the command with that code; only a negative value
    // lets the run go on.
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    // The suffix is compared case-insensitively, so "play.GIF" also makes the animation.
    if (QFileInfo(inv.output).suffix().compare("gif", Qt::CaseInsensitive) == 0)
        return writeAnimatedGif(inv, noLoopOpt, playsOpt, delaysOpt, opaqueOpt);
    // videoFormatOf recognises the video suffixes; its empty result falls through to the picture
    // formats.
    if (videoFormatOf(inv.output))
        return writeVideo(inv, delaysOpt, fpsOpt, heightOpt);
    // An unknown suffix is refused before the play is loaded, and the message lists every suffix
    // the command accepts.
    const std::optional<ImageFormat> format = imageFormatOf(inv.output);
    if (!format) {
        err() << "tactivo-cli: unknown picture format: " << inv.output
              << " (use .png, .jpg, .jpeg, .bmp, .svg, .gif, .mp4 or .webm)"
              << Qt::endl;
        return 1;
    }
    // The sequence defaults to 1. A non-number such as "two" fails here, but the range can only be
    // checked after the play is loaded, since SequenceCount comes from the play.
    bool ok = true;
    const int sequence = p.isSet(sequenceOpt) ? p.value(sequenceOpt).toInt(&ok) : 1;
    if (!ok) {
        err() << "tactivo-cli: the sequence must be a whole number" << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.loadWithSettings(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    // Sequences count from 1. In a play of 4 sequences, --sequence 0 or 5 is refused, and the
    // message gives the count of 4.
    if (sequence < 1 || sequence > data.SequenceCount()) {
        err() << "tactivo-cli: the play has no sequence " << sequence << " (it has " << data.SequenceCount() << ")"
              << Qt::endl;
        return 1;
    }
    RenderState state = renderStateFor(data, inv.root);
    // --double doubles the scale; its help text gives 578 x 722 for the doubled picture.
    const double scale = p.isSet(doubleOpt) ? 2.0 : 1.0;
    // The smoothing pairs a key derived from the scale with a factor of 8 when --smooth is set and
    // 0 otherwise.
    SmoothingFactor factor{smoothingKey(scale), p.isSet(smoothOpt) ? 8 : 0};
    // The picture file is made whole in memory in the chosen format, then written in one call.
    const QByteArray bytes = drawingPictureFile(data, state, sequence, scale, *format, factor);
    QString error;
    if (!writeImageFile(inv.output, bytes, &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}

// Checks the kind, the page name and the output folder before loading the play, then fills a
// DocumentRequest and hands it with the play to makeDocuments.
int runDocument(const QStringList& args)
{
    // Without --kind the document is HTML.
    const QCommandLineOption kindOpt("kind", "html (the page, its .txt twin and its picture folder) or pdf.", "KIND",
                                     "html");
    Invocation inv;
    parse(inv, args,
          "Writes the document of a play as a mail carries it: an HTML page with one picture per sequence "
          "(beside it the plain-text twin PAGE.txt and the picture folder PAGE_fig), or a PDF.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput, {kindOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    // The kind is lowered first, so "PDF" and "Html" are accepted.
    const QString kind = inv.parser.value(kindOpt).toLower();
    DocumentRequest request;
    if (kind == "html")
        request.kind = DocumentRequest::Kind::Html;
    else if (kind == "pdf")
        request.kind = DocumentRequest::Kind::Pdf;
    else {
        err() << "tactivo-cli: unknown document kind: " << kind << " (use html or pdf)" << Qt::endl;
        return 1;
    }
    const QFileInfo output(inv.output);
    // Only an HTML page must end in .html (in any case); a PDF output may have any name.
    if (request.kind == DocumentRequest::Kind::Html && output.suffix().toLower() != "html") {
        err() << "tactivo-cli: the page must end in .html: " << inv.output << Qt::endl;
        return 1;
    }
    // The output folder is checked but never created; the page, its twin and its picture folder
    // all go into it.
    if (!output.absoluteDir().exists()) {
        err() << "tactivo-cli: no such folder: " << output.absolutePath() << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    if (!book.loadWithSettings(category, name))
        return 1;
    RenderState state = renderStateFor(data, inv.root);
    request.documentPath = output.absoluteFilePath();
    // The base name is the play name made web-safe; the page keeps the name given as output.
    request.baseName = WebSafeName(name);
    // The picture folder sits beside the page and takes the page name up to its last dot:
    // "out/A.html" gives "out/A_fig/", and "out/a.b.html" gives "out/a.b_fig/".
    request.pictureFolder = output.absolutePath() + "/" + output.completeBaseName() + "_fig/";
    // The page is opened from its folder: its pictures are the files beside it.
    request.linkPicturesByFile = true;
    // The play's Htmlpng flag picks PNG, otherwise JPEG, and the logo uses the same format as the
    // pictures.
    request.pictureFormat = data.GetParam("Htmlpng").flag ? "png" : "jpg";
    request.logoFormat = request.pictureFormat;
    request.logoPath = data.GetParam("Logopath").text;
    DocumentSource source{data, book.files, state, category, name, loadExportOptions(data)};
    // The twin goes with the page, as a mail carries both; no mail text heads the page.
    request.plainTwin = true;
    // makeDocuments reads the request and the source together; when reportResult returns false the
    // command ends with 1.
    const DocumentResult result = makeDocuments(request, source);
    if (!reportResult(result))
        return 1;
    return 0;
}

// Pulls out --play and its two values by hand, checks that exactly one selection was given,
// overrides the print settings with the given options, and writes the PDF only after it was made
// whole in memory.
int runPrint(const QStringList& given)
{
    // "--play CATEGORY PLAY" takes two values, which the option parser cannot.
    QStringList args = given;
    QString playCategory, playName;
    bool onePlay = false;
    // Only the first "--play" is taken out; indexOf finds the earliest one.
    const int at = args.indexOf("--play");
    if (at >= 0) {
        // --play needs two more words, neither starting with '-'. "--play Attack" at the end, or
        // "--play Attack --all", is refused.
        if (at + 2 >= args.size() || args.at(at + 1).startsWith('-') || args.at(at + 2).startsWith('-')) {
            err() << "tactivo-cli: --play takes a category and a play: --play CATEGORY PLAY" << Qt::endl;
            return 1;
        }
        onePlay = true;
        playCategory = args.at(at + 1);
        playName = args.at(at + 2);
        // The three words are removed before parse, so the parser never sees this --play. playOpt
        // is still passed to parse, so the help lists it.
        args.remove(at, 3);
    }
    const QCommandLineOption categoryOpt("category", "Print every play of the category.", "CATEGORY");
    const QCommandLineOption playOpt("play", "Print the one play (two values: --play CATEGORY PLAY).", "CATEGORY PLAY");
    const QCommandLineOption allOpt("all", "Print every play of the playbook.");
    const QCommandLineOption layoutOpt("layout", "rows, columns, newspaper or rotation (each play's rotation sheet on one page; default: the print settings).",
                                   "LAYOUT");
    const QCommandLineOption columnsOpt("columns", "Columns of the columns and newspaper layouts, 1 to 7.", "N");
    const QCommandLineOption contentsOpt("contents", "Start with a contents page.");
    const QCommandLineOption paperOpt("paper", "letter (default) or a4.", "PAPER", "letter");
    Invocation inv;
    parse(inv, args,
          "Prints plays into a PDF as the print window does: one play, a category or every play, with the "
          "pictures and texts of their visible sequences in rows, columns or newspaper columns, under the "
          "header of your print settings, as the program keeps them.",
          {}, Needs::RootAndOutput, {categoryOpt, playOpt, allOpt, layoutOpt, columnsOpt, contentsOpt, paperOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    // Exactly one selection is allowed: "--all --category X" counts 2 and none counts 0, and both
    // are refused.
    const int chosen = int(onePlay) + int(p.isSet(categoryOpt)) + int(p.isSet(allOpt));
    if (chosen != 1) {
        err() << "tactivo-cli: say what to print: --category CATEGORY, --play CATEGORY PLAY or --all" << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    // The print options start from the stored print settings, and the command-line options below
    // override only the fields they name.
    loadRenderSettings(data);
    PrintOptions options = LoadPrintOptions(data);
    options.logoPath = data.GetParam("Logopath").text;
    if (onePlay) {
        options.selection = PrintOptions::Selection::Play;
        options.category = playCategory;
        options.play = playName;
    } else if (p.isSet(categoryOpt)) {
        options.selection = PrintOptions::Selection::Category;
        options.category = p.value(categoryOpt);
    } else {
        options.selection = PrintOptions::Selection::All;
    }
    // Without --layout the layout stays as the print settings give it.
    if (p.isSet(layoutOpt)) {
        const QString layout = p.value(layoutOpt).toLower();
        if (layout == "rows")
            options.layout = PrintOptions::Layout::Rows;
        else if (layout == "columns")
            options.layout = PrintOptions::Layout::Columns;
        else if (layout == "newspaper")
            options.layout = PrintOptions::Layout::Newspaper;
        else if (layout == "rotation")
            options.layout = PrintOptions::Layout::RotationSheet;
        else {
            err() << "tactivo-cli: unknown layout: " << layout << " (use rows, columns, newspaper or rotation)"
                  << Qt::endl;
            return 1;
        }
    }
    if (p.isSet(columnsOpt)) {
        bool ok = false;
        // A value such as "0", "8" or "x" is refused; the stored column count is kept only when
        // --columns is absent.
        options.columns = p.value(columnsOpt).toInt(&ok);
        if (!ok || options.columns < 1 || options.columns > 7) {
            err() << "tactivo-cli: --columns takes a number from 1 to 7" << Qt::endl;
            return 1;
        }
    }
    if (p.isSet(contentsOpt))
        options.contents = true;
    // The paper has "letter" as its default, and the value is lowered, so "A4" is accepted.
    const QString paper = p.value(paperOpt).toLower();
    if (paper != "letter" && paper != "a4") {
        err() << "tactivo-cli: unknown paper: " << paper << " (use letter or a4)" << Qt::endl;
        return 1;
    }
    const QFileInfo output(inv.output);
    if (!output.absoluteDir().exists()) {
        err() << "tactivo-cli: no such folder: " << output.absolutePath() << Qt::endl;
        return 1;
    }
    RenderState state = renderStateFor(data, inv.root);
    // Made in memory and written in one go: a failed run leaves no half document.
    QByteArray bytes;
    // A portrait page with zero margins, on A4 or Letter as --paper says.
    const QPageLayout page(QPageSize(paper == "a4" ? QPageSize::A4 : QPageSize::Letter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    // The PDF goes into bytes; nothing touches the output file until printing has succeeded.
    const PrintResult result = PrintPlaysToPdf(data, book.files, state, options, page, bytes);
    if (!reportResult(result))
        return 1;
    QString error;
    if (!saveKeepingPrevious(output.absoluteFilePath(), bytes, QString(), &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    // counted picks the word for the number, so a run might report "1 page, 3 plays written to
    // ...".
    out() << counted(result.pages, "page", "pages") << ", " << counted(result.plays.size(), "play", "plays")
          << " written to " << inv.output << Qt::endl;
    return 0;
}

// Writes the still of sequence 1, then walks an AnimationCursor through the model, painting a
// frame for each step and, in sketch mode, a still at each arrival that shows text.
int runFrames(const QStringList& args)
{
    const QCommandLineOption scaleOpt = scaleOption();
    const QCommandLineOption sketchOpt("sketch", "Stop at every normal sequence and show its lines and texts.");
    Invocation inv;
    parse(inv, args,
          "Writes every picture the animation of a play shows, from its start to its end, as PNG files "
          "SSS-NNN.png in the folder OUT: SSS-000.png is the still picture of sequence SSS, SSS-NNN.png "
          "step NNN of its move to the next sequence.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput, {scaleOpt, sketchOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    // readScale reads the scale option; an empty result ends the command with 1.
    const std::optional<double> scale = readScale(inv.parser);
    if (!scale)
        return 1;
    const bool sketch = inv.parser.isSet(sketchOpt);
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.loadAnimation(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    // mkpath makes the folder and any missing parents, and also succeeds when the folder already
    // exists.
    if (!QDir().mkpath(inv.output)) {
        err() << "tactivo-cli: cannot create " << inv.output << Qt::endl;
        return 1;
    }
    AnimationModel model;
    model.build(data, book.front);
    RenderState state = renderStateFor(data, inv.root);
    state.antiexp = false;  // the animation paints rotated players unsmoothed
    // The frame is 289 x 361 times the scale, rounded by rnd; a scale of 2 gives 578 x 722, the
    // size of a doubled picture.
    QImage image(rnd(289 * *scale), rnd(361 * *scale), QImage::Format_RGB32);
    int written = 0;
    // Each file is named by sequence and step, zero-padded to three digits: sequence 3, step 12
    // gives "003-012.png". The lambda counts only files that were saved.
    auto save = [&](int s, int step) {
        const QString file =
            QDir(inv.output).filePath(QString("%1-%2.png").arg(s, 3, 10, QChar('0')).arg(step, 3, 10, QChar('0')));
        if (!image.save(file, "PNG")) {
            err() << "tactivo-cli: cannot write " << file << Qt::endl;
            return false;
        }
        ++written;
        return true;
    };

    // As the animation window plays from its start: the still of sequence 1, then
    // the frames of every transition, pausing at each normal sequence in sketch mode.
    AnimationCursor cursor;
    // Sequence 1 is painted at step 0 before the cursor moves, so "001-000.png" is always the
    // first file.
    model.paintStill(image, data, state, 1, *scale, sketch);
    if (!save(1, 0))
        return 1;
    for (;;) {
        // Each tick advances the cursor. End stops the loop, Arrived means a sequence was reached,
        // and any other tick is a step of a move.
        const AnimationCursor::Tick tick = cursor.tick(model);
        if (tick == AnimationCursor::Tick::End)
            break;
        if (tick == AnimationCursor::Tick::Arrived) {
            // An arrival writes a still only in sketch mode and only when that sequence shows
            // text; otherwise the loop goes straight to the next tick.
            if (!sketch || !model.showsText(cursor.position))
                continue;
            model.paintStill(image, data, state, cursor.position, *scale, sketch);
        } else {
            model.paintFrame(image, data, state, cursor.position, cursor.step, *scale);
        }
        // A still at an arrival is numbered step 0, and a move's frame takes the cursor's step;
        // the cursor's position names the sequence in both.
        if (!save(cursor.position, tick == AnimationCursor::Tick::Arrived ? 0 : cursor.step))
            return 1;
    }
    out() << counted(written, "picture", "pictures") << " written to " << inv.output << Qt::endl;
    return 0;
}


} // namespace tactivo::cli
