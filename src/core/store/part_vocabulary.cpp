/*
 * Sorts part type codes into classes using fixed lists of code strings. On that sorting it builds
 * drawing levels, undo-history words, label text, code spelling and player colours. The symbol,
 * equipment, ball and level checks lower the code first. The line checks, the history words and
 * the colour rules compare the stored spelling exactly, so canonicalCode is what turns a code in
 * any letter case into the spelling those exact checks expect. The libero rules apply only to
 * label number 13.
 */
#include "part_vocabulary.h"


namespace tactivo {

namespace {


// The comparison is exact and case-sensitive; callers that ignore case lower the code before
// calling.
bool inList(const QString& code, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (code == QLatin1String(s))
            return true;
    return false;
}

// Filled-pen variants ("Circlef", "Triangf") keep their side colour for the libero.
bool offenceLiberoCode(const QString& c) { return inList(c, {"Otriangl", "Circle", "Ochair", "Osquare", "Opop"}); }
bool defenceLiberoCode(const QString& c) { return inList(c, {"Triangle", "Dcircle", "Dchair", "Dsquare", "Dpop"}); }

} // namespace

// The code is lowered first, so "CIRCLE" counts. The equipment codes "pylon", "rack" and "goal"
// are symbols too.
bool issymbol(const QString& code)
{
    return inList(code.toLower(), {"circle", "triangle", "circlef", "triangf", "otriangl", "dcircle", "ochair",
                                   "dchair", "osquare", "dsquare", "opop", "dpop", "ocross", "ncross", "cross",
                                   "crossf", "coach", "pylon", "rack", "goal"});
}

bool isequipment(const QString& code)
{
    return inList(code.toLower(), {"pylon", "rack", "goal"});
}

bool isball(const QString& code)
{
    return inList(code.toLower(), {"ball", "ballf"});
}

// No lowering here, so "pass" is a line but "Pass" is not. Both base codes and "p" codes count.
bool isline(const QString& code)
{
    return inList(code, {"loop", "ploop", "pass", "ppass", "screen", "pscreen", "dribbel", "pdribbel", "shot",
                         "pshot", "back", "pback", "fast", "pfast"});
}

// Only the "p" codes that end a chain; "ppoly" is not in this list.
bool islineend(const QString& code)
{
    return inList(code, {"ploop", "ppass", "pdribbel", "pscreen", "pshot", "pback", "pfast"});
}

// The checks run in this order, so a code in two classes takes the first level: "goal" is
// equipment and a symbol, and gets 3000, not 4000. Because the code is lowered first, "PASS" gets
// 6000 here even though isline rejects it when called directly. Unknown codes get 1000.
int partlevel(const QString& code)
{
    const QString c = code.toLower();
    if (c == QLatin1String("court"))
        return 0;
    if (isline(c))
        return 6000;
    if (isball(c))
        return 5000;
    if (isequipment(c))
        return 3000;
    if (issymbol(c))
        return 4000;
    if (c == QLatin1String("text"))
        return 2000;
    return 1000;
}

// Later checks overwrite earlier ones, except that a ball returns at once. A code that matches
// none of the checks gives an empty word. The equipment names need the exact spelling: "Goal"
// gives "trampoline", while "goal" passes the lowered issymbol test and stays "player".
QString partword(const QString& code)
{
    QString word;
    if (isline(code))
        word = "line";
    if (isball(code))
        return "ball";
    if (issymbol(code)) {
        word = "player";
        if (code == QLatin1String("Goal"))
            word = "trampoline";
        else if (code == QLatin1String("Pylon"))
            word = "pylon";
        else if (code == QLatin1String("Rack"))
            word = "ball rack";
        else if (code == QLatin1String("Coach"))
            word = "coach";
    }
    if (code == QLatin1String("Text"))
        word = "text";
    else if (code == QLatin1String("ellipse"))
        word = "ellipse";
    else if (code == QLatin1String("poly") || code == QLatin1String("ppoly"))
        word = "polygoon";
    else if (code == QLatin1String("Court"))
        word = "court";
    return word;
}

// 1 to 12 give their own digits; 13 to 17 give "L", "S", "P", "H" and "X" in turn, so 15 gives
// "P". Any other number gives an empty label.
QString labeltext(int number)
{
    static const char* const kLetters[] = {"L", "S", "P", "H", "X"};
    if (number >= 1 && number <= 12)
        return QString::number(number);
    if (number >= 13 && number <= 17)
        return QLatin1String(kLetters[number - 13]);
    return {};
}

// There are two passes. An exact match returns the input unchanged. Otherwise the first match
// ignoring case returns the listed spelling. No two codes in the list differ only in letter case,
// so at most one can match.
QString canonicalCode(const QString& code)
{
    static const char* const kCodes[] = {
        "Circle", "Dcircle", "Otriangl", "Triangle", "Osquare", "Dsquare", "Ochair",  "Dchair",  "Opop",
        "Dpop",   "Ocross",  "Ncross",   "Circlef",  "Triangf", "Cross",   "Crossf",  "Coach",   "Pylon",
        "Rack",   "Goal",    "Ball",     "Ballf",    "loop",    "ploop",   "pass",    "ppass",   "dribbel",
        "pdribbel", "screen", "pscreen", "shot",     "pshot",   "fast",    "pfast",   "back",    "pback",
        "Text",   "ellipse", "poly",     "ppoly",    "Court",
    };
    // Codes are nearly always stored in their own spelling already.
    for (const char* c : kCodes)
        if (code == QLatin1String(c))
            return code;
    for (const char* c : kCodes)
        if (code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return QLatin1String(c);
    return code;
}

int sidecolor(int labelNumber, const QString& code, const SideColors& sides)
{
    // Label 13 is the libero. The open offence codes take red and the defence codes take green,
    // before any side rule applies.
    if (labelNumber == 13) {
        if (offenceLiberoCode(code))
            return kRed;
        if (defenceLiberoCode(code))
            return kGreen;
    }
    // Filled pens reach this point even with label 13, so "Circlef" numbered 13 gets
    // sides.offense.
    if (inList(code, {"Otriangl", "Circlef", "Ochair", "Circle", "Osquare", "Opop"}))
        return sides.offense;
    if (inList(code, {"Triangle", "Triangf", "Dchair", "Dcircle", "Dsquare", "Dpop"}))
        return sides.defense;
    // Codes on neither list, such as "Coach" or "Ocross", have no side colour.
    return 0;
}

// Changes the colour only for label 13, and only while it still equals that side's setting. An
// offence "Circle" coloured sides.offense becomes kRed, but any other colour is returned
// unchanged.
int liberocolor(int labelNumber, const QString& code, int color, const SideColors& sides)
{
    if (labelNumber != 13)
        return color;
    if (color == sides.offense && offenceLiberoCode(code))
        return kRed;
    if (color == sides.defense && defenceLiberoCode(code))
        return kGreen;
    return color;
}

} // namespace tactivo
