#include "first_start.h"

#include "../store/param_defaults.h"
#include "damaged_files.h"
#include "settings_files.h"
#include "settings_merge.h"

#include <QDir>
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

// What the coach is told about a settings file that could not be read whole:
// settings back at their defaults would otherwise come as a surprise, with no
// hint that the old ones can still be rescued.
QString damageNote(const QString& what, const QString& path, const SettingsRead& read, const QString& keptAs)
{
    QString note = read.status == SettingsRead::Status::Partly
                       ? "Some of " + what + " in " + path + " could not be read and are back at their defaults; "
                             "the others are kept."
                       : "The file " + path + " with " + what + " could not be read (" + read.error +
                             "); they are back at their defaults.";
    note += keptAs.isEmpty() ? QStringLiteral(" What stood there could not be kept.")
                             : " What stood there is kept as " + keptAs + ".";
    return note;
}

// Makes the settings file at `path` sound for this run and reads its rows into
// `rows`. A file that cannot be read whole is set aside under a name of its
// own (earlier ones stay) and written anew with the rows that could be read;
// the coach is told when `what` names what it holds. A missing or empty file
// is made anew.
template <class Row>
void checkFile(const QString& path, int createdWeight, SettingsRead (*read)(const QString&, Table<Row>&),
               bool (*write)(const QString&, const Table<Row>&, QString*), const QString& what,
               FrontEnd& frontEnd, FirstStartResult& result, Table<Row>& rows)
{
    const SettingsRead found = read(path, rows);
    if (found.status == SettingsRead::Status::Sound && !rows.isEmpty())
        return;
    if (found.damaged()) {
        const QString keptAs = setAsideDamaged(path);
        if (!what.isEmpty())
            frontEnd.information(damageNote(what, path, found, keptAs));
    }
    if (found.status != SettingsRead::Status::Missing)
        result.createdFiles -= 1;
    write(path, rows, nullptr);
    result.createdFiles += createdWeight;
    // Settings made anew, or partly lost: the missing ones take their defaults.
    result.defaultsNeeded = true;
}

// The rows of the control table that pass the row check; each other row is
// dropped with a message.
void takeControlRows(TData1& data, const Table<ControlRow>& rows, FrontEnd& frontEnd)
{
    data.ControlDataSet1.clear();
    rows.forEach([&](const ControlRow& r) {
        if (!isControlName(r.Type) || !isControlName(r.LoginName) || !isControlName(r.ComputerName)
            || r.TypeCount < 0 || r.TypeCount > 100) {
            frontEnd.information("Something went wrong CDS");
            return;
        }
        data.ControlDataSet1.insert(r);
    });
    data.ControlFileRows = rows;
}

// Writes `mine` over the file at `path`, keeping what another program wrote
// there since `asRead` was read, unless this program changed it too.
template <class Row, class Merge>
bool saveMerged(const QString& path, Table<Row>& mine, Table<Row>& asRead,
                SettingsRead (*read)(const QString&, Table<Row>&),
                bool (*write)(const QString&, const Table<Row>&, QString*), Merge merge)
{
    Table<Row> onDisk;
    // A file damaged since the start is kept aside, not written over.
    if (read(path, onDisk).damaged())
        setAsideDamaged(path);
    const Table<Row> merged = merge(onDisk, asRead, mine);
    if (!write(path, merged, nullptr))
        return false;
    mine = merged;
    asRead = merged;
    return true;
}

} // namespace

void FillParamDataset(TData1& data, const Folders& folders)
{
    Table<ParamRow> rows;
    readParamRows(folders.paramFile(), rows);
    data.ParamDataSet1 = rows;
    data.ParamFileRows = rows;
}

void FillControlDataset(TData1& data, const Folders& folders, FrontEnd& frontEnd)
{
    Table<ControlRow> rows;
    readControlRows(folders.controlFile(), rows);
    takeControlRows(data, rows, frontEnd);
}

bool FillGraphDataset(TData1& data, const Folders& folders)
{
    Table<GraphRow> rows;
    if (!readGraphicFile(folders.graphicFile(), rows))
        return false;
    data.GraphDataSet1 = rows;
    return true;
}

bool SaveParamDataset(TData1& data, const Folders& folders)
{
    return saveMerged(folders.paramFile(), data.ParamDataSet1, data.ParamFileRows, readParamRows, writeParamFile,
                      mergeParamChanges);
}

bool SaveControlDataset(TData1& data, const Folders& folders)
{
    return saveMerged(folders.controlFile(), data.ControlDataSet1, data.ControlFileRows, readControlRows,
                      writeControlFile, mergeControlChanges);
}

FirstStartResult runFirstStart(TData1& data, const Folders& folders, FrontEnd& frontEnd,
                               const SymbolPictureMaker& makePictures)
{
    FirstStartResult result;
    Table<GraphRow> pictures;
    checkFile(folders.graphicFile(), 2, readGraphicRows, writeGraphicFile, QString(), frontEnd, result, pictures);
    Table<ParamRow> params;
    checkFile(folders.paramFile(), 1, readParamRows, writeParamFile, QStringLiteral("your settings"), frontEnd,
              result, params);
    Table<ControlRow> control;
    checkFile(folders.controlFile(), 1, readControlRows, writeControlFile,
              QStringLiteral("your values for this computer (such as the playbook's folder)"), frontEnd, result,
              control);

    data.ParamDataSet1 = params;
    data.ParamFileRows = params;
    takeControlRows(data, control, frontEnd);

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
