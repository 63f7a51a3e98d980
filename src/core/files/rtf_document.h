#pragma once
// Rich text between its stored RTF form and a text document.

#include <QString>

class QTextDocument;

namespace tactivo {

void rtfToDocument(const QString& rtf, QTextDocument& doc);
QString documentToRtf(const QTextDocument& doc);

} // namespace tactivo
