#pragma once
// The plain text of a stored rich text: the words and paragraph breaks without
// the formatting.

#include <QString>

namespace tactivo {

QString rtfPlainText(const QString& rtf);

} // namespace tactivo
