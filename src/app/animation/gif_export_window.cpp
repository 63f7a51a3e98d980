/*
 * Builds the play's animation model the first time the window shows, then drives the whole export
 * from a 10 ms timer so the window keeps painting. For a GIF, the first pass takes one frame per
 * tick from the producer, shows it as the preview and hands it to the survey. When the producer
 * runs dry, assemble starts a second pass with a fresh producer and a GifWriter built from that
 * survey, and writeSome feeds it in time slices until finishGif writes the file. In movie mode
 * each frame goes from the MovieFrameSource to the FlashMovieWriter, and assemble writes the
 * movie. Either way the window accepts at the end, and written_ records whether the file was
 * saved.
 */
#include "gif_export_window.h"

#include "frontend.h"
#include "publish/image_files.h"
#include "publish/movie_frames.h"
#include "render/render_state.h"
#include "store/data1.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tactivo {

GifExportWindow::GifExportWindow(TData1& data, RenderState& state, FrontEnd& frontEnd, GifSettings settings,
                                 QString output, QWidget* parent)
    : QDialog(parent), data_(data), state_(state), front_(frontEnd), settings_(settings), output_(std::move(output))
{
    // Only this window's copy of the render state is changed, so the export's frames are painted
    // with it off while the main window keeps its own setting.
    state_.antiexp = false;
    setWindowTitle("Animation");
    auto* layout = new QVBoxLayout(this);
    preview_ = new QLabel(this);
    preview_->setFixedSize(289, 361);
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    layout->addWidget(preview_);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    timer_ = new QTimer(this);
    timer_->setInterval(10);
    connect(timer_, &QTimer::timeout, this, &GifExportWindow::tick);
}

GifExportWindow::~GifExportWindow() = default;

void GifExportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs again each time the dialog is shown; once a frame source exists, the export
    // is not rebuilt or restarted.
    if (producer_ || movieFrames_)
        return;
    status_->setText("Initializing...");
    model_.build(data_, front_);
    // The mode is fixed here, so setMovieMode must be called before the first show.
    if (movie_) {
        movieFrames_ = std::make_unique<MovieFrameSource>(data_, state_, model_, movie_->antiAlias);
        movieWriter_ = std::make_unique<FlashMovieWriter>(*movie_);
    } else {
        producer_ = std::make_unique<AnimationFrameProducer>(data_, state_, model_);
        survey_ = std::make_unique<GifSurvey>(settings_);
    }
    // The max keeps the range non-empty for a play with no sequences; during this pass the bar
    // shows the frame's sequence number.
    progress_->setRange(0, std::max(1, model_.sequenceCount()));
    timer_->start();
}

void GifExportWindow::tick()
{
    if (writer_) {
        writeSome();
        return;
    }
    AnimationFrame frame;
    // next returns false when the frames run out, which ends the first pass (or the whole movie)
    // in assemble.
    if (!(movieFrames_ ? movieFrames_->next(frame) : producer_->next(frame))) {
        timer_->stop();
        assemble();
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(frame.image));
    progress_->setValue(frame.sequence);
    status_->setText(QString::number(frame.sequence) + "/" + QString::number(model_.sequenceCount()));
    // Movie frames are moved into the writer; GIF frames are only surveyed here and are painted
    // again in the second pass.
    if (movieWriter_)
        movieWriter_->add(std::move(frame));
    else
        survey_->add(frame);
}

// The second pass of the GIF: as many frames as fit in a short slice of time,
// so the window stays responsive.
void GifExportWindow::writeSome()
{
    QElapsedTimer slice;
    slice.start();
    AnimationFrame frame;
    // Each tick writes frames for about 40 ms; a slow frame can run past that, since the time is
    // checked only between frames.
    while (slice.elapsed() < 40) {
        if (!producer_->next(frame)) {
            timer_->stop();
            finishGif();
            return;
        }
        writer_->add(frame);
        progress_->setValue(progress_->value() + 1);
    }
}

void GifExportWindow::finishGif()
{
    QString error;
    const QByteArray bytes = writer_->finish(&error);
    writer_.reset();
    producer_.reset();
    // An empty result from finish counts as a failure and carries finish's error into the message.
    written_ = !bytes.isEmpty() && writeImageFile(output_, bytes, &error);
    if (!written_)
        front_.message(MessageKind::Error, "Cannot write " + output_ + ": " + error);
    accept();
}

void GifExportWindow::assemble()
{
    // If the survey saw no frames, no GIF is written and the window closes with written_ false and
    // no message.
    if (!movieWriter_ && survey_->count() > 0) {
        // The frames again, each written as it is painted.
        status_->setText("Creating animation");
        producer_ = std::make_unique<AnimationFrameProducer>(data_, state_, model_);
        writer_ = std::make_unique<GifWriter>(*survey_, settings_);
        // The range is capped at 2^30 so the frame count fits in an int; here the bar counts
        // frames written.
        progress_->setRange(0, int(std::min<std::size_t>(survey_->count(), 1u << 30)));
        progress_->setValue(0);
        survey_.reset();
        timer_->start();
        return;
    }
    // A failed frame source still reaches the write step so its failure text is shown; bytes stay
    // empty there, so written_ is false.
    if (movieWriter_ && (movieWriter_->hasFrames() || movieFrames_->failed())) {
        status_->setText("Creating animation");
        QString error;
        QByteArray bytes;
        if (movieFrames_->failed())
            error = MovieFrameSource::failure();
        else
            bytes = movieWriter_->finish(&error);
        written_ = !bytes.isEmpty() && writeImageFile(output_, bytes, &error);
        if (!written_)
            front_.message(MessageKind::Error, "Cannot write " + output_ + ": " + error);
    }
    survey_.reset();
    movieWriter_.reset();
    accept();
}

} // namespace tactivo
