/*
 * Derives each symbol's drawing parameters from its part row and the render state. The constructor
 * fixes the side from the code, the size factor k from y2 as a percentage, and the inset g that
 * keeps a resized symbol centred in its 22-unit cell. The methods then pick the outline, fill,
 * side and libero colours and the pen width. chooseLabel decides which label is shown, and
 * writeFittedLabel shrinks a custom label until it fits.
 */
#include "symbol_style.h"

#include "../store/part_vocabulary.h"

namespace tactivo {

Side sideOf(const QString& code)
{
    // Named codes are checked before the first letter, so "Circle" is offence and "Ncross"
    // defence. Codes matching none of these, such as "Coach", get no side.
    if (code == QLatin1String("Circle") || code == QLatin1String("Circlef") || code.startsWith('O'))
        return Side::Offence;
    if (code == QLatin1String("Triangle") || code == QLatin1String("Triangf") || code == QLatin1String("Ncross")
        || code.startsWith('D'))
        return Side::Defence;
    return Side::None;
}

SymbolStyle::SymbolStyle(const PartRow& p, const RenderState& st, double scale, bool prev, bool clipSize)
    : part(p), state(st), s(scale), previous(prev), grey(st.greymode), onlyNumber(p.transparent == 1),
      side(sideOf(p.Type))
{
    // Balls have no size of their own.
    int size = isball(p.Type) ? 100 : p.y2;
    // A y2 of 0 means 100 percent. With clipSize, values outside 50 to 150 also fall back to 100.
    // A y2 of 50 gives k = 0.5 and g = 5.5.
    if (size == 0 || (clipSize && (size < 50 || size > 150)))
        size = 100;
    k = size / 100.0;
    g = 11 - 11 * k;
}

int SymbolStyle::outlineColor() const
{
    if (previous)
        return kSilver;
    return part.color2 > 0 ? part.color2 : kBlackColor;
}

int SymbolStyle::sideColor() const
{
    switch (side) {
    case Side::Offence:
        return state.colors.offense;
    case Side::Defence:
        return state.colors.defense;
    case Side::None:
        break;
    }
    return 0;
}

bool SymbolStyle::sideFilled() const
{
    // A symbol with no side uses the offence flag.
    return side == Side::Defence ? state.colors.defenseFilled : state.colors.offenseFilled;
}

int SymbolStyle::fillColor() const
{
    return part.color != 0 ? part.color : sideColor();
}

int SymbolStyle::liberoColor() const
{
    return side == Side::Defence ? kLiberoGreen : kLiberoRed;
}

int SymbolStyle::symbolPenWidth() const
{
    return s * k > 1.9 ? rnd(s * k) : 1;
}

LabelChoice chooseLabel(const PartRow& part)
{
    // A tekst longer than three characters differs from its first three, so the standard label is
    // shown. Custom is chosen only for a text of at most three characters that differs from the
    // standard one. "##" hides the label.
    const QString standard = labeltext(part.Graphicnr).left(3);
    const QString shown = part.tekst.isEmpty() ? standard : part.tekst.left(3);
    if (shown == QLatin1String("##"))
        return {};
    if (shown != part.tekst || shown == standard)
        return standard.isEmpty() ? LabelChoice{} : LabelChoice{LabelChoice::Standard, standard};
    return {LabelChoice::Custom, shown};
}

void writeFittedLabel(Canvas& c, const SymbolStyle& st, const QString& text, int color)
{
    const double s = st.s, k = st.k;
    c.font = {"Arial", rnd(10 * s * k), color, 0};
    c.brush.style = BrushStyle::Clear;
    int w = c.TextWidth(text), h = c.TextHeight(text);
    // A scale below one half rounds the step to 0; shrink by at least a point.
    const int step = std::max(1, rnd(s));
    // The font shrinks while the text is too wide, or too wide and tall in one of three width and
    // height pairs scaled by s·k.
    while (c.font.size > 0
           && ((w > rnd(17 * s * k) && h > rnd(11 * s * k)) || (w > rnd(15 * s * k) && h > rnd(13 * s * k))
               || (w > rnd(13 * s * k) && h > rnd(15 * s * k)) || w > rnd(18 * s * k))) {
        c.font.size -= step;
        if (c.font.size <= 0)
            break;
        w = c.TextWidth(text);
        h = c.TextHeight(text);
    }
    if (c.font.size <= 0)
        return;
    // The text is centred on the symbol's centre at x1 + 11, y1 + 11.
    c.TextOut(rnd(s * (st.x1() + 11)) - rnd((w + 1) / 2.0), rnd(s * (st.y1() + 11)) - rnd((h + 1) / 2.0), text);
}

} // namespace tactivo
