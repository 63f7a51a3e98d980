#pragma once
// The values a part's property window edits (`playertype`), how they are read
// from and written back to the part table, and the small rules the windows share:
// the number text of a player, the angle of a click on the player preview and
// the line types the line window steps through.

#include "data1.h"

#include <QPoint>

namespace tactivo {

// The working copy a property window edits. The position is not edited.
struct playertype {
    int Graphicnr = 0;
    QString Type;
    QString tekst;  // at most 255 characters
    int color = 0;
    int color2 = 0;
    int rotation = 0;
    int thickness = 0;
    int arrow = 0;
    int y2 = 0;
    QString fontname;
    int tagnr = 0;
    int level = 0;
    int transparent = 0;
    QString extra3;
    QString extra4;
    bool operator==(const playertype&) const = default;
};

playertype propertiesOf(const kztype& part);
// The part with the edited values in place; the position stays.
kztype withProperties(kztype part, const playertype& values);

// What the window handed back, with every value the coach left as the window
// showed it on opening put back to what the part held. A window shows some
// stored values differently (a side colour for colour 0, zoom 100 for a size out
// of range); confirming without touching them must not rewrite the part.
playertype keepUntouched(playertype result, const playertype& opened, const playertype& stored);

// The player window's number field: what it shows for a stored text, and what
// is stored for a field. An empty field means "no number" ("##"); the default
// label (any letter case) is stored as an empty text so that it follows the label.
QString numberFieldText(const QString& tekst, int graphicnr);
QString numberTextOf(const QString& field, int graphicnr);

// The direction of `click` seen from `centre`, in whole degrees clockwise from
// straight up (0 to 360); the centre itself counts as straight right (90).
int clickRotation(QPoint click, QPoint centre);

// The five line types of the line window, 1 "ploop" to 5 "pshot"; 0 for a code
// that is none of them.
QString lineTypeCode(int index);
int lineTypeIndex(const QString& code);

// Writes `values` to the line that ends at `finalPartnr` (whose type was
// `oldType`), the final part with the "p" type of `values` and every segment
// before it with its base type. A segment belongs to the line when it is numbered
// one less, has the old base type and ends where the next one starts.
void writeLineChain(TData1& data, int drawing, int finalPartnr, const QString& oldType, const playertype& values);

} // namespace tactivo
