// The header scan: builds the play table from the headers of all play files.

#include "bounded_read.h"
#include "interface1.h"
#include "line_reader.h"
#include "../store/names.h"
#include "play_file_format.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tactivo {

namespace {

using namespace playfile;

constexpr int kMaxIntroLines = 10000;

// What one read takes from the start of a play file: a play's header with a
// short intro fits, and a play of a sequence or two is read whole.
constexpr qsizetype kHeaderBytes = 4096;

// The header fields from the lines of a play file. Reading stops silently at
// the first line that cannot be read (the end of the text, a number that is
// none); what was read by then is kept. False when the text is not a play file.
bool parseHeader(LineReader& in, PlayRow& row, const QString& now)
{
    const int version = versionOf(in.next());
    if (version == 0)
        return false;

    row.Credate = now;
    QString typeLine = in.next();
    if (hasKey(typeLine, kIntro)) {
        QStringList intro;
        typeLine = in.next();
        while (!hasKey(typeLine, kType) && intro.size() < kMaxIntroLines && !in.pastEnd()) {
            intro << typeLine;
            typeLine = in.next();
        }
        row.Intro = intro.join("\r\n");
    }
    if (in.pastEnd())
        return true;
    row.Type = oneLine(valueOf(typeLine));

    const QString categoryLine = in.next();
    if (hasKey(categoryLine, kCategory))
        row.Category = oneLine(valueOf(categoryLine));
    const QString nameLine = in.next();
    if (hasKey(nameLine, kPlayname))
        row.Drillname = oneLine(valueOf(nameLine));
    in.next();  // Nr_seq

    for (int* field : {&row.Quality, &row.Nrplayers, &row.Nrballs, &row.Agegroup, &row.Hide}) {
        const QString line = in.next();
        if (in.pastEnd() || !parseNumber(line, *field))
            return true;
    }
    QString* texts[] = {&row.Subcat1, &row.Subcat2, &row.Subcat3, &row.Createdby};
    for (QString* field : texts) {
        const QString line = in.next();
        if (in.pastEnd())
            return true;
        *field = oneLine(line);
    }
    if (version == 7) {
        QString* more[] = {&row.Credate, &row.Moddate, &row.Drilltime, &row.Extra1};
        for (QString* field : more) {
            const QString line = in.next();
            if (in.pastEnd())
                return true;
            *field = oneLine(line);
        }
    }
    return true;
}

bool isAscii(const char* bytes, qsizetype size)
{
    return std::all_of(bytes, bytes + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Reads one file's header: one open, one read of its first bytes, one close
// (no look at the file's size: a short read is its end).
// A file shorter than the read is decoded whole, as the loader decodes it.
// Of a longer one only the complete lines read are decoded, and only when they
// are plain ASCII, which reads the same in every encoding the loader knows;
// when they hold other bytes, or end before the header does, the file is read
// whole after all.
bool readHeader(const QString& path, PlayRow& row, const QString& now)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking only matters for a pipe put in a play's place: it is not waited for.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char buffer[kHeaderBytes];
    ssize_t n;
    do
        n = ::read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    ::close(fd);

    if (n < 0)
        return false;
    // A regular file's read comes back short only at the file's end.
    const qsizetype size = n;
    if (size < kHeaderBytes) {
        LineReader in(decodeText(QByteArray::fromRawData(buffer, size)));
        return parseHeader(in, row, now);
    }
    const qsizetype lines = QByteArrayView(buffer, size).lastIndexOf('\n') + 1;
    if (lines > 0 && isAscii(buffer, lines)) {
        LineReader in(QString::fromLatin1(buffer, lines));
        PlayRow fromStart;
        const bool play = parseHeader(in, fromStart, now);
        if (!in.pastEnd()) {
            row = std::move(fromStart);
            return play;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineReader in(decodeText(readAtMost(file, kLargestPlayFile)));
    return parseHeader(in, row, now);
}

} // namespace

void TInterface1::FillPlayDataset()
{
    data_.PlayDataset1.clear();
    // A play whose file gives no creation date is taken as made now.
    const QString now = timeStamp(QDateTime::currentDateTime());
    const QDir dataDir(root_ + "data");
    // Category folders whose names start with "." are listed like any other.
    QStringList folders =
        dataDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // The last listed folder is visited first: it wins when two folders hold the same play.
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) {
        const QDir folder(dataDir.filePath(*it));
        const QStringList files =
            folder.entryList({"*.dat"}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString& fileName : files) {
            PlayRow row;
            if (!readHeader(folder.filePath(fileName), row, now))
                continue;
            if (row.Category.isEmpty() || row.Drillname.isEmpty())
                continue;
            // The table keeps names at their width: a name is compared as the
            // table will hold it, so every listed play can be opened by it.
            row.fitWidths();
            if (compareText(removechars(row.Drillname) + ".dat", fileName) != 0)
                continue;
            row.File = folder.filePath(fileName);
            data_.PlayDataset1.insert(row);  // a play already listed stays as it is
        }
    }
}

bool TInterface1::nodrill()
{
    FillPlayDataset();
    return data_.PlayDataset1.isEmpty();
}

} // namespace tactivo
