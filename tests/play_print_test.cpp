// Printing plays: the three layouts and the contents page on the fixture
// playbook, read back with the real pdftotext and pdfinfo.

#include "files/interface1.h"
#include "publish/play_print.h"
#include "render/render_state.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Wraps the fixture playbook's data, files and render state, and writes each print into the book's
// own directory.
struct PrintBook : FixtureBook {
    // Prints onto a Letter PDF written to `name`.
    PrintResult print(const PrintOptions& options, const QString& name, QPageSize size = QPageSize(QPageSize::Letter))
    {
        // The margins are zero and the resolution is 150 dpi; `size` replaces the Letter default
        // only for the paper-size test.
        QPdfWriter writer(dir.file(name));
        writer.setPageSize(size);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(150);
        return PrintPlays(data, files, state, options, writer);
    }
};

// Only standard output is returned, after waiting up to 60 seconds. If the program cannot run, the
// text is empty, so the contains checks that follow fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With "-layout", lines keep their columns, so a name and its page number stay on one line; "-"
// sends the text to standard output.
QString pageText(const QString& pdf, int page)
{
    return run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// Keeps everything after the first '/': "Attack/Fast break" gives "Fast break".
QString playName(const QString& printed)
{
    return printed.section('/', 1);
}

// The fixture play Attack/Dup has no sequence to print: no block and no title.
bool printsBlocks(const QString& printed)
{
    return printed != "Attack/Dup";
}

// Every play in the given layout, with "Club book" as header text that the contents checks search
// for.
PrintOptions allPlays(PrintOptions::Layout layout)
{
    PrintOptions o;
    o.selection = PrintOptions::Selection::All;
    o.layout = layout;
    o.headerText = "Club book";
    return o;
}

} // namespace

TEST(PlayPrint, LayoutsPrintEveryReadablePlayInOrder)
{
    struct Case {
        PrintOptions::Layout layout;
        int columns;
        const char* file;
    };
    const Case cases[] = {
        {PrintOptions::Layout::Rows, 2, "rows.pdf"},
        {PrintOptions::Layout::Columns, 3, "columns.pdf"},
        {PrintOptions::Layout::Newspaper, 2, "newspaper.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PrintBook book;
        PrintOptions o = allPlays(c.layout);
        o.columns = c.columns;
        const PrintResult r = book.print(o, c.file);
        // r.plays and r.playPages are parallel lists, "category/name" with its 1-based start page,
        // and r.pages must equal the page count pdfinfo reports.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_GE(r.plays.size(), 2);
        EXPECT_FALSE(r.notes.isEmpty());  // the broken plays are left out
        const QString pdf = book.dir.file(c.file);
        ASSERT_EQ(pdfPages(pdf), r.pages);
        ASSERT_EQ(r.playPages.size(), r.plays.size());
        // Each play's name is on the page it starts on, and the pages never go back.
        int previous = 1;
        for (int k = 0; k < r.plays.size(); ++k) {
            EXPECT_GE(r.playPages[k], previous) << r.plays[k].toStdString();
            previous = r.playPages[k];
            if (printsBlocks(r.plays[k])) {
                EXPECT_TRUE(pageText(pdf, r.playPages[k]).contains(playName(r.plays[k])))
                    << r.plays[k].toStdString() << " on page " << r.playPages[k];
            }
        }
        // Every page carries its number.
        for (int page = 1; page <= r.pages; ++page)
            EXPECT_TRUE(pageText(pdf, page).contains(QRegularExpression(QString("\\b%1\\s*$").arg(page))))
                << "page " << page;
    }
}

// With contents and playOnNewPage, page 1 is the contents. Each category name appears there once,
// and each play that prints blocks starts on a later page than the one before.
TEST(PlayPrint, ContentsPageListsCategoriesOnceWithTheStartPages)
{
    for (PrintOptions::Layout layout :
         {PrintOptions::Layout::Rows, PrintOptions::Layout::Columns, PrintOptions::Layout::Newspaper}) {
        SCOPED_TRACE(int(layout));
        PrintBook book;
        PrintOptions o = allPlays(layout);
        o.contents = true;
        o.playOnNewPage = true;
        const PrintResult r = book.print(o, "contents.pdf");
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QString pdf = book.dir.file("contents.pdf");
        ASSERT_EQ(pdfPages(pdf), r.pages);
        const QString contents = pageText(pdf, 1);
        EXPECT_TRUE(contents.contains("Club book"));
        EXPECT_TRUE(contents.contains("Contents"));
        EXPECT_EQ(contents.count("Attack"), 1) << contents.toStdString();
        EXPECT_EQ(contents.count("Defense"), 1) << contents.toStdString();
        // Each play that prints on a page of its own after the contents page, its
        // number beside its name.
        int previous = 1;
        for (int k = 0; k < r.plays.size(); ++k) {
            if (printsBlocks(r.plays[k])) {
                EXPECT_GT(r.playPages[k], previous) << r.plays[k].toStdString();
                previous = r.playPages[k];
                EXPECT_TRUE(pageText(pdf, r.playPages[k]).contains(playName(r.plays[k])));
            }
            // Every play is listed on the contents page, Attack/Dup included, with its name then
            // whitespace then its start page, for example "Fast break   3".
            const QRegularExpression line(QRegularExpression::escape(playName(r.plays[k])) + "\\s+" +
                                          QString::number(r.playPages[k]) + "\\b");
            EXPECT_TRUE(contents.contains(line)) << r.plays[k].toStdString() << "\n" << contents.toStdString();
        }
        EXPECT_GE(r.pages, previous);
    }
}

// A single play fits on one page. A category keeps only its own plays, and an unknown category
// fails. A list keeps its order and repeats, matches names regardless of case (giving the stored
// "Attack/Fast break"), and drops the row "Gone".
TEST(PlayPrint, SelectionTakesThePlayOrTheCategory)
{
    PrintBook book;
    PrintOptions o;
    o.selection = PrintOptions::Selection::Play;
    o.category = "Attack";
    o.play = "Fast break";
    PrintResult r = book.print(o, "play.pdf");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.plays, QStringList{"Attack/Fast break"});
    EXPECT_EQ(r.pages, 1);

    o.selection = PrintOptions::Selection::Category;
    o.category = "Defense";
    r = book.print(o, "category.pdf");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const QString& play : r.plays)
        EXPECT_TRUE(play.startsWith("Defense/")) << play.toStdString();

    o.category = "No such";
    r = book.print(o, "none.pdf");
    EXPECT_FALSE(r.ok);

    // A play list keeps its own order and repeats; rows naming no play are skipped.
    o.selection = PrintOptions::Selection::List;
    o.listed = {{"Defense", "Old five"}, {"attack", "fast break"}, {"Attack", "Gone"}, {"Defense", "Old five"}};
    r = book.print(o, "list.pdf");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.plays, (QStringList{"Defense/Old five", "Attack/Fast break", "Defense/Old five"}));
}

// Only the names are printed, under the header but without the "Contents" heading or sequence
// text. No name may be followed on its line by spaces or tabs and a digit, so no page numbers
// appear.
TEST(PlayPrint, ListOnlyPrintsTheContentsWithoutPageNumbers)
{
    PrintBook book;
    PrintOptions o = allPlays(PrintOptions::Layout::Rows);
    o.listOnly = true;
    o.contents = true;
    const PrintResult r = book.print(o, "list.pdf");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.pages, 1);
    const QString text = pageText(book.dir.file("list.pdf"), 1);
    EXPECT_TRUE(text.contains("Club book"));
    EXPECT_FALSE(text.contains("Contents"));
    EXPECT_FALSE(text.contains("first step"));  // no sequence text
    for (const QString& printed : r.plays) {
        EXPECT_TRUE(text.contains(playName(printed))) << printed.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QRegularExpression::escape(playName(printed)) + "[ \\t]+\\d")))
            << printed.toStdString();
    }
}

// Options stored under PlayList come back unchanged except headerText. The Plays settings keep the
// defaults from AddDefaultParams (Rows, no preview, header "Playbook") until they are stored
// themselves, and then they keep their header.
TEST(PlayPrint, EachWindowKeepsItsSettingsUnderItsOwnKeys)
{
    TData1 data;
    AddDefaultParams(data);
    PrintOptions o;
    o.layout = PrintOptions::Layout::Newspaper;
    o.columns = 5;
    o.preview = o.listOnly = o.contents = o.playOnNewPage = o.noText = o.hidePlayName = true;
    o.showHeader = o.categoryOnNewPage = false;
    o.imageQuality = 4;
    o.headerText = "Spring camp";
    StorePrintOptions(data, o, PrintSettings::PlayList);
    const PrintOptions list = LoadPrintOptions(data, PrintSettings::PlayList);
    EXPECT_EQ(list.layout, o.layout);
    EXPECT_EQ(list.columns, 5);
    EXPECT_TRUE(list.preview && list.listOnly && list.contents && list.playOnNewPage && list.noText &&
                list.hidePlayName);
    EXPECT_FALSE(list.showHeader || list.categoryOnNewPage);
    EXPECT_EQ(list.imageQuality, 4);
    EXPECT_TRUE(list.headerText.isEmpty());  // the play list's title is the header there
    // The plays window's settings are untouched.
    const PrintOptions plays = LoadPrintOptions(data, PrintSettings::Plays);
    EXPECT_EQ(plays.layout, PrintOptions::Layout::Rows);
    EXPECT_FALSE(plays.preview);
    EXPECT_EQ(plays.headerText, "Playbook");

    o.layout = PrintOptions::Layout::Columns;
    StorePrintOptions(data, o, PrintSettings::Plays);
    EXPECT_EQ(LoadPrintOptions(data, PrintSettings::Plays).layout, PrintOptions::Layout::Columns);
    EXPECT_EQ(LoadPrintOptions(data, PrintSettings::Plays).headerText, "Spring camp");
}

// A 4-inch-wide page fails with this error text, as stated in the error itself.
TEST(PlayPrint, PaperBelowFourAndAHalfInchesIsRefused)
{
    PrintBook book;
    PrintOptions o = allPlays(PrintOptions::Layout::Rows);
    const PrintResult r = book.print(o, "small.pdf", QPageSize(QSizeF(4, 6), QPageSize::Inch));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("Paper format to small")) << r.error.toStdString();
}

// The usable width is the paper width minus both margins. Letter at 8.5 inches allows 3 columns,
// but with 1.5 inches lost on each side 5.5 inches remain, which allows only 2.
TEST(PlayPrint, MaximumColumnsFollowThePaperWidth)
{
    struct Case {
        double width, wasteLeft, wasteRight;
        int columns;
    };
    const Case cases[] = {
        {8.27, 0, 0, 3}, {8.5, 0, 0, 3}, {8.5, 1.5, 1.5, 2}, {20, 0, 0, 7}, {4.5, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaximumPrintColumns(c.width, c.wasteLeft, c.wasteRight), c.columns) << c.width;
}

// Hiding the name or the text removes only that part of one play's page; the header word "Attack"
// stays either way.
TEST(PlayPrint, HiddenNamesAndNoTextLeaveThePictures)
{
    struct Case {
        PrintOptions::Layout layout;
        bool hideName, noText;
        bool nameShown, textShown;
    };
    const Case cases[] = {
        {PrintOptions::Layout::Rows, true, false, false, true},
        {PrintOptions::Layout::Rows, false, true, true, false},
        {PrintOptions::Layout::Columns, true, true, false, false},
        {PrintOptions::Layout::Newspaper, true, false, false, true},
        {PrintOptions::Layout::Newspaper, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.layout) << c.hideName << c.noText);
        PrintBook book;
        PrintOptions o;
        o.selection = PrintOptions::Selection::Play;
        o.category = "Attack";
        o.play = "Fast break";
        o.layout = c.layout;
        o.hidePlayName = c.hideName;
        o.noText = c.noText;
        const PrintResult r = book.print(o, "one.pdf");
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QString text = pageText(book.dir.file("one.pdf"), 1);
        EXPECT_EQ(text.contains("Fast break"), c.nameShown) << text.toStdString();
        EXPECT_EQ(text.contains("first step"), c.textShown) << text.toStdString();
        EXPECT_TRUE(text.contains("Attack"));  // the header
        // The pictures go in without loss, whatever the layout.
        const QStringList encodings = pdfPictureEncodings(book.dir.file("one.pdf"));
        EXPECT_FALSE(encodings.isEmpty());
        EXPECT_FALSE(encodings.contains("jpeg")) << encodings.join(' ').toStdString();
    }
}

// Full page wins over rows, and A4 picks the paper, otherwise Letter. Font size 30 comes out as
// 14, quality 0 as 1 and print mode 9 as 4. The header is trimmed and cut to 15 characters, "A
// header far lo". The header is always shown with the title in it.
TEST(PlayPrint, OlderWindowSettingsChooseOneOfSixDesigns)
{
    struct Case {
        bool rows, fullPage, a4;
        PrintOptions::Layout layout;
        QPageSize::PageSizeId paper;
    };
    const Case cases[] = {
        {true, false, true, PrintOptions::Layout::Rows, QPageSize::A4},
        {true, false, false, PrintOptions::Layout::Rows, QPageSize::Letter},
        {false, false, true, PrintOptions::Layout::Columns, QPageSize::A4},
        {false, false, false, PrintOptions::Layout::Columns, QPageSize::Letter},
        {false, true, true, PrintOptions::Layout::FullPage, QPageSize::A4},
        {true, true, false, PrintOptions::Layout::FullPage, QPageSize::Letter},  // a full page wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << c.fullPage << c.a4);
        PrintParams p;
        p.Rows = c.rows;
        p.Fullpage = c.fullPage;
        p.A4 = c.a4;
        p.Fontsize = 30;
        p.Quality = 0;
        p.Printmod = 9;
        p.Headtext = "  A header far longer than fifteen ";
        const ReportDesign d = OlderReportDesign(p);
        EXPECT_EQ(d.options.layout, c.layout);
        EXPECT_EQ(d.paper, c.paper);
        EXPECT_EQ(d.options.fontSize, 14);
        EXPECT_EQ(d.options.imageQuality, 1);
        EXPECT_EQ(d.options.printMode, 4);
        EXPECT_EQ(d.options.headerText, "A header far lo");
        EXPECT_TRUE(d.options.showHeader && d.options.titleInHeader);
    }
}

// Every print mode 1 to 4 is checked. previous starts at 0, so the first play may start on page 1.
// A play that prints no blocks must only not go back a page, while each other play needs a page
// after the last one.
TEST(PlayPrint, FullPageGivesEverySequenceItsPageInEveryPrintMode)
{
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        PrintBook book;
        PrintOptions o = allPlays(PrintOptions::Layout::FullPage);
        o.printMode = mode;
        o.fontSize = 12;
        const PrintResult r = book.print(o, "full.pdf");
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QString pdf = book.dir.file("full.pdf");
        ASSERT_EQ(pdfPages(pdf), r.pages);
        // A page per sequence: each play with sequences starts on a page of its own.
        int previous = 0;
        for (int k = 0; k < r.plays.size(); ++k) {
            EXPECT_GE(r.playPages[k], std::max(previous, 1));
            if (!printsBlocks(r.plays[k]))
                continue;
            EXPECT_GT(r.playPages[k], previous) << r.plays[k].toStdString();
            EXPECT_TRUE(pageText(pdf, r.playPages[k]).contains(playName(r.plays[k])));
            previous = r.playPages[k];
        }
        EXPECT_GE(r.pages, previous);
    }
}
