#include "pdf_info.h"

#include <QRegularExpression>

namespace tactivo {

namespace {

// A PDF text string: plain ASCII as a literal, anything else as UTF-16 with its
// byte-order mark, as the format asks for text outside PDFDocEncoding.
QByteArray pdfText(const QString& text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii) {
        QByteArray literal = text.toLatin1();
        literal.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return '(' + literal + ')';
    }
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

} // namespace

QByteArray withPdfSubject(const QByteArray& pdf, const QString& subject)
{
    // The last cross-reference table and the trailer after it.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype xrefAt = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xrefAt <= 0 || xrefAt >= startxref || !pdf.mid(xrefAt).startsWith("xref"))
        return pdf;
    const qsizetype trailerAt = pdf.indexOf("trailer", xrefAt);
    if (trailerAt < 0 || trailerAt > startxref)
        return pdf;
    static const QRegularExpression infoRef(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch info = infoRef.match(QString::fromLatin1(pdf.mid(trailerAt, startxref - trailerAt)));
    if (!info.hasMatch())
        return pdf;
    const int infoObject = info.captured(1).toInt();

    // The table: subsections of "first count" and 20-byte entries.
    struct Entry {
        qsizetype at;  // where the entry's offset stands in the file
        qsizetype offset;
    };
    std::vector<Entry> entries;
    qsizetype infoOffset = -1;
    qsizetype line = pdf.indexOf('\n', xrefAt) + 1;
    while (line > 0 && line < trailerAt) {
        const qsizetype end = pdf.indexOf('\n', line);
        const QList<QByteArray> header = pdf.mid(line, end - line).trimmed().split(' ');
        bool firstOk = false, countOk = false;
        const long long first = header.value(0).toLongLong(&firstOk), count = header.value(1).toLongLong(&countOk);
        if (header.size() != 2 || !firstOk || !countOk || count < 0 || end + 1 + count * 20 > trailerAt)
            return pdf;
        for (long long k = 0; k < count; ++k) {
            const qsizetype at = end + 1 + k * 20;
            if (pdf.at(at + 17) != 'n')
                continue;
            const qsizetype offset = pdf.mid(at, 10).toLongLong(&ok);
            if (!ok || offset >= pdf.size())
                return pdf;
            entries.push_back({at, offset});
            if (first + k == infoObject)
                infoOffset = offset;
        }
        line = end + 1 + count * 20;
    }
    if (infoOffset < 0 || !pdf.mid(infoOffset).startsWith(QByteArray::number(infoObject) + " 0 obj"))
        return pdf;
    const qsizetype open = pdf.indexOf("<<", infoOffset);
    if (open < 0 || open > infoOffset + 32)
        return pdf;

    const QByteArray entry = "\n/Subject " + pdfText(subject);
    const qsizetype insertAt = open + 2;
    QByteArray out = pdf;
    for (const Entry& e : entries)
        if (e.offset >= insertAt)
            out.replace(e.at, 10, QByteArray::number(e.offset + entry.size()).rightJustified(10, '0'));
    out.replace(startxref, out.size() - startxref,
                "startxref\n" + QByteArray::number(xrefAt + entry.size()) + "\n%%EOF\n");
    out.insert(insertAt, entry);
    return out;
}

} // namespace tactivo
