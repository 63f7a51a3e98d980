// Stored sequence texts turned into HTML for the play pages and mails.

#include "fuzz_support.h"

#include "publish/rich_text_html.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    createhtml_text(text);
    return 0;
}
