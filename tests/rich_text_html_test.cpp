// Stored sequence texts as HTML fragments.

#include "files/rtf_document.h"
#include "publish/html_nesting.h"
#include "publish/rich_text_html.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tactivo;

namespace {

// The opening tag every RTF case expects with the default font table and \fs20: Arial, black
// because no colour table is given, HTML size 3 and 10pt. Twenty half-points give 10 points.
const QString kFont = "<font face=\"Arial\" color=#000000 size=3 style=\"font-size: 10pt\">";

QString rtf(const QString& body, const QString& tables = "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n")
{
    // The closing CRLF and brace match how stored texts end, so each case's body can end with its
    // own \par.
    return "{\\rtf1\\ansi\\deff0" + tables + "\\viewkind4\\uc1" + body + "\r\n}";
}

} // namespace

// Each stored text must convert to exactly this fragment. RTF output starts with a single space
// before its first tag. Plain text keeps its characters, escaped, with CRLF turned into <br> and a
// trailing break dropped.
TEST(RichTextHtml, StoredTextsBecomeTheirFragments)
{
    struct Case {
        const char* name;
        QString in, out;
    };
    const Case cases[] = {
        {"plain lines", "one\r\ntwo\r\n", "one<br>two"},
        {"plain text is escaped", "a <b>x</b> & y", "a &lt;b&gt;x&lt;/b&gt; &amp; y"},
        {"font and size", rtf("\\pard\\f0\\fs20 Hello\\par"), " " + kFont + "Hello</font>"},
        {"bold ends at its off word, the space after a group is dropped",
         rtf("\\pard\\f0\\fs20 \\b bold\\b0 text\\par"), " " + kFont + "<b>bold</b>text</font>"},
        {"on and off in one group leaves bold as it was", rtf("\\pard\\f0\\fs20 a\\b\\b0 b\\par"),
         " " + kFont + "ab</font>"},
        {"three spaces", rtf("\\pard\\f0\\fs20 a   b\\par"), " " + kFont + "a &nbsp;&nbsp;b</font>"},
        {"a stray closing tag goes", rtf("\\pard\\f0\\fs20 a\\b0 b\\par"), " " + kFont + "ab</font>"},
        {"centred paragraph", rtf("\\pard\\qc\\f0\\fs20 mid\\par"), " <center>" + kFont + "mid</font></center>"},
        {"colour from the table",
         rtf("\\pard\\f0\\fs28\\cf1 red\\par",
             "{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"),
         " <font face=\"Verdana\" color=#FF0000 size=4 style=\"font-size: 14pt\">red</font>"},
        {"bullets", rtf("\\pard{\\pntext\\f0\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'B7}}\\f0\\fs20 item\\par"),
         " <ul><li>" + kFont + "item</font></li></ul>"},
        {"every bullet in one list, the list ended by the next paragraph",
         rtf("\\pard{\\pntext\\f0\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'B7}}\\f0\\fs20 one\\par"
             "{\\pntext\\f0\\'B7\\tab}two\\par\\pard after\\par"),
         " <ul><li>" + kFont + "one</font></li><li>" + kFont + "two</font></li></ul>" + kFont + "after</font>"},
        {"a style that goes on under another stays on when the other ends",
         rtf("\\pard\\f0\\fs20\\i\\ul one\\par\\i0 two\\par"),
         " " + kFont + "<i><u>one<br></u></i><u>two</u></font>"},
        {"braces the coach typed", rtf("\\pard\\f0\\fs20 \\{x\\} \\u123?y\\u125?\\par"),
         " " + kFont + "&#123;x&#125; &#123;y&#125;</font>"},
        {"a font name keeps to what a font family holds",
         rtf("\\pard\\f0\\fs20 x\\par", "{\\fonttbl{\\f0\\fnil Arial\" autofocus onfocus=\"alert('1');}}\r\n"),
         " <font face=\"Arial autofocus onfocusalert1\" color=#000000 size=3 style=\"font-size: 10pt\">x</font>"},
        {"a bullet undone by a paragraph start", rtf("\\pard{\\pntext\\f0\\'B7\\tab}\\pard\\f0\\fs20 x\\par"),
         " " + kFont + "x</font>"},
        {"the coach's characters are escaped and decoded",
         rtf("\\pard\\f0\\fs20 caf\\'e9 <b> & \\u1078?\\par"), " " + kFont + "caf\u00e9 &lt;b&gt; &amp; \u0436</font>"},
        {"a word straight after a paragraph break is kept",
         rtf("\\pard\\f0\\fs20 one\\par\r\ntwo\\line three\\par"),
         " " + kFont + "one<br>two<br> three</font>"},
        {"no tables: Arial in black", "{\\rtf1\\ansi\r\n\\pard\\fs20 x\\par\r\n}",
         " " + kFont + "x</font>"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the message, because every case runs in one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(createhtml_text(c.in), c.out);
    }
}

// closeOpenElements must repair nesting the way a browser reads it. An element closed out of order
// is closed and reopened after. A <li> without a list gets a <ul> around it. A closing tag with
// nothing open is dropped.
TEST(RichTextHtml, TextsAreMadeWellFormedAsABrowserReadsThem)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"<b><i>x</b>y</i>", "<b><i>x</i></b><i>y</i>"},
        {"<font a><b>x<br></b><font b>y<li>z</font>",
         "<font a><b>x<br></b><font b>y</font></font><ul><li><font a><font b>z</font></font></li></ul>"},
        {"<center><b>x</center>y</b>", "<center><b>x</b></center><b>y</b>"},
        {"<li>a<br>\r\n<li>b<br>c", "<ul><li>a</li>\r\n<li>b</li></ul>c"},
        {"a</font>b", "ab"},
        {"plain &lt;b&gt;", "plain &lt;b&gt;"},
    };
    for (const auto& c : cases) {
        // The input is printed on failure because the cases have no names.
        EXPECT_EQ(closeOpenElements(c.in), c.out) << c.in.toStdString();
        // Whatever the repair makes must also pass the separate balance check, so both checks
        // agree on every case.
        EXPECT_EQ(test::unbalancedTag(c.out), QString()) << c.out.toStdString();
    }
}

// Worked values for the attribute helpers. Half-point sizes map to HTML sizes: 20→3, 28→4, 25→3,
// 0→1.
TEST(RichTextHtml, AttributeValues)
{
    EXPECT_EQ(get_size_string(20), "3");
    EXPECT_EQ(get_size_string(28), "4");
    EXPECT_EQ(get_size_string(25), "3");
    EXPECT_EQ(get_size_string(0), "1");
    // Point sizes from half-points: 21 gives "10" while 23 gives "12".
    EXPECT_EQ(get_fontsize_string(21), "10");
    EXPECT_EQ(get_fontsize_string(23), "12");
    // The leading ";" is entry 0 (auto), so this table counts 3 entries. Entry 2 gives only red,
    // and green and blue default to 0.
    const QString colours = "{\\colortbl ;\\red1\\green2\\blue255;\\red16;}";
    EXPECT_EQ(get_nr_colors(colours), 3);
    EXPECT_EQ(get_color_string(colours, 1), "#0102FF");
    EXPECT_EQ(get_color_string(colours, 2), "#100000");
    // An index past the end of the table gives the same colour as the last entry.
    EXPECT_EQ(get_color_string(colours, 9), "#100000");
    // A \red word without a number leaves the colour black.
    EXPECT_EQ(get_color_string("{\\colortbl ;\\redx;}", 1), "#000000");
    const QString fonts = "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fswiss Times New Roman;}}";
    EXPECT_EQ(get_nr_fonts(fonts), 2);
    // Index 2 returns the second font's name here, and index 0 returns the first.
    EXPECT_EQ(get_font_string(fonts, 2), "Times New Roman");
    EXPECT_EQ(get_font_string(fonts, 0), "Arial");
    // A run of four blanks keeps one real space, then three &nbsp;. A single blank stays as it is.
    EXPECT_EQ(replace_blanks("a    b c"), "a &nbsp;&nbsp;&nbsp;b c");
    // Only the closing tags with no matching open tag are removed. The balanced <b>y</b> stays.
    EXPECT_EQ(remove_crap("</b>x<b>y</b></b>", "</b>"), "x<b>y</b>");
    // Trailing breaks are all removed.
    EXPECT_EQ(remove_br("x<br><br>"), "x");
}

// A text written by our own editor (documentToRtf) must convert as well. Bold becomes <b>, markup
// characters are escaped, the fragment is wrapped in one font tag, and no RTF control word leaks
// through as a backslash.
TEST(RichTextHtml, TextsOfOurOwnEditorConvert)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("Run ");
    c.insertText("fast", bold);
    c.insertText(" <now>", QTextCharFormat());
    const QString html = createhtml_text(documentToRtf(doc));
    EXPECT_TRUE(html.contains("<b>fast</b>")) << html.toStdString();
    EXPECT_TRUE(html.contains("&lt;now&gt;")) << html.toStdString();
    EXPECT_TRUE(html.startsWith(" <font face=\"")) << html.toStdString();
    EXPECT_TRUE(html.endsWith("</font>"));
    EXPECT_FALSE(html.contains('\\')) << html.toStdString();
}

TEST(RichTextHtml, AnyTextEnds)
{
    // Pieces of stored texts in any order, cut anywhere: the converter always
    // ends, and what it makes is well formed.
    const QStringList pieces = {"{\\rtf1", "{\\fonttbl{\\f0 Arial;}}", "{\\colortbl ;\\red1;}", "\\stylesheet{",
                                "\\pard", "\\par", "\\b", "\\b0", "\\'e9", "\\u", "\\u-3", "\\", "{", "}", " ",
                                "\r\n", "<", "&", "word", "\\pntext", "\\super", "\\nosupersub", "\\cf9", "\\fs",
                                "\\i", "\\i0", "\\ul", "\\ulnone", "\\qc", "\\qr", "\\f0", "\\sub"};
    // A fixed seed makes every failing round repeatable.
    QRandomGenerator rng(11);
    for (int round = 0; round < 3000; ++round) {
        // Odd rounds start with the RTF header and even rounds do not, so both the RTF path and
        // the plain-text path get random input.
        QString text = round % 2 ? "{\\rtf1" : "";
        // Each round joins between 1 and 29 random pieces.
        for (int i = rng.bounded(1, 30); i > 0; --i)
            text += pieces[rng.bounded(int(pieces.size()))];
        const QString html = createhtml_text(text);
        // Output may be empty. Otherwise it must stay under 40 characters per input character plus
        // 400, which bounds any blow-up from repeated tags.
        ASSERT_TRUE(html.isEmpty() || html.size() < 40 * text.size() + 400) << text.toStdString();
        // ASSERT rather than EXPECT stops at the first bad round, so only that round's text and
        // output are printed.
        ASSERT_EQ(test::unbalancedTag(html), QString()) << text.toStdString() << "\n" << html.toStdString();
    }
}
