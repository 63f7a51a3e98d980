// The video module: H.264 in MP4 and VP9 in WebM through FFmpeg's libraries.
// It lives in a library of its own so that the program loads FFmpeg (and the
// many libraries FFmpeg brings) only when a video is made.

#include "publish/video_codec.h"

#include <QFile>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace tactivo {

namespace {

QString averror(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// The encoders' settings. H.264: the high profile every phone of the last
// decade decodes, "veryfast" with constant quality 20 (a drawing of flat
// colours stays crisp and small). VP9: constant quality 32 with no bit-rate
// cap, at the "good" deadline's faster end: the real-time mode spends twice the
// bytes on the same pictures. One thread each, so an export leaves the rest of
// the machine alone.
void tune(AVCodecContext* c, VideoFormat format)
{
    if (format == VideoFormat::Mp4) {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "profile", "high", 0);
        av_opt_set(c->priv_data, "crf", "20", 0);
    } else {
        c->bit_rate = 0;
        av_opt_set(c->priv_data, "deadline", "good", 0);
        av_opt_set(c->priv_data, "cpu-used", "6", 0);
        av_opt_set(c->priv_data, "crf", "32", 0);
        av_opt_set(c->priv_data, "row-mt", "1", 0);
    }
    c->thread_count = 1;
}

struct State {
    AVFormatContext* file = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* convert = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool opened = false;
    int64_t next = 0;     // the time stamp of the next picture, in frames
    bool holding = false;  // the pictures since the last one sent repeat it

    ~State()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(convert);
        avcodec_free_context(&codec);
        if (file) {
            if (opened)
                avio_closep(&file->pb);
            avformat_free_context(file);
        }
    }

    // Hands the encoder `picture` (null: the end) and writes every packet it gives back.
    bool send(const AVFrame* picture, QString* error)
    {
        int r = avcodec_send_frame(codec, picture);
        while (r >= 0) {
            r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                break;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(file, packet);
        }
        if (error)
            *error = "Cannot encode the video: " + averror(r);
        return false;
    }
};

// The encoder behind VideoEncoder: one file at a time.
class FfmpegVideoCodec final : public VideoCodec {
public:
    bool open(const QString& path, VideoFormat format, QSize size, int fps, QString* error) override;
    bool add(const QImage& picture, bool same, QString* error) override;
    bool finish(QString* error) override;

private:
    std::unique_ptr<State> d_;
};

bool FfmpegVideoCodec::open(const QString& path, VideoFormat format, QSize size, int fps, QString* error)
{
    av_log_set_level(AV_LOG_ERROR);  // the encoders' reports are not the coach's business
    d_ = std::make_unique<State>();
    State& d = *d_;
    auto fail = [&](const QString& why, int code = 0) {
        if (error)
            *error = code ? why + ": " + averror(code) : why;
        d_.reset();
        return false;
    };
    const int width = size.width() & ~1, height = size.height() & ~1;
    if (width < 2 || height < 2 || fps < 1)
        return fail("The video has no picture");
    const bool mp4 = format == VideoFormat::Mp4;
    const QByteArray name = QFile::encodeName(path);
    int r = avformat_alloc_output_context2(&d.file, nullptr, mp4 ? "mp4" : "webm", name.constData());
    if (r < 0)
        return fail("Cannot make the video file", r);
    const AVCodec* codec = avcodec_find_encoder_by_name(mp4 ? "libx264" : "libvpx-vp9");
    if (!codec)
        return fail(mp4 ? "This system's FFmpeg has no H.264 encoder (libx264)"
                        : "This system's FFmpeg has no VP9 encoder (libvpx)");
    d.stream = avformat_new_stream(d.file, nullptr);
    d.codec = avcodec_alloc_context3(codec);
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    if (!d.stream || !d.codec || !d.frame || !d.packet)
        return fail("Not enough memory for the video");

    AVCodecContext* c = d.codec;
    c->width = width;
    c->height = height;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = 10 * fps;  // a key picture every 10 s: players can jump within a long play
    c->sample_aspect_ratio = AVRational{1, 1};
    // The colours as high-definition video carries them, and said so in the file.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    tune(c, format);
    if (d.file->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    r = avcodec_open2(c, codec, nullptr);
    if (r < 0)
        return fail("Cannot start the video encoder", r);
    r = avcodec_parameters_from_context(d.stream->codecpar, c);
    if (r < 0)
        return fail("Cannot start the video encoder", r);
    d.stream->time_base = c->time_base;
    d.stream->avg_frame_rate = c->framerate;
    d.stream->sample_aspect_ratio = c->sample_aspect_ratio;

    d.frame->format = c->pix_fmt;
    d.frame->width = width;
    d.frame->height = height;
    r = av_frame_get_buffer(d.frame, 0);
    if (r < 0)
        return fail("Not enough memory for the video", r);
    d.convert = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P,
                               SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP,
                               nullptr, nullptr, nullptr);
    if (!d.convert)
        return fail("Cannot convert the pictures for the video");
    sws_setColorspaceDetails(d.convert, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709),
                             0, 0, 1 << 16, 1 << 16);

    r = avio_open(&d.file->pb, name.constData(), AVIO_FLAG_WRITE);
    if (r < 0)
        return fail("Cannot write " + path, r);
    d.opened = true;
    AVDictionary* options = nullptr;
    if (mp4)
        av_dict_set(&options, "movflags", "+faststart", 0);  // the index first, so phones start at once
    r = avformat_write_header(d.file, &options);
    av_dict_free(&options);
    if (r < 0)
        return fail("Cannot write " + path, r);
    return true;
}

bool FfmpegVideoCodec::add(const QImage& picture, bool same, QString* error)
{
    State& d = *d_;
    // The encoder may still hold the last picture; it gets a buffer of its own then.
    int r = av_frame_make_writable(d.frame);
    if (r < 0) {
        if (error)
            *error = "Not enough memory for the video: " + averror(r);
        return false;
    }
    // A picture held on screen is one frame that lasts: both containers keep
    // each frame's own time stamp, so the next picture simply comes later.
    if (same && d.next > 0) {
        ++d.next;
        d.holding = true;
        return true;
    }
    // Qt's RGB32 is FFmpeg's RGB32: 0xffRRGGBB in the machine's own byte order.
    const uint8_t* source[] = {picture.constBits()};
    const int stride[] = {int(picture.bytesPerLine())};
    sws_scale(d.convert, source, stride, 0, d.frame->height, d.frame->data, d.frame->linesize);
    d.frame->pts = d.next++;
    d.holding = false;
    return d.send(d.frame, error);
}

bool FfmpegVideoCodec::finish(QString* error)
{
    State& d = *d_;
    bool ok = true;
    // A hold at the end needs a last frame where it ends, or the video would
    // stop at the start of it.
    if (d.holding) {
        d.frame->pts = d.next - 1;
        ok = d.send(d.frame, error);
    }
    ok = ok && d.send(nullptr, error);
    const int r = av_write_trailer(d.file);
    if (ok && r < 0) {
        ok = false;
        if (error)
            *error = "Cannot finish the video: " + averror(r);
    }
    const int closed = avio_closep(&d.file->pb);
    d.opened = false;
    if (ok && closed < 0) {
        ok = false;
        if (error)
            *error = "Cannot finish the video: " + averror(closed);
    }
    d_.reset();
    return ok;
}

} // namespace

} // namespace tactivo

extern "C" __attribute__((visibility("default"))) tactivo::VideoCodec* tactivo_make_video_codec()
{
    return new tactivo::FfmpegVideoCodec;
}
