// The print windows' settings: each window's choices under its own keys, and
// the older window's settings as one of its six report designs.

#include "play_print.h"

#include "../store/data1.h"

#include <algorithm>

namespace tactivo {

namespace {

// The setting keys of one print window, in the order of `printKeys`.
struct PrintKeys {
    const char *preview, *listOnly, *header, *contents, *categoryPage, *playPage, *newspaper, *columns, *noText,
        *hideName, *quality;
};

const PrintKeys& printKeys(PrintSettings which)
{
    static const PrintKeys plays{"Prprevie", "Prlstonl", "Prshwhea", "Prconten", "Prcatnep", "Prplanep",
                                 "Prnewspa", "Prcolpri", "Prnotext", "prhidepl", "primgqua"};
    static const PrintKeys list{"Pqprevie", "Pqlstonl", "Pqshwhea", "Pqconten", "Pqcatnep", "Pqplanep",
                                "Pqnewspa", "Pqcolpri", "Pqnotext", "pqhidepl", "pqimgqua"};
    return which == PrintSettings::Plays ? plays : list;
}

} // namespace

PrintOptions LoadPrintOptions(const TData1& data, PrintSettings which)
{
    const PrintKeys& k = printKeys(which);
    PrintOptions o;
    const ParamValue columns = data.GetParam(k.columns);
    o.layout = !columns.flag ? PrintOptions::Layout::Rows
               : data.GetParam(k.newspaper).flag ? PrintOptions::Layout::Newspaper
                                                 : PrintOptions::Layout::Columns;
    o.columns = std::clamp(columns.number, 1, 7);
    o.preview = data.GetParam(k.preview).flag;
    o.listOnly = data.GetParam(k.listOnly).flag;
    o.showHeader = data.GetParam(k.header).flag;
    o.contents = data.GetParam(k.contents).flag;
    o.categoryOnNewPage = data.GetParam(k.categoryPage).flag;
    o.playOnNewPage = data.GetParam(k.playPage).flag;
    o.noText = data.GetParam(k.noText).flag;
    o.hidePlayName = data.GetParam(k.hideName).flag;
    o.imageQuality = std::clamp(data.GetParam(k.quality).number, 1, 4);
    if (which == PrintSettings::Plays)
        o.headerText = data.GetParam("Headtext").text.trimmed().left(128);
    return o;
}

void StorePrintOptions(TData1& data, const PrintOptions& o, PrintSettings which)
{
    const PrintKeys& k = printKeys(which);
    const auto flag = [&](const char* key, bool on) { data.SetParam(key, QString(), on, 0); };
    // The rotation sheet is chosen for one print and not kept: the window opens on rows then.
    const bool columns = o.layout == PrintOptions::Layout::Columns || o.layout == PrintOptions::Layout::Newspaper;
    flag(k.preview, o.preview);
    flag(k.listOnly, o.listOnly);
    flag(k.header, o.showHeader);
    flag(k.contents, o.contents);
    flag(k.categoryPage, o.categoryOnNewPage);
    flag(k.playPage, o.playOnNewPage);
    flag(k.newspaper, o.layout == PrintOptions::Layout::Newspaper);
    flag(k.noText, o.noText);
    flag(k.hideName, o.hidePlayName);
    data.SetParam(k.columns, QString(), columns, std::clamp(o.columns, 1, 7));
    data.SetParam(k.quality, QString(), false, std::clamp(o.imageQuality, 1, 4));
    if (which == PrintSettings::Plays)
        data.SetParam("Headtext", o.headerText.left(128), true, 0);
}

ReportDesign OlderReportDesign(const PrintParams& settings)
{
    ReportDesign design;
    PrintOptions& o = design.options;
    o.layout = settings.Fullpage ? PrintOptions::Layout::FullPage
               : settings.Rows   ? PrintOptions::Layout::Rows
                                 : PrintOptions::Layout::Columns;
    // The older designs put two pictures side by side, each with its text.
    o.columns = 2;
    // Every page is headed by the logo and the header text.
    o.showHeader = true;
    o.titleInHeader = true;
    o.fontSize = std::clamp(settings.Fontsize, 7, 14);
    o.imageQuality = std::clamp(settings.Quality, 1, 5);
    o.printMode = std::clamp(settings.Printmod, 1, 4);
    o.headerText = settings.Headtext.trimmed().left(15);
    design.paper = settings.A4 ? QPageSize::A4 : QPageSize::Letter;
    return design;
}

} // namespace tactivo
