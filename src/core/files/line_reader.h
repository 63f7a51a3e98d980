#pragma once
// Reads a decoded text file line by line, the lines split as `splitLines`
// splits them, one at a time as they are asked for. Past the end every read
// yields an empty line and `pastEnd` turns true, so a reader that expects more
// lines ends with empty values instead of waiting for input that never comes.

#include <QString>

namespace tactivo {

class LineReader {
public:
    explicit LineReader(QString text) : text_(std::move(text)) {}

    QString next() { return nextView().toString(); }

    // The next line as a view into the text, valid while the reader lives: a
    // line that is only looked at (a number, a key) costs no copy.
    QStringView nextView()
    {
        if (atEnd()) {
            pastEnd_ = true;
            return {};
        }
        qsizetype nl = text_.indexOf(QLatin1Char('\n'), pos_);
        if (nl < 0)
            nl = text_.size();
        qsizetype end = nl;
        if (nl < text_.size() && end > pos_ && text_.at(end - 1) == QLatin1Char('\r'))
            --end;
        const QStringView line = QStringView(text_).mid(pos_, end - pos_);
        pos_ = nl + 1;
        return line;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    bool pastEnd() const { return pastEnd_; }
    void skip(int n)
    {
        for (int i = 0; i < n; ++i)
            nextView();
    }

private:
    QString text_;
    qsizetype pos_ = 0;
    bool pastEnd_ = false;
};

} // namespace tactivo
