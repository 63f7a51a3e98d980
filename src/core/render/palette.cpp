/*
 * Builds the small palette pictures that the symbol pickers show, one for each pair of label
 * number and symbol code. make_graphic paints one symbol into a white 39×33 picture and stores it
 * in the table. It places the symbol with palettePosition and enlarges a few codes by 10 percent.
 * checkplayers calls make_graphic for a fixed list of pairs. makeSymbolPictures first loads the
 * colour settings, so each picture uses the stored offence and defence colours, and then returns
 * the table's rows.
 */
#include "palette.h"

#include "canvas.h"
#include "../store/part_vocabulary.h"
#include "symbols.h"

#include "../store/data1.h"

namespace tactivo {

namespace {

// Returns the drawing-unit offset of a code's symbol inside the palette picture, for example
// "Ball" gives (7, 5). Slots of codes[4] without a string are null, and the loop skips them. A
// code not in the table gives (0, 0).
QPoint palettePosition(const QString& t)
{
    struct Entry {
        const char* codes[4];
        int x, y;
    };
    static const Entry kPositions[] = {
        {{"Opop", "Dpop", "Coach"}, 6, 4},
        {{"Ball", "Ballf"}, 7, 5},
        {{"Cross"}, 7, 6},
        {{"Crossf", "Triangle", "Otriangl"}, 8, 6},
        {{"Rack", "Pylon", "Ochair", "Dchair"}, 8, 7},
        {{"Triangf"}, 9, 6},
        {{"Circle", "Dcircle", "Osquare", "Dsquare"}, 9, 7},
        {{"Ncross", "Ocross", "Goal"}, 9, 8},
        {{"Circlef"}, 10, 7},
    };
    for (const Entry& e : kPositions)
        for (const char* code : e.codes)
            if (code && t == QLatin1String(code))
                return {e.x, e.y};
    return {0, 0};
}

bool paintedLarger(const QString& t)
{
    return t == QLatin1String("Coach") || t == QLatin1String("Ball") || t == QLatin1String("Ballf")
        || t == QLatin1String("Cross") || t == QLatin1String("Crossf");
}

bool smoothedInPalette(const QString& t)
{
    return t == QLatin1String("Opop") || t == QLatin1String("Dpop") || t == QLatin1String("Coach")
        || t == QLatin1String("Goal");
}

} // namespace

void make_graphic(Table<GraphRow>& table, const RenderState& state, int graphicnr, const QString& type)
{
    // A pair that already has a picture is left as it is, so calling checkplayers again only adds
    // the missing ones.
    if (table.contains({graphicnr, type}))
        return;
    QImage picture(39, 33, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A type that is neither a symbol nor a ball is still stored, as a blank white picture.
    const bool symbol = issymbol(type) || isball(type);
    if (symbol) {
        RenderState st = state;
        // paintSymbol smooths only when both antiexp and enabled are set, so enabled is forced on
        // here and smoothedInPalette alone decides smoothing.
        st.antiexp = smoothedInPalette(type);
        st.enabled = true;
        PartRow part;
        part.Type = type;
        part.Graphicnr = graphicnr;
        const QPoint at = palettePosition(type);
        part.x1 = qint16(at.x());
        part.y1 = qint16(at.y());
        // A negative color2 keeps the default outline, because outlineColor uses color2 only when
        // it is above zero.
        part.color2 = -1;
        Canvas c(picture);
        paintSymbol(c, st, part, false, paintedLarger(type) ? 1.1 : 1.0);
    }
    GraphRow row;
    row.Graphicnr = graphicnr;
    row.Type = type;
    // Symbols that are smoothed keep their colours; the rest are stored in black and white.
    row.Graphic = symbol && smoothedInPalette(type)
                      ? picture
                      : picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    table.insert(row);
}

void checkplayers(Table<GraphRow>& table, const RenderState& state)
{
    // Each pair is one (code, label number) picture. "Pylon" appears three times with different
    // numbers, so it gets three pictures.
    const std::pair<const char*, int> singles[] = {
        {"Ball", 1},    {"Ballf", 1},  {"Rack", 3},  {"Triangf", 18}, {"Circlef", 18}, {"Crossf", 18},
        {"Cross", 10},  {"Coach", 1},  {"Goal", 1},  {"Pylon", 1},    {"Pylon", 2},    {"Pylon", 3},
    };
    for (const auto& [type, number] : singles)
        make_graphic(table, state, number, type);
    // The 12 codes times numbers 1 to 18 give 216 pictures.
    for (int n = 1; n <= 18; ++n)
        for (const char* type : {"Ncross", "Circle", "Otriangl", "Ocross", "Dcircle", "Triangle", "Ochair", "Dchair",
                                 "Osquare", "Dsquare", "Opop", "Dpop"})
            make_graphic(table, state, n, type);
    for (int court : {0, 1, 2, 3, 4, 5, 6, 9, 12, 13})
        make_graphic(table, state, court, "Court");
    for (const char* line : {"dribbel", "loop", "pass", "pdribbel", "ploop", "ppass", "pscreen", "screen", "shot"})
        make_graphic(table, state, 0, line);
}

std::vector<GraphRow> makeSymbolPictures(const TData1& data)
{
    RenderState state;
    loadcolors(state, data);
    Table<GraphRow> table;
    checkplayers(table, state);
    return table.rows();
}

} // namespace tactivo
