/*
 * Holds the painter's measuring function in one file-wide pointer and measures text parts through
 * it, empty until set.
 */
#include "text_measure.h"

namespace tactivo {

namespace {

TextMeasure g_measure = nullptr;

} // namespace

void setTextMeasure(TextMeasure measure)
{
    g_measure = measure;
}

QSize measureText(const PartRow& part)
{
    if (!g_measure)
        return {};
    return g_measure(part.tekst, part.fontname, part.arrow & 15, part.thickness);
}

} // namespace tactivo
