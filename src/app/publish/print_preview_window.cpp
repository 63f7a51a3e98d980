/*
 * Wraps a QPrintPreviewWidget in a modal dialog with a toolbar for moving between pages, zooming,
 * choosing the view, printing, saving a PDF and closing. The caller's Painter draws the pages
 * whenever the preview widget asks for them, and printing_ tells it whether they go to paper. The
 * Print action raises that flag only while preview_->print() runs, so the same painter makes the
 * paper copy, and then it accepts the dialog. A label between the page buttons shows "Page X of Y"
 * and is refreshed on previewChanged and after every toolbar jump.
 */
#include "print_preview_window.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tactivo {

PrintPreviewWindow::PrintPreviewWindow(QPrinter& printer, bool printerInstalled, Painter paint,
                                       std::function<void()> savePdf, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Print preview");
    setModal(true);
    preview_ = new QPrintPreviewWidget(&printer, this);
    preview_->setObjectName("preview");
    // The lambda holds its own copy of paint and reads printing_ at each request, so requests
    // raised inside print() pass final = true and screen repaints pass false.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this, paint](QPrinter* device) { paint(*device, printing_); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewWindow::showPageNumber);

    auto* bar = new QToolBar(this);
    // Builds one toolbar action from its caption, standard icon, shortcut and slot. The tooltip
    // adds the shortcut in native text, for example "First page (Home)". The action is returned so
    // that callers can restyle it or keep it.
    const auto add = [&](const QString& caption, QStyle::StandardPixmap icon, const QKeySequence& keys,
                         std::function<void()> run) {
        QAction* a = bar->addAction(style()->standardIcon(icon), caption);
        a->setShortcut(keys);
        a->setToolTip(keys.isEmpty() ? caption : caption + " (" + keys.toString(QKeySequence::NativeText) + ")");
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    add("First page", QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home), [this] { goToPage(1); });
    add("Previous page", QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp),
        [this] { goToPage(preview_->currentPage() - 1); });
    // The label is added to the bar between the Previous and Next actions, so it sits between
    // those two buttons.
    page_ = new QLabel(this);
    page_->setObjectName("page");
    page_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(page_);
    add("Next page", QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown),
        [this] { goToPage(preview_->currentPage() + 1); });
    add("Last page", QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End),
        [this] { goToPage(preview_->pageCount()); });
    bar->addSeparator();
    // Plain signs read better than any standard icon for zooming.
    for (QAction* zoom : {add("Zoom in", QStyle::SP_ArrowUp, QKeySequence::ZoomIn, [this] { preview_->zoomIn(); }),
                          add("Zoom out", QStyle::SP_ArrowDown, QKeySequence::ZoomOut, [this] { preview_->zoomOut(); })}) {
        // The sign is chosen by comparing the caption with "Zoom in". Any other caption, including
        // a renamed zoom-in caption, gets the minus sign U+2212.
        zoom->setIconText(zoom->text() == "Zoom in" ? "+" : QString(QChar(0x2212)));
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(zoom));
        // Text-only style shows the sign instead of the icon. The font is then scaled by 1.6, so a
        // 9 pt font becomes 14.4 pt.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont big = button->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        button->setFont(big);
    }
    // Both fit actions switch back to single-page view first, leaving the facing-pages view if it
    // was on.
    add("Whole page", QStyle::SP_TitleBarNormalButton, {}, [this] {
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview_->fitInView();
    });
    add("Page width", QStyle::SP_TitleBarMaxButton, {}, [this] {
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview_->fitToWidth();
    });
    add("Facing pages", QStyle::SP_FileDialogDetailedView, {},
        [this] { preview_->setViewMode(QPrintPreviewWidget::FacingPagesView); });
    bar->addSeparator();
    print_ = add("Print", QStyle::SP_DialogYesButton, QKeySequence::Print, [this] {
        // The same pages again, this time onto the printer.
        printing_ = true;
        preview_->print();
        printing_ = false;
        accept();
    });
    // Without a printer the action is hidden and also disabled, so its Print shortcut cannot
    // trigger it.
    print_->setVisible(printerInstalled);
    print_->setEnabled(printerInstalled);
    // The caller's save function becomes the slot as it is; the window adds nothing around it.
    savePdf_ = add("Save as PDF...", QStyle::SP_DialogSaveButton, QKeySequence::Save, std::move(savePdf));
    QAction* close = add("Close", QStyle::SP_DialogCloseButton, {}, [this] { reject(); });
    // What the coach came for is spelled out.
    for (QAction* a : {print_, savePdf_, close})
        qobject_cast<QToolButton*>(bar->widgetForAction(a))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The stretch factor 1 gives the preview all the spare height under the toolbar.
    layout->addWidget(preview_, 1);
    resize(720, 860);
    // The preview starts with the whole page fitted into the 720 by 860 window.
    preview_->fitInView();
}

int PrintPreviewWindow::pageCount() const
{
    return preview_->pageCount();
}

void PrintPreviewWindow::goToPage(int page)
{
    // The preview tells of pages reached by scrolling, not of pages it is sent
    // to: the counter follows here.
    preview_->setCurrentPage(page);
    // The label is refreshed right after the jump instead of waiting for a signal from the widget.
    showPageNumber();
}

void PrintPreviewWindow::showPageNumber()
{
    // For example, page 3 of a 7-page job reads "Page 3 of 7".
    page_->setText(QString("Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

} // namespace tactivo
