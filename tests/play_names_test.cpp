// The name rules of adding, copying and renaming plays: names are compared as
// they will stand on disk, and names that leave no usable file name are refused.

#include "store/data1.h"
#include "store/play_management.h"

#include <gtest/gtest.h>

using namespace tactivo;

// Names are matched by the file they would write. Case is ignored and characters such as ':', '*',
// '/', '<' and '>' are dropped, so "<Att>ack" / "Fast* br/eak" maps to Attack/Fast break. The
// stored play's own spelling is returned. A different category or a different name ("Fast break
// 2", "Block" under Attack) finds nothing.
TEST(PlayNames, DuplicatesAreFoundByTheFileTheyWouldWrite)
{
    TData1 d;
    const PlayInfo_type info;
    d.SetPlayInfo("Attack", "Fast break", info);
    d.SetPlayInfo("Defense", "Block", info);
    struct Case {
        const char* category;
        const char* name;
        const char* takenBy;  // "category/name" of the play whose file it is, or ""
    };
    const Case cases[] = {
        {"Attack", "Fast break", "Attack/Fast break"},
        {"attack", "FAST BREAK", "Attack/Fast break"},
        {"Attack", "Fast: break", "Attack/Fast break"},
        {"Attack:", "Fast break", "Attack/Fast break"},
        {"<Att>ack", "Fast* br/eak", "Attack/Fast break"},
        {"Attack", "Fast break 2", ""},
        {"Defense", "Fast break", ""},
        {"Attack", "Block", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.name);
        const auto taken = playWithSameFile(d, c.category, c.name);
        // An empty takenBy means no match is expected; the first character tells which case
        // applies.
        ASSERT_EQ(bool(taken), *c.takenBy != 0);
        if (taken) {
            EXPECT_EQ(std::get<0>(*taken) + "/" + std::get<1>(*taken), c.takenBy);
        }
    }
}

// A name left with nothing usable, such as "*", "./", "<..>" or "..", is refused. The category is
// judged before the play name, and an empty category returns the message passed in. Names that
// keep other characters pass, even with a leading dot, several dots or a slash ("A/B: test").
TEST(PlayNames, NamesThatLeaveNoFileNameAreRefused)
{
    struct Case {
        const char* category;
        const char* name;
        const char* message;  // "" when the names pass
    };
    const Case cases[] = {
        {"*", "Play", "Category name contains characters which are not allowed"},
        {"./", "Play", "Category name contains characters which are not allowed"},
        {"<..>", "Play", "Category name contains characters which are not allowed"},
        {"..", "Play", "Category name contains characters which are not allowed"},
        {"Cat", "*:", "Play name contains characters which are not allowed"},
        {"Cat", "./", "Play name contains characters which are not allowed"},
        {"", "Play", "Please select or fill the category"},
        {".hidden", "Play", ""},
        {"A.b", "...x", ""},
        {"Cat", "A/B: test", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.name);
        const auto problem = checkPlayNames(c.category, c.name, "Please select or fill the category");
        EXPECT_EQ(problem ? problem->message : QString(), c.message);
    }
}
