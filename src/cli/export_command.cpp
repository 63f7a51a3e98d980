// "export": a play, a category or the plays of a play list as the export
// windows write them: HTML pages with pictures, a PDF booklet, or a play's
// animated GIF or movie, on its own or within a page.

#include "cli_commands.h"
#include "cli_support.h"

#include "files/play_list_file.h"
#include "publish/category_export.h"
#include "publish/export_options.h"
#include "store/text_key.h"

#include <QDir>
#include <QFileInfo>

namespace tactivo::cli {

namespace {

// A short list naming plays the playbook lacks is exported without them.
class ListFrontEnd : public PrintingFrontEnd {
public:
    // Prints the question with carriage returns replaced by spaces and always answers yes, so a
    // list naming missing plays opens without them.
    bool ask(MessageKind, const QString& text) override
    {
        err() << "tactivo-cli: " << QString(text).replace('\r', ' ') << " (yes: the play is left out)" << Qt::endl;
        return true;
    }
};

// Case-insensitive: "PDF" from "book.PDF" gives Pdf, and "swf" gives Flash. An empty suffix or any
// other name gives nothing, which the caller reports as an unknown format.
std::optional<ExportKind> kindNamed(const QString& name)
{
    const QString n = name.toLower();
    if (n == "html" || n == "htm")
        return ExportKind::Html;
    if (n == "pdf")
        return ExportKind::Pdf;
    if (n == "gif")
        return ExportKind::Gif;
    if (n == "swf")
        return ExportKind::Flash;
    return std::nullopt;
}

// "--play CATEGORY PLAY" takes two values, which the option parser cannot.
bool takePlay(QStringList& args, QString& category, QString& play, bool& given)
{
    // Only the first "--play" is taken. When it is absent, the function returns true and leaves
    // the outputs and `given` as they were.
    const int at = args.indexOf("--play");
    if (at < 0)
        return true;
    // Two values must follow and neither may start with '-': {"--play","A"} fails because at+2 = 2
    // is not below the size 2, and {"--play","A","--list"} fails on the dash.
    if (at + 2 >= args.size() || args.at(at + 1).startsWith('-') || args.at(at + 2).startsWith('-')) {
        err() << "tactivo-cli: --play takes a category and a play: --play CATEGORY PLAY" << Qt::endl;
        return false;
    }
    given = true;
    category = args.at(at + 1);
    play = args.at(at + 2);
    // The three words are removed before the option parser sees the arguments, so
    // {"--play","A","B","--category","C"} goes on as {"--category","C"}.
    args.remove(at, 3);
    return true;
}

// Inclusive range. On any failure the message names the option and `number` is left untouched.
bool readNumber(const QString& value, int low, int high, const char* option, int& number)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < low || n > high) {
        err() << "tactivo-cli: " << option << " takes a number from " << low << " to " << high << Qt::endl;
        return false;
    }
    number = n;
    return true;
}

} // namespace

int runExport(const QStringList& given)
{
    // A copy, because takePlay removes "--play" and its values from the list.
    QStringList args = given;
    QString playCategory, playName;
    bool onePlay = false;
    if (!takePlay(args, playCategory, playName, onePlay))
        return 1;
    const QCommandLineOption categoryOpt("category", "Export every play of the category.", "CATEGORY");
    const QCommandLineOption playOpt("play", "Export the one play (two values: --play CATEGORY PLAY).",
                                     "CATEGORY PLAY");
    const QCommandLineOption listOpt("list", "Export the plays of a play list file (.lst), in its order.", "FILE");
    const QCommandLineOption formatOpt("format", "html, pdf, gif or swf (default: from the output's suffix; "
                                                 "gif and swf into an .html file: within a page).", "FORMAT");
    const QCommandLineOption onePageOpt("one-page", "HTML: every play on one page.");
    const QCommandLineOption pagesOpt("pages", "HTML: an index page and a page per play.");
    const QCommandLineOption contentsOpt("contents", "A contents block (HTML) or page (PDF).");
    const QCommandLineOption noContentsOpt("no-contents", "No contents.");
    const QCommandLineOption headerOpt("header", "The header block with the logo and the title.");
    const QCommandLineOption noHeaderOpt("no-header", "No header block.");
    const QCommandLineOption plainOpt("plain", "The sequence texts without their formatting.");
    const QCommandLineOption widthOpt("width", "Page width of HTML pages in pixels, 350 to 2000.", "N");
    const QCommandLineOption jpegOpt("jpeg", "Pictures of HTML pages as JPEG (default: the settings).");
    const QCommandLineOption pngOpt("png", "Pictures of HTML pages as PNG.");
    const QCommandLineOption playPageOpt("play-on-new-page", "PDF: every play after the first on a new page.");
    const QCommandLineOption categoryPageOpt("category-on-new-page",
                                             "PDF of a play list: every new category on a new page.");
    const QCommandLineOption imageSizeOpt("image-size", "PDF: picture size in percent, 1 to 100.", "N");
    const QCommandLineOption noTransparentOpt("no-transparent", "GIF: store every frame whole.");
    const QCommandLineOption timesOpt("plays", "GIF: play the animation N times (default: the settings).", "N");
    const QCommandLineOption loopOpt("loop", "GIF: play the animation endlessly.");
    const QCommandLineOption delaysOpt("delays", "GIF and SWF: first, normal, sketch and last frame delays in "
                                                 "1/100 s.", "F,N,S,L");
    const QCommandLineOption buttonsOpt("buttons", "SWF: the bar of play, pause, stop and info buttons.");
    const QCommandLineOption noButtonsOpt("no-buttons", "SWF: no button bar.");
    const QCommandLineOption colourOpt("button-colour", "SWF: the button bar's colour as RRGGBB.", "RRGGBB");
    const QCommandLineOption smoothOpt("smooth", "SWF: supersampled frames.");
    Invocation inv;
    parse(inv, args,
          "Exports as the export windows do: one play, a category or a play list as HTML (one page or a page "
          "per play), as a PDF booklet, or a play's animation as GIF or SWF, alone or within an HTML page. "
          "Options not given are taken from your export settings, as the program keeps them.",
          {}, Needs::RootAndOutput,
          {categoryOpt, playOpt, listOpt, formatOpt, onePageOpt, pagesOpt, contentsOpt, noContentsOpt, headerOpt,
           noHeaderOpt, plainOpt, widthOpt, jpegOpt, pngOpt, playPageOpt, categoryPageOpt, imageSizeOpt,
           noTransparentOpt, timesOpt, loopOpt, delaysOpt, buttonsOpt, noButtonsOpt, colourOpt, smoothOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    // Exactly one source is allowed: none, or two of them together, is refused.
    if (int(onePlay) + int(p.isSet(categoryOpt)) + int(p.isSet(listOpt)) != 1) {
        err() << "tactivo-cli: say what to export: --play CATEGORY PLAY, --category CATEGORY or --list FILE.lst"
              << Qt::endl;
        return 1;
    }
    const QFileInfo output(inv.output);
    if (!output.absoluteDir().exists()) {
        err() << "tactivo-cli: no such folder: " << output.absolutePath() << Qt::endl;
        return 1;
    }
    // --format wins over the output's suffix. This means "--format gif" into "x.html" gives a GIF
    // placed within a page, as `page` decides below.
    const std::optional<ExportKind> kind = kindNamed(p.isSet(formatOpt) ? p.value(formatOpt) : output.suffix());
    if (!kind) {
        err() << "tactivo-cli: unknown format: " << (p.isSet(formatOpt) ? p.value(formatOpt) : output.suffix())
              << " (use html, pdf, gif or swf)" << Qt::endl;
        return 1;
    }
    // GIF and SWF export only one play; HTML and PDF accept any of the three sources.
    const bool animation = *kind == ExportKind::Gif || *kind == ExportKind::Flash;
    if (animation && !onePlay) {
        err() << "tactivo-cli: an animation is made of one play: --play CATEGORY PLAY" << Qt::endl;
        return 1;
    }

    // Used only when a play list is opened. Its yes-answers let lists naming missing plays go
    // through.
    ListFrontEnd front;
    Playbook book(inv.root);
    TData1& data = book.data;
    // The coach's render settings are loaded before the export options, which are read from the
    // same dataset.
    loadRenderSettings(data);
    book.files.FillPlayDataset();
    // A single play uses the category export settings; only --list reads those of the play list.
    const ExportSettings settings = p.isSet(listOpt) ? ExportSettings::PlayList : ExportSettings::Category;
    ExportOptions o = loadExportOptions(data, settings);

    PlayExport job;
    job.outputPath = output.absoluteFilePath();
    job.logoPath = data.GetParam("Logopath").text;
    if (onePlay) {
        job.mode = PlayExport::Mode::Play;
        // Looked up by the exact category and play name given.
        const std::optional<PlayRow> row = data.PlayDataset1.find({playCategory, playName});
        if (!row) {
            err() << "tactivo-cli: no such play: " << playCategory << " / " << playName << Qt::endl;
            return 1;
        }
        job.title = row->Category;
        job.plays = {{row->Category, row->Drillname}};
    } else if (p.isSet(categoryOpt)) {
        job.mode = PlayExport::Mode::Category;
        job.plays = playsOfCategory(data, book.files, p.value(categoryOpt));
        if (job.plays.isEmpty()) {
            err() << "tactivo-cli: no plays in the category " << p.value(categoryOpt) << Qt::endl;
            return 1;
        }
        // The title is the category of the first play returned.
        job.title = job.plays.front().category;
    } else {
        const QString listPath = p.value(listOpt);
        // Only complete lists are refused here; other lists are opened with the answers of
        // ListFrontEnd.
        if (isCompleteListName(listPath)) {
            // Opening a complete list restores its plays into the playbook; an export changes nothing.
            err() << "tactivo-cli: a complete list (.clt) brings its plays into the playbook: open it with "
                     "\"import\" first, then export the plays by their short list"
                  << Qt::endl;
            return 1;
        }
        PlayListEntries list;
        // Any result but Opened ends the command; OpenLstFile is taken to have reported the
        // reason.
        if (OpenLstFile(listPath, book.files, data, front, list) != ListOpenResult::Opened)
            return 1;
        job.mode = PlayExport::Mode::List;
        job.title = list.title;
        for (const auto& [category, play] : list.plays)
            job.plays.push_back({category, play});
        if (job.plays.isEmpty()) {
            err() << "tactivo-cli: the list names no play of the playbook" << Qt::endl;
            return 1;
        }
    }

    // The options given win over the stored settings.
    auto choose = [&](const QCommandLineOption& on, const QCommandLineOption& off, bool& value) {
        // The off option is applied after the on option, so when both are given the off option
        // wins: --contents --no-contents turns contents off.
        if (p.isSet(on))
            value = true;
        if (p.isSet(off))
            value = false;
    };
    choose(onePageOpt, pagesOpt, o.htmlOnePage);
    choose(contentsOpt, noContentsOpt, o.htmlContents);
    // --contents and --header each apply to every format at once; only the chosen kind reads its
    // own value.
    choose(contentsOpt, noContentsOpt, o.pdfContents);
    choose(headerOpt, noHeaderOpt, o.htmlHeader);
    choose(headerOpt, noHeaderOpt, o.pdfHeader);
    choose(headerOpt, noHeaderOpt, o.gifHeader);
    choose(headerOpt, noHeaderOpt, o.swfHeader);
    choose(pngOpt, jpegOpt, o.pngPictures);
    choose(buttonsOpt, noButtonsOpt, o.swfButtons);
    // --plays counts as the opposite of --loop: it turns gifLoop off and also sets gifTimes below.
    choose(loopOpt, timesOpt, o.gifLoop);
    // --plain clears the formatting of sequence texts in all four formats together.
    if (p.isSet(plainOpt))
        o.htmlPlain = o.pdfPlain = o.gifPlain = o.swfPlain = true;
    if (p.isSet(playPageOpt))
        o.pdfPlayOnNewPage = true;
    if (p.isSet(categoryPageOpt))
        o.pdfCategoryOnNewPage = true;
    if (p.isSet(noTransparentOpt))
        o.gifTransparent = false;
    if (p.isSet(smoothOpt))
        o.swfSmooth = true;
    int number = 0;
    if (p.isSet(widthOpt)) {
        if (!readNumber(p.value(widthOpt), 350, 2000, "--width", number))
            return 1;
        // One width serves HTML pages, and GIF and SWF within a page; --width 400 sets all three
        // to 400.
        o.htmlWidth = o.gifWidth = o.swfWidth = number;
    }
    if (p.isSet(imageSizeOpt)) {
        // Read straight into the setting. On a bad value the command ends, so the unchanged
        // setting is never used.
        if (!readNumber(p.value(imageSizeOpt), 1, 100, "--image-size", o.pdfImageSize))
            return 1;
    }
    if (p.isSet(timesOpt)) {
        // readPlayCount prints its own reason when the value is outside 1 to 32767.
        const std::optional<int> times = readPlayCount(p.value(timesOpt));
        if (!times)
            return 1;
        o.gifTimes = *times;
    }
    if (p.isSet(delaysOpt)) {
        const std::optional<FrameDelays> d = readDelays(p.value(delaysOpt));
        if (!d)
            return 1;
        // The delays are shared by GIF and SWF, in 1/100 s: "500,10,300,500" gives a first frame
        // of 5 s and normal frames of 0.1 s.
        o.gifFirstDelay = o.swfFirstDelay = d->first;
        o.gifNormalDelay = o.swfNormalDelay = d->normal;
        o.gifSketchDelay = o.swfSketchDelay = d->sketch;
        o.gifLastDelay = o.swfLastDelay = d->last;
    }
    if (p.isSet(colourOpt)) {
        bool ok = false;
        // Every '#' is removed, so "#112233" and "112233" are both accepted.
        const QString hex = p.value(colourOpt).remove('#');
        const int rgb = hex.toInt(&ok, 16);
        // The length check rejects "FFF" and "1234567", which toInt would parse. Worked swap:
        // 0x112233 becomes 0x332211.
        if (!ok || hex.size() != 6) {
            err() << "tactivo-cli: --button-colour takes a colour as RRGGBB" << Qt::endl;
            return 1;
        }
        // Stored the way every colour setting is: blue in the high byte.
        o.swfButtonColour = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    // An animation into a page is within it; into its own suffix, alone.
    const bool page = output.suffix().compare("html", Qt::CaseInsensitive) == 0 ||
                      output.suffix().compare("htm", Qt::CaseInsensitive) == 0;
    // Set for every format, from the output's suffix alone and not from --format.
    o.gifInHtml = o.swfInHtml = page;

    // The colours and plug-in folders are taken from the play root given on the command line.
    RenderState state = renderStateFor(data, inv.root);
    DocumentSource source{data, book.files, state, QString(), QString(), o};
    const int plays = int(job.plays.size());
    // Progress is printed only for more than one play. With 3 plays, value 1 prints nothing, 2
    // prints "1/3" and 5 prints "3/3", because the count is capped at the number of plays.
    if (plays > 1)
        source.progress = [plays](int value, int) {
            // The page head counts as the first step; then one per play.
            if (value > 1)
                err() << "tactivo-cli: " << std::min(value - 1, plays) << "/" << plays << " plays" << Qt::endl;
        };
    DocumentResult result;
    // Gif and Flash share one call, which gets the kind to tell them apart.
    switch (*kind) {
    case ExportKind::Html: result = ExportHtml(job, source); break;
    case ExportKind::Pdf: result = ExportPdf(job, source); break;
    case ExportKind::Gif:
    case ExportKind::Flash: result = ExportAnimation(job, source, *kind); break;
    }
    // Notes go to standard error even on success. A failure ends with 1 and prints no count.
    if (!reportResult(result))
        return 1;
    // Counts the plays requested; "1 play exported to …" uses the singular through counted.
    out() << counted(plays, "play", "plays") << " exported to " << inv.output << Qt::endl;
    return 0;
}

} // namespace tactivo::cli
