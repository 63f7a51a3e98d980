/*
 * Measures and paints text parts whose lines are separated by CR LF. The canvas overloads of
 * textwidth and textheight set the canvas font and then measure; the canvas-free pair measures on
 * a 1 x 1 scratch image, and installTextMeasure hands that pair to the store as one size function.
 * drawtext measures the part at its own point size to place a framed background box, then, when
 * the scale is not 1, searches for a font size whose widest line fits the scaled width. It then
 * writes each line at the line height of that size.
 */
#include "texts.h"

#include "../store/number_text.h"
#include "../store/text_measure.h"

#include <cmath>

namespace tactivo {

namespace {

constexpr int kGray = 0x808080;

QStringList linesOf(const QString& text)
{
    // Only CR LF splits lines, so a lone LF stays inside a line. Text ending in CR LF yields an
    // empty last piece.
    QStringList lines = text.split("\r\n");
    return lines;
}

int lineHeight(int size)
{
    // 1.1 times the pixel height of the point size, rounded; abs keeps the result non-negative.
    return std::abs(rnd(pointsToPixels(size) * 1.1));
}

} // namespace

int textwidth(Canvas& c, const QString& text, const QString& fontName, int styleBits, int size)
{
    c.font.name = fontName;
    c.font.style = styleBits;
    c.font.size = size;
    const QStringList lines = linesOf(text);
    int widest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // The piece after the last break counts only when it holds something.
        if (i == lines.size() - 1 && i > 0 && lines[i].isEmpty())
            break;
        widest = std::max(widest, std::abs(c.TextWidth(lines[i])));
    }
    return widest;
}

int textheight(Canvas& c, const QString& text, const QString& fontName, int styleBits, int size)
{
    c.font.name = fontName;
    c.font.style = styleBits;
    c.font.size = size;
    // A trailing break counts here even though textwidth ignores the empty piece after it. For
    // example, "a\r\nb\r\n" gives 3 line heights.
    return int(text.count("\r\n") + 1) * lineHeight(size);
}

void installTextMeasure()
{
    setTextMeasure([](const QString& text, const QString& fontName, int styleBits, int size) {
        return QSize(textwidth(text, fontName, styleBits, size), textheight(text, fontName, styleBits, size));
    });
}

int textwidth(const QString& text, const QString& fontName, int styleBits, int size)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas c(scratch);
    return textwidth(c, text, fontName, styleBits, size);
}

int textheight(const QString& text, const QString& fontName, int styleBits, int size)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas c(scratch);
    return textheight(c, text, fontName, styleBits, size);
}

void drawtext(Canvas& c, const RenderState& state, const PartRow& part, bool previous, double s)
{
    const int size = part.thickness;
    // The low four bits of `arrow` carry the font style bits used for both measuring and writing.
    const int bits = part.arrow & 15;

    int background = numberOr(part.extra4, 0xFFFFFF);
    if (state.greymode)
        background = greycolor(background);
    // Transparent parts and previous positions get no fill, but they can still get a frame.
    const bool clearBackground = part.transparent == 1 || previous;
    int frame = part.color2;
    if (state.greymode && frame >= 0)
        frame = greycolor(frame);
    // Gray replaces the frame only when there is one; a negative color2 means no frame and a clear
    // pen.
    if (previous && frame >= 0)
        frame = kGray;

    const int W = textwidth(c, part.tekst, part.fontname, bits, size);
    const int H = textheight(c, part.tekst, part.fontname, bits, size);
    c.brush = {background, clearBackground ? BrushStyle::Clear : BrushStyle::Solid};
    c.pen = {frame, std::max(1, rnd(s)), part.color2 < 0 ? PenStyle::Clear : PenStyle::Solid};
    // The box is drawn only when it has a fill or a frame. It extends 3 units left and above the
    // text and 4 units right and below, all scaled.
    if (!clearBackground || part.color2 >= 0)
        c.Rectangle(rnd(s * (part.x1 - 3)), rnd(s * (part.y1 - 3)), rnd(s * (part.x1 + W + 4)),
                    rnd(s * (part.y1 + H + 4)));
    c.pen = {0, 1};

    int color = part.color;
    if (state.greymode)
        color = greycolor(color);
    if (previous)
        color = kSilver;
    c.font = {part.fontname, size, color, bits};
    c.brush.style = BrushStyle::Clear;

    const QStringList lines = linesOf(part.tekst);
    // For example, with a widest line of 100 px and s = 1.5, the target is 150. Sizes step up from
    // 1 until the widest line is wider than 150, then step back one. Text that is only whitespace
    // keeps the part's size.
    if (s != 1 && !part.tekst.trimmed().isEmpty()) {
        // The largest whole size at which the widest line is at most s times as wide.
        QString widestLine;
        int m = -1;
        for (const QString& line : lines) {
            const int w = c.TextWidth(line);
            if (w > m) {
                m = w;
                widestLine = line;
            }
        }
        const int target = rnd(m * s);
        int fitted = 1;
        c.font.size = fitted;
        while (fitted < 4000 && target >= c.TextWidth(widestLine)) {
            ++fitted;
            c.font.size = fitted;
        }
        c.font.size = std::max(1, fitted - 1);
    }
    // Line spacing follows the fitted size, so the gaps between lines scale together with the
    // font.
    const int h = lineHeight(c.font.size);
    for (int n = 0; n < lines.size(); ++n)
        c.TextOut(rnd(s * part.x1), rnd(s * part.y1 + n * h), lines[n]);
}

} // namespace tactivo
