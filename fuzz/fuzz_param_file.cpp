// The settings file "vparam.xml": the settings.

#include "fuzz_support.h"

#include "files/settings_files.h"

using namespace tactivo;

// Each input becomes vparam.xml in the scratch folder and is read into a new table; the error
// message is dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{

    const QString path = fuzz::writeInput(QStringLiteral("vparam.xml"), data, size);
    Table<ParamRow> table;
    QString error;
    readParamFile(path, table, &error);
    return 0;
}
