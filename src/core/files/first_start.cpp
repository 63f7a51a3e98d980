#include "first_start.h"

#include "../store/param_defaults.h"
#include "safe_save.h"
#include "settings_files.h"

#include <QDir>
#include <QFile>
#include <limits>

namespace tactivo {

namespace {

bool isControlName(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

// A settings file is sound when it opens as its table and holds at least one row.
template <class Row>
bool isSound(const QString& path, bool (*read)(const QString&, Table<Row>&, QString*))
{
    Table<Row> rows;
    return read(path, rows, nullptr) && !rows.isEmpty();
}

template <class Row>
void checkFile(const QString& path, int createdWeight, bool (*read)(const QString&, Table<Row>&, QString*),
               bool (*write)(const QString&, const Table<Row>&, QString*), FirstStartResult& result)
{
    if (QFile::exists(path) && !isSound(path, read)) {
        // The damaged file stays beside the new one, so the settings in it can
        // still be looked at or rescued by hand.
        if (!replaceByRename(path, path + ".damaged"))
            QFile::remove(path);
        result.defaultsNeeded = true;
        result.createdFiles -= 1;
    }
    if (!QFile::exists(path)) {
        write(path, Table<Row>(), nullptr);
        result.createdFiles += createdWeight;
        // A file made anew holds no settings: the defaults must come back.
        result.defaultsNeeded = true;
    }
}

} // namespace

void FillParamDataset(TData1& data, const Folders& folders)
{
    Table<ParamRow> rows;
    if (readParamFile(folders.paramFile(), rows))
        data.ParamDataSet1 = rows;
}

void FillControlDataset(TData1& data, const Folders& folders, FrontEnd& frontEnd)
{
    Table<ControlRow> rows;
    if (!readControlFile(folders.controlFile(), rows))
        return;
    data.ControlDataSet1.clear();
    rows.forEach([&](const ControlRow& r) {
        if (!isControlName(r.Type) || !isControlName(r.LoginName) || !isControlName(r.ComputerName)
            || r.TypeCount < 0 || r.TypeCount > 100) {
            frontEnd.information("Something went wrong CDS");
            return;
        }
        data.ControlDataSet1.insert(r);
    });
}

bool FillGraphDataset(TData1& data, const Folders& folders)
{
    Table<GraphRow> rows;
    if (!readGraphicFile(folders.graphicFile(), rows))
        return false;
    data.GraphDataSet1 = rows;
    return true;
}

bool SaveParamDataset(const TData1& data, const Folders& folders)
{
    return writeParamFile(folders.paramFile(), data.ParamDataSet1);
}

bool SaveControlDataset(const TData1& data, const Folders& folders)
{
    return writeControlFile(folders.controlFile(), data.ControlDataSet1);
}

FirstStartResult runFirstStart(TData1& data, const Folders& folders, FrontEnd& frontEnd,
                               const SymbolPictureMaker& makePictures)
{
    FirstStartResult result;
    checkFile<GraphRow>(folders.graphicFile(), 2, readGraphicFile, writeGraphicFile, result);
    checkFile<ParamRow>(folders.paramFile(), 1, readParamFile, writeParamFile, result);
    checkFile<ControlRow>(folders.controlFile(), 1, readControlFile, writeControlFile, result);

    FillParamDataset(data, folders);
    FillControlDataset(data, folders, frontEnd);

    const auto counter = data.ParamDataSet1.find("Counter");
    if (counter) {
        // The start counter stops at the largest number rather than wrap.
        const int starts = counter->Color < std::numeric_limits<int>::max() ? counter->Color + 1 : counter->Color;
        data.SetParam("Counter", counter->Htext, true, starts);
    } else {
        data.AddParam("Counter", "", true, 0);
        result.defaultsNeeded = true;
    }

    if (result.defaultsNeeded)
        AddDefaultParams(data);

    if (result.defaultsNeeded && makePictures) {
        Table<GraphRow> pictures;
        for (const GraphRow& row : makePictures())
            pictures.upsert(row);
        writeGraphicFile(folders.graphicFile(), pictures);
    }
    return result;
}

void applyPrinterDefaults(TData1& data, FrontEnd& frontEnd)
{
    const QString printer = frontEnd.selectedPrinterName();
    if (!printer.isEmpty()) {
        frontEnd.setPrinterPortrait();
        const QString upper = printer.toUpper();
        if (upper.contains("HP") || upper.contains("HEWLET") || upper.contains("PACKER"))
            data.SetParam("Printmod", "", true, 1);
    }
}

QString choosePlayRoot(TData1& data, const Folders& folders, const QString& login, const QString& computer,
                       const QStringList& args)
{
    QString root = folders.data;
    const QString stored = withSeparator(data.GetControlText("DatabasePath", login, computer));
    if (!stored.isEmpty() && isWritable(stored))
        root = stored;
    data.SetControl("DatabasePath", login, computer, 0, root);
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-d")) {
            // Kept absolute, so the root stays put whatever the working folder becomes.
            const QString folder = withSeparator(QDir::toNativeSeparators(QDir(args.at(i + 1)).absolutePath()));
            if (isWritable(folder))
                root = folder;
        }
    }
    return root;
}

} // namespace tactivo
