// Single-play files (".tvo"): what kind of file it is, then the import.

#include "fuzz_support.h"

#include "files/interface1.h"
#include "files/play_import.h"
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

    const QString path = fuzz::writeInput(QStringLiteral("play.tvo"), data, size);
    exchangeKindOf(path);
    ImportTvoFile(*files, tables, front, path);
    tables.ClearLoadedPlay();
    tables.PlayDataset1.clear();
    fuzz::clearScratch();
    return 0;
}
