#pragma once
// Reads text line by line, the lines split as `splitLines` splits them, one at
// a time as they are asked for. Past the end every read yields an empty line
// and `pastEnd` turns true, so a reader that expects more lines ends with empty
// values instead of waiting for input that never comes.
//
// The text is either decoded already, or a file read as it goes: then only
// the line at hand is held, decoded as `decodeText` would decode the whole
// file, so a file costs memory for what is made of it, not for its lines.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace tactivo {

class LineReader {
public:
    explicit LineReader(QString text) : text_(std::move(text)) {}
    LineReader(LineReader&&) = default;
    LineReader& operator=(LineReader&&) = default;

    // Reads the plain file at `path` (a pipe or a device would never end)
    // when it holds at most `limit` bytes; isOpen() tells whether it could.
    static LineReader fromFile(const QString& path, qint64 limit);
    bool isOpen() const { return !failed_; }

    QString next() { return nextView().toString(); }

    // The next line as a view, valid until the next read: a line that is only
    // looked at (a number, a key) costs no copy.
    QStringView nextView();
    bool atEnd();
    bool pastEnd() const { return pastEnd_; }
    void skip(int n)
    {
        for (int i = 0; i < n; ++i)
            nextView();
    }

    // From here on at most `bytes` more are read (a file only): a longer
    // stretch reads as the end of the file and `overBudget` turns true. The
    // pieces of a file of many (a backup's plays) get a budget each.
    void setBudget(qint64 bytes);
    bool overBudget() const { return overBudget_; }
    // Bytes of the file taken so far, line ends included.
    qint64 position() const { return consumed_; }

private:
    LineReader() = default;
    bool fill();
    void endOverBudget();

    // Decoded text.
    QString text_;
    qsizetype pos_ = 0;
    bool pastEnd_ = false;

    // A file.
    std::unique_ptr<QFile> file_;
    bool failed_ = false;
    bool utf8_ = false;
    bool fileEnd_ = false;
    QByteArray buffer_;
    qsizetype bufferPos_ = 0;
    QString line_;
    qint64 consumed_ = 0;
    qint64 budgetEnd_ = -1;  // no budget
    bool overBudget_ = false;
};

} // namespace tactivo
