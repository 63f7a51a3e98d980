#pragma once
// Printing plays: the current play, a category or every play, with the pictures
// and texts of their visible sequences, laid out in rows (picture left, text
// right), in columns, or in newspaper columns the blocks flow down, under the
// page frame of the reports, optionally after a contents page whose page
// numbers a first, silent run works out. The older print window's six report
// designs (rows, two columns or a page per sequence, on A4 or Letter) are the
// same layouts with that window's choices.

#include <QList>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <QStringList>

class QPageLayout;
class QPagedPaintDevice;

namespace tactivo {

class TData1;
class TInterface1;
struct PrintParams;
struct RenderState;

struct PrintOptions {
    // RotationSheet: a page per play with its six receive formations and their faults.
    enum class Layout { Rows, Columns, Newspaper, FullPage, RotationSheet };
    enum class Selection { Play, Category, All, List };
    Layout layout = Layout::Rows;
    Selection selection = Selection::Play;
    QString category;            // the current category (Play and Category)
    QString play;                // the current play (Play)
    QList<QPair<QString, QString>> listed;  // List: (category, play) in list order
    int columns = 2;             // Columns and Newspaper: 1 to MaximumPrintColumns
    bool showHeader = true;      // logo, header text and rule on every page
    bool contents = false;       // a contents page first
    bool listOnly = false;       // the contents page alone, without page numbers
    bool playOnNewPage = false;  // every play after the first starts a new page
    bool categoryOnNewPage = false;
    bool noText = false;         // pictures only
    bool hidePlayName = false;   // no bold play name over the blocks
    bool preview = false;        // Rows: pictures at scale 1 instead of the image quality
    int imageQuality = 2;        // 1 (low) to 4 (high), 5 in the older window: the pictures' scale
    int fontSize = 10;           // of the sequence texts
    // The pictures' colours: 1 as drawn, 2 in 24 bits, 3 and 4 reduced to the
    // drawing's own colours in 8 or 4 bits (small printer drivers choke on more).
    int printMode = 1;
    QString headerText;          // the report's title
    bool titleInHeader = false;  // the page header names the title rather than the category
    QString logoPath;            // no logo when the file is missing
};

struct PrintResult {
    bool ok = true;
    QString error;             // why nothing was printed
    int pages = 0;
    QStringList plays;         // "category/play" as printed, in order
    QList<int> playPages;      // the page each printed play starts on
    QStringList notes;         // plays left out because their files cannot be read
};

// The most columns a page of `widthInches` with the given unprintable edges takes:
// the width less the margins, in two-inch steps, 1 to 7.
int MaximumPrintColumns(double widthInches, double wasteLeft, double wasteRight);

// The two print windows keep the same settings under their own keys: the plays
// window ("Pr…", with the header text) and the play-list window ("Pq…").
enum class PrintSettings { Plays, PlayList };

// A print window's stored settings (the selection and the logo are the caller's;
// the play list's title is its header text).
PrintOptions LoadPrintOptions(const TData1& data, PrintSettings which = PrintSettings::Plays);
void StorePrintOptions(TData1& data, const PrintOptions& options, PrintSettings which = PrintSettings::Plays);

// The older print window's report: its settings ("Rows", "A4", "Fullpage",
// "Fontsize", "Quality", "Printmod", "Headtext") as the options of one of the six
// designs, and the paper that design is made for.
struct ReportDesign {
    PrintOptions options;
    QPageSize::PageSizeId paper = QPageSize::A4;
};
ReportDesign OlderReportDesign(const PrintParams& settings);

// Prints the selected plays of the play table onto `device` (no painter active on
// it). Each play is loaded afresh from its file; the loaded play is cleared after.
PrintResult PrintPlays(TData1& data, TInterface1& files, RenderState& state, const PrintOptions& options,
                       QPagedPaintDevice& device);

// The same pages as a PDF document in memory, on pages of `layout`, titled with
// the header text; nothing is written to disk, so a failed run leaves no half file.
PrintResult PrintPlaysToPdf(TData1& data, TInterface1& files, RenderState& state, const PrintOptions& options,
                            const QPageLayout& layout, QByteArray& pdf);

} // namespace tactivo
