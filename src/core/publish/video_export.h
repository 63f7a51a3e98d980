#pragma once
// The video of a play's animation: MP4 (H.264) or WebM (VP9), written frame by
// frame into a file beside the one asked for and swapped in when complete, so
// a cancelled or failed export leaves any earlier file as it was.

#include "../animation/video_frames.h"
#include "../render/render_state.h"
#include "video_encoder.h"

#include <QString>
#include <functional>
#include <memory>

namespace tactivo {

class TData1;

struct VideoSettings {
    int fps = 30;       // 30 or 60
    int height = 1080;  // pixels; the width follows the drawing's shape
    // Key frame delays in 1/100 s, as for the GIF. The normal delay is taken for
    // the same four values but a video has no steps: moves run at the speed of
    // the animation window (see VideoTiming).
    int firstDelay = 500;
    int normalDelay = 10;
    int sketchDelay = 300;
    int lastDelay = 500;
};

// The range the options take.
constexpr int kMinVideoHeight = 120;
constexpr int kMaxVideoHeight = 2160;
bool validVideoFps(int fps);

class PlayVideoExport {
public:
    // The play loaded in `data` with its animation `model`, which must outlive this.
    PlayVideoExport(TData1& data, const RenderState& state, const AnimationModel& model,
                    const VideoSettings& settings);
    ~PlayVideoExport();

    // Starts the file for `path` in the format its suffix names.
    bool start(const QString& path, QString* error);
    // Paints and encodes the next frame.
    bool writeNext(QString* error);
    bool atEnd() const { return written_ >= frames_->frameCount(); }
    // Completes the file and puts it in place of `path`.
    bool finish(QString* error);
    // Drops the unfinished file; `path` stays as it was. Also done on destruction.
    void cancel();

    int frameCount() const { return frames_->frameCount(); }
    int framesWritten() const { return written_; }
    double seconds() const { return frames_->frameCount() / double(fps_); }
    QSize frameSize() const { return QSize(frames_->size().width() & ~1, frames_->size().height() & ~1); }

private:
    RenderState state_;  // a copy: rotated players unsmoothed, as the animation shows them
    int fps_;
    std::unique_ptr<VideoFrames> frames_;
    VideoEncoder encoder_;
    QImage picture_;
    QString path_, beside_;
    int written_ = 0;
};

// The whole video of the loaded play at `path`. `progress` hears of every frame
// (written, of total) and cancels the export by answering false: then false with
// an empty `error`.
bool writePlayVideo(const QString& path, TData1& data, const RenderState& state, const AnimationModel& model,
                    const VideoSettings& settings, QString* error,
                    const std::function<bool(int written, int total)>& progress = {});

} // namespace tactivo
