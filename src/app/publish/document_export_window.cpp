/*
 * Makes the documents of one request in a modal window with a status line and a progress bar.
 * setRequest stores the request and the play. Each showing arms the window, and the first
 * activation or paint after that queues work. work passes status and progress callbacks to
 * makeDocuments, reports the error and the notes, and starts a 750 ms single-shot timer. When it
 * fires, finished accepts the window, and closeEvent also marks any close as accepted.
 */
#include "document_export_window.h"

#include "frontend.h"
#include "publish/export_options.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tactivo {

DocumentExportWindow::DocumentExportWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                                           QWidget* parent)
    : QDialog(parent), data_(data), files_(files), state_(state), front_(frontEnd)
{
    setWindowTitle("Export");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setTextFormat(Qt::PlainText);  // it names the plays and files
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    layout->addWidget(status_);
    layout->addWidget(progress_);
    resize(320, 90);
    // Single-shot, so finished runs once for each run.
    closeTimer_.setSingleShot(true);
    closeTimer_.setInterval(750);
    connect(&closeTimer_, &QTimer::timeout, this, &DocumentExportWindow::finished);
}

void DocumentExportWindow::setRequest(const DocumentRequest& request, const QString& category, const QString& play)
{
    request_ = request;
    category_ = category;
    play_ = play;
}

QString DocumentExportWindow::captionFor(const DocumentRequest& request)
{
    switch (request.kind) {
    case DocumentRequest::Kind::Html:
        // Only HTML and PDF have a mail variant; RTF always gets its plain caption.
        return request.mail ? "Creating html mail" : "Export to html";
    case DocumentRequest::Kind::Pdf:
        return request.mail ? "Creating pdf mail" : "Export to pdf";
    case DocumentRequest::Kind::Rtf:
        return "Export to rtf";
    }
    // Reached only if kind holds a value that is not one of its enumerators.
    return "Export";
}

void DocumentExportWindow::showEvent(QShowEvent* event)
{
    // One run per showing: the first activation after this does the work.
    armed_ = true;
    QDialog::showEvent(event);
}

bool DocumentExportWindow::event(QEvent* event)
{
    // The base class handles the event first, so the paint that triggers the work has already
    // finished.
    const bool handled = QDialog::event(event);
    // Offscreen and on some window managers activation never comes; the first
    // paint after showing starts the work as well.
    if (armed_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Paint)) {
        // Disarmed before queueing, so later paints or activations during the same showing do not
        // start a second run.
        armed_ = false;
        // Queued so that the long work runs after this event handler returns, not inside a paint.
        QMetaObject::invokeMethod(this, &DocumentExportWindow::work, Qt::QueuedConnection);
    }
    return handled;
}

void DocumentExportWindow::work()
{
    progress_->reset();
    setWindowTitle(captionFor(request_));
    DocumentSource source{data_, files_, state_, category_, play_, loadExportOptions(data_)};
    source.status = [this](const QString& text) {
        status_->setText(text);
        // makeDocuments runs synchronously. Processing events here lets the label and the bar
        // repaint between steps, but it also lets other events run in the middle of the work.
        QApplication::processEvents();
    };
    source.progress = [this](int value, int maximum) {
        progress_->setMaximum(maximum);
        progress_->setValue(value);
        QApplication::processEvents();
    };
    result_ = makeDocuments(request_, source);
    if (!result_.ok)
        front_.message(MessageKind::Error, result_.error);
    for (const QString& note : result_.notes)
        front_.message(MessageKind::Information, note);
    // Started whether the run succeeded or failed, so the window always closes by itself.
    closeTimer_.start();
}

void DocumentExportWindow::finished()
{
    closeTimer_.stop();
    // The window is accepted first. The widgets are then cleared so the next showing starts empty.
    accept();
    progress_->reset();
    status_->clear();
}

void DocumentExportWindow::closeEvent(QCloseEvent* event)
{
    // However the window is closed, the caller carries on as after a run.
    setResult(QDialog::Accepted);
    QDialog::closeEvent(event);
}

} // namespace tactivo
