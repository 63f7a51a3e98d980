// Play files (".dat") of every version: the header scan that builds the play
// table and the full load of one play.

#include "fuzz_support.h"

#include "files/interface1.h"
#include "store/param_defaults.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TData1 tables;
    static fuzz::FuzzFrontEnd front;
    static TInterface1* files = [] {
        AddDefaultParams(tables);
        auto* f = new TInterface1(tables, front);
        f->setPlayRoot(fuzz::scratchDir());
        return f;
    }();

    fuzz::writeInput(QStringLiteral("data/Attack/Fast break.dat"), data, size);
    files->FillPlayDataset();
    files->FillSequenceDataset(QStringLiteral("Attack"), QStringLiteral("Fast break"));
    tables.ClearLoadedPlay();
    tables.PlayDataset1.clear();
    fuzz::clearScratch();
    return 0;
}
