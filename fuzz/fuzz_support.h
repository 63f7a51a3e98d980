#pragma once
// What the fuzz targets share: a scratch folder of their own for the readers
// that take a path, and the Qt set-up the readers need.

#include "files/interface1.h"
#include "frontend.h"
#include "store/data1.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tactivo::fuzz {

// A folder for this process only, under /dev/shm when there is one; made on
// first use and removed at exit. Ends with "/".
QString scratchDir();

// Writes the bytes to `relative` in the scratch folder (creating folders on
// the way) and returns the file's path.
QString writeInput(const QString& relative, const uint8_t* data, size_t size);

// Removes everything in the scratch folder, keeping the folder.
void clearScratch();

// A QGuiApplication on the offscreen platform, for readers that need one
// (fonts, images, documents); made once.
void ensureGuiApp();

// A front end nobody sits at: questions are answered yes, and a play that
// exists already is replaced, so every play of an input is read to its end.
class FuzzFrontEnd : public FrontEnd {
public:
    void information(const QString&) override {}
    bool ask(MessageKind, const QString&) override { return true; }
    ImportAnswer resolveImportConflict(const ImportConflict&) override
    {
        return {ImportAnswer::Kind::Replace, {}};
    }
};

// The tables and files of a playbook in the scratch folder (under `subfolder`),
// made once per process and emptied again by `reset` after every input.
struct FuzzBook {
    TData1 tables;
    FuzzFrontEnd front;
    TInterface1 files{tables, front};
    explicit FuzzBook(const QString& subfolder);
    void reset();
};

} // namespace tactivo::fuzz
