/*
 * Shows one play's rotation sheet in PrintPreviewWindow, built from the older print form or the
 * stored "Prepare Print" options, then forced to a single play. The painter and PDF callbacks
 * capture the local variables by reference, which holds because window.exec() blocks until the
 * preview closes.
 */
#include "rotation_sheet_preview.h"

#include "frontend.h"
#include "print_preview_window.h"
#include "print_window.h"
#include "publish/play_print.h"
#include "store/data1.h"

#include <QApplication>
#include <QPrinter>

namespace tactivo {

void previewRotationSheet(QWidget* parent, TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                          const QString& documentsFolder, const QString& category, const QString& play)
{
    QPrinter printer(QPrinter::HighResolution);
    const bool printerInstalled = useChosenPrinter(printer, frontEnd);
    PrintOptions options;
    // The "Oldprint" flag decides where both options and paper come from; only the newer path
    // falls back to Letter when there is no printer.
    if (data.GetParam("Oldprint").flag) {
        const ReportDesign design = OlderReportDesign(data.GetPrintParams());
        options = design.options;
        printer.setPageSize(QPageSize(design.paper));
    } else {
        options = LoadPrintOptions(data, PrintSettings::Plays);
        if (!printerInstalled)
            printer.setPageSize(QPageSize(QPageSize::Letter));
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    // These overrides apply whatever the stored choices were: a rotation sheet of exactly this
    // play, with no contents page or bare list.
    options.layout = PrintOptions::Layout::RotationSheet;
    options.selection = PrintOptions::Selection::Play;
    options.category = category;
    options.play = play;
    options.contents = false;
    options.listOnly = false;
    options.logoPath = data.GetParam("Logopath").text;

    PrintResult last;
    // The save callback can only run during exec, after shown is set, so the file chooser opens
    // over the preview.
    PrintPreviewWindow* shown = nullptr;
    PrintPreviewWindow window(
        printer, printerInstalled,
        [&](QPrinter& device, bool final) {
            PrintOptions o = options;
            // On paper the pictures take the chosen quality; on screen the plain scale is enough.
            o.preview = !final;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            last = PrintPlays(data, files, state, o, device);
            QApplication::restoreOverrideCursor();
        },
        [&] {
            PrintOptions o = options;
            o.preview = false;
            savePrintAsPdf(shown, data, files, state, frontEnd, documentsFolder, o, play + " rotation sheet",
                           printer.pageLayout());
        },
        parent);
    shown = &window;
    window.setWindowTitle("Rotation sheet - " + play);
    window.exec();
    // last holds the latest paint, and its failure is reported after the preview closes.
    if (!last.ok)
        frontEnd.message(MessageKind::Warning, last.error);
}

} // namespace tactivo
