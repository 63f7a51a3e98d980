#pragma once
// Where a playing animation stands: the sequence on show and the step of its
// transition to the next one. Every driver (the animation window, exported
// animations, the command-line frames) moves it with the same rules, so they
// all show the same pictures in the same order.

#include "animation_model.h"

namespace tactivo {

struct AnimationCursor {
    int position = 1;  // the sequence, from 1
    int step = 1;      // the step of its transition; frame `step` is on show once drawn

    enum class Tick {
        End,      // at the last sequence: nothing more to show
        Arrived,  // the transition is over: `position` is the next sequence; nothing is drawn
        Frame,    // draw the frame for `step` of the transition from `position`
    };

    // One tick of the driver's timer. A transition of n frames thus draws steps
    // 2 to n, the last at the exact destinations; one of a single frame draws nothing.
    Tick tick(const AnimationModel& model)
    {
        if (position >= model.sequenceCount())
            return Tick::End;
        if (step == model.framesOf(position)) {
            step = 1;
            ++position;
            return Tick::Arrived;
        }
        ++step;
        return Tick::Frame;
    }

    // Back to the still of the sequence before; in the middle of a transition,
    // back to the still of the sequence it started from.
    void previous(const AnimationModel& model)
    {
        if (step == 1 || step == model.framesOf(position))
            position = std::max(1, position - 1);
        step = 1;
    }
    void next(const AnimationModel& model)
    {
        position = std::min(std::max(1, model.sequenceCount()), position + 1);
        step = 1;
    }
    void rewind()
    {
        position = 1;
        step = 1;
    }
};

} // namespace tactivo
