#pragma once
// Settings and many fields keep numbers as text; they are read one way.

#include <QString>

namespace tactivo {

// The whole number TEXT holds (blanks around it allowed), else FALLBACK.
inline int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace tactivo
