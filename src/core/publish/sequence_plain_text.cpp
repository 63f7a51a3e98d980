#include "sequence_plain_text.h"

#include "../files/rich_text_helpers.h"
#include "../files/rtf_document.h"

#include <QTextDocument>

namespace tactivo {

QString plainSequenceText(const QString& stored)
{
    // The text goes through the same reader the text editor uses, so what the
    // documents show is what the coach saw while typing.
    QTextDocument doc;
    rtfToDocument(stored, doc);
    QString text = doc.toPlainText();
    text.replace(QChar::ParagraphSeparator, '\n');
    text.replace(QChar::LineSeparator, '\n');
    text.replace('\n', "\r\n");
    return remove_enter(text);
}

} // namespace tactivo
