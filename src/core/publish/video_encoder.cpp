/*
 * Holds one codec object at a time behind open, add, finish and abandon. open drops any earlier
 * codec, gets a factory through programModuleEntry, makes a codec and keeps it only if that
 * codec's own open succeeds. Without a codec, add and finish fail with "not open". finish and
 * abandon both drop the codec, so each new file needs a fresh open.
 */
#include "video_encoder.h"
#include "program_module.h"

#include <QFileInfo>

namespace tactivo {

std::optional<VideoFormat> videoFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4"))
        return VideoFormat::Mp4;
    if (suffix == QLatin1String("webm"))
        return VideoFormat::WebM;
    return std::nullopt;
}

namespace {

bool notOpen(QString* error)
{
    if (error)
        *error = "The video is not open";
    return false;
}

} // namespace

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::open(const QString& path, VideoFormat format, QSize size, int fps, QString* error)
{
    codec_.reset();
    const auto make = reinterpret_cast<MakeVideoCodec>(programModuleEntry(kVideoModule, kVideoModuleEntry, error));
    // With no factory, open fails and `error` holds whatever programModuleEntry left in it.
    if (!make)
        return false;
    codec_.reset(make());
    if (codec_->open(path, format, size, fps, error))
        return true;
    codec_.reset();
    return false;
}

bool VideoEncoder::add(const QImage& picture, bool same, QString* error)
{
    if (!codec_)
        return notOpen(error);
    return codec_->add(picture, same, error);
}

bool VideoEncoder::finish(QString* error)
{
    if (!codec_)
        return notOpen(error);
    const bool ok = codec_->finish(error);
    codec_.reset();
    return ok;
}

void VideoEncoder::abandon()
{
    codec_.reset();
}

} // namespace tactivo
