#pragma once
// The print preview: the pages as they will come out of the printer, a page
// at a time or side by side, with printing (when a printer is installed) and
// saving the same pages as a PDF file.

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace tactivo {

class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    // `paint` lays the pages out on the device it is given, `final` when they go
    // to the printer rather than onto the screen; `savePdf` writes the same pages
    // to a file the coach chooses. Without a printer the preview cannot print,
    // only save.
    using Painter = std::function<void(QPrinter& device, bool final)>;
    PrintPreviewWindow(QPrinter& printer, bool printerInstalled, Painter paint, std::function<void()> savePdf,
                       QWidget* parent = nullptr);

    QPrintPreviewWidget* preview() const { return preview_; }
    QAction* printAction() const { return print_; }
    QAction* savePdfAction() const { return savePdf_; }
    int pageCount() const;

private:
    void goToPage(int page);
    void showPageNumber();

    QPrintPreviewWidget* preview_;
    bool printing_ = false;
    QAction* print_;
    QAction* savePdf_;
    QLabel* page_;
};

} // namespace tactivo
