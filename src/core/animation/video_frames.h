#pragma once
// The pictures of a video of a play's animation, timed by the clock instead of
// by steps: the key frames an exported GIF shows (lines, texts and the counter
// of pages), each held for its delay, and the moves between at a steady speed,
// one picture every 1/fps second with the symbols placed to the pixel.

#include "animation_model.h"

#include <QSize>
#include <vector>

namespace tactivo {

struct VideoTiming {
    int fps = 30;
    // How long key frames stay, in 1/100 s: the first, every other, the last
    // (the last wins over the first when the play has one page).
    int firstDelay = 500;
    int sketchDelay = 300;
    int lastDelay = 500;
    // Drawing units a second that the farthest symbol of a move covers. The
    // animation window at its default speed moves it 5 units every 20 ms, so a
    // video runs as fast as the animation the coach watches: 250 units a second.
    double speed = 250;
};

class VideoFrames {
public:
    // Pictures `height` pixels high (the drawing painted at height / 361).
    VideoFrames(TData1& data, RenderState& state, const AnimationModel& model, const VideoTiming& timing, int height);

    int frameCount() const { return frameCount_; }
    double seconds() const { return seconds_; }
    double scale() const { return scale_; }
    // round(289 * scale) x round(361 * scale).
    QSize size() const { return size_; }
    // Whether frame `index` shows the picture of frame `index - 1` again (a key
    // frame being held), so it need not be painted anew.
    bool repeats(int index) const;
    // Paints frame `index` (from 0) into `image`, which must be Format_RGB32 and size().
    void paint(int index, QImage& image) const;

private:
    struct Segment {
        enum Kind { Key, Move, Hold } kind;  // Hold: the end of the last move, kept
        int sequence;                        // the key frame's, or the one a move leaves
        int counter;                         // pages shown so far
        double start, length;                // seconds
    };
    const Segment& segmentAt(int index, double* progress) const;

    TData1& data_;
    RenderState& state_;
    const AnimationModel& model_;
    int fps_;
    double scale_;
    QSize size_;
    std::vector<Segment> segments_;
    double seconds_ = 0;
    int frameCount_ = 0;
};

} // namespace tactivo
