#pragma once
// The frames of a movie: the animation's frames at 289 x 361, smoothed when
// asked: painted f times as large and halved down, f falling 8 -> 4 -> 2 -> 0
// for the rest of the movie when a picture that large cannot be made.

#include "../animation/gif_frames.h"

namespace tactivo {

// `image` at half its width and height, each pixel the rounded mean of the four
// it covers; null when there is no memory for it.
QImage halvedPicture(const QImage& image);

class MovieFrameSource {
public:
    // The largest picture painted for smoothing, in pixels.
    static constexpr qint64 kPixelLimit = qint64(1) << 26;
    static constexpr int kStartFactor = 8;

    MovieFrameSource(TData1& data, RenderState& state, const AnimationModel& model, bool smooth,
                     qint64 pixelLimit = kPixelLimit);

    // The next frame; false when there are no more, or no memory even for the
    // plain picture.
    bool next(AnimationFrame& frame);
    // The factor frames are painted at now; 0 when plainly.
    int factor() const { return factor_; }
    int sequence() const { return producer_.sequence(); }
    // Whether the frames ended early, for lack of memory for a plain picture,
    // and how to tell it.
    bool failed() const { return failed_; }
    static QString failure() { return QStringLiteral("Not enough memory for the animation's pictures"); }

private:
    // Drops to the next smaller factor for good.
    void lower();
    // The frame painted at the present factor, halved to its size; null when
    // it cannot be made.
    QImage reduced(const QImage& large) const;

    int factor_;
    qint64 pixelLimit_;
    bool failed_ = false;
    AnimationFrameProducer producer_;
};

} // namespace tactivo
