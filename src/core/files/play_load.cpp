// The full load: one play's sequences and parts into the loaded-play tables.

#include "../store/font_names.h"
#include "../store/part_vocabulary.h"
#include "bounded_read.h"
#include "interface1.h"
#include "line_reader.h"
#include "loaded_parts.h"
#include "play_file_format.h"
#include "text_codec.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <QSet>

namespace tactivo {

namespace {

using namespace playfile;


enum class Parse { Ok, CorruptA, CorruptB, CorruptC };

bool isShape(const QString& type)
{
    return type == QLatin1String("ellipse") || type == QLatin1String("poly") || type == QLatin1String("ppoly");
}

// Collects lines up to the one that starts with `closingKey`, which is consumed,
// joined with CR LF into `text` as they come. False when the file ends first:
// the text never closes.
bool collectUntil(LineReader& in, const QString& closingKey, QString& text, QString& closingLine)
{
    text.clear();
    for (bool first = true;; first = false) {
        const QStringView line = in.nextView();
        if (in.pastEnd())
            return false;
        if (hasKey(line, closingKey)) {
            closingLine = line.toString();
            return true;
        }
        if (!first)
            text += QLatin1String("\r\n");
        text += line;
    }
}

PartRow readPart(LineReader& in, int version, bool& tagMissing)
{
    PartRow p;
    p.Graphicnr = numberOr0(in.nextView());
    p.Type = oneLine(in.next());
    if (version == 5 && p.Type == QLatin1String("shot"))
        p.Type = "pshot";
    p.x1 = toSmall(numberOr0(in.nextView()));
    p.y1 = toSmall(numberOr0(in.nextView()));
    p.x2 = toSmall(numberOr0(in.nextView()));
    p.y2 = toSmall(numberOr0(in.nextView()));
    p.thickness = numberOr0(in.nextView());
    p.rotation = numberOr0(in.nextView());
    p.arrow = numberOr0(in.nextView());
    p.color = numberOr0(in.nextView());
    p.color2 = version == 7 ? numberOr0(in.nextView()) : -1;
    // A text part keeps its line breaks as "|"; any other control character
    // is a stray one.
    p.tekst = oneLine(in.next());
    p.tekst.replace('|', "\r\n");
    // The font's name goes into vector drawings inside quotes: only what a
    // font family is made of is kept.
    p.fontname = fontFamilyName(in.next());
    if (version == 7) {
        tagMissing = !parseNumber(in.nextView(), p.tagnr);
        if (!parseNumber(in.nextView(), p.level))
            p.level = partlevel(p.Type);
        p.transparent = numberOr0(in.nextView());
        p.extra3 = oneLine(in.next());
        p.extra4 = oneLine(in.next());
    } else {
        tagMissing = true;
        p.level = partlevel(p.Type);
        const bool shape = isShape(p.Type);
        p.transparent = shape ? 1 : 0;
        p.extra3 = shape ? "1" : "";
    }
    return p;
}

Parse parsePlay(LineReader& in, TData1& data)
{
    const int version = versionOf(in.next());
    if (version == 0)
        return Parse::CorruptA;

    QString line = in.next();
    if (hasKey(line, kIntro)) {
        for (int taken = 0; taken <= kMaxIntroLines && !hasKey(line, kType) && !in.pastEnd(); ++taken)
            line = in.next();
    }
    if (!hasKey(line, kType))
        return Parse::CorruptA;
    if (!hasKey(in.next(), kCategory))
        return Parse::CorruptA;
    if (!hasKey(in.next(), kPlayname))
        return Parse::CorruptB;
    line = in.next();
    if (!hasKey(line, kNrSeq))
        return Parse::CorruptC;
    const int sequences = numberOr0(valueOf(line));
    in.skip(version == 7 ? 13 : 9);

    // The tables were empty: sequence k has drawing k. Nothing here walks the
    // tables, so a play loads in time in proportion to its size.
    TagInheritance tags;
    for (int k = 1; k <= sequences; ++k) {
        SequenceRow seq;
        seq.Sequence = k;
        seq.Drawingnr = k;
        tags.startDrawing();
        seq.Animationonly = in.nextView() == QLatin1String("Yes");
        in.nextView();  // "Text     = "
        QString closing;
        if (!collectUntil(in, kFocus, seq.Text, closing))
            return Parse::CorruptA;
        if (!collectUntil(in, kNrParts, seq.Focus, closing))
            return Parse::CorruptA;
        const int parts = numberOr0(valueOf(closing));
        if (version == 7)
            seq.Extra2 = oneLine(in.next());
        data.SequenceDataSet1.insert(seq);

        // A part count beyond the end of the file ends with the last part written.
        for (int j = 1; j <= parts && !in.atEnd(); ++j) {
            bool tagMissing = false;
            PartRow part = readPart(in, version, tagMissing);
            part.Drawingnr = seq.Drawingnr;
            part.Partnr = j;
            part.Selected = 0;
            if (tagMissing)
                part.tagnr = tags.tagFor(part);
            tags.added(part);
            data.PartsDataset1.insert(std::move(part));
        }
    }
    return Parse::Ok;
}

Parse parseBytes(const QByteArray& bytes, TData1& data)
{
    LineReader in(decodeText(bytes));
    return parsePlay(in, data);
}

} // namespace

LoadResult TInterface1::FillSequenceDataset(const QString& category, const QString& name)
{
    data_.ClearLoadedPlay();
    const QString path = playPath(category, name);
    QFile file(path);
    // Only a plain file: opening a pipe put in a play's place would wait forever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        front_.information("Play path = " + path + "\r" + "Play not found, play list will be refreshed");
        refreshdb({}, {});
        return LoadResult::Missing;
    }
    const bool tooLarge = file.size() > kLargestPlayFile;
    const QByteArray bytes = tooLarge ? QByteArray() : file.readAll();
    file.close();
    const Parse parsed = tooLarge ? Parse::CorruptA : parseBytes(bytes, data_);
    if (parsed == Parse::Ok) {
        damaged_.erase(path);
        loaded_ = LoadedFile{path, identityOf(path, bytes)};
        return LoadResult::Loaded;
    }
    data_.ClearLoadedPlay();
    loaded_.reset();

    // A file that a synchroniser or a copy is still writing reads as cut
    // short. One written a moment ago is left alone and read again when the
    // caller tries later; nothing here waits for it.
    if (waitForArrivals_ && !tooLarge) {
        const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (age >= 0 && age < kArrivalSettledMs)
            return LoadResult::Arriving;
    }

    QString message;
    switch (parsed) {
    case Parse::Ok:
    case Parse::CorruptA:
        message = "The data of play " + name + " is corrupt and will be removed from the database";
        break;
    case Parse::CorruptB:
        message = "The data of play " + name + " is corrupt and the play be removed from the database";
        break;
    case Parse::CorruptC:
        message = "The data of play " + name + " is corrupt the play will be removed from the database";
        break;
    }
    front_.information(message);
    leaveOutDamaged(category, name, path);
    return LoadResult::Corrupt;
}

} // namespace tactivo
