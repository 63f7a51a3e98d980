// The part type vocabulary.

#include "store/part_vocabulary.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tactivo;

TEST(Vocabulary, ClassesLevelsAndWords)
{
    struct Case {
        const char* code;
        bool symbol, equipment, ball, line, lineEnd;
        int level;
        const char* word;
    };
    // The pairs "Goal"/"goal", "Text"/"TEXT" and "Pass"/"pass" show that partword and isline match
    // case exactly, while partlevel gives both spellings the same level.
    const Case cases[] = {
        {"Circle", true, false, false, false, false, 4000, "player"},
        {"Triangf", true, false, false, false, false, 4000, "player"},
        {"Coach", true, false, false, false, false, 4000, "coach"},
        {"Goal", true, true, false, false, false, 3000, "trampoline"},
        {"goal", true, true, false, false, false, 3000, "player"},
        {"Pylon", true, true, false, false, false, 3000, "pylon"},
        {"Rack", true, true, false, false, false, 3000, "ball rack"},
        {"Ball", false, false, true, false, false, 5000, "ball"},
        {"BALLF", false, false, true, false, false, 5000, "ball"},
        {"pass", false, false, false, true, false, 6000, "line"},
        {"pshot", false, false, false, true, true, 6000, "line"},
        {"Pass", false, false, false, false, false, 6000, ""},  // the level test lower-cases, the line test does not
        {"dribbel", false, false, false, true, false, 6000, "line"},
        {"pfast", false, false, false, true, true, 6000, "line"},
        {"Text", false, false, false, false, false, 2000, "text"},
        {"TEXT", false, false, false, false, false, 2000, ""},
        {"ellipse", false, false, false, false, false, 1000, "ellipse"},
        {"poly", false, false, false, false, false, 1000, "polygoon"},
        {"ppoly", false, false, false, false, false, 1000, "polygoon"},
        {"Court", false, false, false, false, false, 0, "court"},
        {"Unknown", false, false, false, false, false, 1000, ""},
    };
    // SCOPED_TRACE names the code in every failure, so one wrong classifier points straight at its
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(issymbol(c.code), c.symbol);
        EXPECT_EQ(isequipment(c.code), c.equipment);
        EXPECT_EQ(isball(c.code), c.ball);
        EXPECT_EQ(isline(c.code), c.line);
        EXPECT_EQ(islineend(c.code), c.lineEnd);
        EXPECT_EQ(partlevel(c.code), c.level);
        EXPECT_EQ(partword(c.code), c.word);
    }
}

TEST(Vocabulary, LabelsAndSideColours)
{
    // Labels 1 to 12 are numbers and 13 to 17 are letters; 0, 18 and 19 give empty text.
    const QStringList labels{"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "L", "S", "P", "H", "X", "", ""};
    for (int n = 0; n < labels.size(); ++n)
        EXPECT_EQ(labeltext(n), labels[n]) << n;

    const SideColors sides{0xD0FFF8, 0xE0D488};
    EXPECT_EQ(sidecolor(1, "Circle", sides), sides.offense);
    EXPECT_EQ(sidecolor(1, "Dsquare", sides), sides.defense);
    // At label 13 ("L") an unfilled offence symbol turns 0x0000FF and an unfilled defence one
    // 0x008000. The filled codes ending in "f" keep their side's colour.
    EXPECT_EQ(sidecolor(13, "Circle", sides), 0x0000FF);
    EXPECT_EQ(sidecolor(13, "Dpop", sides), 0x008000);
    EXPECT_EQ(sidecolor(13, "Circlef", sides), sides.offense);
    EXPECT_EQ(sidecolor(13, "Triangf", sides), sides.defense);
    // Coach gets colour 0 whatever the side colours are.
    EXPECT_EQ(sidecolor(1, "Coach", sides), 0);

    // liberocolor changes a colour only when it equals the side's own colour at label 13. A custom
    // 0x123456 stays, and label 12 keeps the side colour.
    EXPECT_EQ(liberocolor(13, "Osquare", sides.offense, sides), 0x0000FF);
    EXPECT_EQ(liberocolor(13, "Osquare", 0x123456, sides), 0x123456);
    EXPECT_EQ(liberocolor(13, "Triangle", sides.defense, sides), 0x008000);
    EXPECT_EQ(liberocolor(12, "Triangle", sides.defense, sides), sides.defense);
}
