/*
 * Rewrites a text so each control character except tab and line feed appears as a hexadecimal
 * escape, with two digits below 0x80 and four above.
 */
#include "control_characters.h"

namespace tactivo {

QString withVisibleControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isControlCharacter(u) || u == u'\t' || u == u'\n')
            out += c;
        else if (u < 0x80)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace tactivo
