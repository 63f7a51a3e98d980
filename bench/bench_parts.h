#pragma once
// Building drawings for the benchmarks: parts placed straight into the part table.

#include "store/data1.h"
#include "store/part_vocabulary.h"

namespace tactivo::bench {

// Appends `p` to drawing `drawing` with the next part number and the level of its type.
inline void add(TData1& data, int drawing, PartRow p)
{
    p.Drawingnr = drawing;
    p.Partnr = int(data.DrawingParts(drawing).size()) + 1;
    p.level = partlevel(p.Type);
    p.color2 = -1;
    data.PartsDataset1.insert(p);
}

// A symbol (or court, or line start) at full size.
inline PartRow part(const char* type, int graphic, int x1, int y1)
{
    PartRow p;
    p.Type = type;
    p.Graphicnr = graphic;
    p.x1 = qint16(x1);
    p.y1 = qint16(y1);
    p.y2 = 100;
    return p;
}

} // namespace tactivo::bench
