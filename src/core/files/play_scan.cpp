// The header scan: builds the play table from the headers of all play files.

#include "bounded_read.h"
#include "parallel_work.h"
#include "interface1.h"
#include "line_reader.h"
#include "../store/names.h"
#include "play_file_format.h"
#include "sync_names.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tactivo {

namespace {

using namespace playfile;


// What one read takes from the start of a play file: a play's header with a
// short intro fits, and a play of a sequence or two is read whole.
constexpr qsizetype kHeaderBytes = 4096;

// The lines of undecoded bytes, split as LineReader splits decoded text, each
// converted only when it is asked for: a header scan converts the twenty lines
// of the header, not the rest of the file. A line of plain ASCII reads the same
// in every encoding the loader knows; `plain` turns false once a line that was
// read held other bytes.
class AsciiLines {
public:
    explicit AsciiLines(QByteArrayView bytes) : bytes_(bytes) {}

    QString next()
    {
        if (pos_ >= bytes_.size()) {
            pastEnd_ = true;
            return {};
        }
        qsizetype nl = bytes_.indexOf('\n', pos_);
        if (nl < 0)
            nl = bytes_.size();
        qsizetype end = nl;
        if (nl < bytes_.size() && end > pos_ && bytes_.at(end - 1) == '\r')
            --end;
        const QByteArrayView line = bytes_.sliced(pos_, end - pos_);
        pos_ = nl + 1;
        plain_ = plain_ && std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return QString::fromLatin1(line);
    }
    bool pastEnd() const { return pastEnd_; }
    bool plain() const { return plain_; }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    bool pastEnd_ = false;
    bool plain_ = true;
};

// The header fields from the lines of a play file (a LineReader or AsciiLines).
// Reading stops silently at the first line that cannot be read (the end of the
// text, a number that is none); what was read by then is kept. False when the
// text is not a play file.
template <class Lines>
bool parseHeader(Lines& in, PlayRow& row, const QString& now)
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

// The header parsed from the complete lines among the first `size` bytes,
// when the lines it takes are plain ASCII and hold the whole header; nothing
// when they do not.
std::optional<bool> headerFromAsciiLines(const char* bytes, qsizetype size, PlayRow& row, const QString& now)
{
    const qsizetype lines = QByteArrayView(bytes, size).lastIndexOf('\n') + 1;
    AsciiLines in(QByteArrayView(bytes, lines));
    PlayRow fromStart;
    const bool play = parseHeader(in, fromStart, now);
    if (in.pastEnd() || !in.plain())
        return std::nullopt;
    row = std::move(fromStart);
    return play;
}

// Reads one file's header: one open, one read of its first bytes, one close
// (no look at the file's size: a short read is its end).
// Only the lines the header needs are decoded, as long as they are plain
// ASCII. Otherwise a file shorter than the read is decoded whole, as the
// loader decodes it, and a longer one read whole after all.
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
    if (const std::optional<bool> play = headerFromAsciiLines(buffer, size, row, now))
        return *play;
    if (size < kHeaderBytes) {
        LineReader in(decodeText(QByteArray::fromRawData(buffer, size)));
        return parseHeader(in, row, now);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineReader in(decodeText(readAtMost(file, kLargestPlayFile)));
    return parseHeader(in, row, now);
}

// The name a conflict copy is listed under: the play's name with
// " (conflict STAMP)", or the name a version stored here was given. The copy's
// file name says whose version it is: a header that names another play
// changes nothing, and no copy is left out.
void nameConflictCopy(QString& name, const SyncFileName& copy)
{
    if (compareText(removechars(name), copy.base) == 0) {
        name = conflictPlayName(name, copy.stamp);
        return;
    }
    if (isConflictPlayName(name)) {
        const QString base = removechars(conflictBaseName(name));
        if (!base.isEmpty() && copy.base.startsWith(base, Qt::CaseInsensitive))
            return;
    }
    name = conflictPlayName(copy.base, copy.stamp);
}

} // namespace

void TInterface1::FillPlayDataset()
{
    // A play whose file is there but cannot be read this moment (a
    // synchroniser or a copy is writing it) keeps the row the last scan gave
    // it: it stays on the play list and on screen until its file is gone.
    // The last rows are looked up by file only when such a file turns up.
    const Table<PlayRow> before = std::move(data_.PlayDataset1);
    data_.PlayDataset1.clear();
    std::optional<std::map<QString, const PlayRow*>> beforeByFile;
    auto lastRowOf = [&](const QString& file) -> const PlayRow* {
        if (!beforeByFile) {
            beforeByFile.emplace();
            before.forEach([&](const PlayRow& row) {
                if (!row.File.isEmpty())
                    beforeByFile->emplace(row.File, &row);
            });
        }
        const auto found = beforeByFile->find(file);
        return found == beforeByFile->end() ? nullptr : found->second;
    };
    // A play whose file gives no creation date is taken as made now.
    const QString now = timeStamp(QDateTime::currentDateTime());
    const QDir dataDir(root_ + "data");
    // Category folders whose names start with "." are listed like any other.
    QStringList folderNames =
        dataDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // A synchroniser's own folders (its marker, its old versions) hold no category.
    folderNames.removeIf([](const QString& n) { return isSynchroniserFolder(n); });

    // The folders are listed and the files' headers read on all cores; the
    // table is filled as the headers come in, in the one order a single
    // reader would take. Each thread works with its own item's objects and
    // only reads shared ones.
    struct Folder {
        QString path;  // with the closing separator
        QStringList files;
    };
    std::vector<Folder> folders(size_t(folderNames.size()));
    for (size_t i = 0; i < folders.size(); ++i)
        folders[i].path = dataDir.filePath(folderNames[qsizetype(i)]) + '/';
    forEachInParallel(qsizetype(folders.size()), 1, [&](qsizetype i) {
        Folder& folder = folders[size_t(i)];
        folder.files = QDir(folder.path).entryList({"*.dat"}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    });

    struct Entry {
        const Folder* folder;
        const QString* fileName;
        std::unique_ptr<PlayRow> row;  // a play listed under its own file name
        bool unreadable = false;       // no header to read just now
        QString conflictName;  // a conflict copy: the header's name, to tell two copies apart
        QString conflictStamp;
    };
    std::vector<Entry> entries;
    qsizetype fileCount = 0;
    for (const Folder& folder : folders)
        fileCount += folder.files.size();
    entries.reserve(size_t(fileCount));
    // The last listed folder is visited first: it wins when two folders hold the same play.
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder)
        for (const QString& fileName : folder->files)
            entries.push_back({&*folder, &fileName, nullptr});

    // Files are handed out 64 at a time: few enough that the threads finish
    // together, enough that handing them out costs nothing.
    constexpr qsizetype kChunk = 64;
    auto read = [&](qsizetype i) {
        Entry& entry = entries[size_t(i)];
        PlayRow row;
        const QString& fileName = *entry.fileName;
        const QString path = entry.folder->path + fileName;
        if (knownDamaged(path))
            return;
        if (!readHeader(path, row, now) || row.Category.isEmpty() || row.Drillname.isEmpty()) {
            entry.unreadable = true;
            return;
        }
        // The table keeps names at their width: a name is compared as the
        // table will hold it, so every listed play can be opened by it.
        row.fitWidths();
        const SyncFileName kind = classifySyncFileName(fileName);
        if (kind.kind == SyncFileName::Kind::Temporary)
            return;
        if (kind.kind == SyncFileName::Kind::ConflictCopy) {
            // A synchroniser's conflict copy is a coach's version of the play:
            // it is listed under a name of its own, beside the play.
            nameConflictCopy(row.Drillname, kind);
            entry.conflictName = conflictBaseName(row.Drillname);
            entry.conflictStamp = kind.stamp;
        } else if (compareText(removechars(row.Drillname) + ".dat", fileName) != 0) {
            return;
        }
        row.File = path;
        entry.row = std::make_unique<PlayRow>(std::move(row));
    };
    // Conflict copies are listed after every play: a play the coach named
    // like one ("X (conflict …)") keeps its name, the copy takes a number.
    std::vector<Entry*> copies;
    auto list = [&](qsizetype i) {
        Entry& entry = entries[size_t(i)];
        if (entry.row && !entry.conflictStamp.isEmpty()) {
            copies.push_back(&entry);
            return;
        }
        std::unique_ptr<PlayRow> row = std::move(entry.row);
        if (!row && entry.unreadable) {
            if (const PlayRow* last = lastRowOf(entry.folder->path + *entry.fileName))
                row = std::make_unique<PlayRow>(*last);
        }
        if (!row)
            return;
        data_.PlayDataset1.insert(std::move(*row));  // a play already listed stays as it is
    };
    forEachInParallel(qsizetype(entries.size()), kChunk, read, list);
    for (Entry* entry : copies) {
        PlayRow& row = *entry->row;
        // Copies of one day (Dropbox names the day only), or one named like a
        // play: each gets a name of its own, however many there are.
        for (int n = 2; data_.PlayDataset1.contains(row.key()); ++n)
            row.Drillname = conflictPlayName(entry->conflictName, entry->conflictStamp + ", " + QString::number(n));
        data_.PlayDataset1.insert(std::move(row));
    }
}

bool TInterface1::nodrill()
{
    FillPlayDataset();
    return data_.PlayDataset1.isEmpty();
}

} // namespace tactivo
