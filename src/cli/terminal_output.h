#pragma once
// Where the tool prints: standard output or error, with every control
// character of what it prints written out visibly ("\x1b", "\u009b"). The
// tool prints plays' names, texts and messages that name them, and a play may
// come from anyone: an escape sequence in it would otherwise command the
// terminal (set its title, clear it, write to the clipboard).

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

namespace tactivo::cli {

// Takes the UTF-8 a text stream writes to it, shows its control characters
// (all but tab and line feed) and passes it on to `stream` at once, so that
// what the tool prints on its output and its error keeps its order.
class TerminalOutput : public QIODevice {
public:
    explicit TerminalOutput(std::FILE* stream);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QFile file_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QStringEncoder encoder_{QStringEncoder::Utf8};
};

} // namespace tactivo::cli
