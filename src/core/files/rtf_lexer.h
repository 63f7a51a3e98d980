#pragma once
// Splits rich text into its tokens: group braces, control words with their
// numbers, escaped bytes and runs of text. Any text is accepted: what does not
// form a token is passed over, and every call moves forward, so a damaged
// text ends like a good one.

#include <QStringView>

namespace tactivo {

struct RtfToken {
    enum Kind {
        End,         // no more text
        GroupOpen,   // {
        GroupClose,  // }
        Word,        // \word or \wordN: `word`, `hasNumber`, `number`
        Symbol,      // \ and one character that is no letter: `symbol` (\{ \} \\ \~ \* ...)
        Byte,        // \'hh: `number` is the byte
        Text,        // a run of text without braces, backslashes and line ends: `text`
        Skipped,     // (internal) a damaged escape that stands for nothing
    };
    Kind kind = End;
    QStringView word;
    bool hasNumber = false;
    int number = 0;  // held to the int range; longer numbers saturate
    QChar symbol;
    QStringView text;
};

class RtfLexer {
public:
    explicit RtfLexer(QStringView rtf) : rtf_(rtf) {}
    RtfToken next();

private:
    RtfToken scan();

    QStringView rtf_;
    qsizetype pos_ = 0;
};

} // namespace tactivo
