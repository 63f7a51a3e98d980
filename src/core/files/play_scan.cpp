// The header scan: builds the play table from the headers of all play files.

#include "interface1.h"
#include "line_reader.h"
#include "../store/names.h"
#include "play_file_format.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>

namespace tactivo {

namespace {

using namespace playfile;

constexpr int kMaxIntroLines = 10000;

// Reads one file's header. Reading stops silently at the first line that cannot
// be read (the end of the file, a number that is none); what was read by then
// is kept. False when the file is not a play file at all.
bool readHeader(const QString& path, PlayRow& row)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineReader in(decodeText(file.readAll()));
    const int version = versionOf(in.next());
    if (version == 0)
        return false;

    row.Credate = timeStamp(QDateTime::currentDateTime());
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

} // namespace

void TInterface1::FillPlayDataset()
{
    data_.PlayDataset1.clear();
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
            if (!readHeader(folder.filePath(fileName), row))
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
