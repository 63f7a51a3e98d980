#pragma once
// The pictures of an exported animation: a key frame for every sequence that
// is a page of the play (its lines and texts included, and a counter of the
// pages shown so far), and the frames of the moves between, all painted by the
// animation engine.

#include "animation_cursor.h"
#include "animation_model.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

namespace tactivo {

struct AnimationFrame {
    QImage image;
    int sequence = 1;
    int frameNumber = 0;  // 0 for a key frame, else the step of the move from `sequence`
    bool key() const { return frameNumber == 0; }
};

// Makes the frames one at a time, so a window can show each as it comes.
class AnimationFrameProducer {
public:
    AnimationFrameProducer(TData1& data, RenderState& state, const AnimationModel& model, double scale = 1.0);
    // The next frame; false when there are no more. Its picture is null when
    // there was no memory for it.
    bool next(AnimationFrame& frame);
    // The sequence the frames have reached.
    int sequence() const { return cursor_.position; }
    // Frames from now on, and repaint(), are painted at `scale`.
    void setScale(double scale);
    // Paints the frame next() gave last once more, at the present scale.
    void repaint(AnimationFrame& frame) const;

private:
    void paintKey(AnimationFrame& frame, int s);

    TData1& data_;
    RenderState& state_;
    const AnimationModel& model_;
    double scale_;
    QSize size_;
    AnimationCursor cursor_;
    int counter_ = 0;
    bool started_ = false;
};

// Hands out the frames one at a time; false when there are no more.
using FrameFeed = std::function<bool(AnimationFrame&)>;

// A fresh producer of the frames of the loaded play at `scale` each time it is
// called, for a consumer that goes through them more than once.
std::function<FrameFeed()> animationFeed(TData1& data, RenderState& state, const AnimationModel& model,
                                         double scale = 1.0);

// Every frame of the animation of the loaded play at `scale`, in order.
std::vector<AnimationFrame> animationFrames(TData1& data, RenderState& state, const AnimationModel& model,
                                            double scale = 1.0);

// The counter of key frames in the top right corner, black, or white on a dark court.
void paintFrameCounter(QImage& image, int counter, double scale);

} // namespace tactivo
