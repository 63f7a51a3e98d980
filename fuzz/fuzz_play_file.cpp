// Play files (".dat") of every version: the header scan that builds the play
// table and the full load of one play, with the rotation sheet and marks read
// from its reserved fields and the check they lead to.

#include "fuzz_support.h"
#include "rotation/sequence_check.h"


using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzBook book{QString()};

    fuzz::writeInput(QStringLiteral("data/Attack/Fast break.dat"), data, size);
    book.files.FillPlayDataset();
    book.files.FillSequenceDataset(QStringLiteral("Attack"), QStringLiteral("Fast break"));
    if (const auto sheet = PlayRotationSheet(book.tables, QStringLiteral("Attack"), QStringLiteral("Fast break")))
        for (int s = 1; s <= book.tables.SequenceCount(); ++s)
            checkSequenceRotation(book.tables, s, *sheet);
    book.reset();
    return 0;
}
