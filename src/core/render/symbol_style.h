#pragma once
// Quantities every symbol painter derives from its part: size factor, inset,
// colours of outline, fill and label, and the label to write.

#include "canvas.h"
#include "render_state.h"

#include "../store/play_rows.h"

namespace tactivo {

constexpr int kBlackColor = 0x000000;
constexpr int kWhiteColor = 0xFFFFFF;
constexpr int kLiberoRed = 0x0000FF;
constexpr int kLiberoGreen = 0x008000;

enum class Side { None, Offence, Defence };

Side sideOf(const QString& code);

struct SymbolStyle {
    const PartRow& part;
    const RenderState& state;
    double s;        // scale
    double k;        // size / 100
    double g;        // inset 11 - 11k
    bool previous;
    bool grey;
    bool onlyNumber;
    Side side;

    SymbolStyle(const PartRow& p, const RenderState& st, double scale, bool prev, bool clipSize = true);

    double x1() const { return part.x1; }
    double y1() const { return part.y1; }
    int at(double v) const { return rnd(v * s); }

    int outlineColor() const;        // black or color2; silver for a previous position
    int fillColor() const;           // color or the side colour
    bool sideFilled() const;         // the side's filled flag
    int sideColor() const;
    int liberoColor() const;         // red on the offence side, green on the defence side
    int symbolPenWidth() const;      // 1, or round(s*k) when s*k > 1.9
};

// Which label a circle, square, triangle or cross writes.
struct LabelChoice {
    enum Kind { None, Standard, Custom } kind = None;
    QString text;
};
LabelChoice chooseLabel(const PartRow& part);

// Writes a custom label shrunk until it fits the symbol, centred on it.
void writeFittedLabel(Canvas& c, const SymbolStyle& st, const QString& text, int color);

} // namespace tactivo
