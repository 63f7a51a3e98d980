#pragma once
// The document information dictionary of a finished PDF. Qt's PDF writer fills
// in only the title, creator and producer there; readers that do not look at the
// XMP metadata (pdfinfo, many viewers' properties windows) find the subject only
// in this dictionary.

#include <QByteArray>
#include <QString>

namespace tactivo {

// `pdf` with /Subject `subject` in its information dictionary, the cross-reference
// table moved along. A document laid out otherwise than Qt writes it (no classic
// cross-reference table, no /Info) comes back unchanged.
QByteArray withPdfSubject(const QByteArray& pdf, const QString& subject);

} // namespace tactivo
