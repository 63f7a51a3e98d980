#pragma once
// The animation engine: from the drawings of all sequences of the loaded play it
// matches every player, piece of equipment and ball of one sequence with one of
// the next, and gives, frame by frame, the positions in between. Every symbol of
// a transition moves in a straight line and all of them arrive together: the one
// that moves farthest advances about 5 pixels a frame.
//
// The engine reads the store and writes nothing. It is the one source of the
// pictures an animation shows, on screen and in exported files, and paints them
// with the painters of a drawing's render.

#include "../store/play_rows.h"

#include <QPoint>
#include <QPointF>
#include <vector>

class QImage;

namespace tactivo {

class FrontEnd;
class TData1;
struct RenderState;

// One symbol of a sequence as the animation shows it.
struct AnimationSymbol {
    // The values it is painted with. The type is the one of its destination when
    // the match changed it (a circle becoming a triangle); the label is cut to 32
    // characters. Its position is not read from here.
    PartRow part;
    QPoint start;        // top-left corner in its own sequence
    QPoint destination;  // top-left corner in the next sequence
    // 0 not matched (never drawn); 1 same place in the list; 2 same graphic and
    // type elsewhere; 3 circle and triangle swapped; 4 same type and label, and
    // every symbol of the last sequence.
    int matchKind = 0;
    bool taken = false;  // chosen as the destination of a symbol of the sequence before
    double moveLength = 0;
};

// What a sequence's pictures are painted on.
struct AnimationCourt {
    int court = -1;     // court number; -1 when the drawing has no court
    int drawing = 0;    // the drawing whose colours, markings and shapes the court shows; 0: none
    int ownDrawing = 0; // the sequence's drawing, whose lines and texts the still shows
    bool showsText = false;  // a normal sequence, not animation-only
};

class AnimationModel {
public:
    static constexpr int kMaxSequences = 75;
    static constexpr int kMaxSymbols = 49;
    static constexpr double kPace = 5.0;  // pixels a frame of the farthest move

    // Reads the loaded play. With more than 75 sequences the user is told and the
    // first 75 are animated; false then.
    bool build(const TData1& data, FrontEnd& frontEnd);

    // Sequences are numbered from 1; symbols k from 0 in list order.
    int sequenceCount() const { return int(courts_.size()); }
    const std::vector<AnimationSymbol>& symbols(int s) const;
    const AnimationCourt& court(int s) const;
    bool showsText(int s) const { return court(s).showsText; }
    // The longest move of the transition s -> s + 1 (0.1 when nothing moves).
    double maxMove(int s) const;
    // Frames of the transition s -> s + 1; 1 for the last sequence.
    int framesOf(int s) const;
    // The top-left corner of symbol (s, k) at frame `step` of its transition: the
    // start at step 0, the destination at the last frame.
    QPoint positionOf(int s, int k, int step) const;
    // The top-left corner of symbol (s, k) at `progress` (0 to 1) of its
    // transition, in fractions of a drawing unit: for pictures timed by a clock
    // rather than by steps.
    QPointF positionAt(int s, int k, double progress) const;

    // A frame of the transition s -> s + 1: the court of s, then every matched
    // symbol at its position for `step`. `image` must be Format_RGB32 and
    // round(289 * scale) x round(361 * scale).
    void paintFrame(QImage& image, TData1& data, RenderState& state, int s, int step, double scale) const;
    // The same at `progress` (0 to 1) of the transition, every symbol placed to
    // the pixel of `image` rather than to the drawing unit.
    void paintFrameAt(QImage& image, TData1& data, RenderState& state, int s, double progress, double scale) const;
    // The still picture of sequence s: its frame at step 0, and with `sketch` the
    // lines and texts of its drawing over it.
    void paintStill(QImage& image, TData1& data, RenderState& state, int s, double scale, bool sketch) const;

private:
    void match(int s);
    template <class Position>
    void paintSymbols(QImage& image, TData1& data, RenderState& state, int s, double scale, Position position) const;

    std::vector<std::vector<AnimationSymbol>> symbols_;  // [s - 1]
    std::vector<AnimationCourt> courts_;                 // [s - 1]
    std::vector<double> maxMove_;                        // [s - 1]
};

} // namespace tactivo
