/*
 * Keeps only the letters, digits, blanks, hyphens and underscores of a font name, then trims it
 * and collapses runs of blanks.
 */
#include "font_names.h"

namespace tactivo {

QString fontFamilyName(const QString& name)
{
    QString kept;
    kept.reserve(name.size());
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            kept += c;
    return kept.simplified();
}

} // namespace tactivo
