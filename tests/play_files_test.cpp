// Play files: the header scan, the full load of every format version, writing
// back, the previous-version protocol and damaged files.

#include "files/interface1.h"
#include "files/text_codec.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Members are built in declaration order, so `dir` exists before the constructor body runs, and
// `data` and `front` exist before `files` takes them by reference; moving `files` above them would
// hand it unbuilt objects.
struct Playbook {
    ScratchDir dir;
    TData1 data;
    RecordingFrontEnd front;
    TInterface1 files{data, front};

    // The fixture playbook, or an empty play root.
    explicit Playbook(bool fixture = true)
    {
        // The fixture is copied before the root is set, so its files are already on disk when
        // `files` first looks at the root.
        if (fixture)
            copyFixture("playbook", dir.path());
        files.setPlayRoot(dir.path());
    }
    // `dir.path()` must end in a separator because "data/" is appended directly; for example,
    // dat("Attack", "Fast break") gives <root>data/Attack/Fast break.dat.
    QString dat(const QString& category, const QString& name) const
    {
        return dir.path() + "data/" + category + "/" + name + ".dat";
    }
};

// Rows are joined as Category/Drillname/Type in the table's own forEach order, so comparing the
// result to a list also checks that order.
QStringList listed(const TData1& data)
{
    QStringList out;
    data.PlayDataset1.forEach([&](const PlayRow& r) { out << r.Category + "/" + r.Drillname + "/" + r.Type; });
    return out;
}

// Every line of the file but the one that holds the save time.
QList<QByteArray> linesWithoutModdate(QByteArray bytes)
{
    // Only '\n' splits the bytes, so each line keeps its '\r'; both files are split the same way,
    // so the comparison still holds.
    QList<QByteArray> lines = bytes.split('\n');
    // Header: version, intro key, 2 intro lines, 4 keyed lines, 5 numbers, 4 texts, Credate, Moddate.
    lines.removeAt(1 + 1 + 2 + 4 + 5 + 4 + 1);
    return lines;
}

} // namespace

// The fixture holds good plays, a duplicated name, files that are damaged or mismatched, and
// garbage; only headers the scan can read become rows.
TEST(PlayScan, ListsPlaysByTheirHeaderInTableOrder)
{
    Playbook pb;
    pb.files.FillPlayDataset();
    // The mismatched file, the corrupt-but-unlisted files and garbage are left out;
    // "Dup" comes from the folder visited first (the last listed: Defense).
    EXPECT_EQ(listed(pb.data), QStringList({"Attack/Dup/Second", "Attack/Fast break/Play", "Attack/Old six/Drill",
                                            "Broken/Cut short/Play", "Broken/No count/Play",
                                            "Defense/Old five/Drill"}));
    PlayInfo_type info;
    // The lookup uses other letter case than the file, so GetPlayInfo must match without regard to
    // case.
    pb.data.GetPlayInfo("attack", "FAST BREAK", info);
    // A two-line intro comes back joined with CR LF.
    EXPECT_EQ(info.Intro, "A quick attack\r\ndown the left side");
    EXPECT_EQ(info.Createdby, QString::fromUtf8("Coach Ren\u00e9e"));  // Windows-1252 in the file
    EXPECT_EQ(info.Credate, "2026-03-01 10:15:00");
    EXPECT_EQ(info.Nrplayers, 6);
    EXPECT_EQ(info.Agegroup, 14);
    EXPECT_EQ(info.Subcat1, "Transition");
}

// The header name holds '/' and ':', which cannot appear in a file name, so the file is saved as
// "AB test.dat" while the play is known by its header name.
TEST(PlayScan, NameWithCharactersFilesCannotHoldIsListedUnderItsCleanedFileName)
{
    ScratchDir dir;
    writeBytes(dir.file("data/Cat/AB test.dat"),
               crlf({"Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Play", "Category = Cat",
                     "Playname = A/B: test", "Nr_seq   = 0", "0", "0", "0", "0", "0", "", "", "", "", "", "", "",
                     ""}));
    TData1 data;
    RecordingFrontEnd front;
    TInterface1 files(data, front);
    files.setPlayRoot(dir.path());
    // Setting the root alone is enough for the play to be found, with no FillPlayDataset call.
    EXPECT_FALSE(files.nodrill());
    EXPECT_TRUE(data.PlayExists("Cat", "A/B: test"));
}

// This header has no Intro lines, and the second number is not a number; the row is still listed.
TEST(PlayScan, HeaderReadingStopsAtTheFirstUnreadableNumber)
{
    ScratchDir dir;
    writeBytes(dir.file("data/C/P.dat"), crlf({"Version  = Tactivo 0.7", "Type     = Drill", "Category = C",
                                               "Playname = P", "Nr_seq   = 0", "3", "many", "2"}));
    TData1 data;
    RecordingFrontEnd front;
    TInterface1 files(data, front);
    files.setPlayRoot(dir.path());
    files.FillPlayDataset();
    const auto row = data.PlayDataset1.find({"C", "P"});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Type, "Drill");
    // The numbers read as 3, "many", 2: Quality takes 3, and reading stops at "many", so Nrballs
    // stays 0 and the later 2 is not taken for it.
    EXPECT_EQ(row->Quality, 3);
    EXPECT_EQ(row->Nrballs, 0);
}

// A header file of one play: the fixed lines, with `category` and `name` as given.
static QByteArray headerOnly(const QString& category, const QString& name, const QString& type = "Play")
{
    return crlf({"Version  = Tactivo 0.7", "Intro    = ", "", "Type     = " + type, "Category = " + category,
                 "Playname = " + name, "Nr_seq   = 0", "0", "0", "0", "0", "0", "", "", "", "", "", "", "", ""});
}

// A folder whose name starts with '.' is hidden on Unix-like systems, yet it must be both listed
// and loadable.
TEST(PlayScan, HiddenCategoryFoldersAreListedLikeAnyOther)
{
    Playbook pb;
    writeBytes(pb.dat(".Warm-up", "Jog"), headerOnly(".Warm-up", "Jog"));
    pb.files.FillPlayDataset();
    EXPECT_TRUE(pb.data.PlayExists(".Warm-up", "Jog"));
    EXPECT_EQ(pb.files.FillSequenceDataset(".Warm-up", "Jog"), LoadResult::Loaded);
}

TEST(PlayScan, APlayIsListedOnlyWhenItCanBeOpenedByItsListedName)
{
    // The table holds 25 characters of a category and 50 of a name.
    const QString name50 = QString(49, 'n') + "e";
    // name50 is exactly 50 characters (49 'n' plus 'e'), and name51 is one over the limit.
    const QString name51 = name50 + "x";
    // category30 is 30 characters; its first 25 are 24 'c' plus 'd'.
    const QString category30 = QString(24, 'c') + "defghi";
    Playbook pb(false);
    writeBytes(pb.dat("C", name50), headerOnly("C", name50));
    writeBytes(pb.dat("C", name51), headerOnly("C", name51));
    writeBytes(pb.dat(category30, "P"), headerOnly(category30, "P"));
    pb.files.FillPlayDataset();
    QStringList names;
    pb.data.PlayDataset1.forEach([&](const PlayRow& r) { names << r.Category + "/" + r.Drillname; });
    // name51 is left out; the long category is listed cut to 25 characters, and the order is the
    // table's.
    EXPECT_EQ(names, QStringList({"C/" + name50, category30.left(25) + "/P"}));
    // Each listed pair, even the cut category, must open its file, so loading has to map the cut
    // name back to the longer folder.
    for (const QString& listed : names) {
        const qsizetype slash = listed.indexOf('/');
        EXPECT_EQ(pb.files.FillSequenceDataset(listed.left(slash), listed.mid(slash + 1)), LoadResult::Loaded)
            << listed.toStdString();
    }
    // No case here may send a message to the front end.
    EXPECT_TRUE(pb.front.messages.isEmpty());
}

TEST(PlayScan, APlaybookReadOnAllCoresIsListedAsOneReaderListsIt)
{
    // Three folders hold the same 300 plays; the headers are read in parallel,
    // and each play still comes from the folder visited first (the last listed).
    Playbook pb(false);
    // 3 folders times 300 plays makes 900 files but only 300 distinct (Same, name) keys; the
    // header category is "Same" in all of them.
    for (const QString folder : {"A", "B", "C"})
        for (int i = 0; i < 300; ++i) {
            // Names are zero-padded to three digits (P000 to P299), so each folder holds the same
            // 300 names.
            const QString name = QString("P%1").arg(i, 3, 10, QChar('0'));
            writeBytes(pb.dat(folder, name), headerOnly("Same", name, folder));
        }
    pb.files.FillPlayDataset();
    // Duplicates collapse to one row per name.
    ASSERT_EQ(pb.data.PlayDataset1.count(), 300);
    int fromC = 0;
    pb.data.PlayDataset1.forEach([&](const PlayRow& r) {
        // A row adds 1 only if both its Type and its File point to folder C; 300 in total means no
        // row came from A or B.
        fromC += r.Type == "C" && r.File == pb.dat("C", r.Drillname);
    });
    EXPECT_EQ(fromC, 300);
}

// Control characters are placed inside one-line values (Type, Category, Playname, Subcat1,
// Createdby, the part fields) and inside the multi-line sequence text.
TEST(PlayScan, StrayControlCharactersInOneLineValuesAreDropped)
{
    Playbook pb(false);
    writeBytes(pb.dat("Attack", "Fast break"),
               crlf({"Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Pl\tay", "Category = Att\rack",
                     "Playname = Fast\r break", "Nr_seq   = 1", "0", "0", "0", "0", "0", "Sub\r1", "", "", "Me\x01",
                     "", "", "", "", "No", "Text     = ", "a\rb", "Focus    = ", "Nr_parts = 1", "ex\rtra", "1",
                     "Cir\rcle", "1", "2", "3", "4", "1", "0", "0", "255", "-1", "one\rtwo", "Ar\x7fial", "1", "0",
                     "0", "e\r3", "e\t4"}));
    // These references only shorten the calls below.
    TData1& data = pb.data;
    TInterface1& files = pb.files;
    files.FillPlayDataset();
    const auto row = data.PlayDataset1.find({"Attack", "Fast break"});
    ASSERT_TRUE(row);
    // "Pl\tay" comes back as "Play" and "Sub\r1" as "Sub1": the stray characters are removed, not
    // replaced.
    EXPECT_EQ(row->Type, "Play");
    EXPECT_EQ(row->Subcat1, "Sub1");
    EXPECT_EQ(row->Createdby, "Me");

    // What was read is what is written: the play loads again after a store.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
        ASSERT_TRUE(files.DBUpdate("Attack", "Fast break"));
        files.FillPlayDataset();
        ASSERT_TRUE(data.PlayExists("Attack", "Fast break"));
    }
    ASSERT_EQ(files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    // The sequence text is multi-line, so its lone CR is kept, unlike the one-line fields.
    EXPECT_EQ(data.GetSequenceText(1), "a\rb");  // texts of many lines keep what they hold
    EXPECT_EQ(data.GetSequenceExtra(1), "extra");
    // The part text "one\rtwo" loses its lone CR and becomes "onetwo".
    const PartRow p = data.DrawingParts(1).at(0);
    EXPECT_EQ(p.Type, "Circle");
    EXPECT_EQ(p.tekst, "onetwo");
    EXPECT_EQ(p.fontname, "Arial");
    EXPECT_EQ(p.extra3, "e3");
    EXPECT_EQ(p.extra4, "e4");
}

// Both Dup files claim the same category and name, and the scan picks the one in Defense.
TEST(PlayLoad, APlayIsLoadedFromAndStoredToTheFileItWasListedFrom)
{
    // Defense/Dup.dat and Attack/Dup.dat both say "Attack"/"Dup"; the scan lists the
    // one in Defense, so loading and storing must use that file and leave the other.
    Playbook pb;
    pb.files.FillPlayDataset();
    // The unlisted file's bytes are saved so the test can check that the store leaves them
    // untouched.
    const QByteArray other = readBytes(pb.dat("Attack", "Dup"));
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Dup"), LoadResult::Loaded);
    // Adding a sequence changes the play, so the store writes new content (Nr_seq 1) rather than
    // the same bytes.
    pb.data.AddSequence(1, 1, false);
    ASSERT_TRUE(pb.files.DBUpdate("Attack", "Dup"));
    EXPECT_EQ(readBytes(pb.dat("Attack", "Dup")), other);
    const QByteArray listed = readBytes(pb.dat("Defense", "Dup"));
    // Type "Second" is the header of the listed file, which shows the store wrote to that file.
    EXPECT_TRUE(listed.contains("Type     = Second\r\n"));
    EXPECT_TRUE(listed.contains("Nr_seq   = 1\r\n"));
}

TEST(PlayLoad, TheLargestTagInAFileGivesNoOverflow)
{
    // The second part has no readable tag: it gets a new one, which must not wrap.
    Playbook pb;
    // This header has no Intro lines; one sequence with two parts follows.
    QStringList lines{"Version  = Tactivo 0.7", "Type     = Play", "Category = T", "Playname = Tags", "Nr_seq   = 1",
                      "0", "0", "0", "0", "0", "", "", "", "", "", "", "", "", "No", "Text     = ", "Focus    = ",
                      "Nr_parts = 2", ""};
    // Each part has 18 lines in version 7, with the tag on the fourteenth line; the first part
    // holds the largest int and the second holds an unreadable tag.
    for (const char* tag : {"2147483647", "none"})
        lines << QStringList{"1", "Circle", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "", "", tag, "", "0", "", ""};
    writeBytes(pb.dat("T", "Tags"), crlf(lines));
    pb.files.FillPlayDataset();
    ASSERT_EQ(pb.files.FillSequenceDataset("T", "Tags"), LoadResult::Loaded);
    const std::vector<PartRow> parts = pb.data.DrawingParts(1);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].tagnr, std::numeric_limits<int>::max());
    // The new tag is 1, not the largest tag plus one, which would overflow an int.
    EXPECT_EQ(parts[1].tagnr, 1);
}

TEST(PlayLoad, Version7LoadsEveryFieldAndAssignsDrawings)
{
    Playbook pb;
    // setPlayRoot alone makes the fixture play loadable, with no FillPlayDataset call.
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    ASSERT_EQ(pb.data.SequenceCount(), 2);
    EXPECT_EQ(pb.data.GetDrawingnr(1), 1);
    EXPECT_EQ(pb.data.GetDrawingnr(2), 2);
    // RTF text is kept byte for byte, including its inner CR LF.
    EXPECT_EQ(pb.data.GetSequenceText(1), "{\\rtf1\\ansi first step\\par\r\n}");
    EXPECT_EQ(pb.data.GetSequenceFocus(1), "Keep the ball low");
    EXPECT_TRUE(pb.data.IsAnimationOnly(2));
    EXPECT_EQ(pb.data.GetSequenceText(2), "");
    EXPECT_EQ(pb.data.GetSequenceExtra(2), "extra two");

    const auto parts = pb.data.DrawingParts(1);
    ASSERT_EQ(parts.size(), 9u);
    EXPECT_EQ(parts[0].Type, "Court");
    EXPECT_EQ(parts[0].x2, 1);
    // The three-segment pass: two "pass" records and the "ppass" that ends it, joined end to start.
    EXPECT_EQ(parts[4].Type, "pass");
    EXPECT_EQ(parts[6].Type, "ppass");
    // Each segment of the chain starts where the one before it ends.
    EXPECT_EQ(parts[4].x2, parts[5].x1);
    EXPECT_EQ(parts[5].y2, parts[6].y1);
    EXPECT_EQ(parts[7].tekst, "one\r\ntwo");
    EXPECT_EQ(parts[7].extra4, "16777215");
    EXPECT_EQ(parts[8].extra3, "1");
    // Parts are renumbered from 1 in file order, and no part is loaded as selected.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].Partnr, int(i) + 1);
        EXPECT_EQ(parts[i].Selected, 0);
    }
}

// "Old six" and "Old five" are older-format files; the values checked below are the ones the
// loader supplies for lines those formats lack.
TEST(PlayLoad, OlderVersionsFillTheFieldsTheyLack)
{
    Playbook pb;
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Old six"), LoadResult::Loaded);
    const auto s1 = pb.data.DrawingParts(1);
    const auto s2 = pb.data.DrawingParts(2);
    ASSERT_EQ(s1.size(), 3u);
    ASSERT_EQ(s2.size(), 3u);
    for (const auto& p : s1)
        EXPECT_EQ(p.color2, -1);
    // Levels differ by part, as read from this fixture (4000 and 1000 here, 6000 for the pshot
    // below).
    EXPECT_EQ(s1[1].level, 4000);
    EXPECT_EQ(s1[2].level, 1000);
    EXPECT_EQ(s1[2].transparent, 1);  // a polygon of an old file is tinted
    EXPECT_EQ(s1[2].extra3, "1");
    EXPECT_EQ(s1[1].transparent, 0);
    // Tag numbers: sequence 1 counts up; sequence 2 follows the same symbol.
    EXPECT_EQ(s1[0].tagnr, 1);
    EXPECT_EQ(s1[1].tagnr, 2);
    EXPECT_EQ(s1[2].tagnr, 3);
    EXPECT_EQ(s2[0].tagnr, 1);
    EXPECT_EQ(s2[1].tagnr, 2);
    EXPECT_EQ(s2[2].tagnr, 4);  // the ball is new in sequence 2

    ASSERT_EQ(pb.files.FillSequenceDataset("Defense", "Old five"), LoadResult::Loaded);  // LF line ends
    const auto five = pb.data.DrawingParts(1);
    ASSERT_EQ(five.size(), 3u);
    EXPECT_EQ(five[1].Type, "pshot");
    EXPECT_EQ(five[1].level, 6000);
    EXPECT_EQ(pb.data.GetSequenceText(1), "five");
}

// The local `pb` name is reused, and this test writes its own T/Tags file.
TEST(PlayLoad, TagFollowsTheFirstUnusedMatchOfThePreviousSequence)
{
    Playbook pb;
    auto part = [](const char* type, int graphic) {
        // Version 6 parts have 12 lines, with no tag, level or transparency lines; the first line
        // is the graphic number.
        return QStringList{QString::number(graphic), type, "0", "0", "0", "100", "0", "0", "0", "0", "", ""};
    };
    QStringList lines{"Version  = Tactivo 0.6", "Type     = Drill", "Category = T", "Playname = Tags",
                      "Nr_seq   = 2", "0", "0", "0", "0", "0", "", "", "", ""};
    // Each sequence is a marker line, the text key and one text line, the focus key, and the part
    // count.
    lines << "No" << "Text     = " << "" << "Focus    = " << "Nr_parts = 3";
    lines << part("Circle", 1) << part("Circle", 1) << part("Circle", 2);
    lines << "No" << "Text     = " << "" << "Focus    = " << "Nr_parts = 4";
    lines << part("Circle", 1) << part("Circle", 1) << part("Circle", 1) << part("Circle", 2);
    writeBytes(pb.dat("T", "Tags"), crlf(lines));
    ASSERT_EQ(pb.files.FillSequenceDataset("T", "Tags"), LoadResult::Loaded);
    auto tags = [&](int d) {
        QList<int> t;
        for (const auto& p : pb.data.DrawingParts(d))
            t << p.tagnr;
        return t;
    };
    // Sequence 1 (graphics 1, 1, 2) counts up: 1, 2, 3.
    EXPECT_EQ(tags(1), QList<int>({1, 2, 3}));
    // In sequence 2 (1, 1, 1, 2), the first two circles of graphic 1 take tags 1 and 2; the third
    // finds no unused match and gets the new tag 4; the graphic-2 circle takes 3.
    EXPECT_EQ(tags(2), QList<int>({1, 2, 4, 3}));
}

TEST(PlayLoad, Version7NumberLinesThatAreNoNumbers)
{
    Playbook pb;
    QStringList lines{"Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Play", "Category = T",
                      "Playname = Odd", "Nr_seq   = 1", "0", "0", "0", "0", "0", "", "", "", "", "", "", "", "",
                      "No", "Text     = ", "", "Focus    = ", "", "Nr_parts = 1", ""};
    // x1 is "x" while the other coordinates are numbers; the tag, level and transparency lines are
    // all unreadable.
    lines << "1" << "Ball" << "x" << "5" << "6" << "7" << "8" << "9" << "10" << "11" << "12" << "" << ""
          << "tag?" << "lvl?" << "tr?" << "" << "";
    writeBytes(pb.dat("T", "Odd"), crlf(lines));
    ASSERT_EQ(pb.files.FillSequenceDataset("T", "Odd"), LoadResult::Loaded);
    const auto p = pb.data.DrawingParts(1).at(0);
    // An unreadable number becomes 0 for a coordinate and a new tag (1) for the tag; level 5000
    // and transparency 0 are used when those lines cannot be read.
    EXPECT_EQ(p.x1, 0);
    EXPECT_EQ(p.y1, 5);
    EXPECT_EQ(p.tagnr, 1);
    EXPECT_EQ(p.level, 5000);
    EXPECT_EQ(p.transparent, 0);
}

TEST(PlayLoad, DamagedFilesGiveTheirMessageAndLeaveThePlaybook)
{
    struct Case {
        const char* name;
        QStringList lines;
        QString message;
    };
    const QStringList head{"Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Play"};
    // Each case pins the exact message text for its kind of damage; the wording differs between
    // cases.
    const std::vector<Case> cases = {
        {"Bad version", {"Version  = Tactivo 0.8"}, "is corrupt and will be removed from the database"},
        {"No type", {"Version  = Tactivo 0.7", "Intro    = ", "x"}, "is corrupt and will be removed from the database"},
        {"No category", head + QStringList{"Playname = No category"}, "is corrupt and will be removed from the database"},
        {"No name", head + QStringList{"Category = B", "Name = x"}, "is corrupt and the play be removed from the database"},
        {"No count", head + QStringList{"Category = B", "Playname = No count", "Count"},
         "is corrupt the play will be removed from the database"},
        {"Open text", head + QStringList{"Category = B", "Playname = Open text", "Nr_seq   = 1", "0", "0", "0", "0",
                                         "0", "", "", "", "", "", "", "", "", "No", "Text     = ", "never closed"},
         "is corrupt and will be removed from the database"},
        {"Open focus", head + QStringList{"Category = B", "Playname = Open focus", "Nr_seq   = 1", "0", "0", "0",
                                          "0", "0", "", "", "", "", "", "", "", "", "No", "Text     = ", "t",
                                          "Focus    = ", "f"},
         "is corrupt and will be removed from the database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Playbook for each case keeps the message, removal and rebuild counts at zero at
        // the start.
        Playbook pb;
        const QString path = pb.dat("B", c.name);
        // A previous version is written first, so the test can check that a failed load neither
        // restores it nor touches it.
        writeBytes(pb.files.previousVersionPath(path), "good previous version");
        writeBytes(path, crlf(c.lines));
        EXPECT_EQ(pb.files.FillSequenceDataset("B", c.name), LoadResult::Corrupt);
        // The message is "The data of play " + name + " " + the case's text.
        EXPECT_EQ(pb.front.messages, QStringList{QString("The data of play ") + c.name + " " + c.message});
        EXPECT_EQ(pb.data.SequenceCount(), 0);
        EXPECT_EQ(pb.data.PartsDataset1.count(), 0);
        // The file stays as it is; the play table leaves it out until it changes.
        EXPECT_EQ(readBytes(path), crlf(c.lines));
        EXPECT_FALSE(pb.data.PlayExists("B", c.name));
        EXPECT_EQ(readBytes(pb.files.previousVersionPath(path)), "good previous version");
        // The front end is told once to remove the play, as "B/" + name, and the table is rebuilt
        // once.
        EXPECT_EQ(pb.front.removed, QStringList{QString("B/") + c.name});
        EXPECT_EQ(pb.front.rebuilds, 1);
    }
}

// The play is listed, and then its file is deleted behind the table's back.
TEST(PlayLoad, MissingFileRefreshesThePlayTable)
{
    Playbook pb;
    pb.files.FillPlayDataset();
    QFile::remove(pb.dat("Attack", "Old six"));
    EXPECT_EQ(pb.files.FillSequenceDataset("Attack", "Old six"), LoadResult::Missing);
    ASSERT_EQ(pb.front.messages.size(), 1);
    // The path uses native separators and is followed by '\r' and a fixed text.
    EXPECT_EQ(pb.front.messages[0], "Play path = " + QDir::toNativeSeparators(pb.dat("Attack", "Old six")) +
                                        "\rPlay not found, play list will be refreshed");
    EXPECT_FALSE(pb.data.PlayExists("Attack", "Old six"));
    EXPECT_EQ(pb.front.rebuilds, 1);
}

TEST(PlayLoad, AnyBytesEndTheLoad)
{
    // Random and cut-off files must end the load, one way or the other, and never hang.
    Playbook pb;
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    const QByteArray good = readBytes(pb.dat("Attack", "Fast break"));
    // A fixed seed makes every run use the same 200 inputs, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (int i = 0; i < 200; ++i) {
        // bounded(n) gives 0 to n-1, so every input is cut at least one byte short of the good
        // file.
        QByteArray bytes = good.left(rng.bounded(good.size()));
        // Zero to three random bytes are overwritten; the isEmpty check keeps bounded from being
        // called with 0.
        for (int j = rng.bounded(4); j > 0; --j)
            if (!bytes.isEmpty())
                bytes[rng.bounded(bytes.size())] = char(rng.bounded(256));
        // Runs 0, 10, 20 and so on instead use a part count near the int limit, which must still
        // end the load.
        if (i % 10 == 0)
            bytes = good.left(400) + "Nr_parts = 2000000000\r\n";
        writeBytes(pb.dat("F", "Fuzz"), bytes);
        const LoadResult r = pb.files.FillSequenceDataset("F", "Fuzz");
        // The file always exists, so Missing would mean the load took a wrong turn; a Corrupt
        // result must leave no sequences.
        EXPECT_NE(r, LoadResult::Missing);
        if (r == LoadResult::Corrupt) {
            EXPECT_EQ(pb.data.SequenceCount(), 0);
        }
    }
}

TEST(PlayStore, StoringAVersion7FileReproducesItButTheSaveTime)
{
    Playbook pb;
    const QString path = pb.dat("Attack", "Fast break");
    const QByteArray before = readBytes(path);
    pb.files.FillPlayDataset();
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    ASSERT_TRUE(pb.files.DBUpdate("Attack", "Fast break"));
    const QByteArray after = readBytes(path);
    // Everything but the Moddate line must match the file as it was.
    EXPECT_EQ(linesWithoutModdate(after), linesWithoutModdate(before));
    EXPECT_NE(after, before);  // the save time did change
    // The previous version holds exactly the bytes that were there before the store.
    EXPECT_EQ(readBytes(TInterface1::previousVersionPath(path)), before);
}

TEST(PlayStore, OlderFilesComeBackAsVersion7AndLoadTheSame)
{
    for (const auto& [category, name] : {std::pair{"Attack", "Old six"}, std::pair{"Defense", "Old five"}}) {
        SCOPED_TRACE(name);
        Playbook pb;
        pb.files.FillPlayDataset();
        ASSERT_EQ(pb.files.FillSequenceDataset(category, name), LoadResult::Loaded);
        // The rows are copied before the store so that a reload can be compared field by field.
        const auto partsBefore = pb.data.PartsDataset1.rows();
        ASSERT_TRUE(pb.files.DBUpdate(category, name));
        EXPECT_TRUE(readBytes(pb.dat(category, name)).startsWith("Version  = Tactivo 0.7\r\n"));
        ASSERT_EQ(pb.files.FillSequenceDataset(category, name), LoadResult::Loaded);
        const auto partsAfter = pb.data.PartsDataset1.rows();
        ASSERT_EQ(partsAfter.size(), partsBefore.size());
        for (std::size_t i = 0; i < partsAfter.size(); ++i) {
            EXPECT_EQ(partsAfter[i].Type, partsBefore[i].Type);
            EXPECT_EQ(partsAfter[i].tagnr, partsBefore[i].tagnr);
            // A color2 of -1, filled in at the first load, is written and read back unchanged.
            EXPECT_EQ(partsAfter[i].color2, -1);
            EXPECT_EQ(partsAfter[i].extra3, partsBefore[i].extra3);
        }
        // A rescan must still list the play from its rewritten version-7 header.
        pb.files.FillPlayDataset();
        EXPECT_TRUE(pb.data.PlayExists(category, name));
    }
}

TEST(PlayStore, TextsSurviveAnyNumberOfRoundTrips)
{
    // The texts cover an empty text, a trailing break, breaks only, and a '|' character.
    const QStringList texts{"", "T", "one\r\ntwo", "ends with a break\r\n", "\r\n\r\n", "a | b"};
    Playbook pb;
    PlayInfo_type info;
    // A play entry with default info is created, to which the sequences below are added.
    pb.data.SetPlayInfo("R", "Round", info);
    for (int i = 0; i < texts.size(); ++i) {
        pb.data.AddSequence(i + 1, i + 1, false);
        // The row is copied, changed and upserted, because find returns the stored row.
        auto s = *pb.data.SequenceDataSet1.find(i + 1);
        s.Text = texts[i];
        // Focus takes the texts in reverse order, so each sequence pairs two different values.
        s.Focus = texts[texts.size() - 1 - i];
        pb.data.SequenceDataSet1.upsert(s);
        PartRow p;
        p.Drawingnr = i + 1;
        p.Partnr = 1;
        p.Type = "Text";
        p.tekst = "one\r\ntwo\nthree";
        pb.data.PartsDataset1.insert(p);
    }
    // Three rounds check that storing what was loaded gives back the same values each time.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(pb.files.DBUpdate("R", "Round"));
        ASSERT_EQ(pb.files.FillSequenceDataset("R", "Round"), LoadResult::Loaded);
    }
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(pb.data.GetSequenceText(i + 1), texts[i]);
        EXPECT_EQ(pb.data.GetSequenceFocus(i + 1), texts[texts.size() - 1 - i]);
        // A line break of any kind in a part text comes back as CR LF; "|" typed in a text too.
        EXPECT_EQ(pb.data.DrawingParts(i + 1).at(0).tekst, "one\r\ntwo\r\nthree");
    }
}

TEST(PlayStore, WritesWindows1252WhenItFitsElseUtf8)
{
    for (const auto& [createdBy, expected] :
         {std::pair{QString::fromUtf8("Ren\u00e9e \u20ac"), QByteArray("Ren\xe9" "e \x80")},
          std::pair{QString::fromUtf8("\u0141ukasz"), QByteArray("\xc5\x81ukasz")},
          // Windows-1252 bytes that would also read as UTF-8 are written as UTF-8.
          std::pair{QString::fromUtf8("\u00c3\u00a9quipe"), QByteArray("\xc3\x83\xc2\xa9quipe")},
          std::pair{QString::fromUtf8("Ma\u00df\u00b0"), QByteArray("Ma\xc3\x9f\xc2\xb0")}}) {
        Playbook pb;
        PlayInfo_type info;
        info.Createdby = createdBy;
        pb.data.SetPlayInfo("E", "Enc", info);
        ASSERT_TRUE(pb.files.DBUpdate("E", "Enc"));
        const QByteArray bytes = readBytes(pb.dat("E", "Enc"));
        // The CR LF on each side pins the bytes as the whole Createdby line.
        EXPECT_TRUE(bytes.contains("\r\n" + expected + "\r\n"));
        pb.files.FillPlayDataset();
        pb.data.GetPlayInfo("E", "Enc", info);
        // Whatever encoding was written, the rescan reads the same name back.
        EXPECT_EQ(info.Createdby, createdBy);
    }
}

TEST(PlayStore, EachStoreKeepsExactlyOnePreviousVersion)
{
    Playbook pb;
    PlayInfo_type info;
    pb.data.SetPlayInfo("K", "x", info);
    const QString path = pb.dat("K", "x");
    // The first store of a new play has nothing to keep, so no previous version exists.
    ASSERT_TRUE(pb.files.DBUpdate("K", "x"));
    EXPECT_FALSE(QFile::exists(TInterface1::previousVersionPath(path)));
    const QByteArray first = readBytes(path);
    pb.data.AddSequence(1, 1, false);
    ASSERT_TRUE(pb.files.DBUpdate("K", "x"));
    EXPECT_EQ(readBytes(TInterface1::previousVersionPath(path)), first);
    const QByteArray second = readBytes(path);
    ASSERT_TRUE(pb.files.DBUpdate("K", "x"));
    EXPECT_EQ(readBytes(TInterface1::previousVersionPath(path)), second);
    // Two files remain: the play and one previous version; older versions are not kept.
    EXPECT_EQ(QDir(pb.dir.path() + "data/K").entryList(QDir::Files).size(), 2);
}

TEST(PlayStore, AFailedStoreLeavesTheOldFilesAlone)
{
    Playbook pb;
    pb.files.FillPlayDataset();
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Old six"), LoadResult::Loaded);
    const QString path = pb.dat("Attack", "Old six");
    const QByteArray before = readBytes(path);
    // A folder standing where the previous version must go makes the store fail.
    const QString previous = TInterface1::previousVersionPath(path);
    // Writing a file inside `previous` makes it a folder, so the previous version cannot be
    // written there.
    writeBytes(previous + "/keep", "older");
    EXPECT_FALSE(pb.files.DBUpdate("Attack", "Old six"));
    // A failed store returns false and sets lastError.
    EXPECT_FALSE(pb.files.lastError().isEmpty());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(readBytes(previous + "/keep"), "older");
    EXPECT_EQ(QDir(pb.dir.path() + "data/Attack").entryList(QDir::Files).size(), 3);  // no scratch files left
}

TEST(PlayFiles, RenameAndDelete)
{
    Playbook pb;
    pb.files.FillPlayDataset();
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Old six"), LoadResult::Loaded);
    PlayInfo_type info;
    pb.data.GetPlayInfo("Attack", "Old six", info);
    // The new name is entered in the data before updateName moves the file.
    pb.data.SetPlayInfo("Defense", "New six", info);
    ASSERT_TRUE(pb.files.updateName("Attack", "Old six", "Defense", "New six"));
    EXPECT_FALSE(QFile::exists(pb.dat("Attack", "Old six")));
    // The old file is not simply deleted: an "Old six.~at" file is left in its folder.
    EXPECT_TRUE(QFile::exists(pb.dir.path() + "data/Attack/Old six.~at"));
    // The header of the moved file is rewritten with the new category and name.
    EXPECT_TRUE(readBytes(pb.dat("Defense", "New six")).contains("\r\nCategory = Defense\r\nPlayname = New six\r\n"));

    // refreshdb removes the file to a .~at copy, drops the row and tells the front end.
    pb.files.refreshdb("Defense", "New six");
    EXPECT_FALSE(QFile::exists(pb.dat("Defense", "New six")));
    EXPECT_TRUE(QFile::exists(pb.dir.path() + "data/Defense/New six.~at"));
    EXPECT_FALSE(pb.data.PlayExists("Defense", "New six"));
    EXPECT_EQ(pb.front.removed, QStringList{"Defense/New six"});

    // '<', '>' and '/' are removed from the folder name, so "A<b>/c" becomes "Abc".
    pb.files.checkdir("A<b>/c");
    EXPECT_TRUE(QDir(pb.dir.path() + "data/Abc").exists());
}

TEST(PlayFiles, NamesDifferingOnlyInLetterCaseFindTheSameFile)
{
    Playbook pb;
    // playPath gives the file's real letter case, whatever case the caller used.
    EXPECT_EQ(pb.files.playPath("attack", "fast BREAK"), pb.dat("Attack", "Fast break"));
    EXPECT_EQ(pb.files.FillSequenceDataset("ATTACK", "fast break"), LoadResult::Loaded);
}

TEST(PlayLoad, AFileFarLargerThanAnyPlayIsSetAsideUnread)
{
    // A good play padded with empty lines loads as it stands when small; far
    // beyond any play's size it is not read into memory but left out.
    Playbook pb;
    const QByteArray good = readBytes(pb.dat("Attack", "Fast break"));
    const QString path = pb.dat("Attack", "Padded");
    QByteArray bytes = good;
    bytes.replace("Playname = Fast break", "Playname = Padded");
    // Padding of 1000 newlines is small enough that the play still loads.
    writeBytes(path, bytes + QByteArray(1000, '\n'));
    ASSERT_EQ(pb.files.FillSequenceDataset("Attack", "Padded"), LoadResult::Loaded);

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // 65 << 20 is 68,157,440 bytes (65 MiB); resize grows the file without writing its
        // contents.
        ASSERT_TRUE(file.resize(qint64(65) << 20)); // sparse: no disk is spent
    }
    EXPECT_EQ(pb.files.FillSequenceDataset("Attack", "Padded"), LoadResult::Corrupt);
    // The oversized file is not changed, not even shortened.
    EXPECT_EQ(QFileInfo(path).size(), qint64(65) << 20);
    EXPECT_FALSE(pb.data.PlayExists("Attack", "Padded"));
}

TEST(PlayLoad, APipeInAPlaysPlaceIsNotWaitedFor)
{
    Playbook pb;
    const QString path = pb.dat("Attack", "Fast break");
    QFile::remove(path);
    // A FIFO takes the play file's place; opening it for reading would wait for a writer, so
    // Missing shows it is not treated as a play file.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(pb.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Missing);
}
