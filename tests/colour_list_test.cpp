// The colours the colour grids offer.

#include "store/colour_list.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace tactivo;

TEST(ColourList, DefaultsSettingsWorkingColoursThenThePlaysColours)
{
    TData1 data;
    AddDefaultParams(data);
    data.SetParam("Court", "", true, 0x123456);     // a new colour
    data.SetParam("Border", "", true, 0xE0FCFF);    // already a default
    data.SetParam("Bucket", "", true, -1);          // none
    const auto part = [&](int number, const char* type, int color, int color2) {
        PartRow p;
        p.Drawingnr = 1;
        p.Partnr = number;
        p.Type = type;
        p.color = color;
        p.color2 = color2;
        data.PartsDataset1.insert(p);
    };
    part(1, "Circle", 0x00AA00, 0x0000FF);  // red is in the list already
    part(2, "ppoly", 0x111111, 0x222222);   // a tint: not offered
    part(3, "ellipse", 0x333333, 0x444444);
    part(4, "ploop", 0, 0x555555);          // no colour of its own: skipped whole

    const QList<int> list = colorlist(data, {0x0A0B0C, 0x10D8FF});
    const QList<int> expected = {0x10D8FF, 0xE0FCFF, 0xFFFFFF, 0xE0D488, 0xD0FFF8, 0x123456,
                                 0x0000FF, 0x008000, 0x0A0B0C, 0x00AA00};
    EXPECT_EQ(list, expected);
}
