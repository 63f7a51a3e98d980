// Plays travelling between playbooks: single-play files, backups and restoring
// them, older versions, conflicts, and files that are damaged or hostile.

#include "files/exchange_play.h"
#include "files/play_import.h"
#include "files/safe_save.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A front end that answers conflicts from a script and counts the questions.
class ScriptedFrontEnd : public RecordingFrontEnd {
public:
    // Answers are taken from the front, one for each question asked. Once the script runs out,
    // every further question gets a default-constructed ImportAnswer.
    QList<ImportAnswer> answers;
    // Each question is recorded as "category/name" in the order it was asked. The tests check the
    // first entry and the count.
    QStringList asked;
    // The question is logged before it is answered, so it is counted even when the script is
    // already empty.
    ImportAnswer resolveImportConflict(const ImportConflict& c) override
    {
        asked << c.category + "/" + c.name;
        return answers.isEmpty() ? ImportAnswer{} : answers.takeFirst();
    }
};

// An empty playbook of its own.
struct EmptyBook {
    ScratchDir dir;
    TData1 data;
    ScriptedFrontEnd front;
    // Declared after data and front, so both are built before files is constructed with references
    // to them.
    TInterface1 files{data, front};
    EmptyBook()
    {
        // The play root must point at the fresh scratch folder before the first fill. Otherwise
        // the dataset would be read from somewhere else.
        files.setPlayRoot(dir.path());
        AddDefaultParams(data);
        files.FillPlayDataset();
    }
};

// Everything of the loaded play a file carries, as text, for comparing two loads.
QString loadedPlay(const TData1& data)
{
    // Emits one line per sequence and one per part of its drawing. Text fields sit in brackets, so
    // empty values and trailing spaces still show. Two loads compare equal only if every listed
    // field matches. Intro and dates are not included; callers compare those separately.
    QString s;
    for (int k = 1; k <= data.SequenceCount(); ++k) {
        s += QString("seq %1 %2 [%3] [%4] [%5]\n")
                 .arg(k)
                 .arg(data.IsAnimationOnly(k))
                 .arg(data.GetSequenceText(k), data.GetSequenceFocus(k), data.GetSequenceExtra(k));
        // Parts come in the order DrawingParts returns them, so a reordered drawing fails the
        // comparison too.
        for (const PartRow& p : data.DrawingParts(data.GetDrawingnr(k)))
            s += QString("%1 %2 %3,%4,%5,%6 %7 %8 %9 %10 %11 [%12] [%13] %14 %15 %16 [%17] [%18]\n")
                     .arg(p.Partnr)
                     .arg(p.Type)
                     .arg(p.x1)
                     .arg(p.y1)
                     .arg(p.x2)
                     .arg(p.y2)
                     .arg(p.thickness)
                     .arg(p.rotation)
                     .arg(p.arrow)
                     .arg(p.color)
                     .arg(p.color2)
                     .arg(p.tekst, p.fontname)
                     .arg(p.tagnr)
                     .arg(p.level)
                     .arg(p.transparent)
                     .arg(p.extra3, p.extra4);
    }
    return s;
}

// Lists the plays of the book whose file loads, as "category/name". Plays that fail to load are
// left out, so the round trip only covers readable ones.
QStringList readablePlays(FixtureBook& book)
{
    book.files.FillPlayDataset();
    QStringList plays;
    for (const PlayRow& r : book.data.PlayDataset1.rows())
        if (book.files.FillSequenceDataset(r.Category, r.Drillname) == LoadResult::Loaded)
            plays << r.Category + "/" + r.Drillname;
    // Filled again after the loads, so the caller gets the list as a fresh fill gives it, whatever
    // the loads left in the dataset.
    book.files.FillPlayDataset();
    return plays;
}

QStringList filesUnder(const QString& root)
{
    QStringList found;
    // Hidden files are included, because leftovers of interrupted saves start with a dot and must
    // show up in the listings.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(root.size());
    // Sorted, so the listing can be compared to a literal list regardless of directory order.
    found.sort();
    return found;
}

QByteArray crlfText(const QStringList& lines)
{
    // The last line gets its CRLF as well, e.g. {"a","b"} gives "a\r\nb\r\n". Splitting such text
    // on "\r\n" leaves one empty element at the end.
    return lines.join("\r\n").toUtf8() + "\r\n";
}

// A play file of an older version: before 0.5 no header numbers and no focus,
// parts without a second colour, tags, levels and extras.
QStringList oldPlay(int version, const QString& category, const QString& name, const QStringList& partLines,
                    int parts)
{
    // For version 4 the first line reads "Tactivo 0.4". The line layout puts Category at index 4
    // and Playname at index 5.
    QStringList lines{"Version  = Tactivo 0." + QString::number(version), "Intro    = ", "An old drill",
                      "Type     = Drill", "Category = " + category, "Playname = " + name, "Nr_seq   = 1"};
    // The header numbers and the extra fields only exist from 0.5 on.
    if (version >= 5)
        lines << "Quality  = 0" << "Nrplayers= 0" << "Nrballs  = 0" << "Agegroup = 0" << "Hide     = 0"
              << "Subcat1  = " << "Subcat2  = " << "Subcat3  = " << "Createdby= ";
    lines << "Text     = " << "Run to the net";
    if (version >= 5)
        lines << "Focus    = " << "Be quick";
    // The caller passes the count separately, so it must match the number of parts in partLines.
    lines << "Nr_parts = " + QString::number(parts);
    return lines + partLines;
}

QStringList oldPart(int version, const QString& type, int x1, int y1, int x2, int y2)
{
    // Every part carries Graphicnr 1. Version 2 gives only type, coordinates and colour.
    QStringList l{"Graphicnr= 1", "type     = " + type, "x1       = " + QString::number(x1),
                  "y1       = " + QString::number(y1), "x2       = " + QString::number(x2),
                  "y2       = " + QString::number(y2)};
    // Thickness 2, rotation 30 and arrow 1 are the values the 0.4 checks expect to read back.
    if (version >= 4)
        l << "thickness = 2" << "rotation  = 30" << "arrow    = 1";
    l << "color    = 255";
    if (version >= 4)
        l << "playtext = ";
    if (version >= 5)
        l << "fontname = ";
    return l;
}

} // namespace

// Every loadable fixture play is exported as a single play file and imported into one empty book.
// All plays are also written as one backup and restored into a second empty book. Both books must
// then match the source play for play.
TEST(Exchange, EveryFixturePlayTravelsAsTvoAndAsBackup)
{
    QDateTime testStart = QDateTime::currentDateTime();
    // Cut to whole seconds, because stamps are compared in the "yyyy-MM-dd hh:mm:ss" form. A date
    // written in the same second would otherwise seem earlier than a start time that has
    // milliseconds.
    testStart.setTime(QTime(testStart.time().hour(), testStart.time().minute(), testStart.time().second()));
    FixtureBook source;
    const QStringList plays = readablePlays(source);
    // Needs several plays, so that the backup and the file naming cover more than a single case.
    ASSERT_GE(plays.size(), 3);
    EmptyBook viaTvo, viaBackup;
    for (const QString& play : plays) {
        const QString category = play.section('/', 0, 0), name = play.section('/', 1);
        ASSERT_EQ(source.files.FillSequenceDataset(category, name), LoadResult::Loaded);
        // The file is named by the play's index, e.g. "0.tvo", so the play's own name never shapes
        // the file path.
        const QString tvo = viaTvo.dir.file(QString::number(plays.indexOf(play)) + ".tvo");
        ASSERT_TRUE(SaveTvoFile(source.data, tvo, category, name));
        EXPECT_EQ(exchangeKindOf(tvo), ExchangeKind::Play);
        const ImportResult r = ImportTvoFile(viaTvo.files, viaTvo.data, viaTvo.front, tvo);
        ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
        // Each import must bring exactly that one play, under its own category and name.
        EXPECT_EQ(r.imported, QStringList{play});
    }
    const QString backup = viaBackup.dir.file("plays.bak");
    int reported = 0;
    // With an empty category the backup holds every play, as the checks below require. The
    // callback keeps the last count reported, and no report may exceed the total.
    ASSERT_TRUE(WriteBackup(source.files, source.data, backup, {}, true, nullptr, [&](int done, int all) {
        reported = done;
        EXPECT_LE(done, all);
    }));
    EXPECT_EQ(exchangeKindOf(backup), ExchangeKind::Backup);
    const ImportResult r = RestoreBackup(viaBackup.files, viaBackup.data, viaBackup.front, backup);
    ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
    // The last progress report must have covered at least every play.
    EXPECT_GE(reported, plays.size());

    // Both playbooks hold every play, each as it was.
    for (EmptyBook* book : {&viaTvo, &viaBackup}) {
        book->files.FillPlayDataset();
        for (const QString& play : plays) {
            const QString category = play.section('/', 0, 0), name = play.section('/', 1);
            // The source is reloaded for each play, because loadedPlay reads whichever play is
            // currently loaded.
            ASSERT_EQ(source.files.FillSequenceDataset(category, name), LoadResult::Loaded);
            const QString expected = loadedPlay(source.data);
            PlayInfo_type want, got;
            source.data.GetPlayInfo(category, name, want);
            ASSERT_EQ(book->files.FillSequenceDataset(category, name), LoadResult::Loaded) << play.toStdString();
            EXPECT_EQ(loadedPlay(book->data), expected) << play.toStdString();
            book->data.GetPlayInfo(category, name, got);
            EXPECT_EQ(got.Intro, want.Intro);
            // A play whose file gives no creation date is dated when it is read or
            // written, during this test: any moment of the test will do then.
            const auto moment = [](const QString& stamp) {
                return QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            };
            // Three cases: no source date; a date set during this test, which only needs to fall
            // within the run; or an older date, which must survive unchanged.
            if (want.Credate.isEmpty()) {
                // nothing to compare: the play gets its date when first written
            } else if (moment(want.Credate).isValid() && moment(want.Credate) >= testStart) {
                EXPECT_GE(moment(got.Credate), testStart) << got.Credate.toStdString();
            } else {
                EXPECT_EQ(got.Credate, want.Credate);
            }
            EXPECT_EQ(got.Drilltime, want.Drilltime);
        }
    }
}

// A play of more sequences than any import takes is not written as a play
// file: the coach sending it hears why. One at the limit travels.
TEST(Exchange, APlayFileIsWrittenOnlyWhenAnImportTakesItBack)
{
    for (const int sequences : {500, 501}) {
        SCOPED_TRACE(sequences);
        FixtureBook source;
        ASSERT_EQ(source.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
        // Sequence 1 is copied with new sequence and drawing numbers until the play has the wanted
        // count: 500 sits at the limit, 501 is one over it.
        const SequenceRow first = *source.data.SequenceDataSet1.find(1);
        for (int k = source.data.SequenceCount() + 1; k <= sequences; ++k) {
            SequenceRow row = first;
            row.Sequence = k;
            row.Drawingnr = k;
            source.data.SequenceDataSet1.insert(row);
        }
        const QString tvo = source.dir.file("big.tvo");
        QString error;
        const bool written = SaveTvoFile(source.data, tvo, "Attack", "Fast break", &error);
        // Written exactly when the count is at most 500. A refused save must also leave no file
        // behind.
        EXPECT_EQ(written, sequences <= 500);
        EXPECT_EQ(QFile::exists(tvo), written);
        if (!written) {
            // The error names the count, so the sender learns the reason.
            EXPECT_TRUE(error.contains("501 sequences")) << error.toStdString();
            continue;
        }
        EmptyBook target;
        const ImportResult r = ImportTvoFile(target.files, target.data, target.front, tvo);
        EXPECT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
    }
}

TEST(Exchange, OlderVersionsGetWhatTheyLacked)
{
    EmptyBook book;
    // 0.4: thickness, rotation and arrow are read, the second colour is none; a
    // ball sat 7 further down and right; tags and levels are given.
    QStringList parts = oldPart(4, "Ball", 27, 27, 0, 0) + oldPart(4, "Circle", 50, 60, 0, 100) +
                        oldPart(4, "shot", 10, 10, 40, 40) + oldPart(4, "ppoly", 5, 5, 9, 9);
    writeBytes(book.dir.file("old4.tvo"), crlfText(oldPlay(4, "Old", "Four", parts, 4)));
    ASSERT_EQ(ImportTvoFile(book.files, book.data, book.front, book.dir.file("old4.tvo")).status,
              ImportResult::Status::Done);
    ASSERT_EQ(book.files.FillSequenceDataset("Old", "Four"), LoadResult::Loaded);
    const std::vector<PartRow> p = book.data.DrawingParts(book.data.GetDrawingnr(1));
    ASSERT_EQ(p.size(), 4u);
    // p[0] is the ball, p[1] the circle, p[2] the shot and p[3] the polygon, in file order.
    EXPECT_EQ(QPoint(p[0].x1, p[0].y1), QPoint(20, 20));
    EXPECT_EQ(p[0].color2, -1);
    // The circle's y2 of 100 comes back as 0.
    EXPECT_EQ((std::array{p[1].thickness, p[1].rotation, p[1].arrow, p[1].color, int(p[1].y2)}),
              (std::array{2, 30, 1, 255, 0}));  // a symbol's size is the default
    EXPECT_EQ(p[2].Type, "pshot");
    EXPECT_EQ(p[3].extra3, "1");
    EXPECT_EQ(p[3].transparent, 1);
    EXPECT_EQ(p[1].extra3, "");
    // Parts given no tag in the file still end up with distinct tags.
    EXPECT_NE(p[0].tagnr, p[1].tagnr);
    // 0.4 has no focus line, so the focus stays empty.
    EXPECT_TRUE(book.data.GetSequenceFocus(1).isEmpty());

    // 0.2: a plain text becomes rich text; a part at x2 = 999 marks an animation-only sequence.
    parts = oldPart(2, "Circle", 50, 60, 999, 0);
    writeBytes(book.dir.file("old2.tvo"), crlfText(oldPlay(2, "Old", "Two", parts, 1)));
    ASSERT_EQ(ImportTvoFile(book.files, book.data, book.front, book.dir.file("old2.tvo")).status,
              ImportResult::Status::Done);
    ASSERT_EQ(book.files.FillSequenceDataset("Old", "Two"), LoadResult::Loaded);
    EXPECT_TRUE(book.data.IsAnimationOnly(1));
    // Plain 0.2 text comes back wrapped as RTF but still holds the original words.
    EXPECT_TRUE(book.data.GetSequenceText(1).startsWith("{\\rtf"));
    EXPECT_TRUE(book.data.GetSequenceText(1).contains("Run to the net"));

    // 0.5 has a focus.
    parts = oldPart(5, "Circle", 50, 60, 0, 100);
    writeBytes(book.dir.file("old5.tvo"), crlfText(oldPlay(5, "Old", "Five", parts, 1)));
    ASSERT_EQ(ImportTvoFile(book.files, book.data, book.front, book.dir.file("old5.tvo")).status,
              ImportResult::Status::Done);
    ASSERT_EQ(book.files.FillSequenceDataset("Old", "Five"), LoadResult::Loaded);
    // Only from 0.5 on is the line after the Focus header read as the focus.
    EXPECT_EQ(book.data.GetSequenceFocus(1), "Be quick");
}

TEST(Exchange, ConflictsAreSettledByTheAnswers)
{
    FixtureBook source;
    ASSERT_EQ(source.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    const QString tvo = source.dir.file("fast.tvo");
    ASSERT_TRUE(SaveTvoFile(source.data, tvo, "Attack", "Fast break"));

    using K = ImportAnswer::Kind;
    struct Case {
        QList<ImportAnswer> answers;
        ImportResult::Status status;
        QString imported;
    };
    // Renaming to "Fast break" still conflicts, so the second answer is used. The name "  O'Neil
    // drill " is stored as "O_Neil  drill": outer spaces trimmed, the apostrophe turned into an
    // underscore, the inner double space kept. Skipping the only play imports nothing and counts
    // as Cancelled.
    const Case cases[] = {
        {{{K::Rename, "Fast break"}, {K::Rename, "  O'Neil  drill "}}, ImportResult::Status::Done, "Attack/O_Neil  drill"},
        {{{K::Replace, {}}}, ImportResult::Status::Done, "Attack/Fast break"},
        {{{K::Skip, {}}}, ImportResult::Status::Cancelled, {}},
        {{{K::Cancel, {}}}, ImportResult::Status::Cancelled, {}},
    };
    for (const Case& c : cases) {
        // A fresh target already holds the same play, so each import meets the conflict.
        FixtureBook target;
        ScriptedFrontEnd front;
        // A files object is bound to this case's scripted front end, so the answers reach the
        // import.
        TInterface1 files(target.data, front);
        files.setPlayRoot(target.dir.path());
        files.FillPlayDataset();
        front.answers = c.answers;
        const ImportResult r = ImportTvoFile(files, target.data, front, tvo);
        EXPECT_EQ(r.status, c.status);
        // value(0) yields an empty string when nothing was imported, which matches the empty
        // expectations.
        EXPECT_EQ(r.imported.value(0), c.imported);
        // The first question always names the play as it is in the file.
        EXPECT_EQ(front.asked.value(0), "Attack/Fast break");
        // Every case has at least one answer, so first() is safe here.
        if (c.answers.first().kind == K::Replace) {
            // The replaced play is kept as the previous version.
            EXPECT_TRUE(QFile::exists(TInterface1::previousVersionPath(files.playPath("Attack", "Fast break"))));
        }
    }
}

TEST(Exchange, RestoreAsksUntilAnAnswerCoversTheRest)
{
    FixtureBook source;
    const QString backup = source.dir.file("all.bak");
    // Only Attack is backed up. The restore goes back into the same book, so every restored play
    // conflicts.
    ASSERT_TRUE(WriteBackup(source.files, source.data, backup, "Attack", false));
    source.files.FillPlayDataset();
    // The number of Attack plays equals the number of conflicts the restore meets.
    const int attack = source.data.PlayNames("Attack").size();
    ASSERT_GE(attack, 2);

    using K = ImportAnswer::Kind;
    struct Case {
        QList<ImportAnswer> answers;
        int asked;
    };
    // An all-covering answer stops further questions, so only one is asked. With single answers
    // every play is asked about, and any questions beyond the script get the default answer.
    const Case cases[] = {
        {{{K::SkipAll, {}}}, 1},
        {{{K::ReplaceAll, {}}}, 1},
        {{{K::Replace, {}}, {K::Skip, {}}, {K::Skip, {}}, {K::Skip, {}}}, attack},
    };
    for (const Case& c : cases) {
        ScriptedFrontEnd front;
        // A fresh files object over the same data and folder, so each case starts from the
        // untouched book.
        TInterface1 files(source.data, front);
        files.setPlayRoot(source.dir.path());
        files.FillPlayDataset();
        front.answers = c.answers;
        const ImportResult r = RestoreBackup(files, source.data, front, backup);
        EXPECT_EQ(r.status, ImportResult::Status::Done);
        EXPECT_EQ(front.asked.size(), c.asked);
    }
}

TEST(Exchange, DamagedAndHostileFilesNeverWriteOutsideThePlaybook)
{
    FixtureBook source;
    ASSERT_EQ(source.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    const QString good = source.dir.file("good.tvo");
    ASSERT_TRUE(SaveTvoFile(source.data, good, "Attack", "Fast break"));
    // The saved file ends in CRLF, so the last element of the split is empty.
    const QStringList lines = QString::fromUtf8(readBytes(good)).split("\r\n");

    // Every cut of the file: an import that ends, with nothing half written.
    for (int cut = 0; cut < lines.size() - 2; ++cut) {
        EmptyBook book;
        writeBytes(book.dir.file("cut.tvo"), crlfText(lines.mid(0, cut)));
        const ImportResult r = ImportTvoFile(book.files, book.data, book.front, book.dir.file("cut.tvo"));
        EXPECT_NE(r.status, ImportResult::Status::Done) << "cut at line " << cut;
        // Passes when the data folder is missing or holds no files.
        EXPECT_FALSE(QDir(book.dir.file("data")).exists() && !filesUnder(book.dir.file("data")).isEmpty())
            << "cut at line " << cut;
    }

    // Names that would leave the data folder or hide are refused; separators and
    // control characters are dropped as from every name, which keeps the rest inside.
    struct Bad {
        QString name;
        QString stored;  // empty: refused
    };
    // An empty stored name means the file is refused. "/etc" keeps "etc" and "a\tb" becomes "ab".
    const Bad bads[] = {{"../../evil", {}}, {"..", {}}, {".hidden", {}}, {"***", {}},
                        {"/etc", "etc"},    {"a\tb", "ab"}};
    for (const Bad& bad : bads) {
        for (bool asCategory : {true, false}) {
            SCOPED_TRACE(bad.name.toStdString() + (asCategory ? " as category" : " as play"));
            EmptyBook book;
            QStringList hostile = lines;
            // This relies on the saved file keeping Category at index 4 and Playname at index 5,
            // the layout oldPlay also follows.
            hostile[asCategory ? 4 : 5] = (asCategory ? "Category = " : "Playname = ") + bad.name;
            writeBytes(book.dir.file("in/hostile.tvo"), crlfText(hostile));
            const ImportResult r = ImportTvoFile(book.files, book.data, book.front, book.dir.file("in/hostile.tvo"));
            // The input file itself is always present. A refused name must add nothing beside it.
            QStringList expected{"in/hostile.tvo"};
            if (bad.stored.isEmpty()) {
                EXPECT_EQ(r.status, ImportResult::Status::Corrupt);
                EXPECT_TRUE(book.front.messages.value(0).endsWith(" is corrupt"));
            } else {
                EXPECT_EQ(r.status, ImportResult::Status::Done);
                // An accepted name must land exactly under data/<category>/<play>.dat, using the
                // cleaned name.
                expected << (asCategory ? "data/" + bad.stored + "/Fast break.dat" : "data/Attack/" + bad.stored + ".dat");
                expected.sort();
            }
            EXPECT_EQ(filesUnder(book.dir.path()), expected);
        }
    }

    // A pipe is no file: refused at once instead of waiting for its end.
    {
        EmptyBook book;
        const QString fifo = book.dir.file("pipe.tvo");
        // A named pipe would block a plain read until a writer closes it, so it must be refused
        // before any read.
        ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        EXPECT_EQ(exchangeKindOf(fifo), ExchangeKind::None);
        EXPECT_EQ(ImportTvoFile(book.files, book.data, book.front, fifo).status, ImportResult::Status::Unsupported);
        EXPECT_EQ(RestoreBackup(book.files, book.data, book.front, fifo).status, ImportResult::Status::Unsupported);
    }

    // Counts far beyond the file are not believed.
    EmptyBook book;
    QStringList huge = lines;
    for (QString& line : huge)
        if (line.startsWith("Nr_seq") || line.startsWith("Nr_parts"))
            line = line.left(11) + "1000000000";
    writeBytes(book.dir.file("huge.tvo"), crlfText(huge));
    EXPECT_EQ(ImportTvoFile(book.files, book.data, book.front, book.dir.file("huge.tvo")).status,
              ImportResult::Status::Corrupt);
    // The backup claims 1000000000 plays but holds just one, taken from the play file without its
    // version line.
    writeBytes(book.dir.file("huge.bak"), crlfText(QStringList{"Version  = Tactivo 0.7", "Backup   = 1000000000"} +
                                                   lines.mid(1)));
    const ImportResult r = RestoreBackup(book.files, book.data, book.front, book.dir.file("huge.bak"));
    EXPECT_EQ(r.status, ImportResult::Status::Corrupt);
    // The play read before the shortfall was noticed stays imported.
    EXPECT_EQ(r.imported, QStringList{"Attack/Fast break"});  // what was read before stays
    EXPECT_EQ(r.message,
              "The file " + book.dir.file("huge.bak") + " is corrupt: it announces 1000000000 plays but holds 1");
}

TEST(Exchange, ABackupKeepsThePreviousOneAndCountsOnlyItsCategory)
{
    FixtureBook book;
    const QString path = book.dir.file("plays.bak");
    // The previous content must move to plays.bk2 before the new backup takes its place.
    writeBytes(path, "the previous backup");
    ASSERT_TRUE(WriteBackup(book.files, book.data, path, "Defense", true));
    EXPECT_EQ(readBytes(book.dir.file("plays.bk2")), "the previous backup");
    const QStringList lines = QString::fromUtf8(readBytes(path)).split("\r\n");
    book.files.FillPlayDataset();
    // The second line carries the number of Defense plays only.
    EXPECT_EQ(lines.value(1), "Backup   = " + QString::number(book.data.PlayNames("Defense").size()));
    // Every Category line in the backup must be Defense.
    EXPECT_EQ(lines.filter(QRegularExpression("^Category = ")).count(), lines.filter("Category = Defense").count());
}

TEST(Exchange, AFullDiskNeverCostsAPlayOrTheLastBackup)
{
    struct Limit {
        // Installs the disk-space hook while the object lives. The destructor clears it, also when
        // an ASSERT returns early, so later code is not limited.
        explicit Limit(DiskSpace space) { setDiskSpaceForTesting(std::move(space)); }
        ~Limit() { setDiskSpaceForTesting({}); }
    };
    FixtureBook book;
    const QString backup = book.dir.file("plays.bak");
    // A good backup is written first, so the failing attempt has something to lose.
    ASSERT_TRUE(WriteBackup(book.files, book.data, backup, {}, true));
    const QByteArray lastBackup = readBytes(backup);
    const QString play = book.files.playPath("Attack", "Fast break");
    const QByteArray lastPlay = readBytes(play);
    const QStringList before = filesUnder(book.dir.path());
    {
        // Every path reports 100 bytes free, too little for the backup or for the play file.
        Limit full([](const QString&) { return qint64(100); });
        QString error;
        EXPECT_FALSE(WriteBackup(book.files, book.data, backup, {}, true, &error));
        EXPECT_EQ(error, "No space left on device");
        ASSERT_EQ(book.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
        // Saving the loaded play must fail for lack of space, as the backup did.
        EXPECT_FALSE(book.files.DBUpdate("Attack", "Fast break"));
        EXPECT_EQ(book.files.lastError(), "No space left on device");
    }
    // Everything as it was: no half file, no previous copy taken, nothing left beside.
    EXPECT_EQ(readBytes(backup), lastBackup);
    EXPECT_EQ(readBytes(play), lastPlay);
    EXPECT_EQ(filesUnder(book.dir.path()), before);

    // A restore that meets a full disk stops there and says so; what it wrote stays.
    EmptyBook target;
    int saves = 0;
    // The first two checks answer -1 and let the saves through. From the third on they report 0
    // bytes, so the restore should write two plays and then stop.
    Limit third([&](const QString&) { return ++saves >= 3 ? qint64(0) : qint64(-1); });
    const ImportResult r = RestoreBackup(target.files, target.data, target.front, backup);
    // A full disk mid-restore is reported as Corrupt, with the disk error at the end of the
    // message.
    EXPECT_EQ(r.status, ImportResult::Status::Corrupt);
    EXPECT_EQ(r.imported.size(), 2);
    EXPECT_TRUE(r.message.endsWith("No space left on device")) << r.message.toStdString();
    target.files.FillPlayDataset();
    EXPECT_EQ(target.data.PlayDataset1.count(), 2);
    // Only finished play files may remain, with no temporary save beside them.
    for (const QString& file : filesUnder(target.dir.file("data")))
        EXPECT_TRUE(file.endsWith(".dat")) << file.toStdString();  // nothing half written left beside
}

TEST(Exchange, ARestoreWritesIntoTheFoldersAndFilesThereWhateverTheirLetterCase)
{
    FixtureBook source;
    ASSERT_EQ(source.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    PlayInfo_type info;
    source.data.GetPlayInfo("Attack", "Fast break", info);
    // The count of 3 matches the three plays appended below.
    QStringList lines{"Version  = Tactivo 0.7", "Backup   = 3"};
    // The second play differs from the first only in letter case. The third goes to a category
    // whose folder already exists as "SERVE", holding a "float.dat" that is no play.
    const std::pair<QString, QString> plays[] = {{"Attack", "Fast break"}, {"attack", "FAST BREAK"}, {"Serve", "Float"}};
    for (const auto& [category, name] : plays) {
        info.Category = category;
        info.Drillname = name;
        lines << exchange::playLines(source.data, info);
    }
    EmptyBook book;
    writeBytes(book.dir.file("plays.bak"), crlfText(lines));
    // A file of other letters that is no play, and one left beside it by a run that died.
    writeBytes(book.dir.file("data/SERVE/float.dat"), "no play");
    writeBytes(book.dir.file("data/SERVE/.tactivo-save-a1b2c3"), "left over");
    book.files.FillPlayDataset();
    // A single Replace answer, for the one conflict expected.
    book.front.answers = {{ImportAnswer::Kind::Replace, {}}};

    const ImportResult r = RestoreBackup(book.files, book.data, book.front, book.dir.file("plays.bak"));
    ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
    // Only the last two plays written are listed; the first, overwritten by its case twin, is not.
    EXPECT_EQ(r.imported, QStringList({"attack/FAST BREAK", "Serve/Float"}));
    // float.dat holds no play, so Serve/Float meets no question.
    EXPECT_EQ(book.front.asked, QStringList{"attack/FAST BREAK"});
    // The second play replaced the file the first one made a moment before;
    // what the restore wrote first is no previous version to keep.
    EXPECT_EQ(filesUnder(book.dir.file("data")),
              QStringList({"/Attack/Fast break.dat", "/SERVE/.tactivo-save-a1b2c3", "/SERVE/float.dat",
                           "/SERVE/float.~at"}));
    EXPECT_EQ(readBytes(book.dir.file("data/SERVE/float.~at")), "no play");
    EXPECT_EQ(readBytes(book.dir.file("data/SERVE/.tactivo-save-a1b2c3")), "left over");
    book.files.FillPlayDataset();
    // Loading "Serve" finds the play in the folder "SERVE".
    EXPECT_EQ(book.files.FillSequenceDataset("Serve", "Float"), LoadResult::Loaded);
}
