/*
 * Reads the single classic cross-reference table at the end of a PDF into each used object's
 * offset and the place of its table entry. editPdf then rebuilds the file with byte edits applied
 * before the table, rewriting those entries and startxref to the shifted offsets. pdfLayout's
 * result is the input editPdf needs.
 */
#include "pdf_layout.h"

#include <algorithm>

namespace tactivo {

std::optional<PdfLayout> pdfLayout(const QByteArray& pdf)
{
    PdfLayout layout;
    // The last "startxref" is used; its nine letters are skipped, and the first line of the next
    // 24 bytes must hold the table's offset.
    layout.startxrefAt = pdf.lastIndexOf("startxref");
    if (layout.startxrefAt < 0)
        return std::nullopt;
    bool ok = false;
    layout.xrefAt = pdf.mid(layout.startxrefAt + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // The table must lie before startxref and begin with "xref"; a file whose offset points
    // elsewhere yields nothing.
    if (!ok || layout.xrefAt <= 0 || layout.xrefAt >= layout.startxrefAt || !pdf.mid(layout.xrefAt).startsWith("xref"))
        return std::nullopt;
    layout.trailerAt = pdf.indexOf("trailer", layout.xrefAt);
    if (layout.trailerAt < 0 || layout.trailerAt > layout.startxrefAt)
        return std::nullopt;

    // Subsections of "first count" and 20-byte entries.
    qsizetype line = pdf.indexOf('\n', layout.xrefAt) + 1;
    while (line > 0 && line < layout.trailerAt) {
        const qsizetype end = pdf.indexOf('\n', line);
        const QList<QByteArray> header = pdf.mid(line, end - line).trimmed().split(' ');
        bool firstOk = false, countOk = false;
        const long long first = header.value(0).toLongLong(&firstOk), count = header.value(1).toLongLong(&countOk);
        // A subsection whose entries would run past "trailer" is refused; capping count at
        // trailerAt / 20 first keeps count * 20 from overflowing.
        if (header.size() != 2 || !firstOk || !countOk || count < 0 || count > layout.trailerAt / 20 ||
            end + 1 + count * 20 > layout.trailerAt)
            return std::nullopt;
        for (long long k = 0; k < count; ++k) {
            const qsizetype at = end + 1 + k * 20;
            // Byte 17 of an entry is its type, so free entries are skipped. Example: in a
            // subsection "0 6", entry k = 3 starts 60 bytes after the header line and describes
            // object 3.
            if (pdf.at(at + 17) != 'n')
                continue;
            // The entry's first ten bytes are the object's offset, which must lie before the
            // table.
            const qsizetype offset = pdf.mid(at, 10).toLongLong(&ok);
            if (!ok || offset >= layout.xrefAt)
                return std::nullopt;
            layout.objects.push_back({first + k, offset, at});
        }
        line = end + 1 + count * 20;
    }
    return layout;
}

QByteArray editPdf(const QByteArray& pdf, const PdfLayout& layout, const std::vector<PdfEdit>& edits)
{
    // growth is the net size change of all edits, so the buffer is reserved once, with room for
    // the rewritten tail.
    QByteArray out;
    qsizetype growth = 0;
    for (const PdfEdit& e : edits)
        growth += e.bytes.size() - (e.to - e.from);
    out.reserve(pdf.size() + growth + 32);
    qsizetype copied = 0;
    for (const PdfEdit& e : edits) {
        out.append(pdf.constData() + copied, e.from - copied);
        out.append(e.bytes);
        copied = e.to;
    }
    // Everything after the last edit up to "startxref" is copied as it is, the table included, so
    // its entries can be rewritten in place below.
    out.append(pdf.constData() + copied, layout.startxrefAt - copied);

    // An object moves by what the edits that end at or before it added: the
    // edits are in file order, so their growth adds up along the file.
    std::vector<qsizetype> grownBy(edits.size() + 1, 0);
    for (size_t i = 0; i < edits.size(); ++i)
        grownBy[i + 1] = grownBy[i] + edits[i].bytes.size() - (edits[i].to - edits[i].from);
    const auto moved = [&](qsizetype offset) {
        // upper_bound finds the first edit ending after the offset, and every edit before it
        // counts. Example: an insertion of 20 bytes at 100 moves an object at 100 to 120 and
        // leaves one at 50 where it was.
        const auto before = std::upper_bound(edits.begin(), edits.end(), offset,
                                             [](qsizetype at, const PdfEdit& e) { return at < e.to; });
        return offset + grownBy[size_t(before - edits.begin())];
    };
    for (const PdfLayout::Object& o : layout.objects)
        out.replace(moved(o.entryAt), 10, QByteArray::number(moved(o.offset)).rightJustified(10, '0'));
    out.append("startxref\n" + QByteArray::number(moved(layout.xrefAt)) + "\n%%EOF\n");
    return out;
}

} // namespace tactivo
