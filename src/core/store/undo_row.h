#pragma once
// One recorded step of the undo log: which play and sequence, which command,
// and a full copy of one part's fields.

#include "text_key.h"

#include <QDateTime>
#include <QString>
#include <tuple>

namespace tactivo {

struct UndoRow {
    QString Category;   // 50
    QString Drillname;  // 50
    int Sequence = 0;
    int Undonr = 0;
    int Undosubnr = 0;
    QString Action;   // 10: "Undo" or "Redo"
    QString Command;  // 100
    int Drawingnr = 0;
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
    int level = 0;
    int transparent = 0;
    QString extra3;  // 25
    QString extra4;  // 25
    QDateTime TST;

    using Key = std::tuple<QString, QString, int, int, int>;
    using KeyLess = CaseInsensitiveLess;
    Key key() const { return {Category, Drillname, Sequence, Undonr, Undosubnr}; }
    void fitWidths()
    {
        fitText(Category, 50);
        fitText(Drillname, 50);
        fitText(Action, 10);
        fitText(Command, 100);
        fitText(Type, 8);
        fitText(tekst, 255);
        fitText(fontname, 255);
        fitText(extra3, 25);
        fitText(extra4, 25);
    }
};

} // namespace tactivo
