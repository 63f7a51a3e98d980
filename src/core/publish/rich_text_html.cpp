/*
 * Turns a stored sequence text into an HTML fragment by scanning it from backslash to backslash
 * rather than parsing RTF. createhtml_text cuts out the font table, colour table and stylesheet,
 * then handles each control group in turn. Character escapes become escaped characters, groups
 * with no formatting word pass through as text, and formatting groups go to a Converter. The
 * Converter compares the format before and after each group and writes only the tags that changed.
 * Afterwards braces are dropped, unmatched closing tags removed, trailing breaks trimmed, blank
 * runs kept with &nbsp;, and the styles still on are closed.
 */
#include "rich_text_html.h"

#include "../files/rich_text_helpers.h"
#include "../files/text_codec.h"
#include "../store/font_names.h"
#include "html_nesting.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tactivo {

namespace {

// A group counts as formatting if it contains one of these as a substring. So a short word such as
// "\b" or "\f" also matches any longer word that begins with it, and the order of the list does
// not change the result.
const QStringList& formattingWords()
{
    // The trailing "|" leaves an empty last piece, which SkipEmptyParts drops.
    static const QStringList words = QString("\\nosupersub|\\pnindent|\\pnlvlblt|\\strike0|\\pntext|\\pntxtb|\\scaps0|"
                                             "\\strike|\\ulnone|\\caps0|\\embo0|\\intbl|\\impr0|\\outl0|\\plain|"
                                             "\\scaps|\\shad0|\\super|\\lang|\\outl|\\pard|\\shad|\\caps|\\embo|"
                                             "\\impr|\\par|\\pnf|\\sub|\\tab|\\b0|\\i0|\\cf|\\fs|\\ul|\\qc|\\qr|\\b|"
                                             "\\i|\\f|\\s|")
                                         .split('|', Qt::SkipEmptyParts);
    return words;
}

// In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

// The coach's characters as HTML text.
QString escaped(const QString& text)
{
    // Only "&", "<" and ">" are replaced, so "a<b & c" becomes "a&lt;b &amp; c"; quotes are left
    // to attributeValue.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

// A character the coach wrote, as HTML text. Braces become references: the
// converter drops the braces of the RTF groups, not the coach's.
QString characterText(const QString& text)
{
    QString out = escaped(text);
    // The references are added after escaping, so their "&" is not escaped a second time.
    out.replace(u'{', QLatin1String("&#123;"));
    out.replace(u'}', QLatin1String("&#125;"));
    return out;
}

// A value inside a double-quoted attribute.
QString attributeValue(const QString& text)
{
    QString out = escaped(text);
    // Also replaced after escaping, so the "&" of these references stays single.
    out.replace(u'"', QLatin1String("&quot;"));
    out.replace(u'\'', QLatin1String("&#39;"));
    return out;
}

// A font table names its fonts as the writer pleases; a page gets only what a
// font family is made of.
QString fontFamily(const QString& face)
{
    const QString family = fontFamilyName(face);
    // An empty family name falls back to Arial, the same default get_font_string uses.
    return family.isEmpty() ? QStringLiteral("Arial") : family;
}

// A group that is no formatting: an escaped character ("\'e9", "\u233?", "\\")
// becomes the character it stands for; anything else stays as it is written.
QString characterGroup(const QString& group)
{
    // A line break inside a paragraph.
    if (group == QLatin1String("\\line"))
        return QStringLiteral("<br>");
    // Two hex digits after the quote make one Windows-1252 byte, and what follows the four
    // characters stays as text, so "\'e9x" gives the decoded byte and then "x". If the digits are
    // not hex, the later cases try the group.
    if (group.size() >= 4 && group.at(1) == u'\'') {
        bool ok = false;
        const int byte = group.mid(2, 2).toInt(&ok, 16);
        if (ok)
            return characterText(fromWindows1252(QByteArray(1, char(byte)))) + escaped(group.mid(4));
    }
    // A backslash or brace written after a backslash stands for itself: "\{a" gives "&#123;a".
    if (group.size() >= 2 && (group.at(1) == u'\\' || group.at(1) == u'{' || group.at(1) == u'}'))
        return characterText(group.mid(1, 1)) + escaped(group.mid(2));
    if (group.size() >= 3 && group.at(1) == u'u' && (group.at(2).isDigit() || group.at(2) == u'-')) {
        qsizetype end = 2;
        if (group.at(end) == u'-')
            ++end;
        while (end < group.size() && group.at(end).isDigit())
            ++end;
        bool ok = false;
        int code = group.mid(2, end - 2).toInt(&ok);
        if (ok) {
            if (code < 0)
                code += 65536;
            QString rest = group.mid(end);
            if (rest.startsWith(u'?'))
                rest.remove(0, 1);  // the stand-in for readers without Unicode
            if (code >= 0 && code <= 0xFFFF)
                return characterText(QString(QChar(char16_t(code)))) + escaped(rest);
        }
    }
    // Anything else, such as a control word the converter does not know, is written as escaped
    // text.
    return escaped(group);
}

// The length of the character escape at `s`, or 0 when none starts there.
qsizetype escapeLength(const QString& text, qsizetype s)
{
    if (s + 1 >= text.size())
        return 0;
    const QChar c = text.at(s + 1);
    if (c == u'\\' || c == u'{' || c == u'}')
        return 2;
    if (c == u'\'')
        return s + 3 < text.size() ? 4 : 0;
    if (c == u'u' && s + 2 < text.size() && (text.at(s + 2).isDigit() || text.at(s + 2) == u'-')) {
        qsizetype end = s + 3;
        while (end < text.size() && end - s < 9 && text.at(end).isDigit())
            ++end;
        if (end < text.size() && text.at(end) == u'?')
            ++end;
        return end - s;
    }
    return 0;
}

// The formatting in effect between groups. font is 1-based into the font table with 0 for none,
// size is in half-points, and colour is an index into the colour table.
struct Format {
    int font = 0;
    int size = 0;
    int colour = 0;
    bool centre = false, right = false;
    bool bold = false, italic = false, underline = false, strike = false;
    bool super = false, sub = false;
};

// Deletes every occurrence of `word` from `group` and says how many there were.
int take(QString& group, const QString& word)
{
    const int n = int(group.count(word));
    if (n)
        group.remove(word);
    return n;
}

// "\fs" followed by digits, every occurrence; the last one wins.
bool takeSize(QString& group, int& size)
{
    // A "\fs" with no digits is removed and skipped. At most 9 digits are read, which fits an int.
    // "\fs24\fs20" removes both and leaves size 20.
    bool found = false;
    for (qsizetype at = group.indexOf("\\fs"); at >= 0; at = group.indexOf("\\fs")) {
        qsizetype end = at + 3;
        while (end < group.size() && group.at(end).isDigit())
            ++end;
        if (end == at + 3) {
            group.remove(at, 3);
            continue;
        }
        size = group.mid(at + 3, end - at - 3).left(9).toInt();
        group.remove(at, end - at);
        found = true;
    }
    return found;
}

void onOff(QString& group, const QString& off, const QString& on, bool& flag)
{
    // Off is taken first because "\b" is also found inside "\b0". The larger count wins and a tie
    // leaves the flag as it was. Example: "\b\i0" turns bold on and italic off.
    const int offs = take(group, off);
    const int ons = take(group, on);
    if (ons > offs)
        flag = true;
    else if (offs > ons)
        flag = false;
}

// Holds before_, the format left by the previous group, and now_, the one being built. group must
// be called for the formatting groups in text order. It starts now_ from before_, lets process
// apply the group's words, writes the changed tags, then keeps now_ as before_. state() gives what
// is still on after the last group.
class Converter {
public:
    Converter(QString fonts, int fontCount, QString colours, int colourCount)
        : fonts_(std::move(fonts)), fontCount_(fontCount), colours_(std::move(colours)), colourCount_(colourCount)
    {
    }

    // Taken by value because process removes from it each word it applies.
    void group(QString g, QString& out)
    {
        now_ = before_;
        process(g, out);
        emitTags(out);
        before_ = now_;
    }
    const Format& state() const { return before_; }

private:
    void process(QString& g, QString& out)
    {
        // A list-item group writes "<li>" and applies nothing else.
        if (g.contains("\\pntext")) {
            out += "<li>";
            return;
        }
        // Resets only the four character styles; font, size, colour and alignment stay.
        if (take(g, "\\plain"))
            now_.bold = now_.italic = now_.underline = now_.strike = false;
        // "\pard" is taken before "\par", which it contains. Each one takes back a "<li>" written
        // just before it and clears the alignment.
        for (int n = take(g, "\\pard"); n > 0; --n) {
            if (out.endsWith("<li>"))
                out.chop(4);
            now_.centre = now_.right = false;
        }
        // Each paragraph mark still left is one line break.
        for (int n = take(g, "\\par"); n > 0; --n)
            out += "<br>";
        if (take(g, "\\qc"))
            now_.centre = true;
        if (take(g, "\\qr"))
            now_.right = true;
        takeSize(g, now_.size);
        // Only numbers below the font count are tried; choosing a font sets the colour back to 0.
        for (int k = 0; k < fontCount_; ++k)
            if (take(g, "\\f" + QString::number(k))) {
                now_.font = k + 1;
                now_.colour = 0;
            }
        // Colours 0 up to and including the colour count are tried. A "\cf" in the same group as a
        // font word therefore wins over the font's colour reset.
        for (int n = 0; n <= colourCount_; ++n)
            if (take(g, "\\cf" + QString::number(n)))
                now_.colour = n;
        // Sub, super and their end write their tags here, not in emitTags. They return early, so
        // bold, italic, underline and strike words in the same group are not applied.
        if (g.contains("\\sub")) {
            out += "<sub>";
            now_.sub = true;
            return;
        }
        if (g.contains("\\super")) {
            out += "<sup>";
            now_.super = true;
            return;
        }
        if (g.contains("\\nosupersub")) {
            // Closing is decided from before_, the state in which the open tag was written.
            if (before_.super)
                out += "</sup>";
            if (before_.sub)
                out += "</sub>";
            now_.super = now_.sub = false;
            return;
        }
        // Words the page has no form for are removed, so onOff below does not count their letters
        // as "\i" ("\impr", "\intbl").
        for (const char* word : {"\\scaps0", "\\scaps", "\\caps0", "\\caps", "\\embo0", "\\embo", "\\impr0", "\\intbl",
                                 "\\impr", "\\outl0", "\\outl", "\\shad0", "\\shad"})
            take(g, word);
        onOff(g, "\\b0", "\\b", now_.bold);
        onOff(g, "\\i0", "\\i", now_.italic);
        onOff(g, "\\ulnone", "\\ul", now_.underline);
        onOff(g, "\\strike0", "\\strike", now_.strike);
    }

    // Closes bold, underline, italic and strike that stay on across a change, so
    // that they open again inside the new font or alignment.
    void closeLasting(QString& out)
    {
        const std::pair<bool Format::*, const char*> styles[] = {{&Format::bold, "</b>"},
                                                                  {&Format::underline, "</u>"},
                                                                  {&Format::italic, "</i>"},
                                                                  {&Format::strike, "</strike>"}};
        for (const auto& [flag, tag] : styles)
            if (before_.*flag && now_.*flag) {
                out += tag;
                before_.*flag = false;
            }
    }

    void emitTags(QString& out)
    {
        // Styles turned off are closed before any alignment or font tag is written.
        const std::pair<bool Format::*, const char*> closing[] = {{&Format::bold, "</b>"},
                                                                   {&Format::italic, "</i>"},
                                                                   {&Format::underline, "</u>"},
                                                                   {&Format::strike, "</strike>"}};
        for (const auto& [flag, tag] : closing)
            if (before_.*flag && !(now_.*flag))
                out += tag;
        // An alignment change closes the lasting styles and sets before_.font to -1, so a font tag
        // is written again inside the new block.
        if (now_.centre != before_.centre || now_.right != before_.right) {
            closeLasting(out);
            before_.font = -1;
        }
        if (before_.centre && !now_.centre)
            out += "</center>";
        if (before_.right && !now_.right)
            out += "</div>";
        if (!before_.centre && now_.centre)
            out += "<center>";
        if (!before_.right && now_.right)
            out += "<div align=right>";
        // A font tag is written for any change of font, size or colour; no "</font>" is written
        // here.
        if (now_.font != before_.font || now_.size != before_.size || now_.colour != before_.colour) {
            closeLasting(out);
            // Example: a size of 24 half-points gives size=3 and font-size: 12pt.
            out += "<font face=\"" + attributeValue(fontFamily(get_font_string(fonts_, now_.font))) + "\" color=" +
                   get_color_string(colours_, now_.colour) + " size=" + get_size_string(now_.size) +
                   " style=\"font-size: " + get_fontsize_string(now_.size) + "pt\">";
        }
        const std::pair<bool Format::*, const char*> opening[] = {{&Format::bold, "<b>"},
                                                                   {&Format::italic, "<i>"},
                                                                   {&Format::underline, "<u>"},
                                                                   {&Format::strike, "<strike>"}};
        // Opens the styles that are newly on, and those closeLasting closed.
        for (const auto& [flag, tag] : opening)
            if (now_.*flag && !(before_.*flag))
                out += tag;
    }

    QString fonts_;
    int fontCount_;
    QString colours_;
    int colourCount_;
    Format before_, now_;
};

} // namespace

bool check_function(const QString& group)
{
    for (const QString& word : formattingWords())
        if (group.contains(word))
            return true;
    return false;
}

int get_nr_fonts(const QString& fontTable)
{
    // Counts "\f0", "\f1" and onward up to the first missing number: a table with only "\f0" and
    // "\f2" gives 1.
    int k = 0;
    while (fontTable.contains("\\f" + QString::number(k)))
        ++k;
    return k;
}

int get_nr_colors(const QString& colourTable)
{
    // Each entry ends with ";", including an empty first one: "{\colortbl ;\red255\green0\blue0;}"
    // gives 2.
    return int(colourTable.count(';'));
}

QString get_font_string(const QString& fontTable, int fontNumber)
{
    // Font 0 means none. Font n is looked up as "\f" with n-1 followed by a backslash, and its
    // face is the text from the first space after that to the next ";". So "{\f0\fswiss Arial;}"
    // with font 1 gives "Arial". Positions beyond 10000 characters give Arial.
    if (fontNumber < 1)
        return "Arial";
    const qsizetype at = fontTable.indexOf("\\f" + QString::number(fontNumber - 1) + "\\");
    if (at < 0 || at > 10000)
        return "Arial";
    const qsizetype space = fontTable.indexOf(' ', at);
    if (space < 0 || space - at > 10000)
        return "Arial";
    const qsizetype end = fontTable.indexOf(';', space);
    if (end < 0 || end - at > 10000)
        return "Arial";
    return fontTable.mid(space + 1, end - space - 1);
}

QString get_color_string(const QString& colourTable, int colourNumber)
{
    // What follows the last ";" is no entry.
    QStringList entries = colourTable.split(';');
    entries.removeLast();
    if (entries.isEmpty())
        return "#000000";
    // The number is clamped into the entries. With "{\colortbl ;\red255\green0\blue128;}", entry 0
    // is "{\colortbl " with no components and gives "#000000", and entry 1 gives "#FF0080".
    const QString entry = entries.at(std::clamp<qsizetype>(colourNumber, 0, entries.size() - 1)).left(10000);
    QString out = "#";
    for (const char* word : {"\\red", "\\green", "\\blue"}) {
        const qsizetype at = entry.indexOf(word);
        int value = 0;
        // A missing component counts as 0; a number that cannot be read, or is negative, makes the
        // whole colour black.
        if (at >= 0) {
            const qsizetype from = at + qsizetype(strlen(word));
            qsizetype end = entry.indexOf('\\', from);
            if (end < 0)
                end = entry.size();
            bool ok = false;
            value = entry.mid(from, end - from).trimmed().toInt(&ok);
            if (!ok || value < 0)
                return "#000000";
        }
        out += QString::number(value, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

QString get_size_string(int halfPoints)
{
    // Example: 24 half-points gives 2.4, rounded to 2, plus 1 makes 3; 25 gives 2.5, which also
    // rounds to 2 and makes 3.
    return QString::number(roundEven(halfPoints / 10.0) + 1);
}

QString get_fontsize_string(int halfPoints)
{
    // Half the half-points, with halves rounded to even: 21 gives 10.
    return QString::number(roundEven(halfPoints / 2.0));
}

QString remove_br(QString text)
{
    // Removes every trailing "<br>", not only the last.
    while (text.endsWith("<br>"))
        text.chop(4);
    return text;
}

QString replace_blanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // The first blank of a run stays a space and each further one becomes "&nbsp;", so a
        // browser keeps the run's width: "a   b" becomes "a &nbsp;&nbsp;b".
        if (text.at(i) != u' ') {
            out += text.at(i++);
            continue;
        }
        qsizetype run = 0;
        while (i + run < text.size() && text.at(i + run) == u' ')
            ++run;
        out += u' ';
        for (qsizetype k = 1; k < run; ++k)
            out += QLatin1String("&nbsp;");
        i += run;
    }
    return out;
}

QString remove_crap(QString text, const QString& closing)
{
    // The opening tag is the closing tag without its slash: "</b>" gives "<b>". Only that exact
    // form counts as an opening.
    const QString opening = "<" + closing.mid(2);
    std::vector<qsizetype> closings;
    // Only the first 100 closing tags are looked at; any later ones stay.
    for (qsizetype at = text.indexOf(closing); at >= 0 && closings.size() < 100; at = text.indexOf(closing, at + 1))
        closings.push_back(at);
    std::vector<bool> matched(closings.size(), false);
    // Each opening tag claims the first closing tag at or after it, found by binary search in the
    // sorted positions.
    for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at + 1)) {
        const auto it = std::lower_bound(closings.begin(), closings.end(), at);
        if (it != closings.end())
            matched[it - closings.begin()] = true;
    }
    // Unclaimed tags are removed from the back so the earlier positions stay valid. Example:
    // "</b>x<b>y</b>" keeps the second closing tag and gives "x<b>y</b>".
    for (qsizetype i = qsizetype(closings.size()) - 1; i >= 0; --i)
        if (!matched[i])
            text.remove(closings[i], closing.size());
    return text;
}

QString createhtml_text(const QString& stored)
{
    static const char* const kClosers[] = {"</strike>", "</u>", "</i>", "</b>", "</li>", "</center>"};
    // Text that does not start as RTF is plain: it is escaped, CR LF becomes "<br>", unmatched
    // closing tags go and trailing breaks are trimmed.
    if (!stored.startsWith("{\\rtf1")) {
        QString out = escaped(stored);
        out.replace("\r\n", "<br>");
        for (const char* tag : kClosers)
            out = remove_crap(out, tag);
        return remove_br(out);
    }

    QString text = stored;
    QString out = " ";
    QString fonts, colours;
    int fontCount = 0, colourCount = 0;
    // The font table is cut out through its closing "}}"; the copy kept for the lookups ends at
    // ";}".
    if (const qsizetype start = text.indexOf("{\\fonttbl"); start >= 0) {
        const qsizetype end = text.indexOf(";}}", start + 5);
        if (end >= 0) {
            fonts = text.mid(start, end + 2 - start);
            text.remove(start, end + 3 - start);
            fontCount = get_nr_fonts(fonts);
        }
    }
    // The colour table is cut out at its first ";}".
    if (const qsizetype start = text.indexOf("{\\colortbl"); start >= 0) {
        const qsizetype end = text.indexOf(";}", start + 5);
        if (end >= 0) {
            colours = text.mid(start, end + 3 - start);
            text.remove(start, end + 2 - start);
            colourCount = get_nr_colors(colours);
        }
    }
    // The stylesheet word sits inside a group whose "{" is already counted as open. Characters are
    // walked until the braces balance, for at most 10000 of them. Only a balanced stylesheet is
    // cut, up to but not including its last "}", which goes later with the other braces.
    if (const qsizetype at = text.indexOf("\\stylesheet"); at >= 0) {
        int open = 1, close = 0;
        qsizetype i = at + 11;
        for (int steps = 0; i < text.size() && steps < 10000 && open != close; ++i, ++steps) {
            if (text.at(i) == u'{')
                ++open;
            else if (text.at(i) == u'}')
                ++close;
        }
        if (open == close)
            text.remove(at, i - 1 - at);
    }
    // Everything before the first line break goes, then every leading break.
    if (const qsizetype firstBreak = text.indexOf("\r\n"); firstBreak >= 0)
        text.remove(0, firstBreak);
    while (text.startsWith("\r\n"))
        text.remove(0, 2);

    Converter converter(fonts, fontCount, colours, colourCount);
    qsizetype pos = 0;
    // pos is where the text not yet written starts. Each backslash writes the text before it,
    // escaped, and then handles its group.
    for (qsizetype s = text.indexOf('\\'); s >= 0; s = text.indexOf('\\', pos)) {
        // A character written as an escape is a character of the text, whatever
        // follows it: "\'e9", "\u1078?", "\\", "\{".
        if (const qsizetype length = escapeLength(text, s)) {
            out += escaped(text.mid(pos, s - pos)) + characterGroup(text.mid(s, length));
            pos = s + length;
            continue;
        }
        // A control word also ends at a line break: older texts start a line's
        // first word straight after "\par" and its break.
        qsizetype t = s + 1;
        // A group ends only at a blank, brace or line break, so "\b\i" is one group holding two
        // words. That is why words are found by searching the group.
        while (t < text.size() && text.at(t) != u' ' && text.at(t) != u'{' && text.at(t) != u'}' &&
               text.at(t) != u'\r' && text.at(t) != u'\n')
            ++t;
        const QString before = text.mid(pos, s - pos);
        const QString group = text.mid(s, t - s);
        // A line break that ends a group goes with it, CR LF as one.
        qsizetype terminatorLength = t < text.size() ? 1 : 0;
        if (t + 1 < text.size() && text.at(t) == u'\r' && text.at(t + 1) == u'\n')
            terminatorLength = 2;
        const QString terminator = text.mid(t, terminatorLength);
        // A group with no formatting word is text and keeps its terminator; a formatting group
        // drops it.
        if (!check_function(group)) {
            out += escaped(before) + characterGroup(group) + terminator;
        } else {
            out += escaped(before);
            converter.group(group, out);
        }
        pos = t + terminatorLength;
    }
    out += escaped(text.mid(pos));
    // Every brace left at this point belongs to the RTF groups.
    out.remove('{');
    out.remove('}');
    // A tag followed by two blanks keeps only one.
    out.replace(">  ", "> ");
    for (const char* tag : kClosers)
        out = remove_crap(out, tag);
    // The three passes repeat until a whole round changes nothing.
    for (QString previous; previous != out;) {
        previous = out;
        out = remove_br(remove_blanks(remove_enter(out)));
    }
    out = replace_blanks(out);
    const Format& f = converter.state();
    // Only the four character styles left on after the last group are closed here, before the
    // final "</font>".
    if (f.bold)
        out += "</b>";
    if (f.underline)
        out += "</u>";
    if (f.italic)
        out += "</i>";
    if (f.strike)
        out += "</strike>";
    return closeOpenElements(out + "</font>");
}

} // namespace tactivo
