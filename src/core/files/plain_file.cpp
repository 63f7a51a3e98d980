#include "plain_file.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tactivo {

namespace {

QString systemError(int code)
{
    return QString::fromStdString(std::generic_category().message(code));
}

} // namespace

PlainFileRead readPlainFile(const QString& path, qint64 limit)
{
    using Outcome = PlainFileRead::Outcome;
    PlainFileRead result;
    // Without O_NONBLOCK opening a pipe waits for a writer that may never come;
    // for a plain file the flag changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int failure = errno;
        result.outcome = failure == ENOENT ? Outcome::Missing : Outcome::Failed;
        result.error = systemError(failure);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Asked of what was opened, not of the name: nothing can be swapped in between.
        ::close(fd);
        result.outcome = Outcome::NotPlain;
        result.error = QStringLiteral("not a plain file");
        return result;
    }
    const auto tooLarge = [&] {
        ::close(fd);
        result.outcome = Outcome::TooLarge;
        result.bytes.clear();
        result.error = QStringLiteral("the file is too large");
        return result;
    };
    if (st.st_size > limit)
        return tooLarge();
    // The file may grow while it is read: one byte past the limit tells.
    result.bytes.resize(qsizetype(std::min<qint64>(st.st_size, limit) + 1));
    qint64 filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > limit)
                return tooLarge();
            result.bytes.resize(qsizetype(std::min<qint64>(filled * 2, limit + 1)));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + filled, size_t(result.bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int failure = errno;
            ::close(fd);
            result.outcome = Outcome::Failed;
            result.bytes.clear();
            result.error = systemError(failure);
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    if (filled > limit)
        return tooLarge();
    result.bytes.truncate(qsizetype(filled));
    result.outcome = Outcome::Read;
    return result;
}

} // namespace tactivo
