/*
 * Implements the commands that list, inspect, rewrite and paint plays, and the table that names
 * every command. Each run function first calls parse() and returns at once when parse() sets an
 * exit code of 0 or more. It then opens a Playbook on the root folder and loads the play where one
 * is named. Results go to out(), and problems go to err() with exit code 1.
 */
#include "cli_commands.h"
#include "cli_support.h"

#include "contact_sheet.h"
#include "files/court_plugins.h"
#include "files/folders.h"
#include "files/play_conflicts.h"
#include "files/settings_files.h"
#include "render/canvas.h"
#include "render/drawing.h"
#include "render/palette.h"
#include "store/param_defaults.h"

#include <QDir>
#include <QFile>

namespace tactivo::cli {

// The commands that write pictures, animations and documents.
int runImage(const QStringList& args);
int runDocument(const QStringList& args);
int runFrames(const QStringList& args);
int runPrint(const QStringList& args);
int runExport(const QStringList& args);
int runSend(const QStringList& args);
int runSite(const QStringList& args);
// The commands that move plays between playbooks.
int runExportPlay(const QStringList& args);
int runImport(const QStringList& args);
int runBackup(const QStringList& args);
int runRotation(const QStringList& args);

namespace {

// Keeps a free-text field on one line. "\r\n" is replaced first so a Windows line end becomes one
// "\n" escape, not "\r\n". For example, "a", CR, LF, "b", CR, "c" prints as a\nb\rc with literal
// backslashes.
QString oneLine(QString s)
{
    s.replace("\r\n", "\\n");
    s.replace('\r', "\\r");
    s.replace('\n', "\\n");
    return s;
}

// Only Intro goes through oneLine; the other fields print as stored.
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

// Prints one line per part with every field as name=value. Text fields are quoted, and tekst is
// escaped so a multi-line label stays on the part's line.
void printPart(const PartRow& p)
{
    out() << "  part " << p.Partnr << ": " << p.Type << "  Graphicnr=" << p.Graphicnr << " level=" << p.level
          << " x1=" << p.x1 << " y1=" << p.y1 << " x2=" << p.x2 << " y2=" << p.y2 << " thickness=" << p.thickness
          << " rotation=" << p.rotation << " arrow=" << p.arrow << " color=" << p.color << " color2=" << p.color2
          << " tagnr=" << p.tagnr << " transparent=" << p.transparent << " tekst=\"" << oneLine(p.tekst)
          << "\" fontname=\"" << p.fontname << "\" extra3=\"" << p.extra3 << "\" extra4=\"" << p.extra4 << "\"\n";
}

// The play table is filled from the root folder first. Without --conflicts every row prints in
// table order; with it, only the conflict plays print, each with the play it is a version of as a
// third column.
int runList(const QStringList& args)
{
    const QCommandLineOption conflictsOpt(
        "conflicts", "Only the conflict plays (\"NAME (conflict ...)\"), as category<TAB>name<TAB>the play each is "
                     "a version of (empty when that play is gone).");
    Invocation inv;
    parse(inv, args, "Lists every play of the playbook as category<TAB>name, in play-table order.", {}, Needs::Root,
          {conflictsOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    Playbook book(inv.root);
    TData1& data = book.data;
    TInterface1& files = book.files;
    files.FillPlayDataset();
    if (inv.parser.isSet(conflictsOpt)) {
        for (const ConflictPlay& c : conflictPlays(data))
            out() << c.category << '\t' << c.name << '\t' << c.original << '\n';
    } else {
        data.PlayDataset1.forEach([](const PlayRow& r) { out() << r.Category << '\t' << r.Drillname << '\n'; });
    }
    // Rows end with '\n', which does not flush the stream as Qt::endl does, so this flush writes
    // them out.
    out().flush();
    return 0;
}

int runResolve(const QStringList& args)
{
    const QCommandLineOption keepOpt(
        "keep",
        "mine: the conflict play's version replaces the play (whose file is kept as its previous version); "
        "theirs: the play stays and the conflict play goes (kept as its previous version); "
        "both: the conflict play becomes a play of its own under a plain name (\"NAME 2\").",
        "mine|theirs|both");
    Invocation inv;
    parse(inv, args, "Settles a conflict play, one that \"list --conflicts\" lists.", {"CATEGORY", "PLAY"},
          Needs::Root, {keepOpt});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    // A missing or unrecognised --keep gives no value and is treated as bad usage, exit code 2,
    // like parse's own usage errors.
    const std::optional<KeepVersion> keep = keepVersionFromText(inv.parser.value(keepOpt));
    if (!keep) {
        err() << "tactivo-cli: say which version to keep: --keep mine, --keep theirs or --keep both" << Qt::endl;
        return 2;
    }
    Playbook book(inv.root);
    const ResolveResult r = resolveConflict(book.data, book.files, inv.positional.at(0), inv.positional.at(1), *keep);
    if (!r.ok) {
        err() << "tactivo-cli: " << r.error << Qt::endl;
        return 1;
    }
    // Printed only when resolveConflict reports a name something was kept under; otherwise success
    // prints nothing.
    if (!r.keptAs.isEmpty())
        out() << inv.positional.at(0) << '\t' << r.keptAs << Qt::endl;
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
    // load() prints its own reason on failure, so this returns 1 without another message.
    if (!book.load(category, name))
        return 1;

    // The header starts with the requested category and name before GetPlayInfo is asked for the
    // rest.
    PlayInfo_type header;
    header.Category = category;
    header.Drillname = name;
    // A play can load from its file yet be missing from the play table; the note is printed and
    // the header is shown anyway.
    if (!data.PlayExists(category, name))
        out() << "(the file's header does not list it in the playbook)\n";
    data.GetPlayInfo(category, name, header);
    printHeader(header);
    out() << "Sequences: " << data.SequenceCount() << "\n";
    // Parts are found through each sequence's drawing number, so two sequences that share a
    // drawing list the same parts twice.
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
    // PlayExists checks the play table that load() filled. Storing a play without its row is
    // refused because the written file would lose its header.
    if (!data.PlayExists(category, name)) {
        // Without a header row the file would lose its header: refuse.
        err() << "tactivo-cli: the play is not listed in the playbook (its Playname line does not match its "
                 "file name), so it is not stored"
              << Qt::endl;
        return 1;
    }
    // DBUpdate reports some failures by returning false with lastError(), and folder problems
    // arrive as a FolderError; both end with exit code 1.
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
    // On success the written path is the only thing printed to stdout.
    out() << files.playPath(category, name) << Qt::endl;
    return 0;
}

int runSheet(const QStringList& args)
{
    Invocation inv;
    // paintContactSheet takes no playbook, so only -o is asked for.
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
    // With ROOT/vgraphic.xml present, the pictures come from that file. Otherwise a fresh data set
    // with default settings makes the symbol pictures.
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
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(inv.output)) {
        err() << "tactivo-cli: cannot create " << inv.output << Qt::endl;
        return 1;
    }
    int written = 0;
    bool failed = false;
    // A missing or unwritable picture is reported and skipped, not fatal. The others are still
    // written, only successes are counted, and the exit code is 1 if any failed. For example, Type
    // "Circle" with Graphicnr 2 is written as Circle-2.png.
    table.forEach([&](const GraphRow& r) {
        const QString name = QDir(inv.output).filePath(r.Type + "-" + QString::number(r.Graphicnr) + ".png");
        if (r.Graphic.isNull() || !r.Graphic.save(name, "PNG")) {
            err() << "tactivo-cli: cannot write " << name << Qt::endl;
            failed = true;
            return;
        }
        ++written;
    });
    out() << counted(written, "picture", "pictures") << " written to " << inv.output << Qt::endl;
    return failed ? 1 : 0;
}


int runPlugins(const QStringList& args)
{
    Invocation inv;
    parse(inv, args,
          "Lists the court plug-ins of ROOT/plugins and those that come with the tool (beside it, or in the data "
          "folder of an installation) as item<TAB>identity<TAB>folder, "
          "in the order the plug-in window lists them.",
          {});
    if (inv.exitCode >= 0)
        return inv.exitCode;
    // The playbook's own ROOT/plugins/ comes first, then the program data folders, as
    // pluginFoldersFor orders them. Folders print with the platform's separators.
    for (const CourtPlugin& p : findPlugins(pluginFoldersFor(inv.root)))
        out() << p.item() << '\t' << p.identity << '\t' << QDir::toNativeSeparators(p.folder) << '\n';
    out().flush();
    return 0;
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
    // ok stays true when --sequence is absent and becomes false only for a value that is not a
    // whole number.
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
    // loadWithSettings also reads the user's settings file, whose colours renderStateFor uses
    // below.
    if (!book.loadWithSettings(category, name))
        return 1;
    const bool all = p.isSet(allOpt);
    // The range check covers only a single sequence. With --all, a play without sequences paints
    // nothing and still exits 0.
    if (!all && (only < 1 || only > data.SequenceCount())) {
        err() << "tactivo-cli: the play has no sequence " << only << " (it has " << data.SequenceCount() << ")"
              << Qt::endl;
        return 1;
    }
    // With --all, OUT is a folder of N.png files; without it, OUT is the picture file itself.
    if (all && !QDir().mkpath(inv.output)) {
        err() << "tactivo-cli: cannot create " << inv.output << Qt::endl;
        return 1;
    }
    RenderState state = renderStateFor(data, inv.root);
    // The two previous-* flags only reach paintEditorView; the plain getimage path does not use
    // them.
    const EditorViewOptions options{p.isSet(positionsOpt), p.isSet(linesOpt)};
    // With --all the loop runs from 1 to SequenceCount; otherwise it runs once, for example only k
    // = 3 for --sequence 3.
    for (int k = all ? 1 : only; k <= (all ? data.SequenceCount() : only); ++k) {
        // The help text gives this size as round(289*S) x round(361*S), so S = 2 gives 578 x 722
        // pixels.
        QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        if (p.isSet(editorOpt))
            paintEditorView(image, data, state, k, scale, options);
        else
            getimage(image, data, state, k, scale);
        const QString file = all ? QDir(inv.output).filePath(QString::number(k) + ".png") : inv.output;
        // The first failed write stops the loop with exit code 1; pictures already written stay in
        // place.
        if (!image.save(file, "PNG")) {
            err() << "tactivo-cli: cannot write " << file << Qt::endl;
            return 1;
        }
    }
    return 0;
}


} // namespace

const std::vector<Command>& commands()
{
    // Built once, on the first call. Only list and rotation set paints to false; every other
    // command keeps the default true.
    static const std::vector<Command> list = {
        {"list", "list the plays of a playbook", runList, false},
        {"resolve", "settle a conflict play: keep mine, theirs or both", runResolve},
        {"show", "print one play with all its sequences and parts", runShow},
        {"store", "load a play and write it back in the current format", runStore},
        {"sheet", "paint every court and symbol into one picture for review", runSheet},
        {"graphics", "write the palette pictures of the symbol table as PNG files", runGraphics},
        {"render", "paint sequences of a play as PNG pictures", runRender},
        {"plugins", "list the court plug-ins a render of the playbook can use", runPlugins},
        {"image", "write the drawing of a sequence as a PNG, JPEG, BMP or SVG picture", runImage},
        {"frames", "write every picture the animation of a play shows as PNG files", runFrames},
        {"document", "write a play as an HTML page with pictures and plain-text twin, or as a PDF", runDocument},
        {"print", "print a play, a category or every play into a PDF in rows, columns or newspaper layout", runPrint},
        {"export", "export a play, a category or a play list as HTML pages, a PDF booklet, or a GIF or SWF animation",
         runExport},
        {"site", "write the playbook as a website: an index of categories and a page per category", runSite},
        {"send", "send a play by mail as a single-play file, an HTML page with its pictures or a PDF", runSend},
        {"export-play", "write a play as a single-play file (.tvo) for another playbook", runExportPlay},
        {"import", "import a single-play file, restore a backup or read a play list, as Open does", runImport},
        {"backup", "write every play, or one category, into a backup file (.bak)", runBackup},
        {"rotation", "build a rotation set (new) or check the rotational order of a play (check)", runRotation, false},
    };
    return list;
}

} // namespace tactivo::cli
