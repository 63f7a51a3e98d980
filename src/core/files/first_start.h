#pragma once
// The first-start check run at every start: makes sure the three settings files
// exist and are sound, loads the settings and per-user tables, counts the start
// and fills in defaults when the settings are new.

#include "../frontend.h"
#include "../store/data1.h"
#include "folders.h"

#include <functional>
#include <vector>

namespace tactivo {

// Paints the symbol and court pictures stored in "vgraphic.xml".
using SymbolPictureMaker = std::function<std::vector<GraphRow>()>;

struct FirstStartResult {
    int createdFiles = 0;  // "vgraphic.xml" counts 2, the others 1; a damaged or empty file made anew counts -1
    bool defaultsNeeded = false;
};

FirstStartResult runFirstStart(TData1& data, const Folders& folders, FrontEnd& frontEnd,
                               const SymbolPictureMaker& makePictures);

// At every start, after runFirstStart: the page is turned upright on the
// system's printer, and an HP printer prints in mode 1. Asking the printing
// system may take long (it may look for printers on the network), so the
// program does it once the first play is shown.
void applyPrinterDefaults(TData1& data, FrontEnd& frontEnd);

// Copy a settings file into its in-memory table (the rows that can be read).
bool FillGraphDataset(TData1& data, const Folders& folders);
void FillParamDataset(TData1& data, const Folders& folders);
void FillControlDataset(TData1& data, const Folders& folders, FrontEnd& frontEnd);

// Write an in-memory settings table back to its file. Another program may
// have written the file since it was read (a second window): only what this
// program changed is written over it, the rest of the file stays, and the
// in-memory table then holds what was written.
bool SaveParamDataset(TData1& data, const Folders& folders);
bool SaveControlDataset(TData1& data, const Folders& folders);

// The play root for this run: the stored "DatabasePath" when it is writable, else
// the data folder; stored back as "DatabasePath". Then a "-d" folder among `args`
// that is writable wins for this run only.
QString choosePlayRoot(TData1& data, const Folders& folders, const QString& login, const QString& computer,
                       const QStringList& args);

} // namespace tactivo
