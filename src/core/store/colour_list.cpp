/*
 * Builds the colour grids' list in a fixed order: default colours, six colour settings, red and
 * green, the working colours, then the colours of the play's parts. Every candidate goes through
 * one filter that drops negatives and repeats.
 */
#include "colour_list.h"

#include "data1.h"

namespace tactivo {

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;
constexpr int kDefaultColours[] = {0x10D8FF, 0xE0FCFF, 0xFFFFFF, 0xE0D488, 0xD0FFF8};
constexpr int kLookedAt = 256;  // how far back a repeat is noticed

void add(QList<int>& list, int colour)
{
    // A repeat is checked only against the first 256 entries. Once the list is longer, a colour
    // seen only past that point can be appended again.
    if (colour < 0 || list.mid(0, kLookedAt).contains(colour))
        return;
    list.append(colour);
}

} // namespace

QList<int> colorlist(const TData1& data, const QList<int>& working)
{
    QList<int> list;
    for (int colour : kDefaultColours)
        add(list, colour);
    for (const char* key : {"Court", "Border", "Bucket", "Threepoi", "Offense", "Defense"})
        add(list, data.GetParam(key).number);
    add(list, kRed);
    add(list, kGreen);
    for (int colour : working)
        add(list, colour);
    // Shapes keep a tint, not a colour, in `color`.
    data.PartsDataset1.forEach([&](const PartRow& part) {
        if (part.color == 0 || part.Type.compare("ellipse", Qt::CaseInsensitive) == 0 ||
            part.Type.compare("ppoly", Qt::CaseInsensitive) == 0 || part.Type.compare("poly", Qt::CaseInsensitive) == 0)
            return;
        add(list, part.color);
        add(list, part.color2);
    });
    return list;
}

} // namespace tactivo
