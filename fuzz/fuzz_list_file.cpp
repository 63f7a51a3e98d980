// Play list files: the first byte picks a short list (".lst") or a complete
// one (".clt", whose plays are restored), the rest is the file.

#include "fuzz_support.h"

#include "files/play_list_file.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzBook book(QStringLiteral("book/"));
    if (size < 1)
        return 0;

    const QString name = (data[0] & 1) ? QStringLiteral("list.clt") : QStringLiteral("list.lst");
    const QString path = fuzz::writeInput(name, data + 1, size - 1);
    PlayListEntries list;
    bool restored = false;
    OpenLstFile(path, book.files, book.tables, book.front, list, &restored);
    book.reset();
    return 0;
}
