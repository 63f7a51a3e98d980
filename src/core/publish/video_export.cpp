/*
 * Drives one export from a play's frames to a finished video file. The constructor builds the
 * VideoFrames source. start checks the format and frame count, allocates the one RGB32 picture
 * reused for every frame, makes an empty part file beside the target and opens the encoder on it.
 * writeNext is then called until atEnd, and finish flushes the encoder, syncs the part file and
 * renames it over the target. cancel, also run by the destructor, abandons the encoder and deletes
 * the part file; writePlayVideo runs the whole sequence with a progress callback.
 */
#include "video_export.h"

#include "../files/safe_save.h"
#include "../render/render_state.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tactivo {

namespace {

VideoTiming timingOf(const VideoSettings& s)
{
    VideoTiming t;
    t.fps = s.fps;
    t.firstDelay = s.firstDelay;
    t.sketchDelay = s.sketchDelay;
    t.lastDelay = s.lastDelay;
    return t;
}

// A file of its own beside `path`, made for the video being written; made as
// any new file is (not private as temporary files are), since it becomes the video.
QString besideName(const QString& path)
{
    const QFileInfo target(path);
    // Up to 100 names are tried, such as /dir/.play.mp4.4120-0.part for /dir/play.mp4 in process
    // 4120. O_EXCL makes each attempt create a file that did not exist, a taken name moves on to
    // the next attempt, and any other error gives up with an empty name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = target.absolutePath() + "/." + target.fileName() + "." + QString::number(::getpid())
                           + "-" + QString::number(attempt) + ".part";
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

// Brings the finished file onto the disk before it takes the place of the old one.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool validVideoFps(int fps)
{
    return fps == 30 || fps == 60;
}

PlayVideoExport::PlayVideoExport(TData1& data, const RenderState& state, const AnimationModel& model,
                                 const VideoSettings& settings)
    : state_(state), fps_(settings.fps)
{
    // Changed only in this copy; the caller's state stays as it was.
    state_.antiexp = false;
    frames_ = std::make_unique<VideoFrames>(data, state_, model, timingOf(settings), settings.height);
}

PlayVideoExport::~PlayVideoExport()
{
    cancel();
}

bool PlayVideoExport::start(const QString& path, QString* error)
{
    const std::optional<VideoFormat> format = videoFormatOf(path);
    if (!format) {
        if (error)
            *error = "Unknown video format: " + path + " (use .mp4 or .webm)";
        return false;
    }
    if (frames_->frameCount() == 0) {
        if (error)
            *error = "The play has nothing to animate";
        return false;
    }
    picture_ = QImage(frames_->size(), QImage::Format_RGB32);
    if (picture_.isNull()) {
        if (error)
            *error = "Not enough memory for the pictures of the video";
        return false;
    }
    path_ = path;
    beside_ = besideName(path);
    if (beside_.isEmpty()) {
        if (error)
            *error = "Cannot write in " + QFileInfo(path).absolutePath();
        return false;
    }
    if (!encoder_.open(beside_, *format, frames_->size(), fps_, error)) {
        cancel();
        return false;
    }
    written_ = 0;
    return true;
}

bool PlayVideoExport::writeNext(QString* error)
{
    if (atEnd())
        return true;
    // A repeated frame leaves picture_ as last painted, and the encoder is told it is the same
    // picture.
    const bool same = frames_->repeats(written_);
    if (!same)
        frames_->paint(written_, picture_);
    if (!encoder_.add(picture_, same, error))
        return false;
    ++written_;
    return true;
}

bool PlayVideoExport::finish(QString* error)
{
    if (!encoder_.finish(error)) {
        cancel();
        return false;
    }
    // The data is synced before the rename so it is on disk before it takes the target's name; a
    // failure in either step deletes the part file through cancel.
    if (!syncFile(beside_) || !replaceByRename(beside_, path_)) {
        if (error)
            *error = "Cannot put the video in place of " + path_;
        cancel();
        return false;
    }
    // Cleared so a later cancel, including the destructor's, removes no file by this name.
    beside_.clear();
    return true;
}

void PlayVideoExport::cancel()
{
    encoder_.abandon();
    if (!beside_.isEmpty())
        QFile::remove(beside_);
    beside_.clear();
}

bool writePlayVideo(const QString& path, TData1& data, const RenderState& state, const AnimationModel& model,
                    const VideoSettings& settings, QString* error, const std::function<bool(int, int)>& progress)
{
    PlayVideoExport video(data, state, model, settings);
    if (!video.start(path, error))
        return false;
    while (!video.atEnd()) {
        if (!video.writeNext(error))
            return false;
        if (progress && !progress(video.framesWritten(), video.frameCount())) {
            // Stopped by the callback: false with an empty error, and the destructor of `video`
            // deletes the part file.
            if (error)
                error->clear();
            return false;
        }
    }
    return video.finish(error);
}

} // namespace tactivo
