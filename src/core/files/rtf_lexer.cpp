/*
 * Turns RTF source into tokens one at a time: scan reads one token from the current position, and
 * next repeats scan until the token is not Skipped, so callers never see damaged escapes. Each
 * scan call either moves the position forward or returns End, which keeps any loop over next
 * finite on any input.
 */
#include "rtf_lexer.h"

#include <limits>

namespace tactivo {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of one hex digit in either case, or -1 so the \'hh loop stops at the first character
// that is not hex.
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfLexer::next()
{
    for (;;) {
        RtfToken t = scan();
        if (t.kind != RtfToken::Skipped)
            return t;
    }
}

RtfToken RtfLexer::scan()
{
    const qsizetype n = rtf_.size();
    RtfToken t;
    // Line ends carry no meaning in rich text; they only wrap its lines.
    while (pos_ < n && (rtf_[pos_] == u'\r' || rtf_[pos_] == u'\n'))
        ++pos_;
    if (pos_ >= n)
        return t;
    const QChar c = rtf_[pos_];
    if (c == u'{' || c == u'}') {
        ++pos_;
        t.kind = c == u'{' ? RtfToken::GroupOpen : RtfToken::GroupClose;
        return t;
    }
    if (c != u'\\') {
        const qsizetype start = pos_;
        while (pos_ < n && rtf_[pos_] != u'\\' && rtf_[pos_] != u'{' && rtf_[pos_] != u'}' && rtf_[pos_] != u'\r' &&
               rtf_[pos_] != u'\n')
            ++pos_;
        t.kind = RtfToken::Text;
        t.text = rtf_.sliced(start, pos_ - start);
        return t;
    }
    ++pos_;
    if (pos_ >= n)  // a lone backslash at the very end
        return t;
    const QChar d = rtf_[pos_];
    if (isAsciiLetter(d)) {
        const qsizetype start = pos_;
        while (pos_ < n && isAsciiLetter(rtf_[pos_]))
            ++pos_;
        t.kind = RtfToken::Word;
        t.word = rtf_.sliced(start, pos_ - start);
        bool negative = false;
        // A minus counts as the number's sign only when a digit follows it; otherwise it stays for
        // the next token, so \b-x gives the word b and then the text "-x".
        if (pos_ + 1 < n && rtf_[pos_] == u'-' && isDigit(rtf_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < n && isDigit(rtf_[pos_])) {
            t.hasNumber = true;
            long long value = 0;
            while (pos_ < n && isDigit(rtf_[pos_])) {
                // Saturates at INT_MAX as digits arrive, so \fs99999999999 reads as 2147483647
                // instead of overflowing; a negative number therefore stops at -INT_MAX.
                value = std::min<long long>(value * 10 + (rtf_[pos_].unicode() - u'0'),
                                            std::numeric_limits<int>::max());
                ++pos_;
            }
            t.number = int(negative ? -value : value);
        }
        // One space after a control word only ends it.
        if (pos_ < n && rtf_[pos_] == u' ')
            ++pos_;
        return t;
    }
    if (d == u'\'') {
        ++pos_;
        int value = 0, digits = 0;
        // At most two hex digits are read; in \'4x only the 4 is consumed, and the token becomes
        // Skipped.
        while (digits < 2 && pos_ < n && hexValue(rtf_[pos_]) >= 0) {
            value = value * 16 + hexValue(rtf_[pos_]);
            ++digits;
            ++pos_;
        }
        if (digits < 2) {  // a damaged escape stands for nothing
            t.kind = RtfToken::Skipped;
            return t;
        }
        t.kind = RtfToken::Byte;
        t.number = value;
        return t;
    }
    // A backslash before a line end is an old way of writing \par.
    if (d == u'\r' || d == u'\n') {
        // The position stays on the line end, which the next scan passes over as it strips leading
        // line ends.
        t.kind = RtfToken::Word;
        t.word = u"par";
        return t;
    }
    ++pos_;
    // Covers \{, \}, \\, \* and every other non-letter, digits and spaces included; the character
    // after the backslash is consumed with it.
    t.kind = RtfToken::Symbol;
    t.symbol = d;
    return t;
}

} // namespace tactivo
