// Backup files (".bak"): every play restored into an empty playbook.

#include "fuzz_support.h"

#include "files/play_import.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzBook book(QStringLiteral("book/"));

    const QString path = fuzz::writeInput(QStringLiteral("plays.bak"), data, size);
    exchangeKindOf(path);
    RestoreBackup(book.files, book.tables, book.front, path);
    book.reset();
    return 0;
}
