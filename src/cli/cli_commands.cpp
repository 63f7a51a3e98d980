#include "cli_commands.h"

#include "animation/animation_cursor.h"
#include "contact_sheet.h"
#include "files/folders.h"
#include "files/interface1.h"
#include "files/settings_files.h"
#include "publish/animated_gif.h"
#include "publish/document_request.h"
#include "publish/image_files.h"
#include "publish/play_html.h"
#include "publish/smooth_render.h"
#include "render/canvas.h"
#include "render/drawing.h"
#include "render/palette.h"
#include "store/names.h"
#include "store/param_defaults.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace tactivo::cli {

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Messages the core would show in a box go to standard error.
class PrintingFrontEnd : public FrontEnd {
public:
    void information(const QString& text) override
    {
        QString t = text;
        t.replace('\r', '\n');
        err() << t << Qt::endl;
    }
};

// The settings a render reads: ROOT/vparam.xml when it is there, else the defaults.
void loadRenderSettings(TData1& data, const QString& root);

// The playbook under a play root, as the commands read it.
struct Playbook {
    TData1 data;
    PrintingFrontEnd front;
    TInterface1 files{data, front};
    explicit Playbook(const QString& root) { files.setPlayRoot(root); }

    // Loads the named play; prints why when it cannot.
    bool load(const QString& category, const QString& name)
    {
        files.FillPlayDataset();
        switch (files.FillSequenceDataset(category, name)) {
        case LoadResult::Loaded:
            return true;
        case LoadResult::Missing:
            err() << "tactivo-cli: play not found: " << category << " / " << name << Qt::endl;
            return false;
        case LoadResult::Corrupt:
            err() << "tactivo-cli: play is corrupt and was set aside: " << category << " / " << name << Qt::endl;
            return false;
        }
        return false;
    }

    // Loads a play to animate, with the settings of its playbook; says why when
    // it cannot, or when the play has nothing to animate.
    bool loadAnimation(const QString& category, const QString& name)
    {
        if (!load(category, name))
            return false;
        loadRenderSettings(data, files.playRoot());
        if (data.SequenceCount() > 0)
            return true;
        err() << "tactivo-cli: the play has no sequences" << Qt::endl;
        return false;
    }
};

// The options and arguments of one command, read with its own parser.
struct Invocation {
    QCommandLineParser parser;
    QString root;
    QString output;
    QStringList positional;
    int exitCode = -1;  // set when the command must end at once
};

enum class Needs { Root, Output, RootAndOutput };

void parse(Invocation& inv, const QStringList& args, const QString& description, const QStringList& argNames,
           Needs needs = Needs::Root, const QList<QCommandLineOption>& extra = {})
{
    const bool wantsRoot = needs != Needs::Output;
    const bool wantsOutput = needs != Needs::Root;
    QCommandLineParser& p = inv.parser;
    p.setApplicationDescription(description);
    p.addHelpOption();
    if (wantsRoot)
        p.addOption({{"d", "data"}, "Play root: the folder that holds data/<category>/<play>.dat.", "ROOT"});
    if (wantsOutput)
        p.addOption({{"o", "output"}, "Where to write the result.", "OUT"});
    for (const QString& a : argNames)
        p.addPositionalArgument(a, a.toLower() + " name as the coach sees it");
    p.addOptions(extra);
    // The parser names the program in its first line; name the command instead.
    auto helpText = [&] {
        QString text = p.helpText();
        text = text.mid(text.indexOf('\n') + 1);
        return "Usage: tactivo-cli " + args.first() + (wantsRoot ? " -d ROOT" : "") + (wantsOutput ? " -o OUT" : "") +
               (argNames.isEmpty() ? "" : " ") + argNames.join(' ') + "\n" + text;
    };
    auto usage = [&](const QString& problem) {
        err() << "tactivo-cli " << args.first() << ": " << problem << "\n\n" << helpText();
        inv.exitCode = 2;
    };
    if (!p.parse(args))
        return usage(p.errorText());
    if (p.isSet("help")) {
        out() << helpText();
        inv.exitCode = 0;
        return;
    }
    if (wantsRoot && !p.isSet("d"))
        return usage("the play root is missing (-d ROOT)");
    if (wantsOutput && !p.isSet("o"))
        return usage("the output is missing (-o OUT)");
    inv.positional = p.positionalArguments();
    if (inv.positional.size() != argNames.size())
        return usage(QString("expected %1 argument(s), got %2").arg(argNames.size()).arg(inv.positional.size()));
    if (wantsOutput)
        inv.output = p.value("o");
    if (!wantsRoot)
        return;
    inv.root = withSeparator(QDir::toNativeSeparators(p.value("d")));
    if (!QDir(inv.root).exists()) {
        err() << "tactivo-cli: no such folder: " << inv.root << Qt::endl;
        inv.exitCode = 1;
    }
}

QString oneLine(QString s)
{
    s.replace("\r\n", "\\n");
    s.replace('\r', "\\r");
    s.replace('\n', "\\n");
    return s;
}

void printHeader(const PlayInfo_type& h)
{
    out() << "Category:  " << h.Category << "\n"
          << "Play:      " << h.Drillname << "\n"
          << "Type:      " << h.Type << "\n"
          << "Intro:     " << oneLine(h.Intro) << "\n"
          << "Quality:   " << h.Quality << "\n"
          << "Players:   " << h.Nrplayers << "\n"
          << "Balls:     " << h.Nrballs << "\n"
          << "Age group: " << h.Agegroup << "\n"
          << "Hide:      " << h.Hide << "\n"
          << "Subcats:   " << h.Subcat1 << " | " << h.Subcat2 << " | " << h.Subcat3 << "\n"
          << "Author:    " << h.Createdby << "\n"
          << "Created:   " << h.Credate << "\n"
          << "Modified:  " << h.Moddate << "\n"
          << "Time:      " << h.Drilltime << "\n"
          << "Extra1:    " << h.Extra1 << "\n";
}

void printPart(const PartRow& p)
{
    out() << "  part " << p.Partnr << ": " << p.Type << "  Graphicnr=" << p.Graphicnr << " level=" << p.level
          << " x1=" << p.x1 << " y1=" << p.y1 << " x2=" << p.x2 << " y2=" << p.y2 << " thickness=" << p.thickness
          << " rotation=" << p.rotation << " arrow=" << p.arrow << " color=" << p.color << " color2=" << p.color2
          << " tagnr=" << p.tagnr << " transparent=" << p.transparent << " tekst=\"" << oneLine(p.tekst)
          << "\" fontname=\"" << p.fontname << "\" extra3=\"" << p.extra3 << "\" extra4=\"" << p.extra4 << "\"\n";
}

int runList(const QStringList& args)
{
    Invocation inv;
    parse(inv, args, "Lists every play of the playbook as category<TAB>name, in play-table order.", {});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    Playbook book(inv.root);
    TData1& data = book.data;
    TInterface1& files = book.files;
    files.FillPlayDataset();
    data.PlayDataset1.forEach([](const PlayRow& r) { out() << r.Category << '\t' << r.Drillname << '\n'; });
    out().flush();
    return 0;
}

int runShow(const QStringList& args)
{
    Invocation inv;
    parse(inv, args, "Loads one play and prints its header, sequences and parts.", {"CATEGORY", "PLAY"});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    Playbook book(inv.root);
    TData1& data = book.data;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    if (!book.load(category, name))
        return 1;

    PlayInfo_type header;
    header.Category = category;
    header.Drillname = name;
    if (!data.PlayExists(category, name))
        out() << "(the file's header does not list it in the playbook)\n";
    data.GetPlayInfo(category, name, header);
    printHeader(header);
    out() << "Sequences: " << data.SequenceCount() << "\n";
    data.SequenceDataSet1.forEach([&](const SequenceRow& s) {
        out() << "\nSequence " << s.Sequence << (s.Animationonly ? " (animation only)" : "") << ", drawing "
              << s.Drawingnr << "\n"
              << "  Text:   " << oneLine(s.Text) << "\n"
              << "  Focus:  " << oneLine(s.Focus) << "\n"
              << "  Extra2: " << s.Extra2 << "\n";
        for (const PartRow& p : data.DrawingParts(s.Drawingnr))
            printPart(p);
    });
    out().flush();
    return 0;
}

int runStore(const QStringList& args)
{
    Invocation inv;
    parse(inv, args, "Loads one play and writes it back in the current format, keeping the previous file as .~at.",
          {"CATEGORY", "PLAY"});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    Playbook book(inv.root);
    TData1& data = book.data;
    TInterface1& files = book.files;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    if (!book.load(category, name))
        return 1;
    if (!data.PlayExists(category, name)) {
        // Without a header row the file would lose its header: refuse.
        err() << "tactivo-cli: the play is not listed in the playbook (its Playname line does not match its "
                 "file name), so it is not stored"
              << Qt::endl;
        return 1;
    }
    try {
        if (!files.DBUpdate(category, name)) {
            err() << "tactivo-cli: cannot write " << files.playPath(category, name) << ": " << files.lastError()
                  << Qt::endl;
            return 1;
        }
    } catch (const FolderError& e) {
        err() << "tactivo-cli: " << e.message << Qt::endl;
        return 1;
    }
    out() << files.playPath(category, name) << Qt::endl;
    return 0;
}

int runSheet(const QStringList& args)
{
    Invocation inv;
    parse(inv, args, "Paints every court and every symbol variant into one PNG picture for review.", {},
          Needs::Output);
    if (inv.exitCode >= 0)
        return inv.exitCode;
    if (!paintContactSheet().save(inv.output, "PNG")) {
        err() << "tactivo-cli: cannot write " << inv.output << Qt::endl;
        return 1;
    }
    return 0;
}

int runGraphics(const QStringList& args)
{
    Invocation inv;
    parse(inv, args,
          "Writes every palette picture of the symbol table in ROOT/vgraphic.xml as PNG files named "
          "<code>-<number>.png; without that file, the pictures a first start would make.",
          {}, Needs::RootAndOutput);
    if (inv.exitCode >= 0)
        return inv.exitCode;
    Table<GraphRow> table;
    const QString file = inv.root + "vgraphic.xml";
    if (QFile::exists(file)) {
        QString error;
        if (!readGraphicFile(file, table, &error)) {
            err() << "tactivo-cli: cannot read " << file << ": " << error << Qt::endl;
            return 1;
        }
    } else {
        TData1 data;
        AddDefaultParams(data);
        for (const GraphRow& row : makeSymbolPictures(data))
            table.insert(row);
    }
    if (!QDir().mkpath(inv.output)) {
        err() << "tactivo-cli: cannot create " << inv.output << Qt::endl;
        return 1;
    }
    int written = 0;
    bool failed = false;
    table.forEach([&](const GraphRow& r) {
        const QString name = QDir(inv.output).filePath(r.Type + "-" + QString::number(r.Graphicnr) + ".png");
        if (r.Graphic.isNull() || !r.Graphic.save(name, "PNG")) {
            err() << "tactivo-cli: cannot write " << name << Qt::endl;
            failed = true;
            return;
        }
        ++written;
    });
    out() << written << " pictures written to " << inv.output << Qt::endl;
    return failed ? 1 : 0;
}

void loadRenderSettings(TData1& data, const QString& root)
{
    Table<ParamRow> params;
    if (readParamFile(root + "vparam.xml", params))
        data.ParamDataSet1 = params;
    AddDefaultParams(data);
}

QCommandLineOption scaleOption()
{
    return {"scale", "Scale of the picture, above 0 and at most 10 (default 1).", "S"};
}

// The scale asked for, or nothing (after saying why) when it is out of range.
std::optional<double> readScale(const QCommandLineParser& p)
{
    bool ok = true;
    const double scale = p.isSet("scale") ? p.value("scale").toDouble(&ok) : 1.0;
    if (!ok || !(scale > 0) || scale > 10) {
        err() << "tactivo-cli: the scale must be a number above 0 and at most 10" << Qt::endl;
        return std::nullopt;
    }
    return scale;
}

RenderState renderStateFor(const TData1& data)
{
    RenderState state;
    loadcolors(state, data);
    state.programFolder = withSeparator(QCoreApplication::applicationDirPath());
    state.antiexp = data.GetParam("Antiexp").flag;
    return state;
}

int runRender(const QStringList& args)
{
    const QCommandLineOption sequenceOpt("sequence", "The sequence to paint (default 1).", "N");
    const QCommandLineOption allOpt("all", "Paint every sequence into the folder OUT, as N.png.");
    const QCommandLineOption scaleOpt = scaleOption();
    const QCommandLineOption editorOpt("editor-view", "Paint as the editor shows it: parts by layer.");
    const QCommandLineOption positionsOpt("previous-positions", "With --editor-view: the previous positions.");
    const QCommandLineOption linesOpt("previous-lines", "With --editor-view: the previous lines.");
    Invocation inv;
    parse(inv, args, "Paints sequences of a play as PNG pictures of round(289*S) x round(361*S) pixels.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput, {sequenceOpt, allOpt, scaleOpt, editorOpt, positionsOpt, linesOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    const std::optional<double> scaleValue = readScale(p);
    if (!scaleValue)
        return 1;
    const double scale = *scaleValue;
    bool ok = true;
    int only = 1;
    if (p.isSet(sequenceOpt)) {
        only = p.value(sequenceOpt).toInt(&ok);
        if (!ok) {
            err() << "tactivo-cli: the sequence must be a whole number" << Qt::endl;
            return 1;
        }
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    if (!book.load(category, name))
        return 1;
    loadRenderSettings(data, inv.root);
    const bool all = p.isSet(allOpt);
    if (!all && (only < 1 || only > data.SequenceCount())) {
        err() << "tactivo-cli: the play has no sequence " << only << " (it has " << data.SequenceCount() << ")"
              << Qt::endl;
        return 1;
    }
    if (all && !QDir().mkpath(inv.output)) {
        err() << "tactivo-cli: cannot create " << inv.output << Qt::endl;
        return 1;
    }
    RenderState state = renderStateFor(data);
    const EditorViewOptions options{p.isSet(positionsOpt), p.isSet(linesOpt)};
    for (int k = all ? 1 : only; k <= (all ? data.SequenceCount() : only); ++k) {
        QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        if (p.isSet(editorOpt))
            paintEditorView(image, data, state, k, scale, options);
        else
            getimage(image, data, state, k, scale);
        const QString file = all ? QDir(inv.output).filePath(QString::number(k) + ".png") : inv.output;
        if (!image.save(file, "PNG")) {
            err() << "tactivo-cli: cannot write " << file << Qt::endl;
            return 1;
        }
    }
    return 0;
}

// The animation of a play as an animated GIF file.
int writeAnimatedGif(Invocation& inv, const QCommandLineOption& noLoop, const QCommandLineOption& plays,
                     const QCommandLineOption& delays, const QCommandLineOption& opaque)
{
    const QCommandLineParser& p = inv.parser;
    GifSettings settings;
    settings.transparent = !p.isSet(opaque);
    bool ok = true;
    if (p.isSet(noLoop))
        settings.loops = 1;
    if (p.isSet(plays)) {
        settings.loops = p.value(plays).toInt(&ok);
        if (!ok || settings.loops < 1 || settings.loops > 32767) {
            err() << "tactivo-cli: --plays takes a count from 1 to 32767" << Qt::endl;
            return 1;
        }
    }
    if (p.isSet(delays)) {
        const QStringList parts = p.value(delays).split(',');
        std::vector<int> values;
        for (const QString& part : parts) {
            const int v = part.trimmed().toInt(&ok);
            if (!ok || v < 0 || v > 1000)
                break;
            values.push_back(v);
        }
        if (values.size() != 4 || parts.size() != 4) {
            err() << "tactivo-cli: --delays takes four numbers from 0 to 1000: FIRST,NORMAL,SKETCH,LAST" << Qt::endl;
            return 1;
        }
        settings.firstDelay = values[0];
        settings.normalDelay = values[1];
        settings.sketchDelay = values[2];
        settings.lastDelay = values[3];
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.loadAnimation(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    AnimationModel model;
    model.build(data, book.front);
    RenderState state = renderStateFor(data);
    state.antiexp = false;
    QString error;
    const QByteArray bytes = animatedGif(animationFrames(data, state, model), settings, &error);
    if (bytes.isEmpty() || !writeImageFile(inv.output, bytes, &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}

int runImage(const QStringList& args)
{
    const QCommandLineOption sequenceOpt("sequence", "The sequence to paint (default 1).", "N");
    const QCommandLineOption doubleOpt("double", "Twice the width and height (578 x 722).");
    const QCommandLineOption smoothOpt("smooth", "Supersample the picture (smoother lines and edges).");
    const QCommandLineOption noLoopOpt("no-loop", "GIF: play the animation once.");
    const QCommandLineOption playsOpt("plays", "GIF: play the animation N times (default: endlessly).", "N");
    const QCommandLineOption delaysOpt("delays", "GIF: first, normal, sketch and last frame delays in 1/100 s "
                                                 "(default 500,10,300,500).", "F,N,S,L");
    const QCommandLineOption opaqueOpt("no-transparent", "GIF: store every frame whole.");
    Invocation inv;
    parse(inv, args,
          "Writes the drawing of a sequence as a picture in the format the file suffix names (.png .jpg .jpeg "
          ".bmp), as the program's image export does; .gif writes the animation of the whole play.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput,
          {sequenceOpt, doubleOpt, smoothOpt, noLoopOpt, playsOpt, delaysOpt, opaqueOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    const QCommandLineParser& p = inv.parser;
    if (QFileInfo(inv.output).suffix().compare("gif", Qt::CaseInsensitive) == 0)
        return writeAnimatedGif(inv, noLoopOpt, playsOpt, delaysOpt, opaqueOpt);
    const std::optional<ImageFormat> format = imageFormatOf(inv.output);
    if (!format) {
        err() << "tactivo-cli: unknown picture format: " << inv.output << " (use .png, .jpg, .jpeg or .bmp)"
              << Qt::endl;
        return 1;
    }
    bool ok = true;
    const int sequence = p.isSet(sequenceOpt) ? p.value(sequenceOpt).toInt(&ok) : 1;
    if (!ok) {
        err() << "tactivo-cli: the sequence must be a whole number" << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.load(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    loadRenderSettings(data, inv.root);
    if (sequence < 1 || sequence > data.SequenceCount()) {
        err() << "tactivo-cli: the play has no sequence " << sequence << " (it has " << data.SequenceCount() << ")"
              << Qt::endl;
        return 1;
    }
    RenderState state = renderStateFor(data);
    const double scale = p.isSet(doubleOpt) ? 2.0 : 1.0;
    SmoothingFactor factor{smoothingKey(scale), p.isSet(smoothOpt) ? 8 : 0};
    const QByteArray bytes = drawingPictureFile(data, state, sequence, scale, *format, factor);
    QString error;
    if (!writeImageFile(inv.output, bytes, &error)) {
        err() << "tactivo-cli: cannot write " << inv.output << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}

int runDocument(const QStringList& args)
{
    const QCommandLineOption kindOpt("kind", "html (the page, its .txt twin and its picture folder) or pdf.", "KIND",
                                     "html");
    Invocation inv;
    parse(inv, args,
          "Writes the document of a play as a mail carries it: an HTML page with one picture per sequence "
          "(beside it the plain-text twin PAGE.txt and the picture folder PAGE_fig), or a PDF.",
          {"CATEGORY", "PLAY"}, Needs::RootAndOutput, {kindOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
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
    if (request.kind == DocumentRequest::Kind::Html && output.suffix().toLower() != "html") {
        err() << "tactivo-cli: the page must end in .html: " << inv.output << Qt::endl;
        return 1;
    }
    if (!output.absoluteDir().exists()) {
        err() << "tactivo-cli: no such folder: " << output.absolutePath() << Qt::endl;
        return 1;
    }
    Playbook book(inv.root);
    TData1& data = book.data;
    const QString category = inv.positional.at(0), name = inv.positional.at(1);
    if (!book.load(category, name))
        return 1;
    loadRenderSettings(data, inv.root);
    RenderState state = renderStateFor(data);
    request.documentPath = output.absoluteFilePath();
    request.baseName = WebSafeName(name);
    request.pictureFolder = output.absolutePath() + "/" + output.completeBaseName() + "_fig/";
    // The page is opened from its folder: its pictures are the files beside it.
    request.linkPicturesByFile = true;
    request.pictureFormat = data.GetParam("Htmlpng").flag ? "png" : "jpg";
    request.logoFormat = request.pictureFormat;
    request.logoPath = data.GetParam("Logopath").text;
    DocumentSource source{data, book.files, state, category, name, loadExportOptions(data)};
    // The twin goes with the page, as a mail carries both; no mail text heads the page.
    request.plainTwin = true;
    const DocumentResult result = makeDocuments(request, source);
    for (const QString& note : result.notes)
        err() << "tactivo-cli: " << note << Qt::endl;
    if (!result.ok) {
        err() << "tactivo-cli: " << result.error << Qt::endl;
        return 1;
    }
    return 0;
}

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
    const std::optional<double> scale = readScale(inv.parser);
    if (!scale)
        return 1;
    const bool sketch = inv.parser.isSet(sketchOpt);
    Playbook book(inv.root);
    TData1& data = book.data;
    if (!book.loadAnimation(inv.positional.at(0), inv.positional.at(1)))
        return 1;
    if (!QDir().mkpath(inv.output)) {
        err() << "tactivo-cli: cannot create " << inv.output << Qt::endl;
        return 1;
    }
    AnimationModel model;
    model.build(data, book.front);
    RenderState state = renderStateFor(data);
    state.antiexp = false;  // the animation paints rotated players unsmoothed
    QImage image(rnd(289 * *scale), rnd(361 * *scale), QImage::Format_RGB32);
    int written = 0;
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
    model.paintStill(image, data, state, 1, *scale, sketch);
    if (!save(1, 0))
        return 1;
    for (;;) {
        const AnimationCursor::Tick tick = cursor.tick(model);
        if (tick == AnimationCursor::Tick::End)
            break;
        if (tick == AnimationCursor::Tick::Arrived) {
            if (!sketch || !model.showsText(cursor.position))
                continue;
            model.paintStill(image, data, state, cursor.position, *scale, sketch);
        } else {
            model.paintFrame(image, data, state, cursor.position, cursor.step, *scale);
        }
        if (!save(cursor.position, tick == AnimationCursor::Tick::Arrived ? 0 : cursor.step))
            return 1;
    }
    out() << written << " pictures written to " << inv.output << Qt::endl;
    return 0;
}

} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {"list", "list the plays of a playbook", runList},
        {"show", "print one play with all its sequences and parts", runShow},
        {"store", "load a play and write it back in the current format", runStore},
        {"sheet", "paint every court and symbol into one picture for review", runSheet},
        {"graphics", "write the palette pictures of the symbol table as PNG files", runGraphics},
        {"render", "paint sequences of a play as PNG pictures", runRender},
        {"image", "write the drawing of a sequence as a PNG, JPEG or BMP picture", runImage},
        {"frames", "write every picture the animation of a play shows as PNG files", runFrames},
        {"document", "write a play as an HTML page with pictures and plain-text twin, or as a PDF", runDocument},
    };
    return list;
}

} // namespace tactivo::cli
