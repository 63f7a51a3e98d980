#pragma once
// Characters that are no text of their own but act on whatever shows the text:
// the C0 and C1 controls and DEL (a terminal takes ESC and CSI as the start of
// a command, such as setting the title or the clipboard) and the bidi
// embeddings, overrides and isolates (which show a text in another order than
// it is stored).

#include <QString>

namespace tactivo {

inline bool isControlCharacter(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

inline bool holdsControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (isControlCharacter(c.unicode()))
            return true;
    return false;
}

// The text with each control character but tab and line feed written out as
// an escape a reader sees: "\x1b" for C0 and DEL, "\u009b" for the others.
QString withVisibleControls(const QString& text);

} // namespace tactivo
