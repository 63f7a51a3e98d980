/*
 * Provides the support shared by the command-line tool: the two output streams, argument parsing
 * with its own usage text, loading a play into a Playbook, reading the user's render settings, and
 * the checks for scale, delays and play counts. Commands call parse() first and stop on the exit
 * code it sets. Loading goes through load(), loadWithSettings() or loadAnimation(), each adding
 * one step to the one before. renderStateFor() takes its colours from the data's params, so it
 * belongs after the settings are loaded.
 */
#include "cli_support.h"
#include "terminal_output.h"

#include "files/folders.h"
#include "files/program_data.h"
#include "files/settings_files.h"
#include "store/param_defaults.h"

#include <QDir>
#include <vector>

namespace tactivo::cli {

QTextStream& out()
{
    // These function-local statics are made on first use and then shared by every caller of out().
    static TerminalOutput device(stdout);
    static QTextStream s(&device);
    return s;
}

QTextStream& err()
{
    static TerminalOutput device(stderr);
    static QTextStream s(&device);
    return s;
}

void PrintingFrontEnd::information(const QString& text)
{
    QString t = text;
    // For example, "a", CR, LF, "b" becomes "a\n\nb", leaving an empty line between the two parts.
    t.replace('\r', '\n');
    err() << t << Qt::endl;
}

bool Playbook::load(const QString& category, const QString& name)
{
    // The play table is filled before the play itself, so callers can ask PlayExists and
    // GetPlayInfo afterwards.
    files.FillPlayDataset();
    switch (files.FillSequenceDataset(category, name)) {
    case LoadResult::Loaded:
        return true;
    case LoadResult::Missing:
        err() << "tactivo-cli: play not found: " << category << " / " << name << Qt::endl;
        return false;
    case LoadResult::Corrupt:
        err() << "tactivo-cli: play is corrupt; its file is left as it is: " << category << " / " << name << Qt::endl;
        return false;
    case LoadResult::Arriving:
        err() << "tactivo-cli: play is still arriving, try again when it is complete: " << category << " / " << name
              << Qt::endl;
        return false;
    }
    // Reached only for a value outside the four cases above.
    return false;
}

bool Playbook::loadWithSettings(const QString& category, const QString& name)
{
    if (!load(category, name))
        return false;
    loadRenderSettings(data);
    return true;
}

bool Playbook::loadAnimation(const QString& category, const QString& name)
{
    if (!loadWithSettings(category, name))
        return false;
    // Zero sequences counts as a failure here, with its own message.
    if (data.SequenceCount() > 0)
        return true;
    err() << "tactivo-cli: the play has no sequences" << Qt::endl;
    return false;
}

void parse(Invocation& inv, const QStringList& args, const QString& description, const QStringList& argNames,
           Needs needs, const QList<QCommandLineOption>& extra)
{
    // Needs::Output drops -d and Needs::Root drops -o; any other value asks for both.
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
        // Qt's first line is cut off and replaced, giving for example "Usage: tactivo-cli render
        // -d ROOT -o OUT CATEGORY PLAY".
        text = text.mid(text.indexOf('\n') + 1);
        return "Usage: tactivo-cli " + args.first() + (wantsRoot ? " -d ROOT" : "") + (wantsOutput ? " -o OUT" : "") +
               (argNames.isEmpty() ? "" : " ") + argNames.join(' ') + "\n" + text;
    };
    auto usage = [&](const QString& problem) {
        err() << "tactivo-cli " << args.first() << ": " << problem << "\n\n" << helpText();
        inv.exitCode = 2;
    };
    // Usage errors print the help to stderr with exit code 2, while --help prints it to stdout
    // with 0.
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
    // The root is kept in native form and passed through withSeparator; callers append names such
    // as "plugins/" and "vgraphic.xml" directly to it.
    inv.root = withSeparator(QDir::toNativeSeparators(p.value("d")));
    // A missing root folder is a failure (1), not bad usage (2).
    if (!QDir(inv.root).exists()) {
        err() << "tactivo-cli: no such folder: " << inv.root << Qt::endl;
        inv.exitCode = 1;
    }
}

void loadRenderSettings(TData1& data)
{
    QString path;
    try {
        // When the folders cannot be resolved, path stays empty and only the defaults are used.
        path = resolveFolders(SystemFolders::fromSystem()).paramFile();
    } catch (const FolderError& e) {
        err() << "tactivo-cli: " << e.message << "; the default settings are used" << Qt::endl;
    }
    Table<ParamRow> params;
    if (!path.isEmpty()) {
        const SettingsRead read = readParamRows(path, params);
        if (read.status == SettingsRead::Status::Partly)
            err() << "tactivo-cli: some settings in " << path << " could not be read (" << read.error
                  << "); they take their defaults" << Qt::endl;
        else if (read.status == SettingsRead::Status::Unreadable)
            err() << "tactivo-cli: the settings in " << path << " could not be read (" << read.error
                  << "); the default settings are used" << Qt::endl;
    }
    // The read table replaces whatever params data held, and AddDefaultParams runs after it, so
    // values that were read stand and the defaults fill the rest.
    data.ParamDataSet1 = params;
    AddDefaultParams(data);
}

QCommandLineOption scaleOption()
{
    return {"scale", "Scale of the picture, above 0 and at most 10 (default 1).", "S"};
}

std::optional<double> readScale(const QCommandLineParser& p)
{
    bool ok = true;
    const double scale = p.isSet("scale") ? p.value("scale").toDouble(&ok) : 1.0;
    // !(scale > 0) also rejects NaN, which a plain scale <= 0 test would let through.
    if (!ok || !(scale > 0) || scale > 10) {
        err() << "tactivo-cli: the scale must be a number above 0 and at most 10" << Qt::endl;
        return std::nullopt;
    }
    return scale;
}

QStringList pluginFoldersFor(const QString& root)
{
    return QStringList{root + "plugins/"} + programDataFolders();
}

RenderState renderStateFor(const TData1& data, const QString& root)
{
    RenderState state;
    loadcolors(state, data);
    state.pluginFolders = pluginFoldersFor(root);
    state.antiexp = data.GetParam("Antiexp").flag;
    return state;
}

std::optional<FrameDelays> readDelays(const QString& value)
{
    const QStringList parts = value.split(',');
    std::vector<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        // The first bad number ends the loop early, so values then holds fewer than four entries;
        // for example, "40,80,x,200" keeps two.
        if (!ok || v < 0 || v > 1000)
            break;
        values.push_back(v);
    }
    // Both sizes are checked: "10,20,30" gives three values and "10,20,30,40,50" gives five, so
    // only exactly four good numbers pass.
    if (values.size() != 4 || parts.size() != 4) {
        err() << "tactivo-cli: --delays takes four numbers from 0 to 1000: FIRST,NORMAL,SKETCH,LAST" << Qt::endl;
        return std::nullopt;
    }
    return FrameDelays{values[0], values[1], values[2], values[3]};
}

std::optional<int> readPlayCount(const QString& value)
{
    bool ok = false;
    const int count = value.toInt(&ok);
    // "0", "40000" and text that is not a number are all refused.
    if (!ok || count < 1 || count > 32767) {
        err() << "tactivo-cli: --plays takes a count from 1 to 32767" << Qt::endl;
        return std::nullopt;
    }
    return count;
}

} // namespace tactivo::cli
