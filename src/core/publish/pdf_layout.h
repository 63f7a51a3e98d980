#pragma once
// The layout of a finished PDF file as Qt's writer makes it: objects found
// through one classic cross-reference table. Lets us change a few objects of a
// file we just made and move the table along, without a PDF library.

#include <QByteArray>

#include <optional>
#include <vector>

namespace tactivo {

struct PdfLayout {
    struct Object {
        long long number = 0;
        qsizetype offset = 0;  // where "N 0 obj" starts
        qsizetype entryAt = 0; // where its ten-digit offset stands in the table
    };
    std::vector<Object> objects;  // those in use, in the table's order
    qsizetype xrefAt = 0;         // "xref"
    qsizetype trailerAt = 0;      // "trailer"
    qsizetype startxrefAt = 0;    // "startxref"
};

// The layout of `pdf`, or nothing when it has no classic table at its end or
// the table points outside the file.
std::optional<PdfLayout> pdfLayout(const QByteArray& pdf);

// Bytes [from, to) before the table replaced by `bytes` (from == to inserts).
struct PdfEdit {
    qsizetype from = 0, to = 0;
    QByteArray bytes;
};

// `pdf` with `edits` (in file order, not overlapping) made, every object's
// offset in the table and the table's own offset moved along.
QByteArray editPdf(const QByteArray& pdf, const PdfLayout& layout, const std::vector<PdfEdit>& edits);

} // namespace tactivo
