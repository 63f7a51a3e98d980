/*
 * Maps the code kept by the Offense and Defense settings to a symbol type by a linear search of
 * one small table per side, with a fixed fallback for a code not in it. Each side's code list is
 * built from its table once, on first call, and kept.
 */
#include "side_symbols.h"

namespace tactivo {

namespace {

struct SideSymbol {
    const char* code;
    const char* type;
};

constexpr SideSymbol kOffense[] = {{"0", "Circle"}, {"1", "Otriangl"}, {"2", "Ocross"},
                                   {"3", "Ochair"}, {"5", "Osquare"},  {"7", "Opop"}};
constexpr SideSymbol kDefense[] = {{"0", "Dcircle"}, {"1", "Triangle"}, {"2", "Ncross"},
                                   {"4", "Dchair"},  {"6", "Dsquare"},  {"8", "Dpop"}};

template <std::size_t N>
QString symbolOf(const SideSymbol (&table)[N], const QString& code, const char* otherwise)
{
    for (const SideSymbol& s : table)
        if (code == QLatin1String(s.code))
            return s.type;
    return otherwise;
}

template <std::size_t N>
QStringList codesOf(const SideSymbol (&table)[N])
{
    QStringList codes;
    for (const SideSymbol& s : table)
        codes << s.code;
    return codes;
}

} // namespace

QString offenseSymbol(const QString& code)
{
    // Codes differ by side: "4" is only a defence code, so offenseSymbol("4") gives "Circle".
    return symbolOf(kOffense, code, "Circle");
}

QString defenseSymbol(const QString& code)
{
    return symbolOf(kDefense, code, "Triangle");
}

const QStringList& offenseCodes()
{
    static const QStringList codes = codesOf(kOffense);
    return codes;
}

const QStringList& defenseCodes()
{
    static const QStringList codes = codesOf(kDefense);
    return codes;
}

} // namespace tactivo
