/*
 * Parses RTF into paragraphs of formatted runs in one pass over the lexer's tokens. A stack of
 * Group states copies the enclosing group's state on each '{' and drops it on '}', and each
 * group's destination decides whether its text goes to the body, the font table, the colour table
 * or nowhere. Body text gathers into raw runs keyed by a numeric CharState; fonts and colours stay
 * numbers then, because their tables may come after text, and resolve turns them into family names
 * and colours once everything is read.
 */
#include "rtf_parse.h"

#include "code_pages.h"
#include "rtf_lexer.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace tactivo {

namespace {

// Groups nested deeper than this are left out with all they hold: no editor
// nests that deep, and the stack of group states stays small whatever comes.
constexpr std::size_t kMaxDepth = 100;

// Distinct font families handed on; runs in further fonts keep the default
// font. Editors use a handful, and a document slows down with the square of
// the number of formats that differ in the family alone.
constexpr qsizetype kMaxFamilies = 64;

// \ucN: how many fallback characters follow a \uN. Kept small, so that a
// huge number cannot swallow the rest of the text.
constexpr int kMaxFallback = 8;

// Where a group's characters go: Body text, font-table names, colour-table entries, Numbering
// (read for its bullet only, its text dropped), or Skip, which ignores every token.
enum class Dest { Body, FontTable, ColourTable, Numbering, Skip };

// The meanings of the control words this reader acts on; several RTF names share one meaning, such
// as every underline style, \page as Par and \qj as AlignLeft.
enum class Word {
    Par, Line, Tab, Pard, Plain, Font, FontSize, Colour, Bold, Italic, Underline, UnderlineNone, Strike, Super,
    Sub, NoSuperSub, AlignCentre, AlignRight, AlignLeft, Unicode, FallbackCount, AnsiCodePage, DefaultFont,
    FontCharset, FontCodePage, Red, Green, Blue, Char,
    // Destinations, which decide what a group's text is.
    FontTableDest, ColourTableDest, NumberingDest, SkippedDest,
};

struct WordInfo {
    Word word;
    char16_t ch = 0;  // for Word::Char
};

// Built once on first use; the keys view string literals of static storage, so they stay valid,
// and lookups compare them with the lexer's views of the source text.
const QHash<QStringView, WordInfo>& words()
{
    static const QHash<QStringView, WordInfo> table = [] {
        QHash<QStringView, WordInfo> t;
        const std::pair<const char16_t*, Word> plain[] = {
            {u"par", Word::Par}, {u"page", Word::Par}, {u"line", Word::Line}, {u"tab", Word::Tab},
            {u"pard", Word::Pard}, {u"plain", Word::Plain}, {u"f", Word::Font}, {u"fs", Word::FontSize},
            {u"cf", Word::Colour}, {u"b", Word::Bold}, {u"i", Word::Italic}, {u"ul", Word::Underline},
            {u"uld", Word::Underline}, {u"uldb", Word::Underline}, {u"uldash", Word::Underline},
            {u"ulw", Word::Underline}, {u"ulwave", Word::Underline}, {u"ulth", Word::Underline},
            {u"ulnone", Word::UnderlineNone}, {u"strike", Word::Strike}, {u"striked", Word::Strike},
            {u"super", Word::Super}, {u"sub", Word::Sub}, {u"nosupersub", Word::NoSuperSub},
            {u"qc", Word::AlignCentre}, {u"qr", Word::AlignRight}, {u"ql", Word::AlignLeft}, {u"qj", Word::AlignLeft},
            {u"u", Word::Unicode}, {u"uc", Word::FallbackCount}, {u"ansicpg", Word::AnsiCodePage},
            {u"deff", Word::DefaultFont}, {u"fcharset", Word::FontCharset}, {u"cpg", Word::FontCodePage},
            {u"red", Word::Red}, {u"green", Word::Green}, {u"blue", Word::Blue},
            {u"fonttbl", Word::FontTableDest}, {u"colortbl", Word::ColourTableDest}, {u"pn", Word::NumberingDest},
            // Groups whose text is no part of the document: the bullet as an
            // older reader would show it, tables and pictures, fields' codes.
            {u"pntext", Word::SkippedDest}, {u"pntxtb", Word::SkippedDest}, {u"pntxta", Word::SkippedDest},
            {u"listtext", Word::SkippedDest}, {u"stylesheet", Word::SkippedDest}, {u"info", Word::SkippedDest},
            {u"pict", Word::SkippedDest}, {u"object", Word::SkippedDest}, {u"nonshppict", Word::SkippedDest},
            {u"fldinst", Word::SkippedDest}, {u"header", Word::SkippedDest}, {u"headerl", Word::SkippedDest},
            {u"headerr", Word::SkippedDest}, {u"headerf", Word::SkippedDest}, {u"footer", Word::SkippedDest},
            {u"footerl", Word::SkippedDest}, {u"footerr", Word::SkippedDest}, {u"footerf", Word::SkippedDest},
            {u"footnote", Word::SkippedDest}, {u"listtable", Word::SkippedDest},
            {u"listoverridetable", Word::SkippedDest}, {u"revtbl", Word::SkippedDest},
            {u"rsidtbl", Word::SkippedDest}, {u"filetbl", Word::SkippedDest}, {u"generator", Word::SkippedDest},
        };
        for (const auto& [name, word] : plain)
            t.insert(QStringView(name), {word});
        const std::pair<const char16_t*, char16_t> chars[] = {
            {u"emdash", 0x2014}, {u"endash", 0x2013}, {u"bullet", 0x2022}, {u"lquote", 0x2018},
            {u"rquote", 0x2019}, {u"ldblquote", 0x201C}, {u"rdblquote", 0x201D}, {u"emspace", 0x2003},
            {u"enspace", 0x2002}, {u"qmspace", 0x2005},
        };
        for (const auto& [name, ch] : chars)
            t.insert(QStringView(name), {Word::Char, ch});
        return t;
    }();
    return table;
}

// The character formatting as the text sets it: fonts and colours by number.
struct CharState {
    int font = 0;
    int halfPoints = 0;
    // An index into colours_; an index outside the table leaves the run's colour unset.
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    RtfCharFormat::Vertical vertical = RtfCharFormat::Normal;
    // Defaulted equality lets append start a new run exactly when any attribute differs from the
    // last run's.
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bullet = false;
};

struct Group {
    Dest dest = Dest::Body;
    CharState chars;
    int fallback = 1;
    bool fresh = true;     // nothing read in the group yet: its first word may name a destination
    bool starred = false;  // \* at the start: skip the group unless its destination is known
};

struct Font {
    QString name;
    int charset = 1;  // "default": the document's code page
    int codePage = 0;
    bool named = false;  // the ';' after the name has been read
};

// A stretch of body text in one CharState, before fonts and colours are resolved.
struct RawRun {
    QString text;
    CharState chars;
};

struct RawParagraph {
    QList<RawRun> runs;
    // The character formatting in force at \par, which resolve turns into the paragraph mark's
    // format.
    CharState mark;
    ParaState para;
};

class Parser {
public:
    QList<RtfParagraph> parse(QStringView rtf)
    {
        RtfLexer lexer(rtf);
        // The base group stands for text outside every brace; close never pops it, so top() always
        // has a group.
        stack_.push_back(Group{});  // outside every group
        for (RtfToken t = lexer.next(); t.kind != RtfToken::End; t = lexer.next()) {
            if (t.kind == RtfToken::GroupOpen) {
                open();
            } else if (t.kind == RtfToken::GroupClose) {
                if (!close())
                    break;  // the document's own group has ended; anything after it is not its text
            } else if (overflow_ == 0) {
                token(t);
            }
        }
        // Text after the last \par still makes a paragraph; when nothing follows the last \par, no
        // empty one is added.
        if (!runs_.isEmpty())
            endParagraph();
        return resolve();
    }

private:
    Group& top() { return stack_.back(); }

    void open()
    {
        fallbackLeft_ = 0;
        if (overflow_ > 0 || stack_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        // The new group starts as a copy of its parent, destination included, so a group nested in
        // the font table still writes to the font table.
        Group g = top();
        g.fresh = true;
        g.starred = false;
        stack_.push_back(g);
    }

    bool close()
    {
        fallbackLeft_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return true;
        }
        if (stack_.size() > 1)
            stack_.pop_back();
        // False when the group just closed was the document's outer group, leaving only the base
        // group, or when a stray '}' arrives at base level; parse then stops reading.
        return stack_.size() > 1;
    }

    void token(const RtfToken& t)
    {
        Group& g = top();
        // A \* leaves the group fresh, so the word after it is still tested as a destination; any
        // other token ends the fresh state.
        if (g.fresh && !(t.kind == RtfToken::Symbol && t.symbol == u'*')) {
            g.fresh = false;
            if (t.kind == RtfToken::Word && destination(t))
                return;
            // Reached for a starred group only when its first token after \* is not a control
            // word, since destination() skips every starred group; such a group is skipped too.
            if (g.starred)
                g.dest = Dest::Skip;
        }
        if (g.dest == Dest::Skip)
            return;
        switch (t.kind) {
        case RtfToken::Word:
            word(t);
            break;
        case RtfToken::Symbol:
            symbol(t.symbol);
            break;
        case RtfToken::Byte:
            // An escaped byte is decoded with the code page of the current font, or with the
            // document's when that font is not in the table.
            character(charOfCodePage(codePage(), static_cast<unsigned char>(t.number)));
            break;
        case RtfToken::Text:
            for (const QChar c : t.text)
                character(c);
            break;
        default:
            break;
        }
    }

    // The first word of a group: a destination changes what the group's text
    // is. After \* any other word names a destination this reader does not
    // know, and the group is skipped.
    bool destination(const RtfToken& t)
    {
        Group& g = top();
        const auto it = words().constFind(t.word);
        // An unknown word is taken as SkippedDest here, and the case below decides: the group is
        // skipped only when starred, otherwise the word is read as an ordinary one.
        const Word w = it == words().cend() ? Word::SkippedDest : it->word;
        switch (w) {
        case Word::FontTableDest:
            g.dest = Dest::FontTable;
            return true;
        case Word::ColourTableDest:
            g.dest = Dest::ColourTable;
            return true;
        case Word::NumberingDest:
            // A numbered paragraph; the toolbar knows bullets only, so every
            // numbering reads as a bullet.
            g.dest = Dest::Numbering;
            // para_ is paragraph state, not group state, so the bullet stays set after the \pn
            // group closes until \pard resets it.
            para_.bullet = true;
            return true;
        case Word::SkippedDest:
            if (it == words().cend() && !g.starred)
                return false;
            g.dest = Dest::Skip;
            return true;
        default:
            if (!g.starred)
                return false;
            g.dest = Dest::Skip;
            return true;
        }
    }

    void word(const RtfToken& t)
    {
        const auto it = words().constFind(t.word);
        if (it == words().cend())
            return;  // unknown words are skipped
        Group& g = top();
        CharState& c = g.chars;
        const int n = t.number;
        // A word turns its flag on when it has no number or a nonzero one: \b and \b1 set bold,
        // \b0 clears it.
        const bool on = !t.hasNumber || n != 0;
        switch (it->word) {
        case Word::Font:
            if (g.dest == Dest::FontTable) {
                // Starts a font-table entry: fonts_[n] creates it with default values, and the
                // \fcharset, \cpg and name characters that follow go to this entry.
                fontEntry_ = n;
                fonts_[n];
            } else {
                c.font = n;
            }
            return;
        case Word::FontCharset:
            if (g.dest == Dest::FontTable && fonts_.contains(fontEntry_))
                fonts_[fontEntry_].charset = n;
            return;
        case Word::FontCodePage:
            if (g.dest == Dest::FontTable && fonts_.contains(fontEntry_))
                fonts_[fontEntry_].codePage = n;
            return;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (g.dest == Dest::ColourTable) {
                const int v = std::clamp(n, 0, 255);
                // Components gather until the ';' that ends the entry, clamped to 0..255, so
                // \red300 gives 255.
                it->word == Word::Red ? red_ = v : it->word == Word::Green ? green_ = v : blue_ = v;
                colourGiven_ = true;
            }
            return;
        case Word::AnsiCodePage:
            documentCodePage_ = n;
            return;
        case Word::DefaultFont:
            defaultFont_ = n;
            // \deff also sets the current font, so text before any \f is in the default font.
            c.font = n;
            return;
        case Word::FallbackCount:
            g.fallback = std::clamp(n, 0, kMaxFallback);
            return;
        case Word::Unicode: {
            // The character itself, then its stand-ins for readers without Unicode.
            const int code = n < 0 ? n + 65536 : n;
            if (t.hasNumber && code >= 0 && code <= 0xFFFF)
                character(QChar(char16_t(code)), false);
            fallbackLeft_ = g.fallback;
            return;
        }
        default:
            break;
        }
        // The words below format body text only; in tables, numbering or skipped groups they do
        // nothing.
        if (g.dest != Dest::Body)
            return;
        switch (it->word) {
        case Word::Par:
            endParagraph();
            break;
        case Word::Line:
            // \line breaks the line within the paragraph, kept as U+2028, which isParagraphChar
            // lets through.
            append(QChar::LineSeparator);
            break;
        case Word::Tab:
            append(u'\t');
            break;
        case Word::Char:
            character(QChar(it->ch));
            break;
        case Word::Pard:
            para_ = ParaState{};
            break;
        case Word::Plain:
            c = CharState{};
            // \plain clears the character formatting but returns to the document's default font
            // rather than font 0.
            c.font = defaultFont_;
            break;
        case Word::FontSize:
            if (n > 0)
                c.halfPoints = std::clamp(n, 2, 3276);
            break;
        case Word::Colour:
            c.colour = n;
            break;
        case Word::Bold:
            c.bold = on;
            break;
        case Word::Italic:
            c.italic = on;
            break;
        case Word::Underline:
            c.underline = on;
            break;
        case Word::UnderlineNone:
            c.underline = false;
            break;
        case Word::Strike:
            c.strike = on;
            break;
        case Word::Super:
            c.vertical = RtfCharFormat::Super;
            break;
        case Word::Sub:
            c.vertical = RtfCharFormat::Sub;
            break;
        case Word::NoSuperSub:
            c.vertical = RtfCharFormat::Normal;
            break;
        case Word::AlignCentre:
            para_.alignment = Qt::AlignHCenter;
            break;
        case Word::AlignRight:
            para_.alignment = Qt::AlignRight;
            break;
        case Word::AlignLeft:
            para_.alignment = Qt::AlignLeft;
            break;
        default:
            break;
        }
    }

    void symbol(QChar s)
    {
        switch (s.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            character(s);
            break;
        case u'~':
            character(QChar(0x00A0));  // no-break space
            break;
        case u'_':
            character(QChar(0x2011));  // no-break hyphen
            break;
        case u'*':
            // \* counts only as the first token of a group; anywhere else it is ignored.
            if (top().fresh)
                top().starred = true;
            break;
        default:  // \- optional hyphen, \| \: index marks and anything else
            break;
        }
    }

    // One character of text; the stand-ins that follow a \u are passed over.
    void character(QChar ch, bool mayBeFallback = true)
    {
        if (mayBeFallback && fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        Group& g = top();
        if (g.dest == Dest::Body) {
            append(ch);
        } else if (g.dest == Dest::FontTable) {
            // Font-table text before the first \f entry has no entry to go to and is dropped.
            if (!fonts_.contains(fontEntry_))
                return;
            Font& f = fonts_[fontEntry_];
            // The name ends at the first ';'; anything after it, up to the next entry, is ignored.
            if (ch == u';')
                f.named = true;
            else if (!f.named && ch != u'\t' && ch != QChar::LineSeparator && isParagraphChar(ch))
                f.name += ch;
        } else if (g.dest == Dest::ColourTable && ch == u';') {
            // An entry with no component given, such as the table's leading ';', becomes an
            // invalid QColor, which keeps later indexes in step with the table.
            colours_ << (colourGiven_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colourGiven_ = false;
        }
    }

    void append(QChar ch)
    {
        // Dropped characters never start a run, so a formatting change followed only by such
        // characters leaves no empty run.
        if (!isParagraphChar(ch))
            return;
        const CharState& c = top().chars;
        if (runs_.isEmpty() || !(runs_.back().chars == c))
            runs_.append(RawRun{QString(), c});
        runs_.back().text += ch;
    }

    void endParagraph()
    {
        // para_ is not reset here: alignment and bullet carry into the next paragraph until \pard.
        paragraphs_.append(RawParagraph{runs_, top().chars, para_});
        runs_.clear();
    }

    int codePage() const
    {
        const Group& g = stack_.back();
        // Inside the font table the entry being defined gives the code page, so escaped characters
        // in its name decode with its own charset.
        const int font = g.dest == Dest::FontTable ? fontEntry_ : g.chars.font;
        const auto it = fonts_.constFind(font);
        if (it == fonts_.cend())
            return documentCodePage_;
        // An explicit \cpg wins; otherwise the charset decides, the default charset 1 standing for
        // the document's code page (\ansicpg, 1252 when absent).
        return it->codePage > 0 ? it->codePage : codePageOfCharset(it->charset, documentCodePage_);
    }

    RtfCharFormat format(const CharState& c, QHash<int, QString>& families, QSet<QString>& used) const
    {
        RtfCharFormat f;
        f.family = families.value(c.font);
        // The first kMaxFamilies distinct names, in the order resolve first meets them, are kept;
        // runs in any later family get no family.
        if (!f.family.isEmpty() && !used.contains(f.family)) {
            if (used.size() < kMaxFamilies)
                used.insert(f.family);
            else
                f.family.clear();
        }
        f.halfPoints = c.halfPoints;
        if (c.colour >= 0 && c.colour < colours_.size())
            f.colour = colours_.at(c.colour);
        f.bold = c.bold;
        f.italic = c.italic;
        f.underline = c.underline;
        f.strike = c.strike;
        f.vertical = c.vertical;
        return f;
    }

    // Fonts and colours by name and value, now that all tables are read.
    QList<RtfParagraph> resolve() const
    {
        QHash<int, QString> families;
        for (auto it = fonts_.cbegin(); it != fonts_.cend(); ++it)
            families.insert(it.key(), it->name.trimmed());
        QSet<QString> used;
        QList<RtfParagraph> out;
        out.reserve(paragraphs_.size());
        for (const RawParagraph& raw : paragraphs_) {
            RtfParagraph p;
            p.alignment = raw.para.alignment;
            p.bullet = raw.para.bullet;
            p.markFormat = format(raw.mark, families, used);
            p.runs.reserve(raw.runs.size());
            for (const RawRun& r : raw.runs)
                p.runs.append(RtfRun{r.text, format(r.chars, families, used)});
            out.append(p);
        }
        return out;
    }

    std::vector<Group> stack_;
    std::size_t overflow_ = 0;  // groups opened beyond kMaxDepth and not yet closed
    int fallbackLeft_ = 0;
    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    QHash<int, Font> fonts_;
    // The font-table entry being read; -1 until the table's first \f.
    int fontEntry_ = -1;
    QList<QColor> colours_;
    // Components of the colour-table entry being read; colourGiven_ tells an empty entry from
    // black.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;
    ParaState para_;
    QList<RawRun> runs_;
    QList<RawParagraph> paragraphs_;
};

} // namespace

// True for the characters a paragraph may hold: tab and everything from space upward, except the
// paragraph separator, the object replacement character and U+FDD0 and U+FDD1.
bool isParagraphChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 || u == u'\t') && u != QChar::ParagraphSeparator && u != QChar::ObjectReplacementCharacter &&
           u != 0xFDD0 && u != 0xFDD1;
}

QList<RtfParagraph> parseRtf(QStringView rtf)
{
    // A new Parser for each call, so no state carries over from one text to the next.
    return Parser().parse(rtf);
}

} // namespace tactivo
