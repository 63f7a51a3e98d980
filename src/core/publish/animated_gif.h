#pragma once
// Animated GIF files of a play's animation.

#include "../animation/gif_frames.h"

#include <QByteArray>
#include <QString>

namespace tactivo {

struct GifSettings {
    bool transparent = true;  // later frames store only what changed, the rest see-through
    int loops = 0;            // 0: endless; N: the animation plays N times
    int firstDelay = 500;     // delays in 1/100 s
    int normalDelay = 10;
    int sketchDelay = 300;
    int lastDelay = 500;
};

// The delay of frame `index` of `count`: the first and last delays win over the
// key-frame (sketch) delay, the last over the first.
int frameDelay(const GifSettings& settings, const AnimationFrame& frame, std::size_t index, std::size_t count);

struct ExportOptions;
class TData1;
struct RenderState;

// The GIF settings of the export options' GIF tab.
GifSettings gifSettingsOf(const ExportOptions& options);

// The animated GIF of the loaded play, painted by the animation engine (rotated
// players unsmoothed, as the animation shows them). A play too long to animate
// in full is noted in `notes`; empty with the reason in `error` when no file can be made.
QByteArray playAnimationGif(TData1& data, const RenderState& state, const GifSettings& settings, QString* error,
                            QStringList* notes);

// The GIF89a file of `frames`; empty with a reason in `error` when it cannot be made.
QByteArray animatedGif(const std::vector<AnimationFrame>& frames, const GifSettings& settings,
                       QString* error = nullptr);

} // namespace tactivo
