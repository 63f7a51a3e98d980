#include "settings_files.h"

#include "bounded_read.h"
#include "safe_save.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tactivo {

namespace {

const QString kRoot = QStringLiteral("tactivo-table");
const QByteArray kControlMagic("TVCDS\x01\r\n", 8);
constexpr quint32 kMaxControlRows = 1u << 20;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool readFile(const QString& path, QByteArray& bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, f.errorString());
        return false;
    }
    if (f.size() > kLargestPlayFile) {
        setError(error, QStringLiteral("the file is too large"));
        return false;
    }
    bytes = f.readAll();
    return true;
}

// Walks the rows of an XML table file named `name`, handing each row's
// attributes and text to `take`, which returns false for a row it cannot use.
template <class Take>
bool readXmlRows(const QString& path, const QString& name, QString* error, Take take)
{
    QByteArray bytes;
    if (!readFile(path, bytes, error))
        return false;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != kRoot || xml.attributes().value("name") != name) {
        setError(error, "not a " + name + " table");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("row")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attrs = xml.attributes();
        const QString text = xml.readElementText();
        if (xml.hasError() || !take(attrs, text)) {
            setError(error, "damaged row");
            return false;
        }
    }
    if (xml.hasError()) {
        setError(error, xml.errorString());
        return false;
    }
    return true;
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

template <class Write>
bool writeXmlRows(const QString& path, const QString& name, QString* error, Write writeRows)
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
    return saveKeepingPrevious(path, bytes, QString(), error);
}

bool intAttr(const QXmlStreamAttributes& a, const char* key, int& out)
{
    if (!a.hasAttribute(key))
        return false;
    bool ok = false;
    out = a.value(key).toInt(&ok);
    return ok;
}

} // namespace

bool readGraphicFile(const QString& path, Table<GraphRow>& table, QString* error)
{
    Table<GraphRow> rows;
    const bool ok = readXmlRows(path, "vgraphic", error, [&](const QXmlStreamAttributes& a, const QString& text) {
        GraphRow row;
        if (!intAttr(a, "Graphicnr", row.Graphicnr) || !a.hasAttribute("Type"))
            return false;
        row.Type = a.value("Type").toString();
        const QByteArray png = QByteArray::fromBase64(text.trimmed().toLatin1());
        if (!png.isEmpty() && !row.Graphic.loadFromData(png, "PNG"))
            return false;
        return rows.insert(row);
    });
    if (ok)
        table = rows;
    return ok;
}

bool writeGraphicFile(const QString& path, const Table<GraphRow>& table, QString* error)
{
    return writeXmlRows(path, "vgraphic", error, [&](QXmlStreamWriter& xml) {
        table.forEach([&](const GraphRow& r) {
            xml.writeStartElement("row");
            xml.writeAttribute("Graphicnr", QString::number(r.Graphicnr));
            xml.writeAttribute("Type", xmlText(r.Type));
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

bool readParamFile(const QString& path, Table<ParamRow>& table, QString* error)
{
    Table<ParamRow> rows;
    const bool ok = readXmlRows(path, "vparam", error, [&](const QXmlStreamAttributes& a, const QString&) {
        ParamRow row;
        if (!a.hasAttribute("Type") || !intAttr(a, "Color", row.Color))
            return false;
        row.Type = a.value("Type").toString();
        row.Filled = a.value("Filled") == QLatin1String("true");
        row.Htext = a.value("Htext").toString();
        return rows.insert(row);
    });
    if (ok)
        table = rows;
    return ok;
}

bool writeParamFile(const QString& path, const Table<ParamRow>& table, QString* error)
{
    return writeXmlRows(path, "vparam", error, [&](QXmlStreamWriter& xml) {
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

bool readControlFile(const QString& path, Table<ControlRow>& table, QString* error)
{
    QByteArray bytes;
    if (!readFile(path, bytes, error))
        return false;
    if (!bytes.startsWith(kControlMagic)) {
        setError(error, "not a control table");
        return false;
    }
    QDataStream in(bytes.mid(kControlMagic.size()));
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    if (count > kMaxControlRows) {
        setError(error, "damaged control table");
        return false;
    }
    Table<ControlRow> rows;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ControlRow r;
        qint32 typeCount = 0;
        in >> r.Type >> typeCount >> r.LoginName >> r.ComputerName >> r.InfoString >> r.InfoValue;
        r.TypeCount = typeCount;
        if (in.status() == QDataStream::Ok && !rows.insert(r))
            in.setStatus(QDataStream::ReadCorruptData);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        setError(error, "damaged control table");
        return false;
    }
    table = rows;
    return true;
}

bool writeControlFile(const QString& path, const Table<ControlRow>& table, QString* error)
{
    QByteArray bytes = kControlMagic;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        QDataStream out(&buffer);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(table.count());
        table.forEach([&](const ControlRow& r) {
            out << r.Type << qint32(r.TypeCount) << r.LoginName << r.ComputerName << r.InfoString << r.InfoValue;
        });
    }
    return saveKeepingPrevious(path, bytes, QString(), error);
}

} // namespace tactivo
