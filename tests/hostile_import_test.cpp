// Imports and restores of hostile files: whatever a file holds, every play
// the playbook had before is still there afterwards, and every play an import
// reports is one the playbook lists, with its header.

#include "files/bounded_read.h"
#include "files/exchange_play.h"
#include "files/leftover_files.h"
#include "files/line_reader.h"
#include "files/play_file_format.h"
#include "files/play_import.h"
#include "files/play_list_file.h"
#include "files/text_codec.h"
#include "store/control_characters.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A conflict answerer for the non-window import code. Every conflict gets the same kind, `answer`,
// and each conflict is kept whole so checks can read its fields, such as `fileOwner`.
class AnsweringFrontEnd : public RecordingFrontEnd {
public:
    // Cancel until a case sets it. The main test sets it only after the case has prepared its
    // file, just before importing.
    ImportAnswer::Kind answer = ImportAnswer::Kind::Cancel;
    QList<ImportConflict> conflicts;
    ImportAnswer resolveImportConflict(const ImportConflict& c) override
    {
        conflicts << c;
        // Only the kind is chosen; the rest of the answer is value-initialized.
        return {answer, {}};
    }
};

// A playbook of its own in a fresh scratch folder. `files` takes references to `data` and `front`,
// and members are built in declaration order, so those two must stay declared above it or it would
// be handed objects not yet constructed.
struct Book {
    ScratchDir dir;
    TData1 data;
    AnsweringFrontEnd front;
    TInterface1 files{data, front};
    // Points the playbook at the scratch folder first, then adds the default parameters, prepares
    // the folders and reads the play list, so even an empty playbook is ready to import into.
    Book()
    {
        files.setPlayRoot(dir.path());
        AddDefaultParams(data);
        files.checkdir(QString());
        files.FillPlayDataset();
    }
    // `dir.path()` is joined straight to `relative`, so relatives are written without a leading
    // separator, as in "data/Serve/Float.~at".
    QString path(const QString& relative) const { return dir.path() + relative; }
    // Writes a play of one sequence whose text tells the play apart.
    void addPlay(const QString& category, const QString& name, const QString& text)
    {
        // Clears whatever play was loaded before, so the saved play holds exactly the one sequence
        // built below.
        data.ClearLoadedPlay();
        SequenceRow s;
        s.Sequence = 1;
        s.Drawingnr = 1;
        s.Text = text;
        data.SequenceDataSet1.insert(s);
        PlayInfo_type info;
        info.Type = "Drill";
        info.Category = category;
        info.Drillname = name;
        data.SetPlayInfo(category, name, info);
        // An ASSERT inside a void helper returns only from this helper on failure; the calling
        // test goes on with the play missing.
        ASSERT_TRUE(files.DBUpdate(category, name));
        // Clears again and rereads the list so the new play is listed and nothing of it stays
        // loaded.
        data.ClearLoadedPlay();
        files.FillPlayDataset();
    }
    // The text of the first sequence, as the play loads.
    QString textOf(const QString& category, const QString& name)
    {
        // Rereads the list before loading so a play written or moved since is found. A play that
        // does not load yields "(not loaded)", so a comparison fails with a readable value.
        files.FillPlayDataset();
        if (files.FillSequenceDataset(category, name) != LoadResult::Loaded)
            return "(not loaded)";
        return data.GetSequenceText(1);
    }
};

// The keyed form of one play, as single-play files, backups and complete lists hold it.
QStringList keyedPlay(const QString& category, const QString& name, const QString& text, int sequences = 1,
                      int introLines = 1)
{
    // With introLines = 1 the intro is the two lines "Intro    = " and "intro line"; a larger
    // count adds further "intro line" lines.
    QStringList lines{"Intro    = "};
    for (int i = 0; i < introLines; ++i)
        lines << "intro line";
    // Every play made here has Type Attack and author Coach K. The main test checks those two on
    // every imported play to show the header came through.
    lines << "Type     = Attack"
          << "Category = " + category << "Playname = " + name << "Nr_seq   = " + QString::number(sequences)
          << "Quality  = 3" << "Nrplayers= 6" << "Nrballs  = 1" << "Agegroup = 2" << "Hide     = 0"
          << "Subcat1  = " << "Subcat2  = " << "Subcat3  = " << "Createdby= Coach K" << "Credate  = 2020-01-02"
          << "Moddate  = 2020-01-02" << "Drilltime= 10" << "Extra1   = ";
    // Each sequence adds seven lines with no parts (Nr_parts = 0), so sequences = 2 adds fourteen
    // lines after the header.
    for (int k = 0; k < sequences; ++k)
        lines << "Animation= No" << "Text     = " << text << "Focus    = " << "" << "Nr_parts = 0"
              << "Extra2   = ";
    return lines;
}

// Lines ended by CR LF, in UTF-8 as files of other playbooks come.
QByteArray utf8Lines(const QStringList& lines)
{
    // Every line, the last included, ends in CR LF: {"a", "b"} gives the bytes "a\r\nb\r\n".
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

QByteArray tvoFile(const QStringList& play)
{
    return utf8Lines(QStringList{"Version  = Tactivo 0.7"} + play);
}

// The announced count is the number of plays unless `count` is given. A given count is written as
// is, so a file can announce -1, a number past any integer, or more plays than it holds.
QByteArray backupFile(const QList<QStringList>& plays, const QString& count = {})
{
    QStringList lines{"Version  = Tactivo 0.7", "Backup   = " + (count.isEmpty() ? QString::number(plays.size()) : count)};
    for (const QStringList& p : plays)
        lines << p;
    return utf8Lines(lines);
}

QByteArray completeList(const QList<std::pair<QString, QString>>& names, const QList<QStringList>& plays)
{
    // A complete list: its header, one tab-separated category and name per play, the count of
    // names, then the keyed plays in full.
    QStringList lines{"Version  = Tactivo 0.7", "Type     = Long", "List name= hostile"};
    for (const auto& [c, n] : names)
        lines << c + "\t" + n;
    lines << "Nr plays = " + QString::number(names.size());
    for (const QStringList& p : plays)
        lines << p;
    return crlf(lines);
}

// A keyed play of one sequence holding one text part, with the texts a coach
// types into the header, the sequence and the part.
struct PlayTexts {
    // Defaults give a valid play Attack / Texts with author Coach K, whose one part has the text
    // "t" in Arial.
    QString category = "Attack", name = "Texts";
    QString subcat1, author = "Coach K", extra1, extra2, text = "t", font = "Arial";
};

// The sequence text is "step" rather than "t", so the only line reading "t" is the part's text.
// The font test relies on this to find the font line in the saved file.
QStringList keyedTextPlay(const PlayTexts& t)
{
    return {"Intro    = ", "intro line", "Type     = Attack", "Category = " + t.category, "Playname = " + t.name,
            "Nr_seq   = 1", "Quality  = 3", "Nrplayers= 6", "Nrballs  = 1", "Agegroup = 2", "Hide     = 0",
            "Subcat1  = " + t.subcat1, "Subcat2  = ", "Subcat3  = ", "Createdby= " + t.author,
            "Credate  = 2020-01-02", "Moddate  = 2020-01-02", "Drilltime= 10", "Extra1   = " + t.extra1,
            "Animation= No", "Text     = ", "step", "Focus    = ", "", "Nr_parts = 1", "Extra2   = " + t.extra2,
            "Graphicnr= 0", "type     = Text", "x1       = 20", "y1       = 30", "x2       = 0", "y2       = 0",
            "thickness = 10", "rotation  = 0", "arrow    = 0", "color    = 0", "color2   = -1",
            "playtext = " + t.text, "fontname = " + t.font, "tagnr    = 1", "level    = 5", "transpar = 0",
            "extra3   = ", "extra4   = "};
}

// Chooses which import routine `importAny` calls.
enum class Kind { Tvo, Backup, List };

// One hostile file: a description that also steers which checks run, the kind of import, how to
// make the file, the answer to every conflict, and whether the import should end as Done.
struct Case {
    const char* what;
    Kind kind;
    // Makes the file in the playbook's scratch folder (the playbook may be prepared too).
    std::function<QString(Book&)> make;
    ImportAnswer::Kind answer = ImportAnswer::Kind::Cancel;
    bool succeeds = true;
    // Further checks on the playbook after the import.
    std::function<void(Book&, const ImportResult&)> check = {};
};

// Twice the sentence, far longer than the play-name width the main test holds every imported name
// to.
const QString kLongName = QString("Attack from the left side with a quick middle and a pipe").repeated(2);  // 114
// Thirty characters, wider than the category column, as the case using it describes.
const QString kLongCategory = "Serve reception and transition";                                            // 30

QString writeFile(Book& b, const QString& name, const QByteArray& bytes)
{
    writeBytes(b.path(name), bytes);
    return b.path(name);
}

// Single-play files and backups return their own ImportResult. A list only reports whether it
// opened, so its result is built here: Opened maps to Done, anything else to Corrupt. The listed
// plays become "category/name" entries, so the shared checks treat all three kinds alike. The
// message and notes of a list result stay empty.
ImportResult importAny(Book& b, Kind kind, const QString& path)
{
    if (kind == Kind::Tvo)
        return ImportTvoFile(b.files, b.data, b.front, path);
    if (kind == Kind::Backup)
        return RestoreBackup(b.files, b.data, b.front, path);
    PlayListEntries list;
    ImportResult r;
    const ListOpenResult opened = OpenLstFile(path, b.files, b.data, b.front, list);
    // A list that did not open is reported as Corrupt, so it can never count as Cancelled.
    r.status = opened == ListOpenResult::Opened ? ImportResult::Status::Done : ImportResult::Status::Corrupt;
    for (const auto& [c, n] : list.plays)
        r.imported << c + "/" + n;
    return r;
}

} // namespace

// Two plays, Attack/Quick and Serve/Jump, are saved before each hostile file. Whatever the file
// holds, both must still be listed and load afterwards. Every play the import names must be listed
// within the column widths and carry the keyed header.
TEST(HostileImport, EveryPlayBeforeStaysAndEveryImportedPlayIsListed)
{
    // Unless a case says otherwise, every conflict is cancelled and the import must end as Done.
    const QList<Case> cases{
        {"a play name wider than the table", Kind::Tvo,
         [](Book& b) { return writeFile(b, "long.tvo", tvoFile(keyedPlay("Attack", kLongName, "imported"))); }},
        {"a category wider than the table", Kind::Tvo,
         [](Book& b) { return writeFile(b, "cat.tvo", tvoFile(keyedPlay(kLongCategory, "Pipe", "imported"))); }},
        {"an intro longer than the scan reads", Kind::Tvo,
         [](Book& b) {
             // Five intro lines more than the scan reads; the check expects the stored intro to
             // hold exactly kMaxIntroLines lines.
             return writeFile(b, "intro.tvo",
                              tvoFile(keyedPlay("Attack", "Long intro", "imported", 1, playfile::kMaxIntroLines + 5)));
         },
         ImportAnswer::Kind::Cancel, true,
         [](Book& b, const ImportResult&) {
             PlayInfo_type info;
             b.data.GetPlayInfo("Attack", "Long intro", info);
             // Lines are joined by CR LF, so the count of separators plus one is the count of
             // lines: "a\r\nb\r\nc" has two separators and three lines.
             EXPECT_EQ(info.Intro.count("\r\n") + 1, playfile::kMaxIntroLines);
         }},
        {"long names in a backup, replacing all", Kind::Backup,
         [](Book& b) {
             return writeFile(b, "long.bak",
                              backupFile({keyedPlay("Attack", kLongName, "one"),
                                          keyedPlay(kLongCategory, kLongName, "two")}));
         },
         ImportAnswer::Kind::ReplaceAll},
        {"long names in a complete list", Kind::List,
         [](Book& b) {
             return writeFile(b, "long.clt", completeList({{"Attack", kLongName}, {kLongCategory, "It's it"}},
                                                          {keyedPlay("Attack", kLongName, "one"),
                                                           keyedPlay(kLongCategory, "It's it", "two")}));
         },
         ImportAnswer::Kind::ReplaceAll, true,
         [](Book&, const ImportResult& r) { EXPECT_EQ(r.imported.size(), 2); }},
        {"a backup holding a play twice, replacing all", Kind::Backup,
         [](Book& b) {
             // The play exists before the backup replaces it twice. The second copy must win,
             // while the ".~at" copy must still hold the text from before the import, not the
             // first imported copy.
             b.addPlay("Serve", "Float", "before");
             return writeFile(b, "twice.bak",
                              backupFile({keyedPlay("Serve", "Float", "first"), keyedPlay("Serve", "Float", "second")}));
         },
         ImportAnswer::Kind::ReplaceAll, true,
         [](Book& b, const ImportResult&) {
             EXPECT_EQ(b.textOf("Serve", "Float"), "second");
             EXPECT_TRUE(readBytes(b.path("data/Serve/Float.~at")).contains("before"));
         }},
        {"a backup holding a play twice in other letter case", Kind::Backup,
         [](Book& b) {
             // The second copy differs only in letter case. The check requires only that the text
             // from before survives in the ".~at" copy.
             b.addPlay("Serve", "Float", "before");
             return writeFile(b, "case.bak",
                              backupFile({keyedPlay("Serve", "Float", "first"), keyedPlay("SERVE", "FLOAT", "second")}));
         },
         ImportAnswer::Kind::ReplaceAll, true,
         [](Book& b, const ImportResult&) {
             EXPECT_TRUE(readBytes(b.path("data/Serve/Float.~at")).contains("before"));
         }},
        {"a backup holding names alike once cleaned", Kind::Backup,
         [](Book& b) {
             // "Fl:oat" and "Float" come out under one name once cleaned, so only one imported
             // entry is expected.
             b.addPlay("Serve", "Float", "before");
             return writeFile(b, "alike.bak",
                              backupFile({keyedPlay("Serve", "Fl:oat", "first"), keyedPlay("Serve", "Float", "second")}));
         },
         ImportAnswer::Kind::ReplaceAll, true,
         [](Book& b, const ImportResult& r) {
             EXPECT_TRUE(readBytes(b.path("data/Serve/Float.~at")).contains("before"));
             EXPECT_EQ(r.imported, QStringList{"Serve/Float"});  // the later play took the file
         }},
        {"a play whose file another play owns, without an answer", Kind::Tvo,
         [](Book& b) {
             // Makes a file whose folder and header disagree: it sits under Serve, but its header
             // says Other / Xplay. Importing Serve / Xplay then meets a file owned by another
             // play.
             b.addPlay("Other", "Xplay", "owner");
             // The file stands in the folder of Serve while its header says Other.
             QDir().mkpath(b.path("data/Serve"));
             EXPECT_TRUE(QFile::rename(b.path("data/Other/Xplay.dat"), b.path("data/Serve/Xplay.dat")));
             // Rereads the list after the move so the playbook sees the file where it now lies.
             b.files.FillPlayDataset();
             return writeFile(b, "owner.tvo", tvoFile(keyedPlay("Serve", "Xplay", "imported")));
         },
         ImportAnswer::Kind::Cancel, false,
         [](Book& b, const ImportResult&) {
             // Exactly one question is asked. It names the play the file belongs to, and with
             // Cancel the owner's text is left as it was.
             ASSERT_EQ(b.front.conflicts.size(), 1);
             EXPECT_EQ(b.front.conflicts[0].fileOwner, "Other / Xplay");
             EXPECT_EQ(b.textOf("Other", "Xplay"), "owner");
         }},
        {"a play whose file another play owns, in a backup, skipping", Kind::Backup,
         [](Book& b) {
             b.addPlay("Other", "Xplay", "owner");
             QDir().mkpath(b.path("data/Serve"));
             EXPECT_TRUE(QFile::rename(b.path("data/Other/Xplay.dat"), b.path("data/Serve/Xplay.dat")));
             b.files.FillPlayDataset();
             return writeFile(b, "owner.bak", backupFile({keyedPlay("Serve", "Xplay", "imported"),
                                                          keyedPlay("Serve", "Other play", "imported")}));
         },
         ImportAnswer::Kind::SkipAll, true,
         [](Book& b, const ImportResult& r) {
             // SkipAll leaves the conflicting play out while the other play in the same backup
             // comes in.
             EXPECT_EQ(r.imported, QStringList{"Serve/Other play"});
             EXPECT_EQ(b.textOf("Other", "Xplay"), "owner");
         }},
        {"a count of -1", Kind::Backup,
         [](Book& b) { return writeFile(b, "minus.bak", backupFile({keyedPlay("A", "B", "x")}, "-1")); },
         ImportAnswer::Kind::Cancel, false},
        {"a count past any number", Kind::Backup,
         [](Book& b) { return writeFile(b, "huge.bak", backupFile({keyedPlay("A", "B", "x")}, "99999999999")); },
         ImportAnswer::Kind::Cancel, false},
        {"more sequences than a play can have", Kind::Tvo,
         [](Book& b) {
             // One sequence past kMaxSequences: the single-play file is refused as a whole.
             return writeFile(b, "many.tvo", tvoFile(keyedPlay("A", "Many", "x", playfile::kMaxSequences + 1)));
         },
         ImportAnswer::Kind::Cancel, false},
        {"a backup with a play of too many sequences among good ones", Kind::Backup,
         [](Book& b) {
             // The bad play in the middle is refused by name, and the good plays on either side
             // still come in. The status is still not Done.
             return writeFile(b, "many.bak",
                              backupFile({keyedPlay("A", "Good 1", "x"),
                                          keyedPlay("A", "Many", "x", playfile::kMaxSequences + 1),
                                          keyedPlay("A", "Good 2", "x")}));
         },
         ImportAnswer::Kind::Cancel, false,
         [](Book&, const ImportResult& r) {
             EXPECT_EQ(r.imported, (QStringList{"A/Good 1", "A/Good 2"}));
             ASSERT_EQ(r.refused.size(), 1);
             EXPECT_TRUE(r.refused[0].contains("A / Many"));
         }},
        {"a backup holding one play larger than any play", Kind::Backup,
         [](Book& b) {
             // Built by hand: a backup announcing two plays, a small first play, then the second
             // play's header up to its text line, followed by more text than any play may have.
             const QString path = b.path("big.bak");
             QFile f(path);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(backupFile({keyedPlay("A", "Before", "x")}, "2"));
             QStringList head = keyedPlay("A", "Huge", "x");
             // Keeps the lines up to and including "Text     = ", so the endless text is the
             // sequence's text.
             head.resize(head.indexOf("Text     = ") + 1);
             f.write(crlf(head));
             // Short lines past the largest play there is: a text no play has.
             const QByteArray lines = QByteArray("line\r\n").repeated(1 << 16);
             // Stops once more than kLargestImportedPlay bytes are written. The total is the next
             // multiple of 65536 above that size, so it is always past the limit.
             for (qint64 written = 0; written <= kLargestImportedPlay; written += 1 << 16)
                 f.write(lines.left(1 << 16));
             f.write(crlf({"Focus    = ", "", "Nr_parts = 0", "Extra2   = "}));
             return path;
         },
         ImportAnswer::Kind::Cancel, false,
         [](Book& b, const ImportResult& r) {
             // The play before the oversized one is in, and the message names both the limit and
             // the play.
             EXPECT_EQ(r.imported, QStringList{"A/Before"});
             EXPECT_TRUE(r.message.contains("larger than")) << r.message.toStdString();
             EXPECT_TRUE(r.message.contains("A / Huge")) << r.message.toStdString();
             EXPECT_FALSE(b.data.PlayExists("A", "Huge"));
         }},
        {"a single-play file larger than any play", Kind::Tvo,
         [](Book& b) {
             // A valid file grown to one byte past the limit. Qt fills the extension with zero
             // bytes.
             const QString path = writeFile(b, "big.tvo", tvoFile(keyedPlay("A", "Huge", "x")));
             QFile f(path);
             EXPECT_TRUE(f.resize(kLargestImportedPlay + 1));  // sparse: no disk is used
             return path;
         },
         ImportAnswer::Kind::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh playbook, so no case sees what another left behind.
        Book b;
        b.addPlay("Attack", "Quick", "kept");
        b.addPlay("Serve", "Jump", "kept");
        const QString file = c.make(b);
        // Set after `make`, so plays prepared by `addPlay` are unaffected; it holds for every
        // conflict of the import.
        b.front.answer = c.answer;
        // `make` may have moved files on disk, so the list is reread before the snapshot of plays
        // taken next.
        b.files.FillPlayDataset();
        QStringList before;
        for (const PlayRow& r : b.data.PlayDataset1.rows())
            before << r.Category + "/" + r.Drillname;

        // The checks below run whatever the status, so a failed import must still leave every
        // earlier play in place.
        const ImportResult r = importAny(b, c.kind, file);
        EXPECT_EQ(r.status == ImportResult::Status::Done, c.succeeds) << r.message.toStdString();
        // A failure says why, unless the coach chose to stop.
        if (!c.succeeds && c.kind != Kind::List && r.status != ImportResult::Status::Cancelled) {
            // Lists are left out of this check because `importAny` gives them no message.
            EXPECT_FALSE(r.message.isEmpty());
        }
        // Case-specific checks run before the shared ones and before the list is reread.
        if (c.check)
            c.check(b, r);

        b.files.FillPlayDataset();
        // Every play of before is still listed and loads; replaced ones keep their old file as ".~at".
        for (const QString& play : before) {
            // Only the first slash splits: "Serve/Fl/oat" gives category "Serve" and name
            // "Fl/oat".
            const QString category = play.section('/', 0, 0), name = play.section('/', 1);
            EXPECT_TRUE(b.data.PlayExists(category, name)) << play.toStdString();
            EXPECT_EQ(b.files.FillSequenceDataset(category, name), LoadResult::Loaded) << play.toStdString();
            // The list is reread after each load, as `textOf` does, before the next play is looked
            // up.
            b.files.FillPlayDataset();
        }
        // Every play the import names is listed, under the name it was given, with its header.
        for (const QString& play : r.imported) {
            const QString category = play.section('/', 0, 0), name = play.section('/', 1);
            EXPECT_TRUE(b.data.PlayExists(category, name)) << play.toStdString();
            // Imported names that were too long must have been cut to the column widths.
            EXPECT_LE(category.size(), kCategoryWidth);
            EXPECT_LE(name.size(), kPlayNameWidth);
            PlayInfo_type info;
            b.data.GetPlayInfo(category, name, info);
            EXPECT_EQ(info.Type, "Attack") << play.toStdString();
            EXPECT_EQ(info.Createdby, "Coach K") << play.toStdString();
        }
        // The names that were cut were told.
        if (c.kind != Kind::List && (QString(c.what).contains("wider") || QString(c.what).contains("long names"))) {
            // Which cases get this check rests on their descriptions containing "wider" or "long
            // names", so renaming a case changes what is checked.
            EXPECT_FALSE(r.notes.isEmpty());
        }
    }
}

// A name stored cut stays reachable by its full form. The stored Drillname is a prefix of the long
// name within kPlayNameWidth, and removing by the full key finds the row.
TEST(HostileImport, OneKeyFormFindsAPlayByItsFullName)
{
    // A name stored cut is found by the name it was stored under, cut or not.
    TData1 data;
    PlayInfo_type info;
    info.Type = "Drill";
    info.Createdby = "Coach";
    data.SetPlayInfo(kLongCategory, kLongName, info);
    EXPECT_TRUE(data.PlayExists(kLongCategory, kLongName));
    PlayInfo_type got;
    data.GetPlayInfo(kLongCategory, kLongName, got);
    EXPECT_EQ(got.Type, "Drill");
    EXPECT_EQ(got.Createdby, "Coach");
    EXPECT_TRUE(kLongName.startsWith(got.Drillname));
    EXPECT_LE(got.Drillname.size(), kPlayNameWidth);
    EXPECT_TRUE(data.PlayDataset1.remove({kLongCategory, kLongName}));
}

TEST(HostileImport, CutNamesNeverEndInBlanksOrHalfCharacters)
{
    // Fifty-one characters. The cut falls inside the trailing " b", and the blank it leaves at the
    // end is dropped as well.
    QString name = QString(49, 'a') + " b";
    fitKeyText(name, kPlayNameWidth);
    EXPECT_EQ(name, QString(49, 'a'));
    // The emoji takes two UTF-16 units, with the first at place 50. Cutting there would keep half
    // of it, so the whole character goes.
    QString emoji = QString(49, 'a') + QString::fromUtf8("\xF0\x9F\x8F\x90") + "c";  // a surrogate pair at 50
    fitKeyText(emoji, kPlayNameWidth);
    EXPECT_EQ(emoji, QString(49, 'a'));
    // A name within the width keeps its trailing blank: only a cut name is trimmed.
    QString shortName = "Ends in a blank ";
    fitKeyText(shortName, kPlayNameWidth);
    EXPECT_EQ(shortName, "Ends in a blank ");  // a name that fits is left as it is
    // Every other field is cut between characters too.
    QString field = QString(24, 'a') + QString::fromUtf8("\xF0\x9F\x8F\x90");
    // Twenty-four letters plus two units make 26. A cut at 25 would split the pair, so the text
    // ends after the letters.
    fitText(field, 25);
    EXPECT_EQ(field, QString(24, 'a'));
}

// A received play whose texts are longer than the playbook keeps them: each is
// cut between two characters (an emoji across the last place is left out, not
// halved into a "?"), and the coach is told what was cut, where and to what.
TEST(HostileImport, TextsLongerThanThePlaybookKeepsAreCutBetweenCharactersAndTold)
{
    // One character that takes two UTF-16 units, placed where a cut would split it.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x90");
    // The first `width - 1` places, then an emoji over the last one, then the rest.
    auto across = [&](const QString& start, int width) {
        return start + QString(width - 1 - start.size(), 'x') + emoji + " and what the coach wrote after it";
    };
    struct Field {
        const char* told;  // as the note names it
        int width;
        // A pointer to the PlayTexts member the row overlong-fills, so one loop covers every
        // field.
        QString PlayTexts::*member;
        std::function<QString(Book&)> stored;  // as the playbook reads it back
    };
    const Field fields[] = {
        {"the first sub-category to 25 characters", kSubcategoryWidth, &PlayTexts::subcat1,
         [](Book& b) { PlayInfo_type i; b.data.GetPlayInfo("Attack", "Texts", i); return i.Subcat1; }},
        {"the author to 20 characters", kAuthorWidth, &PlayTexts::author,
         [](Book& b) { PlayInfo_type i; b.data.GetPlayInfo("Attack", "Texts", i); return i.Createdby; }},
        {"the reserved text to 50 characters", kReservedFieldWidth, &PlayTexts::extra1,
         [](Book& b) { PlayInfo_type i; b.data.GetPlayInfo("Attack", "Texts", i); return i.Extra1; }},
        {"the reserved text of sequence 1 to 50 characters", kReservedFieldWidth, &PlayTexts::extra2,
         [](Book& b) { return b.data.GetSequenceExtra(1); }},
        {"the text of part 1 of sequence 1 to 255 characters", kPartTextWidth, &PlayTexts::text,
         [](Book& b) { return b.data.DrawingParts(b.data.GetDrawingnr(1)).at(0).tekst; }},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.told);
        Book b;
        PlayTexts texts;
        // A rotation block first, as the reserved texts carry one, then the coach's own text.
        texts.*f.member = across(f.width == kReservedFieldWidth ? "{R1|1r}" : "", f.width);
        const QString value = texts.*f.member;
        const ImportResult r =
            ImportTvoFile(b.files, b.data, b.front, writeFile(b, "texts.tvo", tvoFile(keyedTextPlay(texts))));
        ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
        // One note per cut field. It names the play and ends with the field's own description, and
        // the front end was shown the same notes as messages.
        ASSERT_EQ(r.notes.size(), 1);
        EXPECT_TRUE(r.notes[0].contains("the play Attack / Texts")) << r.notes[0].toStdString();
        EXPECT_TRUE(r.notes[0].endsWith(f.told)) << r.notes[0].toStdString();
        EXPECT_EQ(b.front.messages, r.notes);
        b.files.FillPlayDataset();
        ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Texts"), LoadResult::Loaded);
        // The first width − 1 places survive; the emoji across the last place is dropped whole
        // rather than halved.
        EXPECT_EQ(f.stored(b), value.left(f.width - 1));
    }
    // Texts that fit are kept whole and nothing is told.
    Book b;
    PlayTexts fits;
    // Seven block characters, width − 9 x's and two units for the emoji add up to exactly the
    // width: for width 50 that is 7 + 41 + 2 = 50, so nothing is cut.
    fits.extra1 = "{R1|1r}" + QString(kReservedFieldWidth - 9, 'x') + emoji;
    const ImportResult r =
        ImportTvoFile(b.files, b.data, b.front, writeFile(b, "fits.tvo", tvoFile(keyedTextPlay(fits))));
    ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
    // A text that fits exactly yields no note at all.
    EXPECT_TRUE(r.notes.isEmpty());
    b.files.FillPlayDataset();
    PlayInfo_type info;
    b.data.GetPlayInfo("Attack", "Texts", info);
    EXPECT_EQ(info.Extra1, fits.extra1);
}

// A font name goes into vector drawings inside quotes: read from a play file
// or a received play, it keeps only what a font family is made of.
TEST(HostileImport, FontNamesKeepOnlyWhatAFamilyIsMadeOf)
{
    struct Case {
        QString read, kept;
    };
    const QString otherScripts = QString::fromUtf8("Fran\u00e7ais \u65b0\u7d30\u660e\u9ad4");
    // As the expected values show, letters of any script, digits, blanks, hyphens and underscores
    // are kept. Other signs are dropped, the gap a dropped sign leaves collapses to one blank, and
    // a blank at the end goes: "Arial & Sons; {x} ?#%" becomes "Arial Sons x".
    const Case cases[] = {
        {"Times New Roman", "Times New Roman"},
        {"DejaVu Sans-Bold_2", "DejaVu Sans-Bold_2"},
        {otherScripts, otherScripts},
        {R"x(Arial" onfocus="alert(1)" autofocus=")x", "Arial onfocusalert1 autofocus"},
        {R"x(Arial'/><script>alert('x')</script>)x", "Arialscriptalertxscript"},
        {"Arial & Sons; {x} ?#%", "Arial Sons x"},
        {"\"'<>&", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read.toStdString());
        Book b;
        PlayTexts texts;
        texts.font = c.read;
        const ImportResult r =
            ImportTvoFile(b.files, b.data, b.front, writeFile(b, "font.tvo", tvoFile(keyedTextPlay(texts))));
        ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
        b.files.FillPlayDataset();
        ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Texts"), LoadResult::Loaded);
        // The first pass goes through the import path.
        EXPECT_EQ(b.data.DrawingParts(1).at(0).fontname, c.kept) << "from the received play";
        // The play file of a shared playbook may say anything as well.
        const QString file = b.path("data/Attack/Texts.dat");
        // The second pass writes the raw font name straight into the saved play file, so the load
        // path must filter it too.
        QStringList lines = QString::fromUtf8(readBytes(file)).split("\r\n");
        // indexOf gives −1 when "t" is missing, which makes `at` zero; the check below stops
        // there.
        const qsizetype at = lines.indexOf("t") + 1;  // the part's text, then its font
        ASSERT_GT(at, 0);
        lines[at] = c.read;
        writeBytes(file, lines.join("\r\n").toUtf8());
        b.files.FillPlayDataset();
        ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Texts"), LoadResult::Loaded);
        EXPECT_EQ(b.data.DrawingParts(1).at(0).fontname, c.kept) << "from the play file";
    }
}

// Names that would act on whatever shows them (a terminal, a list) are refused:
// C1 controls and bidi overrides and isolates. (C0 controls never get as far:
// a name is one line, and they are dropped from it.)
TEST(HostileImport, NamesWithControlCharactersAreRefused)
{
    const struct {
        const char* what;
        QString category, name, shown;
    } cases[] = {
        {"a C1 CSI in a name", "Attack", QString::fromUtf8("Clear\u009b2J"), "Attack / Clear\\u009b2J"},
        {"a C1 OSC in a category", QString::fromUtf8("Serve\u009d52;c;eA=="), "Float", "Serve\\u009d52;c;eA== / Float"},
        {"a right-to-left override", "Attack", QString::fromUtf8("Pipe\u202Egnp.exe"), "Attack / Pipe\\u202egnp.exe"},
        {"a right-to-left isolate", "Attack", QString::fromUtf8("\u2067Quick"), "Attack / \\u2067Quick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        PlayTexts texts;
        texts.category = c.category;
        texts.name = c.name;
        const ImportResult single =
            ImportTvoFile(b.files, b.data, b.front, writeFile(b, "name.tvo", tvoFile(keyedTextPlay(texts))));
        // A single-play file with such a name is refused as a whole.
        EXPECT_EQ(single.status, ImportResult::Status::Corrupt);
        EXPECT_TRUE(single.imported.isEmpty());
        // In a backup the play is left out, said with its name made visible, and the others come in.
        PlayTexts good;
        good.name = "Good";
        // The same play inside a backup, next to a good one.
        const QString bak = writeFile(b, "name.bak", backupFile({keyedTextPlay(texts), keyedTextPlay(good)}));
        const ImportResult backup = RestoreBackup(b.files, b.data, b.front, bak);
        EXPECT_EQ(backup.imported, QStringList{"Attack/Good"});
        ASSERT_EQ(backup.refused.size(), 1);
        // The refusal starts with the play's visible name and the backup's full path.
        EXPECT_TRUE(backup.refused[0].startsWith("The play " + c.shown + " in the file " + bak))
            << backup.refused[0].toStdString();
        b.files.FillPlayDataset();
        // Nothing listed afterwards may hold a control character, whichever route the name came in
        // by.
        for (const PlayRow& row : b.data.PlayDataset1.rows())
            EXPECT_FALSE(holdsControlCharacter(row.Category + row.Drillname)) << row.Drillname.toStdString();
    }
}

// A backup that is corrupt is told in a sentence that names the file and says
// where it is corrupt; the plays before the fault are in.
TEST(HostileImport, ACorruptBackupIsToldInASentenceThatSaysWhere)
{
    const QStringList one = keyedPlay("A", "One", "x"), two = keyedPlay("A", "Two", "x");
    // Play two minus every line starting with `key`, so exactly one header field is missing.
    auto without = [&](const QString& key) {
        QStringList lines = two;
        lines.removeIf([&](const QString& l) { return l.startsWith(key); });
        return lines;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString fault;
        // By default only the play before the damaged one is expected in.
        QStringList imported = {"A/One"};
    } cases[] = {
        {"fewer plays than it announces", backupFile({one, two}, "3"), "it announces 3 plays but holds 2",
         {"A/One", "A/Two"}},
        {"a play without its category", backupFile({one, without("Category =")}), "play 2 has no category"},
        {"a play without its name", backupFile({one, without("Playname =")}), "play 2 has no name"},
        {"a play without its number of sequences", backupFile({one, without("Nr_seq   =")}),
         "the play A / Two has no number of sequences"},
        {"a play that stops inside its text", backupFile({one, two.mid(0, two.indexOf("Text     = ") + 1)}),
         "it ends inside the play A / Two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        const QString path = writeFile(b, "bad.bak", c.bytes);
        const ImportResult r = RestoreBackup(b.files, b.data, b.front, path);
        EXPECT_EQ(r.status, ImportResult::Status::Corrupt);
        // The exact sentence: the path, then where the damage lies, with plays numbered from one
        // in the file.
        EXPECT_EQ(r.message, "The file " + path + " is corrupt: " + c.fault);
        // The message is shown once, through the front end, and nothing else is shown.
        EXPECT_EQ(b.front.messages, QStringList{r.message});
        // For the miscounted backup both plays are in, because the damage is found only after the
        // last play.
        EXPECT_EQ(r.imported, c.imported);
    }
}

// A file read in pieces must give the same lines, end flags and past-end flags as the whole
// decoded text. The cases are a first character needing two bytes, bytes no UTF-8 text has, one
// character whose two bytes lie on either side of 256 KiB, lone CRs, no final line end, and an
// empty file.
TEST(HostileImport, StreamedLinesReadAsTheWholeTextReads)
{
    ScratchDir dir;
    // UTF-8 text, Windows-1252 text, a character cut by a read piece, lone CRs, no final line end.
    const QList<QByteArray> files{
        "Version\r\nÄpfel \xC3\xA9t\xC3\xA9\r\n\r\nlast",
        "caf\xE9\r\n\x80uro\nend\r\n",
        QByteArray(256 * 1024 - 1, 'x') + "\xC3\xA9\r\nnext\r\n",
        QByteArray(300 * 1024, 'y') + "\r\n\r\r\nz",
        "",
    };
    for (const QByteArray& bytes : files) {
        writeBytes(dir.file("f.txt"), bytes);
        LineReader whole(decodeText(bytes));
        // The second argument is the largest file size accepted in bytes: 1 MiB takes every file
        // here, while 4 refuses the 17-byte file at the end.
        LineReader streamed = LineReader::fromFile(dir.file("f.txt"), 1 << 20);
        ASSERT_TRUE(streamed.isOpen());
        // Eight calls run past the last line of every file, so the flags must also agree after the
        // end.
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(streamed.atEnd(), whole.atEnd()) << i;
            EXPECT_EQ(streamed.next(), whole.next()) << i;
            EXPECT_EQ(streamed.pastEnd(), whole.pastEnd()) << i;
        }
    }
    // A budget ends the reading as the end of the file would.
    writeBytes(dir.file("b.txt"), QByteArray("one\r\ntwo\r\nthree\r\n"));
    LineReader in = LineReader::fromFile(dir.file("b.txt"), 1 << 20);
    // "one\r\n" and "two\r\n" take 10 bytes, so the budget is spent after two lines. The third
    // read acts as the end of the file: it gives an empty line, and both overBudget and pastEnd
    // are set.
    in.setBudget(10);
    EXPECT_EQ(in.next(), "one");
    EXPECT_EQ(in.next(), "two");
    EXPECT_EQ(in.next(), "");
    EXPECT_TRUE(in.overBudget());
    EXPECT_TRUE(in.pastEnd());
    EXPECT_FALSE(LineReader::fromFile(dir.file("b.txt"), 4).isOpen());
}

// Leftover names, as the cases show, are ".tactivo-save-" followed by exactly six letters or
// digits. Four or seven characters, a hyphen, a recent file, and anything else in the folders all
// stay.
TEST(HostileImport, LeftoversOfKilledSavesGoAtTheNextStart)
{
    ScratchDir dir;
    ScratchDir outside;
    const QStringList ours{"Serve/.tactivo-save-a1B2c3", "Attack/.tactivo-save-ZZZZZZ"};
    // A coach's own files with names like a save's, a save still running, and
    // what older saves left (no longer provably ours): all stay.
    const QStringList others{"Serve/Float.dat", "Serve/Float.~at", "Serve/notes.txt", "Serve/Fast break.dat.backup",
                             "Serve/X.DAT.Coach1", "Serve/Float.dat.a1B2c3", "Serve/Float.dat.new",
                             "Serve/Float.~at.tmp", "Serve/.tactivo-save-a1B2", "Serve/.tactivo-save-a1B2c3d",
                             "Serve/.tactivo-save-a1-2c3", "Serve/Float.corrupt", "Serve/.tactivo-save-recent"};
    // Each file is written under data/ in its category folder, so the sweep starts from the
    // playbook's data folder.
    for (const QString& f : ours + others)
        writeBytes(dir.file("data/" + f), "x");
    // Outside the playbook, reached through a linked category folder and a
    // linked file of a leftover's name: neither is followed.
    writeBytes(outside.file("Linked/.tactivo-save-abcdef"), "theirs");
    writeBytes(outside.file("target"), "theirs");
    // A category folder that is a link to a folder outside, holding a file with a leftover's name.
    ASSERT_TRUE(QFile::link(outside.file("Linked"), dir.file("data/Linked")));
    // A link inside Serve whose own name has the leftover form, pointing at a file outside.
    ASSERT_TRUE(QFile::link(outside.file("target"), dir.file("data/Serve/.tactivo-save-link00")));
    // Old enough, except the one a running save may still be writing.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    // Everything is aged by an hour except ".tactivo-save-recent", which stays as new as a save
    // still being written.
    for (const QString& f : ours + others + QStringList{"../outside"}) {
        if (f == "Serve/.tactivo-save-recent" || f.startsWith(".."))
            continue;
        QFile file(dir.file("data/" + f));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The outside files are aged too, so only the links, not the age, keep them.
    for (const QString& f : {outside.file("Linked/.tactivo-save-abcdef"), outside.file("target")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Exactly the two names in `ours` are removed, and the return value counts them.
    EXPECT_EQ(removeLeftoverSaveFiles(dir.file("data")), ours.size());
    for (const QString& f : ours)
        EXPECT_FALSE(QFile::exists(dir.file("data/" + f))) << f.toStdString();
    for (const QString& f : others)
        EXPECT_TRUE(QFile::exists(dir.file("data/" + f))) << f.toStdString();
    EXPECT_EQ(readBytes(outside.file("Linked/.tactivo-save-abcdef")), "theirs");
    EXPECT_EQ(readBytes(outside.file("target")), "theirs");
    // The link itself is still there as a link: it was neither removed nor replaced.
    EXPECT_TRUE(QFileInfo(dir.file("data/Serve/.tactivo-save-link00")).isSymLink());
}

// An old file carries no tag numbers. A part takes the tag of the first unused part with the same
// symbol in the previous sequence; otherwise it gets the next new tag.
TEST(HostileImport, ReadingManySequencesGivesTheTagsTheRuleGives)
{
    // An old file: tags come from the previous sequence's same symbols, else new.
    Book b;
    // The header stops at Createdby, and parts have no tag or level lines, as a file of this
    // version is written.
    QStringList lines{"Version  = Tactivo 0.6", "Intro    = ", "", "Type     = Drill", "Category = Old",
                      "Playname = Tags", "Nr_seq   = 3", "Quality  = 0", "Nrplayers= 0", "Nrballs  = 0",
                      "Agegroup = 0", "Hide     = 0", "Subcat1  = ", "Subcat2  = ", "Subcat3  = ", "Createdby= "};
    const QStringList symbols[] = {{"Circle", "Circle", "Ball"}, {"Circle", "Ball", "Circle", "Circle"},
                                   {"ball", "Circle"}};
    for (const QStringList& parts : symbols) {
        // Seven lines per sequence; the Nr_parts line gives the count of parts that follow.
        lines << "Animation= No" << "Text     = " << "t" << "Focus    = " << "" << "Nr_parts = " + QString::number(parts.size());
        for (const QString& type : parts)
            lines << "Graphicnr= 1" << "type     = " + type << "x1       = 1" << "y1       = 1" << "x2       = 0"
                  << "y2       = 0" << "thickness = 0" << "rotation  = 0" << "arrow    = 0" << "color    = 0"
                  << "playtext = " << "fontname = ";
    }
    // The version line is already first in `lines`, so it goes through `crlf` and not `tvoFile`.
    const ImportResult r = ImportTvoFile(b.files, b.data, b.front, writeFile(b, "tags.tvo", crlf(lines)));
    ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
    ASSERT_EQ(b.files.FillSequenceDataset("Old", "Tags"), LoadResult::Loaded);
    QList<int> tags;
    for (int k = 1; k <= 3; ++k)
        for (const PartRow& p : b.data.DrawingParts(b.data.GetDrawingnr(k)))
            tags << p.tagnr;
    // Sequence 1 takes new tags 1, 2, 3. In sequence 2 the Circles take 1 and then 2, the Ball
    // takes 3, and the third Circle finds no Circle left and gets new tag 4. In sequence 3 "ball"
    // takes 3 despite its letter case, and the Circle takes 1.
    EXPECT_EQ(tags, (QList<int>{1, 2, 3, 1, 3, 2, 4, 3, 1}));
}
