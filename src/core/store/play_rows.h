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
    QString Extra1;     // 50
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
    QString Extra2;  // 50

    using Key = int;
    using KeyLess = std::less<int>;
    Key key() const { return Sequence; }
    void fitWidths() { fitText(Extra2, 50); }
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
    void fitWidths()
    {
        fitText(Type, 8);
        fitText(tekst, 255);
        fitText(fontname, 255);
        fitText(extra3, 25);
        fitText(extra4, 25);
    }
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
