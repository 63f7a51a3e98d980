#pragma once
// The bridge between the rich text stored with each sequence and the editor's
// document. Stored texts are RTF as Windows rich-edit controls write it, or,
// in older plays, plain text.

#include <QString>

class QTextDocument;

namespace tactivo {

// Loads a stored text into `doc` (cleared first). Text that does not start
// with "{\rtf" is plain text (CR LF breaks). Damaged RTF loads as far as it
// can be read. The load is not part of the document's undo history.
void rtfToDocument(const QString& rtf, QTextDocument& doc);

// The RTF of `doc` in the dialect stored in play files: what the HTML
// converter and older readers scan for. Reading it back gives the same
// formatting.
QString documentToRtf(const QTextDocument& doc);

} // namespace tactivo
