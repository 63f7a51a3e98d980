// TEMPORARY stand-in until the rich-text bridge lands.
#include "rich_text_helpers.h"
#include "rtf_document.h"
#include "rtf_text.h"

#include <QTextDocument>

namespace tactivo {
// Only the plain text of the RTF reaches the document; any formatting is dropped.
void rtfToDocument(const QString& rtf, QTextDocument& doc) { doc.setPlainText(rtfPlainText(rtf)); }
// Wraps the document's plain text in a minimal RTF group that ends with one paragraph mark.
QString documentToRtf(const QTextDocument& doc) { return "{\\rtf1\\ansi " + doc.toPlainText() + "\\par }"; }
// Both of these return their text unchanged.
QString shownSequenceText(const QString& stored) { return stored; }
QString storedSequenceText(const QString& editorRtf) { return editorRtf; }
} // namespace tactivo
