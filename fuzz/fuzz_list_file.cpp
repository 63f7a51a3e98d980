// Play list files: the first byte picks a short list (".lst") or a complete
// one (".clt", whose plays are restored), the rest is the file.

#include "fuzz_support.h"

#include "files/interface1.h"
#include "files/play_list_file.h"
#include "store/param_defaults.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TData1 tables;
    static fuzz::FuzzFrontEnd front;
    static TInterface1* files = [] {
        AddDefaultParams(tables);
        auto* f = new TInterface1(tables, front);
        f->setPlayRoot(fuzz::scratchDir() + QStringLiteral("book/"));
        return f;
    }();
    if (size < 1)
        return 0;

    const QString name = (data[0] & 1) ? QStringLiteral("list.clt") : QStringLiteral("list.lst");
    const QString path = fuzz::writeInput(name, data + 1, size - 1);
    PlayListEntries list;
    bool restored = false;
    OpenLstFile(path, *files, tables, front, list, &restored);
    tables.ClearLoadedPlay();
    tables.PlayDataset1.clear();
    fuzz::clearScratch();
    return 0;
}
