// The rules the part property windows share: number texts, the rotation a click
// on the player preview gives, the line types, the untouched values and the
// write-back of a whole line.

#include "store/drawing_ops.h"
#include "store/part_properties.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

// Each case follows from screen y growing downwards: right of the centre gives 90, below 180, left
// 270, above 0, and (120,40), as far right as up, gives 45. (79,20), one pixel left of straight
// up, gives 359, so the angle stays below 360. A click on the centre itself is expected to give
// 90.
TEST(PartProperties, ClickRotationIsClockwiseFromStraightUp)
{
    const QPoint centre(80, 80);
    const struct {
        QPoint click;
        int rotation;
    } cases[] = {
        {{120, 80}, 90}, {{80, 130}, 180}, {{20, 80}, 270}, {{80, 10}, 0}, {{80, 80}, 90},
        {{120, 40}, 45}, {{40, 120}, 225}, {{79, 20}, 359},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clickRotation(c.click, centre), c.rotation) << c.click.x() << "," << c.click.y();
}

// numberTextOf stores an empty field as "##", stores empty when the field equals the default label
// so the label keeps following the number, and stores anything else as typed. numberFieldText
// reverses this and shows at most three characters.
TEST(PartProperties, NumberTextFollowsTheDefaultLabel)
{
    const struct {
        QString field;
        int graphicnr;
        QString stored;
    } cases[] = {
        {"", 7, "##"},    // no number
        {"7", 7, ""},     // the default label follows the label number
        {"l", 13, ""},    // compared without regard to letter case
        {"A", 7, "A"},
        {"12", 3, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberTextOf(c.field, c.graphicnr), c.stored) << c.field.toStdString();
    EXPECT_EQ(numberFieldText("##", 7), "");
    EXPECT_EQ(numberFieldText("", 13), "L");
    EXPECT_EQ(numberFieldText("ABCD", 1), "ABC");
}

// An unknown code maps to index 0 and an index past 5 to an empty code.
TEST(PartProperties, LineTypesRoundTrip)
{
    const QStringList codes{"ploop", "ppass", "pdribbel", "pscreen", "pshot"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(lineTypeCode(i), codes[i - 1]);
        EXPECT_EQ(lineTypeIndex(codes[i - 1]), i);
    }
    EXPECT_EQ(lineTypeIndex("pfast"), 0);
    EXPECT_EQ(lineTypeCode(6), "");
}

// A field still equal to its opened value goes back to the stored one (color, y2); a changed field
// (rotation 10 to 20) is kept.
TEST(PartProperties, ValuesShownDifferentlyButUntouchedKeepTheStoredValue)
{
    playertype stored;
    stored.color = 0;  // the side colour
    stored.y2 = 0;     // counts as 100
    stored.rotation = 10;
    playertype opened = stored;
    opened.color = 0xD0FFF8;
    opened.y2 = 100;
    playertype result = opened;
    result.rotation = 20;
    const playertype kept = keepUntouched(result, opened, stored);
    EXPECT_EQ(kept.color, 0);
    EXPECT_EQ(kept.y2, 0);
    EXPECT_EQ(kept.rotation, 20);
    EXPECT_EQ(keepUntouched(opened, opened, stored), stored);
}

// The chain runs back from the last segment through ends that meet starts: (90,60) to (120,30),
// then (50,20), then (10,10). The "ppass" ending at (12,12) does not meet (10,10), so it and the
// line before it keep their types.
TEST(PartProperties, LineChainTakesTheNewValuesAndType)
{
    TData1 data;
    data.AddSequence(1, 1, false);
    AddPart(data, 1, partValues("Court", 0, 0));
    AddPart(data, 1, partValues("pass", 5, 5, 9, 9));  // another line's last segment: not joined
    AddPart(data, 1, partValues("ppass", 9, 9, 12, 12));
    AddPart(data, 1, partValues("pass", 10, 10, 50, 20));
    AddPart(data, 1, partValues("pass", 50, 20, 90, 60));
    const int last = AddPart(data, 1, partValues("ppass", 90, 60, 120, 30));
    kztype end;
    GetPart(data, 1, last, end);
    playertype v = propertiesOf(end);
    v.Type = "pshot";
    v.color = 0x0000FF;
    v.thickness = 3;
    writeLineChain(data, 1, last, "ppass", v);
    QStringList types;
    for (const PartRow& p : data.DrawingParts(1))
        types << p.Type + (p.color == 0x0000FF ? "*" : "");
    EXPECT_EQ(types.join(' '), "Court pass ppass shot* shot* pshot*");
    // last - 1 is the segment from (50,20) to (90,60).
    const auto middle = data.PartsDataset1.find({1, last - 1});
    EXPECT_EQ(QPoint(middle->x2, middle->y2), QPoint(90, 60));  // the geometry stays
    EXPECT_EQ(middle->thickness, 3);
}
