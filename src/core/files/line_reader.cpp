#include "line_reader.h"

#include "text_codec.h"

#include <QFileInfo>

#include <algorithm>

namespace tactivo {

namespace {

// What one read of a file takes: large enough that reading costs nothing
// beside the work on the lines, small beside any file worth reading this way.
constexpr qint64 kPiece = 256 * 1024;

} // namespace

LineReader LineReader::fromFile(const QString& path, qint64 limit)
{
    LineReader in;
    in.file_ = std::make_unique<QFile>(path);
    if (!QFileInfo(path).isFile() || !in.file_->open(QIODevice::ReadOnly) || in.file_->size() > limit) {
        in.failed_ = true;
        in.fileEnd_ = true;
        in.pastEnd_ = true;
        return in;
    }
    // The whole file decides how its lines are decoded, as for a file read whole.
    in.utf8_ = readsAsUtf8(*in.file_);
    in.file_->seek(0);
    return in;
}

bool LineReader::fill()
{
    if (fileEnd_)
        return false;
    if (bufferPos_ > 0) {
        buffer_.remove(0, bufferPos_);
        bufferPos_ = 0;
    }
    const qsizetype old = buffer_.size();
    buffer_.resize(old + kPiece);
    const qint64 n = file_->read(buffer_.data() + old, kPiece);
    buffer_.resize(old + std::max<qint64>(n, 0));
    if (n <= 0)
        fileEnd_ = true;
    return n > 0;
}

void LineReader::endOverBudget()
{
    overBudget_ = true;
    fileEnd_ = true;
    buffer_.clear();
    bufferPos_ = 0;
    line_.clear();
}

void LineReader::setBudget(qint64 bytes)
{
    budgetEnd_ = consumed_ + bytes;
}

bool LineReader::atEnd()
{
    if (!file_)
        return pos_ >= text_.size();
    while (bufferPos_ >= buffer_.size())
        if (!fill())
            return true;
    return false;
}

QStringView LineReader::nextView()
{
    if (!file_) {
        if (pos_ >= text_.size()) {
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
    if (atEnd()) {
        pastEnd_ = true;
        line_.clear();
        return {};
    }
    // Find the line's end, reading on as long as the line goes, each byte looked at once.
    qsizetype searched = bufferPos_;
    qsizetype nl = -1;
    for (;;) {
        nl = buffer_.indexOf('\n', searched);
        if (nl >= 0)
            break;
        if (budgetEnd_ >= 0 && consumed_ + (buffer_.size() - bufferPos_) > budgetEnd_) {
            endOverBudget();
            pastEnd_ = true;
            return {};
        }
        searched = buffer_.size() - bufferPos_;  // kept across the move in fill()
        if (!fill())
            break;
        searched += bufferPos_;
    }
    const qsizetype stop = nl >= 0 ? nl : buffer_.size();
    const qsizetype next = nl >= 0 ? nl + 1 : buffer_.size();
    if (budgetEnd_ >= 0 && consumed_ + (next - bufferPos_) > budgetEnd_) {
        endOverBudget();
        pastEnd_ = true;
        return {};
    }
    qsizetype end = stop;
    if (nl >= 0 && end > bufferPos_ && buffer_.at(end - 1) == '\r')
        --end;
    const QByteArray bytes = QByteArray::fromRawData(buffer_.constData() + bufferPos_, end - bufferPos_);
    line_ = utf8_ ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
    consumed_ += next - bufferPos_;
    bufferPos_ = next;
    // A long line grew the buffer: what is left of it goes into a buffer of
    // the usual size, so the long line's bytes are not held beside its text.
    if (buffer_.capacity() > 4 * kPiece && buffer_.size() - bufferPos_ < kPiece) {
        buffer_ = buffer_.sliced(bufferPos_);
        buffer_.squeeze();
        bufferPos_ = 0;
    }
    return line_;
}

} // namespace tactivo
