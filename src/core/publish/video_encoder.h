#pragma once
// A video file from pictures, through FFmpeg's libraries: H.264 in MP4 or VP9
// in WebM, 4:2:0 colour, at settings a phone plays. The encoders live in the
// video module, loaded when the first video is opened.

#include "video_codec.h"

#include <memory>
#include <optional>

namespace tactivo {

// The format a file name's suffix names (.mp4, .webm, any letter case).
std::optional<VideoFormat> videoFormatOf(const QString& path);

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Starts the file at `path`: pictures of `size` (an odd last column or row
    // is left out, as 4:2:0 colour needs even sizes), `fps` a second. False with
    // a reason in `error` when it cannot.
    bool open(const QString& path, VideoFormat format, QSize size, int fps, QString* error);
    // Adds the next picture (Format_RGB32, the size given to open()); `same`
    // tells that it is the picture added last, shown once more.
    bool add(const QImage& picture, bool same, QString* error);
    // Writes what the encoder still holds and closes the file.
    bool finish(QString* error);
    // Stops without completing the file (what is written of it stays).
    void abandon();

private:
    std::unique_ptr<VideoCodec> codec_;
};

} // namespace tactivo
