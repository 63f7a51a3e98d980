// The typed tables and the play and sequence accessors.

#include "store/data1.h"

#include <gtest/gtest.h>

using namespace tactivo;

// Plays are keyed by category and name, compared without regard to letter case; parts are keyed by
// drawing and part number.
TEST(Table, KeysAreUniqueAndTextKeysIgnoreLetterCase)
{
    Table<PlayRow> plays;
    EXPECT_TRUE(plays.insert(PlayRow{"Attack", "Fast break"}));
    // This differs from the first row only in letter case, so it is the same key and is refused.
    EXPECT_FALSE(plays.insert(PlayRow{"ATTACK", "fast BREAK"}));
    EXPECT_EQ(plays.count(), 1);
    EXPECT_TRUE(plays.contains({"attack", "FAST break"}));

    Table<PartRow> parts;
    PartRow p;
    p.Drawingnr = 1;
    p.Partnr = 2;
    EXPECT_TRUE(parts.insert(p));
    EXPECT_FALSE(parts.insert(p));
    p.Partnr = 3;
    // Moving a row onto a taken key is refused and changes nothing.
    EXPECT_TRUE(parts.insert(p));
    PartRow moved = p;
    moved.Partnr = 2;
    // Moving key {1, 3} onto part 2 would collide with the stored {1, 2}.
    EXPECT_FALSE(parts.update({1, 3}, moved));
    EXPECT_EQ(parts.count(), 2);
}

// Category is cut to 25 characters and Type to 10, so "Twelve chars" becomes "Twelve cha". first()
// returns a copy: changing it leaves the stored row as it was.
TEST(Table, RowsAreCopiesAndFixedWidthTextsAreCut)
{
    Table<PlayRow> plays;
    PlayRow row{QString(30, 'c'), "Name"};
    row.Type = "Twelve chars";
    plays.insert(row);
    auto stored = plays.first();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Category.size(), 25);
    EXPECT_EQ(stored->Type, "Twelve cha");
    stored->Type = "changed";
    EXPECT_EQ(plays.first()->Type, "Twelve cha");
}

TEST(Data1, PlayAccessors)
{
    TData1 d;
    PlayInfo_type info;
    info.Type = "Drill";
    info.Quality = 4;
    d.SetPlayInfo("B", "two", info);
    d.SetPlayInfo("a", "one", info);
    d.SetPlayInfo("B", "One", info);
    EXPECT_TRUE(d.PlayExists("b", "TWO"));
    // Categories sort without regard to case, so "a" comes before "B".
    EXPECT_EQ(d.CategoryList(), QStringList({"a", "B"}));
    // The lower-case "b" finds category "B"; "One" sorts before "two" without regard to case.
    EXPECT_EQ(d.PlayNames("b"), QStringList({"One", "two"}));

    info.Quality = 5;
    d.SetPlayInfo("b", "two", info);  // updates the row, keeps its spelling
    // "b"/"two" matched the stored "B"/"two", so no row was added.
    EXPECT_EQ(d.PlayDataset1.count(), 3);
    PlayInfo_type read;
    read.Createdby = "untouched";
    // An unknown play leaves the target struct as it was.
    d.GetPlayInfo("nope", "none", read);
    EXPECT_EQ(read.Createdby, "untouched");
    d.GetPlayInfo("B", "two", read);
    EXPECT_EQ(read.Quality, 5);
    // Read back in the spelling stored first, not the "b" of the later update.
    EXPECT_EQ(read.Category, "B");
}

TEST(Data1, SequenceAccessorsGoThroughDrawingNumbers)
{
    TData1 d;
    d.AddSequence(1, 1, false);
    d.AddSequence(2, 2, true);
    d.AddSequence(3, 3, false);
    d.AddSequence(3, 9, true);  // taken: ignored
    EXPECT_EQ(d.GetDrawingnr(3), 3);
    EXPECT_EQ(d.CountNormalBefore(0), 0);
    EXPECT_EQ(d.CountNormalBefore(2), 1);
    EXPECT_EQ(d.CountNormalBefore(3), 2);
    EXPECT_EQ(d.DrawingSequenceCount(), 2);

    // Delete sequence 2 and renumber: sequence 2 now has drawing 3.
    d.DeleteSequenceRow(2);
    auto s3 = *d.SequenceDataSet1.find(3);
    s3.Sequence = 2;
    ASSERT_TRUE(d.SequenceDataSet1.update(3, s3));
    EXPECT_EQ(d.GetDrawingnr(2), 3);
    // No row has sequence 3 any more, so the lookup gives 0.
    EXPECT_EQ(d.GetDrawingnr(3), 0);
    EXPECT_EQ(d.MaxDrawingnr(), 3);
    // A sequence that does not exist is not animation-only and has empty text.
    EXPECT_FALSE(d.IsAnimationOnly(7));
    EXPECT_EQ(d.GetSequenceText(7), "");

    d.SetAnimationOnly(1, true);
    EXPECT_TRUE(d.IsAnimationOnly(1));
    // Clearing the play empties the sequences, so the largest drawing number falls back to 0.
    d.ClearLoadedPlay();
    EXPECT_EQ(d.SequenceCount(), 0);
    EXPECT_EQ(d.MaxDrawingnr(), 0);
}

TEST(Data1, DrawingPartsAreThoseOfOneDrawingInPartOrder)
{
    TData1 d;
    // Inserted out of order and across drawings, so the result depends on filtering and sorting.
    for (auto [drawing, part] : {std::pair{2, 3}, {1, 1}, {2, 1}, {3, 1}, {2, 2}}) {
        PartRow p;
        p.Drawingnr = drawing;
        p.Partnr = part;
        p.tagnr = drawing * 10 + part;
        d.PartsDataset1.insert(p);
    }
    QList<int> numbers;
    for (const PartRow& p : d.DrawingParts(2))
        numbers << p.Partnr;
    EXPECT_EQ(numbers, QList<int>({1, 2, 3}));
    // tagnr is drawing * 10 + part, so the largest is drawing 3, part 1, which gives 31.
    EXPECT_EQ(d.MaxTagnr(), 31);
}
