// BMP pictures: a court picture read as the court painter reads it, found
// through the picture cache, and a logo loaded as the page heads load it.

#include "fuzz_support.h"

#include "publish/logo_picture.h"
#include "render/court_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace tactivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureGuiApp();
    const QString folder = fuzz::scratchDir() + QStringLiteral("plugins/");
    const QString path = fuzz::writeInput(QStringLiteral("plugins/Beach2/") + courtPictureName(QStringLiteral("Beach2"), 1, 1),
                                          data, size);
    readCourtPicture(path);

    // A fresh cache each time: a kept one would answer from memory.
    CourtPictures pictures;
    pictures.find({folder}, QStringLiteral("Beach2"), 1, 1.0);

    readLogoPicture(path);
    return 0;
}
