/*
 * Turns a stored text into plain text: RTF becomes its paragraphs' words joined by LF, and any
 * other text comes back unchanged.
 */
#include "rtf_text.h"

#include "rtf_parse.h"

namespace tactivo {

QString rtfPlainText(const QString& rtf)
{
    if (!rtf.startsWith(QLatin1String("{\\rtf")))
        return rtf;
    QString out;
    for (const RtfParagraph& p : parseRtf(rtf)) {
        for (const RtfRun& r : p.runs)
            out += r.text;
        out += u'\n';
    }
    out.replace(QChar::LineSeparator, u'\n');
    // This drops the break after the last paragraph, along with those of any empty paragraphs or
    // line breaks at the end.
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace tactivo
