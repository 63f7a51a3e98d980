/*
 * Builds file and page names by deleting fixed sets of ASCII characters, changing letter case, or
 * turning blanks and accented letters into plain forms. It also keeps a name from ending up empty
 * or starting with a dot.
 */
#include "names.h"

namespace tactivo {

namespace {

QString without(QString s, QLatin1String chars)
{
    // Only ASCII characters are tested, so a character outside ASCII never counts as a match for
    // the Latin-1 list.
    s.removeIf([chars](QChar c) { return c.unicode() < 0x80 && chars.contains(c); });
    return s;
}

const QLatin1String kExportChars("!#$%&()*,/:<>@\\^|");

} // namespace

QString removechars(const QString& name)
{
    return without(name, QLatin1String("*|\\:<>/"));
}

QString ExportName(const QString& name)
{
    QString s = without(name, kExportChars).toLower();
    // A name of removed characters alone would leave ".html"; a leading dot
    // hides a file from the coach.
    if (s.isEmpty())
        return QStringLiteral("unnamed");
    // Only the leading run of dots is replaced: "..a" becomes "__a", while the dot in "a.b" stays.
    for (qsizetype i = 0; i < s.size() && s.at(i) == u'.'; ++i)
        s[i] = u'_';
    return s;
}

QString WebSafeName(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return ExportName(s);
}

QString RemoveBlanks(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

QString asciiName(const QString& name)
{
    QString out;
    // Compatibility decomposition splits "é" into "e" plus a combining accent. The accent is a
    // non-spacing mark and is dropped, so "é" becomes "e".
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() < 0x80)
            out += c;
        else if (c.category() != QChar::Mark_NonSpacing)
            out += '_';
    }
    return out.isEmpty() ? QStringLiteral("play") : out;
}

} // namespace tactivo
