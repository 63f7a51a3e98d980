// Single-play files (".tvo"): what kind of file it is, then the import.

#include "fuzz_support.h"

#include "files/play_import.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzBook book(QStringLiteral("book/"));

    const QString path = fuzz::writeInput(QStringLiteral("play.tvo"), data, size);
    exchangeKindOf(path);
    ImportTvoFile(book.files, book.tables, book.front, path);
    book.reset();
    return 0;
}
