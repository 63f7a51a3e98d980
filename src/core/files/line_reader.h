#pragma once
// Reads a decoded text file line by line. Past the end every read yields an
// empty line and `pastEnd` turns true, so a reader that expects more lines ends
// with empty values instead of waiting for input that never comes.

#include <QStringList>

namespace tactivo {

class LineReader {
public:
    explicit LineReader(QStringList lines) : lines_(std::move(lines)) {}

    QString next()
    {
        if (pos_ < lines_.size())
            return lines_.at(pos_++);
        pastEnd_ = true;
        return {};
    }
    bool atEnd() const { return pos_ >= lines_.size(); }
    bool pastEnd() const { return pastEnd_; }
    void skip(int n)
    {
        for (int i = 0; i < n; ++i)
            next();
    }

private:
    QStringList lines_;
    qsizetype pos_ = 0;
    bool pastEnd_ = false;
};

} // namespace tactivo
