/*
 * Reads and writes the three settings tables: two as XML through readXmlRows and writeXmlRows, and
 * the control table as these eight bytes followed by a row count and, for each row, a fixed
 * sequence of QDataStream fields. Every writer builds the whole file in memory and hands it to
 * saveKeepingPrevious, with no previous copy kept and an immediate sync. The row readers report
 * Sound, Partly, Unreadable or Missing and keep what they could read; readWhole turns that into an
 * all-or-nothing read through a scratch table.
 */
#include "settings_files.h"

#include "bounded_read.h"
#include "plain_file.h"
#include "safe_save.h"

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tactivo {

namespace {

// The root element that readXmlRows requires and writeXmlRows writes; its name attribute tells the
// tables apart.
const QString kRoot = QStringLiteral("tactivo-table");
// Written first by writeControlFile and required at the very start by readControlRows; its length
// is given explicitly as 8.
const QByteArray kControlMagic("TVCDS\x01\r\n", 8);
// The largest row count readControlRows accepts from the header (1048576); a larger count makes
// the file Unreadable before any row is read.
constexpr quint32 kMaxControlRows = 1u << 20;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

using Status = SettingsRead::Status;

SettingsRead unreadable(const QString& why)
{
    return {Status::Unreadable, why};
}

// The bytes of a settings file: `read` tells why there are none.
bool readFile(const QString& path, QByteArray& bytes, SettingsRead& read)
{
    PlainFileRead file = readPlainFile(path, kLargestPlayFile);
    // Every outcome other than Read and Missing becomes Unreadable, carrying the reader's own
    // error text.
    switch (file.outcome) {
    case PlainFileRead::Outcome::Read:
        bytes = std::move(file.bytes);
        return true;
    case PlainFileRead::Outcome::Missing:
        read = {Status::Missing, {}};
        return false;
    default:
        read = unreadable(file.error);
        return false;
    }
}

// Walks the rows of an XML table file named `name`, handing each row's
// attributes and text to `take`, which returns false for a row it cannot use:
// that row is left out. A file cut short keeps the rows before the break.
template <class Take>
SettingsRead readXmlRows(const QString& path, const QString& name, Take take)
{
    SettingsRead read;
    QByteArray bytes;
    if (!readFile(path, bytes, read))
        return read;
    QXmlStreamReader xml(bytes);
    // When the first element is not the root, or its name attribute differs, nothing is read and
    // the status is Unreadable.
    if (!xml.readNextStartElement() || xml.name() != kRoot || xml.attributes().value("name") != name)
        return unreadable("not a " + name + " table");
    // Sound is set only once the root matches; a refused row or a parse error later lowers it to
    // Partly.
    read.status = Status::Sound;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("row")) {
            // An element other than a row is skipped together with its content and does not count
            // as damage.
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attrs = xml.attributes();
        // A row never holds elements; one that does is read for its text alone.
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
        // A parse error inside a row stops the walk before that row is handed to `take`; rows
        // taken earlier stay.
        if (xml.hasError())
            break;
        // A refused row, including one the table's insert rejects, marks the read Partly, but the
        // walk goes on with the rows after it.
        if (!take(attrs, text)) {
            read.status = Status::Partly;
            read.error = QStringLiteral("damaged row");
        }
    }
    // A parse error, such as a file cut short, turns even a Sound read into Partly with the
    // parser's message.
    if (xml.hasError())
        read = {Status::Partly, xml.errorString()};
    return read;
}

// XML holds tab, line breaks and the characters from U+0020 on, but no other
// control character, no lone surrogate and neither U+FFFE nor U+FFFF. A setting
// that carries one (pasted text, a damaged font name) is written with U+FFFD in
// its place, so the file always reads back.
QString xmlText(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        // A high surrogate followed by a low one is a valid pair and is skipped whole, so only
        // lone surrogates reach the range test: U+D83D followed by U+DE00 is kept, while a lone
        // U+D83D or U+0001 becomes U+FFFD.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < out.size() && out.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) ||
                             (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// The rows that `writeRows` adds go between the root's start and end; the file is then replaced
// atomically and synced at once.
template <class Write>
bool writeXmlRows(const QString& path, const QString& name, QString* error, FileAccess access, Write writeRows)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute("name", xmlText(name));
    writeRows(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return saveKeepingPrevious(path, bytes, QString(), error, DiskSync::Now, access);
}

// False when the attribute is missing or is not an integer; `out` may already have been
// overwritten with 0 when it is not an integer.
bool intAttr(const QXmlStreamAttributes& a, const char* key, int& out)
{
    if (!a.hasAttribute(key))
        return false;
    bool ok = false;
    out = a.value(key).toInt(&ok);
    return ok;
}

} // namespace

SettingsRead readGraphicRows(const QString& path, Table<GraphRow>& rows)
{
    // Emptied first, so a read that stops early leaves no rows from before.
    rows.clear();
    return readXmlRows(path, "vgraphic", [&](const QXmlStreamAttributes& a, const QString& text) {
        GraphRow row;
        // Graphicnr and Type are required; the text holding the picture is optional.
        if (!intAttr(a, "Graphicnr", row.Graphicnr) || !a.hasAttribute("Type"))
            return false;
        row.Type = a.value("Type").toString();
        // The text is a base64 PNG; it is trimmed because auto-formatting may surround it with
        // whitespace. Empty text gives a row with a null picture, while text that is not a
        // loadable PNG drops the row.
        const QByteArray png = QByteArray::fromBase64(text.trimmed().toLatin1());
        if (!png.isEmpty() && !row.Graphic.loadFromData(png, "PNG"))
            return false;
        return rows.insert(row);
    });
}

bool writeGraphicFile(const QString& path, const Table<GraphRow>& table, QString* error)
{
    return writeXmlRows(path, "vgraphic", error, FileAccess::AsBefore, [&](QXmlStreamWriter& xml) {
        table.forEach([&](const GraphRow& r) {
            xml.writeStartElement("row");
            xml.writeAttribute("Graphicnr", QString::number(r.Graphicnr));
            xml.writeAttribute("Type", xmlText(r.Type));
            // A null picture writes no text, which readGraphicRows reads back as a row without a
            // picture.
            if (!r.Graphic.isNull()) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                r.Graphic.save(&buffer, "PNG");
                xml.writeCharacters(QString::fromLatin1(png.toBase64()));
            }
            xml.writeEndElement();
        });
    });
}

SettingsRead readParamRows(const QString& path, Table<ParamRow>& rows)
{
    rows.clear();
    return readXmlRows(path, "vparam", [&](const QXmlStreamAttributes& a, const QString&) {
        ParamRow row;
        if (!a.hasAttribute("Type") || !intAttr(a, "Color", row.Color))
            return false;
        row.Type = a.value("Type").toString();
        // Filled is true only for the exact text "true"; any other value, or a missing attribute,
        // reads as false.
        row.Filled = a.value("Filled") == QLatin1String("true");
        row.Htext = a.value("Htext").toString();
        return rows.insert(row);
    });
}

bool writeParamFile(const QString& path, const Table<ParamRow>& table, QString* error)
{
    return writeXmlRows(path, "vparam", error, FileAccess::OwnerOnly, [&](QXmlStreamWriter& xml) {
        table.forEach([&](const ParamRow& r) {
            xml.writeStartElement("row");
            xml.writeAttribute("Type", xmlText(r.Type));
            xml.writeAttribute("Filled", r.Filled ? "true" : "false");
            xml.writeAttribute("Color", QString::number(r.Color));
            xml.writeAttribute("Htext", xmlText(r.Htext));
            xml.writeEndElement();
        });
    });
}

SettingsRead readControlRows(const QString& path, Table<ControlRow>& rows)
{
    rows.clear();
    SettingsRead read;
    QByteArray bytes;
    if (!readFile(path, bytes, read))
        return read;
    // Checked before any decoding, so a file of another kind is Unreadable rather than Partly.
    if (!bytes.startsWith(kControlMagic))
        return unreadable("not a control table");
    QDataStream in(bytes.mid(kControlMagic.size()));
    // Pinned to the same stream version that writeControlFile uses, so both sides encode the
    // fields alike.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMaxControlRows)
        return unreadable("damaged control table");
    // Rows follow one another without marks between them: after a row that
    // does not read, nothing more can be told apart, so the rows before it stay.
    read.status = Status::Sound;
    for (quint32 i = 0; i < count; ++i) {
        ControlRow r;
        // TypeCount travels as a 32-bit signed value on both sides, whatever type the field itself
        // has.
        qint32 typeCount = 0;
        in >> r.Type >> typeCount >> r.LoginName >> r.ComputerName >> r.InfoString >> r.InfoValue;
        // A row whose fields run past the end is not inserted and ends the loop.
        if (in.status() != QDataStream::Ok)
            break;
        r.TypeCount = typeCount;
        if (!rows.insert(r))
            read = {Status::Partly, QStringLiteral("damaged row")};
    }
    // Bytes left over after `count` rows, or a stream error, mark the read Partly; this message
    // replaces "damaged row".
    if (in.status() != QDataStream::Ok || !in.atEnd())
        read = {Status::Partly, QStringLiteral("damaged control table")};
    return read;
}

bool writeControlFile(const QString& path, const Table<ControlRow>& table, QString* error)
{
    QByteArray bytes = kControlMagic;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        QDataStream out(&buffer);
        out.setVersion(QDataStream::Qt_6_0);
        // The count goes first, matching the header that readControlRows reads before any row.
        out << quint32(table.count());
        table.forEach([&](const ControlRow& r) {
            out << r.Type << qint32(r.TypeCount) << r.LoginName << r.ComputerName << r.InfoString << r.InfoValue;
        });
    }
    return saveKeepingPrevious(path, bytes, QString(), error, DiskSync::Now, FileAccess::OwnerOnly);
}

namespace {

// A whole read: the table takes the rows only when every row was read.
template <class Row>
bool readWhole(SettingsRead (*readRows)(const QString&, Table<Row>&), const QString& path, Table<Row>& table,
               QString* error)
{
    // Rows go into a scratch table, so `table` is left untouched unless the read is Sound.
    Table<Row> rows;
    const SettingsRead read = readRows(path, rows);
    if (read.status == Status::Sound) {
        table = rows;
        return true;
    }
    // Missing carries no error text of its own, so one is supplied here.
    setError(error, read.status == Status::Missing ? QStringLiteral("no such file") : read.error);
    return false;
}

} // namespace

bool readGraphicFile(const QString& path, Table<GraphRow>& table, QString* error)
{
    return readWhole(readGraphicRows, path, table, error);
}

bool readParamFile(const QString& path, Table<ParamRow>& table, QString* error)
{
    return readWhole(readParamRows, path, table, error);
}

bool readControlFile(const QString& path, Table<ControlRow>& table, QString* error)
{
    return readWhole(readControlRows, path, table, error);
}

} // namespace tactivo
