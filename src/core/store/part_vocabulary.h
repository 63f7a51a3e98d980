#pragma once
// The vocabulary of part type codes: which class a code belongs to, the drawing
// level that class lies on, the word the undo history uses for it, and the label
// and colour rules of player symbols.

#include <QString>
#include <initializer_list>

namespace tactivo {

// The label colours of the players the vocabulary marks in red and green (0x00BBGGRR).
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;

// Whether `code` is one of `codes` (compared as codes are, letter case counting).
inline bool oneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

bool issymbol(const QString& code);
bool isequipment(const QString& code);
bool isball(const QString& code);
bool isline(const QString& code);
bool islineend(const QString& code);
int partlevel(const QString& code);
QString partword(const QString& code);
QString labeltext(int number);

// The attack and defence colour settings that the side rules fall back to.
struct SideColors {
    int offense = 0;
    int defense = 0;
};

// The stored spelling of a known type code written in any letter case
// ("CIRCLE" -> "Circle", "PPASS" -> "ppass"); other codes come back unchanged.
QString canonicalCode(const QString& code);

int sidecolor(int labelNumber, const QString& code, const SideColors& sides);
int liberocolor(int labelNumber, const QString& code, int color, const SideColors& sides);

} // namespace tactivo
