// Videos of a play: the engine's positions between steps, and the MP4 and WebM
// files decoded again with FFmpeg showing the engine's pictures at the right times.

#include "animation/gif_frames.h"
#include "animation/video_frames.h"
#include "publish/video_export.h"
#include "render/canvas.h"
#include "render/render_state.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Player 1 (of the defence: filled in its side's colour, unlike the court
// around it) runs from x 40 to 200 (160 units) and back to 100, y 40; a
// triangle stands still at (200, 200). Every sequence is a page of the play.
struct Runner {
    TData1 data;
    RenderState state;
    SilentFrontEnd front;
    AnimationModel model;

    Runner()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        const int xs[] = {40, 200, 100};
        for (int s = 1; s <= 3; ++s) {
            data.AddSequence(s, s, false);
            AddPart(data, s, partValues("Court", 0, 0, 0, 0, 3));
            AddPart(data, s, partValues("Dcircle", xs[s - 1], 40, 0, 100, 1));
            AddPart(data, s, partValues("Triangle", 200, 200, 0, 100, 2));
        }
        model.build(data, front);
    }
};

int channelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

double meanGap(const QImage& a, const QImage& b)
{
    double sum = 0;
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum += channelGap(a.pixel(x, y), b.pixel(x, y));
    return sum / (double(w) * h);
}

// A video file as a player reads it: its size, length, every stored frame
// counted and the pictures on show at the times asked for (by their index).
struct DecodedVideo {
    QString codec;
    QSize size;
    double seconds = 0;
    int frames = 0;
    std::map<int, QImage> pictures;
};

DecodedVideo decode(const QString& path, const std::vector<double>& wanted)
{
    DecodedVideo v;
    AVFormatContext* file = nullptr;
    if (avformat_open_input(&file, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return v;
    avformat_find_stream_info(file, nullptr);
    const int index = av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        avformat_close_input(&file);
        return v;
    }
    AVStream* stream = file->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(c, stream->codecpar);
    avcodec_open2(c, codec, nullptr);
    v.codec = QString::fromLatin1(codec->name);
    v.size = QSize(c->width, c->height);
    v.seconds = file->duration / double(AV_TIME_BASE);
    SwsContext* toRgb = sws_getContext(c->width, c->height, c->pix_fmt, c->width, c->height, AV_PIX_FMT_RGB32,
                                       SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    sws_setColorspaceDetails(toRgb, sws_getCoefficients(SWS_CS_ITU709), 0, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             0, 1 << 16, 1 << 16);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // A frame shows from its time stamp until the next frame's (WebM keeps
    // them to the millisecond).
    auto receive = [&] {
        while (avcodec_receive_frame(c, frame) == 0) {
            const double shownFrom = frame->best_effort_timestamp * av_q2d(stream->time_base);
            QImage picture;
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                if (shownFrom > wanted[i] + 0.002)
                    continue;
                if (picture.isNull()) {
                    picture = QImage(c->width, c->height, QImage::Format_RGB32);
                    uint8_t* out[] = {picture.bits()};
                    const int stride[] = {int(picture.bytesPerLine())};
                    sws_scale(toRgb, frame->data, frame->linesize, 0, c->height, out, stride);
                }
                v.pictures[int(i)] = picture;
            }
            ++v.frames;
        }
    };
    while (av_read_frame(file, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(c, packet) >= 0)
            receive();
        av_packet_unref(packet);
    }
    avcodec_send_packet(c, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(toRgb);
    avcodec_free_context(&c);
    avformat_close_input(&file);
    return v;
}

} // namespace

TEST(VideoFrames, PositionsBetweenStepsAreExactAndMoveThePictureByThePixel)
{
    Runner run;
    // 160 units: 32 steps of 5; half way is step 16 at x 120.
    EXPECT_EQ(run.model.positionAt(1, 0, 0.5), QPointF(120, 40));
    EXPECT_EQ(run.model.positionAt(1, 0, 0.25 + 0.5 / 160), QPointF(80.5, 40));
    EXPECT_EQ(run.model.positionAt(1, 0, 1.0), QPointF(200, 40));

    // Where a step lands, the picture is the GIF's frame of that step.
    const double scale = 2;
    QImage step(578, 722, QImage::Format_RGB32), between = step, whole = step;
    run.model.paintFrame(step, run.data, run.state, 1, 16, scale);
    run.model.paintFrameAt(whole, run.data, run.state, 1, 0.5, scale);
    EXPECT_EQ(whole, step);
    // Half a unit further the player is the same picture one pixel to the right.
    run.model.paintFrameAt(between, run.data, run.state, 1, 0.5 + 0.5 / 160, scale);
    QImage empty = step;  // the player still at its start, far to the left
    run.model.paintFrameAt(empty, run.data, run.state, 1, 0.0, scale);
    int player = 0, moved = 0;
    for (int y = 70; y < 135; ++y)
        for (int x = 220; x < 300; ++x) {
            if (whole.pixel(x, y) == empty.pixel(x, y))
                continue;
            ++player;
            EXPECT_EQ(between.pixel(x + 1, y), whole.pixel(x, y)) << x << "," << y;
            moved += between.pixel(x, y) != whole.pixel(x, y);
        }
    EXPECT_GT(player, 200);
    EXPECT_GT(moved, 20);
}

TEST(VideoFrames, KeyFramesAreHeldAndMovesTimedByTheClock)
{
    Runner run;
    VideoTiming timing;
    timing.firstDelay = 100;
    timing.sketchDelay = 50;
    timing.lastDelay = 200;
    const VideoFrames frames(run.data, run.state, run.model, timing, 1080);
    // 1 s, 160 units at 250 a second, 0.5 s, 100 units, 2 s.
    EXPECT_DOUBLE_EQ(frames.seconds(), 1 + 0.64 + 0.5 + 0.4 + 2);
    EXPECT_EQ(frames.frameCount(), 136);  // 4.54 s at 30 a second
    EXPECT_EQ(frames.size(), QSize(865, 1080));
    EXPECT_FALSE(frames.repeats(0));
    EXPECT_TRUE(frames.repeats(29));   // the first key frame, still held
    EXPECT_FALSE(frames.repeats(30));  // the move begins at 1 s
    EXPECT_FALSE(frames.repeats(31));
    EXPECT_TRUE(frames.repeats(135));
}

TEST(VideoExport, FilesDecodeToTheEnginePicturesAtTheRightTimes)
{
    const struct {
        const char* name;
        const char* codec;
        int fps;
        int height;
        QSize size;      // odd widths lose their last column
        double meanGap;  // the codec's losses: the mean channel difference a key frame may have
    } cases[] = {
        {"run.mp4", "h264", 30, 722, {578, 722}, 2.5},
        {"run.webm", "vp9", 60, 540, {432, 540}, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runner run;
        ScratchDir dir;
        VideoSettings settings;
        settings.fps = c.fps;
        settings.height = c.height;
        settings.firstDelay = settings.sketchDelay = settings.lastDelay = 100;
        QString error;
        int reports = 0;
        ASSERT_TRUE(writePlayVideo(dir.file(c.name), run.data, run.state, run.model, settings, &error,
                                   [&](int, int) { return ++reports > 0; }))
            << error.toStdString();

        // Key frames 0-1 s, 1.64-2.64 s and 3.04-4.04 s; the player half way
        // through its first move at 1.32 s.
        const double seconds = 1 + 0.64 + 1 + 0.4 + 1;
        const int total = int(std::lround(seconds * c.fps));
        const int middle = int(std::lround(1.32 * c.fps));
        const std::vector<double> wanted = {0.5, 2.14, 3.54, double(middle) / c.fps};
        const DecodedVideo video = decode(dir.file(c.name), wanted);
        EXPECT_EQ(video.codec, QString(c.codec));
        EXPECT_EQ(video.size, c.size);
        EXPECT_EQ(reports, total);
        EXPECT_NEAR(video.seconds, seconds, 1.5 / c.fps);
        ASSERT_EQ(video.pictures.size(), wanted.size());
        // A held key frame is stored once and lasts: the three seconds of holds
        // take a frame each (and one more where the last ends), the moves at
        // most a frame every tick.
        EXPECT_GE(video.frames, 4);
        EXPECT_LE(video.frames, total - 3 * c.fps + 6);

        // The key frames are the GIF's key frames painted at the video's scale.
        const double scale = c.height / 361.0;
        std::vector<QImage> keys;
        for (AnimationFrame& f : animationFrames(run.data, run.state, run.model, scale))
            if (f.key())
                keys.push_back(f.image);
        ASSERT_EQ(keys.size(), 3u);
        // Points inside the player, left of its number, at x + 6 and y + 11.
        const auto inPlayer = [&](double x) { return QPoint(rnd((x + 6) * scale), rnd(51 * scale)); };
        const int xs[] = {40, 200, 100};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const QImage& picture = video.pictures.at(k);
            EXPECT_LT(meanGap(picture, keys[k]), c.meanGap);
            // The player's own colour where it stands.
            EXPECT_LE(channelGap(picture.pixel(inPlayer(xs[k])), keys[k].pixel(inPlayer(xs[k]))), 12);
        }
        // Between the first two key frames the player stands where the clock
        // says, and has left its start.
        const double x = 40 + 160 * (double(middle) / c.fps - 1) / 0.64;
        const QImage& moving = video.pictures.at(3);
        const QRgb player = keys[1].pixel(inPlayer(200)), court = keys[1].pixel(inPlayer(40));
        ASSERT_GT(channelGap(player, court), 60);
        EXPECT_LE(channelGap(moving.pixel(inPlayer(x)), player), 12);
        EXPECT_LE(channelGap(moving.pixel(inPlayer(40)), court), 12);
    }
}

TEST(VideoExport, CancelledOrRefusedVideosLeaveTheOldFile)
{
    Runner run;
    ScratchDir dir;
    const QString path = dir.file("old.mp4");
    writeBytes(path, "before");
    VideoSettings settings;
    settings.height = 240;
    QString error = "x";
    EXPECT_FALSE(writePlayVideo(path, run.data, run.state, run.model, settings, &error,
                                [](int written, int) { return written < 10; }));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("before"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.mp4"});

    EXPECT_FALSE(writePlayVideo(dir.file("play.avi"), run.data, run.state, run.model, settings, &error));
    EXPECT_TRUE(error.contains("use .mp4 or .webm"));
    EXPECT_FALSE(writePlayVideo(dir.file("missing/play.mp4"), run.data, run.state, run.model, settings, &error));
    EXPECT_FALSE(error.isEmpty());
}
