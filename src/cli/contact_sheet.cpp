/*
 * Paints one reference image. The top part is 28 court renders in a seven-column grid; below it is
 * a table of symbols, one row per code in kCodes and one column per Variant, each drawn at scale
 * 2. Every court and every symbol cell is painted into its own small QImage through a Canvas,
 * using one RenderState built from the default parameters. A QPainter then copies each image onto
 * the sheet and writes the captions. The single TData1 collects one court row per drawing as the
 * loop runs, and state.greymode is rewritten before every symbol cell.
 */
#include "contact_sheet.h"

#include "render/canvas.h"
#include "render/court.h"
#include "render/symbols.h"
#include "store/data1.h"
#include "store/param_defaults.h"

#include <QPainter>

namespace tactivo::cli {

namespace {

// Pixel sizes of the layout: the gap between blocks, the height of a caption strip, and the side
// of a square symbol cell.
constexpr int kGap = 12;
constexpr int kCaption = 18;
constexpr double kSymbolScale = 2.0;
constexpr int kCell = 70;  // a symbol cell at scale 2, with room for a facing arrow

// One column of the symbol table. Aggregate initialisation in variants() fills the fields in
// declaration order, so {"rot 45", 7, 100, 45} sets caption, label, size and rotation and keeps
// the defaults for the rest.
struct Variant {
    QString caption;
    int label = 1;
    int size = 100;
    int rotation = 0;
    int arrow = 0;
    bool grey = false;
    bool previous = false;
    bool onlyNumber = false;
    QString text;
};

// Sixteen variants, so the symbol table is 16 columns wide.
std::vector<Variant> variants()
{
    return {
        {"label 1", 1},         {"label 10", 10},          {"label 13", 13},         {"label 17", 17},
        {"size 50", 1, 50},     {"size 100", 1, 100},      {"size 150", 1, 150},     {"rot 0", 7, 100, 0},
        {"rot 45", 7, 100, 45}, {"rot 90", 7, 100, 90},    {"arrow 45", 7, 100, 45, 2},
        {"grey", 1, 100, 0, 0, true}, {"grey L", 13, 100, 0, 0, true},
        {"previous", 1, 100, 0, 0, false, true}, {"only nr", 1, 100, 0, 0, false, false, true},
        {"text AB", 1, 100, 0, 0, false, false, false, "AB"},
    };
}

// Twenty-two codes, one table row each; each code is written into PartRow::Type as it stands.
const char* const kCodes[] = {"Circle",  "Dcircle", "Circlef", "Osquare", "Dsquare", "Otriangl", "Triangle", "Triangf",
                              "Ocross",  "Ncross",  "Ochair",  "Dchair",  "Opop",    "Dpop",     "Cross",    "Crossf",
                              "Coach",   "Ball",    "Ballf",   "Goal",    "Rack",    "Pylon"};

// The caption box is 400 wide and kCaption tall, left-aligned and vertically centred; longer text
// is clipped to it.
void caption(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(QRect(x, y, 400, kCaption), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

QImage paintContactSheet()
{
    TData1 data;
    AddDefaultParams(data);
    RenderState state;
    loadcolors(state, data);
    state.antiexp = true;

    const std::vector<Variant> vs = variants();
    // Worked sizes: width = max(7·301+12 = 2119, 90+16·70+12 = 1222) = 2119; courtsHeight = 4·391
    // = 1564; symbolsTop = 1564+24+18 = 1606; height = 1606+18+22·70+12 = 3176.
    const int courtW = 289, courtH = 361;
    const int courtCols = 7;
    const int courtsHeight = 4 * (courtH + kCaption + kGap);
    const int symbolsLeft = 90;
    const int width = std::max(courtCols * (courtW + kGap) + kGap, symbolsLeft + int(vs.size()) * kCell + kGap);
    const int symbolsTop = courtsHeight + 2 * kGap + kCaption;
    const int height = symbolsTop + kCaption + int(std::size(kCodes)) * kCell + kGap;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(235, 235, 235));
    QPainter p(&sheet);
    QFont captionFont("Liberation Sans");
    captionFont.setPixelSize(12);
    p.setFont(captionFont);

    // The courts: every layout with the extra markings off, then on.
    for (int i = 0; i < 28; ++i) {
        // Indices 0–13 and 14–27 give the same 14 court numbers; only the second pass sets x2 and
        // y2 to 1.
        const int court = i % 14;
        const bool marks = i >= 14;
        PartRow part;
        part.Drawingnr = i + 1;
        part.Partnr = 1;
        part.Type = "Court";
        part.Graphicnr = court;
        part.x2 = part.y2 = marks ? 1 : 0;
        // Each court gets its own drawing number i+1 in the shared dataset, with a sequence and
        // part 1; drawcourt is then called with that same number.
        data.AddSequence(i + 1, i + 1, false);
        data.PartsDataset1.insert(part);

        QImage img(courtW, courtH, QImage::Format_RGB32);
        Canvas c(img);
        drawcourt(c, state, data, court, i + 1, 1.0);
        // Seven columns by four rows: i = 9 lands at column 2, row 1, so x = 12+2·301 = 614 and y
        // = 12+391 = 403.
        const int col = i % courtCols, row = i / courtCols;
        const int x = kGap + col * (courtW + kGap), y = kGap + row * (courtH + kCaption + kGap);
        caption(p, x, y, QString("Court %1%2").arg(court).arg(marks ? ", extra markings" : ""));
        p.drawImage(x, y + kCaption, img);
    }

    // The symbols: one row per code, one column per variant, at scale 2.
    caption(p, kGap, symbolsTop - kCaption, "Symbols at scale 2 (label 7 for rotations)");
    for (std::size_t v = 0; v < vs.size(); ++v)
        caption(p, symbolsLeft + int(v) * kCell + 4, symbolsTop, vs[v].caption);
    for (std::size_t r = 0; r < std::size(kCodes); ++r) {
        const int y = symbolsTop + kCaption + int(r) * kCell;
        // Puts the code's name halfway down its 70-pixel row: y+35−9.
        caption(p, kGap, y + kCell / 2 - kCaption / 2, kCodes[r]);
        for (std::size_t v = 0; v < vs.size(); ++v) {
            const Variant& var = vs[v];
            // A 66-pixel cell in a 70-pixel slot leaves a 4-pixel gap between neighbours.
            QImage cell(kCell - 4, kCell - 4, QImage::Format_RGB32);
            cell.fill(Qt::white);
            Canvas c(cell);
            PartRow part;
            part.Type = kCodes[r];
            // Pylon rows ignore the variant's label and cycle through 1, 2, 3 across the columns.
            part.Graphicnr = QString(kCodes[r]) == "Pylon" ? 1 + int(v % 3) : var.label;
            part.x1 = part.y1 = 6;
            part.y2 = qint16(var.size);
            part.rotation = var.rotation;
            part.arrow = var.arrow;
            part.color2 = -1;
            part.transparent = var.onlyNumber ? 1 : 0;
            part.tekst = var.text;
            // greymode stays on the shared state after the call, so it is set again for every cell
            // rather than only for the grey ones.
            state.greymode = var.grey;
            paintSymbol(c, state, part, var.previous, kSymbolScale);
            p.drawImage(symbolsLeft + int(v) * kCell, y, cell);
        }
    }
    return sheet;
}

} // namespace tactivo::cli
