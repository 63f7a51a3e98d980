// Play list files: short and complete lists written and read back, damaged
// lists, lists naming plays the playbook lacks, and complete lists whose plays
// the playbook has already.

#include "files/exchange_play.h"
#include "files/play_list_file.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Answers questions and import conflicts as told, and records them.
class ListFrontEnd : public RecordingFrontEnd {
public:
    // The answer returned to every question; every question text is recorded.
    bool answer = true;
    QStringList questions;
    // Answers are used in order; when none are left, a default-constructed ImportAnswer is
    // returned.
    QList<ImportAnswer> conflictAnswers;
    QList<ImportConflict> conflicts;
    bool ask(MessageKind, const QString& text) override
    {
        questions << text;
        return answer;
    }
    ImportAnswer resolveImportConflict(const ImportConflict& c) override
    {
        conflicts << c;
        return conflictAnswers.isEmpty() ? ImportAnswer{} : conflictAnswers.takeFirst();
    }
};

// The constructor sets the root, adds the default parameters and then scans, so each Book starts
// with its table filled.
struct Book {
    ScratchDir dir;
    TData1 data;
    ListFrontEnd front;
    TInterface1 files{data, front};
    explicit Book(bool withFixture)
    {
        if (withFixture)
            copyFixture("playbook", dir.path());
        files.setPlayRoot(dir.path());
        AddDefaultParams(data);
        files.FillPlayDataset();
    }
    // The play as a complete list carries it, without the time it was last written.
    QStringList play(const QString& category, const QString& name)
    {
        PlayInfo_type info;
        info.Category = category;
        info.Drillname = name;
        data.GetPlayInfo(category, name, info);
        EXPECT_EQ(files.FillSequenceDataset(category, name), LoadResult::Loaded) << name.toStdString();
        QStringList lines = exchange::playLines(data, info);
        // Moddate differs between two books, so it is dropped to let copies compare equal.
        lines.removeIf([](const QString& l) { return l.startsWith("Moddate  ="); });
        data.ClearLoadedPlay();
        return lines;
    }
};

// Three plays in a fixed order; the tests expect this order back.
const PlayListEntries kList{"Tuesday #1", {{"Attack", "Fast break"}, {"Defense", "Old five"}, {"Attack", "Old six"}}};

QStringList fileLines(const QString& path)
{
    // The bytes are read as Latin-1 and split on CR LF, one string per line.
    return QString::fromLatin1(readBytes(path)).split("\r\n");
}

} // namespace

TEST(PlayListFile, ListsTravelShortOrComplete)
{
    struct Case {
        const char* file;
        const char* type;
        bool carriesPlays;
    };
    const Case cases[] = {
        {"team.lst", "Type     = Short", false},
        {"team.clt", "Type     = Long", true},
        {"team.CLT", "Type     = Short", false},  // only the lower-case suffix makes a complete list
        {"team.txt", "Type     = Short", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Book source(true);
        const QString path = source.dir.file(c.file);
        QString error;
        ASSERT_TRUE(SaveLstFile(source.files, source.data, path, kList, &error)) << error.toStdString();
        const QStringList lines = fileLines(path);
        // The first seven lines are the version, the type, the title, one line per play with a tab
        // between category and name, and the count.
        EXPECT_EQ(lines.mid(0, 7), (QStringList{"Version  = Tactivo 0.7", c.type, "List name= Tuesday #1",
                                                "Attack\tFast break", "Defense\tOld five", "Attack\tOld six",
                                                "Nr plays = 3"}));
        // An "Intro" key appears only when a list carries whole plays.
        EXPECT_EQ(lines.contains("Intro    = "), c.carriesPlays);
        EXPECT_EQ(source.data.SequenceCount(), 0);  // the caller loads its play again

        // Read back by the same playbook: the same list, its plays there already.
        source.front.conflictAnswers = {{ImportAnswer::Kind::SkipAll, {}}};
        PlayListEntries read;
        ASSERT_EQ(OpenLstFile(path, source.files, source.data, source.front, read), ListOpenResult::Opened);
        EXPECT_EQ(read.title, kList.title);
        EXPECT_EQ(read.plays, kList.plays);
        EXPECT_TRUE(source.front.messages.isEmpty()) << source.front.messages.join("|").toStdString();

        // Read by an empty playbook: a complete list brings its plays along.
        Book empty(false);
        PlayListEntries there;
        empty.front.answer = true;
        ASSERT_EQ(OpenLstFile(path, empty.files, empty.data, empty.front, there), ListOpenResult::Opened);
        EXPECT_EQ(there.title, kList.title);
        if (!c.carriesPlays) {
            EXPECT_TRUE(there.plays.empty());
            EXPECT_EQ(empty.front.questions.size(), 3);
            continue;
        }
        EXPECT_EQ(there.plays, kList.plays);
        EXPECT_TRUE(empty.front.questions.isEmpty());
        for (const auto& [category, name] : kList.plays)
            EXPECT_EQ(empty.play(category, name), source.play(category, name)) << name.toStdString();
        // No .bak file may be left in the root after an import.
        EXPECT_TRUE(QDir(empty.dir.path()).entryList({"*.bak"}, QDir::Files).isEmpty());
    }
}

TEST(PlayListFile, DamagedListsAreReportedAndChangeNothing)
{
    const QStringList head{"Version  = Tactivo 0.7", "Type     = Short", "List name= Plan"};
    QStringList longNames{"Version  = Tactivo 0.7", "Type     = Long", "List name= Plan"};
    // 10001 play lines are written, which the test expects to be rejected as corrupt.
    for (int i = 0; i < 10001; ++i)
        longNames << "Attack\tFast break";
    longNames << "Nr plays = 10001";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"more plays counted than listed", crlf(head + QStringList{"Attack\tFast break", "Nr plays = 2"})},
        {"fewer plays counted than listed",
         crlf(head + QStringList{"Attack\tFast break", "Attack\tOld six", "Nr plays = 1"})},
        {"an empty list", crlf(head + QStringList{"Nr plays = 0"})},
        {"no count", crlf(head + QStringList{"Attack\tFast break"})},
        {"no title line", crlf({"Version  = Tactivo 0.7", "Type     = Short", "Attack\tFast break", "Nr plays = 1"})},
        {"another version", crlf({"Version  = Tactivo 0.6", "Type     = Short", "List name= Plan"})},
        {"no type line", crlf({"Version  = Tactivo 0.7", "List name= Plan", "Nr plays = 0"})},
        {"a complete list whose names never end", crlf(longNames)},
        {"an empty file", QByteArray()},
        {"binary bytes", QByteArray("\x00\xff\r\n\x01\tVersion\r", 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book book(true);
        const QString path = book.dir.file("bad.lst");
        writeBytes(path, c.bytes);
        // The list starts as kList, so the checks below can show that a corrupt file leaves it
        // untouched.
        PlayListEntries list = kList;
        EXPECT_EQ(OpenLstFile(path, book.files, book.data, book.front, list), ListOpenResult::Corrupt);
        // The message names the full path of the file.
        EXPECT_EQ(book.front.messages, QStringList{"The file " + path + " is corrupt"});
        EXPECT_EQ(list.plays, kList.plays);
        EXPECT_EQ(list.title, kList.title);
    }
    // A folder, or anything else that is no plain file, is not read at all.
    Book book(true);
    PlayListEntries list = kList;
    // The "data" folder is passed as the list path.
    EXPECT_EQ(OpenLstFile(book.dir.file("data"), book.files, book.data, book.front, list), ListOpenResult::Corrupt);
    EXPECT_EQ(list.plays, kList.plays);
}

TEST(PlayListFile, MissingPlaysAreAskedAbout)
{
    Book book(true);
    const QString path = book.dir.file("plan.lst");
    writeBytes(path, crlf({"Version  = Tactivo 0.7", "Type     = Short", "List name= Plan", "Attack\tFast break",
                           "Attack\tGone", "Defense\tOld five", "Nr plays = 3"}));
    // Only "Gone" is missing, so exactly one question is asked.
    const QString question = "The play Attack - Gone is not part of your database.\rContinue anyway?";
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        book.front.answer = yes;
        book.front.questions.clear();
        PlayListEntries list = kList;
        EXPECT_EQ(OpenLstFile(path, book.files, book.data, book.front, list),
                  yes ? ListOpenResult::Opened : ListOpenResult::Declined);
        EXPECT_EQ(book.front.questions, QStringList{question});
        if (yes) {
            EXPECT_EQ(list.title, "Plan");
            EXPECT_EQ(list.plays, (std::vector<std::pair<QString, QString>>{{"Attack", "Fast break"},
                                                                            {"Defense", "Old five"}}));
        } else {
            EXPECT_EQ(list.title, kList.title);
            EXPECT_EQ(list.plays, kList.plays);
        }
    }
}

TEST(PlayListFile, CompleteListsSkipOrReplaceWhatThePlaybookHas)
{
    Book source(true);
    const QString path = source.dir.file("plan.clt");
    ASSERT_TRUE(SaveLstFile(source.files, source.data, path, kList));
    using K = ImportAnswer::Kind;
    const struct {
        const char* what;
        QList<ImportAnswer> answers;
        ListOpenResult result;
        int conflicts;
        bool replaced;
    } cases[] = {
        {"skip all", {{K::SkipAll, {}}}, ListOpenResult::Opened, 1, false},
        {"replace all", {{K::ReplaceAll, {}}}, ListOpenResult::Opened, 1, true},
        {"skip each", {{K::Skip, {}}, {K::Skip, {}}, {K::Skip, {}}}, ListOpenResult::Opened, 3, false},
        {"cancel", {{K::Cancel, {}}}, ListOpenResult::Cancelled, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book book(true);
        // The playbook's own "Fast break" differs from the list's.
        const QString own = book.dir.file("data/Attack/Fast break.dat");
        QFile::remove(own);
        QFile::copy(book.dir.file("data/Attack/Old six.dat"), own);
        writeBytes(own, readBytes(own).replace("Old six", "Fast break"));
        // A rescan makes the table match the changed file.
        book.files.FillPlayDataset();
        const QStringList before = book.play("Attack", "Fast break");
        book.front.conflictAnswers = c.answers;
        PlayListEntries list;
        EXPECT_EQ(OpenLstFile(path, book.files, book.data, book.front, list), c.result);
        // An "all" answer or Cancel ends the asking after one conflict; Skip is asked once per
        // play, three times, since the book has all three.
        ASSERT_EQ(book.front.conflicts.size(), c.conflicts);
        EXPECT_TRUE(book.front.conflicts[0].skipOrReplaceOnly);
        // The play equals the source's only when it was replaced, and its earlier state only when
        // it was not.
        EXPECT_EQ(book.play("Attack", "Fast break") == source.play("Attack", "Fast break"), c.replaced);
        EXPECT_EQ(book.play("Attack", "Fast break") == before, !c.replaced);
        // Only Opened fills the list; a cancelled import leaves it empty.
        EXPECT_EQ(list.plays.empty(), c.result != ListOpenResult::Opened);
    }
}
