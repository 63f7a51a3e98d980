#pragma once
// One part's values travel between the part table, the `kztype` record and the
// undo log; all three name the fields alike, so one copy serves them all.

#include "play_rows.h"

#include <type_traits>

namespace tactivo {

template <class From, class To>
void copyPartValues(const From& from, To& to)
{
    auto coordinate = [](auto& field, long long value) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, qint16>)
            field = toSmall(value);
        else
            field = int(value);
    };
    to.Graphicnr = from.Graphicnr;
    to.Type = from.Type;
    coordinate(to.x1, from.x1);
    coordinate(to.y1, from.y1);
    coordinate(to.x2, from.x2);
    coordinate(to.y2, from.y2);
    to.thickness = from.thickness;
    to.rotation = from.rotation;
    to.arrow = from.arrow;
    to.color = from.color;
    to.color2 = from.color2;
    to.tekst = from.tekst;
    to.fontname = from.fontname;
    to.tagnr = from.tagnr;
    to.level = from.level;
    to.transparent = from.transparent;
    to.extra3 = from.extra3;
    to.extra4 = from.extra4;
}

} // namespace tactivo
