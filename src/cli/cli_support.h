#pragma once
// What the commands of the headless tool share: where they print, how they
// read their options, and how they open a playbook and its settings.

#include "files/interface1.h"
#include "frontend.h"
#include "render/render_state.h"
#include "store/data1.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

namespace tactivo::cli {

// Standard output and error; control characters in what is printed are shown
// as escapes (terminal_output.h), all but tab and line feed.
QTextStream& out();
QTextStream& err();

// Messages the core would show in a box go to standard error.
class PrintingFrontEnd : public FrontEnd {
public:
    void information(const QString& text) override;
};

// The settings a render reads: the coach's own, found as the program finds
// them, with the defaults for what they lack. Never the playbook's folder:
// it may be shared, and another coach's settings (address book, mail
// settings) are neither ours to read nor what this coach chose.
void loadRenderSettings(TData1& data);

// The playbook under a play root, as the commands read it.
struct Playbook {
    TData1 data;
    PrintingFrontEnd front;
    TInterface1 files{data, front};
    explicit Playbook(const QString& root)
    {
        files.setPlayRoot(root);
        // The playbook may be shared: a file written a moment ago that does not
        // read yet may still be arriving, and is not reported as damaged.
        files.setWaitForArrivals(true);
    }

    // Loads the named play; prints why when it cannot.
    bool load(const QString& category, const QString& name);
    // Loads the named play with the coach's settings, as a render reads them.
    bool loadWithSettings(const QString& category, const QString& name);
    // Loads a play to animate, with the coach's settings; says why when
    // it cannot, or when the play has nothing to animate.
    bool loadAnimation(const QString& category, const QString& name);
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
           Needs needs = Needs::Root, const QList<QCommandLineOption>& extra = {});

QCommandLineOption scaleOption();
// The scale asked for, or nothing (after saying why) when it is out of range.
std::optional<double> readScale(const QCommandLineParser& p);
// Where the court plug-ins of the playbook under `root` are looked for:
// ROOT/plugins first (the user's own), then beside the tool, then the data
// folder of an installed tool.
QStringList pluginFoldersFor(const QString& root);
// The colours and court plug-ins a render of the playbook under `root` takes.
RenderState renderStateFor(const TData1& data, const QString& root);

// The four frame delays of an animation, in 1/100 s.
struct FrameDelays {
    int first = 500, normal = 10, sketch = 300, last = 500;
};
// "FIRST,NORMAL,SKETCH,LAST", each 0 to 1000; nothing (after saying why) otherwise.
std::optional<FrameDelays> readDelays(const QString& value);
// How often a GIF plays, 1 to 32767; nothing (after saying why) otherwise.
std::optional<int> readPlayCount(const QString& value);

// "1 play", "2 plays": a count with its noun in the number it takes.
inline QString counted(qsizetype n, const QString& one, const QString& many)
{
    return QString::number(n) + ' ' + (n == 1 ? one : many);
}

// Prints the notes of a document, print or export run and, when it failed, why;
// true when it succeeded.
template <class Result>
bool reportResult(const Result& result)
{
    for (const QString& note : result.notes)
        err() << "tactivo-cli: " << note << Qt::endl;
    if (!result.ok)
        err() << "tactivo-cli: " << result.error << Qt::endl;
    return result.ok;
}

} // namespace tactivo::cli
