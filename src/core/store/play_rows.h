#pragma once
// Rows of the playbook tables: play headers, the sequences and the parts of the
// loaded play, and the two records that carry a play header and one part's values.

#include "text_key.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <tuple>

namespace tactivo {

// The widths of the play table's key: a category or play name is kept to
// these everywhere, so every name the program stores is one it can list.
constexpr int kCategoryWidth = 25;
constexpr int kPlayNameWidth = 50;

// The widths of the other text fields of the tables and the files.
constexpr int kPlayTypeWidth = 10;
constexpr int kSubcategoryWidth = 25;
constexpr int kAuthorWidth = 20;
constexpr int kTimeWidth = 20;           // the time stamps and the duration
constexpr int kReservedFieldWidth = 50;  // the reserved text of a play and of a sequence
constexpr int kPartTypeWidth = 8;
constexpr int kPartTextWidth = 255;   // a part's text and its font
constexpr int kPartValueWidth = 25;   // a part's two reserved values

// Calls visit(what, field, width) for every text of a play header that is kept
// to a width, but the names that key it; `what` says what the field is to a
// coach. One list serves the table, which cuts the fields, and an import,
// which tells the coach what it cut.
template <class Header, class Visit>
void forEachHeaderText(Header& h, Visit&& visit)
{
    visit("type", h.Type, kPlayTypeWidth);
    visit("first sub-category", h.Subcat1, kSubcategoryWidth);
    visit("second sub-category", h.Subcat2, kSubcategoryWidth);
    visit("third sub-category", h.Subcat3, kSubcategoryWidth);
    visit("author", h.Createdby, kAuthorWidth);
    visit("creation date", h.Credate, kTimeWidth);
    visit("modification date", h.Moddate, kTimeWidth);
    visit("duration", h.Drilltime, kTimeWidth);
    visit("reserved text", h.Extra1, kReservedFieldWidth);
}

// The same for a sequence and for a part.
template <class Sequence, class Visit>
void forEachSequenceText(Sequence& s, Visit&& visit)
{
    visit("reserved text", s.Extra2, kReservedFieldWidth);
}
template <class Part, class Visit>
void forEachPartText(Part& p, Visit&& visit)
{
    visit("type", p.Type, kPartTypeWidth);
    visit("text", p.tekst, kPartTextWidth);
    visit("font", p.fontname, kPartTextWidth);
    visit("first reserved value", p.extra3, kPartValueWidth);
    visit("second reserved value", p.extra4, kPartValueWidth);
}

// Cuts each field a visitor above names to its width.
struct FitToWidth {
    void operator()(const char*, QString& field, int width) const { fitText(field, width); }
};

// One play of the playbook (header only), keyed by category and name.
struct PlayRow {
    QString Category;   // 25
    QString Drillname;  // 50
    int Playnr = 0;
    QString Type;       // 10
    QString Intro;
    int Quality = 0;
    int Nrplayers = 0;
    int Nrballs = 0;
    int Agegroup = 0;
    int Hide = 0;
    QString Subcat1, Subcat2, Subcat3;  // 25 each
    QString Createdby;  // 20
    QString Credate;    // 20
    QString Moddate;    // 20
    QString Drilltime;  // 20
    QString Extra1;     // 50: the reserved text
    // The play file the header was read from. Two files may carry the same
    // header; the play is loaded from and written back to the one listed.
    QString File;

    using Key = std::tuple<QString, QString>;
    using KeyLess = CaseInsensitiveLess;
    Key key() const { return {Category, Drillname}; }
    void fitWidths();
    // A key is looked up in the form rows are stored under.
    static void fitKey(Key& key)
    {
        fitKeyText(std::get<0>(key), kCategoryWidth);
        fitKeyText(std::get<1>(key), kPlayNameWidth);
    }
};

// One sequence of the loaded play.
struct SequenceRow {
    int Sequence = 0;
    bool Animationonly = false;
    int Drawingnr = 0;
    QString Text;
    QString Focus;
    QString Extra2;  // 50: the reserved text

    using Key = int;
    using KeyLess = std::less<int>;
    Key key() const { return Sequence; }
    void fitWidths() { forEachSequenceText(*this, FitToWidth()); }
};

// One part (drawing element) of a drawing of the loaded play.
struct PartRow {
    int Drawingnr = 0;
    int level = 0;
    int Partnr = 0;
    int Graphicnr = 0;
    QString Type;  // 8
    qint16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int thickness = 0;
    int rotation = 0;
    int arrow = 0;
    int color = 0;
    int color2 = 0;
    QString tekst;     // 255
    QString fontname;  // 255
    int tagnr = 0;
    int transparent = 0;
    QString extra3;  // 25
    QString extra4;  // 25
    int Selected = 0;

    using Key = std::tuple<int, int>;
    using KeyLess = CaseInsensitiveLess;
    Key key() const { return {Drawingnr, Partnr}; }
    void fitWidths() { forEachPartText(*this, FitToWidth()); }
};

// A play header as handed between the play table, the files and the windows.
struct PlayInfo_type {
    QString Intro;
    QString Type;
    QString Category;
    QString Drillname;
    int Playnr = 0;
    int Quality = 0;
    int Nrplayers = 0;
    int Nrballs = 0;
    int Agegroup = 0;
    int Hide = 0;
    QString Subcat1, Subcat2, Subcat3;
    QString Createdby;
    QString Credate;
    QString Moddate;
    QString Drilltime;
    QString Extra1;
};

// One part's values while they move between the part table and the undo log.
struct kztype {
    int Graphicnr = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int thickness = 0;
    int rotation = 0;
    int arrow = 0;
    int color = 0;
    int color2 = 0;
    int tagnr = 0;
    int level = 0;
    int transparent = 0;
    QString Type;
    QString tekst;
    QString fontname;
    QString extra3;
    QString extra4;
};

// Clamps a coordinate read from outside into the 16-bit range the part table holds.
inline qint16 toSmall(long long v)
{
    return qint16(std::clamp<long long>(v, -32768, 32767));
}

} // namespace tactivo
