/*
 * Builds a drawing's palette as a list of distinct 0x00BBGGRR colours, in the order they are
 * added: black, white and grey, the court's four colours, offense and defense, fixed red, green
 * and yellow, the colours of the drawing's parts, tints of see-through shapes over each court
 * colour, grey versions on a black-and-white court, and orange last. ColourList does the adding
 * and skips repeats. DrawingColours either builds one drawing's list or merges every drawing's
 * list in sequence order.
 */
#include "drawing_colours.h"

#include "../render/court.h"
#include "../store/data1.h"
#include "../store/number_text.h"

#include <QRgb>
#include <algorithm>
#include <cmath>

namespace tactivo {

namespace {

constexpr int kAllDrawings = -999;
constexpr int kListed = 256;  // a colour is looked for among the first 256 entries only

int rgb(int r, int g, int b)
{
    // Red sits in the low byte: rgb(255, 0, 0) is 0x0000FF.
    return r | (g << 8) | (b << 16);
}

class ColourList {
public:
    explicit ColourList(std::vector<int>& list) : list_(list) {}
    void add(int colour)
    {
        // Negative values are never listed.
        if (colour < 0)
            return;
        const auto end = list_.begin() + std::min<std::size_t>(list_.size(), kListed);
        if (std::find(list_.begin(), end, colour) == end)
            list_.push_back(colour);
    }

private:
    std::vector<int>& list_;
};

// The court colour K tinted by a see-through part of colour C, with the
// channels the part keeps.
int tinted(int k, int c, bool red, bool green, bool blue)
{
    // Each channel of the court colour is scaled by 1 + (part channel - 128) / 100 and held to
    // 0..255. Court 200 under part 178 gives 200 * 1.5 = 300, clamped to 255; part 128 leaves it
    // at 200; part 28 gives 0.
    auto channel = [](int kc, int cc) {
        const double v = std::nearbyint(kc * (1 + (cc - 128) / 100.0));
        return int(std::clamp(v, 0.0, 255.0));
    };
    // A channel the part does not keep is 0 in the tint.
    const int r = red ? channel(k & 0xFF, c & 0xFF) : 0;
    const int g = green ? channel((k >> 8) & 0xFF, (c >> 8) & 0xFF) : 0;
    const int b = blue ? channel((k >> 16) & 0xFF, (c >> 16) & 0xFF) : 0;
    return rgb(r, g, b);
}

void coloursOf(const TData1& data, const RenderState& state, int drawing, std::vector<int>& list)
{
    ColourList out(list);
    for (int c : {0, 0xFFFFFF, 0xCCCCCC})
        out.add(c);
    const CourtColors court = courtcolors(data, state, drawing);
    const int courtColours[] = {court.border, court.court, court.threepoi, court.bucket};
    for (int c : courtColours)
        out.add(c);
    out.add(state.colors.offense);
    out.add(state.colors.defense);
    for (int c : {rgb(255, 0, 0), rgb(0, 128, 0), rgb(255, 216, 16), rgb(255, 216, 16), rgb(255, 216, 16)})
        out.add(c);

    const std::vector<PartRow> parts = data.DrawingParts(drawing);
    int courtNumber = -1;
    // The last Court part gives the court number. Coloured parts other than ellipse, poly and
    // ppoly add both their colours.
    for (const PartRow& p : parts) {
        if (p.Type == QLatin1String("Court"))
            courtNumber = p.Graphicnr;
        const bool shape = p.Type == QLatin1String("ellipse") || p.Type == QLatin1String("poly") ||
                           p.Type == QLatin1String("ppoly");
        if (p.color != 0 && !shape) {
            out.add(p.color);
            out.add(p.color2);
        }
    }
    for (const PartRow& p : parts) {
        if (p.Type != QLatin1String("ellipse") && p.Type != QLatin1String("ppoly") && p.Type != QLatin1String("Text"))
            continue;
        if (p.color > 0)
            out.add(p.color);
        if (p.color2 > 0)
            out.add(p.color2);
        out.add(numberOr(p.extra4, 0x808080));
        const int c = p.color == 0 ? rgb(108, 108, 108) : p.color;
        // Each see-through part yields one tint per court colour, with grey 108 standing in for an
        // uncoloured part.
        for (int k : courtColours)
            out.add(tinted(k, c, p.thickness == 0, p.rotation == 0, p.arrow == 0));
    }
    // A black-and-white court greys what lies on it, but symbols keep their own
    // colours (a red player stays red): the grey values join the list rather
    // than replace it, so the small picture keeps both.
    if (courtNumber >= 0 && isGreyCourt(courtNumber)) {
        // Copied because out.add appends to list, which would invalidate iteration over it.
        const std::vector<int> coloured = list;
        for (int c : coloured)
            out.add(greycolor(c));
    }
    out.add(rgb(255, 127, 0));
}

} // namespace

std::vector<int> DrawingColours(const TData1& data, const RenderState& state, int drawing)
{
    std::vector<int> list;
    if (drawing != kAllDrawings) {
        coloursOf(data, state, drawing, list);
        return list;
    }
    // Each drawing's list is made on its own and then merged, so a colour first seen in a later
    // drawing sits after all colours of the earlier ones.
    ColourList merged(list);
    for (int d = 1; d <= data.SequenceCount(); ++d) {
        std::vector<int> one;
        coloursOf(data, state, d, one);
        for (int c : one)
            merged.add(c);
    }
    return list;
}

} // namespace tactivo
