// Play files (".dat") of every version: the header scan that builds the play
// table and the full load of one play.

#include "fuzz_support.h"


using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzBook book{QString()};

    fuzz::writeInput(QStringLiteral("data/Attack/Fast break.dat"), data, size);
    book.files.FillPlayDataset();
    book.files.FillSequenceDataset(QStringLiteral("Attack"), QStringLiteral("Fast break"));
    book.reset();
    return 0;
}
