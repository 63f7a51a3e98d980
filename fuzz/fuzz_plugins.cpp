// Court plug-in description files (".plg") beside their picture folder.

#include "fuzz_support.h"

#include "files/court_plugins.h"
#include "render/court_pictures.h"

#include <QDir>

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = fuzz::scratchDir() + QStringLiteral("plugins/");
    // The static runs mkpath once per process; nothing in this target empties the scratch folder,
    // so the Beach2 folder stays for every later input.
    static const bool made = QDir().mkpath(folder + QStringLiteral("Beach2"));
    (void)made;
    fuzz::writeInput(QStringLiteral("plugins/Beach2.plg"), data, size);
    const QStringList folders{folder};
    hasPlugin(folders);
    // Each plug-in found also has its item built and its identity checked, so the input bytes
    // reach those readers too.
    for (const CourtPlugin& p : findPlugins(folders)) {
        p.item();
        isPluginIdentity(p.identity);
    }
    return 0;
}
