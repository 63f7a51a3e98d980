/*
 * Moves a part's editable values between the stored record and a property window's working copy,
 * and holds the rules the windows share. propertiesOf and withProperties copy the same fifteen
 * fields in opposite directions. keepUntouched sits between them, so that values left as shown on
 * opening revert to the stored ones. writeLineChain uses withProperties to restyle a chained line
 * from its final part backwards.
 */
#include "part_properties.h"

#include "drawing_ops.h"
#include "part_vocabulary.h"

#include <cmath>
#include <numbers>

namespace tactivo {

playertype propertiesOf(const kztype& part)
{
    playertype r;
    r.Graphicnr = part.Graphicnr;
    r.Type = part.Type;
    r.tekst = part.tekst;
    r.color = part.color;
    r.color2 = part.color2;
    r.rotation = part.rotation;
    r.thickness = part.thickness;
    r.arrow = part.arrow;
    r.y2 = part.y2;
    r.fontname = part.fontname;
    r.tagnr = part.tagnr;
    r.level = part.level;
    r.transparent = part.transparent;
    r.extra3 = part.extra3;
    r.extra4 = part.extra4;
    return r;
}

// The part's x1, y1 and x2 stay as passed in; y2 is taken from the values, and the text is cut to
// 255 characters.
kztype withProperties(kztype part, const playertype& v)
{
    part.Graphicnr = v.Graphicnr;
    part.Type = v.Type;
    part.tekst = v.tekst.left(255);
    part.color = v.color;
    part.color2 = v.color2;
    part.rotation = v.rotation;
    part.thickness = v.thickness;
    part.arrow = v.arrow;
    part.y2 = v.y2;
    part.fontname = v.fontname;
    part.tagnr = v.tagnr;
    part.level = v.level;
    part.transparent = v.transparent;
    part.extra3 = v.extra3;
    part.extra4 = v.extra4;
    return part;
}

// A field reverts only when it equals its opening value exactly. A value changed and then changed
// back to what was shown also reverts to the stored one.
playertype keepUntouched(playertype result, const playertype& opened, const playertype& stored)
{
    auto keep = [](auto& field, const auto& atOpening, const auto& inStore) {
        if (field == atOpening)
            field = inStore;
    };
    keep(result.Graphicnr, opened.Graphicnr, stored.Graphicnr);
    keep(result.Type, opened.Type, stored.Type);
    keep(result.tekst, opened.tekst, stored.tekst);
    keep(result.color, opened.color, stored.color);
    keep(result.color2, opened.color2, stored.color2);
    keep(result.rotation, opened.rotation, stored.rotation);
    keep(result.thickness, opened.thickness, stored.thickness);
    keep(result.arrow, opened.arrow, stored.arrow);
    keep(result.y2, opened.y2, stored.y2);
    keep(result.fontname, opened.fontname, stored.fontname);
    keep(result.tagnr, opened.tagnr, stored.tagnr);
    keep(result.level, opened.level, stored.level);
    keep(result.transparent, opened.transparent, stored.transparent);
    keep(result.extra3, opened.extra3, stored.extra3);
    keep(result.extra4, opened.extra4, stored.extra4);
    return result;
}

// The cases are tested in order. "##" shows an empty field. An empty text shows the default label,
// so number 5 shows "5" and number 13 shows "L". Any other text shows its first three characters.
QString numberFieldText(const QString& tekst, int graphicnr)
{
    if (tekst == QLatin1String("##"))
        return {};
    if (tekst.isEmpty())
        return labeltext(graphicnr);
    return tekst.left(3);
}

// The inverse of numberFieldText. An empty field stores "##". A field equal to the label in any
// case, such as "l" for 13, stores empty text. Anything else is stored as typed.
QString numberTextOf(const QString& field, int graphicnr)
{
    if (field.isEmpty())
        return QStringLiteral("##");
    if (field.compare(labeltext(graphicnr), Qt::CaseInsensitive) == 0)
        return {};
    return field;
}

// Worked cases: a click straight above gives atan2(-10, 0) = -90, plus 90 = 0; to the right gives
// 90; below gives 180; to the left gives 180 + 90 = 270. The centre itself gives atan2(0, 0) = 0,
// so it reads as 90.
int clickRotation(QPoint click, QPoint centre)
{
    const double dx = click.x() - centre.x(), dy = click.y() - centre.y();
    // atan2 measures from the right, counter-clockwise on screen as y grows down.
    double degrees = std::atan2(dy, dx) * 180.0 / std::numbers::pi + 90.0;
    // Only clicks up and to the left go negative: (-10, -10) gives -135 + 90 = -45, which becomes
    // 315.
    if (degrees < 0)
        degrees += 360.0;
    return int(std::nearbyint(degrees));  // halves to even
}

namespace {
const char* const kLineTypes[] = {"ploop", "ppass", "pdribbel", "pscreen", "pshot"};
}

// Index 1 reads kLineTypes[0], so 1 is "ploop" and 5 is "pshot"; 0, 6 or a negative index give an
// empty code.
QString lineTypeCode(int index)
{
    return index >= 1 && index <= 5 ? QString::fromLatin1(kLineTypes[index - 1]) : QString();
}

// The match is exact and case-sensitive, so "PPASS", the base "pass", "pback" and "pfast" all give
// 0.
int lineTypeIndex(const QString& code)
{
    for (int i = 0; i < 5; ++i)
        if (code == QLatin1String(kLineTypes[i]))
            return i + 1;
    return 0;
}

// The final part is written first. The walk then goes backwards: part k joins while its type is
// the old base code and its end (x2, y2) equals the start (x1, y1) of the part after it. For
// example, if final part 7 starts at (50, 60) and part 6 is a "pass" ending at (50, 60), part 6 is
// restyled and the walk moves on to part 6's start. A gap, a missing number or another type stops
// the walk.
void writeLineChain(TData1& data, int drawing, int finalPartnr, const QString& oldType, const playertype& values)
{
    kztype part;
    // When there is no final part, nothing is written.
    if (!GetPart(data, drawing, finalPartnr, part))
        return;
    UpdatePart(data, drawing, finalPartnr, withProperties(part, values));
    // Earlier segments still hold their old type, because only the final part has been rewritten
    // so far. So they are matched by the base of oldType, not of the new type.
    const QString oldBase = chainBaseCode(oldType);
    playertype segment = values;
    segment.Type = chainBaseCode(values.Type);
    // `start` comes from the copy read before the update. withProperties keeps x1 and y1, so the
    // start stays the same.
    QPoint start(part.x1, part.y1);
    // The loop has no lower bound on k; it ends only through the break.
    for (int k = finalPartnr - 1;; --k) {
        kztype before;
        if (!GetPart(data, drawing, k, before) || before.Type != oldBase || QPoint(before.x2, before.y2) != start)
            break;
        segment.y2 = before.y2;  // a line's y2 is where the segment ends, not a size
        UpdatePart(data, drawing, k, withProperties(before, segment));
        start = QPoint(before.x1, before.y1);
    }
}

} // namespace tactivo
