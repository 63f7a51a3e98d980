/*
 * Adds a /Subject entry to the information dictionary of a finished PDF. It finds that dictionary
 * through the trailer's /Info reference and the cross-reference table, inserts the entry just
 * after the dictionary's opening "<<", and lets editPdf shift every later offset. Any step that
 * finds the file laid out differently returns the input unchanged.
 */
#include "pdf_info.h"

#include "pdf_layout.h"

#include <QRegularExpression>

#include <algorithm>

namespace tactivo {

namespace {

// A PDF text string: plain ASCII as a literal, anything else as UTF-16 with its
// byte-order mark, as the format asks for text outside PDFDocEncoding.
QByteArray pdfText(const QString& text)
{
    // Only printable ASCII, space to tilde, stays literal. Example: "A(b)" becomes (A\(b\)) and
    // "é" becomes <FEFF00E9>.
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
    const std::optional<PdfLayout> layout = pdfLayout(pdf);
    if (!layout)
        return pdf;
    static const QRegularExpression infoRef(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    // The /Info reference is sought only between "trailer" and "startxref", so a /Info inside some
    // other object is not taken.
    const QRegularExpressionMatch info = infoRef.match(
        QString::fromLatin1(pdf.mid(layout->trailerAt, layout->startxrefAt - layout->trailerAt)));
    if (!info.hasMatch())
        return pdf;
    const long long infoObject = info.captured(1).toLongLong();
    const auto object = std::find_if(layout->objects.begin(), layout->objects.end(),
                                     [&](const PdfLayout::Object& o) { return o.number == infoObject; });
    if (object == layout->objects.end() ||
        !pdf.mid(object->offset).startsWith(QByteArray::number(infoObject) + " 0 obj"))
        return pdf;
    // The dictionary must open within 32 bytes of "N 0 obj", or the object is not the plain
    // dictionary expected.
    const qsizetype open = pdf.indexOf("<<", object->offset);
    if (open < 0 || open > object->offset + 32)
        return pdf;
    // from equal to to makes a pure insertion just inside the "<<".
    return editPdf(pdf, *layout, {{open + 2, open + 2, "\n/Subject " + pdfText(subject)}});
}

} // namespace tactivo
