// The settings file "vcontrol.cds": the per-user values.

#include "fuzz_support.h"

#include "files/settings_files.h"

using namespace tactivo;

// Each input is written as vcontrol.cds in the scratch folder and read into a new, empty table;
// any error text is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{

    const QString path = fuzz::writeInput(QStringLiteral("vcontrol.cds"), data, size);
    Table<ControlRow> table;
    QString error;
    readControlFile(path, table, &error);
    return 0;
}
