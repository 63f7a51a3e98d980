#pragma once
// Reading a file that may be anything. Every file read is outside input: a
// pipe, a device or a link to one may stand where a file is expected, and a
// file may be larger than any file of ours. Only a plain file is read, it is
// never waited for, and never read past a limit.

#include <QByteArray>
#include <QString>

namespace tactivo {

struct PlainFileRead {
    enum class Outcome {
        Read,      // `bytes` holds the whole file
        Missing,   // nothing at the path (or a link that leads nowhere)
        NotPlain,  // a pipe, a device, a folder: nothing was read
        TooLarge,  // larger than the limit: nothing is kept
        Failed,    // the file could not be opened or read; `error` says why
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    QString error;  // why it was not read, for every outcome but Read and Missing
};

// Reads the plain file at `path` (a link is followed to a plain file) if it
// holds at most `limit` bytes. Opening never waits, whatever stands there.
PlainFileRead readPlainFile(const QString& path, qint64 limit);

} // namespace tactivo
