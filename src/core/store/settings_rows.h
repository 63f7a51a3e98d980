#pragma once
// Rows of the settings tables: symbol pictures, settings and per-user values.

#include "text_key.h"

#include <QImage>
#include <QString>
#include <tuple>

namespace tactivo {

// One symbol or court picture.
struct GraphRow {
    int Graphicnr = 0;
    QString Type;  // 8
    QImage Graphic;

    using Key = std::tuple<int, QString>;
    using KeyLess = CaseInsensitiveLess;
    Key key() const { return {Graphicnr, Type}; }
    void fitWidths() { fitText(Type, 8); }
};

// One setting: a key with a text, a flag and a number slot.
struct ParamRow {
    QString Type;  // 8, the key
    bool Filled = false;
    int Color = 0;
    QString Htext;  // 255

    using Key = QString;
    using KeyLess = CaseInsensitiveLess;
    Key key() const { return Type; }
    void fitWidths()
    {
        fitText(Type, 8);
        fitText(Htext, 255);
    }
};

// One chunk of a per-user, per-computer value.
struct ControlRow {
    QString Type;  // 15
    int TypeCount = 0;
    QString LoginName;     // 255
    QString ComputerName;  // 255
    QString InfoString;    // 255
    QString InfoValue;     // 255

    using Key = std::tuple<QString, int, QString, QString>;
    using KeyLess = CaseInsensitiveLess;
    Key key() const { return {Type, TypeCount, LoginName, ComputerName}; }
    void fitWidths()
    {
        fitText(Type, 15);
        fitText(LoginName, 255);
        fitText(ComputerName, 255);
        fitText(InfoString, 255);
        fitText(InfoValue, 255);
    }
};

} // namespace tactivo
