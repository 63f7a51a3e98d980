/*
 * Asks for an export file with Qt's own save dialog, repeating until checkOutputFile accepts a
 * path or the coach gives up. Qt's overwrite question is turned off. checkOutputFile decides
 * instead and returns Write, Cancel or another answer. Cancel is reported through
 * overwriteDeclined. Any other answer reopens the dialog, at the suggested path if one is given.
 * The default suffix follows the chosen filter.
 */
#include "export_file_dialog.h"

#include "publish/output_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tactivo {

std::optional<ExportFile> chooseExportFile(QWidget* parent, const ExportFileDialog& ask, const QString& documentsFolder,
                                           FrontEnd& frontEnd, bool* overwriteDeclined)
{
    if (overwriteDeclined)
        *overwriteDeclined = false;
    QFileDialog dialog(parent, ask.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(ask.filters);
    const QString first = ask.suffixes.value(0);
    dialog.setDefaultSuffix(first);
    if (!ask.folder.isEmpty() && QDir(ask.folder).exists())
        dialog.setDirectory(ask.folder);
    dialog.selectFile(ask.proposedName + "." + first);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &ask, first](const QString& filter) {
        // A filter not found in the list gives index -1, and value then falls back to the first
        // suffix.
        dialog.setDefaultSuffix(ask.suffixes.value(ask.filters.indexOf(filter), first));
    });
    for (;;) {
        // Closing the dialog, or accepting it with no file, returns nothing and leaves
        // overwriteDeclined false.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().first();
        const OutputCheck check = checkOutputFile(path, documentsFolder, frontEnd, ask.mayBeInUse);
        if (check.result == OutputCheck::Cancel) {
            if (overwriteDeclined)
                *overwriteDeclined = true;
            return std::nullopt;
        }
        if (check.result == OutputCheck::Write)
            return ExportFile{path, int(std::max<qsizetype>(0, ask.filters.indexOf(dialog.selectedNameFilter())))};
        // Neither Write nor Cancel: the loop shows the dialog again. Without a suggestion, it
        // reopens where it was.
        if (!check.suggestion.isEmpty()) {
            // A fresh account may not have its documents folder yet.
            QDir().mkpath(QFileInfo(check.suggestion).absolutePath());
            dialog.setDirectory(QFileInfo(check.suggestion).absolutePath());
            dialog.selectFile(QFileInfo(check.suggestion).fileName());
        }
    }
}

} // namespace tactivo
