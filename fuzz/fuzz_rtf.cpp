// The rich text reader: the parse into paragraphs, the plain text and the
// editor document built from a stored sequence text.

#include "fuzz_support.h"

#include "files/rtf_document.h"
#include "files/rtf_parse.h"
#include "files/rtf_text.h"

#include <QTextDocument>

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureGuiApp();
    static QTextDocument* doc = new QTextDocument;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    parseRtf(text);
    rtfPlainText(text);
    rtfToDocument(text, *doc);
    return 0;
}
