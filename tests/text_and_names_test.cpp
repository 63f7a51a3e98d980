// Text encoding of files, line splitting, and the name forms for files and pages.

#include "store/control_characters.h"
#include "store/names.h"
#include "files/line_reader.h"
#include "files/text_codec.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tactivo;

TEST(TextCodec, ReadsUtf8WhenValidElseWindows1252)
{
    EXPECT_EQ(decodeText("plain"), "plain");
    EXPECT_EQ(decodeText("Ren\xc3\xa9" "e"), QString::fromUtf8("Ren\u00e9e"));
    EXPECT_EQ(decodeText("Ren\xe9" "e \x80 \x93"), QString::fromUtf8("Ren\u00e9e \u20ac \u201c"));
    // Bytes the code page leaves undefined still come back as themselves.
    EXPECT_EQ(toWindows1252(decodeText("\x81\x8d\x8f\x90\x9d")), QByteArray("\x81\x8d\x8f\x90\x9d"));
}

TEST(TextCodec, WritesWindows1252WhenEveryCharacterFits)
{
    EXPECT_EQ(encodeText(QString::fromUtf8("\u20ac\u00e9")), QByteArray("\x80\xe9"));
    EXPECT_EQ(encodeText(QString::fromUtf8("\u0141 \u00e9")), QByteArray("\xc5\x81 \xc3\xa9"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(TextCodec, ReadingWhatWasWrittenGivesTheTextBack)
{
    // Windows-1252 texts whose bytes are valid UTF-8 as well are the hard cases.
    for (const char* utf8 : {"\u00c3\u00a9quipe", "Ma\u00df\u00b0", "\u00c2\u00a0", "\u00e2\u201a\u00ac"}) {
        const QString t = QString::fromUtf8(utf8);
        EXPECT_EQ(decodeText(encodeText(t)), t) << utf8;
    }
    // Random texts drawn from ASCII, the code page's upper half, its special
    // characters, other scripts and characters beyond the 16-bit range.
    const std::vector<char32_t> pool = {'a', 'Z', ' ', '\r', '\n', '\t', 0x01, 0x7F, 0x80, 0x81, 0x9F, 0xA0,
                                        0xA9, 0xB0, 0xC2, 0xC3, 0xDF, 0xE2, 0xE9, 0xEF, 0xF0, 0xFF,
                                        0x20AC, 0x201A, 0x2019, 0x0141, 0x4E2D, 0xFEFF, 0xFFFD, 0x1F3D0};
    QRandomGenerator rng(7);
    for (int round = 0; round < 20000; ++round) {
        std::u32string chars;
        const int length = rng.bounded(1, 9);
        for (int i = 0; i < length; ++i)
            chars += pool[rng.bounded(int(pool.size()))];
        const QString t = QString::fromStdU32String(chars);
        ASSERT_EQ(decodeText(encodeText(t)), t) << t.toStdString();
    }
}

TEST(TextCodec, SplitsLinesAtLfAndCrLf)
{
    EXPECT_EQ(splitLines("a\r\nb\nc"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), QStringList({"a", ""}));
    EXPECT_EQ(splitLines("a\rb\r\n"), QStringList({"a\rb"}));
    EXPECT_EQ(splitLines(""), QStringList());
    EXPECT_EQ(joinLines({"a", ""}), "a\r\n\r\n");
}

TEST(TextCodec, TheLineReaderGivesTheLinesSplitLinesGives)
{
    for (const QString text : {"a\r\nb\nc", "a\r\n\r\n", "a\rb\r\n", "", "\r\n", "\n\n", "a\r", "\r"}) {
        LineReader in(text);
        QStringList lines;
        while (!in.atEnd())
            lines << in.next();
        EXPECT_EQ(lines, splitLines(text)) << text.toStdString();
        EXPECT_FALSE(in.pastEnd());
        EXPECT_EQ(in.next(), "");
        EXPECT_TRUE(in.pastEnd());
    }
}

TEST(Names, FileAndPageNames)
{
    struct Case {
        QString in, removed, exportName, web;
    };
    const Case cases[] = {
        {"A/B: test", "AB test", "ab test", "ab_test"},
        {"x*|\\:<>/y", "xy", "xy", "xy"},
        {"Fast & (Loud)!", "Fast & (Loud)!", "fast  loud", "fast__loud"},
        {"a@b#c$d%e^f,g", "a@b#c$d%e^f,g", "abcdefg", "abcdefg"},
        {"%&!", "%&!", "unnamed", "unnamed"},
        {"..hidden", "..hidden", "__hidden", "__hidden"},
        {"Why? 1+1=2", "Why? 1+1=2", "why? 1+1=2", "why?_1+1=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(removechars(c.in), c.removed);
        EXPECT_EQ(ExportName(c.in), c.exportName);
        EXPECT_EQ(WebSafeName(c.in), c.web);
    }
    EXPECT_EQ(RemoveBlanks(" a b "), "ab");
}

TEST(Names, ControlCharactersAreShownAsEscapes)
{
    const struct {
        QString text, shown;
    } cases[] = {
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},                      // OSC 0: the terminal's title
        {QString::fromUtf8("\u009b2J \u009d52;c;eA=="), "\\u009b2J \\u009d52;c;eA=="},  // C1 CSI and OSC
        {"\r\x7f", "\\x0d\\x7f"},
        {QString::fromUtf8("\u202e\u2066x\u2069\u202a"), "\\u202e\\u2066x\\u2069\\u202a"},  // bidi
        // What a text is made of stays: tab and line feed (the tool's own
        // separators), letters of any script, emoji, a right-to-left mark.
        {QString::fromUtf8("a\tb\nc \u00e9 \u05e9\u05dc\u05d5\u05dd \U0001F3D0 \u200f"),
         QString::fromUtf8("a\tb\nc \u00e9 \u05e9\u05dc\u05d5\u05dd \U0001F3D0 \u200f")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withVisibleControls(c.text), c.shown) << c.text.toStdString();
        EXPECT_FALSE(holdsControlCharacter(withVisibleControls(c.text).remove('\t').remove('\n')));
    }
}
