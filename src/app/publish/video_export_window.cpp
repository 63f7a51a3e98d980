/*
 * Runs one video export inside a dialog. On first show it builds the animation model, creates the
 * exporter from it and starts the output file. A zero-interval timer then calls work again and
 * again, and each call writes frames for about 50 ms before giving control back, so Cancel is
 * handled between slices. When every frame is written, the exporter is finished and the dialog is
 * accepted with written set. A writing error or a cancel stops the timer, cancels the exporter and
 * rejects the dialog; an error is also reported through the front end.
 */
#include "video_export_window.h"

#include "frontend.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// Frames are made in slices this long, so the window answers Cancel at once.
constexpr int kSliceMs = 50;

} // namespace

VideoExportWindow::VideoExportWindow(TData1& data, const RenderState& state, FrontEnd& frontEnd,
                                     VideoSettings settings, QString output, QWidget* parent)
    : QDialog(parent), data_(data), state_(state), front_(frontEnd), settings_(settings), output_(std::move(output))
{
    setWindowTitle("Export video");
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    cancel_ = new QPushButton("Cancel", this);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, &VideoExportWindow::reject);
    timer_ = new QTimer(this);
    // With interval 0 the timer fires whenever the event loop is idle, so slices run back to back
    // while clicks and key presses are still handled between them.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &VideoExportWindow::work);
}

VideoExportWindow::~VideoExportWindow() = default;

void VideoExportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; this check keeps an export that already exists from
    // being rebuilt and restarted.
    if (video_)
        return;
    status_->setText("Initializing...");
    model_.build(data_, front_);
    video_ = std::make_unique<PlayVideoExport>(data_, state_, model_, settings_);
    QString error;
    if (!video_->start(output_, &error)) {
        // Told once the window is up, so the box stands over it.
        QTimer::singleShot(0, this, [this, error] { fail(error); });
        return;
    }
    // The range runs from 0 to the frame count, so setValue(framesWritten) fills the bar exactly
    // when the last frame is written.
    progress_->setRange(0, video_->frameCount());
    timer_->start();
}

void VideoExportWindow::work()
{
    QElapsedTimer slice;
    slice.start();
    QString error;
    // The end test comes before the time test, so each call writes at least one frame while frames
    // remain; a frame taking 80 ms gives one frame per call.
    while (!video_->atEnd() && slice.elapsed() < kSliceMs)
        if (!video_->writeNext(&error))
            return fail(error);
    progress_->setValue(video_->framesWritten());
    status_->setText(QString("Frame %1 of %2").arg(video_->framesWritten()).arg(video_->frameCount()));
    // Frames remain, so the function returns and the timer calls it again.
    if (!video_->atEnd())
        return;
    timer_->stop();
    status_->setText("Finishing the video");
    if (!video_->finish(&error))
        return fail(error);
    written_ = true;
    accept();
}

void VideoExportWindow::fail(const QString& error)
{
    timer_->stop();
    // fail is only reached after video_ has been created, so no null check is needed here.
    video_->cancel();
    front_.message(MessageKind::Error, "Cannot write " + output_ + ": " + error);
    // This calls the base reject rather than the override, so the exporter is not cancelled a
    // second time.
    QDialog::reject();
}

void VideoExportWindow::reject()
{
    // Cancel, Escape or closing the window: the unfinished file goes.
    timer_->stop();
    // video_ is still null when the window is closed before it was ever shown.
    if (video_)
        video_->cancel();
    QDialog::reject();
}

} // namespace tactivo
