#pragma once
// The keyed text form of a play file: every key line has a 10-character key
// field and a blank, so a value starts at column 12.

#include <QDateTime>
#include <QString>

namespace tactivo::playfile {

inline const QString kVersion7 = QStringLiteral("Version  = Tactivo 0.7");
inline const QString kVersion6 = QStringLiteral("Version  = Tactivo 0.6");
inline const QString kVersion5 = QStringLiteral("Version  = Tactivo 0.5");

inline const QString kIntro = QStringLiteral("Intro    =");
inline const QString kType = QStringLiteral("Type     =");
inline const QString kCategory = QStringLiteral("Category =");
inline const QString kPlayname = QStringLiteral("Playname =");
inline const QString kNrSeq = QStringLiteral("Nr_seq   =");
inline const QString kText = QStringLiteral("Text     =");
inline const QString kFocus = QStringLiteral("Focus    =");
inline const QString kNrParts = QStringLiteral("Nr_parts =");

// 7, 6 or 5 for the three version lines; 0 for anything else.
inline int versionOf(const QString& line)
{
    if (line == kVersion7)
        return 7;
    if (line == kVersion6)
        return 6;
    if (line == kVersion5)
        return 5;
    return 0;
}

// The value of a key line: everything from column 12 on.
inline QString valueOf(const QString& line)
{
    return line.mid(11);
}

// A value the format holds on one line (a name, a category, a type, a font ...).
// Control characters never belong in one: a stray CR or tab read from a file is
// dropped, and the writer drops them the same way, so what is read is what is
// written back and a name keeps matching its file.
inline QString oneLine(QString s)
{
    s.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return s;
}

// A part's text on one line: its line breaks become "|".
inline QString barredText(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("|"));
    s.replace(QLatin1Char('\r'), QLatin1Char('|'));
    s.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return oneLine(s);
}

// Whether the line's first 10 characters are `key`.
inline bool hasKey(const QString& line, const QString& key)
{
    return line.startsWith(key);
}
inline bool hasKey(QStringView line, const QString& key)
{
    return line.startsWith(key);
}

// A decimal number line; leading and trailing blanks are allowed.
inline bool parseNumber(QStringView text, int& value)
{
    // The numbers a play is made of: a few digits, perhaps a minus sign. Nine
    // digits never overflow; everything else goes the general way.
    const qsizetype sign = !text.isEmpty() && text.front() == QLatin1Char('-') ? 1 : 0;
    if (text.size() > sign && text.size() - sign <= 9) {
        int v = 0;
        qsizetype i = sign;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            v = v * 10 + (c - u'0');
        }
        if (i == text.size()) {
            value = sign ? -v : v;
            return true;
        }
    }
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

// A time stamp as the play file carries it; the time is left out at midnight.
inline QString timeStamp(const QDateTime& t)
{
    if (t.time() == QTime(0, 0))
        return t.toString(QStringLiteral("yyyy-MM-dd"));
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A play's intro (the text before its first key) is read up to this many lines.
constexpr int kMaxIntroLines = 10000;

// The most sequences a play brought in from outside may have. The animation
// stops at 75 sequences and a play is a handful of steps; 500 leaves room for
// any real play while every feature still handles it: each sequence is one
// page to print or export, one picture numbered with three digits, one step
// of the sequence navigation.
constexpr int kMaxSequences = 500;

inline int numberOr0(QStringView text)
{
    int v = 0;
    return parseNumber(text, v) ? v : 0;
}

} // namespace tactivo::playfile
