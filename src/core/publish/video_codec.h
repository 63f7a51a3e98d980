#pragma once
// What the video module offers: a video file made of pictures. The module
// (FFmpeg's encoders) is loaded on first use; see program_module.h.

#include <QImage>
#include <QString>

namespace tactivo {

enum class VideoFormat { Mp4, WebM };

// VideoEncoder calls add() and finish() only after open() succeeded, and
// nothing after finish().
class VideoCodec {
public:
    virtual ~VideoCodec() = default;
    virtual bool open(const QString& path, VideoFormat format, QSize size, int fps, QString* error) = 0;
    virtual bool add(const QImage& picture, bool same, QString* error) = 0;
    virtual bool finish(QString* error) = 0;
};

// The module's file and its one entry, which makes a codec the caller deletes.
inline constexpr char kVideoModule[] = "libtactivo_video.so";
inline constexpr char kVideoModuleEntry[] = "tactivo_make_video_codec";
using MakeVideoCodec = VideoCodec* (*)();

} // namespace tactivo
