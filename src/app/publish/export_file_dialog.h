#pragma once
// The save dialog every export asks its file with: the formats as filters,
// the suffix following the chosen filter, the folder used last, and the
// overwrite and write-permission checks, asking again until a file will do.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tactivo {

class FrontEnd;

struct ExportFileDialog {
    QString title;
    QStringList filters;   // "Portable Network Graphics (*.png)" ...
    QStringList suffixes;  // one per filter, without the dot; the first is the default
    QString folder;        // where the dialog opens, when it exists
    QString proposedName;  // without suffix
    bool mayBeInUse = false;  // a file that cannot be written may be held open by another program
};

struct ExportFile {
    QString path;
    int filter = 0;  // the index of the chosen filter
};

// The file the coach chose, or nothing when they cancelled; `overwriteDeclined`
// tells whether it was the overwrite question they said no to.
std::optional<ExportFile> chooseExportFile(QWidget* parent, const ExportFileDialog& ask, const QString& documentsFolder,
                                           FrontEnd& frontEnd, bool* overwriteDeclined = nullptr);

} // namespace tactivo
