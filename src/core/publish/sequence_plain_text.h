#pragma once
// A stored sequence text as plain text, for documents with the "Use plain text"
// option and for the plain-text twin of a page.

#include <QString>

namespace tactivo {

// The words and paragraph breaks (CR LF) of a stored text (RTF or plain),
// trailing empty lines trimmed.
QString plainSequenceText(const QString& stored);

} // namespace tactivo
