// The settings file "vgraphic.xml": the symbol and court pictures.

#include "fuzz_support.h"

#include "files/settings_files.h"

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureGuiApp();
    const QString path = fuzz::writeInput(QStringLiteral("vgraphic.xml"), data, size);
    Table<GraphRow> table;
    QString error;
    readGraphicFile(path, table, &error);
    return 0;
}
