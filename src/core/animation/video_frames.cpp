#include "video_frames.h"

#include "gif_frames.h"
#include "../render/canvas.h"
#include "../store/data1.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace tactivo {

VideoFrames::VideoFrames(TData1& data, RenderState& state, const AnimationModel& model, const VideoTiming& timing,
                         int height)
    : data_(data), state_(state), model_(model), fps_(std::max(1, timing.fps)), scale_(height / 361.0),
      size_(rnd(289 * scale_), rnd(361 * scale_))
{
    const int count = model.sequenceCount();
    if (count == 0)
        return;
    const auto add = [&](Segment::Kind kind, int s, int counter, double length) {
        segments_.push_back(Segment{kind, s, counter, seconds_, length});
        seconds_ += length;
    };
    // The same stops as the GIF: the first sequence, then every sequence that is
    // a page of the play; the players pass through the others without a pause.
    // The last picture stays for the last delay, the first for the first.
    int counter = 1;
    add(Segment::Key, 1, counter, (count == 1 ? timing.lastDelay : timing.firstDelay) / 100.0);
    for (int s = 1; s < count; ++s) {
        add(Segment::Move, s, counter, model.maxMove(s) / timing.speed);
        if (model.showsText(s + 1))
            add(Segment::Key, s + 1, ++counter, (s + 1 == count ? timing.lastDelay : timing.sketchDelay) / 100.0);
    }
    if (segments_.back().kind == Segment::Move)
        add(Segment::Hold, count - 1, counter, timing.lastDelay / 100.0);
    frameCount_ = std::max(1, int(std::lround(seconds_ * fps_)));
}

const VideoFrames::Segment& VideoFrames::segmentAt(int index, double* progress) const
{
    const double t = double(index) / fps_;
    // The last segment that has begun (the first begins at 0); a move too short
    // for any frame is passed over.
    const auto it = std::upper_bound(segments_.begin(), segments_.end(), t,
                                     [](double time, const Segment& s) { return time < s.start; });
    const Segment& s = *std::prev(it);
    if (progress)
        *progress = s.length > 0 ? std::clamp((t - s.start) / s.length, 0.0, 1.0) : 1.0;
    return s;
}

bool VideoFrames::repeats(int index) const
{
    if (index <= 0 || index >= frameCount_)
        return false;
    const Segment& now = segmentAt(index, nullptr);
    return now.kind != Segment::Move && &now == &segmentAt(index - 1, nullptr);
}

void VideoFrames::paint(int index, QImage& image) const
{
    double progress = 0;
    const Segment& s = segmentAt(index, &progress);
    switch (s.kind) {
    case Segment::Key:
        model_.paintStill(image, data_, state_, s.sequence, scale_, true);
        break;
    case Segment::Move:
        model_.paintFrameAt(image, data_, state_, s.sequence, progress, scale_);
        break;
    case Segment::Hold:
        model_.paintFrameAt(image, data_, state_, s.sequence, 1.0, scale_);
        break;
    }
    paintFrameCounter(image, s.counter, scale_);
}

} // namespace tactivo
