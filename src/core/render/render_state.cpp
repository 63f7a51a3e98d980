/*
 * Copies stored colour parameters into a RenderState and converts colours to grey. loadcolors
 * takes each named parameter's number, and for offence and defence also its filled flag.
 */
#include "render_state.h"

#include "../store/data1.h"

namespace tactivo {

void loadcolors(RenderState& state, const TData1& data)
{
    ColorSettings& c = state.colors;
    c.border = data.GetParam("Border").number;
    c.court = data.GetParam("Court").number;
    c.threepoi = data.GetParam("Threepoi").number;
    c.bucket = data.GetParam("Bucket").number;
    const ParamValue offense = data.GetParam("Offense");
    const ParamValue defense = data.GetParam("Defense");
    c.offense = offense.number;
    c.offenseFilled = offense.flag;
    c.defense = defense.number;
    c.defenseFilled = defense.flag;
    state.greymode = false;
}

int greycolor(int color)
{
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    // For example, 0x0000FF gives v = 85, which returns 0x555555.
    const int v = int(std::nearbyint((r + g + b) / 3.0));
    return v | (v << 8) | (v << 16);
}

} // namespace tactivo
