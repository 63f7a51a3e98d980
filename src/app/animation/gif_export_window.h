#pragma once
// "Animation": makes the animated GIF of the loaded play, one frame per tick of
// its timer with the frame on show, then paints the frames once more and
// writes each into the file as it comes, holding no more than two at a time. In movie mode it makes
// the Flash movie (SWF) instead.

#include "publish/animated_gif.h"
#include "publish/flash_movie.h"
#include "render/render_state.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QTimer;

namespace tactivo {

class FrontEnd;
class MovieFrameSource;
class TData1;
struct RenderState;

class GifExportWindow : public QDialog {
    Q_OBJECT
public:
    GifExportWindow(TData1& data, RenderState& state, FrontEnd& frontEnd, GifSettings settings, QString output,
                    QWidget* parent = nullptr);
    ~GifExportWindow() override;

    // Makes the movie with `settings` instead of the GIF; called before the window shows.
    void setMovieMode(const MovieSettings& settings) { movie_ = settings; }

    // Whether the file was written.
    bool written() const { return written_; }
    QLabel* status() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void assemble();
    void writeSome();
    void finishGif();

    TData1& data_;
    RenderState state_;  // a copy: rotated players are painted unsmoothed here
    FrontEnd& front_;
    GifSettings settings_;
    QString output_;
    AnimationModel model_;
    std::unique_ptr<AnimationFrameProducer> producer_;
    std::unique_ptr<GifSurvey> survey_;
    std::unique_ptr<GifWriter> writer_;
    std::optional<MovieSettings> movie_;
    std::unique_ptr<MovieFrameSource> movieFrames_;
    std::unique_ptr<FlashMovieWriter> movieWriter_;
    QLabel* preview_;
    QLabel* status_;
    QProgressBar* progress_;
    QTimer* timer_;
    bool written_ = false;
};

} // namespace tactivo
