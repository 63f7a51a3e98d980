// Sequence texts: RTF into an editor document and back, and the helpers that
// clean stored rich text.

#include "files/rich_text_helpers.h"
#include "files/rtf_document.h"
#include "files/rtf_text.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

#include <functional>

using namespace tactivo;

namespace {

// Converts to std::string so gtest prints readable text in its failure messages.
std::string s(const QString& text)
{
    return text.toStdString();
}

// A document as text: one line per paragraph, "^" centred, ">" right-aligned,
// "* " a bullet item; each run followed by its set attributes in braces.
QString describe(const QTextDocument& doc)
{
    // Builds one line per block. Alignment is tested for centre before right, and justified or
    // left blocks get no mark.
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line;
        const Qt::Alignment a = b.blockFormat().alignment();
        line += a & Qt::AlignHCenter ? "^" : a & Qt::AlignRight ? ">" : "";
        if (b.textList())
            line += "* ";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            QStringList attrs;
            // Only the first family is shown. A run with no family set shows none.
            const QStringList families = c.property(QTextFormat::FontFamilies).toStringList();
            if (!families.isEmpty())
                attrs << families.first();
            // The size is listed only when the format sets it explicitly. So a run reset by \plain
            // reads as "{Arial}" with no size.
            if (c.hasProperty(QTextFormat::FontPointSize))
                attrs << QString::number(c.fontPointSize());
            // DemiBold and heavier all count as "b".
            if (c.fontWeight() >= QFont::DemiBold)
                attrs << "b";
            if (c.fontItalic())
                attrs << "i";
            if (c.fontUnderline())
                attrs << "u";
            if (c.fontStrikeOut())
                attrs << "s";
            if (c.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                attrs << "sup";
            if (c.verticalAlignment() == QTextCharFormat::AlignSubScript)
                attrs << "sub";
            // The colour is listed only when a foreground is set, so auto-coloured text shows no
            // colour.
            if (c.hasProperty(QTextFormat::ForegroundBrush))
                attrs << c.foreground().color().name();
            // Line separators inside a block are shown as <br>, and paragraphs as newlines, so the
            // two kinds of break stay apart.
            line += QString(f.text()).replace(QChar::LineSeparator, "<br>");
            if (!attrs.isEmpty())
                line += "{" + attrs.join(' ') + "}";
        }
        lines << line;
    }
    return lines.join('\n');
}

// Loads `rtf` into a fresh document and returns its description. The document lives only for this
// call.
QString loaded(const QString& rtf)
{
    QTextDocument doc;
    rtfToDocument(rtf, doc);
    return describe(doc);
}

// Builds documents: `text` appends a run in Arial 10 changed by `style`.
struct Builder {
    QTextDocument doc;
    // The cursor writes into `doc`, so `doc` must be declared first and constructed before it.
    QTextCursor cursor{&doc};
    // A new QTextDocument already holds one empty block. The first paragraph reformats that block
    // instead of inserting a second one.
    bool first = true;

    // Starts a paragraph with alignment `a`. A bullet paragraph joins the list of the block before
    // it if that block is in a list; otherwise it starts a new disc list. Consecutive bullet calls
    // therefore make one list.
    Builder& paragraph(Qt::Alignment a = Qt::AlignLeft, bool bullet = false)
    {
        QTextBlockFormat f;
        f.setAlignment(a);
        if (first)
            cursor.setBlockFormat(f);
        else
            cursor.insertBlock(f);
        first = false;
        if (bullet) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            QTextBlock before = cursor.block().previous();
            if (before.isValid() && before.textList())
                before.textList()->add(cursor.block());
            else
                cursor.createList(list);
        }
        return *this;
    }
    // Each run starts from a fresh Arial 10 format, not from the cursor's format, so a style
    // applies only to its own run. `style` may be null for plain text.
    Builder& text(const QString& t, void (*style)(QTextCharFormat&) = nullptr)
    {
        QTextCharFormat f;
        f.setFontFamilies({"Arial"});
        f.setFontPointSize(10);
        if (style)
            style(f);
        cursor.insertText(t, f);
        return *this;
    }
};

// Styles for Builder::text.
void bold(QTextCharFormat& f)
{
    f.setFontWeight(QFont::Bold);
}
void italic(QTextCharFormat& f)
{
    f.setFontItalic(true);
}
void underline(QTextCharFormat& f)
{
    f.setFontUnderline(true);
}
void strike(QTextCharFormat& f)
{
    f.setFontStrikeOut(true);
}
void superscript(QTextCharFormat& f)
{
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
}
void subscript(QTextCharFormat& f)
{
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
}
void red(QTextCharFormat& f)
{
    f.setForeground(QColor(255, 0, 0));
}
void blue(QTextCharFormat& f)
{
    f.setForeground(QColor(0, 0, 255));
}
void large(QTextCharFormat& f)
{
    f.setFontPointSize(14);
}
void times(QTextCharFormat& f)
{
    f.setFontFamilies({"Times New Roman"});
}

// The pair of bullet groups an item starts with, naming font 1. The written-RTF checks look for
// it, and the older-play cases feed it in.
const QString kBullet = QStringLiteral("{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}");

} // namespace

// Each case builds a document, writes it to RTF, checks that a telling piece of the RTF is
// present, then reads it back. The read-back document must describe the same as the one that was
// built.
TEST(RichText, WrittenTextReadsBackWithTheSameFormatting)
{
    // The case table. The "bold" piece shows two spaces after \b0: one ends the control word and
    // one is the run's own space.
    const struct {
        const char* name;
        std::function<void(Builder&)> build;
        QString written;  // a piece of the RTF the converter and older readers look for
    } cases[] = {
        {"bold", [](Builder& b) { b.paragraph().text("a ").text("bold", bold).text(" b"); }, "a \\b bold\\b0  b"},
        {"italic", [](Builder& b) { b.paragraph().text("it", italic); }, "\\i it"},
        {"underline", [](Builder& b) { b.paragraph().text("u", underline).text("n"); }, "\\ul u\\ulnone n"},
        {"strike", [](Builder& b) { b.paragraph().text("s", strike); }, "\\strike s"},
        {"superscript and subscript",
         [](Builder& b) { b.paragraph().text("x").text("2", superscript).text("i", subscript).text("y"); },
         "x\\super 2\\nosupersub \\sub i\\nosupersub y"},
        {"colour", [](Builder& b) { b.paragraph().text("red", red).text("auto"); },
         "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"},
        // A colour used again takes its entry of the table again.
        {"colours in turn",
         [](Builder& b) {
             // Colours enter the table in order of first use. Red gets \cf1 and blue \cf2, red
             // again takes \cf1, and the unset colour writes \cf0.
             b.paragraph().text("r", red).text("b", blue).text("R", red).text("a");
             b.paragraph().text("B", blue);
         },
         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n\\viewkind4\\uc1\\pard\\plain"
         "\\f0\\fs20\\cf1 r\\cf2 b\\cf1 R\\cf0 a\\par\r\n\\pard\\plain\\f0\\fs20\\cf2 B"},
        {"size", [](Builder& b) { b.paragraph().text("big", large).text("small"); }, "\\fs28 big\\fs20 small"},
        {"font name", [](Builder& b) { b.paragraph().text("a").text("t", times); },
         "{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n"},
        {"centred and right-aligned",
         [](Builder& b) {
             // Three paragraphs in turn: centred, right-aligned, then left.
             b.paragraph(Qt::AlignHCenter).text("c").paragraph(Qt::AlignRight).text("r").paragraph().text("l");
         },
         "\\pard\\qc\\plain"},
        {"bullets",
         [](Builder& b) {
             // Only bullet items carry kBullet and the \fi-360\li360 hanging indent; "list:"
             // before and "after" behind them do not.
             b.paragraph().text("list:").paragraph(Qt::AlignLeft, true).text("one");
             b.paragraph(Qt::AlignLeft, true).text("two").paragraph().text("after");
         },
         "\\pard" + kBullet + "\\fi-360\\li360\\plain\\f0\\fs20 one\\par\r\n"},
        {"accented letter", [](Builder& b) { b.paragraph().text("caf\u00e9"); }, "caf\\'e9"},
        {"Cyrillic word", [](Builder& b) { b.paragraph().text("\u0416\u0443\u043a"); },
         "\\u1046?\\u1091?\\u1082?"},
        {"emoji", [](Builder& b) { b.paragraph().text("go \U0001F3D0!"); }, "go \\u-10180?\\u-8240?!"},
        {"braces and backslashes", [](Builder& b) { b.paragraph().text("{a}\\b \\par"); }, "\\{a\\}\\\\b \\\\par"},
        {"tab and line break", [](Builder& b) { b.paragraph().text("a\tb\u2028c"); }, "a\\tab b\\line c"},
        {"empty lines between and after",
         [](Builder& b) { b.paragraph().text("a").paragraph().paragraph().text("b").paragraph().paragraph(); },
         "b\r\n\\par \r\n\\par \r\n\\par }"},
        {"formatted empty line at the end",
         [](Builder& b) {
             // A centred empty last paragraph. Its block char format is cleared so it has no run
             // format at all.
             b.paragraph().text("a").paragraph(Qt::AlignHCenter);
             // Even with no char format, the written paragraph still resets with \plain after its
             // \qc.
             b.cursor.setBlockCharFormat(QTextCharFormat());
         },
         "\\pard\\qc\\plain"},
    };
    for (const auto& c : cases) {
        Builder b;
        c.build(b);
        // Every case is written with the same converter, and the checks below apply to all of
        // them.
        const QString rtf = documentToRtf(b.doc);
        // Every written text starts with the same header and code page and names font 0 first.
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0")) << c.name;
        // A colour table follows the font table even when the document uses no colour.
        EXPECT_TRUE(rtf.contains("}}\r\n{\\colortbl ;")) << c.name;
        EXPECT_TRUE(rtf.contains(c.written)) << c.name << "\n" << s(rtf);
        QTextDocument back;
        // The default font is copied so runs without explicit attributes describe the same on both
        // sides.
        back.setDefaultFont(b.doc.defaultFont());
        rtfToDocument(rtf, back);
        EXPECT_EQ(s(describe(back)), s(describe(b.doc))) << c.name << "\n" << s(rtf);
    }
}

TEST(RichText, ReadsTheTextsOfOlderPlays)
{
    // Header of an older stored text: two fonts, one of them with charset 2, a one-entry red
    // table, then an open paragraph in \f0\fs20. Cases append their body.
    const QString header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                           "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                           "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    // Each stored text is paired with the document it must load as. In the \plain case "quiet"
    // keeps Arial but loses its size.
    const struct {
        QString rtf;
        QString document;  // as `describe` writes it
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 text\\par }",
         "text{Arial 10}"},
        {header + "plain \\cf1\\b red bold\\cf0\\b0  end\\par\r\n}",
         "plain {Arial 10}red bold{Arial 10 b #ff0000} end{Arial 10}"},
        {header + "\\i i\\i0 \\ul u\\ulnone \\strike s\\strike0  x\\super 2\\nosupersub \\sub 3\\nosupersub\\par }",
         "i{Arial 10 i}u{Arial 10 u}s{Arial 10 s} x{Arial 10}2{Arial 10 sup}3{Arial 10 sub}"},
        {header + "\\b\\i\\fs28 loud \\plain quiet\\par }", "loud {Arial 14 b i}quiet{Arial}"},
        // Bullets as the rich-edit control writes them: the first item carries
        // the numbering, the next ones only the bullet older readers show.
        {header.chopped(14) + "\\pard" + kBullet + "\\fi-720\\li720\\f0\\fs20 one\\par\r\n{\\pntext\\f1\\'B7\\tab}two"
             "\\par\r\n\\pard three\\par\r\n}",
         "* one{Arial 10}\n* two{Arial 10}\nthree{Arial 10}"},
        {header + "left\\par\r\n\\pard\\qc centre\\par\r\n\\pard\\qr right\\par\r\n\\pard\\qj just\\par }",
         "left{Arial 10}\n^centre{Arial 10}\n>right{Arial 10}\njust{Arial 10}"},
        {header + "a\\tab b\\line c\\~d\\par }", "a\tb<br>c\u00a0d{Arial 10}"},
        // Characters in the code page of the file or of the font.
        {header + "caf\\'e9 \\'80\\par }", "caf\u00e9 \u20ac{Arial 10}"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset0 Arial;}}"
         "\\f0 \\'c6\\'f3\\'ea \\f1\\'c6}",
         "\u0416\u0443\u043a \u00c6{Arial}"},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\'e6}", "\u0436{Arial}"},
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}\\f0 \\'b3\\'f3d\\'9f}",
         "\u0142\u00f3d\u017a{Arial}"},
        // Unicode characters and their stand-ins for older readers.
        {"{\\rtf1 \\u1046?\\u-10180?\\u-8240? \\uc2\\u1078\\'3f\\'3fx{\\uc0\\u1079 y}\\u1080 ??z}",
         "\u0416\U0001F3D0 \u0436x\u0437y\u0438z"},
        {"{\\rtf1 \\{a\\} c:\\\\temp}", "{a} c:\\temp"},
        // Unknown groups and words are skipped, never shown.
        {"{\\rtf1{\\*\\generator Msftedit 5.41;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}\\frobnicate12 x"
         "{\\*\\unknown hidden}{\\*\\pnseclvl1\\pnucrm{\\pntxta .}} y{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt z}}}",
         "x yz"},
        // The end of a stored text, "\par\pard }", closes the last paragraph.
        {header + "text\\par\\pard }", "text{Arial 10}"},
        {"{\\rtf1\\ansi first step\\par\r\n}", "first step"},
        {"{\\rtf1\\ansi one\\par\r\n\\par\r\n}", "one\n"},
        // Plain text of the oldest plays.
        {"first\r\nsecond\r\n", "first\nsecond\n"},
        {"", ""},
    };
    // Every case is also compared as plain text below, but only when it is RTF.
    for (const auto& c : cases) {
        EXPECT_EQ(s(loaded(c.rtf)), s(c.document)) << s(c.rtf);
        // The plain view of a text has the same characters and breaks.
        if (c.rtf.startsWith("{\\rtf")) {
            QTextDocument doc;
            rtfToDocument(c.rtf, doc);
            // The expected plain text is built from the loaded document: both separator kinds
            // become '\n', and trailing newlines are dropped.
            QString plain = doc.toRawText();
            plain.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
            while (plain.endsWith('\n'))
                plain.chop(1);
            // rtfPlainText must give the same characters and breaks as loading the text and
            // flattening it.
            EXPECT_EQ(s(rtfPlainText(c.rtf)), s(plain)) << s(c.rtf);
        }
    }
}

TEST(RichText, DamagedTextLoadsWhatItCanAndEnds)
{
    // Groups nested 100000 deep must neither overflow nor lose the text around them.
    const QString deep = QString("{").repeated(100000) + "deep" + QString("}").repeated(100000);
    // A font table of 5000 fonts, each then selected once before one "x". Loading must keep all
    // 5000 characters.
    QString manyFonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 5000; ++i)
        manyFonts += QString("{\\f%1 Font %1;}").arg(i);
    manyFonts += "}";
    for (int i = 0; i < 5000; ++i)
        manyFonts += QString("\\f%1 x").arg(i);
    // Each damaged input is paired with the plain text it must load as. Incomplete escapes,
    // out-of-range numbers and unbalanced braces load what comes before them.
    const struct {
        QString rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 open {{{ groups", "open  groups"},
        {"{\\rtf1 a}}}}} b", "a"},
        {"{\\rtf1 caf\\'", "caf"},
        {"{\\rtf1 caf\\'e", "caf"},
        {"{\\rtf1 caf\\'zz}", "cafzz"},
        {"{\\rtf1 end\\", "end"},
        {"{\\rtf1 \\u99999999999999999999?x\\u-99999999999?y\\u", "xy"},
        {"{\\rtf1 \\uc99999999 \\u1046 abcdefghijk}", "\u0416ijk"},
        {"{\\rtf1 \\fs99999999999 big\\fs-5 \\fs0 x}", "bigx"},
        {"{\\rtf1{\\fonttbl{\\f99999999999 X;}{\\f-3\\fcharset99999 Y;}}\\f99999999999 a\\f-3 b\\f7 c}", "abc"},
        {"{\\rtf1{\\colortbl;\\red999\\green-5\\blue;\\red1}\\cf99999 a\\cf-3 b\\cf2 c}", "abc"},
        {"{\\rtf1 a" + deep + " b}", "a b"},
        {"{\\rtf1 a" + QString("{\\*").repeated(50000) + "x", "a"},
        {"{\\rtf1 " + QString("\\par").repeated(1000) + "}", QString("\n").repeated(999)},
        {manyFonts + "}", QString("x").repeated(5000)},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        rtfToDocument(c.rtf, doc);
        // Only the first 80 characters are printed, as some inputs run to hundreds of thousands.
        EXPECT_EQ(s(doc.toPlainText()), s(c.text)) << s(c.rtf.left(80));
    }

    // Random bytes, plain and inside an RTF frame, biased towards the
    // characters that steer the reader. Whatever loads writes out and reads
    // back the same.
    QRandomGenerator rng(20240601);
    // Braces, backslashes, quote, star, digits, minus and control-word letters steer the RTF
    // reader, so random text built mostly from them reaches its branches.
    const QString steering = "{}\\\\\\'*u0123456789-abcdefpqr \r\n;";
    for (int round = 0; round < 300; ++round) {
        QString text = round % 2 ? "{\\rtf1 " : "";
        // Lengths run from 0 to 1499, so the empty input is among them.
        const int length = rng.bounded(0, 1500);
        for (int i = 0; i < length; ++i)
            text += rng.bounded(3) ? steering.at(rng.bounded(int(steering.size())))
                                   : QChar(char16_t(rng.bounded(1, 0x10000)));
        QTextDocument doc;
        rtfToDocument(text, doc);
        // The random input itself is not required to survive. What is required is that writing
        // once reaches a fixed point: reading and writing that output again gives identical RTF.
        const QString once = documentToRtf(doc);
        QTextDocument again;
        rtfToDocument(once, again);
        ASSERT_EQ(s(documentToRtf(again)), s(once)) << "round " << round;
    }
}

// remove_enter drops trailing CRLFs and trailing "\par" lines before the closing brace, and
// squeezes blanks before the brace to one. A \par written without a CRLF before it, or with no
// brace after it, stays.
TEST(RichText, RemoveEnterTrimsTheEndOfAText)
{
    const struct {
        QString text, trimmed;
    } cases[] = {
        {"abc\r\n\r\n", "abc"},
        {"abc   }", "abc }"},
        {"x\r\n\\par \r\n\\par }", "x}"},
        {"x\r\n\\par }\r\n", "x}"},
        {"x\\par\r\n\\par\r\n}", "x\\par\r\n\\par\r\n}"},
        {"x\r\n\\par", "x\r\n\\par"},
        {"}", "}"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(remove_enter(c.text)), s(c.trimmed)) << s(c.text);
    // Trailing blanks go, inner single blanks stay.
    EXPECT_EQ(s(remove_blanks("a b  ")), "a b");
}

// replace_text2 replaces until nothing matches, so "aab" with ab→b goes aab→ab→b. replace_text
// makes one pass with its own condition on what follows.
TEST(RichText, ReplacementsSearchAgainFromTheStart)
{
    const struct {
        QString text, search, replacement, text2, text1;  // by replace_text2, by replace_text
    } cases[] = {
        {"aXbXc", "X", "", "abc", "aXbXc"},
        // Occurrences that a replacement brings together are replaced too.
        {"aab", "ab", "b", "b", "aab"},
        {"{{{x}}}", "{x}", "x", "x", "{{{x}}}"},
        // Only occurrences followed by a backslash, then by a space, for replace_text.
        {"a\\pard b\\pard\\par\\pardx", "\\pard", "P", "aP bP\\parPx", "aP bP\\par\\pardx"},
        // A replacement that does not shorten the text replaces each occurrence once.
        {"a a", "a", "aa", "aa aa", "aa a"},
        {"ab", "ab", "ba", "ba", "ab"},
        {"abc", "", "x", "abc", "abc"},
        {"x", "longer than x", "", "x", "x"},
    };
    // An empty search pattern, or one longer than the text, leaves the text unchanged in both
    // functions.
    for (const auto& c : cases) {
        EXPECT_EQ(s(replace_text2(c.text, c.search, c.replacement)), s(c.text2)) << s(c.text) << " " << s(c.search);
        EXPECT_EQ(s(replace_text(c.text, c.search, c.replacement)), s(c.text1)) << s(c.text) << " " << s(c.search);
    }
}

// bulletCleanup removes a bullet group that sits directly before \pard, together with the stray
// marker-and-\tab after that \pard. It also removes a \f20 group at the end before the closing
// brace. The same group with \f21, or followed by item text, is kept.
TEST(RichText, BulletCleanupAndStoredText)
{
    const struct {
        QString text, cleaned;
    } cleanup[] = {
        {"{\\pntext\\f1\\'B7\\tab}\\pard\\'b7\\tab x", "\\pard x"},
        {"{\\pntext\\f0\\'B7\\tab}\\pard\\qc x", "\\pard\\qc x"},
        {"a{\\pntext\\f20\\'B7\\tab}}", "a}"},
        {"a{\\pntext\\f21\\'B7\\tab}}", "a{\\pntext\\f21\\'B7\\tab}}"},
        {"{\\pntext\\f1\\'B7\\tab}item", "{\\pntext\\f1\\'B7\\tab}item"},
    };
    for (const auto& c : cleanup)
        EXPECT_EQ(s(bulletCleanup(c.text)), s(c.cleaned)) << s(c.text);

    // A minimal editor text with one open paragraph. The stored forms below all append to it.
    const QString head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\f0\\fs20 text";
    // Each editor text is paired with its stored form. Every stored form ends in "\par\pard }",
    // whatever empty paragraphs, blanks or a bullet group came before.
    const struct {
        QString editor, stored;
    } stored[] = {
        // Several empty paragraphs at the end are trimmed.
        {head + "\r\n\\par \r\n\\par \r\n\\par }\r\n", head + "\\par\\pard }"},
        {head + "}", head + "\\par\\pard }"},
        {head + "  \r\n\\par  }", head + " \\par\\pard }"},
        {head + "{\\pntext\\f1\\'B7\\tab}}", head + "\\par\\pard }"},
    };
    for (const auto& c : stored)
        EXPECT_EQ(s(storedSequenceText(c.editor)), s(c.stored)) << s(c.editor);
    // shownSequenceText drops the CRLF after the stored ending and keeps everything before it.
    EXPECT_EQ(s(shownSequenceText(head + "\\par\\pard }\r\n")), s(head + "\\par\\pard }"));
}

// Each edited document is stored, loaded again as shown and stored once more. The second stored
// text must equal the first, and trailing empty paragraphs (bullet or centred ones too) are gone
// after the first store.
TEST(RichText, StoringAnEditedTextIsStableAndDropsEmptyLinesAtTheEnd)
{
    const struct {
        std::function<void(Builder&)> build;
        QString shown;  // the document after storing and loading again
    } cases[] = {
        {[](Builder& b) { b.paragraph().text("text"); }, "text{Arial 10}"},
        {[](Builder& b) { b.paragraph().text("text").paragraph().paragraph().paragraph(); }, "text{Arial 10}"},
        {[](Builder& b) { b.paragraph().text("a").paragraph().paragraph().text("b", bold).paragraph(); },
         "a{Arial 10}\n\nb{Arial 10 b}"},
        {[](Builder& b) {
             b.paragraph(Qt::AlignLeft, true).text("one").paragraph(Qt::AlignLeft, true).paragraph(Qt::AlignLeft, true);
         },
         "* one{Arial 10}"},
        {[](Builder& b) { b.paragraph(Qt::AlignHCenter).text("c").paragraph(Qt::AlignHCenter); }, "^c{Arial 10}"},
        {[](Builder& b) { b.paragraph(); }, ""},
    };
    for (const auto& c : cases) {
        Builder b;
        c.build(b);
        const QString stored = storedSequenceText(documentToRtf(b.doc));
        // Stored texts always end with the closing paragraph sequence, even with no text at all.
        EXPECT_TRUE(stored.endsWith("\\par\\pard }")) << s(stored);
        QTextDocument shown;
        rtfToDocument(shownSequenceText(stored), shown);
        EXPECT_EQ(s(describe(shown)), s(c.shown)) << s(stored);
        // Storing what was shown must give the same text, so repeated save and load cycles leave
        // stored texts unchanged.
        EXPECT_EQ(s(storedSequenceText(documentToRtf(shown))), s(stored));
    }
}
