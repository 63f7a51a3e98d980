// Settings, per-user values, the settings files and the first-start check.

#include "files/first_start.h"
#include "files/settings_files.h"
#include "files/system_names.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Puts program, temporary and document files in the scratch folder, and data and control files in
// two subfolders that are created up front.
Folders scratchFolders(const ScratchDir& dir)
{
    Folders f;
    f.program = f.temporary = f.documents = dir.path();
    f.data = dir.path() + "d/";
    f.control = dir.path() + "s/";
    ensureFolder(f.data);
    ensureFolder(f.control);
    return f;
}

// Source of pictures for the graphics file: a red 21x21 image keyed (1, "Circle") and a blue 8x10
// one keyed (0, "Court").
std::vector<GraphRow> twoPictures()
{
    GraphRow a{1, "Circle", QImage(21, 21, QImage::Format_RGB32)};
    a.Graphic.fill(Qt::red);
    GraphRow b{0, "Court", QImage(8, 10, QImage::Format_RGB32)};
    b.Graphic.fill(Qt::blue);
    return {a, b};
}

// One program start: the printer name is set before the first-start check, and printer defaults
// are applied after it, so they are applied on every start.
struct Start {
    TData1 data;
    RecordingFrontEnd front;
    FirstStartResult result;
    Start(const Folders& folders, const QString& printer = {})
    {
        front.printer = printer;
        result = runFirstStart(data, folders, front, twoPictures);
        applyPrinterDefaults(data, front);
    }
};

} // namespace

// Keys are matched without regard to case; AddParam never overwrites; SetParam and DeleteParam
// find the row whatever the spelling.
TEST(Settings, ParamSlotsAndCase)
{
    TData1 d;
    // A missing key reads as a default-constructed value.
    EXPECT_EQ(d.GetParam("Swfbutto"), ParamValue());
    d.AddParam("Swfbutto", "", true, 7);
    d.AddParam("SWFBUTTO", "x", false, 1);  // present already: untouched
    EXPECT_EQ(d.GetParam("swfBUTTO"), (ParamValue{"", true, 7}));
    d.SetParam("swfbutto", "t", false, 9);
    EXPECT_EQ(d.ParamDataSet1.count(), 1);
    // The row keeps the spelling it was first added with, not the spelling SetParam used.
    EXPECT_EQ(d.ParamDataSet1.first()->Type, "Swfbutto");
    EXPECT_EQ(d.GetParam("Swfbutto"), (ParamValue{"t", false, 9}));
    d.DeleteParam("SwfButto");
    EXPECT_TRUE(d.ParamDataSet1.isEmpty());

    // With the flag off, GetPlugin clears both outputs even though a name and a number are stored.
    QString name = "old";
    int number = 5;
    d.SetParam("Plugin", "Beach", false, 3);
    d.GetPlugin(name, number);
    EXPECT_EQ(name, "");
    EXPECT_EQ(number, 0);
    d.SetParam("Plugin", "Beach", true, 3);
    d.GetPlugin(name, number);
    EXPECT_EQ(name, "Beach");
    EXPECT_EQ(number, 3);
}

// All seven print fields are written and read as one; the Headtext key only takes its text from
// them.
TEST(Settings, PrintParamsTravelTogether)
{
    TData1 d;
    d.SetParam("Headtext", "keep", true, 77);
    PrintParams p{true, true, 11, 3, 2, "Book", true};
    d.SetPrintParams(p);
    const PrintParams q = d.GetPrintParams();
    EXPECT_EQ(q.Rows, true);
    EXPECT_EQ(q.Fontsize, 11);
    EXPECT_EQ(q.Printmod, 2);
    EXPECT_EQ(q.Headtext, "Book");
    EXPECT_EQ(q.Fullpage, true);
    EXPECT_EQ(d.GetParam("Headtext").number, 77);  // slots the print window does not use stay
}

// Control texts longer than one row are split across numbered rows; lookups ignore case; a user
// with nothing stored reads as "".
TEST(Settings, ControlTextsAreStoredInChunks)
{
    TData1 d;
    const QString longText(300, 'p');
    d.SetControl("DatabasePath", "USER", "HOST", 4, longText);
    EXPECT_EQ(d.ControlDataSet1.count(), 2);
    // 300 characters = 255 in the first chunk + 45 in chunk 2.
    EXPECT_EQ(d.ControlDataSet1.find({"DatabasePath", 2, "USER", "HOST"})->InfoString.size(), 45);
    EXPECT_EQ(d.GetControlText("databasepath", "user", "host"), longText);
    EXPECT_EQ(d.GetControlNumber("DatabasePath", "USER", "HOST"), 4);
    // A shorter text removes the chunk it no longer needs, leaving one row.
    d.SetControl("DatabasePath", "USER", "HOST", 0, QString(100, 'q'));
    EXPECT_EQ(d.ControlDataSet1.count(), 1);
    EXPECT_EQ(d.GetControlText("DatabasePath", "USER", "HOST"), QString(100, 'q'));
    d.SetControl("DatabasePath", "USER", "HOST", 0, "");  // writes nothing
    EXPECT_EQ(d.GetControlText("DatabasePath", "USER", "HOST"), QString(100, 'q'));
    EXPECT_EQ(d.GetControlText("DatabasePath", "OTHER", "HOST"), "");
}

// Upper-cases and keeps only letters ("jan.de-vries" gives "JANDEVRIES"), gives "X" when nothing
// is left, and is at most 255 characters long.
TEST(Settings, ControlNames)
{
    EXPECT_EQ(controlName("jan.de-vries"), "JANDEVRIES");
    EXPECT_EQ(controlName("--"), "X");
    EXPECT_EQ(controlName(QString(300, 'a')).size(), 255);
    EXPECT_FALSE(loginName().isEmpty());
    EXPECT_FALSE(computerName().isEmpty());
}

// Each settings file writes its table and reads it back unchanged, keyed lookups included.
TEST(SettingsFiles, EachFileRoundTripsItsTable)
{
    ScratchDir dir;
    Table<GraphRow> graphics;
    for (const GraphRow& r : twoPictures())
        graphics.insert(r);
    ASSERT_TRUE(writeGraphicFile(dir.file("g.xml"), graphics));
    Table<GraphRow> g2;
    ASSERT_TRUE(readGraphicFile(dir.file("g.xml"), g2));
    ASSERT_EQ(g2.count(), 2);
    EXPECT_EQ(g2.find({1, "Circle"})->Graphic.pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_EQ(g2.find({0, "Court"})->Graphic.size(), QSize(8, 10));

    Table<ParamRow> params;
    // XML special characters, quotes, a non-ASCII letter, a negative colour and the flag must all
    // come back unchanged.
    params.insert(ParamRow{"Headtext", true, -13, "Play <book> & \"more\" \u00e9"});
    ASSERT_TRUE(writeParamFile(dir.file("p.xml"), params));
    Table<ParamRow> p2;
    ASSERT_TRUE(readParamFile(dir.file("p.xml"), p2));
    // Looked up in upper case: the table's key match ignores case.
    const auto row = p2.find("HEADTEXT");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Htext, params.first()->Htext);
    EXPECT_EQ(row->Color, -13);
    EXPECT_TRUE(row->Filled);

    // Characters XML cannot hold are written as U+FFFD; the file stays readable.
    params.upsert(ParamRow{"Font", false, 0, QString("a") + QChar(0xD800) + "b" + QChar(0x01) + "\r\n\t" +
                                                QChar(0xFFFF) + QString::fromUtf8("\U0001F3D0")});
    // The lone surrogate, U+0001 and U+FFFF each become U+FFFD, while CR, LF, tab and a valid
    // surrogate pair survive.
    ASSERT_TRUE(writeParamFile(dir.file("p.xml"), params));
    ASSERT_TRUE(readParamFile(dir.file("p.xml"), p2));
    EXPECT_EQ(p2.find("Font")->Htext, QString::fromUtf8("a\uFFFDb\uFFFD\r\n\t\uFFFD\U0001F3D0"));

    Table<ControlRow> control;
    control.insert(ControlRow{"DatabasePath", 1, "U", "H", "/home/u/", "0"});
    ASSERT_TRUE(writeControlFile(dir.file("c.cds"), control));
    Table<ControlRow> c2;
    ASSERT_TRUE(readControlFile(dir.file("c.cds"), c2));
    EXPECT_EQ(c2.first()->InfoString, "/home/u/");

    // Damaged files are refused whole.
    for (const char* name : {"g.xml", "p.xml", "c.cds"}) {
        // Dropping the last seven bytes cuts into the end of each file, so the reads below must
        // fail rather than return part of a table.
        QByteArray bytes = readBytes(dir.file(name));
        writeBytes(dir.file(name), bytes.left(bytes.size() - 7));
    }
    EXPECT_FALSE(readGraphicFile(dir.file("g.xml"), g2));
    EXPECT_FALSE(readParamFile(dir.file("p.xml"), p2));
    EXPECT_FALSE(readControlFile(dir.file("c.cds"), c2));
}

// On empty folders the first start creates four files, asks for defaults, writes every default
// setting and says nothing to the coach.
TEST(FirstStart, EmptyMachineGetsEveryFileAndEveryDefault)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    Start s(folders);
    EXPECT_EQ(s.result.createdFiles, 4);
    EXPECT_TRUE(s.result.defaultsNeeded);
    // The start counter begins at 0, with its flag set.
    EXPECT_EQ(s.data.GetParam("Counter"), (ParamValue{"", true, 0}));
    for (const ParamDefault& d : paramDefaults())
        EXPECT_EQ(s.data.GetParam(d.key), (ParamValue{d.text, d.flag, d.number})) << d.key;
    EXPECT_EQ(s.data.GetParam("Court").number, 0x10D8FF);
    EXPECT_EQ(s.data.GetParam("Headtext").text, "Playbook");
    EXPECT_FALSE(s.data.ParamDataSet1.contains("Pdfcabro"));
    // Reads back the graphics file made from the two pictures.
    EXPECT_TRUE(FillGraphDataset(s.data, folders));
    EXPECT_EQ(s.data.GraphDataSet1.count(), 2);
    EXPECT_TRUE(s.front.messages.isEmpty());
}

TEST(FirstStart, LaterStartsCountAndKeepChangedSettings)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    {
        Start s(folders);
        s.data.SetParam("Court", "", true, 0x123456);
        s.data.SetControl("DatabasePath", "U", "H", 0, "/x/");
        ASSERT_TRUE(SaveParamDataset(s.data, folders));
        ASSERT_TRUE(SaveControlDataset(s.data, folders));
    }
    Start second(folders);
    // The second start creates nothing, needs no defaults, counts one earlier start and keeps the
    // saved changes.
    EXPECT_EQ(second.result.createdFiles, 0);
    EXPECT_FALSE(second.result.defaultsNeeded);
    EXPECT_EQ(second.data.GetParam("Counter").number, 1);
    EXPECT_EQ(second.data.GetParam("Court").number, 0x123456);
    EXPECT_EQ(second.data.GetControlText("DatabasePath", "U", "H"), "/x/");
    SaveParamDataset(second.data, folders);

    // Without "vparam.xml" the settings return to their defaults and the pictures are remade.
    QFile::remove(folders.paramFile());
    // Without the settings and graphics files, the third start reports three created files and
    // puts the counter and Court back to their defaults.
    QFile::remove(folders.graphicFile());
    Start third(folders);
    EXPECT_EQ(third.result.createdFiles, 3);
    EXPECT_EQ(third.data.GetParam("Counter").number, 0);
    EXPECT_EQ(third.data.GetParam("Court").number, 0x10D8FF);
    EXPECT_TRUE(FillGraphDataset(third.data, folders));
    EXPECT_EQ(third.data.GraphDataSet1.count(), 2);

    // The counter stops at the largest number instead of wrapping.
    third.data.SetParam("Counter", "", true, std::numeric_limits<int>::max());
    SaveParamDataset(third.data, folders);
    Start fourth(folders);
    EXPECT_EQ(fourth.data.GetParam("Counter").number, std::numeric_limits<int>::max());
}

TEST(FirstStart, DamagedFilesAreMadeAnew)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    {
        Start s(folders);
        SaveParamDataset(s.data, folders);
    }
    // An unreadable settings file is moved to ".damaged" and replaced by defaults; Speed falls
    // back to 20.
    writeBytes(folders.paramFile(), "<broken");
    Start s(folders);
    EXPECT_EQ(readBytes(folders.paramFile() + ".damaged"), "<broken");  // kept for rescue
    EXPECT_EQ(s.result.createdFiles, 0);  // one removed, one created
    EXPECT_TRUE(s.result.defaultsNeeded);
    EXPECT_EQ(s.data.GetParam("Counter").number, 0);
    EXPECT_EQ(s.data.GetParam("Speed").number, 20);
}

// Each bad control row is dropped with its own message: a user name with a space, chunk number
// 101, and an empty name. Only the good row stays.
TEST(FirstStart, ControlRowsWithBadNamesAreDroppedWithAMessage)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    Table<ControlRow> rows;
    rows.insert(ControlRow{"DatabasePath", 1, "USER", "HOST", "/good/", "0"});
    rows.insert(ControlRow{"DatabasePath", 1, "US ER", "HOST", "/bad/", "0"});
    rows.insert(ControlRow{"DatabasePath", 101, "USER", "HOST", "/bad/", "0"});
    rows.insert(ControlRow{"", 1, "USER", "HOST", "/bad/", "0"});
    ASSERT_TRUE(writeControlFile(folders.controlFile(), rows));
    Start s(folders);
    EXPECT_EQ(s.front.messages, QStringList(3, "Something went wrong CDS"));
    EXPECT_EQ(s.data.ControlDataSet1.count(), 1);
}

// Printer names containing "hp" or "Hewlett-Packard" get print mode 1, and others keep 3.
// Resetting the mode to 3 and saving before the next start shows the mode is forced anew each
// time, not read from the file.
TEST(FirstStart, HpPrintersPrintInModeOneAtEveryStart)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    for (const auto& [printer, mode] : {std::pair{"Office hp LaserJet", 1}, std::pair{"Hewlett-Packard", 1},
                                        std::pair{"Brother", 3}, std::pair{"", 3}}) {
        Start s(folders, printer);
        EXPECT_EQ(s.data.GetParam("Printmod").number, mode) << printer;
        // Portrait is asked for once when a printer is named, and never when the name is empty.
        EXPECT_EQ(s.front.portraitCalls, QString(printer).isEmpty() ? 0 : 1);
        s.data.SetParam("Printmod", "", true, 3);
        SaveParamDataset(s.data, folders);
    }
}

// With no stored path, the data folder is chosen and stored. A stored folder is taken with a
// separator added. A folder that is gone falls back to the data folder.
TEST(FirstStart, PlayRootFromStoredPathAndCommandLine)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    TData1 d;
    const QString other = dir.path() + "other";
    ensureFolder(other);
    EXPECT_EQ(choosePlayRoot(d, folders, "U", "H", {}), folders.data);
    EXPECT_EQ(d.GetControlText("DatabasePath", "U", "H"), folders.data);

    d.SetControl("DatabasePath", "U", "H", 0, other);  // no separator at the end: still taken
    EXPECT_EQ(choosePlayRoot(d, folders, "U", "H", {}), other + "/");
    d.SetControl("DatabasePath", "U", "H", 0, dir.path() + "gone/");
    EXPECT_EQ(choosePlayRoot(d, folders, "U", "H", {}), folders.data);

    // "-d" wins for the run only, and only when writable.
    EXPECT_EQ(choosePlayRoot(d, folders, "U", "H", {"prog", "-d", other}), other + "/");
    // The fallback for the missing folder rewrote the stored path, and "-d" did not replace it.
    EXPECT_EQ(d.GetControlText("DatabasePath", "U", "H"), folders.data);
    // A "-d" folder that does not exist is ignored, and an upper-case "-D" is not recognised.
    EXPECT_EQ(choosePlayRoot(d, folders, "U", "H", {"prog", "-d", dir.path() + "gone"}), folders.data);
    EXPECT_EQ(choosePlayRoot(d, folders, "U", "H", {"prog", "-D", other}), folders.data);
}

namespace {

// The settings file as a first start, a change or two and a save leave it.
struct SavedSettings {
    // Declared before `folders`, so the scratch folder exists when `folders` is initialised from
    // it.
    ScratchDir dir;
    Folders folders = scratchFolders(dir);
    // First start, four setting changes and one control path, saved to both files; the Start
    // object is gone once the constructor returns.
    SavedSettings()
    {
        Start s(folders);
        s.data.SetParam("Court", "", true, 0x123456);
        s.data.SetParam("First0", "Ann", false, 1);
        s.data.SetParam("Speed", "", true, 33);
        s.data.SetParam("Yourmai", "ann", false, 0);
        s.data.SetControl("DatabasePath", "U", "H", 0, "/plays/");
        SaveParamDataset(s.data, folders);
        SaveControlDataset(s.data, folders);
    }
};

// Permission bits of a file through POSIX stat, for example 0600, or -1 when stat fails.
int fileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

// Each reader must refuse a pipe, or a link to a device that never ends, in its file's place;
// runIsolated reporting Succeeded means the read returned false there.
TEST(SettingsFiles, OnlyPlainFilesAreReadAndNothingIsWaitedFor)
{
    using Read = std::function<bool(const QString&)>;
    const std::pair<const char*, Read> readers[] = {
        {"vgraphic.xml", [](const QString& p) { Table<GraphRow> t; return readGraphicFile(p, t); }},
        {"vparam.xml", [](const QString& p) { Table<ParamRow> t; return readParamFile(p, t); }},
        {"vcontrol.cds", [](const QString& p) { Table<ControlRow> t; return readControlFile(p, t); }},
    };
    for (const auto& [name, read] : readers) {
        for (const NotAPlainFile kind : {NotAPlainFile::Pipe, NotAPlainFile::LinkToEndlessDevice}) {
            ScratchDir dir;
            putNotAPlainFile(kind, dir.file(name));
            // The binding is copied in: clang lets no lambda name a structured binding.
            EXPECT_EQ(runIsolated([read = read, file = dir.file(name)] { return !read(file); }), Isolated::Succeeded)
                << name << " as " << describe(kind);
        }
    }
    // A link to a plain settings file (a coach who keeps settings elsewhere) is followed.
    ScratchDir dir;
    // A symbolic link to a plain, valid settings file is read like the file itself.
    Table<ParamRow> params;
    params.insert(ParamRow{"Speed", true, 33, ""});
    ASSERT_TRUE(writeParamFile(dir.file("kept.xml"), params));
    ASSERT_TRUE(QFile::link(dir.file("kept.xml"), dir.file("vparam.xml")));
    EXPECT_TRUE(readParamFile(dir.file("vparam.xml"), params));
}

// A pipe or device link where a settings file belongs is moved aside under ".damaged", replaced by
// a plain file, and reported in one message naming the moved path.
TEST(FirstStart, APipeOrADeviceInASettingsFilesPlaceIsSetAsideAndTold)
{
    for (const char* name : {"param", "control"}) {
        for (const NotAPlainFile kind : {NotAPlainFile::Pipe, NotAPlainFile::LinkToEndlessDevice}) {
            SCOPED_TRACE(std::string(name) + " file as " + describe(kind));
            SavedSettings saved;
            const QString path = QString(name) == "param" ? saved.folders.paramFile() : saved.folders.controlFile();
            // First where waiting or growing without end can do no harm.
            putNotAPlainFile(kind, path);
            // Run first in isolation; if that run does not succeed, the in-process run below is
            // skipped for this case.
            const Isolated isolated = runIsolated([&] { Start s(saved.folders); return true; });
            EXPECT_EQ(isolated, Isolated::Succeeded);
            if (isolated != Isolated::Succeeded)
                continue;

            // The isolated run left its own ".damaged" entry; removing it makes the next run use
            // ".damaged" again rather than ".damaged-2".
            const QDir folder = QFileInfo(path).dir();
            for (const QString& left : folder.entryList({"*.damaged*"}, QDir::System | QDir::Files))
                QFile::remove(folder.filePath(left));
            putNotAPlainFile(kind, path);
            Start s(saved.folders);
            EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
            EXPECT_TRUE(QFileInfo(path + ".damaged").isSymLink() || QFileInfo(path + ".damaged").exists());
            EXPECT_EQ(s.front.messages.size(), 1);
            const QString told = s.front.messages.value(0);
            EXPECT_TRUE(told.contains(path + ".damaged")) << told.toStdString();
            // A replaced settings file loses Speed to its default of 20; a replaced control file
            // leaves the saved 33.
            EXPECT_EQ(s.data.GetParam("Speed").number, QString(name) == "param" ? 20 : 33);
        }
    }
}

TEST(FirstStart, ADamagedRowCostsThatSettingAloneAndTheCoachIsTold)
{
    // Rows are written in the order of their keys: Counter, Court, First0, Speed, Yourmai.
    struct Damage {
        const char* what;
        std::function<QByteArray(QByteArray)> apply;
        int speed;  // what "Speed" reads afterwards
    };
    // Byte offset where the Speed row starts, and its length up to but not including the newline.
    const auto speedRow = [](const QByteArray& file) {
        const qsizetype from = file.indexOf("<row Type=\"Speed\"");
        return std::pair{from, file.indexOf('\n', from) - from};
    };
    const Damage damages[] = {
        {"a row without its key", [&](QByteArray f) { return f.replace("Type=\"Speed\"", ""); }, 20},
        {"a number that is none", [&](QByteArray f) {
             // Speed's row is rewritten with a Color that is not a number.
             const auto [at, length] = speedRow(f);
             return f.replace(at, length, "<row Type=\"Speed\" Filled=\"true\" Color=\"fast\" Htext=\"\"/>");
         }, 20},
        {"a row twice", [&](QByteArray f) {
             const auto [at, length] = speedRow(f);
             // A copy of the Speed row with 44 goes right after the original; the first row, 33,
             // is the one kept.
             return f.insert(at + length + 1, f.mid(at, length + 1).replace("33", "44"));
         }, 33},
        {"a file cut short", [&](QByteArray f) { return f.left(speedRow(f).first + 20); }, 20},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        SavedSettings saved;
        const QString path = saved.folders.paramFile();
        const QByteArray damaged = damage.apply(readBytes(path));
        writeBytes(path, damaged);
        Start s(saved.folders);
        EXPECT_EQ(s.data.GetParam("Court").number, 0x123456);
        EXPECT_EQ(s.data.GetParam("First0").text, "Ann");
        EXPECT_EQ(s.data.GetParam("Counter").number, 1);
        EXPECT_EQ(s.data.GetParam("Speed").number, damage.speed);
        EXPECT_EQ(s.data.GetParam("Headtext").text, "Playbook");
        // The damaged bytes are kept exactly as they were.
        EXPECT_EQ(readBytes(path + ".damaged"), damaged);
        EXPECT_EQ(s.front.messages.size(), 1);
        const QString told = s.front.messages.value(0);
        EXPECT_TRUE(told.contains(path + ".damaged")) << told.toStdString();
        Table<ParamRow> rows;
        EXPECT_TRUE(readParamFile(path, rows));  // sound again, with what could be read
    }
}

// A second damage of the same file goes to ".damaged-2" because ".damaged" is taken; messages come
// for the settings file first, then the control file.
TEST(FirstStart, EveryDamagedFileIsKeptAndTold)
{
    SavedSettings saved;
    const QString param = saved.folders.paramFile();
    const QString control = saved.folders.controlFile();
    writeBytes(param, "<first damage");
    Start first(saved.folders);
    writeBytes(param, "<second damage");
    writeBytes(control, "no control table");
    Start second(saved.folders);
    EXPECT_EQ(readBytes(param + ".damaged"), "<first damage");
    EXPECT_EQ(readBytes(param + ".damaged-2"), "<second damage");
    EXPECT_EQ(readBytes(control + ".damaged"), "no control table");
    EXPECT_EQ(second.front.messages.size(), 2);
    const QStringList told = second.front.messages;
    EXPECT_TRUE(told.value(0).contains(param + ".damaged-2")) << told.value(0).toStdString();
    EXPECT_TRUE(told.value(1).contains(control + ".damaged")) << told.value(1).toStdString();
}

// Saves merge key by key: each start writes only what it changed, deletions included, and where
// both changed the same key the later save wins.
TEST(FirstStart, TwoWindowsAtOnceKeepEachOthersChanges)
{
    SavedSettings saved;
    Start first(saved.folders), second(saved.folders);
    first.data.SetParam("Court", "", true, 0x111111);
    first.data.DeleteParam("First0");
    first.data.SetParam("Yourmai", "first", false, 0);
    first.data.SetControl("DatabasePath", "U", "H", 0, QString(300, 'p'));
    second.data.SetParam("Speed", "", true, 55);
    second.data.AddParam("First1", "Bob", false, 2);
    second.data.SetParam("Yourmai", "second", false, 0);
    second.data.SetControl("DatabasePath", "U", "OTHER", 0, "/other/");
    ASSERT_TRUE(SaveParamDataset(first.data, saved.folders));
    ASSERT_TRUE(SaveControlDataset(first.data, saved.folders));
    ASSERT_TRUE(SaveParamDataset(second.data, saved.folders));
    ASSERT_TRUE(SaveControlDataset(second.data, saved.folders));

    Start next(saved.folders);
    EXPECT_EQ(next.data.GetParam("Court").number, 0x111111);
    EXPECT_FALSE(next.data.ParamDataSet1.contains("First0"));
    EXPECT_EQ(next.data.GetParam("Speed").number, 55);
    EXPECT_EQ(next.data.GetParam("First1").text, "Bob");
    EXPECT_EQ(next.data.GetParam("Yourmai").text, "second");  // both changed it: the later save wins
    EXPECT_EQ(next.data.GetControlText("DatabasePath", "U", "H"), QString(300, 'p'));
    EXPECT_EQ(next.data.GetControlText("DatabasePath", "U", "OTHER"), "/other/");

    // A value stored in chunks is replaced whole, never joined from two versions.
    Start third(saved.folders), fourth(saved.folders);
    third.data.SetControl("DatabasePath", "U", "H", 0, "/short/");
    fourth.data.SetControl("DatabasePath", "U", "H", 0, QString(400, 'q'));
    SaveControlDataset(fourth.data, saved.folders);
    // The later save of the short value must not keep the second chunk of the 400-character one.
    SaveControlDataset(third.data, saved.folders);
    EXPECT_EQ(Start(saved.folders).data.GetControlText("DatabasePath", "U", "H"), "/short/");
}

// Settings and control files are created with mode 0600, and each save sets them back to 0600.
TEST(FirstStart, TheCoachsSettingsAreReadableByTheCoachAlone)
{
    ScratchDir dir;
    const Folders folders = scratchFolders(dir);
    Start s(folders);
    EXPECT_EQ(fileMode(folders.paramFile()), 0600);
    EXPECT_EQ(fileMode(folders.controlFile()), 0600);
    // Files an earlier version left open to others are closed at the next save.
    QFile::setPermissions(folders.paramFile(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folders.controlFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    s.data.SetParam("Yourmai", "ann", false, 0);
    ASSERT_TRUE(SaveParamDataset(s.data, folders));
    ASSERT_TRUE(SaveControlDataset(s.data, folders));
    EXPECT_EQ(fileMode(folders.paramFile()), 0600);
    EXPECT_EQ(fileMode(folders.controlFile()), 0600);
    // And so is what is kept of a damaged one.
    writeBytes(folders.paramFile(), "<broken");
    // Even when the damaged file was readable by others, the copy kept under ".damaged" gets 0600.
    QFile::setPermissions(folders.paramFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    Start restart(folders);
    EXPECT_EQ(fileMode(folders.paramFile() + ".damaged"), 0600);
}
